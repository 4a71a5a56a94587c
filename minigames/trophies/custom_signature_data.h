#pragma once

#include <nlohmann/json.hpp>

#include "engine/math.h"

/// One signature slot of a shirt design: where the signature sits on the shirt (world units, local to
/// the shirt) and its colour.
struct CustomSignatureData {
  engine::Vector3 localPos;
  engine::Color signatureColor = engine::Color::black();

  CustomSignatureData() = default;
  CustomSignatureData(engine::Vector3 pos, engine::Color color) : localPos(pos), signatureColor(color) {}
};

/// Content form: {"localPos": [x, y, z], "signatureColor": [r, g, b, a]}; a missing member keeps its
/// default. False for anything but an object.
bool ReadContentValue(const nlohmann::json& j, CustomSignatureData& out);
