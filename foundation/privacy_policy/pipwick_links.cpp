/*
 * Reads the packaged addresses on the first Get and hands out the same cached record afterwards.
 */
#include "foundation/privacy_policy/pipwick_links.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/process_state.h"

namespace Pipwick {
namespace {

std::optional<PipwickLinks>& Cached() {
  static std::optional<PipwickLinks> links;
  return links;
}

// Clearing the cache makes the next Get read the resource again; references from earlier Get calls
// must not be used after that.
engine::ProcessState::Registrar reset("Pipwick::PipwickLinks", [] { Cached().reset(); }, 100);

}  // namespace

const PipwickLinks& PipwickLinks::Get() {
  if (Cached()) return *Cached();
  PipwickLinks links;
  std::string text;
  if (!engine::Files::LoadResourceText(RESOURCE, text)) {
    engine::Log::Error("PipwickLinks: the packaged addresses are missing");
  } else {
    try {
      auto j = nlohmann::json::parse(text);
      // A missing key gives an empty address, but a value of another type throws; addresses read
      // before the throw are kept, the rest stay empty.
      links.privacy_policy_pipwick = j.value("privacy_policy_pipwick", "");
      links.privacy_policy_teeny_tot = j.value("privacy_policy_teeny_tot", "");
      links.privacy_policy_toyforge = j.value("privacy_policy_toyforge", "");
      links.privacy_policy_honeyless = j.value("privacy_policy_honeyless", "");
      links.store_android = j.value("store_android", "");
      links.store_amazon = j.value("store_amazon", "");
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("PipwickLinks: the packaged addresses are broken: ") + e.what());
    }
  }
  // Stored after a failure too, so the read is not retried and the error is logged once.
  Cached() = links;
  return *Cached();
}

}  // namespace Pipwick
