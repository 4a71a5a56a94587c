/*
 * Keeps two balances: the saved "Coins", credited no later than the launch of a coin, and the
 * shown value, raised when it arrives. Launch builds the coin from the template of the running
 * game or the house and queues it; Update moves each queued coin toward endPoint and passes it to
 * Land near the end of its path. Without a coin to fly, Launch raises the shown value itself.
 * Start empties the queue and sets endPoint, so launches belong after it.
 */
#include "house/coins/coins_bar.h"

#include <algorithm>
#include <string>

#include "ads/ad_services.h"
#include "engine/camera/camera.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/routine.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "foundation/saved_data.h"
#include "house/neighbours.h"
#include "house/world.h"
#include "shell/audio/sound_controller.h"
#include "shell/effects/lerp_color.h"
#include "shell/effects/lerp_scale.h"
#include "shell/effects/ui_animated_button.h"
#include "shell/input/button.h"

using Pipwick::SavedData;

namespace {
engine::Ref<CoinsBar>& InstanceSlot() {
  static engine::Ref<CoinsBar> slot;
  return slot;
}
engine::ProcessState::Registrar reset("CoinsBar", [] { InstanceSlot() = nullptr; });

void PlayEarnCoin(const char* caller) {
  if (auto* sounds = SoundController::instance()) {
    sounds->PlaySound(Sounds::EarnCoin);
  } else {
    engine::Log::Warning(std::string(caller) + ": no SoundController to play EarnCoin");
  }
}

// The nearest canvas at or above `t`, else `t`'s root.
engine::Transform* CanvasOf(engine::Transform* t) {
  engine::Transform* root = t;
  for (engine::Transform* p = t; p; p = p->parent()) {
    if (p->gameObject()->GetComponent<engine::Canvas>()) return p;
    root = p;
  }
  return root;
}
}  // namespace

CoinsBar* CoinsBar::Instance() { return InstanceSlot().get(); }

void CoinsBar::Load(const engine::Values& v) {
  v.Get("addCoinsButton", addCoinsButton);
  v.Get("lerpColor", lerpColor);
  v.Get("lerpScale", lerpScale);
  v.Get("text", text);
  v.Get("speed", speed);
}

void CoinsBar::Awake() { InstanceSlot() = this; }

void CoinsBar::OnDestroy() {
  if (InstanceSlot().get() == this) InstanceSlot() = nullptr;
}

void CoinsBar::OnEnable() {
  if (!addCoinsButton) return;
  bool rewarded = Pipwick::AdServices::RewardedAdsEnabled();
  addCoinsButton->gameObject()->SetActive(rewarded);
  if (!rewarded)
    if (auto* animated = GetComponent<UIAnimatedButton>()) animated->clickScale = 1;
}

void CoinsBar::Start() {
  coins.clear();
  // The default landing point, 7 units left of the counter; Launch replaces it for the Jumper and
  // Basketball scenes.
  endPoint = transform()->position() + engine::Vector3{-7, 0, 0};
}

void CoinsBar::UpdateText() {
  if (text) text->text = std::to_string(value);
}

void CoinsBar::AddCoins(int amount, engine::Vector3 pos) { Launch(amount, pos, true); }

void CoinsBar::AddCoinsWithDelay(float delay, int count, engine::Vector3 pos) {
  // Credited now, so coins promised to a player who leaves during the wait are not lost.
  SavedData::SetInt("Coins", SavedData::GetInt("Coins", 0) + count);
  // The routine takes its values as parameters because a coroutine copies those into its frame;
  // captures would belong to the temporary lambda, gone before the wait ends. It passes credit =
  // false, as the amount is already saved.
  StartCoroutine([](CoinsBar* self, float wait, int amount, engine::Vector3 from) -> engine::Routine {
    co_await engine::WaitForSeconds{wait};
    self->Launch(amount, from, false);
  }(this, delay, count, pos));
}

void CoinsBar::AddCoins(int amount, bool playSound) {
  SavedData::SetInt("Coins", SavedData::GetInt("Coins", 0) + amount);
  if (playSound) PlayEarnCoin("CoinsBar::AddCoins");
}

