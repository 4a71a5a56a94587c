/*
 * Drives a ridden car back and forth through the room and lets a finger drag an empty one. During
 * a ride EquipedUpdate counts the time since the last tap and calls Drive until it runs out, then
 * waits a little and sends the pet off; Honk resets that count. Drive alternates between moving
 * and standing, using driveTimer against driveTime for both. Dragging runs from Update instead,
 * and BeginEquip ends it so that the two never move the car together.
 */
#include "toys/rides/toy_car.h"

#include "engine/content.h"
#include "engine/input/input.h"
#include "engine/random.h"
#include "engine/device.h"
#include "house/pets/animal_behaviour.h"
#include "house/world.h"
#include "shell/audio/sound_controller.h"
#include "shell/input/camera_movement.h"
#include "toys/rides/ride_support.h"

namespace {

// Points along negative z so that positive degrees go with a move to the right.
const engine::Vector3 WHEEL_AXIS{0, 0, -1};

bool TouchEnded(const PipTouchPtr& t) { return !t || !t->active || t->touch.phase == engine::TouchPhase::Ended; }

float RoomLeft() { return World::Instance() ? World::Instance()->roomWidthLeft() : 0; }
float RoomRight() { return World::Instance() ? World::Instance()->roomWidthRight() : 0; }

}  // namespace

void ToyCar::Load(const engine::Values& v) {
  ToyBase::Load(v);
  v.Get("rigidBody", rigidBody);
  v.Get("lights", lights);
  v.Get("frontWheel", frontWheel);
  v.Get("backWheel", backWheel);
  v.Get("leftEdge", leftEdge);
  v.Get("rightEdge", rightEdge);
  v.Get("carHonk", carHonk);
  v.Get("engineAudioSource", engineAudioSource);
  v.Get("originalAnimalParentTransform", originalAnimalParentTransform);
}

// --- the choices ---

int ToyCar::DirectionFor(float carX, float left, float right, int n) {
  float width = right + left;
  // With 5 units on either side and the car at x 3, f is 80, so 80 of the 100 draws send it left,
  // towards the longer side. A room without width counts as half and half.
  float f = width > 0 ? (carX + left) / width * 100 : 50;
  return f > static_cast<float>(n) ? -1 : 1;
}

float ToyCar::DriveTimeFor(float r, float carX, float left, float right) {
  float width = left + right;
  // In a room of width 10, a car at x 4 with a draw of 4 gets 4.16 s; at x 5 a draw of 5 would
  // give 5.25 and is cut to 5.
  float t = r + (width > 0 ? carX / width : 0) * r * 0.1f;
  return engine::Mathf::Clamp(t, MinDriveTime, MaxDriveTime);
}

void ToyCar::ChoseDirection() {
  drivingDirection = DirectionFor(CarX(), RoomLeft(), RoomRight(), engine::Random::Range(0, 100));
  if (lastDirection == 0) lastDirection = drivingDirection;
}

void ToyCar::CalculateRandomDriveTime() {
  driveTime = DriveTimeFor(engine::Random::Range(MinDriveTime, MaxDriveTime), CarX(), RoomLeft(), RoomRight());
}

// --- the ride ---

void ToyCar::BeginEquip(engine::GameObject* obj) {
  ToyBase::BeginEquip(obj);
  // Kept as an offset because the car moves during the ride. A pet that got on at x 1 with the car
  // at 3 gives -2, and if the car ends at 5 the return point is 3.
  relativeBeginPos = beginPos - transform()->position();
  rides::Reparent(obj, transform());
  dragging = false;
  touch = nullptr;
}

void ToyCar::EndEquip() {
  ToyBase::EndEquip();
  if (AnimalBehaviour* pet = Rider(); pet && pet->animList) PlayOnRider(pet->animList->IdleLeft, true);
  driveTimer = 0;
  // Every ride starts counting from its own start: a timer left over from the last ride would stop
  // this one early.
  lastInteractionTimer = 0;
  stoppedDueToNoninteraction = false;
  ChoseDirection();
  CalculateRandomDriveTime();
  if (engineAudioSource) engineAudioSource->Play();
}

void ToyCar::EquipedUpdate() {
  if (!Rider()) {
    // This way out skips BeginRemove, where the engine is otherwise stopped.
    StopEngine();
    return EndRemove();
  }
  lastInteractionTimer += rides::FrameTime();
  // The same timer serves both phases: it is reset on entering this one, so the idle limit counts
  // from the stop and not from the last tap.
  if (stoppedDueToNoninteraction) {
    if (lastInteractionTimer > MaxNoninteractionIdleTime) BeginRemove();
    return;
  }
  if (lastInteractionTimer <= MaxNoninteractionDriveTime) {
    Drive();
    return;
  }
  drivingDirection = 0;
  stoppedDueToNoninteraction = true;
  lastInteractionTimer = 0;
  // Paused, not stopped, because a tap can still bring the car back to driving through Honk.
  PauseEngine();
}

