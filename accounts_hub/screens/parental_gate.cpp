/*
 * Asks for a birth year in a scene of its own and reports the outcome through a callback. Open
 * parks the callback in process-wide state and loads the scene; the screen that wakes there notes
 * which opening it belongs to. Digits gather in a string, and the fourth one is judged at once.
 * Complete hands out the result and empties the slot, so later calls find nothing to run. Close
 * also reports false when a result is still due, so a pass has to be reported before closing.
 */
#include "accounts_hub/screens/parental_gate.h"

#include <cctype>

#include "accounts_hub/analytics/subscription_firebase_analytics.h"
#include "accounts_hub/hub_data/subscription_utils.h"
#include "accounts_hub/screens/subscription_manager.h"
#include "accounts_hub/ui/hub_popups.h"
#include "accounts_hub/ui/subscription_sound_manager.h"
#include "engine/content.h"
#include "engine/device.h"
#include "engine/process_state.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/app_config.h"
#include "foundation/system_utils.h"

namespace Pipwick::ParentalGateAge {
namespace {

// Kept outside the screen because the completion arrives before the scene, and the screen in it,
// exist.
struct GateState {
  std::function<void(bool)> completion;
  // Counts the openings, so that a gate going away drops only the completion of its own opening.
  int opening = 0;
};
GateState& Gate() {
  static GateState state;
  return state;
}
std::function<void(bool)>& Completion() { return Gate().completion; }
engine::ProcessState::Registrar reset("Pipwick::ParentalGateAge", [] { Gate() = GateState{}; });

// True for empty text as well. Characters are read as unsigned because `isspace` is undefined for
// negative values.
bool Blank(const std::string& text) {
  for (unsigned char c : text)
    if (!std::isspace(c)) return false;
  return true;
}

// Unloads every loaded hub screen, of either orientation: the player may have turned the device since
// it opened.
void UnloadHubScreens() {
  for (const char* name : {SubscriptionManager::SUBSCRIPTION_SCENE_NAME_LANDSCAPE,
                           SubscriptionManager::SUBSCRIPTION_SCENE_NAME_PORTRAIT})
    if (SubscriptionManager::SceneLoaded(name)) engine::SceneManager::UnloadSceneAsync(name);
}

}  // namespace

void ParentalGateInputDisplayView::DisplayInput(const std::string& character) {
  if (text) text->text = character;
  if (dot) dot->gameObject()->SetActive(character.empty());
}

void ParentalGateInputDisplayView::Load(const engine::Values& v) {
  v.Get("dot", dot);
  v.Get("text", text);
}

void ParentalGateInputDisplayController::DisplayInput(const std::string& input) {
  // Views past the end of the input get the empty text and show their dot: "19" on four views
  // gives 1, 9, dot, dot.
  for (size_t i = 0; i < views.size(); ++i)
    if (views[i]) views[i]->DisplayInput(i < input.size() ? input.substr(i, 1) : std::string());
}

void ParentalGateInputDisplayController::Load(const engine::Values& v) { v.Get("views", views); }

void ParentalGateButtonLock::Load(const engine::Values& v) {
  onCorrectAnswer.Read(v, "onCorrectAnswer", "ParentalGateButtonLock");
  onWrongAnswer.Read(v, "onWrongAnswer", "ParentalGateButtonLock");
  onClose.Read(v, "onClose", "ParentalGateButtonLock");
}

void SubscriptionParentalGateScreen::Open(std::function<void(bool)> on_completed) {
  const std::string scene = SubscriptionManager::PARENTAL_GATE_SCENE();
  if (SubscriptionManager::SceneLoaded(scene)) return;
  SubscriptionUI::BlockerPopup::Open();
  Completion() = std::move(on_completed);
  // Raised before the load starts, so the new screen's Awake reads the number of this opening.
  ++Gate().opening;
  engine::SceneManager::LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
}

bool SubscriptionParentalGateScreen::HasPendingCompletion() { return static_cast<bool>(Completion()); }

void SubscriptionParentalGateScreen::Awake() {
  SubscriptionUI::BlockerPopup::Disable();
  opening_ = Gate().opening;
  const auto& updated = AppConfig::info.updated_readable;
  if (updated && !Blank(*updated)) {
    currentYear = SystemUtils::DateTimeParse(*updated).Year();
  } else {
    currentYear = engine::WallClock::Now().Year();
  }
  if (inputDisplayController) inputDisplayController->DisplayInput(inputYear);
}

void SubscriptionParentalGateScreen::OnEnable() {
  if (rootCanvas) rootCanvas->sortingOrder = SubscriptionUtils::TakeCanvasSortOrder();
}

void SubscriptionParentalGateScreen::Start() {
  if (!popupRectTransform) return;
  // Starts the popup off the screen: at a height of 1536 it begins at -3225.6 and moves to 0.
  popupRectTransform->anchoredPosition.y = -SLIDE_SCREENS * static_cast<float>(engine::Screen::height());
  engine::UITweens::AnchoredPositionY(popupRectTransform.get(), 0, SLIDE_TIME).SetEase(engine::Ease::InOutSine);
}

void SubscriptionParentalGateScreen::OnDestroy() {
  // An older gate destroyed after a newer Open has a lower number and leaves the newer completion
  // alone. A completion dropped here is not run.
  if (opening_ == Gate().opening) Completion() = nullptr;
}

void SubscriptionParentalGateScreen::Complete(bool passed) {
  if (!Completion() || opening_ != Gate().opening) return;
  // Moved out and cleared before the call, so a completion that opens another gate can store its
  // own without it being wiped here.
  auto completion = std::move(Completion());
  Completion() = nullptr;
  completion(passed);
}

void SubscriptionParentalGateScreen::NumberButtonClicked(int number) {
  if (closing_ || static_cast<int>(inputYear.size()) >= INPUT_LENGTH || number < 0 || number > 9) return;
  inputYear += static_cast<char>('0' + number);
  if (inputDisplayController) inputDisplayController->DisplayInput(inputYear);
  if (static_cast<int>(inputYear.size()) < INPUT_LENGTH) return;
  // Four digits are certain here, so `stoi` cannot throw. With the year 2024 and limits 18 to 120,
  // 1990 gives 34 and passes; 2010 gives 14 and 0000 gives 2024, which both fail.
  const int age = currentYear - std::stoi(inputYear);
  if (minimumAge <= age && age <= maximumAge) {
    SubscriptionFirebaseAnalytics::ParentalGateSuccess();
    // Must precede Close, which would otherwise report false.
    Complete(true);
    Close();
    return;
  }
  SubscriptionFirebaseAnalytics::ParentalGateFailed();
  SubscriptionUI::SubscriptionSoundManager::PlaySound(SubscriptionUI::SubscriptionSound::Wrong);
  Complete(false);
  Close();
  UnloadHubScreens();
}

void SubscriptionParentalGateScreen::DeleteButtonClicked() {
  if (closing_ || inputYear.empty()) return;
  inputYear.pop_back();
  if (inputDisplayController) inputDisplayController->DisplayInput(inputYear);
}

void SubscriptionParentalGateScreen::Close() {
  // Does nothing when a result has been reported. `closing_` then keeps a second call from
  // starting another fade and blocks the number and delete buttons during it.
  Complete(false);
  if (closing_) return;
  closing_ = true;
  SubscriptionManager::FadeOutAndUnload(gameObject(), allAreaCanvasGroup.get(), SLIDE_TIME);
}

bool SubscriptionParentalGateScreen::InvokeAction(const std::string& method) {
  static const std::string digit = "NumberButtonClicked";
  // Exactly one digit must follow the name: "NumberButtonClicked7" enters 7, while no digit or two
  // leave the action unhandled.
  if (method.size() == digit.size() + 1 && method.compare(0, digit.size(), digit) == 0 &&
      std::isdigit(static_cast<unsigned char>(method.back()))) {
    NumberButtonClicked(method.back() - '0');
  } else if (method == "DeleteButtonClicked") {
    DeleteButtonClicked();
  } else if (method == "Close") {
    Close();
  } else {
    return false;
  }
  return true;
}

void SubscriptionParentalGateScreen::Load(const engine::Values& v) {
  v.Get("rootCanvas", rootCanvas);
  v.Get("popupRectTransform", popupRectTransform);
  v.Get("allAreaCanvasGroup", allAreaCanvasGroup);
  v.Get("inputDisplayController", inputDisplayController);
  v.Get("minimumAge", minimumAge);
  v.Get("maximumAge", maximumAge);
}

}  // namespace Pipwick::ParentalGateAge
