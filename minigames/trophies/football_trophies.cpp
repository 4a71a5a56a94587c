/*
 * Turns the saved win count and design number into a dressed shirt, through Init in the house and
 * InitInCanvas on the win popup. Both run SetUp first, because the display steps work from the
 * trophyLevel, activeReward and activeSelection it reads from SavedData. Browsing moves
 * activeSelection alone; SetTrophySelection then copies it to activeReward and saves it. Design
 * numbers index the list filled by Load, so they pass IsDesign before they are used as an index.
 */
#include "minigames/trophies/football_trophies.h"

#include <string>

#include "engine/content.h"
#include "engine/log.h"
#include "foundation/app_config.h"
#include "foundation/saved_data.h"
#include "house/world.h"
#include "minigames/football/football_controller.h"
#include "shell/audio/sound_controller.h"
#include "shell/audio/sounds.h"

using Pipwick::SavedData;

namespace {

constexpr const char* WINS_KEY = "FootballWins";
constexpr const char* REWARD_KEY = "ActiveFootballReward";

}  // namespace

void FootballTrophies::Load(const engine::Values& v) {
  v.Get("trophyBase", trophyBase);
  v.Get("shirtSprite", shirtSprite);
  v.Get("shirtImg", shirtImg);
  v.Get("shirtNumber", shirtNumber);
  v.Get("signatureHolder", signatureHolder);
  // DESIGNS stands when the content names no resource.
  std::string resource = DESIGNS;
  v.Get("footballTrophyData", resource);
  footballTrophyData = FootballTrophyData::LoadDesigns(resource);
}

// Names are matched exactly, case included, so renaming one here means changing the buttons'
// content too. An unknown name returns false and changes nothing.
bool FootballTrophies::InvokeAction(const std::string& method) {
  if (method == "SelectNext") SelectNext();
  else if (method == "SelectPrevious") SelectPrevious();
  else if (method == "SetTrophySelection") SetTrophySelection();
  else if (method == "InitInCanvas") InitInCanvas();
  else return false;
  return true;
}

void FootballTrophies::InitCountryRewards() {
  countryRewards = {{"ES", 11}, {"GB", 2}, {"IT", 13}, {"DE", 12}, {"FR", 7},
                    {"BR", 8},  {"RU", 9}, {"AR", 14}, {"LT", 15}};
}

int FootballTrophies::GetRewardIdFromCountry(const std::string& code) const {
  // The code must match a key exactly: "FR" gives 7, while "fr" gives DEFAULT_REWARD. Using find
  // leaves the table as it is on a miss.
  auto it = countryRewards.find(code);
  return it != countryRewards.end() ? it->second : DEFAULT_REWARD;
}

void FootballTrophies::SetUp() {
  InitCountryRewards();
  trophyLevel = SavedData::GetInt(WINS_KEY, 0);
  int saved = SavedData::GetInt(REWARD_KEY, DEFAULT_REWARD);
  // With no designs loaded, even design 1 fails this test, so the display methods check the number
  // again before indexing.
  if (!IsDesign(saved)) {
    engine::Log::Warning("FootballTrophies: saved shirt design " + std::to_string(saved) + " is not one of the " +
                         std::to_string(footballTrophyData.size()) + " designs; design 1 shown");
    saved = DEFAULT_REWARD;
  }
  // Browsing starts from the design that is kept.
  activeReward = activeSelection = saved;
}

void FootballTrophies::Init() {
  SetUp();
  DisplayBase();
  DisplayTrophy();
}

void FootballTrophies::InitInCanvas() {
  SetUp();
  DisplayTrophyInCanvas();
}

void FootballTrophies::DisplayBase() {
  if (!trophyBase) return;
  if (trophyLevel <= 0) {
    trophyBase->SetActive(false);
    return;
  }
  trophyBase->SetActive(true);
  if (World* world = World::Instance()) world->ExtendRoomWidth(transform()->position().x);
}

