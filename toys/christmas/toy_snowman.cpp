/*
 * Builds a snowman one part per visit and knocks it down once it is full, with activePartData
 * holding a look index per part, or -1. Load reads the content, Awake sizes activePartData from
 * the renderers and Start fills it from the saved text, so they must run in that order. EndEquip
 * then picks the work: BuildPart for the first -1, KnockDown when there is none. Both run as
 * coroutines over many frames and mark themselves in work_, which lets FinishWork stop them and
 * jump to their end state when the visit ends early.
 */
#include "toys/christmas/toy_snowman.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/random.h"
#include "engine/time.h"
#include "foundation/mathf_extensions.h"
#include "foundation/saved_data.h"
#include "house/pets/animal_animations_list.h"
#include "house/pets/animal_behaviour.h"
#include "shell/audio/sound_controller.h"

namespace {

// A whole number in decimal, blanks around it allowed; nothing for any other text.
std::optional<int> ParseWhole(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  if (b == e) return std::nullopt;
  const char* first = text.data() + b;
  // std::from_chars takes a minus sign but no plus, so the plus is stepped over here.
  if (*first == '+') ++first;
  int value = 0;
  auto [end, ec] = std::from_chars(first, text.data() + e, value);
  // The end check refuses text such as "1x", where only the front is a number; a number too large
  // for int comes back as an error in ec.
  if (ec != std::errc() || end != text.data() + e) return std::nullopt;
  return value;
}

// The static outlives the call, so Sprites can return a reference for an unknown part too. Its
// size of 0 makes LoadSnowman refuse a look of 0 or more there.
const std::vector<std::string>& NoSprites() {
  static const std::vector<std::string> none;
  return none;
}

}  // namespace

const std::vector<std::string>& SnowmanParts::Sprites(int part) const {
  switch (part) {
    case 0: return baseSprites;
    case 1: return bodySprites;
    case 2: return headSprites;
    default: return NoSprites();
  }
}

void ToySnowman::Load(const engine::Values& v) {
  ToyBase::Load(v);
  v.Get("snowballBuildOffset", snowballBuildOffset);
  if (v.Has("renderers") && v.Raw()["renderers"].is_array()) {
    // A given list replaces the one held instead of adding to it. The position in the list is the
    // part number used everywhere else.
    renderers.clear();
    for (const auto& node : v.Raw()["renderers"]) {
      engine::Values entry = v.Child(node);
      SnowballRendererData data;
      entry.Get("targetPosOffset", data.targetPosOffset);
      entry.Get("renderer", data.renderer);
      renderers.push_back(data);
    }
  }
  if (v.Has("partData") && v.Raw()["partData"].is_object()) {
    engine::Values parts = v.Child(v.Raw()["partData"]);
    parts.Get("baseSprites", partData.baseSprites);
    parts.Get("bodySprites", partData.bodySprites);
    parts.Get("headSprites", partData.headSprites);
  }
  v.Get("snowBuildingSFX", snowBuildingSFX);
  v.Get("throwSFX", throwSFX);
  v.Get("landingSFX", landingSFX);
  v.Get("destroySFX", destroySFX);
  v.Get("fadeInSpeed", fadeInSpeed);
  v.Get("fadeOutSpeed", fadeOutSpeed);
  v.Get("throwSpeed", throwSpeed);
  v.Get("throwHeight", throwHeight);
}

void ToySnowman::Awake() {
  // Must follow Load, since the length comes from renderers. The -1 entries stand when LoadSnowman
  // finds no saved text.
  activePartData.assign(renderers.size(), -1);
  ToyBase::Awake();
}

void ToySnowman::Start() { LoadSnowman(); }

// Null for a part outside the list or a renderer that is not set, so callers test the result
// before use.
engine::SpriteRenderer* ToySnowman::Renderer(int part) const {
  if (part < 0 || part >= static_cast<int>(renderers.size())) return nullptr;
  return renderers[static_cast<size_t>(part)].renderer.get();
}

engine::Vector3 ToySnowman::TargetPosition(int part) const {
  engine::Vector3 offset = part >= 0 && part < static_cast<int>(renderers.size())
                               ? renderers[static_cast<size_t>(part)].targetPosOffset
                               : engine::Vector3{};
  return transform()->position() + offset;
}

