/*
 * Holds the version lists of eight packages and fills the console's Versions tab. Each entry class
 * keeps one static list and hands it to whatever callback the registry holds at that moment.
 * `RegisterEntries` gives the registry a maker for each class and must run before `Init` for their
 * rows to appear. `Init` puts a collecting callback in place of the console's, asks the entries
 * for their lists, restores the callback, sorts the lists and sends them to the console.
 */
#include "debug/versions/package_versions.h"

#include <algorithm>
#include <memory>

#include "debug/console/debug_console.h"

namespace Pipwick {
namespace {

using engine::DateTime;
constexpr auto NONE = std::nullopt;

// Reads the registry's callback on each call, because `Init` changes it around `AddAll`. With no
// callback set, the list is dropped silently.
template <class Entry>
void Push() {
  if (auto& add = PackageVersionRegistry::addSdkVersion()) add(Entry::packageVersions());
}

// Registers a function that makes the entry, not an entry. The lists are static, so they do not
// depend on how long such an object lives.
template <class Entry>
void Add() {
  PackageVersionRegistry::Register([] { return std::make_unique<Entry>(); });
}

}  // namespace

// The package's own line must stay first and its name must match `ORDER` letter for letter, since
// `Init` ranks the whole list by it. The list is built on the first call, and the returned
// reference stays valid afterwards.
const std::vector<PackageVersion>& FirebaseAnalyticsPackageVersions::packageVersions() {
  static const std::vector<PackageVersion> list{
      {"Firebase Analytics Package", "1.1.12", DateTime::FromParts(2022, 11, 25)},
      {"Google Firebase Engine SDK", "10.0.1", NONE},
      {"Google Firebase SDK", "20.2.0", NONE},
      {"Google Firebase Analytics SDK", "21.2.0", NONE},
      {"Google Play Services SDK", "18.1.0", NONE},
  };
  return list;
}

const std::vector<PackageVersion>& IronSourceMediationPackageVersions::packageVersions() {
  static const std::vector<PackageVersion> list{
      {"Iron Source Mediation Package", "1.1.50", DateTime::FromParts(2022, 12, 13)},
      {"IronSource SDK", "7.2.6", NONE},
      {"AdMob SDK", "21.3.0", NONE},
      {"IS AdMob Adapter", "4.3.32", NONE},
      {"EngineAds SDK", "4.4.1", NONE},
      {"IS EngineAds Adapter", "4.3.24", NONE},
      {"Vungle SDK", "6.12.0", NONE},
      {"IS Vungle Adapter", "4.3.18", NONE},
      {"InMobi SDK", "10.0.8", NONE},
      {"IS InMobi Adapter", "4.3.15", NONE},
  };
  return list;
}

const std::vector<PackageVersion>& KidozPackageVersions::packageVersions() {
  static const std::vector<PackageVersion> list{
      {"Kidoz Package", "1.1.13", DateTime::FromParts(2022, 8, 16)},
      {"Kidoz SDK", "8.9.7", NONE},
  };
  return list;
}

// The first line says "Singular Kids Package", unlike the class name; `ORDER` holds the same
// words, and both must change together.
const std::vector<PackageVersion>& SingularPackageVersions::packageVersions() {
  static const std::vector<PackageVersion> list{
      {"Singular Kids Package", "1.1.24", DateTime::FromParts(2023, 1, 5)},
      {"Engine Singular Plugin", "4.0.9", NONE},
      {"Singular SDK", "12.0.6", NONE},
  };
  return list;
}

const std::vector<PackageVersion>& SuperAwesomePackageVersions::packageVersions() {
  static const std::vector<PackageVersion> list{
      {"Super Awesome Package", "1.1.11", DateTime::FromParts(2022, 11, 8)},
      {"SuperAwesome SDK", "8.4.3", NONE},
  };
  return list;
}

const std::vector<PackageVersion>& PipwickBasePackageVersions::packageVersions() {
  static const std::vector<PackageVersion> list{
      {"Pipwick Base Package", "1.3.148", DateTime::FromParts(2023, 1, 4)},
  };
  return list;
}

const std::vector<PackageVersion>& PipwickIntroSpineV4PackageVersions::packageVersions() {
  static const std::vector<PackageVersion> list{
      {"Pipwick Intro SpineV4 Package", "1.0.3", DateTime::FromParts(2022, 3, 21)},
  };
  return list;
}

const std::vector<PackageVersion>& EngineAnalyticsPackageVersions::packageVersions() {
  static const std::vector<PackageVersion> list{
      {"Engine Analytics Package", "1.0.1", DateTime::FromParts(2022, 5, 27)},
      {"com.engine.services.analytics", "4.0.1", NONE},
  };
  return list;
}

// Each override has to name its own class: `packageVersions` is static, so a shared base method
// could not find the right list.
void FirebaseAnalyticsPackageVersions::OnPackageVersionAdd() { Push<FirebaseAnalyticsPackageVersions>(); }
void IronSourceMediationPackageVersions::OnPackageVersionAdd() { Push<IronSourceMediationPackageVersions>(); }
void KidozPackageVersions::OnPackageVersionAdd() { Push<KidozPackageVersions>(); }
void SingularPackageVersions::OnPackageVersionAdd() { Push<SingularPackageVersions>(); }
void SuperAwesomePackageVersions::OnPackageVersionAdd() { Push<SuperAwesomePackageVersions>(); }
void PipwickBasePackageVersions::OnPackageVersionAdd() { Push<PipwickBasePackageVersions>(); }
void PipwickIntroSpineV4PackageVersions::OnPackageVersionAdd() { Push<PipwickIntroSpineV4PackageVersions>(); }
void EngineAnalyticsPackageVersions::OnPackageVersionAdd() { Push<EngineAnalyticsPackageVersions>(); }

// A name's position is its rank in the tab. Three names, the Soomla, Pip Ads and Pipwick
// Subscription packages, have no list among the entries above; a name for which no list arrives
// simply gives no row.
const std::vector<std::string>& PackageVersions::ORDER() {
  static const std::vector<std::string> order{
      "Firebase Analytics Package", "Iron Source Mediation Package", "Kidoz Package",
      "Singular Kids Package",      "Soomla Package",                "Super Awesome Package",
      "Pip Ads Package",            "Pipwick Base Package",          "Pipwick Intro SpineV4 Package",
      "Pipwick Subscription Package", "Engine Analytics Package",
  };
  return order;
}

// The order of these calls does not decide the rows, as `Init` sorts them. A new package needs a
// line here and its name in `ORDER`, or its row goes to the end.
void PackageVersions::RegisterEntries() {
  Add<FirebaseAnalyticsPackageVersions>();
  Add<IronSourceMediationPackageVersions>();
  Add<KidozPackageVersions>();
  Add<SingularPackageVersions>();
  Add<SuperAwesomePackageVersions>();
  Add<PipwickBasePackageVersions>();
  Add<PipwickIntroSpineV4PackageVersions>();
  Add<EngineAnalyticsPackageVersions>();
}

void PackageVersions::Init() {
  // Collect every entry's list first, then add the rows in the fixed package order.
  std::vector<std::vector<PackageVersion>> lists;
  // `add` refers to the registry's own callback, so assigning to it changes what the entries call;
  // `console` is a copy to restore from.
  auto& add = PackageVersionRegistry::addSdkVersion();
  auto console = add;
  add = [&lists](const std::vector<PackageVersion>& list) { lists.push_back(list); };
  PackageVersionRegistry::AddAll();
  // The collecting callback refers to the local `lists`, so it must be out of the registry before
  // this function returns.
  PackageVersionRegistry::addSdkVersion() = console;
  const auto& order = ORDER();
  // "Kidoz Package" gets 2. A name that is not found gets the size of `ORDER`, 11, and so does an
  // empty list, which puts both behind the known packages.
  auto rank = [&order](const std::vector<PackageVersion>& list) {
    if (list.empty()) return order.size();
    return static_cast<size_t>(std::find(order.begin(), order.end(), list.front().name) - order.begin());
  };
  // The sort must be stable: lists of equal rank, such as two unknown packages, keep their
  // registration order.
  std::stable_sort(lists.begin(), lists.end(), [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
  for (const auto& list : lists) DebugConsole::AddSDKVersion(&list);
}

}  // namespace Pipwick
