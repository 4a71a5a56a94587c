/*
 * Opens, closes and reopens hub popups in small scenes and checks what the rest of the hub relies
 * on: their sorting order, their fades, the closing event and the on and off states. The sound
 * tests extend the same fixture with a sound player and read the engine's record of played clips.
 * The last test turns the device under an open popup and follows the orientation event to its
 * listeners. Time is moved on with Step and StepSeconds, so the sums of the steps matter where a
 * test looks into the middle of a fade or slide.
 */
#include <string>
#include <vector>

#include "accounts_hub/hub_data/subscription_utils.h"
#include "accounts_hub/testing/hub_fixture.h"
#include "accounts_hub/ui/screen_shape_fitters.h"
#include "accounts_hub/ui/hub_popups.h"
#include "accounts_hub/ui/safe_area_helper.h"
#include "accounts_hub/ui/size_matching.h"
#include "accounts_hub/ui/subscription_popup.h"
#include "accounts_hub/ui/subscription_sound_manager.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/saved_data.h"

namespace Pipwick::SubscriptionUI {
namespace {

using engine::GameObject;

class PopupsTest : public accounts_hub::testing::HubFixture {
 protected:
  // A popup's object by name, switched on or off.
  static GameObject* Popup(const std::string& name) {
    // The argument `true` brings in switched-off objects too, which is needed because the popups
    // in TWO_POPUPS start inactive.
    for (auto* p : engine::FindObjectsOfType<SubscriptionPopup>(true))
      if (p->gameObject()->name() == name) return p->gameObject();
    return nullptr;
  }
};

// Two popups, switched off, each with its canvas, group and sliding holder.
const char* TWO_POPUPS = R"({"objects": [
  {"id": "a", "name": "A", "active": false, "components": [{"type": "UI.Canvas"}, {"type": "UI.CanvasGroup"},
     {"type": "SubscriptionPopup", "rootCanvas": {"ref": "a"}, "rootCanvasGroup": {"ref": "a"}, "holder": {"ref": "a_holder"}}],
   "children": [{"id": "a_holder", "name": "Holder", "components": [{"type": "UI.RectTransform"}]}]},
  {"id": "b", "name": "B", "active": false, "components": [{"type": "UI.Canvas"}, {"type": "UI.CanvasGroup"},
     {"type": "SubscriptionPopup", "rootCanvas": {"ref": "b"}, "rootCanvasGroup": {"ref": "b"}}]}]})";

TEST_F(PopupsTest, APopupShownLaterLiesAboveAlsoWhenAnEarlierOneIsShownAgain) {
  LoadScene(TWO_POPUPS);
  auto* a = Popup("A");
  auto* b = Popup("B");
  a->SetActive(true);
  b->SetActive(true);
  int first = a->GetComponent<engine::Canvas>()->sortingOrder, second = b->GetComponent<engine::Canvas>()->sortingOrder;
  EXPECT_EQ(first, 200) << "the hub's counter starts at 200";
  EXPECT_EQ(second, 201);
  // Switching on draws a new number from the counter instead of taking back the old one: A had 200
  // and B has 201, so A returns with 202 and lies above B.
  a->SetActive(false);
  a->SetActive(true);
  EXPECT_EQ(a->GetComponent<engine::Canvas>()->sortingOrder, 202);
}

TEST_F(PopupsTest, ShowSlidesTheHolderInFromBelowTheScreen) {
  engine::Device::SetScreenSize(1000, 500);
  LoadScene(TWO_POPUPS);
  auto* a = Popup("A");
  a->SetActive(true);
  auto* popup = a->GetComponent<SubscriptionPopup>();
  popup->Show();
  // Read before any frame passes: Show moves the holder to its starting place at once, so it is
  // not seen at rest before it slides.
  EXPECT_FLOAT_EQ(popup->holder->anchoredPosition.y, -1050);
  // A look into the middle of the slide, where the holder must be strictly between start and rest;
  // after 0.125 + 0.25 = 0.375 s it has arrived.
  StepSeconds(0.125);
  EXPECT_GT(popup->holder->anchoredPosition.y, -1050);
  EXPECT_LT(popup->holder->anchoredPosition.y, 0);
  StepSeconds(0.25);
  EXPECT_FLOAT_EQ(popup->holder->anchoredPosition.y, 0);
}

