/*
 * Drives the touch dispatcher through a simulated house scene and checks where finger records go
 * and when they end. Tests push finger events into the input feed, and the next Step hands them to
 * the InputManager, which routes them to a touchable, the interface or the camera pan. Two
 * recording doubles stand at the ends: the receiver keeps the records it is given, and the house
 * keeps an ordered list of calls. A press and a lift need a Step each, and a lifted record leaves
 * the list one Step later. A second fixture checks spring dragging alone.
 */
#include "shell/input/input_manager.h"

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/device.h"
#include "engine/input_feed.h"
#include "engine/testing/engine_fixture.h"
#include "shell/house_services.h"
#include "shell/input/button.h"
#include "shell/input/camera_extentions.h"
#include "shell/input/drag_threshold.h"
#include "shell/input/dragging.h"
#include "shell/input/nav_btn.h"
#include "shell/input/touch_receivers.h"
#include "shell/input/touchable.h"
#include "shell/shell_components.h"

using engine::FingerEvent;
using engine::GameObject;
using engine::InputFeed;
using engine::TouchPhase;
using engine::Vector2;

namespace {

// A receiver of later subsystems, as a test stands it in: keeps every record it gets.
class TestReceiver : public engine::Component, public ITouchReceiver, public IClickReceiver, public IGiftBoxTouch,
                     public ITouchHolder {
 public:
  void OnTouch(const PipTouchPtr& t) override { records.push_back(t); }
  void OnClick() override { clicks++; }
  void Touched() override { gifts++; }
  // Kept apart from records, so a test can tell SetTouch from OnTouch.
  void SetTouch(const PipTouchPtr& t) override { held = t; }
  std::vector<PipTouchPtr> records;
  PipTouchPtr held;
  int clicks = 0, gifts = 0;
};

// The house as touch routing sees it.
class TestHouse : public engine::Component, public IHouseTouchServices {
 public:
  bool blocked = false, draggingObject = false, machineWorking = false;
  // The room runs from x -20 to 20, which leaves the camera centre free between about -11.1 and
  // 11.1 at the scene's view width.
  float left = 20, right = 20;
  // Calls in the order they came, with their main argument in the text; tests compare the whole
  // list, so an extra call or a changed order fails.
  std::vector<std::string> calls;
  bool IsTouchBlocked() const override { return blocked; }
  float RoomWidthLeft() const override { return left; }
  float RoomWidthRight() const override { return right; }
  bool IsDraggingObject() const override { return draggingObject; }
  void AddCoins(int amount, engine::Vector3) override { calls.push_back("AddCoins " + std::to_string(amount)); }
  void SetCoinAsTaken(GameObject* coin) override { calls.push_back("SetCoinAsTaken " + coin->name()); }
  void RemoveTrashAndSave(const std::shared_ptr<TrashData>& r) override {
    calls.push_back("RemoveTrashAndSave " + std::to_string(r->type));
  }
  void SpawnPoof(engine::Vector3) override { calls.push_back("SpawnPoof"); }
  void OpenWatchAdGetCoinsPopUp() override { calls.push_back("OpenWatchAdGetCoinsPopUp"); }
  bool IsMatchingMachineWorking() const override { return machineWorking; }
  void OpenAdToSkipMatching() override { calls.push_back("OpenAdToSkipMatching"); }
  void OpenWatchAdToSpeedUpPopUp(engine::Component* egg) override { calls.push_back("OpenWatchAdToSpeedUpPopUp " + egg->name()); }
};

// Added from code and not named in the scene text, so it needs no entry in the component registry.
class TestTimer : public engine::Component, public ITimerTouch {
 public:
  bool matching = false;
  bool IsMatchingTimer() const override { return matching; }
};

class TestEgg : public engine::Component, public IEggTouch {
 public:
  bool egg = true, started = true;
  // Above 0 is a countdown still running; a test sets it below 0 for one that has run out.
  double remaining = 10;
  bool colliderOff = false;
  bool IsEgg() const override { return egg; }
  bool IsTimerStarted() const override { return started; }
  double TimerRemaining() const override { return remaining; }
  void DisableTimerTouchCollider() override { colliderOff = true; }
};

// Screen 1920 x 1080; the camera's view is 10 units high, so one world unit is 108 pixels and the screen
// centre is the camera's x. A pet under the screen centre, a second pet at x -7 under an interface panel
// that covers the left 400 pixels, a toy with a Collideable over a touchable floor item at x 4, and an
// interface button (a touchable) in the top right corner; the scene's packaged sound player.
const char* HOUSE = R"({"objects": [
  {"template": "SoundController"},
  {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "CameraMovement"}]},
  {"name": "EventSystem", "components": [{"type": "UI.EventSystem"}]},
  {"id": "canvas", "name": "Canvas", "components": [{"type": "UI.Canvas"}, {"type": "UI.GraphicRaycaster"}], "children": [
    {"name": "Panel", "components": [{"type": "UI.RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0],
       "sizeDelta": [400, 0]}, {"type": "UI.Image"}]},
    {"id": "uibutton", "name": "CoinsButton", "components": [{"type": "UI.RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
       "pivot": [1, 1], "sizeDelta": [200, 100]}, {"type": "UI.Image"}, {"type": "Touchable", "touchableType": "CoinsBar"}]}]},
  {"name": "Input", "components": [{"type": "InputManager", "canvas": {"ref": "canvas"}, "gameType": "MainMap",
     "gameCamera": {"ref": "cam"}}]},
  {"id": "pet", "name": "Pet", "position": [0, 0, 1], "components": [{"type": "BoxCollider2D", "size": [2, 2]},
     {"type": "TestReceiver"}, {"type": "Touchable", "touchableType": "Animal", "animalBehaviour": {"ref": "pet"}}]},
  {"id": "pet2", "name": "HiddenPet", "position": [-7, 0, 1], "components": [{"type": "BoxCollider2D", "size": [2, 2]},
     {"type": "TestReceiver"}, {"type": "Touchable", "touchableType": "Animal", "animalBehaviour": {"ref": "pet2"}}]},
  {"name": "Slide", "position": [4, 0, 0], "components": [{"type": "BoxCollider2D", "size": [2, 2]}, {"type": "Collideable"}]},
  {"id": "item", "name": "FloorItem", "position": [4, 0, 2], "components": [{"type": "BoxCollider2D", "size": [1, 1]},
     {"type": "TestReceiver"}, {"type": "Touchable", "touchableType": "Item", "itemBehaviour": {"ref": "item"}}]}]})";

