/*
 * Runs a bar of three children through whole frames and reads back the positions the group gives
 * them. A change in the set of active children takes effect when `Step` lets a frame end. The test
 * goes on from state to state, so its steps depend on their order.
 */
#include "engine/ui/horizontal_layout_group.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/testing/engine_fixture.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

class HorizontalLayoutGroupTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadScene(R"({"objects": [{"name": "Bar", "components": [{"type": "UI.Canvas"}, {"type": "UI.RectTransform", "sizeDelta": [1000, 100]},
        {"type": "UI.HorizontalLayoutGroup", "padding": [10, 0, 0, 0], "spacing": 5}],
      "children": [
        {"name": "A", "components": [{"type": "UI.RectTransform", "sizeDelta": [100, 80], "anchoredPosition": [0, 7]}]},
        {"name": "B", "components": [{"type": "UI.RectTransform", "sizeDelta": [50, 80], "pivot": [0, 0.5]}]},
        {"name": "C", "components": [{"type": "UI.RectTransform", "sizeDelta": [100, 80]}]}]}]})");
    // Looked up once at the start, so A is still reached through its pointer while its object is
    // inactive.
    for (const char* name : {"A", "B", "C"}) rects_[name] = GameObject::Find(name)->GetComponent<RectTransform>();
  }
  RectTransform* R(const char* name) { return rects_[name]; }
  std::vector<float> Xs() { return {R("A")->anchoredPosition.x, R("B")->anchoredPosition.x, R("C")->anchoredPosition.x}; }
  std::map<std::string, RectTransform*> rects_;
};

TEST_F(HorizontalLayoutGroupTest, ActiveChildrenSitLeftToRightAndAHiddenOneGivesUpItsPlaceAtTheFramesEnd) {
  // A's left edge is at the padding, 10, so its pivot is at 10 + 50 = 60; B starts at 10 + 100 + 5
  // = 115; C starts at 170, with its pivot at 220.
  Step();
  // Pivots: A and C in the middle, B at its left edge.
  EXPECT_EQ(Xs(), (std::vector<float>{60, 115, 220}));
  EXPECT_FLOAT_EQ(R("A")->anchoredPosition.y, 7) << "heights are the children's own";
  EXPECT_FLOAT_EQ(R("A")->anchorMin.x, 0);

  R("A")->gameObject()->SetActive(false);
  EXPECT_FLOAT_EQ(R("B")->anchoredPosition.x, 115) << "nothing moves before the frame ends";
  Step();
  // B takes the place at 10; C then starts at 10 + 50 + 5 = 65, so its middle is at 115.
  EXPECT_FLOAT_EQ(R("B")->anchoredPosition.x, 10);
  EXPECT_FLOAT_EQ(R("C")->anchoredPosition.x, 115);

  R("B")->anchoredPosition.x = 400;  // a dragged child is not pulled back while the set stays the same
  Step(2);
  EXPECT_FLOAT_EQ(R("B")->anchoredPosition.x, 400);
  // A's return changes the set, so the dragged B is placed afresh too.
  R("A")->gameObject()->SetActive(true);
  Step();
  EXPECT_EQ(Xs(), (std::vector<float>{60, 115, 220}));
}

}  // namespace
}  // namespace engine
