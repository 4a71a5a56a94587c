#pragma once

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/graphic.h"

namespace Pipwick {

enum class SubscriptionUIBindingObjectType { Text = 0, TextColor = 1, ImageColor = 2 };

/// One binding of a hub screen element to a hub text.
struct SubscriptionUIBindingData {
  SubscriptionUIBindingObjectType object_type = SubscriptionUIBindingObjectType::Text;
  std::string binding;
};

/// Applies hub texts to a text or picture of a hub screen once, when its object is created: a `Text`
/// binding shows the key's text with its backslash sequences turned into characters (an empty text leaves
/// the scene's own); `TextColor` and `ImageColor` colour the text or the picture with the key's text read
/// as an HTML colour (a text that is no colour changes nothing). A file applied later reaches only screens
/// created later.
///
/// Content values: "bindings": [{"object_type": "Text" | "TextColor" | "ImageColor" (or 0..2), "binding": key}].
class SubscriptionUIBinding : public engine::Component {
 public:
  std::vector<SubscriptionUIBindingData> bindings;
  engine::Text* text_component = nullptr;
  engine::Image* image_component = nullptr;

  void Load(const engine::Values& values) override;
  void Awake() override;
};

}  // namespace Pipwick
