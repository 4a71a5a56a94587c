/*
 * Runs a conversation between two pets as a small state machine stepped by Update. Init draws the
 * timings and the type, assigns the sides by angle, gives both pets their first animations and
 * makes them Talking before the state becomes InProgress. In a short conversation each pet acts
 * once and leaves when its own timer runs out. In a long one they alternate as speaker and
 * answerer, and waitingSide decides whose timer runs. A pet that stops Talking for another reason
 * drops out of a short conversation but ends a long one for both.
 */
#include "house/pets/animal_dialog.h"

#include "engine/random.h"
#include "house/pets/animal_behaviour.h"
#include "shell/audio/sound_controller.h"

namespace {
AnimalAnimationsList* List(AnimalBehaviour* animal) { return animal ? animal->animList.get() : nullptr; }
}  // namespace

void AnimalDialog::Init(AnimalBehaviour* animal1, AnimalBehaviour* animal2, float angle) {
  animalLeftTimer = engine::Random::Range(communicateMin, communicateMax);
  animalRightTimer = engine::Random::Range(communicateMin, communicateMax);
  dialogType = engine::Random::Range(0, 2) == 0 ? DialogType::Short : DialogType::Long;
  iterations = engine::Random::Range(minIterations, maxIterations);
  iterationCount = 0;
  // Done before the angle is judged, so both movement tracks are cleared even when no conversation
  // follows.
  for (AnimalBehaviour* a : {animal1, animal2})
    if (auto* list = List(a); list && a->animController) a->animController->ClearTrack(list->TrackMovement);
  // Both comparisons are strict: with the default limits, 29 degrees puts animal1 on the left and
  // 151 on the right, while 30, 90 and 150 leave state as it was.
  if (angle < minCommunicateAngle) {
    animalLeft = animal1;
    animalRight = animal2;
  } else if (angle > maxCommunicateAngle) {
    animalLeft = animal2;
    animalRight = animal1;
  } else {
    // Not side by side: no conversation.
    return;
  }
  InitNewDialogAction(animalLeft.get());
  if (dialogType == DialogType::Long)
    WaitForResponse(animalRight.get());
  else
    InitNewDialogAction(animalRight.get());
  // Both pets must exist by now, and both must be Talking before the first Update, which takes any
  // other state to mean that the pet has left.
  animalLeft->SetState(AnimalState::Talking);
  animalRight->SetState(AnimalState::Talking);
  StartDialog();
}

void AnimalDialog::InitNewDialogAction(AnimalBehaviour* animal) {
  if (!animal) return;
  DialogAction action = engine::Random::Range(0, 2) == 0 ? DialogAction::Animation : DialogAction::Emoji;
  if (dialogType == DialogType::Long) action = DialogAction::Emoji;
  // Only the speaker's timer is drawn anew; the other side keeps its own.
  bool left = animal == animalLeft.get();
  (left ? animalLeftTimer : animalRightTimer) = engine::Random::Range(communicateMin, communicateMax);
  AnimalAnimationsList* list = List(animal);
  if (!list) return;
  if (dialogType == DialogType::Short) {
    // Each pet turns towards its partner, so the left one uses the right-facing list.
    const auto& turn = left ? list->directionRightAnim : list->directionLeftAnim;
    if (action == DialogAction::Emoji) {
      CommunicateEmoji(animal);
      animal->PlayRandomAnimation(turn, true);
      animal->PlayAnimationOneShot(AnimalAnimationsList::GetRandomAni(list->actionCommunicationEmotions));
      animal->QueueAnimation(list->Neutral, true);
    } else {
      animal->PlayRandomAnimation(turn, true);
      animal->QueueAnimation(list->Idle, true);
      animal->PlayRandomAnimation(list->actionCommunicationEmotions, true);
      animal->QueueAnimation(list->Neutral, true);
    }
  } else {
    CommunicateEmoji(animal);
    animal->PlayAnimation(list->Talk, true);
    animal->PlayAnimation(left ? list->IdleRight : list->IdleLeft, true);
  }
}

void AnimalDialog::WaitForResponse(AnimalBehaviour* animal) {
  if (!animal) return;
  AnimalAnimationsList* list = List(animal);
  bool left = animal == animalLeft.get();
  if (list) {
    animal->PlayAnimation(left ? list->IdleRight : list->IdleLeft, true);
    animal->PlayRandomAnimation(left ? list->directionRightResponse : list->directionLeftResponse, true);
  }
  // Set even for a pet without an animation list, so the turns still alternate.
  waitingSide = left ? WaitingSide::Left : WaitingSide::Right;
  if (list) animal->PlayRandomAnimation(list->actionCommunicationEmotions, true);
  iterationCount += 1;
}

void AnimalDialog::CommunicateEmoji(AnimalBehaviour* animal) {
  if (!animal) return;
  if (auto* sound = SoundController::instance())
    sound->PlaySound(Sounds::AnimalConversation, 1, true, animal->transform()->position().x);
}

void AnimalDialog::StartDialog() { state = AnimalDialogState::InProgress; }

void AnimalDialog::EndDialog() {
  state = AnimalDialogState::Completed;
  animalLeft = nullptr;
  animalRight = nullptr;
}

void AnimalDialog::Update(float deltaTime) {
  if (state != AnimalDialogState::InProgress) return;
  if (dialogType == DialogType::Short) {
    for (auto* side : {&animalLeft, &animalRight}) {
      AnimalBehaviour* pet = side->get();
      if (!pet) continue;
      float& t = side == &animalLeft ? animalLeftTimer : animalRightTimer;
      t -= deltaTime;
      // At most one timer expires per call: the return leaves the other pet, and the completion,
      // to a later frame.
      if (t <= 0) {
        pet->SetState(AnimalState::Walking);
        *side = nullptr;
        return;
      }
      // Something else changed this pet's state, so it is let go without being sent Walking.
      if (pet->State != AnimalState::Talking) *side = nullptr;
    }
    if (!animalLeft && !animalRight) EndDialog();
    return;
  }
  AnimalBehaviour* left = animalLeft.get();
  AnimalBehaviour* right = animalRight.get();
  if (!left || !right) return;
  // Only the partner is sent Walking; the pet that left keeps the state it was given.
  if (right->State != AnimalState::Talking) {
    left->SetState(AnimalState::Walking);
    EndDialog();
    return;
  }
  if (left->State != AnimalState::Talking) {
    right->SetState(AnimalState::Walking);
    EndDialog();
    return;
  }
  // waitingSide is the answering pet, so the timer that runs is the speaker's: the left one's
  // after Init.
  float& t = waitingSide == WaitingSide::Right ? animalLeftTimer : animalRightTimer;
  t -= deltaTime;
  if (t > 0) return;
  // The count is already 1 after Init. With iterations at 2, the first expiry swaps the roles and
  // raises it to 2, and the second ends the conversation.
  if (iterationCount < iterations) {
    if (waitingSide == WaitingSide::Right) {
      InitNewDialogAction(right);
      WaitForResponse(left);
    } else {
      InitNewDialogAction(left);
      WaitForResponse(right);
    }
  } else {
    left->SetState(AnimalState::Walking);
    right->SetState(AnimalState::Walking);
    EndDialog();
  }
}
