#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/game_object.h"
#include "foundation/deep_links/deep_link_config.h"
#include "foundation/deep_links/deep_link_controller.h"

namespace Pipwick::DeepLinking {

/// One registered route: the controller object, its route method and the method's declaration.
struct RouteMethodInstance {
  IDeepLinkController* class_instance = nullptr;
  std::weak_ptr<engine::Object> life;  // set when the controller is an engine object
  bool hasLife = false;
  RouteMethod method;
  DLRouteAttribute route_attribute;
};

/// Receives the links that open or resume the app, `<scheme>://<authority>/<route>?<name>=<value>&...`, and
/// calls the route method of a registered controller for each link enabled for the current platform.
/// Parameters are bound by name from the link's query and converted by their types, independent of the
/// device's culture. Only methods that a controller declared as routes can be reached.
///
/// Content values: "deep_link_config" (the name of a packaged resource holding the link table, or the table
/// itself; absent: every link is ignored) and "controllers" (objects whose controller components are
/// registered at start, in order).
class DeepLinkingManager : public engine::Component {
 public:
  static DeepLinkingManager* instance();

  /// Registers one controller; see the class comment of `IDeepLinkController`.
  void RegisterController(IDeepLinkController* controller);
  /// Handles one link text.
  void OnDeepLinkActivated(const std::string& link);

  void Load(const engine::Values& values) override;
  void Awake() override;
  void OnDestroy() override;

  std::optional<DeepLinkConfigObject> deep_link_config;
  std::vector<engine::GameObject*> controllers;
  std::string current_platform;
  std::vector<DeepLinkData> enabled_deep_links;
  std::vector<IDeepLinkController*> deep_link_controller_instances;
  std::unordered_map<DLControllerAttribute, std::vector<RouteMethodInstance>, DLControllerAttributeHash>
      controller_routes;

 private:
  int subscription_ = 0;
  bool subscribed_ = false;
};

}  // namespace Pipwick::DeepLinking
