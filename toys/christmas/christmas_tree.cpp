/*
 * Turns what hangs on the popup's picture into copies on the room's tree and into one saved text.
 * The children of `placedDecorationsTransform` are the source of both results, so their order
 * decides the order of the copies and of the text. Closing sends the box's decorations home,
 * rebuilds the room's copies and then saves. The current instance and the depth counter are static
 * and are put back by a registered reset.
 */
#include "toys/christmas/christmas_tree.h"

#include <vector>

#include "engine/content.h"
#include "engine/process_state.h"
#include "engine/render/renderer.h"
#include "engine/tween/motion.h"
#include "engine/ui/graphic.h"
#include "foundation/saved_data.h"
#include "toys/christmas/christmas_keys.h"
#include "toys/christmas/tree_decoration.h"
#include "toys/christmas/tree_decoration_placeholder.h"
#include "toys/christmas/tree_decorations_text.h"

float ChristmasTree::zPosCounter = 0;

namespace {

engine::Ref<engine::Component>& InstanceSlot() {
  static engine::Ref<engine::Component> slot;
  return slot;
}
// Both values are static, so without this reset a restarted process would go on from the old
// depth, such as -0.03, instead of 0.
engine::ProcessState::Registrar reset("ChristmasTree", [] {
  InstanceSlot() = nullptr;
  ChristmasTree::zPosCounter = 0;
});

}  // namespace

ChristmasTree* ChristmasTree::Instance() { return static_cast<ChristmasTree*>(InstanceSlot().get()); }

float ChristmasTree::GetNewPosZ() {
  zPosCounter -= 0.01f;
  return zPosCounter;
}

void ChristmasTree::Awake() { InstanceSlot() = this; }

void ChristmasTree::Open() {
  engine::GameObject* slots = decorationPlaceholders.get();
  if (!slots) return;
  for (int i = 0; i < slots->transform()->childCount(); ++i)
    if (auto* slot = slots->transform()->GetChild(i)->gameObject()->GetComponent<TreeDecorationPlaceholder>())
      slot->HandleSpawns();
}

// The list is complete before a caller moves anything, so its loop does not depend on the box
// keeping its children. Hidden decorations are included, children without a TreeDecoration are
// not, and a missing box gives an empty list.
std::vector<TreeDecoration*> ChristmasTree::BoxDecorations() const {
  std::vector<TreeDecoration*> found;
  if (engine::GameObject* box = decorations.get())
    for (int i = 0; i < box->transform()->childCount(); ++i)
      if (auto* decoration = box->transform()->GetChild(i)->gameObject()->GetComponent<TreeDecoration>())
        found.push_back(decoration);
  return found;
}

void ChristmasTree::RemoveTrash() {
  for (TreeDecoration* decoration : BoxDecorations()) {
    // Stopped first, so that a flight under way does not pull against the move to `origin`.
    engine::Motion::Stop(decoration->gameObject());
    decoration->MoveTo(decoration->origin);
  }
}

void ChristmasTree::Close() {
  for (TreeDecoration* decoration : BoxDecorations()) decoration->ReturnToOrigin(true);
  ReflectDecorationsToGame();
  SaveDecorations();
}

void ChristmasTree::ReflectDecorationsToGame() {
  // Without one of these objects the room's tree stays as it is; Close still goes on to save.
  if (!gameTreeDecorations || !placedDecorationsTransform || !decorationTree) return;
  engine::Transform* room = gameTreeDecorations->transform();
  // At once, so that the copies below are the only children from here on.
  while (room->childCount() > 0) engine::DestroyImmediate(room->GetChild(room->childCount() - 1)->gameObject());
  engine::Transform* picture = decorationTree->transform();
  // Only x is read, so the picture must be scaled evenly on its axes. 0 becomes 1 to keep the
  // division below defined.
  float scale = picture->lossyScale().x;
  if (scale == 0) scale = 1;
  engine::Transform* placed = placedDecorationsTransform->transform();
  for (int i = 0; i < placed->childCount(); ++i) {
    engine::GameObject* decoration = placed->GetChild(i)->gameObject();
    engine::GameObject* copy = engine::Content::Instantiate(decoration, room);
    if (!copy) continue;
    copy->SetName(decoration->name());
    // With the picture at (100, 100) scaled 2, a decoration at (400, 300) is offset by (300, 200)
    // and lands at (1.5, 1) in the room. Depth is divided the same way.
    engine::Vector3 offset = decoration->transform()->position() - picture->position();
    copy->transform()->SetLocalPosition(offset / scale / 100.0f);
    copy->transform()->SetLocalScale({GAME_DECORATION_SCALE, GAME_DECORATION_SCALE, 1});
    std::string sprite;
    if (auto* image = copy->GetComponent<engine::Image>()) {
      // Read before the image is destroyed; a copy without an image gets an empty sprite name.
      sprite = image->sprite;
      engine::DestroyImmediate(image);
    }
    if (auto* drag = copy->GetComponent<TreeDecoration>()) engine::DestroyImmediate(drag);
    copy->AddComponent<engine::SpriteRenderer>()->sprite = sprite;
  }
}

void ChristmasTree::SaveDecorations() {
  std::vector<SavedTreeDecoration> saved;
  if (engine::GameObject* placed = placedDecorationsTransform.get())
    for (int i = 0; i < placed->transform()->childCount(); ++i) {
      engine::Transform* t = placed->transform()->GetChild(i);
      engine::Vector3 p = t->position();
      saved.push_back({t->gameObject()->name(), p.x, p.y, p.z});
    }
  Pipwick::SavedData::SetString(ChristmasKeys::TREE_DECORATIONS, TreeDecorationsText::Format(saved));
}

void ChristmasTree::Load(const engine::Values& v) {
  v.Get("decorationTree", decorationTree);
  v.Get("gameTree", gameTree);
  v.Get("placedDecorationsTransform", placedDecorationsTransform);
  v.Get("gameTreeDecorations", gameTreeDecorations);
  v.Get("decorationPlaceholders", decorationPlaceholders);
  v.Get("decorations", decorations);
}

bool ChristmasTree::InvokeAction(const std::string& method) {
  if (method == "Close") {
    Close();
    return true;
  }
  if (method == "RemoveTrash") {
    RemoveTrash();
    return true;
  }
  return false;
}
