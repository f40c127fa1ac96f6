// The About box: its version line and the keep-alive period its maintenance key shows and sets.
#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "estimator/shell/dialogs/dlg_about.h"
#include "estimator/shell/dialogs/version_info.h"
#include "platform/config/ini_file.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_dir.h"

namespace estimator::shell::dialogs {
namespace {

// versionText pads the last number to four digits, so 19 becomes 0019, and versionLine puts the
// label in front of the same text.
TEST(VersionInfo, LineAndPeriods) {
  EXPECT_EQ(versionText(8, 0, 19), "8.0.0019");
  EXPECT_EQ(versionLine(8, 0, 19), "製品ﾊﾞｰｼﾞｮﾝ  8.0.0019");
  // storedPeriod reads the file's text as milliseconds. Half values round to the even neighbour,
  // so 2.5 gives 2 and 3.5 gives 4. Commas and a D exponent are accepted. Text that is no number,
  // a negative value or one above 60000 gives 60000, while a stored 0 stays 0.
  struct {
    const char* stored;
    int ms;
  } stored[] = {{"60000", 60000}, {"1500", 1500}, {"0", 0}, {"60001", 60000}, {"-1", 60000}, {"abc", 60000},
                {"", 60000},      {"2.5", 2},     {"3.5", 4},      {"1,500", 1500}, {"1D3", 1000}, {" 1.5e3 ", 1500},
                {"0x10", 60000},  {"1e", 60000}};
  for (const auto& c : stored) EXPECT_EQ(storedPeriod(c.stored), c.ms) << c.stored;
  // Typed values are seconds and have other bounds than stored ones. Zero falls back to 60000
  // here, and so does 0.0005, which is only half a millisecond. At the top 65.534 still passes as
  // 65534, and 65.535 is the first value refused.
  struct {
    double seconds;
    int ms;
  } typed[] = {{1.5, 1500}, {70, 60000}, {0, 60000}, {0.001, 1}, {65.534, 65534}, {65.535, 60000}, {0.0005, 60000}};
  for (const auto& c : typed) EXPECT_EQ(periodOfSeconds(c.seconds), c.ms) << c.seconds;
}

class DlgAboutTest : public ::testing::Test {
 protected:
  tests::TempDir dir;
  std::filesystem::path log() const { return dir.path() / "DB_ACCESS_LOG.ini"; }
  std::string stored() const { return platform::config::IniFile(log()).readString("周期", "ﾁｪｯｸﾐﾘ秒"); }
  // No period is negative, so -1 still standing after a test proves that the setter was not
  // called.
  int set = -1;
  bool reset = false;
};

TEST_F(DlgAboutTest, ShowsTheVersionAndTheHiddenPeriod) {
  Dlg_About box(dir.path(), [this](int ms) { set = ms; }, [this] { reset = true; });
  box.show();
  EXPECT_EQ(box.Label2->text(), "製品ﾊﾞｰｼﾞｮﾝ  8.0.0019");
  EXPECT_FALSE(box.imNumber1->isVisible());
  // The period field stays hidden until Ctrl+Alt+T. With no stored value it opens at the default,
  // 60.0 seconds, and the log file exists from then on, before the box is closed.
  QTest::keyClick(&box, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_TRUE(box.imNumber1->isVisible());
  EXPECT_DOUBLE_EQ(box.imNumber1->value(), 60.0);
  EXPECT_TRUE(std::filesystem::exists(log()));
  tests::saveScreenshot(box, "Dlg_About");
  box.imNumber1->setValue(1.5);
  box.cmdOK->click();
  EXPECT_TRUE(reset);
  EXPECT_EQ(set, 1500);
  EXPECT_EQ(stored(), "1500");
}

TEST_F(DlgAboutTest, APeriodOutOfBoundsBecomesTheDefault) {
  Dlg_About box(dir.path(), [this](int ms) { set = ms; }, {});
  // Calls directly what the maintenance key leads to, so the box need not be visible. Leaving
  // through reject must store the period just as OK does, with 70 seconds replaced by 60000 both
  // in the callback and in the file.
  box.showPeriod();
  box.imNumber1->setValue(70);
  box.reject();
  EXPECT_EQ(set, 60000);
  EXPECT_EQ(stored(), "60000");
}

TEST_F(DlgAboutTest, ClosingWithoutTheKeyChangesNothing) {
  Dlg_About box(dir.path(), [this](int ms) { set = ms; }, {});
  // The period was never revealed, so closing must neither call the setter nor create the file.
  box.reject();
  EXPECT_EQ(set, -1);
  EXPECT_FALSE(std::filesystem::exists(log()));
}

}  // namespace
}  // namespace estimator::shell::dialogs
