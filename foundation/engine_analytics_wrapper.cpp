/*
 * Holds events back until a two-stage start has ended: first the engine services, then the consent
 * check. Begin chains the stages through callbacks and Complete records the outcome once,
 * releasing the continuations that WhenStarted collected. Later events take the same route but run
 * at once with the stored outcome.
 */
#include "foundation/engine_analytics_wrapper.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/process_state.h"
#include "foundation/sdk_debug.h"
#include "platform/engine_services.h"

namespace Pipwick {
namespace {

std::unique_ptr<EngineAnalyticsWrapper>& Slot() {
  static std::unique_ptr<EngineAnalyticsWrapper> slot;
  return slot;
}

engine::ProcessState::Registrar reset("Pipwick::EngineAnalyticsWrapper", [] { Slot().reset(); });

constexpr SDKDebug::ServiceName SERVICE = SDKDebug::ServiceName::EngineAnalytics;

// The JSON serves the debug log alone; the service gets the original parameters. Keys come out
// sorted by name, not in insertion order.
nlohmann::json ToJson(const platform::AnalyticsParameters& parameters) {
  nlohmann::json out = nlohmann::json::object();
  for (auto& [name, value] : parameters) std::visit([&](const auto& v) { out[name] = v; }, value);
  return out;
}

}  // namespace

EngineAnalyticsWrapper& EngineAnalyticsWrapper::instance() {
  auto& slot = Slot();
  if (!slot) {
    // The slot is filled before Begin runs, so a callback answered at once that asks for the
    // instance finds this one instead of building a second.
    slot.reset(new EngineAnalyticsWrapper());
    slot->Begin();
  }
  return *slot;
}

void EngineAnalyticsWrapper::Begin() {
  SDKDebug::InitDebugService(SERVICE);
  auto askConsents = [this] {
    platform::EngineAnalyticsService::CheckForRequiredConsents(
        [this](const std::vector<std::string>& consents) {
          std::string text = "[EngineAnalytics] Required Consents:\n";
          for (auto& c : consents) text += c + "\n";
          SDKDebug::Log(SERVICE, text);
          // PIPL is answered with a refusal; other identifiers are just logged.
          for (auto& c : consents)
            if (c == "PIPL") platform::EngineAnalyticsService::ProvideOptInConsent(c, false);
          SDKDebug::Log(SERVICE, "[EngineAnalytics] SDK Initialized");
          Complete(true);
        },
        [this](const std::string& message) {
          SDKDebug::Log(SERVICE, "[EngineAnalytics] " + message);
          SDKDebug::Log(SERVICE, "[EngineAnalytics] SDK Initialized");
          // A failed consent check still counts as started, unlike failed services, so events are
          // sent.
          Complete(true);
        });
  };
  if (platform::EngineServices::State() == platform::ServicesInitializationState::Initialized) {
    askConsents();
    return;
  }
  platform::EngineServices::InitializeAsync([this, askConsents](bool ok, const std::string& error) {
    if (!ok) {
      // Not ready for the rest of the run: events waiting now, and later ones, are dropped.
      SDKDebug::Log(SERVICE, "[EngineAnalytics] " + error);
      Complete(false);
      return;
    }
    askConsents();
  });
}

void EngineAnalyticsWrapper::Complete(bool result) {
  // The first outcome stands; a later call changes nothing.
  if (result_) return;
  result_ = result;
  // The list is moved out, with the result already set, so a continuation that tracks another
  // event runs it directly and does not grow the vector being looped over.
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& w : waiting) w(result);
}

void EngineAnalyticsWrapper::WhenStarted(std::function<void(bool)> continuation) {
  if (result_) {
    continuation(*result_);
    return;
  }
  waiting_.push_back(std::move(continuation));
}

void EngineAnalyticsWrapper::TrackCustomEvent(const std::string& event_name,
                                              const std::optional<platform::AnalyticsParameters>& parameters) {
  // Name and parameters are captured by copy because the continuation may run long after the
  // caller's arguments are gone.
  WhenStarted([event_name, parameters](bool started) {
    if (!started || event_name.empty()) return;
    const platform::AnalyticsParameters values = parameters.value_or(platform::AnalyticsParameters{});
    SDKDebug::Log(SERVICE, "[EngineAnalytics] Tracking event: " + event_name + ", with parameters: \n " +
                               ToJson(values).dump(2));
    platform::EngineAnalyticsService::CustomData(event_name, values);
  });
}

}  // namespace Pipwick
