/*
 * Checks the scale an object gets from its depth and multiplier, both right after creation and
 * after a frame step. Objects are built from content text, so loading is exercised along with the
 * component's own calls. The last test relies on the shared nudge counter being 0 when it begins.
 */
#include "shell/depth/scale_by_z.h"

#include "shell/testing/shell_fixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class ScaleByZTest : public shell::testing::ShellFixture {
 protected:
  // `values` is spliced in right after the component type, so it must be empty or begin with a
  // comma.
  GameObject* At(Vector3 position, const std::string& values = "") {
    return Instantiate(R"({"objects": [{"name": "Toy", "position": [)" + std::to_string(position.x) + "," +
                       std::to_string(position.y) + "," + std::to_string(position.z) +
                       R"(], "scale": [1.5, 1.5, 1.5], "components": [{"type": "ScaleByZ")" + values + "}]}]}");
  }
  static float ScaleX(GameObject* go) { return go->transform()->localScale().x; }
};

TEST_F(ScaleByZTest, TheDepthFactorIsOneMinusAFiftiethOfZTimesTheMultiplier) {
  struct Case {
    float z, multiplier, scale;
  };
  // For z = 2 and multiplier 2 the factor is 0.9, giving 1.8; at z = 20 the factor reaches 0.
  for (auto [z, multiplier, scale] :
       std::initializer_list<Case>{{5, 1, 0.75f}, {-5, 1, 1.25f}, {0, 1, 1}, {2, 2, 1.8f}, {20, 1, 0}}) {
    GameObject* go = At({0, 0, z}, R"(, "scaleMultiplier": )" + std::to_string(multiplier));
    EXPECT_FLOAT_EQ(ScaleX(go), scale) << "z " << z << " x" << multiplier << " when created";
    EXPECT_EQ(go->transform()->localScale(), Vector3(scale, scale, scale));
    go->transform()->SetPosition({0, 0, z + 1});
    Step();
    EXPECT_FLOAT_EQ(ScaleX(go), multiplier * ScaleByZ::ScaleAtZ(z + 1)) << "every frame";
    engine::DestroyImmediate(go);
  }
}

TEST_F(ScaleByZTest, OthersChangeTheMultiplier) {
  GameObject* go = At({0, 0, 4});
  go->GetComponent<ScaleByZ>()->scaleMultiplier = 1.1f;
  Step();
  EXPECT_FLOAT_EQ(ScaleX(go), 1.1f * 0.8f);
}

TEST_F(ScaleByZTest, AnObjectCanKeepItsScaleAtItsStartingDepth) {
  GameObject* go = At({0, 0, 4}, R"(, "initializeScaleMultAsCurrent": true)");
  auto* depth = go->GetComponent<ScaleByZ>();
  EXPECT_FLOAT_EQ(depth->scaleMultiplier, 1.5f / 0.8f);
  EXPECT_FLOAT_EQ(ScaleX(go), 1.5f);
  go->transform()->SetPosition({0, 0, 0});
  Step();
  // At z = 0 the factor is 1, so the scale equals the multiplier, 1.5 / 0.8 = 1.875.
  EXPECT_FLOAT_EQ(ScaleX(go), 1.875f) << "nearer is larger";
}

TEST_F(ScaleByZTest, ObjectsOfEqualDepthAreNudgedApart) {
  GameObject* a = At({1, 0, 2}, R"(, "incrementOffset": true)");
  GameObject* b = At({1, 0, 2}, R"(, "incrementOffset": true)");
  GameObject* c = At({1, 0, 2});
  // Start has run by the end of this step: a moves by 0, b by 0.0001, and c leaves the counter
  // alone.
  Step();
  EXPECT_FLOAT_EQ(a->transform()->position().z, 2);
  EXPECT_FLOAT_EQ(b->transform()->position().z, 2.0001f);
  EXPECT_FLOAT_EQ(c->transform()->position().z, 2) << "without the flag";
  EXPECT_EQ(ScaleByZ::offs, 2);
}

}  // namespace
