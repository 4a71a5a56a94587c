/*
 * Reads a component's bindings from scene content and applies each one's hub text when the object
 * wakes. Loading must come first, because waking looks up just the components that the loaded
 * bindings need and then writes text or colour to them. Nothing listens for later changes of the
 * texts.
 */
#include "accounts_hub/hub_data/subscription_ui_binding.h"

#include "accounts_hub/hub_data/subscription_localization_manager.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/text_parsing.h"

namespace Pipwick {

void SubscriptionUIBinding::Load(const engine::Values& values) {
  auto it = values.Raw().find("bindings");
  if (it == values.Raw().end() || it->is_null()) return;
  if (!it->is_array()) {
    engine::Log::Warning("Content: SubscriptionUIBinding.bindings has an unexpected value: " + it->dump());
    return;
  }
  // Existing bindings are dropped only once an array is found; an absent, null or otherwise typed
  // value leaves them untouched.
  bindings.clear();
  for (const auto& entry : *it) {
    if (!entry.is_object()) continue;
    // Starts as a Text binding, and any type not matched below stays one: 1 and "TextColor" both
    // give TextColor, while 3 or an unknown name gives Text.
    SubscriptionUIBindingData data;
    auto type = entry.find("object_type");
    if (type != entry.end()) {
      if (type->is_number_integer() && type->get<int>() >= 0 && type->get<int>() <= 2) {
        data.object_type = static_cast<SubscriptionUIBindingObjectType>(type->get<int>());
      } else if (*type == "TextColor") {
        data.object_type = SubscriptionUIBindingObjectType::TextColor;
      } else if (*type == "ImageColor") {
        data.object_type = SubscriptionUIBindingObjectType::ImageColor;
      }
    }
    auto key = entry.find("binding");
    if (key != entry.end() && key->is_string()) data.binding = key->get<std::string>();
    bindings.push_back(std::move(data));
  }
}

void SubscriptionUIBinding::Awake() {
  // The flags record that a lookup was made, whatever it found, so a component the object lacks is
  // not searched for again for each binding.
  bool textLooked = false, imageLooked = false;
  for (const auto& b : bindings) {
    if (b.object_type == SubscriptionUIBindingObjectType::ImageColor) {
      if (!imageLooked) image_component = GetComponent<engine::Image>();
      imageLooked = true;
    } else {
      if (!textLooked) text_component = GetComponent<engine::Text>();
      textLooked = true;
    }
  }
  auto& texts = SubscriptionLocalizationManager::Instance();
  for (const auto& b : bindings) {
    const std::string value = texts.GetUIValue(b.binding);
    switch (b.object_type) {
      case SubscriptionUIBindingObjectType::Text:
        // An empty value covers both an unknown key and a text left blank, and in either case the
        // scene's own text stays.
        if (text_component && !value.empty()) text_component->text = engine::TextParsing::UnescapeBackslashes(value);
        break;
      case SubscriptionUIBindingObjectType::TextColor:
        if (text_component)
          if (auto c = engine::TextParsing::ParseHtmlColor(value)) text_component->color = *c;
        break;
      case SubscriptionUIBindingObjectType::ImageColor:
        if (image_component)
          if (auto c = engine::TextParsing::ParseHtmlColor(value)) image_component->color = *c;
        break;
    }
  }
}

}  // namespace Pipwick
