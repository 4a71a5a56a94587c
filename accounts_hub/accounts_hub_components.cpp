/*
 * Enters the accounts hub's component classes in the engine's registry and connects the hub's
 * layers with each other. Most calls pair a class with a string key; the others run a part's own
 * set-up function or fill a function slot. Through the slots lower layers reach the screens above
 * them: they are assigned here, where both sides are known, so the lower headers need not include
 * the screens. The function has to run before anything looks up these keys or calls the slots.
 */
#include "accounts_hub/accounts_hub_components.h"

#include "accounts_hub/accounts/account_state_service.h"
#include "accounts_hub/accounts/amazon_login_bridge.h"
#include "accounts_hub/accounts/authentication.h"
#include "accounts_hub/accounts/database_connector.h"
#include "accounts_hub/accounts/google_sign_in_wrapper.h"
#include "accounts_hub/accounts/login_with_amazon_wrapper.h"
#include "accounts_hub/accounts/sign_in_with_apple_wrapper.h"
#include "accounts_hub/analytics/pipwick_subscription_package_versions.h"
#include "accounts_hub/analytics/subscription_pip_ads_analytics.h"
#include "accounts_hub/hub_data/subscription_data_config.h"
#include "accounts_hub/hub_data/subscription_hub_switches.h"
#include "accounts_hub/hub_data/subscription_image_loader.h"
#include "accounts_hub/screens/coming_soon_carousel.h"
#include "accounts_hub/screens/released_games_grid.h"
#include "accounts_hub/screens/subscription_game_data.h"
#include "accounts_hub/hub_data/subscription_ui_binding.h"
#include "accounts_hub/screens/account_popups.h"
#include "accounts_hub/screens/entry_points.h"
#include "accounts_hub/screens/parental_gate.h"
#include "accounts_hub/screens/sign_in_screen.h"
#include "accounts_hub/screens/subscription_loading_controller.h"
#include "accounts_hub/screens/subscription_manager.h"
#include "accounts_hub/screens/url_links.h"
#include "accounts_hub/ui/screen_shape_fitters.h"
#include "accounts_hub/ui/conditions.h"
#include "accounts_hub/ui/effects.h"
#include "accounts_hub/ui/event_relays.h"
#include "accounts_hub/ui/hub_popups.h"
#include "accounts_hub/ui/hub_widgets.h"
#include "accounts_hub/ui/loading_indicator.h"
#include "accounts_hub/ui/safe_area_helper.h"
#include "accounts_hub/ui/size_matching.h"
#include "accounts_hub/ui/subscription_popup.h"
#include "accounts_hub/ui/subscription_sound_manager.h"
#include "accounts_hub/ui/toast_system.h"
#include "accounts_hub/ui/toggles.h"
#include "accounts_hub/ui/top_header_bar.h"
#include "accounts_hub/screens/subscription_games_screen_manager.h"
#include "accounts_hub/video/fullscreen_video_popup.h"
#include "accounts_hub/video/video_actions_controller.h"
#include "accounts_hub/video/video_controls.h"
#include "engine/content.h"

