#pragma once

#include "engine/game_object.h"
#include "engine/ref.h"

class PopupBase;

/// A popup's close button: `Close` hides `popup` and plays the exit sound.
class UIButtonClosePopupOnClick : public engine::Component {
 public:
  engine::Ref<PopupBase> popup;

  void Close();
  void Load(const engine::Values& values) override;
};
