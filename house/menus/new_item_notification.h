#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"

class LerpScale;

/// What a new-item badge announces.
enum class NotificationType { NewShopItem = 0, NewGame = 1 };

/// A badge's cycle: `CanBeEnabled` (hidden, may be shown) → `Enabled` (growing in, then pulsing) →
/// `Disabled` (shrinking away) → `CanBeEnabled`.
enum class NotificationState { Disabled = 0, CanBeEnabled = 1, Enabled = 2 };

/// The pulsing badge on a menu button that names a new game or an affordable pet. Shown, it grows from
/// nothing to `endScale` along a smooth damp and then pulses (its `lerpScale`, on the picture's object,
/// restarted whenever a pulse ends); hidden, it shrinks to nothing and may be shown again.
///
/// Content fields: "placeholder" (the picture's image), "lerpScale" (the pulse), "smoothTime", "endScale".
class NewItemNotification : public engine::Component {
 public:
  /// The box a badge picture is fitted into, keeping its aspect.
  static constexpr float CONST_MAX_SIZE = 100;

  engine::Ref<engine::Image> placeholder;
  engine::Ref<LerpScale> lerpScale;
  float smoothTime = 0.2f;
  float endScale = 1.2f;
  NotificationState state = NotificationState::CanBeEnabled;
  float scale = 0;
  float velocity = 0;
  NotificationType notificationType = NotificationType::NewShopItem;
  /// The picture shown; empty while hidden.
  std::string sprite;

  /// Plays `NotificationOn`, shows `picture` and grows in from nothing.
  void Show(NotificationType type, const std::string& picture);
  /// Forgets the picture, ends the pulse and shrinks away.
  void Hide();
  /// For a button on the badge: saves "notif_" + the shown picture's name = 1 (when one is shown), so the
  /// shop badge does not name that pet again; then as `Hide`.
  void HidePermanent();
  /// The placeholder shows `sprite`, fitted into 100 × 100 with its aspect kept (each side rounded down).
  /// A picture missing from the sprite table keeps the placeholder's size (the table logs it).
  void SetImage();
  /// Scale 0 at once.
  void ResetScale();

  void Load(const engine::Values& values) override;
  void Awake() override;
  void Update() override;

 private:
  bool PulseRunning() const;
  void ApplyScale();
};