void ToySnowman::LoadSnowman() {
  std::string text = Pipwick::SavedData::GetString(SAVEDATA_KEY, "");
  if (text.empty()) return;
  std::vector<std::string> entries;
  // Cuts the text at each bar: "2|0|-1" gives "2", "0" and "-1". The last piece has no bar after
  // it and ends the loop.
  for (size_t from = 0;;) {
    size_t bar = text.find('|', from);
    entries.push_back(text.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  bool bad = entries.size() > activePartData.size();
  for (size_t i = 0; i < activePartData.size(); ++i) {
    int look = -1;
    // A text with too few entries leaves the remaining parts at -1 without a warning: "0" loads as
    // 0, -1, -1.
    if (i < entries.size()) {
      std::optional<int> parsed = ParseWhole(entries[i]);
      int count = static_cast<int>(partData.Sprites(static_cast<int>(i)).size());
      // The upper bound keeps the look a valid index into the part's sprites, which the sprite
      // line below relies on.
      if (parsed && (*parsed == -1 || (*parsed >= 0 && *parsed < count)))
        look = *parsed;
      else
        bad = true;
    }
    activePartData[i] = look;
    if (engine::SpriteRenderer* r = Renderer(static_cast<int>(i))) {
      r->sprite = look < 0 ? std::string() : partData.Sprites(static_cast<int>(i))[static_cast<size_t>(look)];
      r->transform()->SetPosition(TargetPosition(static_cast<int>(i)));
    }
  }
  if (bad)
    engine::Log::Warning(std::string("ToySnowman::LoadSnowman: the saved snowman \"") + text +
                         "\" has entries that are no look of their part, or too many; those parts count as not built");
}

std::string ToySnowman::SaveText() const {
  std::string text;
  // Each look adds a bar after itself, so one is left over at the end and is dropped below; with
  // no parts there is nothing to drop.
  for (int look : activePartData) text += std::to_string(look) + "|";
  if (!text.empty()) text.pop_back();
  return text;
}

void ToySnowman::Save() { Pipwick::SavedData::SetString(SAVEDATA_KEY, SaveText()); }

void ToySnowman::PlayClip(const engine::AudioClip& clip) {
  if (!clip) return;
  if (SoundController* player = SoundController::instance()) player->PlaySound(clip, 1, true, transform()->position().x);
}

void ToySnowman::SetEmission(int part, bool on, engine::Vector3 shapeScale) {
  engine::SpriteRenderer* r = Renderer(part);
  auto* puffs = r ? r->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
  if (!puffs) return;
  puffs->emissionEnabled = on;
  if (!on) return;
  puffs->shapeScale = shapeScale;
  // A system already playing is left to run on rather than started again.
  if (!puffs->isPlaying()) puffs->Play();
}

void ToySnowman::EndEquip() {
  ToyBase::EndEquip();
  if (AnimalBehaviour* pet = Rider(); pet && pet->animList) PlayOnRider(pet->animList->PlayLeft, true);
  // The first gap counts, not the number of parts built: -1, 0, 0, as a partly refused save can
  // load, makes the next pet build the base again.
  auto next = std::find(activePartData.begin(), activePartData.end(), -1);
  if (next != activePartData.end()) {
    int part = static_cast<int>(next - activePartData.begin());
    // BuildPart indexes the looks with its random pick, so it must not start on an empty list.
    if (partData.Sprites(part).empty()) {
      engine::Log::Warning("ToySnowman::EndEquip: " + gameObject()->name() + " has no looks for part " +
                           std::to_string(part) + "; nothing is built");
      return;
    }
    routine_ = StartCoroutine(BuildPart(part));
  } else if (!activePartData.empty()) {
    routine_ = StartCoroutine(KnockDown());
  }
}

engine::Routine ToySnowman::BuildPart(int part) {
  work_ = Work::Building;
  workPart_ = part;
  const std::vector<std::string>& looks = partData.Sprites(part);
  int look = engine::Random::Range(0, static_cast<int>(looks.size()));
  // Recorded before the first wait, so that FinishBuilding has the look to save if the visit is
  // cut short during the fade.
  activePartData[static_cast<size_t>(part)] = look;
  engine::SpriteRenderer* r = Renderer(part);
  // The base fades in right at its final place, which is why it skips the throw below; the other
  // parts start at the build offset.
  engine::Vector3 rolledAt = transform()->position() + (part == 0 ? renderers[0].targetPosOffset : snowballBuildOffset);
  if (r) {
    r->sprite = looks[static_cast<size_t>(look)];
    r->color = {1, 1, 1, 0};
    r->transform()->SetPosition(rolledAt);
  }
  SetEmission(part, true);
  PlayClip(snowBuildingSFX);
  float alpha = 0;
  while (alpha < 1) {
    // Capped at 1 so that a long frame cannot overshoot. At a speed of 0.5 and frames of 1/64 s,
    // the fade takes 128 frames, or 2 s.
    alpha = std::min(1.0f, alpha + fadeInSpeed * static_cast<float>(engine::Time::deltaTime()));
    if (r) r->color.a = alpha;
    co_await engine::NextFrame{};
  }
  // The rider is asked for again after each wait, since it may have gone in the meantime.
  AnimalBehaviour* pet = Rider();
  if (pet && pet->animList) PlayOnRider(pet->animList->IdleLeft, true);
  SetEmission(part, false);
  co_await engine::WaitForSeconds(SETTLE_TIME);
  // Saved before the throw, so a restart during the flight shows the part already at its target.
  Save();
  pet = Rider();
  if (pet && pet->animList) PlayOnRider(pet->animList->PlayLeft, false);
  if (part > 0) {
    co_await engine::WaitForSeconds(THROW_DELAY);
    pet = Rider();
    if (pet && pet->animList) PlayOnRider(pet->animList->IdleLeft, true);
    PlayClip(throwSFX);
    engine::Vector3 target = TargetPosition(part);
    float progress = 0;
    while (progress < 1) {
      progress += throwSpeed * static_cast<float>(engine::Time::deltaTime());
      if (r) r->transform()->SetPosition(Pipwick::MathfExtensions::Parabola(rolledAt, target, throwHeight, progress));
      co_await engine::NextFrame{};
    }
    // The last step can carry progress past 1, so the part is set exactly on its target here.
    if (r) r->transform()->SetPosition(target);
    PlayClip(landingSFX);
  }
  // Cleared before the visit ends, so that the FinishWork call in EndRemove finds nothing to do.
  // The base's BeginRemove is called directly, as this class's override is meant for visits ended
  // from outside.
  work_ = Work::None;
  if (state == ToyState::Equipped) ToyBase::BeginRemove();
}

engine::Routine ToySnowman::KnockDown() {
  work_ = Work::KnockingDown;
  AnimalBehaviour* pet = Rider();
  if (pet && pet->animList) PlayOnRider(pet->animList->PlayLeft, true);
  for (int i = 0; i < static_cast<int>(renderers.size()); ++i)
    SetEmission(i, true, {i < 3 ? KNOCK_DOWN_PUFF_SCALE[i] : 1.0f, 1, 1});
  PlayClip(destroySFX);
  engine::SpriteRenderer* base = Renderer(0);
  // The base's alpha drives the whole fade: its colour is copied to all parts, so they vanish
  // together. Without a base renderer the fade is skipped.
  while (base && base->color.a > 0) {
    engine::Color c = base->color;
    c.a -= fadeOutSpeed * static_cast<float>(engine::Time::deltaTime());
    for (int i = 0; i < static_cast<int>(renderers.size()); ++i)
      if (engine::SpriteRenderer* r = Renderer(i)) r->color = c;
    co_await engine::NextFrame{};
  }
  pet = Rider();
  if (pet && pet->animList) PlayOnRider(pet->animList->IdleLeft, true);
  for (int i = 0; i < static_cast<int>(renderers.size()); ++i) SetEmission(i, false);
  co_await engine::WaitForSeconds(SETTLE_TIME);
  // The sprites stay set but are faded out; BuildPart gives a renderer its new sprite and an alpha
  // of 0 when the part is next built.
  std::fill(activePartData.begin(), activePartData.end(), -1);
  Save();
  work_ = Work::None;
  if (state == ToyState::Equipped) ToyBase::BeginRemove();
}

// Puts the part where BuildPart would have left it, without the remaining sounds and waits. If the
// routine had already saved, the same text is written again.
void ToySnowman::FinishBuilding() {
  if (engine::SpriteRenderer* r = Renderer(workPart_)) {
    r->color.a = 1;
    r->transform()->SetPosition(TargetPosition(workPart_));
  }
  SetEmission(workPart_, false);
  Save();
}

void ToySnowman::FinishKnockDown() {
  for (int i = 0; i < static_cast<int>(renderers.size()); ++i) {
    if (engine::SpriteRenderer* r = Renderer(i)) r->color.a = 0;
    SetEmission(i, false);
  }
  std::fill(activePartData.begin(), activePartData.end(), -1);
  Save();
}

void ToySnowman::FinishWork() {
  if (work_ == Work::None) return;
  // The routine is stopped before the end state is set; left running, it would go on moving or
  // fading the parts and later end the visit a second time.
  if (routine_) StopCoroutine(routine_);
  routine_ = {};
  if (work_ == Work::Building)
    FinishBuilding();
  else
    FinishKnockDown();
  work_ = Work::None;
}

void ToySnowman::BeginRemove() {
  // Finished first, so the part is in place and saved before the base starts the removal.
  FinishWork();
  ToyBase::BeginRemove();
}

void ToySnowman::EndRemove() {
  FinishWork();  // the rider went away mid-visit
  ToyBase::EndRemove();
}