// 1080 pixels over a view 10 units high gives 108, so world x -7 is screen x 960 - 7 * 108 = 204.
constexpr float PX = 108;  // pixels per world unit
constexpr float CX = 960, CY = 540;

class InputManagerTest : public engine::testing::EngineFixture {
 protected:
  // The scene text names TestReceiver by its type string, so the doubles must be registered before
  // SetUp loads the scene.
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    RegisterShellComponents();
    engine::ComponentRegistry::Register<TestReceiver>("TestReceiver");
    engine::ComponentRegistry::Register<TestHouse>("TestHouse");
  }
  // The house is registered before the first Step, so the dispatcher finds it from its first frame
  // on. If the manager is missing, the fatal assertion keeps the test body from running with a
  // null im.
  void SetUp() override {
    EngineFixture::SetUp();
    LoadScene(HOUSE);
    house = GameObject::Create("House")->AddComponent<TestHouse>();
    HouseServices::Set(HouseServices::house, house);
    Step();
    im = InputManager::instance();
    ASSERT_NE(im, nullptr);
    cam = GameObject::Find("Main Camera");
  }
  // These three only queue an event; nothing reacts until the next Step. Screen y grows upward, so
  // y 1060 is near the top edge.
  static void Down(int finger, float x, float y) { InputFeed::Push({FingerEvent::Kind::Down, finger, {x, y}}); }
  static void Move(int finger, float x, float y) { InputFeed::Push({FingerEvent::Kind::Move, finger, {x, y}}); }
  static void Up(int finger, float x, float y) { InputFeed::Push({FingerEvent::Kind::Up, finger, {x, y}}); }
  static TestReceiver* Receiver(const char* object) { return GameObject::Find(object)->GetComponent<TestReceiver>(); }
  float CamX() const { return cam->transform()->position().x; }

  TestHouse* house = nullptr;
  InputManager* im = nullptr;
  GameObject* cam = nullptr;
};

TEST_F(InputManagerTest, ATapReachesTheTouchableUnderItAndNotTheOneBehindTheInterface) {
  Down(0, CX, CY);
  Step();
  ASSERT_EQ(Receiver("Pet")->records.size(), 1u);
  EXPECT_EQ(im->touches.size(), 1u);
  EXPECT_FALSE(im->camMov->dragging) << "a touchable takes the finger, the camera does not";
  Up(0, CX, CY);
  // The lifted record stays listed through this Step and goes in the next one, so the empty list
  // checked below also depends on that later Step.
  Step();

  Down(1, CX - 7 * PX, CY);  // on the panel, over the hidden pet
  Step();
  EXPECT_TRUE(Receiver("HiddenPet")->records.empty());
  EXPECT_TRUE(im->touches.empty()) << "an element without a touchable consumes the touch";
  // The finger slides from x 204 to 504, past the panel's edge at 400, and still does not pan:
  // what it landed on decides, not what it is over now.
  Move(1, CX - 7 * PX + 300, CY);
  Step(3);
  EXPECT_FLOAT_EQ(CamX(), 0) << "a finger on the interface does not pan";

  // The button is 200 x 100 in the top right corner, so it spans x 1720 to 1920 and y 980 to 1080.
  // The one record counted below is this finger's, as the finger still down on the panel has none.
  Down(2, 1900, 1060);  // the interface's own touchable
  Step();
  EXPECT_EQ(house->calls, (std::vector<std::string>{"OpenWatchAdGetCoinsPopUp"}));
  EXPECT_EQ(im->touches.size(), 1u);
}

