#pragma once

#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "house/neighbours.h"

/// The vegetable stock: one count per `Vegetable`, kept under "Vegetable_" + the member name
/// ("Vegetable_Carrot"). One per house scene, reached through `Instance`: a second stock object destroys
/// itself when it is created and never writes the counts. The registered stock loads the nine counts when
/// it is created (a missing key counts 0) and writes all nine when it is destroyed and at every pause,
/// resume or focus change; its destruction clears `Instance`, so the next house scene's stock takes over.
///
/// Counts are plain ints: they are not clamped, and only a caller takes one below 0.
class VegetablesController : public engine::Component, public IVegetableStock {
 public:
  static constexpr const char* SAVEDATA_KEY_PREFIX = "Vegetable_";
  /// The member's name ("Carrot"); empty outside the enumeration.
  static const std::string& VegetableName(Vegetable vegetable);
  /// The saved key of a vegetable's count.
  static std::string SaveKey(Vegetable vegetable);

  /// The registered stock, or null.
  static VegetablesController* Instance();

  std::vector<int> vegetables;
  /// After every change: the vegetable, its new count, the change, and where it came from (zero when
  /// nowhere).
  engine::Event<Vegetable, int, int, engine::Vector3> OnVegetableAmountChange;

  /// Count += amount, then the event with `amount` as the change.
  void AddVegetableAmount(Vegetable vegetable, int amount, engine::Vector3 position);
  /// Count = amount, then the event with the difference to the old count.
  void SetVegetableAmount(Vegetable vegetable, int amount, engine::Vector3 position);
  int GetVegetableAmount(Vegetable vegetable) const override;
  /// Writes all nine counts.
  void SaveData() const;

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focus) override;

 private:
  int* Slot(Vegetable vegetable);
  bool registered_ = false;
};
