#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"

/// One slot of the calendar's decoration box, for the decoration kind `index`. Each time it is shown it
/// reads the saved count of its kind into `amount`, and its image shows `sprite` when some were collected,
/// else `spritePlaceholder`.
///
/// Content fields: "index", "sprite", "spritePlaceholder" (sprite names), "decoration" (the image; the
/// slot's own image when left out).
class BoxDecoration : public engine::Component {
 public:
  int index = 0;
  std::string sprite;
  std::string spritePlaceholder;
  int amount = 0;
  engine::Ref<engine::Image> decoration;

  /// One more decoration of this kind, saved at once; the image changes the next time the slot is shown.
  void AddAmount();

  void Awake() override;
  void OnEnable() override;
  void Load(const engine::Values& values) override;
};
