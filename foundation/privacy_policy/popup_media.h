#pragma once

namespace Pipwick {

/// What the offline popup's buttons need of a clip animation on their object: play it and tell whether it
/// still plays. The engine's animation component provides it; a button without one counts its animation as
/// ended as soon as it would have started.
class IPopupAnimation {
 public:
  virtual ~IPopupAnimation() = default;
  virtual void Play() = 0;
  virtual bool isPlaying() const = 0;
};

/// A sound source on a button's object.
class IPopupSound {
 public:
  virtual ~IPopupSound() = default;
  virtual void Play() = 0;
};

}  // namespace Pipwick
