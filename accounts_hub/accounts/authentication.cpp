/*
 * Keeps the player's sign-in state and steers sign-in and sign-out to the Google, Apple or Amazon
 * wrapper of the current platform. Init runs once, after the subscription data has loaded, and a
 * successful data download triggers a silent sign-in that asks the service whether the stored
 * account may still be used. The callbacks for finished sign-ins and sign-outs update the stored
 * data, the analytics id and the provider, then raise the matching event. All static methods share
 * one state object, which a process reset replaces.
 */
#include "accounts_hub/accounts/authentication.h"

#include "accounts_hub/accounts/authentication_data.h"
#include "accounts_hub/accounts/database_connector.h"
#include "accounts_hub/accounts/google_sign_in_wrapper.h"
#include "accounts_hub/accounts/login_with_amazon_wrapper.h"
#include "accounts_hub/accounts/sign_in_with_apple_wrapper.h"
#include "accounts_hub/analytics/subscription_firebase_analytics.h"
#include "accounts_hub/hub_data/subscription_data_config.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/singleton.h"
#include "foundation/pip_tools.h"
#include "platform/singular_sdk.h"

namespace Pipwick {
namespace {

// The token and the device id are optional, so "not received yet" differs from an empty string.
// The platform is Android until SetBuildPlatform changes it.
struct AuthenticationState {
  engine::Event<const std::string&, const std::optional<UserData>&> userSignedInSuccessfully;
  engine::Event<const std::string&> userSignedInFailed;
  engine::Event<const std::string&> userSignedOutSuccessfully;
  engine::Event<const std::string&> userSignedOutFailed;
  int authentication_provider = Authentication::AUTHENTICATED_NONE;
  std::optional<std::string> access_token;
  std::optional<std::string> device_id;
  bool isInit = false;
  Authentication::Platform platform = Authentication::Platform::Android;
};

AuthenticationState& S() {
  static AuthenticationState state;
  return state;
}

// The events, provider, ids, platform and init flag are replaced together, so after a reset Init
// can run again and the platform is back to Android.
engine::ProcessState::Registrar reset("Pipwick::Authentication", [] { S() = AuthenticationState{}; }, 100);

using Instance = engine::Singleton<Authentication>;

const char* Bool(bool value) { return value ? "True" : "False"; }

}  // namespace

Authentication::Platform Authentication::BuildPlatform() { return S().platform; }
// Set this before Init. Init prepares the wrapper of the platform chosen at that time and does not
// run again, while SignIn and SignOut look the platform up on each call.
void Authentication::SetBuildPlatform(Platform platform) { S().platform = platform; }

Authentication* Authentication::instance() { return Instance::Instance(); }

engine::Event<const std::string&, const std::optional<UserData>&>& Authentication::UserSignedInSuccessfully() {
  return S().userSignedInSuccessfully;
}
engine::Event<const std::string&>& Authentication::UserSignedInFailed() { return S().userSignedInFailed; }
engine::Event<const std::string&>& Authentication::UserSignedOutSuccessfully() { return S().userSignedOutSuccessfully; }
engine::Event<const std::string&>& Authentication::UserSignedOutFailed() { return S().userSignedOutFailed; }

int Authentication::authentication_provider() { return S().authentication_provider; }
void Authentication::set_authentication_provider(int provider) { S().authentication_provider = provider; }
const std::optional<std::string>& Authentication::access_token() { return S().access_token; }
void Authentication::SetAccessToken(const std::string& access_token) { S().access_token = access_token; }
const std::optional<std::string>& Authentication::device_id() { return S().device_id; }
void Authentication::set_device_id(const std::optional<std::string>& id) { S().device_id = id; }
bool Authentication::isInit() { return S().isInit; }

// A second copy destroys its whole game object and returns early, so it neither replaces the
// device-id listener nor adds a second silent sign-in to the download event.
void Authentication::Awake() {
  if (Instance::Instance() && Instance::Instance() != this) {
    engine::Destroy(gameObject());
    return;
  }
  transform()->SetParent(nullptr);
  Instance::Claim(this, true);
  // GetDeviceID: the tools bridge has one listener for the app-set id.
  PipTools::onReceivedDeviceAppSetId() = [](const std::string& id) { OnDeviceIdReceived(id); };
  // The request follows the listener's assignment, so an id delivered during this call is not
  // lost.
  PipTools::RequestDeviceId();
  // The silent sign-in hangs on the download event and not on Init, so a further successful
  // download checks the account again.
  subscriptions_.Add(SubscriptionDataConfig::onDownloadSucceeded(), [] { SignInSilently(); });
}

void Authentication::Start() { Init(); }

// Start usually cannot finish the set-up if the subscription data is still loading, because Init
// then returns without setting the flag. Trying again each frame picks up the load whenever it
// completes.
void Authentication::Update() {
  if (!S().isInit) Init();
}

// Android is the fallback for a platform value that is neither Apple nor Amazon. An empty function
// is skipped, so a caller may leave out a platform that has nothing to do.
void Authentication::ExcecuteOnPlatform(const std::function<void()>& android, const std::function<void()>& apple,
                                        const std::function<void()>& amazon) {
  const std::function<void()>* action = &android;
  if (S().platform == Platform::Apple) action = &apple;
  if (S().platform == Platform::Amazon) action = &amazon;
  if (*action) (*action)();
}

void Authentication::Init() {
  if (S().isInit || !SubscriptionDataConfig::isLoaded) return;
  engine::Log::Info("Init Authentication");
  // The flag goes up before the wrapper starts, so a call back into Init from the wrapper stops at
  // the guard. Apple needs no preparation here and gets an empty action.
  S().isInit = true;
  ExcecuteOnPlatform([] { GoogleSignInWrapper::Init(); }, [] {}, [] { LoginWithAmazonWrapper::Init(); });
}

void Authentication::OnDeviceIdReceived(const std::string& id) {
  engine::Log::Info("Device ID: " + id);
  S().device_id = id;
}

void Authentication::SignIn() {
  ExcecuteOnPlatform([] { GoogleSignInWrapper::SignIn(false); },
                     [] {
                       engine::Log::Info("Try sign in");
                       SignInWithAppleWrapper::SignIn(false);
                     },
                     [] { LoginWithAmazonWrapper::SignIn(false); });
}

// Only the signed-in flag and the pseudo id decide the result; the anonymous flag and the e-mail
// consent are just logged. A player marked as signed in with an empty pseudo id is logged as
// "(none)" and gives false.
bool Authentication::IsAllDataSet() {
  bool signed_in = AuthenticationData::signed_in();
  std::string pseudo_id = AuthenticationData::pseudo_id();
  engine::Log::Info(std::string("Authentication::IsAllDataSet: signed in: ") + Bool(signed_in) + ", pseudo id: " +
                    (pseudo_id.empty() ? "(none)" : pseudo_id) + ", anonymous user: " +
                    Bool(AuthenticationData::anonymous_user()) + ", e-mail consent: " +
                    Bool(AuthenticationData::email_consent()));
  return signed_in && !pseudo_id.empty();
}

void Authentication::UpdateAuthenticationProvider() { S().authentication_provider = AUTHENTICATED_WITH_LOCAL_GOOGLE_PLAY; }

// Without a stored account this returns with the provider untouched. Otherwise the provider is set
// ahead of the reply, and OnSilentSignIn confirms it or takes it back.
void Authentication::SignInSilently() {
  if (!IsAllDataSet()) return;
  UpdateAuthenticationProvider();
  // Passing true ends the wrapper's session but keeps the stored account. With false the pseudo id
  // would be emptied just before the next statement reads it for the request.
  SignOut(true);
  DatabaseConnector::SignInSilently(AuthenticationData::pseudo_id(), AuthenticationData::device_id(),
                                    [](const std::optional<SilentSignInData>& data) { OnSilentSignIn(data); });
}

// Handles three outcomes: no usable reply, a refusal and a permission. The first resets only the
// provider and leaves the stored account alone, so a network failure does not sign the player out
// for good and a later silent sign-in can try again.
void Authentication::OnSilentSignIn(const std::optional<SilentSignInData>& data) {
  if (!data) {
    S().authentication_provider = AUTHENTICATED_NONE;
    return;
  }
  data->print();
  if (!data->canLogin) {
    // A refusal removes the stored identity, so IsAllDataSet gives false and no further silent
    // sign-in is sent until the player signs in again.
    AuthenticationData::set_email("");
    UnsetSingularCustomUserId();
    AuthenticationData::set_pseudo_id("");
    AuthenticationData::set_signed_in(false);
    AuthenticationData::set_anonymous_user(false);
    S().authentication_provider = AUTHENTICATED_NONE;
    engine::Log::Info("Authentication_UserSignedInSuccessfully 2");
  } else if (AuthenticationData::signed_in()) {
    // The reply carries no pseudo id, so the stored one stays in use, while consent and the
    // anonymous flag take the service's values. The signed-in flag was read again because it may
    // have changed while the request ran.
    SetSingularCustomUserId(AuthenticationData::pseudo_id());
    S().authentication_provider = AUTHENTICATED_WITH_LOCAL_GOOGLE_PLAY;
    AuthenticationData::set_email_consent(data->emailConsent);
    AuthenticationData::set_anonymous_user(data->anonymousUser);
    engine::Log::Info("Authentication_UserSignedInSuccessfully 2");
  } else {
    // The player signed out while the request ran.
    S().authentication_provider = AUTHENTICATED_NONE;
  }
}

// The stored account is cleared at once, without waiting for the wrapper's answer. The analytics
// id is not touched here; SignedOutSuccessfullyCallback removes it.
void Authentication::SignOut(bool called_from_init) {
  if (!called_from_init) {
    AuthenticationData::set_email("");
    AuthenticationData::set_pseudo_id("");
    AuthenticationData::set_signed_in(false);
    S().authentication_provider = AUTHENTICATED_NONE;
  }
  ExcecuteOnPlatform([] { GoogleSignInWrapper::SignOut(); }, [] { SignInWithAppleWrapper::SignOut(); },
                     [] { LoginWithAmazonWrapper::SignOut(); });
}

void Authentication::SetSingularCustomUserId(const std::string& id) { platform::SingularSDK::SetCustomUserId(id); }
void Authentication::UnsetSingularCustomUserId() { platform::SingularSDK::UnsetCustomUserId(); }

// Without user data the sign-in still counts: the flag and provider are set, and the stored pseudo
// id and anonymous flag keep their earlier values.
void Authentication::SignedInSuccessfullyCallback(int auth_provider, const std::string& message,
                                                  const std::optional<UserData>& user_data) {
  SubscriptionFirebaseAnalytics::SignInSuccess();
  if (user_data) {
    user_data->print();
    SetSingularCustomUserId(user_data->pseudoId);
    AuthenticationData::set_pseudo_id(user_data->pseudoId);
    AuthenticationData::set_anonymous_user(user_data->anonymousUser);
  }
  AuthenticationData::set_signed_in(true);
  S().authentication_provider = auth_provider;
  // Raised after the data and provider are stored, so subscribers that read them see the new
  // account and not the previous one.
  S().userSignedInSuccessfully.Invoke(message, user_data);
  engine::Log::Info("Authentication_UserSignedInSuccessfully 2");
}

// Other provider values return before the analytics call, the state change and the event, so a
// failure reported for the local Google Play provider leaves the current state as it is.
void Authentication::SignedInFailedCallback(int auth_provider, const std::string& message) {
  if (auth_provider != AUTHENTICATED_WITH_GOOGLE && auth_provider != AUTHENTICATED_WITH_APPLE &&
      auth_provider != AUTHENTICATED_WITH_AMAZON)
    return;
  SubscriptionFirebaseAnalytics::SignInFailed();
  S().authentication_provider = AUTHENTICATED_NONE;
  S().userSignedInFailed.Invoke(message);
  engine::Log::Info(message);
}

// The analytics id is removed before the event, so subscribers run with it already unset. The
// provider and stored account are left to SignOut, since a silent sign-in also signs out of the
// wrapper while keeping them.
void Authentication::SignedOutSuccessfullyCallback(const std::string& message) {
  UnsetSingularCustomUserId();
  S().userSignedOutSuccessfully.Invoke(message);
}

// Only passes the message on; the analytics id and the provider stay as they were.
void Authentication::SignedOutFailedCallback(const std::string& message) { S().userSignedOutFailed.Invoke(message); }

}  // namespace Pipwick