TEST_F(PopupsTest, CloseTwiceFadesOnceDestroysOnceAndRaisesOnClosedOnce) {
  LoadScene(TWO_POPUPS);
  auto* a = Popup("A");
  a->SetActive(true);
  auto* popup = a->GetComponent<SubscriptionPopup>();
  int closed = 0;
  popup->OnClosed.Add([&] { ++closed; });
  // The reference turns false once the object is destroyed. The plain pointers `a` and `popup`
  // must not be used after that point.
  engine::Ref<GameObject> alive(a);
  popup->Close();
  // Input is cut off at once, while the popup is still visible and fading.
  EXPECT_FALSE(popup->rootCanvasGroup->interactable);
  EXPECT_FALSE(popup->rootCanvasGroup->blocksRaycasts);
  StepSeconds(0.25);
  int fade = popup->closingAnimID;
  // The second Close comes 0.25 s into the fade. The check for destruction follows 0.125 s and one
  // frame later, so a fade that began anew here would still be running then and the test would
  // fail.
  popup->Close();
  EXPECT_EQ(popup->closingAnimID, fade) << "the running fade goes on";
  EXPECT_GT(popup->rootCanvasGroup->alpha, 0);
  StepSeconds(0.125);
  Step();
  EXPECT_FALSE(alive);
  EXPECT_EQ(closed, 1);
}

TEST_F(PopupsTest, SwitchingAPopupOffRaisesOnClosed) {
  LoadScene(TWO_POPUPS);
  auto* a = Popup("A");
  a->SetActive(true);
  int closed = 0;
  a->GetComponent<SubscriptionPopup>()->OnClosed.Add([&] { ++closed; });
  // Close is not called here: switching the object off is enough to raise the event.
  a->SetActive(false);
  EXPECT_EQ(closed, 1);
}

TEST_F(PopupsTest, PopupNamesTakePortraitOnScreensNarrowerThanTall) {
  struct Case {
    int width, height;
    const char* expected;
  };
  // The portrait name needs a width strictly below the height: 1080 < 1920 gives it, while the
  // square 1200 x 1200 keeps the plain name.
  for (auto [w, h, expected] : std::initializer_list<Case>{{1080, 1920, "SpecialContentImagePopupPortrait"},
                                                          {1920, 1080, "SpecialContentImagePopup"},
                                                          {1200, 1200, "SpecialContentImagePopup"}}) {
    engine::Device::SetScreenSize(w, h);
    EXPECT_EQ(SubscriptionPopup::GetPopupName("SpecialContentImagePopup"), expected) << w << "x" << h;
  }
}

TEST_F(PopupsTest, BlockerIsMadeOnceSwitchedOnAndOffAndMadeAgainAfterItsScene) {
  // The scene is empty, so Open has to make the blocker itself.
  LoadScene(R"({"objects": []})");
  EXPECT_FALSE(BlockerPopup::IsOpened());
  BlockerPopup::Disable();  // none yet: nothing happens
  BlockerPopup::Open();
  auto* first = BlockerPopup::Current();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(BlockerPopup::IsOpened());
  EXPECT_GE(first->GetComponent<engine::Canvas>()->sortingOrder, 200);
  BlockerPopup::Disable();
  EXPECT_FALSE(BlockerPopup::IsOpened());
  BlockerPopup::Open();
  // Disable keeps the object, and the next Open switches the same one on again.
  EXPECT_EQ(BlockerPopup::Current(), first);
  EXPECT_TRUE(BlockerPopup::IsOpened());
  // Close makes the blocker count as not opened at once, before any frame passes.
  first->Close();
  EXPECT_FALSE(BlockerPopup::IsOpened());
  LoadScene(R"({"objects": []})", "Next");
  // After the change of scene Current gives null and not a stale pointer, which is what lets the
  // next Open make a new blocker.
  EXPECT_EQ(BlockerPopup::Current(), nullptr);
  BlockerPopup::Open();
  EXPECT_NE(BlockerPopup::Current(), nullptr);
  EXPECT_TRUE(BlockerPopup::IsOpened());
}

