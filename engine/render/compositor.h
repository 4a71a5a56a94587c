#pragma once

namespace engine {

class Camera;

/// A CPU stand-in for the renderer, enough to turn what a camera sees into pixels: it draws into a
/// camera's target texture (`Camera::targetTexture`) and nowhere else.
///
/// One draw of a camera: the target is created when needed (its pixels are not cleared); the handlers of
/// the camera's object (`ICameraRenderHandler`) hear `OnPreRender`; every visible `SpriteRenderer` with
/// pixels (`SpriteTable::Pixels`) and every visible `MeshRenderer`, on a layer of the camera's `cullingMask`, whose material has a "_ColorTex" or a
/// main texture with pixels is drawn, if its quad meets the camera's orthographic view (aspect = the
/// target's width ÷ height; a perspective camera draws nothing); then `OnPostRender`.
///
/// Quads: a sprite covers width ÷ pixelsPerUnit by height ÷ pixelsPerUnit local units around its
/// object's origin (mirrored by `flipX`), tinted by its `color`; a mesh renderer covers the local unit
/// square −0.5 .. 0.5 (the headless engine ignores its mesh), with the material's "_ColorTex" drawn first
/// and the main texture over it. The quad follows its object's position, rotation and scale. Each target
/// pixel whose centre lies inside a quad takes the texel under it (point sampling) and blends it over
/// what is there: colour = src × a + dst × (1 − a), alpha = a + dst alpha × (1 − a).
///
/// Order: by `sortingOrder`, then farther from the camera (along its forward axis) first, then in
/// creation order, so a higher order and a nearer object lie on top.
class Compositor {
 public:
  /// Draws `camera` into its target now (nothing without a target).
  static void Render(Camera& camera);
  /// From the first camera's creation on, every active, enabled camera with a target is drawn once a
  /// frame, after the late frame steps. Cameras call this; it is idempotent.
  static void HookFrames();
};

}  // namespace engine