// Registration is per class: none comes in through a base class or a related one, so a new
// component needs its own line here and its header above. The key is passed apart from the type,
// so a class can be renamed in C++ while its key, and whatever refers to it, stays the same.
void RegisterAccountsHubComponents() {
  engine::ComponentRegistry::Register<Pipwick::SubscriptionDataConfig>("SubscriptionDataConfig");
  engine::ComponentRegistry::Register<Pipwick::SubscriptionUIBinding>("SubscriptionUIBinding");
  // This call and the next three go through the parts' own functions and not through a class and
  // key given here; what they set up is decided in those parts.
  Pipwick::SubscriptionHubSwitches::Register();
  // The opener this part uses to get into the hub is not set yet; it is assigned further down as
  // `hubOpener`.
  Pipwick::SubscriptionPipAdsAnalytics::RegisterWithPipAds();
  Pipwick::PipwickSubscriptionPackageVersions::Register();
  Pipwick::ProvideAccountState();
  engine::ComponentRegistry::Register<Pipwick::Authentication>("Authentication");
  engine::ComponentRegistry::Register<Pipwick::DatabaseConnector>("DatabaseConnector");
  // The provider wrappers are registered whatever the build. The choice falls at run time: the
  // Apple and Amazon wrappers destroy their own object when it awakes on another platform, so the
  // same content can carry them all.
  engine::ComponentRegistry::Register<Pipwick::GoogleSignInWrapper>("GoogleSignInWrapper");
  engine::ComponentRegistry::Register<Pipwick::SignInWithAppleWrapper>("SignInWithAppleWrapper");
  engine::ComponentRegistry::Register<Pipwick::LoginWithAmazonWrapper>("LoginWithAmazonWrapper");
  // A component apart from the Amazon wrapper: the plug-in sends its answers to an object and to
  // methods by name, and the bridge hands them on to `LoginWithAmazonWrapper`. Both have to be
  // registered for an Amazon sign-in to finish.
  engine::ComponentRegistry::Register<Pipwick::AmazonLoginBridge>("AmazonLoginBridge");
  using namespace Pipwick::SubscriptionUI;
  using engine::ComponentRegistry;
  // From here on, a bare class name is one that the using-directive finds in
  // `Pipwick::SubscriptionUI`. It does not bring in the names of `Pipwick` itself, which is why
  // the classes further down that live there are still written in full. Being inside the function,
  // the directive does not reach other code.
  ComponentRegistry::Register<BaseCondition>("BaseCondition");
  // The platform conditions are all registered on each build, with no conditional compilation, so
  // content that names the condition of another platform still finds its class.
  ComponentRegistry::Register<IsAndroidCondition>("IsAndroidCondition");
  ComponentRegistry::Register<IsIOSCondition>("IsIOSCondition");
  ComponentRegistry::Register<IsAmazonCondition>("IsAmazonCondition");
  ComponentRegistry::Register<IsEditorCondition>("IsEditorCondition");
  ComponentRegistry::Register<EvaluateCondition>("EvaluateCondition");
  ComponentRegistry::Register<ActionOnEnable>("ActionOnEnable");
  ComponentRegistry::Register<ActionOnDisable>("ActionOnDisable");
  ComponentRegistry::Register<OnRectTransformDimensionsChanged>("OnRectTransformDimensionsChanged");
  ComponentRegistry::Register<PropagateDrag>("PropagateDrag");
  ComponentRegistry::Register<SafeAreaHelper>("SafeAreaHelper");
  ComponentRegistry::Register<ReactToTopNotch>("ReactToTopNotch");
  ComponentRegistry::Register<ReactToBottomNotch>("ReactToBottomNotch");
  ComponentRegistry::Register<AspectRatioScaler>("AspectRatioScaler");
  ComponentRegistry::Register<AspectPositionInterpolator>("AspectPositionInterpolator");
  ComponentRegistry::Register<SizeDeltaBasedOnAspectRatio>("SizeDeltaBasedOnAspectRatio");
  ComponentRegistry::Register<RichTextFontSizeBasedOnAspectRatio>("RichTextFontSizeBasedOnAspectRatio");
  ComponentRegistry::Register<ScaleBasedAnchoredPosition>("ScaleBasedAnchoredPosition");
  ComponentRegistry::Register<ToggleHeight>("ToggleHeight");
  ComponentRegistry::Register<ToggleSprite>("ToggleSprite");
  ComponentRegistry::Register<PulseEffect>("PulseEffect");
  ComponentRegistry::Register<LoopingPulseEffect>("LoopingPulseEffect");
  ComponentRegistry::Register<BounceUpAnimation>("BounceUpAnimation");
  ComponentRegistry::Register<FadeRTEffect>("FadeRTEffect");
  ComponentRegistry::Register<ImageGradient>("ImageGradient");
  ComponentRegistry::Register<RotateZ>("RotateZ");
  ComponentRegistry::Register<MatchHeight>("MatchHeight");
  ComponentRegistry::Register<MatchWidth>("MatchWidth");
  ComponentRegistry::Register<MatchSizeDelta>("MatchSizeDelta");
  ComponentRegistry::Register<FitRemainingSpace>("FitRemainingSpace");
  ComponentRegistry::Register<MinMaxRectSizeBasedOnTargets>("MinMaxRectSizeBasedOnTargets");
  ComponentRegistry::Register<AdjustAnchorTopBasedOnTargetsHeight>("AdjustAnchorTopBasedOnTargetsHeight");
  ComponentRegistry::Register<DynamicLayoutText>("DynamicLayoutText");
  ComponentRegistry::Register<RotatedRTFitter>("RotatedRTFitter");
  ComponentRegistry::Register<ToastMessageView>("ToastMessageView");
  ComponentRegistry::Register<SubscriptionScreenRoot>("SubscriptionScreenRoot");
  ComponentRegistry::Register<CopyToClipboardUtility>("CopyToClipboardUtility");
  ComponentRegistry::Register<CircularLoadingAnimation>("CircularLoadingAnimation");
  ComponentRegistry::Register<LoadingIndicatorController>("LoadingIndicatorController");
  // The general popup and the particular ones each have a key of their own; registering one does
  // not make the others known.
  ComponentRegistry::Register<SubscriptionPopup>("SubscriptionPopup");
  ComponentRegistry::Register<BlockerPopup>("BlockerPopup");
  ComponentRegistry::Register<LoadingPopup>("LoadingPopup");
  ComponentRegistry::Register<WarningHeaderPopup>("WarningHeaderPopup");
  ComponentRegistry::Register<SubscriptionSoundManager>("SubscriptionSoundManager");
  ComponentRegistry::Register<TopHeaderBar>("TopHeaderBar");
  // The hub's screens and the ways into them.
  ComponentRegistry::Register<Pipwick::SubscriptionManager>("SubscriptionManager");
  // The hub opener below looks for this controller when it is called, so the class has to be known
  // by the time the hub is opened that way.
  ComponentRegistry::Register<Pipwick::SubscriptionLoadingController>("SubscriptionLoadingController");
  // The key leaves out the nested namespace `ParentalGateAge`. As keys carry the bare class name,
  // two classes of the same name in different namespaces could not both follow this pattern.
  ComponentRegistry::Register<Pipwick::ParentalGateAge::SubscriptionParentalGateScreen>("SubscriptionParentalGateScreen");
  ComponentRegistry::Register<Pipwick::ParentalGateAge::ParentalGateInputDisplayController>("ParentalGateInputDisplayController");
  ComponentRegistry::Register<Pipwick::ParentalGateAge::ParentalGateInputDisplayView>("ParentalGateInputDisplayView");
  ComponentRegistry::Register<Pipwick::ParentalGateAge::ParentalGateButtonLock>("ParentalGateButtonLock");
  // The one key here with a namespace prefix. Whatever refers to this class must use the prefix as
  // well; "StartSceneController" alone is not registered by this function.
  ComponentRegistry::Register<Pipwick::StartSceneController>("Pipwick.StartSceneController");
  ComponentRegistry::Register<Pipwick::SubscriptionJoinButton>("SubscriptionJoinButton");
  ComponentRegistry::Register<Pipwick::SubscriptionLoginButton>("SubscriptionLoginButton");
  ComponentRegistry::Register<Pipwick::SubscribedInfoButton>("SubscribedInfoButton");
  ComponentRegistry::Register<Pipwick::SubscriptionButton>("SubscriptionButton");
  ComponentRegistry::Register<Pipwick::SubscriptionInHousePet>("SubscriptionInHousePet");
  ComponentRegistry::Register<Pipwick::SubscriptionLoginPopUp>("SubscriptionLoginPopUp");
  ComponentRegistry::Register<Pipwick::SubscriptionSignInScreen>("SubscriptionSignInScreen");
  // The general sign-in button and the Amazon one are separate classes with separate keys, so
  // content chooses between them by name.
  ComponentRegistry::Register<Pipwick::SignInButtonView>("SignInButtonView");
  ComponentRegistry::Register<Pipwick::AmazonSignInButtonView>("AmazonSignInButtonView");
  ComponentRegistry::Register<Pipwick::SignInGroup>("SignInGroup");
  ComponentRegistry::Register<Pipwick::UserSettingsPopup>("UserSettingsPopup");
  ComponentRegistry::Register<Pipwick::DeleteAccountPopup>("DeleteAccountPopup");
  ComponentRegistry::Register<Pipwick::SuggestSignInPopup>("SuggestSignInPopup");
  ComponentRegistry::Register<Pipwick::URLLink>("URLLink");
  ComponentRegistry::Register<Pipwick::TextURLLink>("TextURLLink");
  // The SDK's lower layers ask the navigation whether the hub is open; the funnel opens the hub through
  // the loading overlay.
  Pipwick::SubscriptionHubSwitches::SubscriptionSceneOpenedQuery() = &Pipwick::SubscriptionManager::SubscriptionSceneOpened;
  // The overlay is looked up on each call and not captured here, because it need not exist yet
  // when this function runs and may be another one later.
  Pipwick::SubscriptionPipAdsAnalytics::hubOpener() = [](std::function<void()> on_scene_close) {
    // With no overlay the call does nothing: the hub is not opened and `on_scene_close` is not
    // run. Otherwise the callback is moved on, so the overlay becomes its holder.
    if (auto* overlay = Pipwick::SubscriptionLoadingController::GetController())
      overlay->TryToOpenSubscriptionScene(true, std::move(on_scene_close));
  };
  // The picture cache and the games catalogue.
  engine::ComponentRegistry::Register<Pipwick::SubscriptionImageLoader>("SubscriptionImageLoader");
  // Not a registration but a call on the catalogue's manager, placed with the classes that show
  // its games; it takes no key.
  SubscriptionGameDataManager::ReceiveAppLists();
  ComponentRegistry::Register<SubscriptionGameButtonView>("SubscriptionGameButtonView");
  // Controllers and views of the game cards are separate component classes, so each half needs its
  // own entry; with one missing, a card that names both could not be built in full.
  ComponentRegistry::Register<ReleasedSubscriptionGameButtonController>("ReleasedSubscriptionGameButtonController");
  ComponentRegistry::Register<ShowMoreLessButtonView>("ShowMoreLessButtonView");
  ComponentRegistry::Register<UpcomingSubscriptionGameController>("UpcomingSubscriptionGameController");
  ComponentRegistry::Register<UpcomingSubscriptionGameView>("UpcomingSubscriptionGameView");
  ComponentRegistry::Register<OnOffPointView>("OnOffPointView");
  ComponentRegistry::Register<SwipeDetector>("SwipeDetector");
  ComponentRegistry::Register<NewIndicatorAnimationController>("NewIndicatorAnimationController");
  ComponentRegistry::Register<VideoControlsBar>("VideoControlsBar");
  ComponentRegistry::Register<ProgressBarView>("ProgressBarView");
  ComponentRegistry::Register<VideoActionsController>("VideoActionsController");
  ComponentRegistry::Register<FullscreenVideoPopup>("FullscreenVideoPopup");
  ComponentRegistry::Register<SubscriptionGamesScreenManager>("SubscriptionGamesScreenManager");
  ComponentRegistry::Register<SpecialContentTextGroup>("SpecialContentTextGroup");
  ComponentRegistry::Register<SpecialContentImagePopup>("SpecialContentImagePopup");
  // A released card's tap opens the game detail screen.
  SubscriptionGameButtonView::OpenDetailScreen() = &SubscriptionGamesScreenManager::OpenScreen;
}
