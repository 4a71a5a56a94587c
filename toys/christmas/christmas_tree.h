#pragma once

#include <vector>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/ui/ui_action.h"

class TreeDecoration;

/// The tree popup, where collected decorations are hung on a large picture of the tree. Closing it copies
/// the placed decorations, scaled down, onto the tree standing in the room (replacing what hung there)
/// and saves their positions. Registers itself as `Instance` when created.
///
/// Content fields: "decorationTree" (the tree picture), "gameTree", "placedDecorationsTransform",
/// "gameTreeDecorations", "decorationPlaceholders", "decorations" (objects). Controls call "Close" and "RemoveTrash" by name.
class ChristmasTree : public engine::Component, public engine::IUIActionTarget {
 public:
  /// Scale of a decoration copied onto the room's tree, on x and y.
  static constexpr float GAME_DECORATION_SCALE = 0.9f;

  static ChristmasTree* Instance();
  /// Depth given to the last decoration placed: starts at 0 in every process and only decreases.
  static float zPosCounter;
  /// Each placement lies 0.01 in front of the one before: the counter less 0.01.
  static float GetNewPosZ();

  engine::Ref<engine::GameObject> decorationTree;
  engine::Ref<engine::GameObject> gameTree;
  engine::Ref<engine::GameObject> placedDecorationsTransform;
  engine::Ref<engine::GameObject> gameTreeDecorations;
  engine::Ref<engine::GameObject> decorationPlaceholders;
  engine::Ref<engine::GameObject> decorations;

  /// Tops up the box: every slot under `decorationPlaceholders` makes the copies its collected count lacks.
  void Open();
  /// Every decoration still in the box returns to its slot at once; then the placed ones are copied onto
  /// the room's tree and saved.
  void Close();
  /// Every decoration in the box stops where it flies and goes back to its `origin`.
  void RemoveTrash();
  /// The room's tree shows exactly the popup's placed decorations: the old copies go first.
  void ReflectDecorationsToGame();
  /// Writes the placed decorations' names and world positions, in child order.
  void SaveDecorations();

  void Awake() override;
  void Load(const engine::Values& values) override;
  bool InvokeAction(const std::string& method) override;

 private:
  std::vector<TreeDecoration*> BoxDecorations() const;
};
