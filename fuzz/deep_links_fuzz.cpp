// Deep links as the device hands them over: any text parsed as a URI, percent-decoded, routed to a
// controller whose route methods take every parameter type a route may have; and any text read as the
// link table.
#include <optional>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "foundation/deep_links/deep_link_config.h"
#include "foundation/deep_links/deep_linking_manager.h"
#include "foundation/deep_links/uri.h"
#include "fuzz/fuzz_process.h"

namespace Pipwick::DeepLinking {

// The values differ from the positions in the list: Rope comes second but is 3, and Drum is
// negative.
enum class Toy { Ball = 0, Rope = 3, Drum = -2 };

// A specialization has to be declared before anything instantiates the template for Toy, so it
// stands ahead of the controller whose routes take one.
template <>
struct DeepLinkEnum<Toy> {
  static constexpr const char* name = "Toy";
  static std::vector<std::pair<std::string_view, Toy>> members() {
    return {{"Ball", Toy::Ball}, {"Rope", Toy::Rope}, {"Drum", Toy::Drum}};
  }
};

namespace {

class FuzzController : public engine::Component, public IDeepLinkController {
 public:
  std::optional<DLControllerAttribute> ControllerAttribute() const override {
    // The same scheme and authority as the links in SCENE; change them together.
    return DLControllerAttribute{"pawlings", "shop"};
  }
  void DeclareRoutes(RouteTable& routes) override {
    // The names line up by position with the parameters of the method: "count" is the int of Open,
    // "big" its int64_t. A new parameter needs a name at the same place.
    routes.Add("open/pet", "Open", &FuzzController::Open, {"toy", "count", "price", "gift", "note", "big"});
    routes.Add("tags", "Tags", &FuzzController::Tags, {"tags", "numbers", "toys", "flags"});
    routes.Add("maybe", "Maybe", &FuzzController::Maybe, {"count", "toy", "note", "ratio"});
    routes.Add("", "Home", &FuzzController::Home, {});
  }
  std::string TypeName() const override { return "FuzzController"; }

  // The bodies only count, as the work under test, turning link text into typed arguments, is done
  // before they are entered.
  void Open(Toy, int, double, bool, std::string, int64_t) { ++calls; }
  void Tags(std::vector<std::string>, std::vector<int>, std::vector<Toy>, std::vector<bool>) { ++calls; }
  void Maybe(std::optional<int>, std::optional<Toy>, std::optional<std::string>, std::optional<float>) { ++calls; }
  void Home() { ++calls; }
  int calls = 0;
};

// The router refers to the controller by its object id, "shop", and the enabled links repeat the
// routes declared above, the first one with outer slashes.
constexpr const char* SCENE = R"({"objects": [
  {"id": "shop", "name": "Shop", "components": [{"type": "FuzzController"}]},
  {"name": "Router", "components": [{"type": "DeepLinkingManager", "deep_link_config": {"platform_deep_link_data": [
    {"platform": "android", "enabled": true, "deep_links": [
      {"enabled": true, "scheme": "pawlings", "authority": "shop", "route": "/open/pet/"},
      {"enabled": true, "scheme": "pawlings", "authority": "shop", "route": "tags"},
      {"enabled": true, "scheme": "pawlings", "authority": "shop", "route": "maybe"},
      {"enabled": true, "scheme": "pawlings", "authority": "shop", "route": ""}]}]},
   "controllers": [{"ref": "shop"}]}]}]})";

DeepLinkingManager* Router() {
  static int uses = 0;
  // A fresh process now and then keeps the logs and the engine's state from growing without end.
  if (uses++ % 4096 == 0 || !DeepLinkingManager::instance()) {
    pawlings_fuzz::FreshProcess(false);
    // FreshProcess does not register this type, so it is added after the reset and before the
    // scene that names it is loaded.
    engine::ComponentRegistry::Register<FuzzController>("FuzzController");
    engine::SceneManager::LoadSceneFromText("Fuzz", SCENE);
  }
  return DeepLinkingManager::instance();
}

}  // namespace
}  // namespace Pipwick::DeepLinking

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Pipwick::DeepLinking;
  std::string text = pawlings_fuzz::Text(data, size);
  // The decoded results are dropped, since these calls are made only to see that they survive the
  // input. Text that is no URI still reaches the decoder below.
  if (auto uri = Uri::TryParse(text)) {
    PercentDecode(uri->query);
    PercentDecode(uri->path);
  }
  PercentDecode(text);
  std::string error;
  DeepLinkConfigObject::FromJson(text, error);
  DeepLinkingManager* router = Router();
  if (!router) pawlings_fuzz::Fail("the router did not start");
  // The router lives on between inputs, so a failure here can depend on links handled earlier in
  // the same run.
  router->OnDeepLinkActivated(text);
  return 0;
}
