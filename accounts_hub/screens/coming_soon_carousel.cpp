/*
 * Runs an endlessly wrapping picture strip, the swipe detection and page dots that go with it, and
 * a separate looping pop of two images. At start the controller takes the list of coming games,
 * pads it with copies at both ends and lays the pages side by side. A move comes from the timer in
 * Update or from a swipe event; both go through SwitchRight or SwitchLeft, which start a tween,
 * set the page index and refresh the dots. The index wraps at once while the strip still slides
 * onto a copy, and the tween's completion then puts the strip at the index's own page. Pages share
 * game records and take their pictures from them when loaded.
 */
#include "accounts_hub/screens/coming_soon_carousel.h"

#include <cmath>

#include "engine/device.h"
#include "engine/log.h"
#include "engine/render/texture.h"
#include "engine/time.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"

namespace Pipwick::SubscriptionUI {

// --- SwipeDetector ---

void SwipeDetector::OnEnable() {
  const float reference = referenceResolution.x * referenceResolution.y;
  const float screen = static_cast<float>(engine::Screen::width()) * static_cast<float>(engine::Screen::height());
  // The length grows with the screen's area, not its width: doubling both sides makes the needed
  // swipe four times as long. A reference without area would divide by zero, so the length then
  // stays unscaled.
  adjustedMinSwipeLength = reference > 0 ? minSwipeLength / reference * screen : minSwipeLength;
}

void SwipeDetector::OnPointerDown(engine::Vector2 screenPosition) {
  // Re-arms the detector; without this only the first swipe would ever be reported.
  swipeOccured = false;
  pointerDownPos = screenPosition;
}

void SwipeDetector::OnPointerDrag(engine::Vector2 screenPosition) {
  if (swipeOccured) return;
  pointerUpPos = screenPosition;
  Evaluate();
}

void SwipeDetector::OnPointerUp(engine::Vector2 screenPosition) {
  if (swipeOccured) return;
  pointerUpPos = screenPosition;
  Evaluate();
}

void SwipeDetector::Evaluate() {
  // Measured in a straight line from the press, not along the path. With a limit of 103.68, a drag
  // from (500, 300) to (380, 330) covers about 123.7: dx is 120 and dy is -30, so it reports
  // Right.
  if (engine::Vector2::Distance(pointerDownPos, pointerUpPos) < adjustedMinSwipeLength) return;
  const float dx = pointerDownPos.x - pointerUpPos.x;
  const float dy = pointerDownPos.y - pointerUpPos.y;
  SubscriptionSwipeDirection direction;
  if (std::fabs(dx) > std::fabs(dy)) {
    direction = dx > 0 ? SubscriptionSwipeDirection::Right : SubscriptionSwipeDirection::Left;
  } else {
    direction = dy > 0 ? SubscriptionSwipeDirection::Up : SubscriptionSwipeDirection::Down;
  }
  // Set before the event goes out, so the rest of this drag and its release report nothing more.
  swipeOccured = true;
  OnSwipeDetected.Invoke(direction);
}

void SwipeDetector::Load(const engine::Values& v) {
  v.Get("minSwipeLength", minSwipeLength);
  v.Get("referenceResolution", referenceResolution);
}

// --- OnOffPointView ---

void OnOffPointView::SetState(bool on) {
  isOn = on;
  if (!image) return;
  // A fade still running would overwrite the colour set next.
  engine::Tweens::Cancel(image.get());
  image->color = on ? onColor : offColor;
}

void OnOffPointView::TransitionToState(bool state) {
  // isOn holds the target of a running fade, so asking again for the same state does not restart
  // it.
  if (isOn == state) return;
  isOn = state;
  if (!image) return;
  engine::Tweens::Cancel(image.get());
  engine::UITweens::Color(image.get(), state ? onColor : offColor, transitionTime);
}

void OnOffPointView::OnEnable() { SetState(isOn); }

void OnOffPointView::Load(const engine::Values& v) {
  v.Get("image", image);
  v.Get("onColor", onColor);
  v.Get("offColor", offColor);
  v.Get("transitionTime", transitionTime);
  v.Get("isOn", isOn);
}

// --- UpcomingSubscriptionGameView ---

void UpcomingSubscriptionGameView::Setup(std::shared_ptr<SubscriptionGameData> gameData) {
  // Drops the wait for an earlier record, whose picture could otherwise land on this page.
  promo_loaded_.Reset();
  GameData = std::move(gameData);
  if (!GameData) return;
  if (GameData->PromoImage()) {
    OnPromoImageLoaded(*GameData);
    return;
  }
  // The record is shared and can outlive the page, so the handler holds a Ref and checks it
  // instead of using a bare this.
  engine::Ref<UpcomingSubscriptionGameView> self(this);
  promo_loaded_ = GameData->OnPromoImageLoaded.Subscribe([self](SubscriptionGameData& d) {
    if (self) self->OnPromoImageLoaded(d);
  });
  // Called after subscribing, so a load that finishes within the call is still noticed.
  GameData->LoadPromoImage();
}

void UpcomingSubscriptionGameView::OnPromoImageLoaded(SubscriptionGameData& data) {
  // The picture is needed once; later load events of the shared record no longer reach this page.
  promo_loaded_.Reset();
  if (!data.PromoImage() || !mainImage) return;
  mainImage->texture = data.PromoImage();
  // The image's colour tints its texture, so white shows the picture unchanged.
  mainImage->color = engine::Color::white();
}

void UpcomingSubscriptionGameView::OnDestroy() {
  promo_loaded_.Reset();
  // Pages that show one game (its copies) release its picture once; later ones find none.
  if (GameData) GameData->UnloadPromoImage();
}

void UpcomingSubscriptionGameView::Load(const engine::Values& v) {
  v.Get("rootRT", rootRT);
  v.Get("mainImage", mainImage);
}

// --- UpcomingSubscriptionGameController ---

void UpcomingSubscriptionGameController::Start() { Setup(); }

void UpcomingSubscriptionGameController::Setup() {
  gameData = SubscriptionGameDataManager::GetComingSoonGamesData();
  if (gameData.empty()) {
    gameObject()->SetActive(false);
    return;
  }
  const size_t n = gameData.size();
  if (pointHolder) pointHolder->gameObject()->SetActive(n > 1);
  if (pointHolder && n > 1) {
    for (size_t i = 0; i < n; ++i) {
      engine::GameObject* dot = engine::Content::Instantiate(pointTemplate, pointHolder->transform());
      auto* view = dot ? dot->GetComponent<OnOffPointView>() : nullptr;
      if (!view) {
        engine::Log::Error("UpcomingSubscriptionGameController: the dot template " + pointTemplate.name() +
                           " makes no OnOffPointView");
        if (dot) engine::Destroy(dot);
        continue;
      }
      onOffPointViews.push_back(view);
      view->SetState(false);
    }
    // Two copies at each end: g(n-2), g(n-1), g0 ... g(n-1), g0, g1.
    const auto real = gameData;
    // Reads from the untouched copy, because the first insert at the front shifts the indices of
    // gameData. Three games become g1, g2, g0, g1, g2, g0, g1, with the real pages at 2 to 4; two
    // games become g0, g1 three times over.
    gameData.push_back(real[0]);
    gameData.push_back(real[1]);
    gameData.insert(gameData.begin(), real[n - 1]);
    gameData.insert(gameData.begin(), real[n - 2]);
  }
  float x = 0;
  for (const auto& entry : gameData) {
    engine::GameObject* page = gameViewHolder
                                   ? engine::Content::Instantiate(gameViewTemplate, gameViewHolder->transform())
                                   : nullptr;
    auto* view = page ? page->GetComponent<UpcomingSubscriptionGameView>() : nullptr;
    if (!view) {
      engine::Log::Error("UpcomingSubscriptionGameController: the page template " + gameViewTemplate.name() +
                         " makes no UpcomingSubscriptionGameView");
      if (page) engine::Destroy(page);
      continue;
    }
    // gameViews and view_x_ grow together, so one index serves both; a page that failed to build
    // takes neither an entry nor room on the strip.
    gameViews.push_back(view);
    view->Setup(entry);
    engine::RectTransform* rt = view->rootRT ? view->rootRT.get() : page->GetComponent<engine::RectTransform>();
    if (rt) rt->anchoredPosition = {x, 0};
    view_x_.push_back(x);
    // With pages 900 wide and a spacing of 150, the pages sit at 0, 1050, 2100 and so on.
    x += (rt ? rt->rect().width : 0) + spacing;
  }
  if (gameViews.size() > 1) {
    // The two leading copies push the first real page to index 2, and the dots count from there.
    currentViewIndex = 2;
    if (!onOffPointViews.empty() && onOffPointViews[0]) onOffPointViews[0]->SetState(true);
  }
  ResolveGameViewHolderPosition();
}

void UpcomingSubscriptionGameController::ResolveGameViewHolderPosition() {
  if (!gameViewHolder) return;
  if (gameViews.size() > 1 && currentViewIndex >= 0 && currentViewIndex < static_cast<int>(view_x_.size())) {
    // Moving the strip by the page's negated x brings that page to the origin: a page at 2100
    // needs the strip at -2100.
    gameViewHolder->anchoredPosition = {-view_x_[currentViewIndex], 0};
  } else {
    gameViewHolder->anchoredPosition = {0, 0};
  }
}

void UpcomingSubscriptionGameController::ResolveOnOffPointViews() {
  if (!pointHolder || !pointHolder->gameObject()->activeSelf()) return;
  for (size_t i = 0; i < onOffPointViews.size(); ++i)
    if (onOffPointViews[i]) onOffPointViews[i]->TransitionToState(currentViewIndex == static_cast<int>(i) + 2);
}

bool UpcomingSubscriptionGameController::Animating() const {
  // The id is kept after a tween ends, so a positive id alone does not mean that a move is
  // running.
  return switchAnimationID > 0 && engine::Tweens::IsTweening(switchAnimationID);
}

void UpcomingSubscriptionGameController::MoveTo(int viewIndex, bool manual) {
  if (manual) {
    waitedTime = 0;
    autoScrollActive = false;
  }
  // The timer reset above happens even when no move can follow.
  if (!gameViewHolder || viewIndex < 0 || viewIndex >= static_cast<int>(view_x_.size())) return;
  engine::Ref<UpcomingSubscriptionGameController> self(this);
  auto tween = engine::UITweens::AnchoredPositionX(gameViewHolder.get(), -view_x_[viewIndex],
                                                   manual ? manualAnimationTime : autoAnimationTime)
                   .SetEase(engine::Ease::InOutQuad)
                   .OnComplete([self] {
                     // Reads currentViewIndex at completion, not viewIndex. By then the caller has
                     // wrapped it, so a strip resting on a copy jumps to the real page with the
                     // same picture.
                     if (self) self->ResolveGameViewHolderPosition();
                   });
  switchAnimationID = tween.id();
}

void UpcomingSubscriptionGameController::SwitchRight(bool manual) {
  const int count = static_cast<int>(gameViews.size());
  // Requests during a move are dropped, not queued; a swipe dropped here does not restart the
  // timer either.
  if (Animating() || count <= 1) return;
  MoveTo(currentViewIndex + 1, manual);
  currentViewIndex += 1;
  // With three games there are 7 pages. From index 4 the strip slides to the copy of g0 at 5,
  // which equals 7 - 2, so the index becomes 2.
  if (currentViewIndex == count - 2) currentViewIndex = 2;
  ResolveOnOffPointViews();
}

void UpcomingSubscriptionGameController::SwitchLeft(bool manual) {
  const int count = static_cast<int>(gameViews.size());
  if (Animating() || count <= 1) return;
  MoveTo(currentViewIndex - 1, manual);
  const int before = currentViewIndex;
  currentViewIndex -= 1;
  // The mirror case: from index 2 the strip slides to the copy of the last game at 1, and the
  // index becomes 7 - 3 = 4 for three games.
  if (before == 2) currentViewIndex = count - 3;
  ResolveOnOffPointViews();
}

void UpcomingSubscriptionGameController::Update() {
  if (gameViews.size() < 2) return;
  waitedTime += static_cast<float>(engine::Time::deltaTime());
  if (!autoScrollActive) {
    // After a swipe waitedTime counts towards resetTime first. With the defaults, 15 seconds also
    // exceed waitTime, so the automatic move follows in the same frame.
    if (waitedTime < resetTime) return;
    autoScrollActive = true;
  }
  if (waitedTime >= waitTime && !Animating()) {
    SwitchRight(false);
    waitedTime = 0;
  }
}

void UpcomingSubscriptionGameController::OnSwipe(SubscriptionSwipeDirection direction) {
  // Right means the finger moved left, which pulls the next page in. Vertical swipes are ignored.
  if (direction == SubscriptionSwipeDirection::Right) {
    SwitchRight(true);
  } else if (direction == SubscriptionSwipeDirection::Left) {
    SwitchLeft(true);
  }
}

void UpcomingSubscriptionGameController::OnEnable() {
  if (!viewportSwipeDetector) return;
  engine::Ref<UpcomingSubscriptionGameController> self(this);
  swiped_ = viewportSwipeDetector->OnSwipeDetected.Subscribe([self](SubscriptionSwipeDirection d) {
    if (self) self->OnSwipe(d);
  });
}

void UpcomingSubscriptionGameController::OnDisable() { swiped_.Reset(); }

void UpcomingSubscriptionGameController::Load(const engine::Values& v) {
  v.Get("gameViewHolder", gameViewHolder);
  v.Get("pointHolder", pointHolder);
  v.Get("gameViewTemplate", gameViewTemplate);
  v.Get("pointTemplate", pointTemplate);
  v.Get("viewportSwipeDetector", viewportSwipeDetector);
  v.Get("spacing", spacing);
  v.Get("autoAnimationTime", autoAnimationTime);
  v.Get("manualAnimationTime", manualAnimationTime);
  v.Get("waitTime", waitTime);
  v.Get("resetTime", resetTime);
}

// --- NewIndicatorAnimationController ---

void NewIndicatorAnimationController::Awake() {
  // The working pair is swapped after each pop, while first and second keep the configured images.
  _first = first;
  _second = second;
}

void NewIndicatorAnimationController::OnEnable() {
  // The back image must be at full size, since a disable in mid-pop can leave it partly scaled.
  if (_second) _second->transform()->SetLocalScale({1, 1, 1});
  Step();
}

void NewIndicatorAnimationController::Step() {
  if (!_first || !_second) return;
  engine::Transform* t = _first->transform();
  t->SetLocalScale({0, 0, 0});
  // The last sibling is drawn on top, so the growing image covers the other one.
  t->SetAsLastSibling();
  engine::Ref<NewIndicatorAnimationController> self(this);
  engine::Tweens::Scale(t, 1.0f, time).SetEase(engine::Ease::Linear).OnComplete([self] {
    if (!self) return;
    std::swap(self->_first, self->_second);
    self->Step();
  });
}

void NewIndicatorAnimationController::OnDisable() {
  // Each finished pop starts the next, so the loop ends only by cancelling the tweens here. Both
  // images are covered, as either may be the one growing.
  engine::Tweens::Cancel(gameObject());
  if (first) engine::Tweens::Cancel(first->gameObject());
  if (second) engine::Tweens::Cancel(second->gameObject());
}

void NewIndicatorAnimationController::Load(const engine::Values& v) {
  v.Get("first", first);
  v.Get("second", second);
  v.Get("time", time);
}

}  // namespace Pipwick::SubscriptionUI
