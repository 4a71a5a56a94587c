#pragma once

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class Rigidbody;

/// Pulls `connectedBody` towards this object: each physics step a spring force of `spring` per unit of
/// distance beyond `maxDistance` (and below `minDistance`), less `damper` times the speed along the spring,
/// acts between the anchor on this object (`anchor`, local) and the one on the body (`connectedAnchor`,
/// local to the body). A rigid body on this object gets the opposite force. No connected body: no force.
class SpringJoint : public Component {
 public:
  Ref<Rigidbody> connectedBody;
  float spring = 10;
  float damper = 0.2f;
  float minDistance = 0;
  float maxDistance = 0;
  Vector3 anchor;
  Vector3 connectedAnchor;

  void OnEnable() override;
  void OnDisable() override;
  ~SpringJoint() override;
  void Load(const Values& values) override;

 private:
  friend class PhysicsWorld;
  bool registered_ = false;
};

}  // namespace engine
