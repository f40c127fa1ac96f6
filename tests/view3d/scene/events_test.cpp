// The numbers the 3D view's mouse and wheel events carry.
#include "view3d/scene/events.h"

#include <gtest/gtest.h>

using namespace view3d::scene;

namespace {

struct ButtonCase {
  const char* name;
  bool left, right, middle, shift, ctrl;
  int16_t button, state;
};

class ButtonEvent : public testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonEvent, CarriesTheButtonAndTheKeyState) {
  const ButtonCase& c = GetParam();
  EXPECT_EQ(buttonNumber(c.left, c.right, c.middle), c.button);
  EXPECT_EQ(keyState(c.shift, c.ctrl), c.state);
}

// Shift counts 1 and Ctrl 2, so both together give 3. The buttons are numbers and not flags: left
// 1, right 2, middle 3, none 0.
INSTANTIATE_TEST_SUITE_P(Presses, ButtonEvent,
                         testing::Values(ButtonCase{"rightWithCtrl", false, true, false, false, true, 2, 2},
                                         ButtonCase{"leftWithShiftAndCtrl", true, false, false, true, true, 1, 3},
                                         ButtonCase{"middleWithShift", false, false, true, true, false, 3, 1},
                                         ButtonCase{"none", false, false, false, false, false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WheelEvent, TheMiddleButtonWinsOverLeftAndRight) {
  // The flags stand in the order left, right, middle.
  EXPECT_EQ(wheelButton({false, false, true}), 3);
  EXPECT_EQ(wheelButton({true, true, true}), 3);
  // Left and right held together also give 3, so a receiver cannot tell this from the middle
  // button.
  EXPECT_EQ(wheelButton({true, true, false}), 3);
  EXPECT_EQ(wheelButton({false, true, false}), 2);
  EXPECT_EQ(wheelButton({true, false, false}), 1);
  EXPECT_EQ(wheelButton({}), 0);
}

TEST(KeyEvent, TheArrowKeysAreThirtySevenToForty) {
  // The range runs past both ends of 37 to 40, so a limit that is off by one shows up, and the
  // code printed names the culprit.
  for (int code = 30; code < 50; ++code) EXPECT_EQ(isArrowKey(code), code >= 37 && code <= 40) << code;
}

}  // namespace
