#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/tween/tween.h"
#include "minigames/bubble_shooter/bubble_field.h"
#include "minigames/bubble_shooter/field_generation.h"
#include "minigames/bubble_shooter/hex_layout.h"
#include "minigames/bubble_shooter/preset.h"

namespace engine {
class Camera;
class Grid;
}  // namespace engine

namespace BubbleShooter {

class Bubble;

/// A bubble kind: from which level it is available, its kind and colour, and its object template.
struct BubbleItem {
  int availableFromLevel = 0;
  BubbleType type = BubbleType::Normal;
  BubbleColorEnum colorName = BubbleColorEnum::Pink;
  engine::Prefab bubble;
};

/// The scene side of the field: the bubbles' objects over a `BubbleField`, under the grid object that moves
/// so that the lowest bubble sits just below the middle of the view. Presets are generated on top while the
/// top row shows; shot bubbles attach, groups of three or more of a colour burst and fly to the progress
/// bar, clusters that lost the top row fall, and fallen bubbles reaching the ground count (normal ones) or
/// pay a coin (coin bubbles). The scene's single instance is `Instance`; a second one destroys itself.
///
/// The top row's height (more field) and the lowest bubble's height (field movement) are taken from the
/// cells' real positions in the grid (rows `cellSize.y` apart), not from the row numbers.
///
/// Content fields: "width", "grid" (ref to the object with the "Grid" component, parent of the field's
/// bubbles), "bubbleItems" ([{"availableFromLevel", "type", "colorName", "bubble": template}]), "coinBubble"
/// (one such record), "bubblePresets" (presets), "camera" (ref), "attachSound", "burstSound",
/// "fewFallSound", "manyFallSound", "bubbleScale", "burstEffect", "groundHitEffect" (templates).
class BubbleGenerator : public engine::Component {
 public:
  static BubbleGenerator* Instance();

  static constexpr float START_Y = 15;
  static constexpr float MOVE_SECONDS = 0.3f;
  static constexpr float LOWEST_BELOW_CENTRE = 0.05f;  // × the orthographic size
  static constexpr float FLIGHT_SECONDS = 0.7f;
  static constexpr float COLLECTED_SHRINK_SECONDS = 0.3f;
  static constexpr float COIN_SHRINK_SECONDS = 0.4f;
  static constexpr float EFFECT_SECONDS = 0.5f;

  int width = 10;
  engine::Ref<engine::Grid> grid;
  std::vector<BubbleItem> bubbleItems;
  BubbleItem coinBubble;
  std::vector<PresetScriptableObject> bubblePresets;
  engine::Ref<engine::Camera> camera;
  engine::AudioClip attachSound, burstSound, fewFallSound, manyFallSound;
  engine::Vector3 bubbleScale{1, 1, 1};
  engine::Prefab burstEffect, groundHitEffect;

  /// The game starts at `currentLevel`: the kinds and presets of that level, the grid at y 15, two presets.
  void Init(int currentLevel);
  void GenerateBubblePreset(const PresetScriptableObject& preset);
  /// A shot bubble came to rest at world point `at`: it takes the cell there (or the nearest free one), then
  /// the burst check and the recount run.
  void AttachNewBubble(Bubble* bubble, engine::Vector3 at);
  /// Takes `bubble` out of its tile (its object stays).
  void TakeOut(Bubble* bubble);
  /// Moves the grid object (0.3 s, ease in back) so that the lowest bubble sits at the camera's y − 0.05 ×
  /// its orthographic size; a running move is cancelled.
  void UpdateGridPos();
  /// A burst bubble: a normal one flies to the progress bar and counts, a coin one is only destroyed.
  void BubbleCollected(Bubble* bubble);
  /// A falling bubble reached the ground.
  void OnBubbleGroundHit(Bubble* bubble);
  /// The cannon's next kind (never the same as the last draw, while there is another).
  const BubbleItem* GetRandomAvailableColor();
  const BubbleItem* GetBubbleItemByColor(BubbleColorEnum color) const;
  void ShowBurstEffect(engine::Vector3 at);
  void ShowGroundHitEffect(engine::Vector3 at);

  BubbleField& Field() { return field_; }
  const HexLayout& Layout() const { return layout_; }
  engine::Transform* GridTransform() const;
  /// Bubbles placed in tiles.
  const std::vector<Bubble*>& BubblesInGrid() const { return bubblesInGrid_; }
  const std::vector<BubbleItem>& AvailableBubbleItems() const { return availableBubbleItems_; }
  const FallSounds& Falls() const { return falls_; }
  bool generationStarted = false;

  void Load(const engine::Values& values) override;
  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void Place(GridTile* tile, Bubble* bubble);
  void Remove(Bubble* bubble);
  void FlyToProgressBar(Bubble* bubble);
  float TopRowWorldY() const;
  const PresetScriptableObject* DrawPreset();

  BubbleField field_;
  HexLayout layout_;
  std::unique_ptr<CoinBatch> coins_;
  RandomKindPicker picker_;
  FallSounds falls_;
  std::vector<BubbleItem> availableBubbleItems_;
  std::vector<PresetScriptableObject> availableBubblePresets_;
  std::vector<Bubble*> bubblesInGrid_;
  engine::Tween move_;
  bool duplicate_ = false;
};

}  // namespace BubbleShooter