TEST_F(InputManagerTest, ADragPansTheCameraOppositeToTheFingerClampedToTheRoom) {
  // Screen x is 960 - 540 = 420, just right of the 400 pixel panel; further left the interface
  // would take the finger and no pan would start.
  Down(0, CX - 5 * PX, CY - 3 * PX);  // empty floor
  Step();
  ASSERT_TRUE(im->camMov->dragging);
  Move(0, CX - 7 * PX, CY - 3 * PX);
  Step();
  EXPECT_NEAR(CamX(), 2, 1e-4) << "two units left moves the view two units right";
  // The finger is now one unit left of where it landed, so the view stands at 1: the pan follows
  // the total drag and goes back with the finger.
  Move(0, CX - 6 * PX, CY - 3 * PX);
  Step();
  EXPECT_NEAR(CamX(), 1, 1e-4);
  // Ten moves of 300 pixels add up to almost 28 units, far more than the room allows, so the
  // camera must stop at its limit.
  for (int i = 0; i < 10; ++i) {
    Move(0, CX - 6 * PX - (i + 1) * 300, CY - 3 * PX);
    Step();
  }
  // Half the view is 5 * 16 / 9 = 8.89 units wide, so the camera centre stops at 20 - 8.89 =
  // 11.11.
  float half = 5 * 1920.0f / 1080.0f;
  EXPECT_NEAR(CamX(), 20 - half, 1e-4) << "half a view inside the room's right end";
  Up(0, 100, CY - 3 * PX);
  Step();
  EXPECT_FALSE(im->camMov->dragging);
  // The return value is the shift asked for, not the 22.2 units the camera really travels from one
  // limit to the other.
  EXPECT_NEAR(im->camMov->MovePosition(-100), -100, 0);
  EXPECT_NEAR(CamX(), half - 20, 1e-4) << "and at the left end";
}

// The slide at z 0 is nearer to the camera at z -10 than the floor item at z 2, and the finger
// lands on both. A Collideable starts the pan without keeping the touch from the touchable behind
// it.
TEST_F(InputManagerTest, AFingerOnCollideableSceneryPansAndReachesTheTouchableBelow) {
  Down(0, CX + 4 * PX, CY);
  Step();
  EXPECT_TRUE(im->camMov->dragging);
  ASSERT_EQ(Receiver("FloorItem")->records.size(), 1u);
  // Pointer equality matters here: one refresh by the dispatcher then reaches the camera and the
  // item alike.
  EXPECT_EQ(Receiver("FloorItem")->records[0], im->camMov->touch) << "one record, shared";
  Move(0, CX + 3 * PX, CY);
  Step();
  EXPECT_NEAR(CamX(), 1, 1e-4);
}

