/*
 * Turns clicks into opened addresses or content-bound events. `URLLink` chooses between the system
 * browser, the in-app browser and the parental gate, whose answer arrives through a callback.
 * `TextURLLink` converts the click to a position inside its text, asks the text metrics for the
 * link id there and raises the event stored for it. Its lookup is built in `Awake` from the links
 * read by `Load`, so loading has to come first.
 */
#include "accounts_hub/screens/url_links.h"

#include "accounts_hub/accounts/authentication_data.h"
#include "accounts_hub/screens/parental_gate.h"
#include "engine/content.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_metrics.h"
#include "foundation/iab/pip_in_app_browser.h"

namespace Pipwick {

void URLLink::OnClickURLLink() {
  // On this platform the Google address replaces the plain one on every road, the gate's included.
  if (!google_url.empty()) url = google_url;
  if (!parentalGateCheck || AuthenticationData::signed_in()) {
    if (openInBrowser) {
      engine::Application::OpenURL(url);
    } else {
      OpenInAppURL();
    }
    return;
  }
  // The gate answers later, when this link may have been destroyed; the reference lets the
  // callback check.
  engine::Ref<URLLink> self(this);
  ParentalGateAge::SubscriptionParentalGateScreen::Open([self](bool passed) {
    if (passed && self) self->OpenInAppURL();
  });
}

void URLLink::OpenInAppURL() { IABrowser::PipInAppBrowser::instance().OpenURL(url); }

void URLLink::OnPointerClick(engine::PointerEventData&) { OnClickURLLink(); }

bool URLLink::InvokeAction(const std::string& method) {
  if (method == "OnClickURLLink") {
    OnClickURLLink();
  } else if (method == "OpenInAppURL") {
    OpenInAppURL();
  } else {
    return false;
  }
  return true;
}

void URLLink::Load(const engine::Values& v) {
  v.Get("url", url);
  v.Get("apple_url", apple_url);
  v.Get("google_url", google_url);
  v.Get("amazon_url", amazon_url);
  v.Get("openInBrowser", openInBrowser);
  v.Get("parentalGateCheck", parentalGateCheck);
}

void TextURLLink::Awake() {
  if (!text_component) text_component = GetComponent<engine::Text>();
  link_lookup.clear();
  // Maps each id to its index in `links`, so that list must keep its order afterwards. With a
  // duplicate id, `emplace` keeps the first entry.
  for (size_t i = 0; i < links.size(); ++i) link_lookup.emplace(links[i].id, i);
}

std::string TextURLLink::LinkAt(engine::Vector2 screenPoint) const {
  if (!text_component) return {};
  const auto frame = engine::RectTransform::FrameOf(text_component->gameObject());
  // Guards the divisions below against a zero scale.
  if (frame.scale.x <= 0 || frame.scale.y <= 0) return {};
  const float localX = (screenPoint.x - frame.origin.x) / frame.scale.x;
  const float localY = (screenPoint.y - frame.origin.y) / frame.scale.y;
  // From the rectangle's top-left corner, y downwards.
  const float x = localX - frame.local.x;
  // Local y grows upwards: with a bottom edge at -50, height 100 and localY 20, the point lies 30
  // below the top.
  const float y = frame.local.y + frame.local.height - localY;
  return engine::TextMetrics::LinkAt(text_component->text, static_cast<float>(text_component->fontSize),
                                     frame.local.width, x, y);
}

void TextURLLink::OnPointerClick(engine::PointerEventData& data) {
  const std::string id = LinkAt(data.position);
  auto it = link_lookup.find(id);
  if (id.empty() || it == link_lookup.end()) return;
  links[it->second].on_pointer_click_event.Invoke("TextURLLink");
}

void TextURLLink::Load(const engine::Values& v) {
  v.Get("text_component", text_component);
  links.clear();
  if (!v.Raw().contains("links") || !v.Raw()["links"].is_array()) return;
  for (const auto& entry : v.Raw()["links"]) {
    // A bad entry is logged and skipped; the remaining links still load.
    if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string()) {
      engine::Log::Warning("Content: TextURLLink.links has an entry without an id: " + entry.dump());
      continue;
    }
    TextURLLinkData link;
    link.id = entry["id"].get<std::string>();
    engine::Values values = v.Child(entry);
    link.on_pointer_click_event.Read(values, "on_pointer_click_event", "TextURLLink");
    links.push_back(std::move(link));
  }
}

}  // namespace Pipwick
