/*
 * Turns the raw app list into shared game records and manages the pictures of each. A record
 * describes its five pictures as slots, each tying together a URL, the held picture and the event
 * raised when that picture changes, so one set of functions serves them all. Preloading only
 * brings a file to disk, loading delivers a texture into the record, and unloading destroys it;
 * loads and unloads both end in Set, which raises the event. The manager keeps the current
 * catalogue, which Init replaces as a whole whenever a new list arrives.
 */
#include "accounts_hub/screens/subscription_game_data.h"

#include <algorithm>
#include <cctype>

#include "accounts_hub/hub_data/subscription_data_config.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/render/texture.h"
#include "engine/process_state.h"
#include "engine/text_parsing.h"

namespace Pipwick::SubscriptionUI {
namespace {

// Bad colour text never rejects a record: it is logged, cut to 64 characters to keep the log line
// short, and white takes its place.
engine::Color ParseColor(const std::string& text, const char* field) {
  if (auto c = engine::TextParsing::ParseHtmlColor(text)) return *c;
  engine::Log::Warning(std::string("SubscriptionGameData: ") + field + " \"" + text.substr(0, 64) +
                       "\" is no HTML colour, white is used");
  return engine::Color::white();
}

bool Blank(const std::string& text) {
  // Empty text counts as blank, since all_of is true for an empty range. The unsigned char
  // parameter matters: isspace is undefined for negative values, which bytes beyond ASCII can be
  // as plain char.
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::vector<std::shared_ptr<SubscriptionGameData>>& Catalogue() {
  static std::vector<std::shared_ptr<SubscriptionGameData>> data;
  return data;
}

engine::ProcessState::Registrar reset("Pipwick::SubscriptionGameDataManager", [] { Catalogue().clear(); });

}  // namespace

// Each slot holds pointers to members, in the order URL, picture, event. The slots are static, so
// a load still running can keep a pointer to one.
const SubscriptionGameData::Slot SubscriptionGameData::CARD_ICON{
    &SubscriptionGameData::card_icon_url, &SubscriptionGameData::cardIcon, &SubscriptionGameData::OnCardIconImageLoaded};
const SubscriptionGameData::Slot SubscriptionGameData::MAIN_IMAGE{
    &SubscriptionGameData::main_image_url, &SubscriptionGameData::mainImage, &SubscriptionGameData::OnMainImageLoaded};
const SubscriptionGameData::Slot SubscriptionGameData::VIDEO_THUMBNAIL{&SubscriptionGameData::video_thumbnail_url,
                                                                       &SubscriptionGameData::videoThumbnailImage,
                                                                       &SubscriptionGameData::OnVideoThumbnailImageLoaded};
const SubscriptionGameData::Slot SubscriptionGameData::PROMO_IMAGE{
    &SubscriptionGameData::promo_image_url, &SubscriptionGameData::promoImage, &SubscriptionGameData::OnPromoImageLoaded};
const SubscriptionGameData::Slot SubscriptionGameData::SPECIAL_IMAGE{
    &SubscriptionGameData::special_image_url, &SubscriptionGameData::specialImage, &SubscriptionGameData::OnSpecialImageLoaded};

// Copies the texts and URLs and parses the three colours; no picture is requested here. The raw
// thumbnail_url becomes video_thumbnail_url.
SubscriptionGameData::SubscriptionGameData(const SubscriptionScreenRawGameData& raw)
    : popup_title(raw.popup_title),
      popup_subtitle(raw.popup_subtitle),
      card_title(raw.card_title),
      card_subtitle(raw.card_subtitle),
      description(raw.description),
      store_url(raw.store_url),
      display_new_notification(raw.display_new_notification),
      card_color_light(ParseColor(raw.card_color_light, "card_color_light")),
      card_color_dark(ParseColor(raw.card_color_dark, "card_color_dark")),
      popup_color(ParseColor(raw.popup_color, "popup_color")),
      card_icon_url(raw.card_icon_url),
      main_image_url(raw.main_image_url),
      video_url(raw.video_url),
      video_thumbnail_url(raw.thumbnail_url),
      coming_soon(raw.coming_soon),
      promo_image_url(raw.promo_image_url),
      special_image_url(raw.special_image_url),
      special_description(raw.special_description) {}

SubscriptionGameData::~SubscriptionGameData() = default;

// A URL of spaces alone counts as none, so such a game is treated as an ordinary one.
bool SubscriptionGameData::HasSpecialContent() const { return !Blank(special_image_url); }

// Takes over the picture and tells the listeners. Null is allowed and means the slot is now empty,
// so a listener has to expect a record without the picture.
void SubscriptionGameData::Set(const Slot& slot, Picture picture) {
  Picture& held = this->*slot.picture;
  // A delivery that replaces a picture still in memory (two loads in flight) ends the one it replaces.
  if (held && held != picture) held->Destroy();
  // Stored before the event is raised, so listeners that read the record see the new picture.
  held = std::move(picture);
  (this->*slot.event).Invoke(*this);
}

void SubscriptionGameData::Preload(const Slot& slot) {
  const std::string& url = this->*slot.url;
  if (url.empty() || this->*slot.picture) return;
  // The path is built from the same URL and folder as the download below, so a file fetched
  // earlier, even in a previous run, is not requested again.
  if (engine::Files::Exists(SubscriptionImageLoader::GetFilePath(url, FOLDER_NAME))) return;
  SubscriptionImageLoader::PreloadTexture(url, FOLDER_NAME);
}

void SubscriptionGameData::LoadPicture(const Slot& slot) {
  const std::string& url = this->*slot.url;
  // Guards only against a picture already held. A second call while the first load is still
  // running starts another, and Set settles which picture stays.
  if (this->*slot.picture || url.empty()) return;
  // The load must not keep the record alive. This needs a record owned by a shared_ptr, as Init
  // creates it; otherwise the weak pointer is empty and the delivered picture is destroyed.
  std::weak_ptr<SubscriptionGameData> weak = weak_from_this();
  const Slot* target = &slot;
  SubscriptionImageLoader::GetTextureAsync(
      url,
      [weak, target](Picture picture) {
        auto self = weak.lock();
        if (!self) {
          // The record went (a newer catalogue replaced it and no screen holds it): nobody will show it.
          if (picture) picture->Destroy();
          return;
        }
        self->Set(*target, std::move(picture));
      },
      FOLDER_NAME, false);
}

void SubscriptionGameData::Unload(const Slot& slot) {
  Picture& held = this->*slot.picture;
  // An empty slot returns early, so unloading twice raises the event once.
  if (!held) return;
  held->Destroy();
  Set(slot, nullptr);
}

// These setters go through Set as well, so a picture given from outside replaces the held one and
// raises the same event as a loaded one.
void SubscriptionGameData::SetCardIcon(Picture p) { Set(CARD_ICON, std::move(p)); }
void SubscriptionGameData::SetMainImage(Picture p) { Set(MAIN_IMAGE, std::move(p)); }
void SubscriptionGameData::SetVideoThumbnailImage(Picture p) { Set(VIDEO_THUMBNAIL, std::move(p)); }
void SubscriptionGameData::SetPromoImage(Picture p) { Set(PROMO_IMAGE, std::move(p)); }
void SubscriptionGameData::SetSpecialImage(Picture p) { Set(SPECIAL_IMAGE, std::move(p)); }

void SubscriptionGameData::PreloadCardIconImage() { Preload(CARD_ICON); }
void SubscriptionGameData::PreloadMainImage() { Preload(MAIN_IMAGE); }
void SubscriptionGameData::PreloadVideoThumbnailImage() { Preload(VIDEO_THUMBNAIL); }
void SubscriptionGameData::PreloadPromoImage() { Preload(PROMO_IMAGE); }
void SubscriptionGameData::PreloadSpecialImage() { Preload(SPECIAL_IMAGE); }

void SubscriptionGameData::LoadCardIconImage() { LoadPicture(CARD_ICON); }
void SubscriptionGameData::LoadMainImage() { LoadPicture(MAIN_IMAGE); }
void SubscriptionGameData::LoadVideoThumbnailImage() { LoadPicture(VIDEO_THUMBNAIL); }
void SubscriptionGameData::LoadPromoImage() { LoadPicture(PROMO_IMAGE); }
void SubscriptionGameData::LoadSpecialImage() { LoadPicture(SPECIAL_IMAGE); }

void SubscriptionGameData::UnloadCardIconImage() { Unload(CARD_ICON); }
void SubscriptionGameData::UnloadMainImage() { Unload(MAIN_IMAGE); }
void SubscriptionGameData::UnloadVideoThumbnailImage() { Unload(VIDEO_THUMBNAIL); }
void SubscriptionGameData::UnloadPromoImage() { Unload(PROMO_IMAGE); }
void SubscriptionGameData::UnloadSpecialImage() { Unload(SPECIAL_IMAGE); }

// Hands out the live list, not a copy: changes made through it change the catalogue, and Init
// empties it.
std::vector<std::shared_ptr<SubscriptionGameData>>& SubscriptionGameDataManager::Data() { return Catalogue(); }

void SubscriptionGameDataManager::Init(const std::vector<SubscriptionScreenRawGameData>& rawGameData) {
  auto& data = Catalogue();
  // Drops only the catalogue's own references. A screen still holding a record keeps it usable,
  // while a load for a record nobody holds ends in LoadPicture's callback.
  data.clear();
  for (const auto& raw : rawGameData) {
    auto game = std::make_shared<SubscriptionGameData>(raw);
    // Fetches ahead just the one picture a game needs first: the promo picture if it is coming
    // soon, the card icon if it is released.
    if (game->coming_soon) {
      game->PreloadPromoImage();
    } else {
      game->PreloadCardIconImage();
    }
    // Comes last, because the move leaves game empty. Records keep the order of the raw list.
    data.push_back(std::move(game));
  }
}

// Builds a new list that shares the records, in catalogue order; a later Init does not change a
// list already returned.
std::vector<std::shared_ptr<SubscriptionGameData>> SubscriptionGameDataManager::GetReleasedGamesData() {
  std::vector<std::shared_ptr<SubscriptionGameData>> out;
  for (auto& g : Catalogue())
    if (!g->coming_soon) out.push_back(g);
  return out;
}

std::vector<std::shared_ptr<SubscriptionGameData>> SubscriptionGameDataManager::GetComingSoonGamesData() {
  std::vector<std::shared_ptr<SubscriptionGameData>> out;
  for (auto& g : Catalogue())
    if (g->coming_soon) out.push_back(g);
  return out;
}

void SubscriptionGameDataManager::PreloadSubscriptionGamesScreenImages() {
  for (auto& game : GetReleasedGamesData()) {
    game->PreloadMainImage();
    // Each released game gets its main image and one more. A blank special_image_url leads to the
    // video thumbnail, a filled one to the special image.
    if (!game->HasSpecialContent()) {
      game->PreloadVideoThumbnailImage();
    } else {
      game->PreloadSpecialImage();
    }
  }
}

void SubscriptionGameDataManager::ReceiveAppLists() {
  // Installs Init as the receiver, so each list delivered through it replaces the whole catalogue.
  SubscriptionDataConfig::appListReceiver() = [](const std::vector<SubscriptionScreenRawGameData>& cards) {
    Init(cards);
  };
}

}  // namespace Pipwick::SubscriptionUI