TEST_F(InputManagerTest, ALiftedFingersRecordIsInactiveForOneFrameThenGone) {
  Down(0, CX, CY);
  Step();
  auto record = Receiver("Pet")->records.at(0);
  Move(0, CX + 10, CY);
  Step();
  EXPECT_EQ(record->touch.phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(record->screenPos.x, CX + 10);
  // World positions come from the camera: 10 pixels are 10 / 108 = 0.093 units from the centre.
  EXPECT_NEAR(record->pos.x, 10 / PX, 1e-5);
  Up(0, CX + 12, CY);
  Step();
  EXPECT_EQ(record->touch.phase, TouchPhase::Ended);
  // A normal lift ends the record without marking it canceled; that flag is what tells a lift from
  // a lost finger or an opened popup.
  EXPECT_FALSE(record->active);
  EXPECT_FALSE(record->canceled);
  // The ended record is still listed in the lifting frame and is dropped by the following Step.
  EXPECT_EQ(im->touches.size(), 1u);
  Step();
  EXPECT_TRUE(im->touches.empty());
}

// The distance is measured from the start when the test runs, so a move on frame 1 still counts on
// frame 4, while a move on frame 5 comes after the decision and changes nothing.
TEST_F(InputManagerTest, TheSwipeIsDecidedOnceJustAfterFiftyMilliseconds) {
  struct Case {
    int moveFrame;   // frame (after the landing one) on which the finger moves 0.25 units
    bool swipe;
  };
  // Frames are 1/64 s: the test runs on the fourth frame after landing (0.0625 s; the third is 0.047 s).
  for (auto [moveFrame, swipe] : std::initializer_list<Case>{{1, true}, {4, true}, {5, false}}) {
    Down(0, CX, CY);
    Step();
    // The receiver keeps the records of earlier cases too, so the newest one is at the back.
    auto record = Receiver("Pet")->records.back();
    for (int f = 1; f <= 5; ++f) {
      if (f == moveFrame) Move(0, CX + 0.25f * PX, CY + 1);
      Step();
      EXPECT_EQ(record->swipeTested, f >= 4) << "frame " << f;
    }
    EXPECT_EQ(record->gesture == TouchGesture::Swipe, swipe) << "move on frame " << moveFrame;
    if (swipe) {
      // A move of 0.25 units across and one pixel up gives about 0.2502, above the threshold of
      // 0.2.
      EXPECT_NEAR(record->swipeDistance, std::sqrt(0.25f * 0.25f + 1 / (PX * PX)), 1e-4);
      // Only here did the finger move in the very frame of the test. After a move on frame 1 the
      // previous and current points are equal, and the direction stays zero.
      if (moveFrame == 4) {
        EXPECT_NEAR(record->swipeDirection.x, -1, 1e-3) << "from the current point back to the previous one";
      }
    }
    Up(0, CX, CY);
    // One Step ends the record and one drops it, so the next case starts with an empty list.
    Step(2);
  }
}

TEST_F(InputManagerTest, ASwipeStartingAtTheWorldOriginIsStillTested) {
  // With the camera at z 0 the start position equals a default vector, so a zero start must not be
  // taken to mean that no start was recorded.
  cam->transform()->SetPosition({0, 0, 0});  // the screen centre is now the world origin
  Down(0, CX, CY);
  Step();
  auto record = Receiver("Pet")->records.at(0);
  EXPECT_EQ(record->startPos, (engine::Vector3{0, 0, 0}));
  Move(0, CX + PX, CY);
  // Four frames are 0.0625 s, just past the 0.05 s limit, and the move of one unit is well over
  // the 0.2 threshold.
  Step(4);
  EXPECT_TRUE(record->swipeTested);
  EXPECT_EQ(record->gesture, TouchGesture::Swipe);
}

TEST_F(InputManagerTest, AButtonClickEndsWithinFiftyPixels) {
  auto* go = GameObject::Find("Pet");
  auto* button = go->AddComponent<Button>();
  auto* touchable = go->GetComponent<Touchable>();
  // Turns the pet into a button for this test: its Touchable now hands the finger to the Button
  // and no longer to the TestReceiver.
  touchable->type = TouchableTypes::Button;
  touchable->button = button;
  struct Case {
    float drift;
    bool click;
  };
  // The limit is exclusive: 49.9 pixels is still a click and exactly 50 is not.
  for (auto [drift, click] : std::initializer_list<Case>{{0, true}, {49, true}, {49.9f, true}, {50, false}, {80, false}}) {
    Down(0, CX, CY);
    Step();
    // The factors 0.6 and 0.8 make the straight-line distance equal to drift: 50 becomes 30 across
    // and 40 up, whose length is 50.
    Move(0, CX + drift * 0.6f, CY + drift * 0.8f);
    Step();
    Up(0, CX + drift * 0.6f, CY + drift * 0.8f);
    Step();
    EXPECT_EQ(button->clicked(), click) << drift;
    // Reading clicked() uses the click up, so one press cannot trigger two actions.
    EXPECT_FALSE(button->clicked()) << "once only";
    Step();
  }
  EXPECT_NE(button->touch, nullptr) << "a press that is no click keeps its ended record";
}

// Two holders are covered, a button and the camera pan, since both must let go when the house
// reports that touches are blocked.
TEST_F(InputManagerTest, OpeningAPopupRetiresEveryRecordSoHoldersLetGo) {
  auto* go = GameObject::Find("Pet");
  auto* button = go->AddComponent<Button>();
  go->GetComponent<Touchable>()->type = TouchableTypes::Button;
  go->GetComponent<Touchable>()->button = button;
  Down(0, CX, CY);          // holds the button
  Down(1, CX - 3 * PX, CY);  // pans the camera
  Step();
  auto held = button->touch;
  auto pan = im->camMov->touch;
  ASSERT_TRUE(held && pan && im->camMov->dragging);

  house->blocked = true;  // the shop opens
  // Unlike after a normal lift, the list is already empty in this same frame.
  Step();
  EXPECT_TRUE(im->touches.empty());
  EXPECT_FALSE(im->camMov->dragging);
  for (auto& r : {held, pan}) {
    EXPECT_FALSE(r->active);
    EXPECT_EQ(r->touch.phase, TouchPhase::Ended) << "whatever holds it sees the finger lift";
    EXPECT_TRUE(r->canceled);
  }
  // The button gets a frame of its own to see the ended phase; the canceled mark makes it release
  // the record without a click.
  Step();
  EXPECT_FALSE(button->clicked()) << "released, not clicked";
  EXPECT_EQ(button->touch, nullptr);
  Down(2, CX, CY);
  Step();
  EXPECT_EQ(Receiver("Pet")->records.size(), 0u);
  EXPECT_TRUE(im->touches.empty()) << "new touches are ignored while the popup is open";
}

TEST_F(InputManagerTest, ACancelledOrLostFingersRecordIsRetired) {
  Down(0, CX, CY);
  Step();
  auto cancelled = Receiver("Pet")->records.at(0);
  // The Cancel event ends the record like a lift, phase Ended and listed for one more frame, but
  // with canceled set.
  InputFeed::Push({FingerEvent::Kind::Cancel, 0, {CX, CY}});
  Step();
  EXPECT_EQ(cancelled->touch.phase, TouchPhase::Ended);
  EXPECT_TRUE(cancelled->canceled);
  EXPECT_FALSE(cancelled->active);
  Step();
  EXPECT_TRUE(im->touches.empty());

  Down(1, CX, CY);
  Step();
  auto lost = Receiver("Pet")->records.at(1);
  // While the manager is inactive the lift passes unseen. Once active again it finds no finger for
  // the record and must retire it, or the holder would wait for an end that never comes.
  im->gameObject()->SetActive(false);  // the dispatcher misses the lift
  Up(1, CX, CY);
  Step(3);
  im->gameObject()->SetActive(true);
  Step();
  EXPECT_EQ(lost->touch.phase, TouchPhase::Ended);
  EXPECT_TRUE(lost->canceled);
  EXPECT_FALSE(lost->active);
  Step();
  EXPECT_TRUE(im->touches.empty());
}

// Calls Touch directly with a hand-made record, so routing by type is checked without colliders or
// finger events.
TEST_F(InputManagerTest, TouchableRoutesEachKindToItsReceiver) {
  auto* go = GameObject::Create("Target");
  auto* r = go->AddComponent<TestReceiver>();
  Touchable* t = nullptr;
  // Adds a new Touchable to the same object, so only the reference set next is filled and a kind
  // that reads another field fails.
  auto fresh = [&] { t = go->AddComponent<Touchable>(); };
  auto record = std::make_shared<PipTouch>(10.0f, 10.0f, cam->GetComponent<engine::Camera>());
  struct Case {
    TouchableTypes type;
    // A pointer to member lets one loop fill a different reference field for each kind.
    engine::Ref<engine::Component> Touchable::*field;
  };
  std::vector<Case> kinds = {
      {TouchableTypes::Animal, &Touchable::animalBehaviour},   {TouchableTypes::Item, &Touchable::itemBehaviour},
      {TouchableTypes::AnimalBaby, &Touchable::animalBabyBehaviour}, {TouchableTypes::Toy, &Touchable::toy},
      {TouchableTypes::DecorateObject, &Touchable::decorateObject}, {TouchableTypes::Ball, &Touchable::ball},
      {TouchableTypes::SeesawSeat, &Touchable::seesawSeat},     {TouchableTypes::Seesaw, &Touchable::seesaw},
      {TouchableTypes::BallPit, &Touchable::ballPit},           {TouchableTypes::BallPitSeat, &Touchable::ballPitSeat},
      {TouchableTypes::Box, &Touchable::box},                   {TouchableTypes::Owl, &Touchable::owl},
      {TouchableTypes::MindBubble, &Touchable::mindBubble},     {TouchableTypes::MatchingMachine, &Touchable::machine},
      {TouchableTypes::BasketballCannon, &Touchable::basketballCannon},
      {TouchableTypes::HatDecorationItem, &Touchable::hatDecorationItem},
      {TouchableTypes::HatDecorationButton, &Touchable::hatDecorationButton},
      {TouchableTypes::BathSponge, &Touchable::bathSponge},     {TouchableTypes::SubscriptionPet, &Touchable::SubscriptionPet}};
  for (auto [type, field] : kinds) {
    r->records.clear();
    fresh();
    t->type = type;
    t->*field = r;
    t->Touch(record);
    ASSERT_EQ(r->records.size(), 1u) << TouchableTypeName(type);
    EXPECT_EQ(r->records[0], record);
  }
  // The other kinds use the remaining interfaces: the gift box calls Touched, the toilet button,
  // tree and calendar make the three clicks, and the cannon only stores the record.
  fresh();
  t->type = TouchableTypes::GiftBox;
  t->giftBox = r;
  t->Touch(record);
  t->type = TouchableTypes::ToiletButton;
  t->toiletButton = r;
  t->Touch(record);
  t->type = TouchableTypes::ChristmasTree;  // the controller on the same object
  t->Touch(record);
  t->type = TouchableTypes::AdventCalendar;
  t->Touch(record);
  t->type = TouchableTypes::BubbleShooterCannon;
  t->bubbleShooterCannon = r;
  t->Touch(record);
  EXPECT_EQ(r->gifts, 1);
  EXPECT_EQ(r->clicks, 3);
  EXPECT_EQ(r->held, record);
  t->type = TouchableTypes::Bed;
  t->Touch(record);
  t->type = TouchableTypes::Animal;
  // A missing reference leaves a log line naming the object, the kind and the field instead of
  // being followed.
  t->animalBehaviour = nullptr;
  t->Touch(record);
  EXPECT_TRUE(LogContains("Touchable::Touch: Target (Animal) has no animalBehaviour"));
}

TEST_F(InputManagerTest, TrashIsPickedUpPaidSavedAndRemovedWithItsSoundFromTheScenesPlayer) {
  struct Case {
    int type;
    std::vector<std::string> calls;
    const char* sound;  // the row of the packaged effect table whose clip is heard
  };
  // Types 1 and 6 share the paper sound, and only type 3 also marks a coin as taken. Coins come
  // first and the poof last in each row, and the comparison holds the code to that order.
  for (auto& [type, calls, sound] : std::vector<Case>{
           {1, {"AddCoins 2", "RemoveTrashAndSave 1", "SpawnPoof"}, "PickUpPaperTrash"},
           {6, {"AddCoins 2", "RemoveTrashAndSave 6", "SpawnPoof"}, "PickUpPaperTrash"},
           {3, {"AddCoins 2", "SetCoinAsTaken Trash", "RemoveTrashAndSave 3", "SpawnPoof"}, "CoinPickUp"},
           {0, {"AddCoins 2", "RemoveTrashAndSave 0", "SpawnPoof"}, "PickUpWetTrash"}}) {
    house->calls.clear();
    // Cleared for each case, so the single sound counted below belongs to this pickup.
    engine::Audio::ClearHistory();
    auto* go = GameObject::Create("Trash");
    go->transform()->SetPosition({-3, -2, 0});
    go->AddComponent<engine::BoxCollider2D>();
    auto* t = go->AddComponent<Touchable>();
    t->type = TouchableTypes::Trash;
    // The third value is the type that the house reports back, and the fourth is the number of
    // coins paid.
    t->trashData = std::make_shared<TrashData>(TrashData{-3, 1, type, 2});
    Step();
    Down(0, CX - 3 * PX, CY - 2 * PX);
    Step();
    EXPECT_EQ(house->calls, calls) << type;
    EXPECT_EQ(GameObject::Find("Trash"), nullptr) << "destroyed";
    ASSERT_EQ(engine::Audio::History().size(), 1u) << type;
    const engine::PlayedSound& heard = engine::Audio::History()[0];
    // rfind with position 0 is a starts-with test: the row name plus an underscore must open the
    // clip name, and what follows is left free.
    EXPECT_EQ(heard.clip.rfind(std::string(sound) + "_", 0), 0u) << type << ": " << heard.clip;
    EXPECT_EQ(heard.object, "SoundController") << type << ": flat, on the shared source";
    EXPECT_TRUE(heard.oneShot) << type;
    EXPECT_FLOAT_EQ(heard.volume, 1) << type;
    Up(0, CX - 3 * PX, CY - 2 * PX);
    Step(2);
  }
}

TEST_F(InputManagerTest, WithoutAHouseTouchesGoOnUnblockedAndItsCallsAreDroppedWithOneLogLine) {
  // Destruction takes effect by the end of the Step, after which the service lookup finds no
  // house.
  engine::Destroy(house->gameObject());
  Step();
  auto* trash = GameObject::Create("Trash");
  trash->transform()->SetPosition({-3, -2, 0});
  trash->AddComponent<engine::BoxCollider2D>();
  auto* t = trash->AddComponent<Touchable>();
  t->type = TouchableTypes::Trash;
  t->trashData = std::make_shared<TrashData>(TrashData{-3, 1, 0, 2});
  Step();
  engine::Audio::ClearHistory();

  // Two taps on the coins bar would each need the house; they must be dropped without adding more
  // log lines.
  for (int i = 0; i < 2; ++i) {
    Down(0, 1900, 1060);  // the coins bar
    Step();
    Up(0, 1900, 1060);
    Step();
  }
  Down(0, CX - 3 * PX, CY - 2 * PX);  // the trash
  Step();
  Up(0, CX - 3 * PX, CY - 2 * PX);
  Step();
  EXPECT_NE(GameObject::Find("Trash"), nullptr) << "not picked up";
  EXPECT_TRUE(engine::Audio::History().empty());
  Down(0, CX, CY - 3 * PX);  // empty floor: the camera pans without the room's limits
  Step();
  // With a house the camera would stop at 11.11; here it follows the whole 30 units.
  Move(0, CX - 30 * PX, CY - 3 * PX);
  Step();
  EXPECT_NEAR(CamX(), 30, 1e-3);

  int lines = 0;
  // The comparison adds 1 for a line that starts with the text and 0 otherwise.
  for (auto& line : engine::Log::History()) lines += line.text.rfind("HouseServices: no house registered", 0) == 0;
  EXPECT_EQ(lines, 1);
  // The single line names the dispatcher's own frame step, so later callers that miss the house
  // add none.
  EXPECT_TRUE(LogContains("HouseServices: no house registered; InputManager::ManageTouches goes on without it"));
}

TEST_F(InputManagerTest, TimerTapsOpenTheSkipPopupsOrStopTheEggsTimer) {
  auto* eggObject = GameObject::Create("Egg");
  auto* egg = eggObject->AddComponent<TestEgg>();
  auto* timerObject = GameObject::Create("Countdown");
  // The touchable looks for its egg among the objects above it, so the countdown has to be a child
  // of the egg.
  timerObject->transform()->SetParent(eggObject->transform());
  auto* timer = timerObject->AddComponent<TestTimer>();
  auto* t = timerObject->AddComponent<Touchable>();
  t->type = TouchableTypes::Timer;
  t->timer = timer;
  // No camera is needed, as Touch is called directly and no position is read.
  auto record = std::make_shared<PipTouch>(0.0f, 0.0f, nullptr);

  t->Touch(record);  // a running egg countdown
  EXPECT_EQ(house->calls, (std::vector<std::string>{"OpenWatchAdToSpeedUpPopUp Egg"}));
  EXPECT_FALSE(egg->colliderOff);
  house->calls.clear();
  // Below 0 no popup may open for an egg about to hatch; the tap only turns the timer's collider
  // off.
  egg->remaining = -0.5;  // run out: the egg's own frame step reports it
  t->Touch(record);
  EXPECT_TRUE(house->calls.empty());
  EXPECT_TRUE(egg->colliderOff);

  egg->colliderOff = false;
  timer->matching = true;
  house->machineWorking = true;
  // Taken out from under the egg, the countdown can reach only the merging machine, so the egg's
  // collider flag must stay false.
  timerObject->transform()->SetParent(nullptr);
  t->Touch(record);
  EXPECT_EQ(house->calls, (std::vector<std::string>{"OpenAdToSkipMatching"})) << "no egg above: only the machine's popup";
  EXPECT_FALSE(egg->colliderOff);
}

TEST_F(InputManagerTest, TouchablesOfSomeKindsAdjustTheirCollidersAndObjects) {
  // Colliders start in the state opposite to the one expected, so a passing check proves that the
  // Touchable changed it.
  auto make = [](const char* name, TouchableTypes type, bool colliderOn) {
    auto* go = GameObject::Create(name);
    auto* c = go->AddComponent<engine::BoxCollider2D>();
    c->SetEnabled(colliderOn);
    auto* t = go->AddComponent<Touchable>();
    t->type = type;
    t->myCollider = c;
    return t;
  };
  auto* none = make("Gone", TouchableTypes::None, true);
  auto* decorate = make("Decoration", TouchableTypes::DecorateObject, false);
  auto* seat = make("Seat", TouchableTypes::BallPitSeat, true);
  auto* bed = make("Bed", TouchableTypes::Bed, true);
  (void)none;
  Step();
  EXPECT_EQ(GameObject::Find("Gone"), nullptr);
  EXPECT_TRUE(decorate->myCollider->enabled());
  EXPECT_FALSE(seat->myCollider->enabled()) << "a seat without a ball pit";
  EXPECT_FALSE(bed->myCollider->enabled()) << "beds are drop targets only";
  // The bed's collider follows the house's dragging state from frame to frame, so it turns on only
  // while something can be dropped there.
  house->draggingObject = true;
  Step();
  EXPECT_TRUE(bed->myCollider->enabled());
}

TEST_F(InputManagerTest, NavigationArrowsPanAtTheirSpeedUntilTheFingerLifts) {
  auto* go = GameObject::Create("Arrow");
  auto* nav = go->AddComponent<NavBtn>();
  nav->speed = 4;
  auto* t = go->AddComponent<Touchable>();
  t->type = TouchableTypes::Navigation;
  t->navigation = nav;
  go->AddComponent<engine::BoxCollider2D>();
  // Screen point 528, 108: clear of the panel and of the other colliders.
  go->transform()->SetPosition({-4, -4, 0});
  Step();
  Down(0, CX - 4 * PX, CY - 4 * PX);
  Step();  // the arrow takes the record and moves at once
  Step(3);
  // Four frames at 4 units per second and 1/64 s make 0.25 units, although the finger never moves.
  EXPECT_NEAR(CamX(), 4 * 4 * FRAME, 1e-5);
  Up(0, CX - 4 * PX, CY - 4 * PX);
  Step();
  // The arrow moves before it looks at the phase, so the lifting frame is the fifth: 5 * 4 / 64 =
  // 0.3125.
  EXPECT_NEAR(CamX(), 5 * 4 * FRAME, 1e-5) << "the lifting frame still moves";
  EXPECT_EQ(nav->touch, nullptr);
  Step(3);
  EXPECT_NEAR(CamX(), 5 * 4 * FRAME, 1e-5);
}

TEST_F(InputManagerTest, ScenesWithoutACameraPanDropTouchesThatHitNothing) {
  // Removed at once and not at the end of a frame, so the dispatcher has no pan when the fingers
  // land.
  engine::DestroyImmediate(cam->GetComponent<CameraMovement>());
  Down(0, CX - 5 * PX, CY - 3 * PX);
  Down(1, CX + 4 * PX, CY);
  Step();
  EXPECT_EQ(im->touches.size(), 1u) << "only the Collideable hit, through the touchable below";
  EXPECT_EQ(Receiver("FloorItem")->records.size(), 1u);
}

TEST_F(InputManagerTest, CameraExtentsAndTheDragThreshold) {
  auto* c = cam->GetComponent<engine::Camera>();
  cam->transform()->SetPosition({1, 2, -10});
  Vector2 e = CameraExtentions::Extents(c);
  EXPECT_FLOAT_EQ(e.x, 5 * 1920.0f / 1080.0f);
  EXPECT_FLOAT_EQ(e.y, 5);
  // Around the centre (1, 2) the corners are about (-7.89, -3) and (9.89, 7); z stays the camera's
  // own.
  EXPECT_EQ(CameraExtentions::BoundsMin(c), (engine::Vector3{1 - e.x, -3, -10}));
  EXPECT_EQ(CameraExtentions::BoundsMax(c), (engine::Vector3{1 + e.x, 7, -10}));
  c->orthographic = false;
  EXPECT_EQ(CameraExtentions::Extents(c), (Vector2{0, 0}));
  EXPECT_TRUE(LogContains("Camera is not orthographic!"));

  // The threshold is read right after AddComponent with no Step between, so the screen density
  // must be set first.
  engine::Application::Facts().dpi = 320;
  GameObject::Find("EventSystem")->AddComponent<DragThreshold>();
  EXPECT_EQ(engine::EventSystem::current()->pixelDragThreshold, 26) << "8 x 320 / 100 = 25.6";
}

}  // namespace

