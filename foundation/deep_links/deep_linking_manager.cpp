/*
 * Turns an activated link into a call of a controller's route method. Load stores the table and
 * controllers that Awake then uses: it collects the enabled links, registers the controllers,
 * subscribes to link events and handles a waiting launch link. In OnDeepLinkActivated a link must
 * pass the URI parse, the enabled links, the declaration lookup, the route match, the life check
 * and the query parse before its arguments are converted.
 */
#include "foundation/deep_links/deep_linking_manager.h"

#include "engine/content.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "foundation/deep_links/uri_extensions.h"
#include "foundation/platform_utils.h"
#include "foundation/sdk_debug.h"
#include "platform/app_links.h"

namespace Pipwick::DeepLinking {
namespace {

engine::Ref<DeepLinkingManager>& Instance() {
  static engine::Ref<DeepLinkingManager> instance;
  return instance;
}

engine::ProcessState::Registrar reset("Pipwick::DeepLinkingManager", [] { Instance() = nullptr; }, 100);

void Log(const std::string& message) { SDKDebug::Log(SDKDebug::ServiceName::DeepLinking, message); }

// An inline table is turned back into text so that both forms go through FromJson. An empty name
// or another JSON type gives no table without a log line; a missing or broken table is logged as
// an error.
std::optional<DeepLinkConfigObject> ReadConfig(const nlohmann::json& value) {
  std::string text, error;
  if (value.is_string()) {
    std::string name = value.get<std::string>();
    if (name.empty()) return std::nullopt;
    if (!engine::Files::LoadResourceText(name, text)) {
      engine::Log::Error("DeepLinkingManager: the link table '" + name + "' is not packaged; every link is ignored");
      return std::nullopt;
    }
  } else if (value.is_object()) {
    text = value.dump();
  } else {
    return std::nullopt;
  }
  auto config = DeepLinkConfigObject::FromJson(text, error);
  if (!config) engine::Log::Error("DeepLinkingManager: the link table is broken (" + error + "); every link is ignored");
  return config;
}

}  // namespace

DeepLinkingManager* DeepLinkingManager::instance() { return Instance().get(); }

void DeepLinkingManager::Load(const engine::Values& values) {
  Component::Load(values);
  if (values.Has("deep_link_config")) deep_link_config = ReadConfig(values.Raw()["deep_link_config"]);
  values.Get("controllers", controllers);
}

void DeepLinkingManager::Awake() {
  // A second manager leaves before it subscribes or replaces the instance, so the first stays in
  // charge and no link is handled twice.
  if (Instance()) {
    engine::Destroy(gameObject());
    return;
  }
  Instance() = this;
  SDKDebug::InitDebugService(SDKDebug::ServiceName::DeepLinking);
  enabled_deep_links.clear();
  deep_link_controller_instances.clear();
  controller_routes.clear();
  current_platform = PlatformUtils::GetCurrentPlatformName();
  if (current_platform.empty()) current_platform = "unknown";

  if (deep_link_config) {
    for (auto& platform : deep_link_config->platform_deep_link_data) {
      if (!platform.enabled || platform.platform != current_platform) continue;
      for (auto& link : platform.deep_links)
        if (link.enabled) enabled_deep_links.push_back(link);
    }
  }

  for (auto* object : controllers)
    RegisterController(object ? object->GetComponent<IDeepLinkController>() : nullptr);

  // The handler goes through a Ref that it tests on each call, not a bare `this`, so it does
  // nothing once the Ref yields no manager.
  engine::Ref<DeepLinkingManager> self(this);
  subscription_ = platform::AppLinks::deepLinkActivated().Add([self](const std::string& link) {
    if (self) self->OnDeepLinkActivated(link);
  });
  subscribed_ = true;
  // This has to follow the setup above: handled earlier, a launch link would find no enabled entry
  // and be dropped.
  if (!platform::AppLinks::absoluteURL().empty()) OnDeepLinkActivated(platform::AppLinks::absoluteURL());
  engine::DontDestroyOnLoad(gameObject());
}

void DeepLinkingManager::OnDestroy() {
  // A duplicate that left Awake early never subscribed. The flag stops it from removing an id it
  // does not own, and the comparison below stops it from clearing the first manager's instance.
  if (subscribed_) platform::AppLinks::deepLinkActivated().Remove(subscription_);
  subscribed_ = false;
  if (Instance().get() == this) Instance() = nullptr;
}

void DeepLinkingManager::RegisterController(IDeepLinkController* controller) {
  if (!controller) {
    Log("[DeepLinking] Error! Cannot register a null controller");
    return;
  }
  for (auto* known : deep_link_controller_instances) {
    if (known == controller) {
      Log("[DeepLinking] Warning! Deep link controller of type '" + controller->TypeName() + "' already registered");
      return;
    }
  }
  // Listed before the declaration is checked, so a controller without one stays in the list and a
  // second attempt gets the warning above.
  deep_link_controller_instances.push_back(controller);
  auto declaration = controller->ControllerAttribute();
  if (!declaration) {
    Log("[DeepLinking] Error! Cannot register controller. Class '" + controller->TypeName() + "' is missing " +
        "DLControllerAttribute");
    return;
  }
  RouteTable table;
  controller->DeclareRoutes(table);
  // A controller need not be an engine object. For one that is not, the end of its life cannot be
  // noticed here, so it must outlive its routes.
  auto* object = dynamic_cast<engine::Object*>(controller);
  for (auto& method : table.methods()) {
    RouteMethodInstance route;
    route.class_instance = controller;
    if (object) {
      route.life = object->weak_from_this();
      route.hasLife = true;
    }
    route.method = method;
    route.route_attribute = method.route_attribute;
    // Controllers with equal declarations share one list in registration order, so the earliest
    // wins when routes repeat. A controller without routes creates no key.
    controller_routes[*declaration].push_back(std::move(route));
  }
}

void DeepLinkingManager::OnDeepLinkActivated(const std::string& link) {
  auto uri = Uri::TryParse(link);
  if (!uri) {
    engine::Log::Warning("DeepLinkingManager::OnDeepLinkActivated: the link is not an absolute URI; it is dropped");
    return;
  }
  bool enabled = false;
  for (auto& data : enabled_deep_links)
    if (data.Matches(*uri)) {
      enabled = true;
      break;
    }
  if (!enabled) return;
  auto routes = controller_routes.find(DLControllerAttribute{uri->scheme, uri->authority});
  if (routes == controller_routes.end()) return;
  const std::string route = TrimSlashes(uri->path);
  RouteMethodInstance* target = nullptr;
  for (auto& entry : routes->second)
    if (TrimSlashes(entry.route_attribute.route) == route) {
      target = &entry;
      break;
    }
  if (!target) return;
  if (target->hasLife) {
    // A destroyed object may still be held in memory elsewhere, so an expired pointer and the
    // destroyed mark both count as gone.
    auto life = target->life.lock();
    if (!life || life->IsDestroyed()) {
      engine::Log::Warning("DeepLinkingManager::OnDeepLinkActivated: the controller of the route is gone");
      return;
    }
  }

  auto query = UriExtensions::ParseQueryString(*uri);
  if (!query) {
    engine::Log::Warning("DeepLinkingManager::OnDeepLinkActivated: the link repeats a query parameter; it is dropped");
    return;
  }
  std::vector<std::any> args;
  for (auto& parameter : target->method.parameters) {
    auto it = query->find(parameter.name);
    if (it == query->end()) {
      // The fallback holds a value of the parameter's own type; an empty std::any would make the
      // any_cast in the route call throw.
      args.push_back(parameter.empty());
      continue;
    }
    std::string error;
    // Decoding comes after the query has been split, so an encoded "&" (%26) stays part of its
    // value.
    std::any value = parameter.convert(PercentDecode(it->second), error);
    if (!value.has_value()) {
      Log("[DeepLinking] Error! Provided parameter " + parameter.name + " cannot be converted to " +
          parameter.typeName + ". \nFull message: " + error);
      value = parameter.empty();
    }
    args.push_back(std::move(value));
  }
  try {
    target->method.invoke(target->class_instance, args);
  } catch (const std::exception& e) {
    engine::Log::Exception("DeepLinkingManager: route " + target->method.name + " exception: " + e.what());
  }
}

}  // namespace Pipwick::DeepLinking
