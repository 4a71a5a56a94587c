#pragma once

/// The title's panel ad as the title scene sees it. The ad library's panel component implements it; the
/// title finds it as a component of the object its content names.
class IPanelAd {
 public:
  virtual ~IPanelAd() = default;
  /// Takes the panel down and stops asking for it.
  virtual void Hide() = 0;
};
