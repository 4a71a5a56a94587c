// The tree controller's share of the tree decorating: the saved decorations at start and the check that
// they lie on the tree.
#include "engine/content.h"
#include "engine/log.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "foundation/saved_data.h"
#include "house/world.h"
#include "toys/christmas/christmas_content_controller.h"
#include "toys/christmas/christmas_keys.h"
#include "toys/christmas/christmas_tree.h"
#include "toys/christmas/tree_decoration.h"
#include "toys/christmas/tree_decoration_placeholder.h"
#include "toys/christmas/tree_decorations_text.h"

using Pipwick::SavedData;

namespace {

// Callers divide by the result, so a missing picture or a zero scale gives 1. Only the x scale is
// read and is used for both axes.
float PictureScale(const engine::GameObject* picture) {
  float scale = picture ? picture->transform()->lossyScale().x : 1;
  return scale == 0 ? 1 : scale;
}

// An empty reference counts as the origin, so callers can subtract positions without checking
// first.
engine::Vector3 PositionOf(const engine::Ref<engine::GameObject>& go) {
  return go ? go->transform()->position() : engine::Vector3{};
}

}  // namespace

// `treeGUIPos` must be settled before the first entry is placed, because the room's copies are
// measured from it. It is the present picture's position for the current layout.
void ChristmasContentController::LoadDecorations() {
  treeSpawnsConfirmed = false;
  treeGUIPos = PositionOf(treeGUI);
  std::string text;
  bool olderLayout = false;
  if (SavedData::HasKey(ChristmasKeys::TREE_DECORATIONS)) {
    text = SavedData::GetString(ChristmasKeys::TREE_DECORATIONS, "");
  } else {
    // A last run on December 1 to 7 marks the older layout, whose positions were taken against
    // `oldTreeGUI`. This leaves `treeGUIPos` different from the present picture's position, which
    // is the condition `ChangeDecorationPlacements` tests before it moves anything.
    engine::DateTime lastRun = World::ReadLastTime();
    if (lastRun.Month() == 12 && lastRun.Day() <= 7 && oldTreeGUI) {
      treeGUIPos = PositionOf(oldTreeGUI);
      olderLayout = true;
    }
    if (!SavedData::HasKey(ChristmasKeys::TREE_DECORATIONS_OLD)) return;
    text = SavedData::GetString(ChristmasKeys::TREE_DECORATIONS_OLD, "");
  }
  engine::Transform* templates = decorationsGUI ? decorationsGUI->transform() : nullptr;
  for (const SavedTreeDecoration& entry : TreeDecorationsText::Parse(text)) {
    engine::Transform* found = nullptr;
    // By a child's name only: a saved text never walks a path.
    for (int i = 0; templates && !found && i < templates->childCount(); ++i)
      if (templates->GetChild(i)->gameObject()->name() == entry.name) found = templates->GetChild(i);
    // With no `decorationsGUI` each entry ends up here; the remaining entries are still tried.
    if (!found) {
      engine::Log::Warning("ChristmasContentController::LoadDecorations: no decoration named \"" + entry.name +
                           "\", skipped");
      continue;
    }
    PlaceSavedDecoration(found->gameObject(), {entry.x, entry.y, entry.z}, olderLayout);
  }
}