TEST_F(PopupsTest, LoadingPopupHidesAfterItsIndicatorsFadeAndAnOpenDuringTheFadeChangesNothing) {
  LoadScene(R"({"objects": []})");
  LoadingPopup::Open();
  auto* popup = LoadingPopup::Current();
  ASSERT_NE(popup, nullptr);
  auto* indicator = popup->loadingIndicatorController.get();
  ASSERT_NE(indicator, nullptr);
  EXPECT_TRUE(indicator->gameObject()->activeSelf()) << "shown, the popup starts its indicator";
  // Gives the indicator time to finish fading in, so that the fade-out starts from a settled
  // state.
  StepSeconds(1);
  LoadingPopup::Disable();
  EXPECT_TRUE(indicator->IsDisabling());
  StepSeconds(0.125);
  // Both calls fall 0.125 s into the fade. Neither stops nor restarts it: it still ends within
  // 0.125 + 0.25 = 0.375 s of the first Disable, and the popup then goes off despite the Open in
  // between.
  LoadingPopup::Open();
  LoadingPopup::Disable();
  EXPECT_TRUE(LoadingPopup::IsOpened());
  StepSeconds(0.25);
  Step();
  EXPECT_FALSE(LoadingPopup::IsOpened()) << "the popup switches off when the fade ends";
  EXPECT_FALSE(indicator->gameObject()->activeSelf());
  LoadingPopup::Open();
  EXPECT_TRUE(LoadingPopup::IsOpened());
  EXPECT_TRUE(indicator->gameObject()->activeSelf()) << "started again from a switched-off state";
  // Unlike Disable, this takes effect without a single frame: popup and indicator are both off in
  // the checks right below.
  LoadingPopup::InstantDisable();
  EXPECT_FALSE(LoadingPopup::IsOpened());
  EXPECT_FALSE(indicator->gameObject()->activeSelf());
}

TEST_F(PopupsTest, WarningHeaderDropsInStaysThreeSecondsGoesUpAndIsDestroyed) {
  engine::Device::SetScreenSize(1000, 2000);
  // The safe area ends at 1900 on a screen 2000 high, which leaves a top cut-out of 100 pixels;
  // hence the resting position of -100.
  engine::Device::SetSafeArea({0, 0, 1000, 1900});
  LoadScene(R"({"objects": []})");
  auto* header = WarningHeaderPopup::Open("No connection");
  ASSERT_NE(header, nullptr);
  engine::Ref<GameObject> alive(header->gameObject());
  EXPECT_EQ(header->text->text, "No connection");
  auto* holder = header->holder.get();
  StepSeconds(0.375);
  EXPECT_FLOAT_EQ(holder->anchoredPosition.y, -100) << "just below the notch";
  // Opened 0.375 s after the first, so the second header's whole course lies that much later.
  auto* second = WarningHeaderPopup::Open("Again");
  engine::Ref<GameObject> secondAlive(second->gameObject());
  // The first header is now 0.375 + 2.875 = 3.25 s old and still at rest. At 3.5 s it is on its
  // way up and by 3.75 s it is gone.
  StepSeconds(2.875);
  EXPECT_FLOAT_EQ(holder->anchoredPosition.y, -100) << "it stays closeAfter seconds";
  StepSeconds(0.25);
  EXPECT_GT(holder->anchoredPosition.y, -100);
  StepSeconds(0.25);
  Step();
  EXPECT_FALSE(alive) << "gone about 3.7 s after it opened";
  EXPECT_TRUE(secondAlive) << "each header runs its own course";
  // By now about 4.25 s have passed since the first header opened, so the second is about 3.875 s
  // old and past its own end.
  StepSeconds(0.5);
  EXPECT_FALSE(secondAlive);
}

