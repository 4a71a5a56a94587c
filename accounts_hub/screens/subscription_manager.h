#pragma once

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/scene.h"

namespace engine {
class Canvas;
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

namespace Pipwick {

/// The hub's navigation: the names of the hub's scenes (each in a landscape and a portrait variant, the
/// orientation looked up at every call), whether such a scene is loaded, opening and closing the hub
/// screen, and sign-out.
///
/// As a component it is the controller of the hub screen scene: the live one is `instance`; created, it
/// closes the input blocker and takes the panel ad down; at start its root panel slides in from 2.1 screen
/// heights below.
class SubscriptionManager : public engine::Component {
 public:
  static constexpr const char* SUBSCRIPTION_SCENE_NAME_LANDSCAPE = "Subscription_Screen";
  static constexpr const char* SUBSCRIPTION_SCENE_NAME_PORTRAIT = "Subscription_Screen_Portrait";
  static constexpr const char* PARENTAL_GATE_SCENE_LANDSCAPE = "Parental_Gate_Screen";
  static constexpr const char* PARENTAL_GATE_SCENE_PORTRAIT = "Parental_Gate_Screen_Portrait";
  static constexpr const char* SIGN_IN_SCREEN_SCENE_LANDSCAPE = "Signin_Screen";
  static constexpr const char* SIGN_IN_SCREEN_SCENE_PORTRAIT = "Signin_Screen_Portrait";
  static constexpr const char* SUBSCRIPTION_GAMES_SCENE_LANDSCAPE = "Subscription_Games_Screen";
  static constexpr const char* SUBSCRIPTION_GAMES_SCENE_PORTRAIT = "Subscription_Games_Screen_Portrait";
  static constexpr float SLIDE_TIME = 0.35f;
  static constexpr float SLIDE_SCREENS = 2.1f;

  /// The screen is narrower than tall.
  static bool IsPortrait();
  static std::string SUBSCRIPTION_SCENE_NAME();
  static std::string PARENTAL_GATE_SCENE();
  static std::string SIGN_IN_SCREEN_SCENE();
  static std::string SUBSCRIPTION_GAMES_SCENE_NAME();
  /// The eight names: hub, gate, sign-in, games, each landscape before portrait.
  static const std::vector<std::string>& SUBSCRIPTION_SCENES();

  static bool IsSubscriptionScene(const std::string& sceneName);
  static bool IsSubscriptionScene(engine::Scene scene) { return IsSubscriptionScene(scene.name()); }
  /// Some loaded scene is a hub scene of either orientation.
  static bool SubscriptionScenesOpened();
  /// Some loaded scene bears the hub screen's, the gate's or the sign-in screen's name of the current
  /// orientation.
  static bool SubscriptionSceneOpened();
  static bool ParentalGateSceneOpened();
  static bool SignInSceneOpened();
  /// Whether a loaded scene has this name.
  static bool SceneLoaded(const std::string& sceneName);
  /// How a hub screen leaves: `group` stops input and touch blocking and fades out over `seconds`
  /// (ease-in-out-sine), then `screen` is switched off and its own scene unloaded (the scene it was loaded
  /// into, whatever the device's orientation is by then). Without a group it leaves at once.
  static void FadeOutAndUnload(engine::GameObject* screen, engine::CanvasGroup* group, float seconds);

  /// The live hub screen, or null.
  static SubscriptionManager* instance();

  /// Loads the hub screen of the current orientation over the current scene, behind the input blocker.
  /// Nothing when a hub screen of that name is loaded already.
  static void Open();
  /// "sign_out_click" when the player pressed the header bar's button; then the account signs out.
  static void SignOut(bool manualClick);
  /// "closed_subscription_panel"; nothing more while the gate is loaded. The live screen slides out and
  /// then its own scene unloads (also after a turn of the device); without a live screen the hub screen of
  /// the current orientation unloads at once.
  static void CloseSubscriptionScene();

  engine::Ref<engine::RectTransform> rootRectTransform;
  /// The screen's canvas, which takes the hub's next drawing order when shown.
  engine::Ref<engine::Canvas> rootCanvas;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  void Load(const engine::Values& values) override;
};

}  // namespace Pipwick
