// The set-back column dialogs: when the head may be confirmed, and the offset boxes' pairs.
#include "planeditor/shell/place_dialogs/sb_dialogs.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "tests/support/screenshot.h"

namespace planeditor::shell::place_dialogs {
namespace {

// The meaning of sizes depends on the type: type 1 has its X width at index 0 and its Y width at
// index 2, while type 2 has its diameter at index 0.
model::start::SectionEntry column(int type, std::vector<double> sizes) {
  model::start::SectionEntry e;
  e.kindCode = "C";
  e.mark = "C1";
  e.type = type;
  e.sizes = std::move(sizes);
  return e;
}

// One distance is enough, its sign does not matter, and exactly 1 is still too small: -2 with 0
// passes, 1 with 1 does not.
TEST(SBDialogs, TheHeadNeedsADistanceOverOne) {
  struct Case {
    const char* x;
    const char* y;
    bool ok;
  } cases[] = {{"0.5", "-1", false}, {"0", "1.5", true}, {"-2", "0", true}, {"1", "1", false}};
  frmSpSetSBpoint d;
  d.show();
  EXPECT_FALSE(d.cmdOK->isEnabled());  // 0 and 0 at first
  for (const Case& c : cases) {
    d.txtOffval[0]->setText(c.x);
    d.txtOffval[1]->setText(c.y);
    EXPECT_EQ(d.cmdOK->isEnabled(), c.ok) << c.x << " " << c.y;
  }
  // The last case left the button disabled, and click() does nothing on a disabled button, so
  // setDistances has to enable it again.
  d.setDistances({600, 0});
  tests::saveScreenshot(d, "frmSpSetSBpoint");
  d.cmdOK->click();
  EXPECT_TRUE(d.confirmed);
  EXPECT_EQ(d.distances(), (std::array<double, 2>{600, 0}));
}

TEST(SBDialogs, OffsetPairsKeepTheColumnsWidth) {
  frmSpSetSBoffset d;
  const auto e = column(1, {600, 0, 400, 0});
  ASSERT_TRUE(d.setInitialInf(&e));
  d.show();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(d.txtOffsetX[static_cast<std::size_t>(i)]->text(), "300");
    EXPECT_EQ(d.txtOffsetY[static_cast<std::size_t>(i)]->text(), "200");
  }
  d.txtOffsetX[0]->setText("250");
  // Setting the text does not balance the pair; leave does. The partner becomes 600 - 250 = 350,
  // and the offset is the second box less half the width: 350 - 300 = 50.
  d.leave(d.txtOffsetX[0]);
  EXPECT_EQ(d.txtOffsetX[1]->text(), "350");
  EXPECT_EQ(d.offsets().offX[0], 50);
  // Boxes 0 and 1 make offset 0, boxes 2 and 3 make offset 1, so the upper pair is still centred.
  EXPECT_EQ(d.offsets().offX[1], 0);
  // The upper head box: 260 up means 60 up.
  d.txtOffsetY[3]->setText("260");
  d.leave(d.txtOffsetY[3]);
  EXPECT_EQ(d.txtOffsetY[2]->text(), "140");
  EXPECT_EQ(d.offsets().offY[1], 60);
  // A negative rise is refused: the previous one stays.
  d.txtHvalue->setText("300");
  d.leave(d.txtHvalue);
  d.txtHvalue->setText("-5");
  d.leave(d.txtHvalue);
  EXPECT_EQ(d.txtHvalue->text(), "300");
  EXPECT_EQ(d.offsets().rise, 300);
  tests::saveScreenshot(d, "frmSpSetSBoffset");
}

TEST(SBDialogs, AnOddWidthOpensHalfAwayFromTheCentre) {
  frmSpSetSBoffset d;
  const auto e = column(1, {555, 0, 600, 0});
  ASSERT_TRUE(d.setInitialInf(&e));
  // Half of 555 is 277.5: the first box rounds up to 278 and the second takes the rest, 277, so
  // the pair still adds up to 555. The offset is measured from the true half, 277 - 277.5 = -0.5.
  EXPECT_EQ(d.txtOffsetX[0]->text(), "278");
  EXPECT_EQ(d.txtOffsetX[1]->text(), "277");
  EXPECT_EQ(d.offsets().offX[0], -0.5);
  // A round column takes its diameter both ways.
  const auto round = column(2, {500, 0, 0, 0});
  // The same dialog is filled again, and the Y boxes show 500 / 2 = 250 although the size at index
  // 2 is 0.
  ASSERT_TRUE(d.setInitialInf(&round));
  EXPECT_EQ(d.txtOffsetY[0]->text(), "250");
  EXPECT_FALSE(d.setInitialInf(nullptr));
}

}  // namespace
}  // namespace planeditor::shell::place_dialogs
