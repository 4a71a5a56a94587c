#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/game_object.h"
#include "engine/physics2d/physics2d.h"
#include "minigames/bubble_shooter/bubble_types.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace BubbleShooter {

struct GridTile;

/// One bubble of the shooter: in the field (kinematic, layer "Bubble", in a tile), loaded or flying from the
/// cannon (layer "PlayerBubble", no tile), falling after its cluster lost the top (layer "PlayerBubble",
/// dynamic), or flying to the progress bar.
///
/// Contacts: a falling bubble reaching "Bottom" hits the ground; a bubble reaching "Top" frees the cannon and
/// is destroyed; a free shot bubble (neither falling nor in a tile, on "PlayerBubble") touching a bubble of
/// the field takes a cell there and frees the cannon; any other contact plays one of the wall clips.
///
/// The object's name carries its cell once it takes a tile: "bubble, tilePos:(x, y, z)", for example
/// "bubble, tilePos:(-4, 2, 1)".
///
/// Content fields: "bubbleColor" ("Pink" ... "Special"), "bubbleType" ("Normal", "Coin"), "wallHitSounds" (clips).
class Bubble : public engine::Component, public engine::ICollisionHandler2D {
 public:
  static constexpr float FALL_GRAVITY = 1.5f;

  BubbleColorEnum bubbleColor = BubbleColorEnum::Pink;
  BubbleType type = BubbleType::Normal;
  std::vector<engine::AudioClip> wallHitSounds;
  bool isFalling = false;

  GridTile* Tile() const { return tile_; }
  /// Takes `tile` (null: none) and names the object after its cell.
  void SetTile(GridTile* tile);
  void ClearTile() { tile_ = nullptr; }
  static std::string NameFor(Cell cell);
  /// Puts `object` on the named layer; a name the layer table lacks leaves it where it is.
  static void SetLayerNamed(engine::GameObject* object, const char* layer);

  BubbleColorEnum GetBubbleColor() const { return bubbleColor; }
  BubbleType GetBubbleType() const { return type; }
  engine::Collider2D* GetCollider() const;
  engine::Rigidbody2D* Body() const;

  /// A push along the shot: the body turns dynamic.
  void ApplyShootForce(engine::Vector2 force);
  /// Bursts a bubble of the field: the tile emptied, the collider off, the body kinematic and still, and the
  /// flight to the progress bar. A bubble without a tile is only destroyed, when `destroyWithoutTile`.
  void DestroyBubble(bool destroyWithoutTile);
  /// The burst of a bubble already taken out of the field (its tile emptied by the field).
  void Burst();
  /// Falls out of the field: the tile forgotten, layer "PlayerBubble", a dynamic body with gravity 1.5.
  void Fall();
  /// Stops the body where it is and makes it kinematic.
  void Stop();

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void Load(const engine::Values& values) override;
  /// Bubbles rub on nothing and bounce off the side walls.
  void Awake() override;

 private:
  void HitGround();
  GridTile* tile_ = nullptr;
};

}  // namespace BubbleShooter
