#pragma once

#include <memory>
#include <string>

#include "engine/skeleton/skeleton.h"
#include "engine/ui/graphic.h"

namespace engine {

/// A skeleton drawn on the interface, posed but not animated: it shows one skin of packaged skeleton
/// data in the pose code leaves it in, tinted by the graphic's `color` (white draws it as it is; the
/// alpha fades it). Like every graphic it keeps what it would draw: the skeleton and the tint.
///
/// Content values: "skeletonDataAsset" (packaged skeleton data name), "initialSkinName" (default
/// "default"), and the graphic's "color" and "raycastTarget". Without valid data the graphic stays
/// invalid: `skeleton()` is null (the data's loader wrote the log line).
class SkeletonGraphic : public Graphic {
 public:
  SkeletonGraphic() { raycastTarget = false; }

  std::string skeletonDataAsset;
  std::string initialSkinName = "default";

  /// Builds the skeleton from `skeletonDataAsset` in its setup pose with `initialSkinName` (once; again
  /// with `overwrite`). Runs when the component is created; callers that change the fields in code call it
  /// themselves.
  void Initialize(bool overwrite = false);
  bool valid() const { return skeleton_ != nullptr; }
  Skeleton* skeleton() { return skeleton_.get(); }
  const Skeleton* skeleton() const { return skeleton_.get(); }
  /// Name of the skin shown; empty while invalid.
  std::string SkinName() const;

  void Load(const Values& values) override;
  void Awake() override { Initialize(); }

 private:
  std::unique_ptr<Skeleton> skeleton_;
};

}  // namespace engine
