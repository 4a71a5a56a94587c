/*
 * Checks the top bar against a small scene whose "Header" object carries the component and whose
 * children stand for the button and the captions. The tests set the account flags first and then
 * call Build, so the opening view comes from the bar's own OnEnable. Later flag changes have to
 * arrive through its subscriptions.
 */
#include <string>

#include "accounts_hub/accounts/authentication_data.h"
#include "accounts_hub/testing/hub_fixture.h"
#include "accounts_hub/ui/top_header_bar.h"
#include "engine/ui/graphic.h"
#include "foundation/saved_data.h"

namespace Pipwick::SubscriptionUI {
namespace {

using engine::GameObject;

class TopHeaderBarTest : public accounts_hub::testing::HubFixture {
 protected:
  void SetUp() override {
    HubFixture::SetUp();
    SavedData::Init();
  }
  // Loads the scene and refreshes both pointers, which belong to the scene of the latest call.
  void Build() {
    LoadScene(R"({"objects": [{"name": "Header", "components": [{"type": "TopHeaderBar", "signOutButtonObject": {"ref": "signout"},
        "profileText": {"ref": "profile_text"}, "signOutText": {"ref": "signout_text"}}], "children": [
      {"id": "profile_text", "name": "ProfileText", "components": [{"type": "UI.Text"}]},
      {"id": "signout", "name": "SignOut", "children": [{"id": "signout_text", "name": "SignOutText", "components": [{"type": "UI.Text"}]}]}]}]})");
    header = GameObject::Find("Header");
    signOut = header->transform()->Find("SignOut")->gameObject();
  }
  GameObject* header = nullptr;
  GameObject* signOut = nullptr;
};

TEST_F(TopHeaderBarTest, SignOutShowsExactlyWhileSignedInAndNotAnonymous) {
  struct Case {
    bool signedIn, anonymous, shown;
  };
  // All four combinations of the two flags, with a new scene for each.
  for (auto [signedIn, anonymous, shown] : std::initializer_list<Case>{
           {true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}}) {
    AuthenticationData::set_signed_in(signedIn);
    AuthenticationData::set_anonymous_user(anonymous);
    Build();
    EXPECT_EQ(signOut->activeSelf(), shown) << "signed in " << signedIn << ", anonymous " << anonymous;
  }
  // The last case leaves the sign-out button hidden, yet its caption is filled in: UpdateView
  // writes the texts whatever the button's state.
  EXPECT_EQ(header->transform()->Find("ProfileText")->gameObject()->GetComponent<engine::Text>()->text,
            "Settings<sprite index=0 tint=1/>");
  EXPECT_EQ(signOut->transform()->Find("SignOutText")->gameObject()->GetComponent<engine::Text>()->text,
            "Sign out<sprite index=0 tint=1/>");
}

TEST_F(TopHeaderBarTest, FollowsTheAccountWhileShownAndStopsListeningWhenHidden) {
  AuthenticationData::set_signed_in(false);
  Build();
  EXPECT_FALSE(signOut->activeSelf());
  AuthenticationData::set_signed_in(true);
  EXPECT_TRUE(signOut->activeSelf()) << "at once";
  AuthenticationData::set_anonymous_user(true);
  EXPECT_FALSE(signOut->activeSelf());
  AuthenticationData::set_anonymous_user(false);
  EXPECT_TRUE(signOut->activeSelf());

  header->SetActive(false);
  AuthenticationData::set_signed_in(false);
  // activeSelf is the button's own flag and does not change with its parent, so true here means
  // that UpdateView has not run since the sign-out.
  EXPECT_TRUE(signOut->activeSelf()) << "hidden, it does not listen";
  header->SetActive(true);
  EXPECT_FALSE(signOut->activeSelf()) << "shown again, it updates";
}

}  // namespace
}  // namespace Pipwick::SubscriptionUI