class SoundsTest : public PopupsTest {
 protected:
  void SetUp() override {
    PopupsTest::SetUp();
    SavedData::Init();  // the mute switch is a saved key
    LoadScene(R"({"objects": [{"template": "SubscriptionSoundManager"}]})");
    // Cleared after the scene is loaded, so that the history holds just what the test itself
    // plays.
    engine::Audio::ClearHistory();
  }
  // The names of the played clips, oldest first.
  std::vector<std::string> Heard() {
    std::vector<std::string> out;
    for (auto& s : engine::Audio::History()) out.push_back(s.clip);
    return out;
  }
};

TEST_F(SoundsTest, EachSoundPlaysItsEntryOnceAtItsVolumeAndPitch) {
  SubscriptionSoundManager::PlaySound(SubscriptionSound::Cheer);
  SubscriptionSoundManager::PlaySound(SubscriptionSound::ButtonClick);
  Step();
  // The second sound is asked for before a frame has passed, yet both are recorded, in the order
  // of the calls.
  ASSERT_EQ(Heard(), (std::vector<std::string>{"Subscription_Cheer", "Subscription_ButtonClick"}));
  EXPECT_FLOAT_EQ(engine::Audio::History()[0].volume, 0.7f);
  EXPECT_TRUE(engine::Audio::History()[0].oneShot);
  EXPECT_EQ(engine::Audio::Sounding().size(), 2u) << "over the sound already playing";
}

TEST_F(SoundsTest, MutedPausedOrMissingSoundsStaySilent) {
  auto* manager = SubscriptionSoundManager::instance();
  ASSERT_NE(manager, nullptr);
  // Each reason for silence is undone before the next is tried, so mute, pause, a missing entry
  // and a null sound are tested one at a time.
  SubscriptionUtils::SetSubscriptionSoundsMuted(true);
  SubscriptionSoundManager::PlaySound(SubscriptionSound::Cheer);
  SubscriptionUtils::SetSubscriptionSoundsMuted(false);
  engine::AudioListener::SetPause(true);
  SubscriptionSoundManager::PlaySound(SubscriptionSound::Cheer);
  engine::AudioListener::SetPause(false);
  // Relies on Cheer being the second entry of the template's list; a change in that order would
  // remove another sound.
  manager->sounds.erase(manager->sounds.begin() + 1);  // no Cheer entry
  SubscriptionSoundManager::PlaySound(SubscriptionSound::Cheer);
  SubscriptionSoundManager::PlaySound(nullptr);
  Step();
  EXPECT_TRUE(Heard().empty());
  // A sound that is still listed plays, which shows that the silence above did not come from a
  // player that had stopped working.
  SubscriptionSoundManager::PlaySound(SubscriptionSound::Wrong);
  Step();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Subscription_Wrong"}));
}

TEST_F(SoundsTest, ASecondPlayerRemovesItselfAndTheFirstClearsTheInstanceWhenItGoes) {
  auto* first = SubscriptionSoundManager::instance();
  auto* go = GameObject::Create("Second");
  go->AddComponent<engine::AudioSource>();
  go->AddComponent<SubscriptionSoundManager>();
  Step();
  // The surplus manager removes just its own component; the object it sat on is still there to be
  // asked.
  EXPECT_EQ(go->GetComponent<SubscriptionSoundManager>(), nullptr);
  EXPECT_EQ(SubscriptionSoundManager::instance(), first);
  engine::Destroy(first->gameObject());
  Step();
  EXPECT_EQ(SubscriptionSoundManager::instance(), nullptr);
  // PlaySound is static and can be called at any time, even with no instance left.
  SubscriptionSoundManager::PlaySound(SubscriptionSound::Cheer);
  Step();
  EXPECT_TRUE(Heard().empty()) << "no sound player: silence";
}

