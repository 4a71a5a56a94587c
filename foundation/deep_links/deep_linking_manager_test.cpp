/*
 * Drives the router from link text to method call. Start() loads a scene whose fake controllers
 * append one line per call to the shared Calls() list, so a test can see which method ran, with
 * which converted arguments, or that none ran. Links go straight to the router or through
 * AppLinks, where they wait for a frame step. SdkLog() gives the router's own messages, and the
 * last test checks the URI helpers without a scene.
 */
#include "foundation/deep_links/deep_linking_manager.h"

#include <algorithm>

#include "engine/testing/engine_fixture.h"
#include "foundation/deep_links/uri_extensions.h"
#include "foundation/foundation_components.h"
#include "foundation/sdk_debug.h"
#include "platform/app_links.h"

namespace Pipwick::DeepLinking {

// Bunny is 5 but stands at position 2 in the member list, so kind=5 shows that numbers are matched
// against values, not positions.
enum class PetKind { Cat = 0, Dog = 1, Bunny = 5 };

// With this specialisation PetKind accepts member names and the members' numbers, and rejects
// other numbers. It must come before the routes are added, because that is where the conversion is
// instantiated.
template <>
struct DeepLinkEnum<PetKind> {
  static constexpr const char* name = "PetKind";
  static std::vector<std::pair<std::string_view, PetKind>> members() {
    return {{"Cat", PetKind::Cat}, {"Dog", PetKind::Dog}, {"Bunny", PetKind::Bunny}};
  }
};

namespace {

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

class ShopController : public engine::Component, public IDeepLinkController {
 public:
  std::optional<DLControllerAttribute> ControllerAttribute() const override {
    return DLControllerAttribute{"pawlings", "shop"};
  }
  void DeclareRoutes(RouteTable& routes) override {
    // Names bind to parameters by position, so this list must keep the order of OpenPet's
    // signature. A name left off the end would become "arg" plus its index, such as "arg4" for the
    // note.
    routes.Add("open/pet", "OpenPet", &ShopController::OpenPet, {"kind", "count", "price", "gift", "note"});
    // The slashes here, against plain "tags" in the table, show that both sides are trimmed before
    // they are compared.
    routes.Add("/tags/", "Tags", &ShopController::Tags, {"tags", "numbers"});
    // The "&count=9" belongs to the path, so it must not fill the count parameter; the expected
    // call is "Odd 0".
    routes.Add("a&count=9", "Odd", &ShopController::Odd, {"count"});
    // Reached by a link without a path, since both routes trim to empty text.
    routes.Add("", "Home", &ShopController::Home, {});
  }
  std::string TypeName() const override { return "ShopController"; }

  void OpenPet(PetKind kind, int count, double price, bool gift, std::string note) {
    // std::to_string prints a double with six decimals, so a price of 2.5 is expected as 2.500000.
    Calls().push_back("OpenPet " + std::to_string(static_cast<int>(kind)) + " " + std::to_string(count) + " " +
                      std::to_string(price) + " " + (gift ? "true" : "false") + " [" + note + "]");
  }
  void Tags(std::vector<std::string> tags, std::vector<int> numbers) {
    std::string text = "Tags";
    for (auto& t : tags) text += " " + t;
    // The bar keeps the two lists apart, so an empty number list still shows, as in "Tags x |".
    text += " |";
    for (int n : numbers) text += " " + std::to_string(n);
    Calls().push_back(text);
  }
  void Odd(int count) { Calls().push_back("Odd " + std::to_string(count)); }
  void Home() { Calls().push_back("Home"); }
};

// Same declaration as the shop: its routes join the shop's list, after them.
class SecondShopController : public ShopController {
 public:
  // The repeated "open/pet" has to lose to the shop's route, while "second" exists only here and
  // shows that a later controller can still be reached.
  void DeclareRoutes(RouteTable& routes) override {
    routes.Add("open/pet", "Other", &SecondShopController::Other, {});
    routes.Add("second", "Other", &SecondShopController::Other, {});
  }
  void Other() { Calls().push_back("Second"); }
};

// Covers registration of a controller that is listed but gets no routes.
class Undeclared : public engine::Component, public IDeepLinkController {
 public:
  std::optional<DLControllerAttribute> ControllerAttribute() const override { return std::nullopt; }
  void DeclareRoutes(RouteTable&) override {}
  std::string TypeName() const override { return "Undeclared"; }
};

// Some entries must not lead to a call: "off" is disabled, "ios" belongs to another platform,
// "nobody" has no controller, and "SHOP" is compared exactly with an authority that the URI parser
// has already put in lower case.
constexpr const char* TABLE = R"({"platform_deep_link_data": [
  {"platform": "android", "enabled": true, "deep_links": [
    {"enabled": true, "scheme": "pawlings", "authority": "shop", "route": "/open/pet/"},
    {"enabled": true, "scheme": "pawlings", "authority": "shop", "route": "tags"},
    {"enabled": true, "scheme": "pawlings", "authority": "shop", "route": "a&count=9"},
    {"enabled": true, "scheme": "pawlings", "authority": "shop", "route": ""},
    {"enabled": true, "scheme": "pawlings", "authority": "shop", "route": "second"},
    {"enabled": false, "scheme": "pawlings", "authority": "shop", "route": "off"},
    {"enabled": true, "scheme": "pawlings", "authority": "nobody", "route": "x"},
    {"enabled": true, "scheme": "pawlings", "authority": "SHOP", "route": "upper"}]},
  {"platform": "ios", "enabled": true, "deep_links": [
    {"enabled": true, "scheme": "pawlings", "authority": "shop", "route": "ios"}]}]})";

