/*
 * Plays animations on numbered tracks of one skeleton and keeps a speed for each track. `AddRef`
 * ties an animation to a number; the play methods then get the live state from `State` and the
 * track's record from `GetTrack`, and the record puts its stored speed on the new entry. The
 * skeleton is checked on each operation, so losing it later turns plays into null results. Nothing
 * here removes a record, so pointers from `GetTrack` stay good as the map grows.
 */
#include "shell/animation/spine_animations_controller.h"

#include <string>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/time.h"

SpineAnimationsController::SpineAnimationsController(engine::SkeletonAnimation* skeleton) : skeletonAnimation(skeleton) {}

engine::AnimationState* SpineAnimationsController::State(const char* operation) const {
  engine::SkeletonAnimation* s = skeletonAnimation.get();
  if (!s || !s->valid()) {
    engine::Log::Warning(std::string("SpineAnimationsController::") + operation + ": no skeleton to animate");
    return nullptr;
  }
  return s->state();
}

// The counter is set, not raised: binding to track 5 and then to track 1 leaves the next free
// number at 2.
SpineAni SpineAnimationsController::AddRef(const engine::AnimationReference& refAni, int trackInd) {
  aniInd = trackInd + 1;
  return SpineAni{refAni, trackInd};
}

SpineAni SpineAnimationsController::AddRef(const engine::AnimationReference& refAni) {
  SpineAni ani{refAni, aniInd};
  aniInd++;
  return ani;
}

std::vector<SpineAni> SpineAnimationsController::AddRef(const std::vector<engine::AnimationReference>& refAnis,
                                                        int trackInd) {
  std::vector<SpineAni> out;
  for (auto& r : refAnis) out.push_back(SpineAni{r, trackInd});
  // Moves the counter even when the list is empty.
  aniInd = trackInd + 1;
  return out;
}

SpineTrack* SpineAnimationsController::GetTrack(int ind) {
  auto it = tracks.find(ind);
  if (it != tracks.end()) return it->second.get();
  auto track = std::make_unique<SpineTrack>();
  track->index = ind;
  // Without a state the record is still stored, with no entry, and the next successful `PlayAni`
  // fills it in.
  if (engine::AnimationState* state = State("GetTrack")) track->setAnimation(state->SetEmptyAnimation(ind));
  SpineTrack* raw = track.get();
  tracks[ind] = std::move(track);
  return raw;
}

engine::TrackEntryPtr SpineAnimationsController::PlayAni(const SpineAni& ani, bool loop) {
  engine::AnimationState* state = State("PlayAni");
  if (!state) return nullptr;
  const engine::Animation* animation = ani.refAni.animation();
  if (!animation) return nullptr;
  // Must come before `SetAnimation`: on first use it puts an empty animation on the track, which
  // would replace the one just set.
  SpineTrack* track = GetTrack(ani.ind);
  engine::TrackEntryPtr entry = state->SetAnimation(ani.ind, animation, loop);
  if (entry) track->setAnimation(entry);
  return entry;
}

void SpineAnimationsController::PlayRandomAni(const std::vector<SpineAni>& anis, bool loop) {
  if (anis.empty()) {
    engine::Log::Warning("SpineAnimationsController::PlayRandomAni: no animations to choose from");
    return;
  }
  // The upper bound is exclusive, so three animations give an index from 0 to 2.
  PlayAni(anis[engine::Random::Range(0, static_cast<int>(anis.size()))], loop);
}

engine::TrackEntryPtr SpineAnimationsController::AddToPlaySequence(const SpineAni& ani, bool loop, float delay,
                                                                   float timeScale) {
  engine::AnimationState* state = State("AddToPlaySequence");
  if (!state) return nullptr;
  const engine::Animation* animation = ani.refAni.animation();
  if (!animation) return nullptr;
  // This changes the entry the record holds now. The queued entry is not stored there, so a later
  // `setTimeScale` or `pause` does not reach it.
  GetTrack(ani.ind)->setTimeScale(timeScale);
  return state->AddAnimation(ani.ind, animation, loop, delay);
}

void SpineAnimationsController::ResetTrack(SpineTrack* track) {
  if (!track) return;
  engine::AnimationState* state = State("ResetTrack");
  if (!state) return;
  state->ClearTrack(track->index);
  // The track is cleared first so that the advance cannot pose its old animation again. The
  // advance then lets the other tracks pose the skeleton afresh.
  skeletonAnimation->skeleton()->SetToSetupPose();
  skeletonAnimation->Advance(static_cast<float>(engine::Time::deltaTime()));
  // The skeleton is checked and its state fetched again, so nothing relies on the pointer taken
  // before the advance.
  if (skeletonAnimation && skeletonAnimation->valid())
    track->setAnimation(skeletonAnimation->state()->SetEmptyAnimation(track->index));
}

void SpineAnimationsController::ClearTrack(SpineTrack* track) {
  if (!track) return;
  engine::AnimationState* state = State("ClearTrack");
  if (!state) return;
  state->ClearTrack(track->index);
  track->setAnimation(state->SetEmptyAnimation(track->index));
}

// `GetTrack` makes the record if needed, so this also works on a track that was never played.
void SpineAnimationsController::RemoveAnimation(const SpineAni& ani) { ResetTrack(GetTrack(ani.ind)); }

void SpineAnimationsController::TrackEntry(engine::TrackEntryPtr entry) { trackableEntry = std::move(entry); }

void SpineAnimationsController::PlayAniFromRef(const engine::AnimationReference& /*refAni*/) {}
