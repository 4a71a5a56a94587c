#include "engine/ui/horizontal_layout_group.h"

#include <gtest/gtest.h>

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
  }
  static RectTransform* R(const char* name) { return GameObject::Find(name)->GetComponent<RectTransform>(); }
  static std::vector<float> Xs() { return {R("A")->anchoredPosition.x, R("B")->anchoredPosition.x, R("C")->anchoredPosition.x}; }
};

TEST_F(HorizontalLayoutGroupTest, ActiveChildrenSitLeftToRightAndAHiddenOneGivesUpItsPlaceAtTheFramesEnd) {
  Step();
  // Pivots: A and C in the middle, B at its left edge.
  EXPECT_EQ(Xs(), (std::vector<float>{60, 115, 215}));
  EXPECT_FLOAT_EQ(R("A")->anchoredPosition.y, 7) << "heights are the children's own";
  EXPECT_FLOAT_EQ(R("A")->anchorMin.x, 0);

  GameObject::Find("A")->SetActive(false);
  EXPECT_FLOAT_EQ(R("B")->anchoredPosition.x, 115) << "nothing moves before the frame ends";
  Step();
  EXPECT_FLOAT_EQ(R("B")->anchoredPosition.x, 10);
  EXPECT_FLOAT_EQ(R("C")->anchoredPosition.x, 115);

  R("B")->anchoredPosition.x = 400;  // a dragged child is not pulled back while the set stays the same
  Step(2);
  EXPECT_FLOAT_EQ(R("B")->anchoredPosition.x, 400);
  GameObject::Find("A")->SetActive(true);
  Step();
  EXPECT_EQ(Xs(), (std::vector<float>{60, 115, 215}));
}

}  // namespace
}  // namespace engine