void FootballTrophies::ShowNumber() {
  if (!shirtNumber) return;
  std::string text = std::to_string(trophyLevel);
  // The house shirt has a world text and the popup an interface text; trying both lets one method
  // serve either.
  if (auto* world = shirtNumber->GetComponent<engine::TextMesh>()) world->text = text;
  if (auto* ui = shirtNumber->GetComponent<engine::Text>()) ui->text = text;
}

void FootballTrophies::ShowSignatures(int design, bool activate) {
  if (!signatureHolder) return;
  if (IsDesign(design)) {
    // SetSignatureData only fills the slots' fields. InitSignatureValues must follow it to move
    // and colour the objects.
    signatureHolder->SetSignatureData(footballTrophyData[static_cast<size_t>(design)]);
    signatureHolder->InitSignatureValues();
  }
  // Browsing passes false: the win count has not changed, so the slots already shown stay shown.
  if (activate) signatureHolder->ActivateSignatures(trophyLevel);
}

void FootballTrophies::DisplayTrophy() {
  if (trophyLevel <= 0) {
    if (shirtSprite) shirtSprite->gameObject()->SetActive(false);
    if (shirtNumber) shirtNumber->SetActive(false);
    // A level of 0 or less is clamped to 0 in the holder, so this hides every slot.
    if (signatureHolder) signatureHolder->ActivateSignatures(trophyLevel);
    return;
  }
  if (shirtSprite) {
    shirtSprite->gameObject()->SetActive(true);
    if (IsDesign(activeReward)) shirtSprite->sprite = footballTrophyData[static_cast<size_t>(activeReward)].rewardSprite;
  }
  if (shirtNumber) shirtNumber->SetActive(true);
  ShowNumber();
  ShowSignatures(activeReward, true);
}

void FootballTrophies::DisplayTrophyInCanvas() {
  // Wins 1, design 1 and country "FR" give design 7, saved below. The next call then reads 7 and
  // skips this branch, as it does from the second win on.
  if (trophyLevel == 1 && activeReward == DEFAULT_REWARD) {
    const std::optional<std::string>& country = Pipwick::AppConfig::info.country;
    int design = country && !country->empty() ? GetRewardIdFromCountry(*country) : DEFAULT_REWARD;
    // The table goes up to 15, so a shorter design list can lack the country's design.
    if (!IsDesign(design)) design = DEFAULT_REWARD;
    activeReward = activeSelection = design;
    SavedData::SetInt(REWARD_KEY, activeReward);
  }
  if (shirtImg && IsDesign(activeReward)) shirtImg->sprite = footballTrophyData[static_cast<size_t>(activeReward)].rewardSprite;
  ShowNumber();
  ShowSignatures(activeReward, true);
}

void FootballTrophies::SelectNext() {
  int n = static_cast<int>(footballTrophyData.size());
  if (n == 0) return;
  // With 16 designs, 15 moves to 16 % 16 = 0. The return above keeps an empty list from dividing
  // by zero.
  activeSelection = (activeSelection + 1) % n;
  SetUpSelection();
}

void FootballTrophies::SelectPrevious() {
  int n = static_cast<int>(footballTrophyData.size());
  if (n == 0) return;
  // Adding n keeps the left side from going negative, since % keeps the sign in C++: from 0, (0 -
  // 1 + 16) % 16 = 15, whereas -1 % 16 would be -1.
  activeSelection = (activeSelection - 1 + n) % n;
  SetUpSelection();
}

void FootballTrophies::SetUpSelection() {
  if (auto* sounds = SoundController::instance()) sounds->PlaySound(Sounds::ButtonClick);
  if (shirtImg && IsDesign(activeSelection))
    shirtImg->sprite = footballTrophyData[static_cast<size_t>(activeSelection)].rewardSprite;
  ShowSignatures(activeSelection, false);
}

void FootballTrophies::SetTrophySelection() {
  activeReward = activeSelection;
  // Saved before leaving the game, because the house shirt takes its design from this key in
  // SetUp.
  SavedData::SetInt(REWARD_KEY, activeReward);
  if (FootballController* football = FootballController::instance()) football->BackToMenu();
  else engine::Log::Warning("FootballTrophies::SetTrophySelection: no football game to leave");
}