// A hub popup open over a canvas with a flagged safe-area frame and orientation listeners.
TEST_F(PopupsTest, ADeviceTurnWithAPopupOpenReappliesEveryListenerOnTheNextFrameAndSwapsTemplateNames) {
  // The aspect of 2000 / 1000 = 2 is the badge's widest, so its scale is 0.5. After the turn it is
  // 1000 / 2000 = 0.5, the narrowest, and the scale becomes 1.
  engine::Device::SetScreenSize(2000, 1000);
  LoadScene(R"({"objects": [{"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
    {"name": "Canvas", "components": [{"type": "UI.Canvas"}], "children": [
      {"name": "Frame", "components": [{"type": "UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                       {"type": "SafeAreaHelper", "callScreenOrientationChangeEvent": true}]},
      {"id": "card", "name": "Card", "components": [{"type": "UI.RectTransform", "sizeDelta": [100, 300]}]},
      {"id": "popup", "name": "Popup", "components": [{"type": "UI.Canvas", "overrideSorting": true}, {"type": "UI.CanvasGroup"},
         {"type": "SubscriptionPopup", "rootCanvas": {"ref": "popup"}, "rootCanvasGroup": {"ref": "popup"}}],
       "children": [
         {"id": "badge", "name": "Badge", "components": [{"type": "UI.RectTransform"},
            {"type": "AspectRatioScaler", "targetTransform": {"ref": "badge"}, "narrowestAspect": 0.5, "widestAspect": 2,
             "scaleAtNarrowestResolution": 1, "scaleAtWidestResolution": 0.5}]},
         {"name": "Panel", "components": [{"type": "UI.RectTransform"}, {"type": "MatchHeight", "referenceRect": {"ref": "card"}}]}]}]}]})");
  // A helper's orientation starts unset, so its first update raises the event once. These frames
  // let that pass before the counting starts, and `events` then counts the turn alone.
  Step(2);
  auto* badge = GameObject::Find("Badge");
  auto* scaler = badge->GetComponent<AspectRatioScaler>();
  EXPECT_FLOAT_EQ(badge->transform()->localScale().x, 0.5f);
  EXPECT_EQ(SubscriptionPopup::GetPopupName("SignInPopup"), "SignInPopup");
  int events = 0;
  auto listening = SafeAreaHelper::OnScreenOrientationChanged().Subscribe([&](engine::ScreenOrientation) { ++events; });
  // The card grows from 300 to 500 before the turn, so a panel height of 500 at the end shows that
  // the card was measured anew.
  GameObject::Find("Card")->GetComponent<engine::RectTransform>()->sizeDelta = {100, 500};

  engine::Device::Turn(engine::DeviceOrientation::Portrait);
  // The name follows the screen size directly and needs no frame to change.
  EXPECT_EQ(SubscriptionPopup::GetPopupName("SignInPopup"), "SignInPopupPortrait");
  // Update handles one change per frame and looks at the safe area first, so the event has to wait
  // for the second step.
  Step();  // the moved safe area
  Step();  // the new orientation: the event
  EXPECT_EQ(events, 1);
  EXPECT_FLOAT_EQ(scaler->previousAspect, 0.5f) << "forgotten by the event and applied again";
  EXPECT_FLOAT_EQ(badge->transform()->localScale().x, 1);
  EXPECT_FLOAT_EQ(GameObject::Find("Panel")->GetComponent<engine::RectTransform>()->rect().height, 500);
}

}  // namespace
}  // namespace Pipwick::SubscriptionUI
