#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Pipwick {

/// One line of a test's outcome. The first line of an outcome is the test's heading and carries the test's
/// overall result.
struct IntegrationTestResult {
  enum class Result { Succeeded = 0, Warning = 1, Failed = 2 };
  std::string text;
  Result result = Result::Succeeded;
};

/// One entry of the packaged test list: a test to run (`test_class`), a parameter the tests read
/// (`argument`), or both; `enabled` switches both on.
struct IntegrationTestData {
  std::string argument;
  std::string test_class;
  bool enabled = false;

  template <class F>
  void Fields(F& f) {
    f("argument", argument);
    f("test_class", test_class);
    f("enabled", enabled);
  }
};

struct IntegrationTestDataRoot {
  std::vector<IntegrationTestData> data;

  template <class F>
  void Fields(F& f) {
    f("data", data);
  }
};

/// An on-device self-test of one SDK package: was it added, built with its build symbols, configured by
/// the app configuration and started. Each check answers Succeeded, Warning or Failed; the standard run
/// (`TestIntegration`) turns the answers into result lines. A test may replace the run with its own.
class IntegrationTest {
 public:
  using Result = IntegrationTestResult::Result;
  using Results = std::vector<IntegrationTestResult>;

  virtual ~IntegrationTest() = default;

  std::string name;
  /// The packaged list named a class that this build does not have.
  bool class_not_found = false;
  /// The build symbols this build has, as far as the test knows them.
  std::vector<std::string> scripting_define_symbols;
  /// The build symbols the test requires.
  std::vector<std::string> needed_scripting_symbols;
  /// Identifiers found by the configuration check, listed with its line.
  std::vector<std::string> network_ids;
  IntegrationTestDataRoot integration_data;

  /// The standard run: the heading, then one line per check that answered Succeeded or Failed, in slot
  /// order; the heading fails when any check failed. A test may throw; the runner reports the error.
  virtual Results TestIntegration();
  virtual Result CheckIfPackagesWereAdded() { return Result::Succeeded; }
  virtual Result CheckIfScriptingSymbolsWereAdded() { return Result::Succeeded; }
  virtual Result CheckIfConfigsWereLoaded() { return Result::Succeeded; }
  virtual Result CheckIfPackagesInitialised() { return Result::Succeeded; }

  /// One line per required symbol, in order: Succeeded when this build has it, else Failed.
  Results GetScriptingSymbolsResults() const;

 protected:
  /// The first entry whose `argument` is `name` says whether it is on; off when there is none.
  bool FirstArgumentEnabled(const std::string& argument) const;
  /// Some entry with that `argument` is on.
  bool AnyArgumentEnabled(const std::string& argument) const;
  /// Failed unless every required symbol is one this build has.
  Result SymbolsPresent() const;
};

/// Registries in place of reflection: the test classes by their full names ("Pipwick.KidozTest"), and the
/// names of the classes this build contains, which the package checks look for. Both are filled once by
/// the console library's registration and are the same for every process of a build.
class IntegrationTestRegistry {
 public:
  using Factory = std::function<std::unique_ptr<IntegrationTest>()>;

  static void AddTest(const std::string& full_name, Factory factory);
  /// A new test of that class; null when the build has none.
  static std::unique_ptr<IntegrationTest> CreateTest(const std::string& full_name);

  /// Records that the class `full_name` is part of this build. The template form names the C++ type, so an
  /// entry exists only where the type does.
  template <class T>
  static void AddClass(const std::string& full_name) {
    static_assert(sizeof(T) > 0, "a class of the build");
    AddClassName(full_name);
  }
  static bool HasClass(const std::string& full_name);

  /// The first of `full_names` that this build lacks, or "" when it has them all.
  static std::string FirstMissingClass(const std::vector<std::string>& full_names);

 private:
  static void AddClassName(const std::string& full_name);
};

}  // namespace Pipwick
