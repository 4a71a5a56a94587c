/*
 * Runs one click through a scene loaded from JSON, stepping frames to see the flush, the end of
 * the press and the return. The scales show that `clickScale` is a target, not a factor: 1.5 goes
 * to 1.2, not to 1.8.
 */
#include "house/pets/toilet_button.h"

#include <gtest/gtest.h>

#include "house/testing/house_fixture.h"
#include "house/testing/stand_ins.h"

namespace {

using engine::GameObject;

class ToiletButtonTest : public house::testing::HouseFixture {
 protected:
  void RegisterComponents() override {
    HouseFixture::RegisterComponents();
    engine::ComponentRegistry::Register<house::testing::StandInToilet>("StandInToilet");
  }
};

TEST_F(ToiletButtonTest, ClickFlushesAndPressesTheButtonInAndBack) {
  LoadScene(R"({"objects": [
    {"id": "toilet", "name": "Toilet", "components": [{"type": "StandInToilet"}]},
    {"name": "Button", "scale": [1.5, 1.5, 1],
     "components": [{"type": "ToiletButton", "toilet": {"ref": "toilet"}, "clickScale": [1.2, 1.2]}]}]})");
  // Lets `Start` record 1.5 before the click; otherwise the button would return to the default
  // scale of 1.
  Step();
  auto* button = GameObject::Find("Button")->GetComponent<ToiletButton>();
  auto* toilet = GameObject::Find("Toilet")->GetComponent<house::testing::StandInToilet>();
  button->OnClick();
  EXPECT_EQ(toilet->flushCalls, 1);
  // 12 frames make 0.1875 s, just short of the end; 13 make about 0.203 s.
  Step(13);  // the press takes 0.2 s: ends within the 13th frame of 1/64 s
  EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.2f);
  EXPECT_FLOAT_EQ(button->transform()->localScale().z, 0);
  StepSeconds(0.625);  // and back over 0.5 s
  EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.5f);
  EXPECT_FLOAT_EQ(button->transform()->localScale().y, 1.5f);
}

}  // namespace
