/*
 * Runs the stored account state against a simulated tools library and compares three places: the
 * properties, the local save and the shared store. A test plants values, starts the app by loading
 * a scene with the tools bridge, then steps frames until the asynchronous answers have been
 * applied. Process restarts in between empty the caches, so that later reads show what was really
 * stored.
 */
#include "accounts_hub/accounts/authentication_data.h"

#include <algorithm>
#include <string>
#include <vector>

#include "accounts_hub/testing/hub_fixture.h"
#include "engine/files.h"
#include "engine/subscriptions.h"
#include "foundation/cryptography/aes.h"
#include "foundation/saved_data.h"
#include "platform/pipwick_tools/simulated_tools_library.h"
#include "platform/simulated_device.h"

namespace Pipwick {
namespace {

using Cryptography::AES;
using platform::SimulatedToolsLibrary;

class AuthenticationDataTest : public accounts_hub::testing::HubFixture {
 protected:
  // The intro scene's tools bridge: its set-up ends by reading the account state back.
  void StartTheApp() {
    // The save store is set up before the bridge loads, because the answers that the bridge brings
    // in are written to it.
    SavedData::Init();
    LoadScene(R"({"objects": [{"name": "PipTools", "components": [{"type": "PipTools"}]}]})", "Intro");
  }
  // Steps until the tools library has answered everything and the answers have been applied.
  void Settle(int frames = 30) {
    // The condition is always false, so the stepping never ends early: each check waits for the
    // library, and the frames that follow can deliver its answers.
    StepUntil([] {
      SimulatedToolsLibrary::WaitIdle();
      return false;
    }, frames);
  }
  // Keys and values are both encrypted in the shared store. Looking a key up by encrypting it
  // again relies on equal text giving equal ciphertext. An absent key gives nullopt, which keeps
  // it apart from a stored empty text.
  static std::optional<std::string> Shared(const char* key) {
    auto raw = SimulatedToolsLibrary::GetShared(AES::Encrypt(std::string(key)));
    if (!raw) return std::nullopt;
    return AES::Decrypt(*raw);
  }
  static void PutShared(const char* key, const std::string& value) {
    SimulatedToolsLibrary::PutShared(AES::Encrypt(std::string(key)), AES::Encrypt(value));
  }
  // All five values in one object, so a single comparison covers the whole account; `PrintTo`
  // makes a failed comparison readable in the test output.
  struct State {
    bool signed_in;
    std::string pseudo_id, email;
    bool email_consent, anonymous_user;
      bool operator==(const State&) const = default;
    friend void PrintTo(const State& s, std::ostream* os) {
      *os << "{signed_in " << s.signed_in << ", pseudo_id '" << s.pseudo_id << "', email '" << s.email
          << "', email_consent " << s.email_consent << ", anonymous_user " << s.anonymous_user << "}";
    }
  };
  // Reads through the properties, and so through their caches.
  static State Now() {
    return {AuthenticationData::signed_in(), AuthenticationData::pseudo_id(), AuthenticationData::email(),
            AuthenticationData::email_consent(), AuthenticationData::anonymous_user()};
  }
  // Reads the save store directly, past the caches, so a value that had reached only the cache
  // would show up as a difference from `Now`.
  static State Saved() {
    return {SavedData::GetString(AuthenticationData::SUBSCRIPTION_SIGNED_IN) == "1",
            SavedData::GetString(AuthenticationData::SUBSCRIPTION_PSEUDO_ID),
            SavedData::GetString(AuthenticationData::SUBSCRIPTION_EMAIL),
            SavedData::GetString(AuthenticationData::SUBSCRIPTION_EMAIL_CONSENT) == "1",
            SavedData::GetString(AuthenticationData::SUBSCRIPTION_ANONYMOUS_USER) == "1"};
  }
};

TEST_F(AuthenticationDataTest, EveryWriteIsSavedMirroredAndAnnounced) {
  StartTheApp();
  // The answers to the start-up reads must be in before the test writes: each of them is a write
  // of its own, which would add events and could replace the values set below.
  Settle();
  std::vector<std::string> events;
  engine::Subscriptions subs;
  subs.Add(AuthenticationData::OnSignedInStateChanged(), [&](bool v) { events.push_back(std::string("signed_in ") + (v ? "1" : "0")); });
  subs.Add(AuthenticationData::OnAnonymousUserValueChanged(), [&](bool v) { events.push_back(std::string("anonymous ") + (v ? "1" : "0")); });

  AuthenticationData::set_signed_in(true);
  AuthenticationData::set_signed_in(true);  // unchanged: still saved, mirrored and announced
  AuthenticationData::set_anonymous_user(false);
  AuthenticationData::set_pseudo_id("pseudo-1");
  AuthenticationData::set_email("kid@example.com");
  AuthenticationData::set_email_consent(true);
  // Three events from six writes: the pseudo id, the e-mail and the consent flag have none.
  EXPECT_EQ(events, (std::vector<std::string>{"signed_in 1", "signed_in 1", "anonymous 0"}));
  // The local save is checked without stepping, since a setter fills it before returning; the
  // shared store is checked only after `Settle`.
  EXPECT_EQ(SavedData::GetString("subscription_signed_in"), "1");
  EXPECT_EQ(SavedData::GetString("subscription_anonymous_user"), "0");
  EXPECT_EQ(SavedData::GetString("subscription_email_consent"), "1");
  EXPECT_EQ(SavedData::GetString("subscription_pseudo_id"), "pseudo-1");
  Settle();
  EXPECT_EQ(Shared("subscription_signed_in"), std::optional<std::string>("1"));
  EXPECT_EQ(Shared("subscription_anonymous_user"), std::optional<std::string>("0"));
  EXPECT_EQ(Shared("subscription_pseudo_id"), std::optional<std::string>("pseudo-1"));
  EXPECT_EQ(Shared("subscription_email"), std::optional<std::string>("kid@example.com"));
  EXPECT_EQ(Shared("subscription_email_consent"), std::optional<std::string>("1"));
  EXPECT_EQ(AuthenticationData::device_id(), "00000");
}

TEST_F(AuthenticationDataTest, FirstReadsComeFromTheSaveStoreWithTheDefaults) {
  SavedData::Init();
  EXPECT_EQ(Now(), (State{false, "", "", false, false}));
  SavedData::SetString("subscription_signed_in", "1");
  SavedData::SetString("subscription_pseudo_id", "from-save");
  SavedData::SetString("subscription_anonymous_user", "true");  // only "1" reads true
  // The first `Now()` cached "0" for the flags, so the texts put straight into the save store
  // become visible only once the restart has emptied the caches.
  RestartProcess();
  SavedData::Init();
  EXPECT_EQ(Now(), (State{true, "from-save", "", false, false}));
}

TEST_F(AuthenticationDataTest, TheSharedStoreIsReadBackOverTheLocalStateAcrossProcesses) {
  // Process 1: another of the maker's apps signed in on this device.
  PutShared("subscription_signed_in", "1");
  PutShared("subscription_anonymous_user", "1");
  PutShared("subscription_pseudo_id", "pseudo-other-app");
  PutShared("subscription_email", "kid@example.com");
  PutShared("subscription_email_consent", "1");
  std::vector<bool> signedInEvents;
  StartTheApp();
  // Subscribed after the start but before the frames that deliver the answers, so the one write of
  // `signed_in` is caught.
  engine::Subscriptions subs;
  subs.Add(AuthenticationData::OnSignedInStateChanged(), [&](bool v) { signedInEvents.push_back(v); });
  Settle();
  const State other{true, "pseudo-other-app", "kid@example.com", true, true};
  EXPECT_EQ(Now(), other);
  EXPECT_EQ(Saved(), other) << "each answer is saved locally";
  EXPECT_EQ(signedInEvents, std::vector<bool>{true});
  subs.Clear();

  // Process 2: the local save holds the account; a failing store keeps it and writes nothing back.
  RestartProcess();
  // Set before the app starts, so that all five start-up reads fail.
  SimulatedToolsLibrary::SetFaults({.failReads = true});
  StartTheApp();
  Settle();
  EXPECT_EQ(Now(), other);
  EXPECT_EQ(Saved(), other);
  auto calls = SimulatedToolsLibrary::Seen().calls;
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "getValueAsync"), 5);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "setValueAsync"), 0) << "a failed read writes nothing back";
  EXPECT_TRUE(LogContains("AuthenticationData::Init: the shared store could not be read for subscription_signed_in"));

  // Process 3: the shared store is empty (the device's store was wiped): every key's default replaces
  // the local value, so the app starts signed out.
  RestartProcess();
  // Deleted between the restart and the start, so the reads find no keys. Absent differs from
  // failed: the flags become "0" and the texts empty, in the local save as well.
  engine::Files::Delete(platform::SimulatedDevice::Folder() + "/pipwick_tools/store.json");
  StartTheApp();
  Settle();
  EXPECT_EQ(Now(), (State{false, "", "", false, false}));
  EXPECT_EQ(Saved(), (State{false, "", "", false, false}));
  EXPECT_EQ(Shared("subscription_signed_in"), std::optional<std::string>("0")) << "written back";
}

}  // namespace
}  // namespace Pipwick
