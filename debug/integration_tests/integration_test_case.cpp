/*
 * Runs one test's checks in a fixed order and turns their answers into lines under a heading, and
 * keeps the process-wide registries of test factories and class names. Derived tests override the
 * checks and can build their answers from the protected helpers, which read the symbol lists and
 * the packaged entries. Those fields must therefore be filled before TestIntegration is called.
 * The heading is written first as succeeded and corrected once the answers are known.
 */
#include "debug/integration_tests/integration_test_case.h"

#include <algorithm>
#include <map>
#include <set>

namespace Pipwick {

namespace {

using Result = IntegrationTestResult::Result;

// Adds the check's line for Succeeded or Failed; a Warning adds none.
void AddCheckLine(IntegrationTest::Results& out, Result answer, const char* failed, const char* succeeded,
                  bool& any_failed) {
  if (answer == Result::Failed) {
    out.push_back({failed, Result::Failed});
    any_failed = true;
  } else if (answer == Result::Succeeded) {
    out.push_back({succeeded, Result::Succeeded});
  }
}

// A static inside the function is built on first use, so registration works even during the
// start-up of other files' globals.
std::map<std::string, IntegrationTestRegistry::Factory>& Tests() {
  static std::map<std::string, IntegrationTestRegistry::Factory> tests;
  return tests;
}

std::set<std::string>& Classes() {
  static std::set<std::string> classes;
  return classes;
}

}  // namespace

IntegrationTest::Results IntegrationTest::TestIntegration() {
  // The same test object can be run again, and identifiers left from the earlier run would be
  // listed twice.
  network_ids.clear();
  Results out{{name, Result::Succeeded}};
  // A placeholder for an unknown class has no real checks, and the defaults would all answer
  // Succeeded, so it fails here first.
  if (class_not_found) {
    out.push_back({"Could not find test class", Result::Failed});
    out[0].result = Result::Failed;
    return out;
  }
  bool any_failed = false;
  AddCheckLine(out, CheckIfPackagesWereAdded(), "Packages were not added", "Packages were added", any_failed);
  AddCheckLine(out, CheckIfScriptingSymbolsWereAdded(), "Scripting symbols were not added",
               "Scripting symbols were added", any_failed);
  // Handled apart from the other checks because its line also lists the identifiers, which are
  // read only after the check has run. Succeeded with ids "a" and "b" gives "Configs were loaded",
  // "Network Ids:", "a" and "b" on four rows of one result.
  Result configs = CheckIfConfigsWereLoaded();
  if (configs != Result::Warning) {
    std::string line = configs == Result::Failed ? "Configs were not loaded" : "Configs were loaded";
    if (!network_ids.empty()) {
      line += configs == Result::Failed ? "\nInfo:" : "\nNetwork Ids:";
      for (const std::string& id : network_ids) line += "\n" + id;
    }
    out.push_back({line, configs});
    any_failed = any_failed || configs == Result::Failed;
  }
  AddCheckLine(out, CheckIfPackagesInitialised(), "Packages were not initialised", "Packages were initialised",
               any_failed);
  out[0].result = any_failed ? Result::Failed : Result::Succeeded;
  return out;
}

IntegrationTest::Results IntegrationTest::GetScriptingSymbolsResults() const {
  Results out;
  for (const std::string& symbol : needed_scripting_symbols) {
    bool present = std::find(scripting_define_symbols.begin(), scripting_define_symbols.end(), symbol) !=
                   scripting_define_symbols.end();
    out.push_back({symbol, present ? Result::Succeeded : Result::Failed});
  }
  return out;
}

bool IntegrationTest::FirstArgumentEnabled(const std::string& argument) const {
  // The first match decides, even when it is off: for entries x off, then x on, this gives false
  // while AnyArgumentEnabled gives true.
  for (const IntegrationTestData& entry : integration_data.data)
    if (entry.argument == argument) return entry.enabled;
  return false;
}

bool IntegrationTest::AnyArgumentEnabled(const std::string& argument) const {
  return std::any_of(integration_data.data.begin(), integration_data.data.end(),
                     [&](const IntegrationTestData& e) { return e.argument == argument && e.enabled; });
}

IntegrationTest::Result IntegrationTest::SymbolsPresent() const {
  // A test that requires no symbols has no lines to fail, so it answers Succeeded.
  for (const IntegrationTestResult& line : GetScriptingSymbolsResults())
    if (line.result == Result::Failed) return Result::Failed;
  return Result::Succeeded;
}

void IntegrationTestRegistry::AddTest(const std::string& full_name, Factory factory) {
  // Registering a name again replaces its earlier factory.
  Tests()[full_name] = std::move(factory);
}

std::unique_ptr<IntegrationTest> IntegrationTestRegistry::CreateTest(const std::string& full_name) {
  auto it = Tests().find(full_name);
  if (it == Tests().end()) return nullptr;
  return it->second();
}

void IntegrationTestRegistry::AddClassName(const std::string& full_name) { Classes().insert(full_name); }

bool IntegrationTestRegistry::HasClass(const std::string& full_name) { return Classes().count(full_name) > 0; }

std::string IntegrationTestRegistry::FirstMissingClass(const std::vector<std::string>& full_names) {
  // The order of the list decides which name is reported; an empty list lacks nothing and gives
  // "".
  for (const std::string& n : full_names)
    if (!HasClass(n)) return n;
  return "";
}

}  // namespace Pipwick
