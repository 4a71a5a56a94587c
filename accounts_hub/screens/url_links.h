#pragma once

#include <map>
#include <string>
#include <vector>

#include "accounts_hub/ui/scene_event.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_action.h"

namespace engine {
class Text;
}  // namespace engine

namespace Pipwick {

/// An outside link on a hub screen. With `parentalGateCheck`, a user who is not signed in passes the
/// parental gate first, and after a pass the link always opens in the in-app browser; otherwise it opens
/// in the system's browser when `openInBrowser` is set, else in the in-app browser. On this platform
/// `google_url`, when set, replaces `url`.
///
/// A click on its object opens it; content may also bind "OnClickURLLink" and "OpenInAppURL".
class URLLink : public engine::Component, public engine::IPointerClickHandler, public engine::IUIActionTarget {
 public:
  std::string url;
  std::string apple_url;
  std::string google_url;
  std::string amazon_url;
  bool openInBrowser = false;
  bool parentalGateCheck = false;

  void OnClickURLLink();
  void OpenInAppURL();

  void OnPointerClick(engine::PointerEventData& data) override;
  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;
};

/// One link of a `TextURLLink`: the id of its `<link="id">` span and what a click on it raises.
struct TextURLLinkData {
  std::string id;
  SubscriptionUI::SceneEvent on_pointer_click_event;
};

/// Links inside a rich text: a click on a `<link="id">` span raises that id's event. Content gives
/// "links": [{"id": "privacy", "on_pointer_click_event": [{"target": ..., "method": ...}]}].
class TextURLLink : public engine::Component, public engine::IPointerClickHandler {
 public:
  std::vector<TextURLLinkData> links;
  engine::Ref<engine::Text> text_component;
  std::map<std::string, size_t> link_lookup;

  /// The link id under a screen point; empty when there is none.
  std::string LinkAt(engine::Vector2 screenPoint) const;

  void Awake() override;
  void OnPointerClick(engine::PointerEventData& data) override;
  void Load(const engine::Values& values) override;
};

}  // namespace Pipwick