namespace {

// Needs neither the house scene nor the doubles: the tests load their own small scene and make the
// record by hand.
class DraggingTest : public engine::testing::EngineFixture {
 protected:
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    RegisterShellComponents();
  }
};

TEST_F(DraggingTest, TheDragPointFollowsTheFingerOnItsDepthPlaneAndTheSpringPullsTheBody) {
  // Makes a physics step as long as a frame, so the spring advances evenly with Step.
  engine::Time::SetFixedDeltaTime(FRAME);
  LoadScene(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 5}]},
    {"id": "ball", "name": "Ball", "position": [0, 0, 0], "components": [{"type": "Rigidbody", "useGravity": false, "drag": 3},
       {"type": "SphereCollider", "radius": 0.3}]},
    {"name": "Drag", "components": [{"type": "SpringJoint", "spring": 60, "damper": 6}, {"type": "Dragging", "z": 0}]}]})");
  auto* drag = GameObject::Find("Drag")->GetComponent<Dragging>();
  auto* ball = GameObject::Find("Ball")->GetComponent<engine::Rigidbody>();
  auto record = std::make_shared<PipTouch>(CX + 2 * PX, CY + 1 * PX, engine::Camera::main());
  drag->dragObject(ball, record);
  Step();
  EXPECT_NEAR(drag->transform()->position().x, 2, 1e-4);
  EXPECT_NEAR(drag->transform()->position().y, 1, 1e-4);
  EXPECT_NEAR(drag->transform()->position().z, 0, 1e-4) << "on the plane of depth z";
  // The drag point jumps to the finger at once, but the ball is pulled there by a damped spring
  // and needs time to settle, hence the wider tolerance.
  StepSeconds(4);
  EXPECT_NEAR(ball->transform()->position().x, 2, 0.1f);
  EXPECT_NEAR(ball->transform()->position().y, 1, 0.1f);

  // A pitched camera: the point slides along the view ray to the plane.
  auto* cam = GameObject::Find("Main Camera");
  cam->transform()->SetEulerAngles({30, 0, 0});
  drag->z = 2;
  Step();
  engine::Vector3 p = engine::Camera::main()->ScreenToWorldPoint({CX + 2 * PX, CY + 1 * PX, 0});
  engine::Vector3 f = engine::Camera::main()->forward();
  // Forward z is cos 30 = sin 60 = 0.866, so k is the signed distance along the view ray. From p =
  // (2, 0.87, -9.5), k is -13.28 and the expected point is about (2, -5.77, 2).
  float k = (p.z - 2) / std::sin(60 * engine::Mathf::Deg2Rad);
  engine::Vector3 expected = p - f * k;
  EXPECT_NEAR(drag->transform()->position().x, expected.x, 1e-4);
  EXPECT_NEAR(drag->transform()->position().y, expected.y, 1e-4);
  EXPECT_NEAR(drag->transform()->position().z, expected.z, 1e-4);

  drag->stopDragging();
  // The joint lets go inside stopDragging itself, with no Step needed.
  EXPECT_EQ(drag->GetComponent<engine::SpringJoint>()->connectedBody, nullptr);
}

}  // namespace