class DeepLinkingTest : public engine::testing::EngineFixture {
 protected:
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    RegisterFoundationComponents();
    // These names are the "type" strings that the scene JSON uses.
    engine::ComponentRegistry::Register<ShopController>("ShopController");
    engine::ComponentRegistry::Register<SecondShopController>("SecondShopController");
    engine::ComponentRegistry::Register<Undeclared>("Undeclared");
  }
  void SetUp() override {
    EngineFixture::SetUp();
    // The list is static and outlives a test, so lines from an earlier test would otherwise show
    // up in this one.
    Calls().clear();
  }
  // A scene with the shop controller and the router, with the link table given (or none).
  DeepLinkingManager* Start(const std::string& table = TABLE, const std::string& extraControllers = "") {
    // Empty text leaves the key out, so Load never calls ReadConfig. Text in `extraControllers`
    // must begin with a comma, because it is appended right after the shop reference.
    std::string config = table.empty() ? "" : std::string(R"("deep_link_config": )") + table + ",";
    LoadScene(R"({"objects": [
      {"id": "shop", "name": "Shop", "components": [{"type": "ShopController"}]},
      {"id": "second", "name": "Second", "components": [{"type": "SecondShopController"}]},
      {"id": "undeclared", "name": "Undeclared", "components": [{"type": "Undeclared"}]},
      {"id": "plain", "name": "Plain", "components": [{"type": "Component"}]},
      {"name": "Router", "components": [{"type": "DeepLinkingManager", )" +
              config + R"( "controllers": [{"ref": "shop"})" + extraControllers + R"(]}]}]})");
    return DeepLinkingManager::instance();
  }
  // The SDK log lines of the deep-link service, oldest first.
  static std::vector<std::string> SdkLog() {
    std::vector<std::string> lines;
    auto queue = SDKDebug::LogQueue();
    // The queue has the newest line first, hence the reverse walk. Lines of other services are
    // left out so that they cannot upset the exact comparisons.
    for (auto it = queue.rbegin(); it != queue.rend(); ++it)
      if (it->service_name == SDKDebug::ServiceName::DeepLinking) lines.push_back(it->message);
    return lines;
  }
};

TEST_F(DeepLinkingTest, RoutesLinksToTypedParameters) {
  DeepLinkingManager* router = Start();
  ASSERT_NE(router, nullptr);
  struct Case {
    const char* link;
    const char* call;
  };
  // In the first link "%20" becomes a space and "%2B" a plus, while a plain "+" stays, giving
  // "hello world++x". In the third, "%2B7" decodes to "+7" and the integer parser drops the sign.
  // Parameters that a link omits arrive as 0, false or empty text.
  for (auto [link, call] : std::initializer_list<Case>{
           {"pawlings://shop/open/pet?kind=Dog&count=3&price=2.5&gift=True&note=hello%20world%2B+x",
            "OpenPet 1 3 2.500000 true [hello world++x]"},
           {"pawlings://shop/open/pet?kind=5&count=-2", "OpenPet 5 -2 0.000000 false []"},
           {"PAWLINGS://SHOP/open/pet/?extra=1&count=%2B7#fragment", "OpenPet 0 7 0.000000 false []"},
           {"pawlings://shop/tags?tags=a;b;c&numbers=1;2;3", "Tags a b c | 1 2 3"},
           {"pawlings://shop/a&count=9?kind=Cat", "Odd 0"},
           {"pawlings://shop", "Home"},
       }) {
    Calls().clear();
    router->OnDeepLinkActivated(link);
    EXPECT_EQ(Calls(), std::vector<std::string>{call}) << link;
  }
  // Absent parameters and unknown ones, such as extra=1, are not errors and leave no log line.
  EXPECT_TRUE(SdkLog().empty());
}

TEST_F(DeepLinkingTest, AFailedConversionIsLoggedAndLeavesTheArgumentEmpty) {
  DeepLinkingManager* router = Start();
  // For "2,5" the number parser stops at the comma, and the unread rest makes the conversion fail
  // whatever the device's culture is.
  router->OnDeepLinkActivated("pawlings://shop/open/pet?kind=Horse&count=abc&price=2,5&gift=yes&note=ok");
  EXPECT_EQ(Calls(), std::vector<std::string>{"OpenPet 0 0 0.000000 false [ok]"}) << "the method is still called";
  EXPECT_EQ(SdkLog(), (std::vector<std::string>{
                        "[DeepLinking] Error! Provided parameter kind cannot be converted to PetKind. \nFull message: "
                        "Requested value 'Horse' was not found.",
                        "[DeepLinking] Error! Provided parameter count cannot be converted to int. \nFull message: "
                        "Input string was not in a correct format.",
                        "[DeepLinking] Error! Provided parameter price cannot be converted to double. \nFull message: "
                        "Input string was not in a correct format.",
                        "[DeepLinking] Error! Provided parameter gift cannot be converted to bool. \nFull message: "
                        "String 'yes' was not recognized as a valid Boolean."}));
  Calls().clear();
  // One bad item fails the whole list: "1" converts, "two" does not, and the method gets no
  // numbers at all instead of 1 and 3.
  router->OnDeepLinkActivated("pawlings://shop/tags?tags=x&numbers=1;two;3");
  EXPECT_EQ(Calls(), std::vector<std::string>{"Tags x |"});
}

TEST_F(DeepLinkingTest, MalformedLinksAreDroppedWithALogLine) {
  DeepLinkingManager* router = Start();
  for (const char* bad : {"", "not a link", "no-scheme/path", "://shop/open/pet", "pawlings://sh op/open/pet",
                          "pawlings://shop/open/pet?note=a b", "1abc://shop", "pawlings://shop:80x/open/pet",
                          "pawlings://[::1/open/pet", "pawlings://shop/open/pet?\x01"}) {
    // Cleared for each link, so that a line left by the previous one cannot satisfy the check.
    engine::Log::ClearHistory();
    router->OnDeepLinkActivated(bad);
    EXPECT_TRUE(LogContains("DeepLinkingManager::OnDeepLinkActivated: the link is not an absolute URI")) << bad;
  }
  // This is a valid URI for an enabled route. It gets as far as the query parse, hence the
  // different message.
  router->OnDeepLinkActivated("pawlings://shop/open/pet?count=1&count=2");
  EXPECT_TRUE(LogContains("the link repeats a query parameter; it is dropped"));
  EXPECT_TRUE(Calls().empty());
}

TEST_F(DeepLinkingTest, LinksThatAreNotEnabledOrServedAreIgnoredSilently) {
  DeepLinkingManager* router = Start();
  // The port counts as part of the authority, so "shop:8080" is not "shop". The path is compared
  // while still encoded, so "open%2Fpet" is not "open/pet".
  for (const char* ignored : {"pawlings://shop/off", "pawlings://shop/ios", "pawlings://nobody/x",
                              "pawlings://shop/upper", "other://shop/open/pet", "pawlings://shop/unknown",
                              "pawlings://shop:8080/open/pet", "pawlings://shop/open%2Fpet"}) {
    router->OnDeepLinkActivated(ignored);
    EXPECT_TRUE(Calls().empty()) << ignored;
  }
  EXPECT_TRUE(SdkLog().empty());
}

TEST_F(DeepLinkingTest, RegistrationRules) {
  // Registration follows this order. The repeated shop, the object without a controller and the
  // undeclared one give one log line each; the second controller adds none.
  DeepLinkingManager* router =
      Start(TABLE, R"(, {"ref": "shop"}, {"ref": "plain"}, {"ref": "undeclared"}, {"ref": "second"})");
  EXPECT_EQ(SdkLog(), (std::vector<std::string>{
                        "[DeepLinking] Warning! Deep link controller of type 'ShopController' already registered",
                        "[DeepLinking] Error! Cannot register a null controller",
                        "[DeepLinking] Error! Cannot register controller. Class 'Undeclared' is missing "
                        "DLControllerAttribute"}));
  // Both controllers declare the same scheme and authority, so a single key holds the routes of
  // both.
  auto& routes = router->controller_routes.at(DLControllerAttribute{"pawlings", "shop"});
  ASSERT_EQ(routes.size(), 6u) << "four of the shop, two of the second controller, no copies";
  EXPECT_EQ(router->deep_link_controller_instances.size(), 3u) << "the undeclared one stays registered";
  router->OnDeepLinkActivated("pawlings://shop/open/pet");
  router->OnDeepLinkActivated("pawlings://shop/second");
  EXPECT_EQ(Calls(), (std::vector<std::string>{"OpenPet 0 0 0.000000 false []", "Second"}))
      << "the first declared route wins; the second controller's own route is reached";
}

TEST_F(DeepLinkingTest, WithoutALinkTableEveryLinkIsIgnored) {
  DeepLinkingManager* router = Start("");
  // With no table Awake collects nothing, so even a link to a registered route stops at the
  // enabled check.
  EXPECT_TRUE(router->enabled_deep_links.empty());
  router->OnDeepLinkActivated("pawlings://shop/open/pet");
  EXPECT_TRUE(Calls().empty());
}

TEST_F(DeepLinkingTest, TheLaunchLinkIsHandledOnceAndLaterLinksOnTheNextFrame) {
  // Set before Start(), because Awake is the only place where the router reads the launch link.
  platform::AppLinks::SetLaunchLink("pawlings://shop/open/pet?count=1");
  Start();
  EXPECT_EQ(Calls(), std::vector<std::string>{"OpenPet 0 1 0.000000 false []"});
  // Further frames must not deliver the launch link again through the event.
  Step(3);
  EXPECT_EQ(Calls().size(), 1u);
  platform::AppLinks::Open("pawlings://shop/open/pet?count=2");
  // Open() only queues the link; the call appears after the next Step().
  EXPECT_EQ(Calls().size(), 1u);
  Step();
  EXPECT_EQ(Calls().back(), "OpenPet 0 2 0.000000 false []");

  // A second router destroys itself and leaves the first one in charge.
  engine::GameObject::Create("Router2")->AddComponent<DeepLinkingManager>();
  Step();
  EXPECT_EQ(engine::GameObject::Find("Router2"), nullptr);
  platform::AppLinks::Open("pawlings://shop/open/pet?count=3");
  Step();
  // The three calls are the launch link and the two opened ones; a handler left behind by the
  // second router would have made a fourth.
  EXPECT_EQ(Calls().size(), 3u) << "handled once";
}

TEST_F(DeepLinkingTest, ThePackagedTableEnablesTheGamesController) {
  // The table is given by resource name here, which takes the string branch of ReadConfig.
  // Controller and manager share one object, which refers to itself by its id.
  LoadScene(R"({"objects": [
    {"id": "c", "name": "DeepLinks", "components": [{"type": "DeepLinkingController"},
      {"type": "DeepLinkingManager", "deep_link_config": "Pipwick/DeepLinkConfig", "controllers": [{"ref": "c"}]}]}]})");
  DeepLinkingManager* router = DeepLinkingManager::instance();
  ASSERT_NE(router, nullptr);
  EXPECT_FALSE(router->enabled_deep_links.empty());
  EXPECT_TRUE(router->controller_routes.empty()) << "the game's controller has no routes yet";
  // The controller has no key in the route map, so the link ends without a call or a message,
  // whether or not the table lists it.
  router->OnDeepLinkActivated("didured://pipwick/open");
  EXPECT_TRUE(SdkLog().empty());
}

TEST_F(DeepLinkingTest, QueryParametersComeFromTheQueryOnly) {
  // "&a=1" lies in the path and "h=7" in the fragment, so neither counts. Pieces with an empty
  // name or value are skipped, and a "?" inside the query separates like "&", so "_f=5?g=6" gives
  // two parameters.
  auto uri = Uri::TryParse("pawlings://shop/p&a=1/x?b=2&&c=&d.e=3&=4&_f=5?g=6#h=7");
  ASSERT_TRUE(uri);
  auto query = UriExtensions::ParseQueryString(*uri);
  ASSERT_TRUE(query);
  EXPECT_EQ(*query, (std::map<std::string, std::string>{{"b", "2"}, {"d.e", "3"}, {"_f", "5"}, {"g", "6"}}));
  // Only "%20" is a complete escape here; "%zz" and the cut-off "%4" pass through unchanged.
  EXPECT_EQ(PercentDecode("a%20b+c%zz%4"), "a b+c%zz%4");
}

}  // namespace
}  // namespace Pipwick::DeepLinking
