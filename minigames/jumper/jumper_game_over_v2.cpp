/*
 * Fills a result panel once in Start from the controller's run and the saved best, then grows it
 * and turns its light every frame. The player's choice goes back as a flag on the controller,
 * goBack or retry, and the panel hides itself.
 */
#include "minigames/jumper/jumper_game_over_v2.h"

#include "ads/ad_controller.h"
#include "ads/ad_location.h"
#include "engine/math/interpolation.h"
#include "engine/time.h"
#include "foundation/saved_data.h"
#include "minigames/frame/handover_keys.h"
#include "minigames/jumper/jumper_controller_v2.h"

using Pipwick::SavedData;

void JumperGameOverV2::Load(const engine::Values& v) {
  v.Get("coinsText", coinsText);
  v.Get("scoreText", scoreText);
  v.Get("bestText", bestText);
  v.Get("gift", gift);
  v.Get("purpleLight", purpleLight);
  v.Get("purpleLightSpeed", purpleLightSpeed);
}

void JumperGameOverV2::Start() {
  transform()->SetLocalScale({0, 0, 0});
  JumperControllerV2* game = JumperControllerV2::instance();
  // Without a controller the panel shows 0 rows, 0 coins and no prize, and 0 does not beat a saved
  // best of 0 or more.
  int rows = game ? game->RowsClimbed() : 0;
  int best = SavedData::GetInt(HandoverKeys::JUMPER_HIGHSCORE_V2, 0);
  if (coinsText) coinsText->text = std::to_string(game ? game->coinsCollected : 0);
  if (scoreText) scoreText->text = std::to_string(rows);
  if (bestText) bestText->text = "Best: " + std::to_string(best);
  bool won = game && game->giftCollected;
  if (gift) gift->SetActive(won);
  if (purpleLight) purpleLight->SetActive(won);
  if (rows > best) SavedData::SetInt(HandoverKeys::JUMPER_HIGHSCORE_V2, rows);
}

void JumperGameOverV2::Update() {
  float dt = static_cast<float>(engine::Time::deltaTime());
  if (purpleLight) {
    // Only z turns; at the default 30 degrees a second, a frame of 0.02 s adds 0.6 degrees.
    engine::Vector3 e = purpleLight->transform()->localEulerAngles();
    purpleLight->transform()->SetLocalEulerAngles({e.x, e.y, e.z + purpleLightSpeed * dt});
  }
  // The current scale is read back from the transform, so the zero set in Start is where the
  // growth begins.
  float scale = engine::Mathf::SmoothDamp(transform()->localScale().x, 1, scaleVelocity_, 0.2f, dt);
  transform()->SetLocalScale({scale, scale, scale});
}

void JumperGameOverV2::Back() {
  if (JumperControllerV2* game = JumperControllerV2::instance()) game->goBack = true;
  gameObject()->SetActive(false);
}

void JumperGameOverV2::Retry() {
  Pipwick::AdController::ShowInterstitialAd(Pipwick::AdLocation::KEYWORD_BRANCH_START_END);
  if (JumperControllerV2* game = JumperControllerV2::instance()) game->retry = true;
  gameObject()->SetActive(false);
}

bool JumperGameOverV2::InvokeAction(const std::string& method) {
  if (method == "Back") Back();
  else if (method == "Retry") Retry();
  else return false;
  return true;
}
