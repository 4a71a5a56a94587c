/*
 * Checks how the service registry answers callers: with the latest provided implementation, or
 * with null and one warning per caller when there is none. The tests ask through Greeting, which
 * turns null into "(none)", and count matching log lines with Warnings. The first test expects
 * misses before it provides anything, so it needs a registry that starts without a greeter.
 */
#include "engine/services.h"

#include "engine/log.h"
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

class IGreeter {
 public:
  static constexpr const char* SERVICE_NAME = "Greeter";
  virtual ~IGreeter() = default;
  virtual std::string Greet() = 0;
};

class Greeter : public IGreeter {
 public:
  explicit Greeter(std::string word) : word(std::move(word)) {}
  std::string Greet() override { return word; }
  std::string word;
};

// What a caller does: the service's answer, or its safe default when the service is not there.
std::string Greeting(const char* caller) {
  IGreeter* greeter = Services::Get<IGreeter>(caller);
  return greeter ? greeter->Greet() : "(none)";
}

int Warnings(const std::string& fragment) {
  int n = 0;
  for (const auto& e : Log::History())
    if (e.type == LogType::Warning && e.text.find(fragment) != std::string::npos) ++n;
  return n;
}

class ServicesTest : public testing::EngineFixture {};

TEST_F(ServicesTest, AMissingServiceIsLoggedOncePerCallerAndGivesTheDefault) {
  EXPECT_EQ(Greeting("Door::Open"), "(none)");
  EXPECT_EQ(Greeting("Door::Open"), "(none)");
  EXPECT_EQ(Greeting("Bell::Ring"), "(none)");
  EXPECT_EQ(Warnings("Door::Open: the service Greeter is not there; the default answers"), 1);
  EXPECT_EQ(Warnings("Bell::Ring: the service Greeter is not there; the default answers"), 1);

  Services::Provide<IGreeter>(std::make_shared<Greeter>("hello"));
  EXPECT_EQ(Greeting("Door::Open"), "hello");
  EXPECT_EQ(Warnings("the service Greeter"), 2) << "a found service logs nothing";
}

TEST_F(ServicesTest, TheLatestProvidedServiceAnswersUntilItsOwnerWithdrawsIt) {
  auto first = std::make_shared<Greeter>("first");
  auto second = std::make_shared<Greeter>("second");
  Services::Provide<IGreeter>(first);
  Services::Provide<IGreeter>(second);
  EXPECT_EQ(Greeting("Door::Open"), "second");
  // The second Provide has already replaced this implementation, so withdrawing it must leave the
  // answer alone.
  Services::Withdraw<IGreeter>(first.get());
  EXPECT_EQ(Greeting("Door::Open"), "second") << "only the current implementation is withdrawn";
  Services::Withdraw<IGreeter>(second.get());
  // Withdrawing the second does not bring back the first, although the test still holds it.
  EXPECT_EQ(Greeting("Door::Open"), "(none)");
}

TEST_F(ServicesTest, AFreshProcessHasNoServicesAndLogsAgain) {
  auto greeter = std::make_shared<Greeter>("hello");
  std::weak_ptr<Greeter> watch = greeter;
  // Moving the pointer leaves the test with no strong reference; a copy kept here would stop the
  // weak pointer from expiring after the restart.
  Services::Provide<IGreeter>(std::move(greeter));
  EXPECT_EQ(Greeting("Door::Open"), "hello");
  RestartProcess();
  EXPECT_TRUE(watch.expired()) << "the reset lets the service go";
  EXPECT_EQ(Greeting("Door::Open"), "(none)");
  // The call before the restart found its service and logged nothing, so this one line comes from
  // the miss after it.
  EXPECT_EQ(Warnings("Door::Open: the service Greeter is not there"), 1);
}

}  // namespace
}  // namespace engine
