#pragma once

#include <map>
#include <string>

#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

/// One pet of the hat game's recipient picker.
///
/// Content fields: "image".
class PostcardRecipient : public engine::Component {
 public:
  engine::Ref<engine::Image> image;

  void SetSprite(const std::string& sprite);

  void Load(const engine::Values& values) override;
};

/// The hat game's recipient picker: when it is first shown it lists, under `content`, every pet of the
/// catalogue the player owns as an `Adult` (`InitAnimals`), each showing the catalogue's grown-pet
/// picture, with the polar bear only while "ChristmasGiftCollected" is 1. A tap on a pet hands its
/// catalogue key to the controller (`SendTo`). Each time it is shown, the list scrolls back to its start
/// 0.1 s later. Without the catalogue's owner the list stays empty (one log line).
///
/// Content fields: "recipientTemplate" (a template with a `Button` and a `PostcardRecipient`), "content".
class PanelSelector : public engine::Component {
 public:
  engine::Prefab recipientTemplate;
  engine::Ref<engine::RectTransform> content;
  std::map<std::string, engine::Ref<PostcardRecipient>> items;

  void InitAnimals();
  void OnClickAnimal(const std::string& key);

  void Load(const engine::Values& values) override;
  void Awake() override;
  void OnEnable() override;
};
