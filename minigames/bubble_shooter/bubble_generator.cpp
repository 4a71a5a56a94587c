/*
 * Builds the field from randomly drawn presets, adds more as it scrolls down, and turns the
 * outcome of a shot into scene changes. Init chooses what the level allows and lays the first
 * presets; FixedUpdate adds another whenever the top row sinks too low. A shot enters through
 * AttachNewBubble, and the bubbles it releases call back later to be counted and removed. `field_`
 * holds the tiles and `bubblesInGrid_` the scene bubbles, so both must be updated when a bubble
 * leaves. Init has to come first, since cell positions depend on the layout it reads from the
 * grid.
 */
#include "minigames/bubble_shooter/bubble_generator.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/grid.h"
#include "engine/layers.h"
#include "engine/physics2d/collider2d.h"
#include "engine/random.h"
#include "engine/time.h"
#include "minigames/bubble_shooter/bubble.h"
#include "minigames/bubble_shooter/field_shot.h"
#include "minigames/bubble_shooter/game_manager.h"
#include "minigames/bubble_shooter/progress_bar.h"
#include "minigames/frame/minigame_controller.h"
#include "shell/audio/sound_controller.h"

namespace BubbleShooter {

namespace {

int Draw(int n) { return engine::Random::Range(0, n); }

void PlayClip(const engine::AudioClip& clip) {
  if (!clip) return;
  if (auto* sounds = SoundController::instance()) sounds->PlaySound(clip);
}

bool ReadItem(const engine::Values& v, BubbleItem& item) {
  v.Get("availableFromLevel", item.availableFromLevel);
  v.GetEnum("type", item.type, {{"Normal", BubbleType::Normal}, {"Coin", BubbleType::Coin}});
  v.GetEnum("colorName", item.colorName,
            {{"Pink", BubbleColorEnum::Pink}, {"Yellow", BubbleColorEnum::Yellow}, {"Blue", BubbleColorEnum::Blue},
             {"Green", BubbleColorEnum::Green}, {"Purple", BubbleColorEnum::Purple},
             {"Special", BubbleColorEnum::Special}});
  // Only the "bubble" entry decides the result, so Load drops a list item without one, while a
  // missing level, type or colour leaves the item's default.
  return v.Get("bubble", item.bubble);
}

}  // namespace

BubbleGenerator* BubbleGenerator::Instance() { return MinigameInstance<BubbleGenerator>::Get(); }

void BubbleGenerator::Load(const engine::Values& v) {
  v.Get("width", width);
  v.Get("grid", grid);
  if (v.Has("bubbleItems") && v.Raw()["bubbleItems"].is_array()) {
    // The list is replaced as a whole, and only when the content really holds an array; otherwise
    // the present items stay.
    bubbleItems.clear();
    for (const auto& node : v.Raw()["bubbleItems"]) {
      BubbleItem item;
      if (node.is_object() && ReadItem(v.Child(node), item)) bubbleItems.push_back(item);
    }
  }
  if (v.Has("coinBubble") && v.Raw()["coinBubble"].is_object()) ReadItem(v.Child(v.Raw()["coinBubble"]), coinBubble);
  v.Get("bubblePresets", bubblePresets);
  v.Get("camera", camera);
  v.Get("attachSound", attachSound);
  v.Get("burstSound", burstSound);
  v.Get("fewFallSound", fewFallSound);
  v.Get("manyFallSound", manyFallSound);
  v.Get("bubbleScale", bubbleScale);
  v.Get("burstEffect", burstEffect);
  v.Get("groundHitEffect", groundHitEffect);
}

void BubbleGenerator::Awake() {
  if (Instance() && Instance() != this) {
    // The first instance keeps the singleton; a later one only marks itself and goes, without
    // registering.
    duplicate_ = true;
    engine::Destroy(gameObject());
    return;
  }
  MinigameInstance<BubbleGenerator>::Set(this);
}

void BubbleGenerator::OnDestroy() { MinigameInstance<BubbleGenerator>::Clear(this); }

engine::Transform* BubbleGenerator::GridTransform() const { return grid ? grid->transform() : nullptr; }

void BubbleGenerator::Init(int currentLevel) {
  generationStarted = true;
  availableBubbleItems_.clear();
  // Coins are left out because they come from `coinBubble`. The level bound is inclusive: an item
  // available from level 3 is in at level 3 and out at level 2.
  for (const BubbleItem& item : bubbleItems)
    if (item.type == BubbleType::Normal && item.availableFromLevel <= currentLevel) availableBubbleItems_.push_back(item);
  availableBubblePresets_ = AvailableAtLevel(bubblePresets, currentLevel);
  // Must precede the presets below, because Place turns cells into positions with this layout.
  if (grid) layout_ = HexLayout{grid->cellSize.x, grid->cellSize.y};
  field_.UpdateTopTile();
  coins_ = std::make_unique<CoinBatch>(Draw);
  if (auto* t = GridTransform()) {
    engine::Vector3 p = t->position();
    // Only the height is reset. The grid starts from here, and placing the presets then starts the
    // tween that moves it into view.
    t->SetPosition({p.x, START_Y, p.z});
  }
  for (int i = 0; i < 2; ++i)
    if (const auto* preset = DrawPreset()) GenerateBubblePreset(*preset);
}

const PresetScriptableObject* BubbleGenerator::DrawPreset() {
  if (availableBubblePresets_.empty()) return nullptr;
  // The pointer leads into `availableBubblePresets_`, so it holds only until Init fills that list
  // again.
  return &availableBubblePresets_[Draw(static_cast<int>(availableBubblePresets_.size()))];
}

void BubbleGenerator::GenerateBubblePreset(const PresetScriptableObject& preset) {
  if (!coins_) coins_ = std::make_unique<CoinBatch>(Draw);
  std::vector<BubbleColorEnum> colors;
  for (const BubbleItem& item : availableBubbleItems_) colors.push_back(item.colorName);
  const std::vector<PresetColor> slots = DrawColorSlots(colors, Draw);
  for (const PlacedBubble& placed : GeneratePreset(field_, preset, width, slots, *coins_, coinBubble.colorName)) {
    // A colour without an item at this level gives null here, and the cell is then emptied below
    // like one whose object could not be made.
    const BubbleItem* item = placed.coin ? &coinBubble : GetBubbleItemByColor(placed.color);
    engine::GameObject* object = item ? engine::Content::Instantiate(item->bubble, GridTransform()) : nullptr;
    Bubble* bubble = object ? object->GetComponent<Bubble>() : nullptr;
    if (!bubble) {
      // No object for this kind: the cell stays empty.
      if (object) engine::Destroy(object);
      // The tile was filled before its object existed, so it must be emptied again, or searches
      // and the bubble count would include a bubble nobody can see.
      field_.ClearBubble(placed.tile);
      continue;
    }
    Place(placed.tile, bubble);
  }
}

void BubbleGenerator::Place(GridTile* tile, Bubble* bubble) {
  // Only the scene pointer is set here. Colour, type and the occupied flag must already be in the
  // tile, since the searches read those and not the bubble.
  tile->bubble = bubble;
  tile->IsConnectedToTop = true;
  bubble->SetTile(tile);
  Bubble::SetLayerNamed(bubble->gameObject(), "Bubble");
  bubble->Stop();
  if (auto* collider = bubble->GetCollider()) collider->SetEnabled(true);
  engine::Transform* t = bubble->transform();
  t->SetParent(GridTransform(), false);
  engine::Vector2 local = layout_.CellToLocal(tile->pos);
  // The position is local to the grid, so the bubble has to be its child by now and then scrolls
  // along with it.
  t->SetLocalPosition({local.x, local.y, 0});
  if (std::find(bubblesInGrid_.begin(), bubblesInGrid_.end(), bubble) == bubblesInGrid_.end())
    bubblesInGrid_.push_back(bubble);
  UpdateGridPos();
}

void BubbleGenerator::Remove(Bubble* bubble) {
  bubblesInGrid_.erase(std::remove(bubblesInGrid_.begin(), bubblesInGrid_.end(), bubble), bubblesInGrid_.end());
}

void BubbleGenerator::TakeOut(Bubble* bubble) {
  if (GridTile* tile = bubble->Tile()) {
    // The tile is emptied only if it still carries this bubble, so a stale tile pointer cannot
    // clear another bubble's cell.
    if (tile->bubble == bubble) field_.ClearBubble(tile);
  }
  bubble->ClearTile();
  Remove(bubble);
  UpdateGridPos();
}

void BubbleGenerator::AttachNewBubble(Bubble* bubble, engine::Vector3 at) {
  engine::Transform* t = GridTransform();
  if (!t) return;
  // The grid moves, so the contact point is converted to its local space before a cell is looked
  // up.
  engine::Vector3 local3 = t->InverseTransformPoint(at);
  engine::Vector2 local{local3.x, local3.y};
  ShotOutcome outcome =
      AttachShot(field_, layout_, layout_.LocalToCell(local), local, bubble, bubble->bubbleColor, bubble->type);
  Place(outcome.tile, bubble);
  PlayClip(attachSound);
  for (const LeftTile& left : outcome.burst) {
    // Burst and Fall forget the tile but do not touch `bubblesInGrid_`, so the entry is removed
    // here. A tile may carry no scene bubble, hence the null check.
    Remove(left.bubble);
    if (left.bubble) left.bubble->Burst();
  }
  if (!outcome.burst.empty()) PlayClip(burstSound);
  // The count starts anew with each attached shot. It rises for tiles without a scene bubble as
  // well, so it equals the size of `outcome.fallen`.
  falls_.fallingBubbleCount = 0;
  for (const LeftTile& left : outcome.fallen) {
    Remove(left.bubble);
    if (left.bubble) left.bubble->Fall();
    falls_.fallingBubbleCount++;
  }
  UpdateGridPos();
}

void BubbleGenerator::UpdateGridPos() {
  engine::Transform* t = GridTransform();
  GridTile* lowest = field_.GetLowestBubble();
  // With no bubble left there is nothing to align to, and the grid stays where it is or finishes
  // its current move.
  if (!t || !lowest || !camera) return;
  const float cameraY = camera->transform()->position().y;
  // Solves for the grid height that puts the lowest bubble a fixed share of the camera size below
  // the centre. With the camera at 0, that share worth 2 and the lowest bubble at local -3, the
  // target is 0 - 2 + 3 = 1, which places the bubble at 1 - 3 = -2.
  const float target = cameraY - LOWEST_BELOW_CENTRE * camera->orthographicSize - layout_.CellToLocal(lowest->pos).y;
  // The earlier move is ended first, or two tweens would drive the same height. Placing a whole
  // preset restarts it once per bubble, and the last call sets the final target.
  if (move_.IsActive()) move_.Kill();
  move_ = engine::Tweens::MoveY(t, target, MOVE_SECONDS).SetEase(engine::Ease::InBack);
}

float BubbleGenerator::TopRowWorldY() const {
  engine::Transform* t = GridTransform();
  const float gridY = t ? t->position().y : 0;
  return gridY + layout_.CellToLocal({0, field_.GetTopTileGridHeigth(), 1}).y;
}

void BubbleGenerator::FixedUpdate() {
  // Runs ahead of the check below, so fall timing goes on even before Init or without a camera.
  falls_.FixedStep(static_cast<float>(engine::Time::fixedDeltaTime()));
  if (!generationStarted || !camera) return;
  const float viewTop = camera->transform()->position().y + camera->orthographicSize / 2;
  // With the camera at 0 and size 5 the mark is 2.5, so a top row at 2.4 brings a new preset. At
  // most one is added per step; a larger gap is filled over the following steps.
  if (TopRowWorldY() < viewTop) {
    if (const auto* preset = DrawPreset()) GenerateBubblePreset(*preset);
  }
}

void BubbleGenerator::FlyToProgressBar(Bubble* bubble) {
  engine::Transform* t = bubble->transform();
  // Without a manager or bar the target is the bubble's own position: the tween still runs its
  // full time, and its callback still shrinks and destroys the object.
  engine::Vector3 target = t->position();
  auto* manager = GameManager::Instance();
  if (manager && manager->progressBar) {
    target = manager->progressBar->GetProgressBarRect()->position() + engine::Vector3(0, -4, -1);
  }
  engine::GameObject* object = bubble->gameObject();
  engine::Tweens::Move(t, target, FLIGHT_SECONDS)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([object] {
        // The bubble is counted on arrival, not when it bursts, and is destroyed only after the
        // shrink that follows.
        if (auto* game = GameManager::Instance()) game->CollectedBubble();
        engine::Tweens::Scale(object->transform(), 0.0f, COLLECTED_SHRINK_SECONDS)
            .SetEase(engine::Ease::InBack)
            .OnComplete([object] { engine::Destroy(object); });
      });
}

void BubbleGenerator::BubbleCollected(Bubble* bubble) {
  // A coin that bursts is destroyed without being collected; CollectCoin is called only when one
  // reaches the ground.
  if (bubble->type == BubbleType::Normal) FlyToProgressBar(bubble);
  else engine::Destroy(bubble->gameObject());
}

void BubbleGenerator::OnBubbleGroundHit(Bubble* bubble) {
  // Asked before the type is looked at, so a landing coin counts towards the fall sounds like any
  // other bubble.
  switch (falls_.GroundHit()) {
    case FallSounds::Clip::Many: PlayClip(manyFallSound); break;
    case FallSounds::Clip::Few: PlayClip(fewFallSound); break;
    case FallSounds::Clip::None: break;
  }
  if (bubble->type == BubbleType::Coin) {
    if (auto* game = GameManager::Instance()) game->CollectCoin();
    engine::GameObject* object = bubble->gameObject();
    engine::Tweens::Scale(bubble->transform(), 0.0f, COIN_SHRINK_SECONDS)
        .SetEase(engine::Ease::InBack)
        .OnComplete([object] { engine::Destroy(object); });
  } else {
    FlyToProgressBar(bubble);
  }
}

const BubbleItem* BubbleGenerator::GetRandomAvailableColor() {
  const int at = picker_.Next(static_cast<int>(availableBubbleItems_.size()), Draw);
  // A negative index means nothing could be picked, and callers get null. Otherwise the pointer is
  // valid until Init rebuilds the list.
  return at < 0 ? nullptr : &availableBubbleItems_[at];
}

const BubbleItem* BubbleGenerator::GetBubbleItemByColor(BubbleColorEnum color) const {
  for (const BubbleItem& item : availableBubbleItems_)
    if (item.colorName == color) return &item;
  return nullptr;
}

void BubbleGenerator::ShowBurstEffect(engine::Vector3 at) {
  if (!burstEffect) return;
  // The delayed Destroy gives the effect time to play; no pointer to it is kept, so this call is
  // what removes it.
  if (auto* effect = engine::Content::Instantiate(burstEffect, at)) engine::Destroy(effect, EFFECT_SECONDS);
}

void BubbleGenerator::ShowGroundHitEffect(engine::Vector3 at) {
  if (!groundHitEffect) return;
  if (auto* effect = engine::Content::Instantiate(groundHitEffect, at)) engine::Destroy(effect, EFFECT_SECONDS);
}

}  // namespace BubbleShooter
