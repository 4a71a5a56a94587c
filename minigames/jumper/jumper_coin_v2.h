#pragma once

#include "engine/content.h"
#include "engine/game_object.h"

/// A coin of the Jumper: standing on a platform, or carried by an obstacle (`isFlying`). A coin that is not
/// flying moves with the level's downward shift while it is active and spins (its x scale is sin(4 × time)).
/// A flying coin is taken once: `TryCollect` hides it and says whether this call took it; `ResetCollected`
/// makes it takeable again and shows it. Content field: "isFlying".
class JumperCoinV2 : public engine::Component {
 public:
  bool isFlying = false;

  /// False when already taken; else hides the coin, marks it taken and returns true.
  bool TryCollect();
  /// Clears the mark and shows the coin.
  void ResetCollected();
  bool collected() const { return collected_; }

  void Load(const engine::Values& values) override { values.Get("isFlying", isFlying); }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool collected_ = false;
};
