/*
 * Starts the ad-quality SDK once per process and holds the app configuration in its loading state
 * until the SDK has answered. Success, failure, a missing app key and a timeout all end in
 * SoomlaCallback::SetAppConfigLoaded, so start-up goes on whatever the SDK does.
 */
#include "ads/soomla_wrapper.h"

#include <memory>

#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/random.h"
#include "engine/tasks.h"
#include "foundation/app_config.h"
#include "foundation/saved_data.h"

namespace Pipwick {
namespace {

bool initialized = false;

engine::ProcessState::Registrar reset("Pipwick::SoomlaWrapper", [] { initialized = false; });

}  // namespace

bool SoomlaWrapper::is_initialized() { return initialized; }

void SoomlaWrapper::RegisterWithAppConfig() { AppConfig::ad_quality_startup = [] { SoomlaWrapper::Init(); }; }

std::string SoomlaWrapper::NewUserId() {
  // sizeof also counts the closing zero, so 37 - 1 gives the 36 letters and digits.
  static constexpr int count = sizeof("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") - 1;
  std::string id;
  for (int i = 0; i < UID_LENGTH; ++i) id += UID_CHARACTERS[engine::Random::Range(0, count)];
  return id;
}

void SoomlaWrapper::Init() {
  if (initialized) return;
  std::string appKey;
  if (AppConfig::settings && AppConfig::settings->soomla_app_key) appKey = *AppConfig::settings->soomla_app_key;
  if (appKey.empty()) {
    engine::Log::Info("SoomlaWrapper:Init Soomla app key is null or empty, app key: " + appKey);
    // Without a key no callback will ever come, so the configuration is released here.
    SoomlaCallback::SetAppConfigLoaded();
    return;
  }

  std::string userId;
  if (SavedData::HasKey(SOOMLA_UID_KEY)) {
    userId = SavedData::GetString(SOOMLA_UID_KEY, "123");
  } else {
    userId = NewUserId();
    // Stored so that later starts reuse the same id.
    SavedData::SetString(SOOMLA_UID_KEY, userId);
  }

  platform::adquality::ISAdQualityConfig config;
  config.userId = userId;
  config.adQualityInitCallback = std::make_shared<SoomlaCallback>();
  config.testMode = false;
  platform::adquality::IronSourceAdQuality::SetUserConsent(false);
  platform::adquality::IronSourceAdQuality::Initialize(appKey, config);
  initialized = true;

  // Releases the configuration if the SDK stays silent.
  engine::TaskPool::Delay(TIMEOUT_MS / 1000.0)->ContinueOnMain([] { SoomlaWrapper::TimeOut(); });
}

void SoomlaWrapper::TimeOut() { SoomlaCallback::SetAppConfigLoaded(); }

void SoomlaCallback::adQualitySdkInitSuccess() { SetAppConfigLoaded(); }

void SoomlaCallback::adQualitySdkInitFailed(platform::adquality::ISAdQualityInitError adQualityInitError,
                                            const std::string& errorMessage) {
  engine::Log::Info(std::string("Ad Quality Sdk Init Failed: ") + platform::adquality::ToString(adQualityInitError) +
                    ", error: " + errorMessage);
  SetAppConfigLoaded();
}

void SoomlaCallback::SetAppConfigLoaded() {
  if (!engine::MainThread::IsMainThread()) {
    // Calls from other threads are repeated on the main thread, where the state is read and
    // changed.
    engine::MainThread::Post([] { SoomlaCallback::SetAppConfigLoaded(); });
    return;
  }
  // The first answer wins: a timeout after a success finds the loading state gone and does
  // nothing.
  if (AppConfig::state != AppConfig::STATE_LOADING) return;
  AppConfig::SetAppConfigLoaded();
}

}  // namespace Pipwick