void ToyCar::Drive() {
  if (state != ToyState::Equipped) return;
  float dt = rides::FrameTime();
  driveTimer += dt;
  // Each wall is tested only when driving towards it, so a car already near a wall can still drive
  // away from it.
  bool atRight = drivingDirection == 1 && rightEdge && rightEdge->transform()->position().x + EdgeBufferSize > RoomRight();
  bool atLeft = drivingDirection == -1 && leftEdge && leftEdge->transform()->position().x - EdgeBufferSize < -RoomLeft();
  if (atRight || atLeft) {
    drivingDirection = 0;
    // driveTime stays as it was, so the car now stands for as long as the interrupted drive had
    // been meant to last before it turns.
    driveTimer = 0;
    PauseEngine();
  }
  // Also taken while standing: the direction is then 0, so neither the wheels nor the car move and
  // only the time passes.
  if (driveTimer <= driveTime) {
    TurnWheels(WHEEL_TURN_PER_FRAME * static_cast<float>(drivingDirection));
    engine::Vector3 p = transform()->position();
    MoveCarTo(p + engine::Vector3(static_cast<float>(drivingDirection) * MoveSpeed * dt, 0, 0));
    return;
  }
  // A drive has just run out, so a pause of 1 to 2 s is drawn; in the other branch a pause has run
  // out and the car sets off the opposite way to lastDirection.
  if (drivingDirection != 0) {
    driveTime = engine::Random::Range(1.0f, 2.0f);
    drivingDirection = 0;
    PauseEngine();
  } else {
    drivingDirection = -lastDirection;
    lastDirection = -lastDirection;
    CalculateRandomDriveTime();
    ResumeEngine();
  }
  driveTimer = 0;
}

void ToyCar::BeginRemove() {
  ToyBase::BeginRemove();
  StopEngine();
  beginPos = relativeBeginPos + transform()->position();
  rides::Reparent(animalObject.get(), originalAnimalParentTransform ? originalAnimalParentTransform->transform()
                                                                    : rides::GameParent());
}

// --- touches ---

void ToyCar::OnTouch(const PipTouchPtr& t) {
  ToyBase::OnTouch(t);
  // Only an empty car can be dragged; on an occupied one a touch is at most a honk.
  if (state != ToyState::Empty) {
    if (Rider()) Honk();
    return;
  }
  if (!t) return;
  touch = t;
  dragging = true;
  engine::Vector3 p = transform()->position();
  // Remembers where the car was gripped, so that it does not jump to centre itself on the finger.
  touchOffset = {p.x - t->pos.x, p.y - t->pos.y, 0};
}

void ToyCar::Honk() {
  lastInteractionTimer = 0;
  stoppedDueToNoninteraction = false;
  // Filling the timer makes the next frame with any time in it pass driveTime, so Drive ends the
  // pause at once. This also restarts a car that had stopped for lack of taps.
  if (state == ToyState::Equipped && drivingDirection == 0) driveTimer = driveTime;
  // The flash takes 1 s in all, and taps during it reset the timers without another honk.
  if (!flashLights.IsRunning()) FlashLights();
}

void ToyCar::FlashLights() { flashLights = StartCoroutine(Flash()); }

engine::Routine ToyCar::Flash() {
  if (SoundController* player = SoundController::instance(); player && carHonk) player->PlaySound(carHonk, 1, false);
  for (int i = 0; i < 2; ++i) {
    if (lights) lights->SetActive(true);
    co_await engine::WaitForSeconds(FLASH_STEP);
    if (lights) lights->SetActive(false);
    co_await engine::WaitForSeconds(FLASH_STEP);
  }
}

void ToyCar::Update() {
  ToyBase::Update();
  if (dragging) Drag();
}

void ToyCar::Drag() {
  // Has to come first, since the touch is read without a null test further down.
  if (TouchEnded(touch)) {
    dragging = false;
    touch = nullptr;
    return;
  }
  engine::Vector3 p = transform()->position();
  // The room's left reach is a positive distance, hence the minus sign.
  float x = engine::Mathf::Clamp(touch->pos.x + touchOffset.x, -RoomLeft(), RoomRight());
  toyDragPosition = {x, p.y, p.z};
  // Uses the position from before the move: 0.4 units to the right turn the wheels by 30 degrees.
  TurnWheels(WHEEL_TURN_PER_UNIT * (x - p.x));
  MoveCarTo(toyDragPosition);
  World* world = World::Instance();
  if (!world || !world->camMovement) return;
  float dt = rides::FrameTime();
  float sx = touch->touch.position.x;
  float width = static_cast<float>(engine::Screen::width());
  // The scroll grows with the depth into the margin: on a screen 1024 wide, a finger at 960 is
  // halfway in and scrolls at 8 units a second.
  if (sx > width - SCROLL_MARGIN)
    world->camMovement->MovePosition((sx - (width - SCROLL_MARGIN)) / SCROLL_MARGIN * dt * SCROLL_SPEED);
  else if (sx < SCROLL_MARGIN)
    world->camMovement->MovePosition(-(SCROLL_MARGIN - sx) / SCROLL_MARGIN * dt * SCROLL_SPEED);
}

// --- helpers ---

// The car's body is kinematic and follows its object, so the object's place is the body's.
float ToyCar::CarX() const { return transform()->position().x; }

void ToyCar::MoveCarTo(engine::Vector3 position) { transform()->SetPosition(position); }

void ToyCar::TurnWheels(float degrees) {
  if (degrees == 0) return;
  engine::Quaternion turn = engine::Quaternion::AngleAxis(degrees, WHEEL_AXIS);
  // Multiplying on the right turns each wheel about its own axis, on top of the rotation it
  // already has.
  for (engine::GameObject* wheel : {frontWheel.get(), backWheel.get()})
    if (wheel) wheel->transform()->SetLocalRotation(wheel->transform()->localRotation() * turn);
}

void ToyCar::StopEngine() {
  if (engineAudioSource) engineAudioSource->Stop();
}
void ToyCar::PauseEngine() {
  if (engineAudioSource) engineAudioSource->Pause();
}
void ToyCar::ResumeEngine() {
  if (engineAudioSource) engineAudioSource->UnPause();
}
