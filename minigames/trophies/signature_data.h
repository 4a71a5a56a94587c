#pragma once

#include "engine/math.h"
#include "engine/ref.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"

/// One signature slot on a shirt: a sprite in the house, an interface image in the win popup. `Init`
/// puts the signature where its design says, in its colour; on the popup the position is scaled from
/// world units to popup pixels (× `POPUP_PIXELS_PER_UNIT`).
///
/// Content fields: "localPos", "signatureColor".
class SignatureData : public engine::Component {
 public:
  static constexpr float POPUP_PIXELS_PER_UNIT = 124;

  engine::Vector3 localPos;
  engine::Color signatureColor = engine::Color::black();

  void Init();
  /// Records the slot's local position and sprite colour (sprite slots only): the authoring tool's read.
  void FillData();

  void Load(const engine::Values& values) override;
  void Awake() override;

 private:
  engine::Ref<engine::SpriteRenderer> sprite_;
  engine::Ref<engine::Image> image_;
};
