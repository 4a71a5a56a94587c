#pragma once

#include "engine/game_object.h"
#include "foundation/deep_links/deep_link_controller.h"

namespace Pipwick::DeepLinking {

/// The game's controller of deep links: it serves "didured://pipwick/..." and has no routes yet, so such a
/// link is accepted and reaches no method.
class DeepLinkingController : public engine::Component, public IDeepLinkController {
 public:
  std::optional<DLControllerAttribute> ControllerAttribute() const override {
    return DLControllerAttribute{"didured", "pipwick"};
  }
  void DeclareRoutes(RouteTable&) override {}
  std::string TypeName() const override { return "Pipwick.DeepLinking.DeepLinkingController"; }
};

}  // namespace Pipwick::DeepLinking
