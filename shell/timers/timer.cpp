/*
 * Runs a countdown whose truth is a saved start and a target time, while the number on screen
 * ticks down with frame time. SetTime fixes start, target and remaining time and marks the
 * countdown started; Update then lowers the remaining time and redraws until the owner's IsDone
 * call sees it below 0 and clears the started flag. Focus and resume events go through Reload,
 * which works the remaining time out again from the wall clock. SetTime must come first, since it
 * supplies the key that Reload needs.
 */
#include "shell/timers/timer.h"

#include <cmath>

#include "engine/content.h"
#include "engine/log.h"
#include "foundation/saved_data.h"
#include "shell/input/touchable.h"
#include "shell/timers/countdown_dates.h"

using engine::DateTime;
using Pipwick::SavedData;

namespace {

/// Two digits with a leading "0" below 10.
std::string TwoDigits(long value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

void Timer::SetTime(double seconds, bool load, const std::string& key) {
  SetTime(engine::WallClock::Now().AddSeconds(seconds), load, key);
}

void Timer::SetTime(const DateTime& target, bool load, const std::string& key) {
  targetTime = target;
  started = true;
  showing = true;
  DateTime now = engine::WallClock::Now();
  if (!load) {
    skip_minutes_ = 0;
    startTime = now;
    SavedData::SetString(key, CountdownDates::ToInvariantText(startTime));
    // Written together with the text, so a later load knows that the start is month-first whatever
    // culture the device has by then.
    SavedData::SetInt(key + "CultureInvariant", 1);
  } else {
    // A start saved without the flag predates invariant saving: it is in the device culture of its day.
    bool invariant = SavedData::GetInt(key + "CultureInvariant", 0) == 1 ||
                     SavedData::GetInt("EggTimerCultureInvariant", 0) == 1;
    startTime = CountdownDates::Read(SavedData::GetString(key, ""), invariant, now, "Timer::SetTime");
  }
  totalTime = targetTime.SecondsSince(startTime);
  // A target already in the past gives a negative value, which lets IsDone report a countdown that
  // ran out while the application was closed. Skipped minutes are not included here.
  remainingTime = static_cast<float>(targetTime.SecondsSince(now));
  cached_key_ = key;
  RefreshText();
}

void Timer::SetSkipMinutes(int n) {
  // The argument is a total, so only the change is taken off: going from 20 to 40 removes 1200 s,
  // not 2400.
  remainingTime -= static_cast<float>(n - skip_minutes_) * 60;
  skip_minutes_ = n;
}

bool Timer::IsDone() {
  // Exactly 0 left does not count as done.
  if (!started || !(remainingTime < 0)) return false;
  // Besides making the report happen once, this stops Update from counting and Reload from
  // starting the countdown again.
  started = false;
  return true;
}

void Timer::Show() {
  showing = true;
  ShowParts(true);
}

void Timer::Hide() {
  showing = false;
  ShowParts(false);
}

void Timer::ShowParts(bool on) {
  if (timerText) timerText->SetEnabled(on);
  if (box)
    if (auto* sprite = box->GetComponent<engine::Renderer>()) sprite->SetEnabled(on);
  // The parent is switched, so the whole bar disappears and not just its fill.
  if (progressBar)
    if (auto* bar = progressBar->transform()->parent()) bar->gameObject()->SetActive(on);
}

void Timer::SetText(float seconds) {
  if (!timerText) return;
  // Minutes are not split into hours here: 3725 s would read 62:05.
  timerText->text = TwoDigits(static_cast<long>(std::floor(seconds / 60))) + ":" +
                    TwoDigits(static_cast<long>(std::floor(std::fmod(seconds, 60.0f))));
}

void Timer::RefreshText() {
  // At 0 or below, the last text and bar scale stay as they were.
  if (!(remainingTime > 0) || !showing) return;
  double remaining = remainingTime;
  long h = static_cast<long>(std::floor(remaining / 3600));
  long m = static_cast<long>(std::floor(std::fmod(remaining, 3600.0) / 60));
  long s = static_cast<long>(std::floor(std::fmod(remaining, 60.0)));
  if (timerText)
    timerText->text = std::string("<mspace=0.6em>") + (h > 0 ? TwoDigits(h) + ":" : "") + TwoDigits(m) + ":" +
                      TwoDigits(s);
  // The scale is the elapsed share: 60 of 90 s left gives (90 - 60) / 90, a third. The zero check
  // avoids a division by zero when start and target are equal.
  if (progressBar && totalTime != 0)
    progressBar->transform()->SetLocalScale({static_cast<float>((totalTime - remaining) / totalTime), 1, 1});
}

void Timer::Awake() {
  if (auto* parent = transform()->parent()) transform()->SetParent(parent->parent(), true);
  skip_minutes_ = 0;
}

void Timer::Start() {
  transform()->SetLocalScale({1.1f, 1.1f, 1.1f});
  if (timerText) timerText->transform()->SetLocalScale(timerText->transform()->localScale() * 0.9f);
  myCollider = gameObject()->AddComponent<engine::BoxCollider2D>();
  if (myCollider) {
    myCollider->SetIsTrigger(true);
    myCollider->SetSize({1.25f, 0.8f});
    // SetTime may have run before Start, so the box takes over the current state instead of
    // assuming hidden.
    myCollider->SetEnabled(showing);
  }
  if (auto* touchable = gameObject()->AddComponent<Touchable>()) {
    touchable->type = TouchableTypes::Timer;
    touchable->timer = this;
    touchable->myCollider = myCollider.get();
  }
}

void Timer::Update() {
  // Done before the started check, so that the box also follows Show and Hide on an idle or ended
  // countdown.
  if (myCollider && myCollider->enabled() != showing) myCollider->SetEnabled(showing);
  timerWasResetThisFrame = false;
  if (!started) return;
  remainingTime -= static_cast<float>(engine::Time::deltaTime());
  RefreshText();
}

void Timer::Reload() {
  // Only a running countdown is reloaded: one that has ended must not start again (and report its end a
  // second time), and a hidden one stays hidden.
  if (cached_key_.empty() || timerWasResetThisFrame || !started) return;
  // SetTime switches showing on, so the earlier value is kept and put back.
  bool wasShowing = showing;
  SetTime(targetTime, true, cached_key_);
  showing = wasShowing;
  // Replaces the value from SetTime, which leaves out the skipped minutes. With 7200 s in total,
  // an hour gone and 20 minutes skipped, 2400 s remain.
  remainingTime = static_cast<float>(targetTime.SecondsSince(engine::WallClock::Now()) - skip_minutes_ * 60.0);
  timerWasResetThisFrame = true;
}

void Timer::OnApplicationFocus(bool focus) {
  // Returning to the application can send both a focus and a resume event; the per-frame flag lets
  // only the first one reload.
  if (focus) Reload();
}

void Timer::OnApplicationPause(bool paused) {
  if (!paused) Reload();
}

void Timer::Load(const engine::Values& v) {
  v.Get("timerText", timerText);
  v.Get("box", box);
  v.Get("progressBar", progressBar);
  v.Get("matchingTimer", matchingTimer);
}
