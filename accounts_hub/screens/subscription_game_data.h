#pragma once

#include <memory>
#include <string>
#include <vector>

#include "accounts_hub/hub_data/subscription_data.h"
#include "accounts_hub/hub_data/subscription_image_loader.h"
#include "engine/event.h"
#include "engine/math.h"

namespace Pipwick::SubscriptionUI {

/// One game of the hub's catalogue: the texts, colours and picture addresses of its card in the hub data
/// file, and the five pictures while a screen needs them.
///
/// The record owns its pictures: each arrives from the picture cache (`SubscriptionImageLoader`, folder
/// `FOLDER_NAME`), is stored here and is destroyed here by the unload operations (or when a delivery
/// replaces it); views only display them. Setting a picture raises its event, also when it is set to none.
/// Main thread only.
class SubscriptionGameData : public std::enable_shared_from_this<SubscriptionGameData> {
 public:
  using Picture = SubscriptionImageLoader::Picture;
  static constexpr const char* FOLDER_NAME = "SubscriptionGameTextures";

  /// The record of a raw card; a colour text that is no HTML colour gives opaque white (one log line).
  explicit SubscriptionGameData(const SubscriptionScreenRawGameData& raw);
  ~SubscriptionGameData();
  SubscriptionGameData(const SubscriptionGameData&) = delete;
  SubscriptionGameData& operator=(const SubscriptionGameData&) = delete;

  std::string popup_title;
  std::string popup_subtitle;
  std::string card_title;
  std::string card_subtitle;
  std::string description;
  std::string store_url;
  bool display_new_notification = false;
  engine::Color card_color_light;
  engine::Color card_color_dark;
  engine::Color popup_color;
  std::string card_icon_url;
  std::string main_image_url;
  std::string video_url;
  std::string video_thumbnail_url;
  bool coming_soon = false;
  std::string promo_image_url;
  std::string special_image_url;
  std::string special_description;

  engine::Event<SubscriptionGameData&> OnCardIconImageLoaded;
  engine::Event<SubscriptionGameData&> OnMainImageLoaded;
  engine::Event<SubscriptionGameData&> OnVideoThumbnailImageLoaded;
  engine::Event<SubscriptionGameData&> OnPromoImageLoaded;
  engine::Event<SubscriptionGameData&> OnSpecialImageLoaded;

  const std::string& PopupTitle() const { return popup_title; }
  const std::string& PopupSubtitle() const { return popup_subtitle; }
  const std::string& CardTitle() const { return card_title; }
  const std::string& CardSubtitle() const { return card_subtitle; }
  const std::string& Description() const { return description; }
  const std::string& StoreUrl() const { return store_url; }
  bool DisplayNewNotification() const { return display_new_notification; }
  engine::Color LightCardColor() const { return card_color_light; }
  engine::Color DarkCardColor() const { return card_color_dark; }
  engine::Color PopupColor() const { return popup_color; }
  const std::string& CardIconUrl() const { return card_icon_url; }
  const std::string& MainImageUrl() const { return main_image_url; }
  const std::string& VideoUrl() const { return video_url; }
  const std::string& VideoThumbnailUrl() const { return video_thumbnail_url; }
  bool ComingSoon() const { return coming_soon; }
  const std::string& PromoImageUrl() const { return promo_image_url; }
  const std::string& SpecialImageUrl() const { return special_image_url; }
  const std::string& SpecialDescription() const { return special_description; }
  /// `special_image_url` holds more than white space.
  bool HasSpecialContent() const;

  /// The pictures in memory (null: none). A setter stores the picture, destroying the one it replaces,
  /// and raises the matching event.
  const Picture& CardIcon() const { return cardIcon; }
  const Picture& MainImage() const { return mainImage; }
  const Picture& VideoThumbnailImage() const { return videoThumbnailImage; }
  const Picture& PromoImage() const { return promoImage; }
  const Picture& SpecialImage() const { return specialImage; }
  void SetCardIcon(Picture picture);
  void SetMainImage(Picture picture);
  void SetVideoThumbnailImage(Picture picture);
  void SetPromoImage(Picture picture);
  void SetSpecialImage(Picture picture);

  /// Downloads the picture into the cache when its address is set, it is not in memory and no cache file
  /// exists.
  void PreloadCardIconImage();
  void PreloadMainImage();
  void PreloadVideoThumbnailImage();
  void PreloadPromoImage();
  void PreloadSpecialImage();
  /// Asks the cache for the picture when its address is set and it is not in memory; the delivery (or
  /// none) is stored through the setter. A second load while one runs asks again; each delivery sets it.
  void LoadCardIconImage();
  void LoadMainImage();
  void LoadVideoThumbnailImage();
  void LoadPromoImage();
  void LoadSpecialImage();
  /// Destroys the picture in memory and sets none (raising the event); nothing without one.
  void UnloadCardIconImage();
  void UnloadMainImage();
  void UnloadVideoThumbnailImage();
  void UnloadPromoImage();
  void UnloadSpecialImage();

 private:
  // One of the five pictures: its address, its field and its event.
  struct Slot {
    const std::string SubscriptionGameData::*url;
    Picture SubscriptionGameData::*picture;
    engine::Event<SubscriptionGameData&> SubscriptionGameData::*event;
  };
  static const Slot CARD_ICON, MAIN_IMAGE, VIDEO_THUMBNAIL, PROMO_IMAGE, SPECIAL_IMAGE;
  void Set(const Slot& slot, Picture picture);
  void Preload(const Slot& slot);
  void LoadPicture(const Slot& slot);
  void Unload(const Slot& slot);

  Picture cardIcon;
  Picture mainImage;
  Picture videoThumbnailImage;
  Picture promoImage;
  Picture specialImage;
};

/// The hub's catalogue: every game of the last applied hub data file, in file order. Process-wide; main
/// thread.
class SubscriptionGameDataManager {
 public:
  /// The catalogue; empty in a fresh process.
  static std::vector<std::shared_ptr<SubscriptionGameData>>& Data();
  /// Rebuilds the catalogue from the raw cards with new records, preloading each coming game's promo
  /// picture and each released game's card icon. Records held by open screens keep showing the old build.
  static void Init(const std::vector<SubscriptionScreenRawGameData>& rawGameData);
  /// New lists of the records whose `coming_soon` is false / true, in file order.
  static std::vector<std::shared_ptr<SubscriptionGameData>> GetReleasedGamesData();
  static std::vector<std::shared_ptr<SubscriptionGameData>> GetComingSoonGamesData();
  /// For each released game: preloads the main picture, then the video thumbnail (without special
  /// content) or the special picture.
  static void PreloadSubscriptionGamesScreenImages();
  /// Makes `Init` receive the cards of every hub data file applied (the hub data service's hand-over).
  static void ReceiveAppLists();
};

}  // namespace Pipwick::SubscriptionUI