// One saved entry becomes up to two copies, a sprite on the room's tree and a picture in the
// popup. Either parent may be unset, and then only that copy is left out.
void ChristmasContentController::PlaceSavedDecoration(engine::GameObject* original, engine::Vector3 saved,
                                                      bool olderLayout) {
  // Counted on the template's slot, once per saved entry and not once per copy.
  if (auto* drag = original->GetComponent<TreeDecoration>(); drag && drag->placeholder)
    if (auto* slot = drag->placeholder->GetComponent<TreeDecorationPlaceholder>()) ++slot->amountSpawned;

  if (engine::GameObject* room = decorations.get()) {
    engine::GameObject* copy = engine::Content::Instantiate(original, room->transform());
    if (copy) {
      copy->SetName(original->name());
      // The room's copy is for show only, so its drag component goes before the copy is activated.
      if (auto* drag = copy->GetComponent<TreeDecoration>()) engine::DestroyImmediate(drag);
      copy->SetActive(true);
      // Turns a popup position into an offset from the tree picture in room units. With saved x
      // 300, picture x 100 and scale 2, the local x is (300 - 100) / 2 / 100 = 1; z is kept as
      // saved.
      float scale = PictureScale(treeGUI.get());
      copy->transform()->SetLocalPosition(
          {(saved.x - treeGUIPos.x) / scale / 100.0f, (saved.y - treeGUIPos.y) / scale / 100.0f, saved.z});
      copy->transform()->SetLocalScale({ChristmasTree::GAME_DECORATION_SCALE, ChristmasTree::GAME_DECORATION_SCALE, 1});
      std::string sprite;
      // The sprite name is read out first because the image is destroyed before the renderer that
      // takes it over is added.
      if (auto* image = copy->GetComponent<engine::Image>()) {
        sprite = image->sprite;
        engine::DestroyImmediate(image);
      }
      copy->AddComponent<engine::SpriteRenderer>()->sprite = sprite;
    }
  }

  if (engine::GameObject* placed = placedDecorationsGUI.get()) {
    engine::GameObject* copy = engine::Content::Instantiate(original, placed->transform());
    if (copy) {
      copy->SetName(original->name());
      copy->SetActive(true);
      engine::Vector3 at = saved;
      // Carries the older position along with the picture: if the picture went from x 400 to 500,
      // a decoration saved at 450 lands at 550.
      if (olderLayout) at = at + (PositionOf(treeGUI) - PositionOf(oldTreeGUI));
      if (auto* drag = copy->GetComponent<TreeDecoration>()) {
        drag->MoveTo(at);
      } else {
        copy->transform()->SetPosition(at);
      }
    }
  }
}

// One decoration off the tree is enough to shift them all, so the search ends at the first. The
// flag is set before the early return, so a tree without room decorations counts as checked too.
void ChristmasContentController::CheckDecorationPlacements() {
  treeSpawnsConfirmed = true;
  engine::GameObject* room = decorations.get();
  if (!room) return;
  for (int i = 0; i < room->transform()->childCount(); ++i) {
    engine::Vector3 at = room->transform()->GetChild(i)->position();
    // A decoration lies on the tree only if the collider found there belongs to an object that
    // itself carries this controller; z plays no part.
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint({at.x, at.y});
    if (!hit || !hit->gameObject()->GetComponent<ChristmasContentController>()) {
      ChangeDecorationPlacements();
      return;
    }
  }
}

void ChristmasContentController::ChangeDecorationPlacements() {
  if (!treeGUI || treeGUIPos == PositionOf(treeGUI)) return;
  // The move is in popup units. Popup copies take it whole, while room copies take it divided by
  // 100 and the scale: a move of 200 at scale 2 shifts them by 1.
  engine::Vector3 moved = PositionOf(treeGUI) - PositionOf(oldTreeGUI);
  float scale = PictureScale(treeGUI.get());
  if (engine::GameObject* room = decorations.get())
    for (int i = 0; i < room->transform()->childCount(); ++i) {
      engine::Transform* t = room->transform()->GetChild(i);
      t->SetLocalPosition(t->localPosition() + moved / 100.0f / scale);
    }
  if (engine::GameObject* placed = placedDecorationsGUI.get())
    for (int i = 0; i < placed->transform()->childCount(); ++i) {
      engine::Transform* t = placed->transform()->GetChild(i);
      if (auto* drag = t->gameObject()->GetComponent<TreeDecoration>()) {
        drag->MoveTo(t->position() + moved);
      } else {
        t->SetPosition(t->position() + moved);
      }
    }
}
