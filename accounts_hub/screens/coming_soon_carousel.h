#pragma once

#include <memory>
#include <vector>

#include "accounts_hub/screens/subscription_game_data.h"
#include "engine/content.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"

namespace Pipwick::SubscriptionUI {

enum class SubscriptionSwipeDirection { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

/// Reports a swipe over its object: a press that moves at least `adjustedMinSwipeLength` screen pixels
/// (`minSwipeLength` scaled by the screen's area against `referenceResolution`'s, taken when enabled:
/// 103.68 px on 1080 × 1920) reports once, during the drag as soon as the distance is reached, or on the
/// release. The direction is the larger of the horizontal and vertical moves (vertical on a tie): `Right`
/// for a finger that moved left, `Left` for one that moved right, `Up` for one that moved down, `Down` for
/// one that moved up. The object's pointer events arrive here directly (the handlers below).
class SwipeDetector : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IDragHandler {
 public:
  float minSwipeLength = 200;
  engine::Vector2 referenceResolution{2000, 2000};
  engine::Vector2 pointerDownPos;
  engine::Vector2 pointerUpPos;
  float adjustedMinSwipeLength = 0;
  bool swipeOccured = false;
  engine::Event<SubscriptionSwipeDirection> OnSwipeDetected;

  /// The pointer went down, moved, went up at a screen position (pixels, origin bottom left).
  void OnPointerDown(engine::Vector2 screenPosition);
  void OnPointerDrag(engine::Vector2 screenPosition);
  void OnPointerUp(engine::Vector2 screenPosition);

  void OnPointerDown(engine::PointerEventData& data) override { OnPointerDown(data.position); }
  void OnDrag(engine::PointerEventData& data) override { OnPointerDrag(data.position); }
  void OnPointerUp(engine::PointerEventData& data) override { OnPointerUp(data.position); }
  void OnEnable() override;
  void Load(const engine::Values& values) override;

 private:
  void Evaluate();
};

/// A page dot of the carousel: its image fades to `onColor` or `offColor`.
class OnOffPointView : public engine::Component {
 public:
  engine::Ref<engine::Graphic> image;
  engine::Color onColor = engine::Color::white();
  engine::Color offColor = engine::Color::black();
  float transitionTime = 1;
  bool isOn = false;

  bool IsOn() const { return isOn; }
  /// Shows the state at once.
  void SetState(bool on);
  /// Fades to the state over `transitionTime`; nothing when already in it.
  void TransitionToState(bool state);

  void OnEnable() override;
  void Load(const engine::Values& values) override;
};

/// One page of the carousel: the promo picture of a coming game, once the record has it. A page destroyed
/// releases the record's promo picture. Pages take no taps.
class UpcomingSubscriptionGameView : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> rootRT;
  engine::Ref<engine::RawImage> mainImage;
  std::shared_ptr<SubscriptionGameData> GameData;

  void Setup(std::shared_ptr<SubscriptionGameData> gameData);

  void OnDestroy() override;
  void Load(const engine::Values& values) override;

 private:
  void OnPromoImageLoaded(SubscriptionGameData& data);
  engine::Subscription promo_loaded_;
};

/// The carousel of coming games: one page per game on a strip (`gameViewHolder`) with copies of the last
/// two games before and of the first two after, so that n games are the pages g(n−2), g(n−1), g0 …
/// g(n−1), g0, g1 and the strip runs on endlessly both ways: each move ends on a real page, snapping from
/// a copy to the real page of the same game. It moves right by itself every `waitTime` seconds; a swipe
/// moves it at once and holds the automatic moves for `resetTime` seconds. One game: one page, no dots, no
/// moves; none: the carousel hides.
class UpcomingSubscriptionGameController : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> gameViewHolder;
  engine::Ref<engine::RectTransform> pointHolder;
  engine::Prefab gameViewTemplate;
  engine::Prefab pointTemplate;
  engine::Ref<SwipeDetector> viewportSwipeDetector;
  float spacing = 150;
  float autoAnimationTime = 1;
  float manualAnimationTime = 0.5f;
  float waitTime = 4;
  float resetTime = 15;

  std::vector<engine::Ref<UpcomingSubscriptionGameView>> gameViews;
  std::vector<engine::Ref<OnOffPointView>> onOffPointViews;
  std::vector<std::shared_ptr<SubscriptionGameData>> gameData;
  int switchAnimationID = -1;
  int currentViewIndex = 0;
  float waitedTime = 0;
  bool autoScrollActive = true;

  void Setup();
  void SwitchLeft(bool manual);
  void SwitchRight(bool manual);
  void ResolveGameViewHolderPosition();
  void ResolveOnOffPointViews();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Load(const engine::Values& values) override;

 private:
  bool Animating() const;
  void MoveTo(int viewIndex, bool manual);
  void OnSwipe(SubscriptionSwipeDirection direction);
  std::vector<float> view_x_;  // the pages' x on the strip
  engine::Subscription swiped_;
};

/// A looping pop of two stacked images: the one behind comes to the front from scale 0 to 1 over `time`,
/// then the two swap roles. Stops when disabled.
class NewIndicatorAnimationController : public engine::Component {
 public:
  engine::Ref<engine::Image> first;
  engine::Ref<engine::Image> second;
  float time = 0.25f;
  engine::Ref<engine::Image> _first;
  engine::Ref<engine::Image> _second;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Load(const engine::Values& values) override;

 private:
  void Step();
};

}  // namespace Pipwick::SubscriptionUI
