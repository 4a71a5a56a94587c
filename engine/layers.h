#pragma once

#include <initializer_list>
#include <string>

namespace engine {

/// The named object layers: the packaged table `resources/layers.json` ({"layers": ["Default", ...]}, the
/// position in the list being the layer number, 0 to 31) read on first use. Objects in content name their
/// layer by number or by name ("layer": "Ground"); queries take a mask with bit n set for layer n.
class LayerMask {
 public:
  /// Every layer.
  static constexpr int Everything = ~0;

  /// The number of the layer named `name`; −1 when the table has no such layer.
  static int NameToLayer(const std::string& name);
  /// The name of layer `layer`; "" for a number without a name.
  static std::string LayerToName(int layer);
  /// The mask of the named layers; names the table lacks add nothing (one warning each).
  static int GetMask(std::initializer_list<std::string> names);
};

}  // namespace engine