void CoinsBar::RemoveCoins(int amount) {
  // Both balances drop by the amount, each from its own level: with 15 shown and 22 saved, taking
  // 4 leaves 11 and 18.
  value -= amount;
  UpdateText();
  SavedData::SetInt("Coins", SavedData::GetInt("Coins", 0) - amount);
}

void CoinsBar::CoinsNotEnough() {
  if (lerpColor) lerpColor->StartLerp();
  if (lerpScale) lerpScale->StartLerp();
}

void CoinsBar::Launch(int amount, engine::Vector3 pos, bool credit) {
  if (credit) SavedData::SetInt("Coins", SavedData::GetInt("Coins", 0) + amount);
  IMinigameCoinScene* game = MinigameCoinSceneInstance();
  World* house = World::Instance();
  engine::GameObject* made = nullptr;
  bool local = false;
  // A running mini-game takes precedence over the house: its own template and canvas are used even
  // if a World is live.
  if (game && game->coinScene() == MinigameCoinScene::Jumper) {
    if (game->coinTemplate()) made = engine::Content::Instantiate(game->coinTemplate(), pos);
    if (made) made->transform()->SetParent(game->coinCanvas(), true);
    local = true;
    // The path runs in local space here, so it ends at the counter only if the counter's parent
    // and the coin canvas share the same space.
    endPoint = transform()->localPosition();
  } else if (house && !game) {
    engine::Camera* camera = engine::Camera::main();
    // The house's canvas works in screen coordinates, so the world point is projected first;
    // without a main camera it is used as it stands.
    engine::Vector3 at = camera ? camera->WorldToScreenPoint(pos) : pos;
    if (house->templateCoin) made = engine::Content::Instantiate(house->templateCoin, at);
    if (made) made->transform()->SetParent(CanvasOf(transform()), true);
  } else if (game) {
    if (game->coinScene() == MinigameCoinScene::Basketball) endPoint = transform()->position();
    if (game->coinTemplate()) made = engine::Content::Instantiate(game->coinTemplate(), pos);
    if (made) made->transform()->SetParent(game->coinCanvas(), true);
  }
  if (!made) {
    // No flying-coin template here: the display takes the amount at once.
    engine::Log::Warning("CoinsBar::AddCoins: no flying coin to make; " + std::to_string(amount) + " shown at once");
    // The amount counts as landed without Land, so no sound plays and no purchase check runs.
    value += amount;
    UpdateText();
    return;
  }
  made->transform()->SetLocalScale({1, 1, 1});
  Coin* coin = made->GetComponent<Coin>();
  if (!coin) coin = made->AddComponent<Coin>();
  coin->amount = amount;
  coin->local = local;
  // Read after SetParent, since the local position depends on the new parent.
  coin->origin = local ? made->transform()->localPosition() : made->transform()->position();
  coin->time = engine::Time::time();
  coins.push_back(coin);
}

void CoinsBar::Update() {
  for (size_t i = 0; i < coins.size();) {
    Coin* coin = coins[i].get();
    if (!coin) {
      // Erasing moves the next coin into slot i, so i stays put.
      coins.erase(coins.begin() + static_cast<long>(i));
      continue;
    }
    // At speed 2, t is 0.5 after 0.25 s and reaches 0.95 after 0.475 s; the clamp below stops a
    // long frame from overshooting.
    float t = static_cast<float>((engine::Time::time() - coin->time) * speed);
    engine::Vector3 p = coin->origin + (endPoint - coin->origin) * std::clamp(t, 0.0f, 1.0f);
    if (coin->local) {
      coin->transform()->SetLocalPosition(p);
    } else {
      coin->transform()->SetPosition(p);
    }
    if (t < 0.95f) {
      ++i;
      continue;
    }
    Land(*coin);
    coins.erase(coins.begin() + static_cast<long>(i));
  }
}

void CoinsBar::Land(Coin& coin) {
  coin.transform()->SetLocalScale({0, 0, 0});
  value += coin.amount;
  UpdateText();
  PlayEarnCoin("CoinsBar::Update");
  if (World* house = World::Instance()) house->CheckForItemsToBuy();
  if (IMinigameCoinScene* game = MinigameCoinSceneInstance(); game && game->coinScene() == MinigameCoinScene::Postcard)
    game->InitHats();
  engine::Destroy(coin.gameObject());
}
