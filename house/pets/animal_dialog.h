#pragma once

#include "engine/ref.h"

class AnimalBehaviour;

enum class AnimalDialogState { Dismissed = 0, InProgress = 1, Completed = 2 };
enum class DialogType { Short = 0, Long = 1 };
enum class DialogAction { Animation = 0, Emoji = 1 };
/// The side that answered last in a long conversation.
enum class WaitingSide { Left = 0, Right = 1 };
/// A side to turn to.
enum class Direction { Right = 0, Left = 1 };

/// One conversation of gestures and emotions between two grown pets that met side by side. The pet that
/// starts it holds it (`AnimalBehaviour::dialog`) and steps it from its own frame step; a completed
/// conversation stays there and does nothing. The pets are held as references: a pet destroyed during
/// the conversation reads as gone.
class AnimalDialog {
 public:
  AnimalDialogState state = AnimalDialogState::Dismissed;
  engine::Ref<AnimalBehaviour> animalLeft;
  engine::Ref<AnimalBehaviour> animalRight;
  DialogType dialogType = DialogType::Short;
  WaitingSide waitingSide = WaitingSide::Left;
  float animalLeftTimer = 1;
  float animalRightTimer = 1;
  float communicateMin = 2.5f;
  float communicateMax = 5;
  float minCommunicateAngle = 30;
  float maxCommunicateAngle = 150;
  /// Range of exchanges of a long conversation, the upper bound excluded.
  int minIterations = 2;
  int maxIterations = 5;
  int iterations = 1;
  int iterationCount = 0;

  /// Starts a conversation of `animal1` and `animal2` meeting at `angle` degrees (the direction from
  /// `animal1` to `animal2` against the x axis): below `minCommunicateAngle` `animal1` is on the left,
  /// above `maxCommunicateAngle` on the right. Both pets start `Talking`.
  void Init(AnimalBehaviour* animal1, AnimalBehaviour* animal2, float angle);
  /// One frame of the conversation (only while `InProgress`).
  void Update(float deltaTime);
  /// `animal` speaks.
  void InitNewDialogAction(AnimalBehaviour* animal);
  /// `animal` answers.
  void WaitForResponse(AnimalBehaviour* animal);
  /// The conversation sound at `animal`.
  void CommunicateEmoji(AnimalBehaviour* animal);
  void StartDialog();
  /// `Completed`; both pets forgotten.
  void EndDialog();
};
