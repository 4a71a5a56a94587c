
/*
 * Ties engine types to the names that scene content uses for them, and sets the ordered list of
 * scene names the game is built from. One function registers components group by group and calls
 * the install step of the input, 2D physics and 3D physics layers along the way; the other hands
 * the scene names to the scene manager. Both only fill tables held elsewhere and keep no state
 * here. The strings are data that content depends on, so they matter as much as the types beside
 * them.
 */
#include "engine/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/canvas_scaler.h"
#include "engine/content.h"
#include "engine/engine_components.h"
#include "engine/grid.h"
#include "engine/input/input.h"
#include "engine/particle_system.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/hinge_joint2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics2d/spring_joint2d.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/physics3d/spring_joint.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "engine/skeleton/bone_follower.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/ratio_fitter.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/selectable.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/video/video_player.h"

namespace engine {

// The template argument selects the C++ type and the string is what content writes as a
// component's "type". The two can change independently: a class may be renamed while its string
// stays, but changing a string leaves content that still uses the old one without a match.
void RegisterEngineComponents() {
  // A plain component: useful in content as a marker and for objects that only carry delayed calls.
  ComponentRegistry::Register<Component>("Component");
  ComponentRegistry::Register<AudioSource>("AudioSource");
  ComponentRegistry::Register<Grid>("Grid");
  ComponentRegistry::Register<SkeletonAnimation>("SkeletonAnimation");
  ComponentRegistry::Register<BoneFollower>("BoneFollower");
  ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
  ComponentRegistry::Register<Animator>("Animator");

  // Touch input, cameras and the interface. Interface types carry the prefix "UI." in content, so that
  // game components may use the plain names.
  Input::Install();
  // Camera and VideoPlayer are not interface types, so they keep plain names although they sit in
  // this group.
  ComponentRegistry::Register<Camera>("Camera");
  ComponentRegistry::Register<VideoPlayer>("VideoPlayer");
  // From here to EventTrigger each name has the prefix, so a game may register its own "Button" or
  // "Text" without colliding with "UI.Button" or "UI.Text".
  ComponentRegistry::Register<RectTransform>("UI.RectTransform");
  ComponentRegistry::Register<Canvas>("UI.Canvas");
  ComponentRegistry::Register<CanvasScaler>("UI.CanvasScaler");
  ComponentRegistry::Register<CanvasGroup>("UI.CanvasGroup");
  ComponentRegistry::Register<GraphicRaycaster>("UI.GraphicRaycaster");
  ComponentRegistry::Register<EventSystem>("UI.EventSystem");
  ComponentRegistry::Register<Image>("UI.Image");
  ComponentRegistry::Register<SkeletonGraphic>("UI.SkeletonGraphic");
  ComponentRegistry::Register<RawImage>("UI.RawImage");
  ComponentRegistry::Register<Text>("UI.Text");
  ComponentRegistry::Register<Button>("UI.Button");
  ComponentRegistry::Register<Toggle>("UI.Toggle");
  ComponentRegistry::Register<Dropdown>("UI.Dropdown");
  ComponentRegistry::Register<ScrollRect>("UI.ScrollRect");
  ComponentRegistry::Register<Scrollbar>("UI.Scrollbar");
  ComponentRegistry::Register<LayoutElement>("UI.LayoutElement");
  ComponentRegistry::Register<InputField>("UI.InputField");
  ComponentRegistry::Register<GridLayoutGroup>("UI.GridLayoutGroup");
  ComponentRegistry::Register<HorizontalLayoutGroup>("UI.HorizontalLayoutGroup");
  ComponentRegistry::Register<AspectRatioFitter>("UI.AspectRatioFitter");
  ComponentRegistry::Register<EventTrigger>("UI.EventTrigger");

  // 2D physics.
  Physics2D::Install();
  // The 2D suffix is part of the name and keeps the two physics sets apart: "BoxCollider2D" here
  // and "BoxCollider" in the 3D group are different types.
  ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D");
  ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
  ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D");
  ComponentRegistry::Register<PolygonCollider2D>("PolygonCollider2D");
  ComponentRegistry::Register<HingeJoint2D>("HingeJoint2D");
  ComponentRegistry::Register<SpringJoint2D>("SpringJoint2D");

  // 3D physics.
  Physics::Install();
  ComponentRegistry::Register<Rigidbody>("Rigidbody");
  ComponentRegistry::Register<SphereCollider>("SphereCollider");
  ComponentRegistry::Register<BoxCollider>("BoxCollider");
  ComponentRegistry::Register<SpringJoint>("SpringJoint");

  // World renderers.
  ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
  // Text in the world is "TextMesh", a separate type from the interface's "UI.Text".
  ComponentRegistry::Register<TextMesh>("TextMesh");
  ComponentRegistry::Register<MeshFilter>("MeshFilter");
  ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
  ComponentRegistry::Register<LineRenderer>("LineRenderer");
}

void UseGameBuildList() {
  // A scene's build index is its position in this list, counted from 0: "Start" is 1, "Game" is 2
  // and "Subscription_Screen" is 9. Inserting, removing or reordering a name shifts the index of
  // those after it, so a new scene that must not disturb existing indices goes at the end.
  SceneManager::SetBuildList(
      {"PipwickIntro", "Start", "Game", "Jumper", "Drawing", "Basketball", "PostCard", "Football", "BubbleShooter",
       // The games hub's screens, each in a landscape and a portrait variant.
       "Subscription_Screen", "Subscription_Screen_Portrait", "Parental_Gate_Screen", "Parental_Gate_Screen_Portrait",
       "Signin_Screen", "Signin_Screen_Portrait", "Subscription_Games_Screen", "Subscription_Games_Screen_Portrait"});
}

}  // namespace engine
