// The beam standards menu of the project edition (lock 10, 基準(&S) and btnG0 disabled while a
// page is open) and its pages, on rows copied from the first master standard as a new project
// gets them: each closes unchanged; what they store reads back in the calculation's reader of
// the standards as the user set it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtTest/QTest>

#include "estimator/calc/beam/beam_standards.h"
#include "estimator/standards/beam/screens/bar_pitch_pages.h"
#include "estimator/standards/beam/screens/beam_bar_settings_page.h"
#include "estimator/standards/screens/choice_page.h"
#include "estimator/standards/screens/spiral_joint_page.h"
#include "estimator/standards/screens/type_pickers.h"
#include "tests/estimator/standards/screens/standards_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_dialogs.h"

namespace {

using estimator::calc::beam::StandardsRow;
using estimator::standards::TypeGroup;
using estimator::standards::beam::screens::BeamBarSettingsPage;
using estimator::standards::beam::screens::SupportBarPage;
using estimator::standards::beam::screens::WidthStopPage;
using estimator::standards::screens::ChoicePage;
using estimator::standards::screens::SpiralJointPage;
using estimator::standards::screens::StandardsPage;
using estimator::standards::screens::TypePair;

class BeamPages : public tests::StandardsPages {
 protected:
  BeamPages()
      : StandardsPages("梁基準", "Com_K3_Click", "Frm_HRK_Menu", [](auto& job) {
          namespace sc = estimator::project::standards_copy;
          sc::copyOneRowTable(job, sc::beamStandards(), 0);
        }) {}
  StandardsRow reread() { return StandardsRow(project, "梁基準"); }
};

// The pages built so far, by button.
constexpr int kBuilt[] = {2, 3, 8, 9, 11, 12};

TEST_F(BeamPages, TheMenuHoldsLockTenAndDisablesTheBeamButton) {
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->windowTitle(), QStringLiteral("梁基準メニュー"));
  EXPECT_EQ(lockHolder("梁基準"), "admin");
  ASSERT_EQ(menu->buttonCount(), 15);
  EXPECT_EQ(menu->button(14)->text(), QStringLiteral("プレート部定着設定"));
  int enabled = 0;
  for (int i = 0; i < 15; ++i) enabled += menu->button(i)->isEnabled() ? 1 : 0;
  EXPECT_EQ(enabled, static_cast<int>(std::size(kBuilt)));
  tests::saveScreenshot(*menu, "Frm_HRK_Menu");
  auto* page = open<ChoicePage>(3, "Frm_HRK_M4");
  ASSERT_TRUE(page);
  EXPECT_EQ(items, (QStringList{"mnu_KIJYUN:0", "btnG0:0"}));
  EXPECT_FALSE(menu->isEnabled());
  EXPECT_TRUE(closeWith(page, ""));
  settle();
  EXPECT_EQ(QApplication::focusWidget(), menu->button(3));
  menu->requestClose();
  settle();
  menu = nullptr;
  EXPECT_EQ(lockHolder("梁基準"), "");
  EXPECT_EQ(buttons, (std::vector<std::string>{"K3:1", "K3:0"}));
}

class BeamFresh : public BeamPages, public testing::WithParamInterface<int> {};

TEST_P(BeamFresh, ClosesUnchanged) {
  ASSERT_TRUE(menu);
  const auto before = row();
  StandardsPage* page = openAny(GetParam());
  ASSERT_TRUE(page);
  tests::saveScreenshot(*page, page->objectName());
  EXPECT_TRUE(closeWith(page, ""));
  settle();
  expectSameRow(before, row());
}

INSTANTIATE_TEST_SUITE_P(Buttons, BeamFresh, testing::ValuesIn(kBuilt));

TEST_F(BeamPages, BarSettingsShowTheFirstEntryAndSaveEveryPickedOne) {
  set("大上定着終タイプ", "1");
  set("大上定着終記号", "'2'");
  set("大下定着終タイプ", "2");
  set("大下定着終径倍", "35");
  set("大上継手タイプ", "3");
  set("大上継手長さ", "1.5");
  set("大上余長1異タイプ", "1");
  set("大上余長1異記号", "'3'");
  set("小上継手記号", "''''");  // an apostrophe as stored
  auto* page = open<BeamBarSettingsPage>(2, "Frm_HRK_M3");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->field(0)->text(), "S2");
  EXPECT_EQ(page->field(1)->text(), "35d");
  EXPECT_EQ(page->field(2)->text(), "1.50m");
  EXPECT_EQ(page->field(10)->text(), "S3");
  EXPECT_EQ(page->field(10)->objectName(), QStringLiteral("Text2(10)"));
  const QString anchorage = page->field(4)->text();
  ui::ScriptedDialogs dialogs;
  // The horizontal end alone; the round bars alone; the centre bars by F1.
  dialogs.expectRun("Frm_K3_S10", std::optional<TypePair>(TypePair{std::nullopt, TypeGroup{"2", "", "25", "0"}}));
  dialogs.expectRun("Frm_K3_S2", std::optional<TypePair>(TypePair{std::nullopt, TypeGroup{"3", "", "0", "0.30"}}));
  dialogs.expectRun("Frm_K3_S9", std::optional<TypeGroup>(TypeGroup{"2", "", "15", "0"}));
  dialogs.expectRun("Frm_K3_S1", std::optional<TypeGroup>());  // cancelled
  QTest::mouseDClick(page->field(4), Qt::LeftButton);
  QTest::mouseDClick(page->field(12), Qt::LeftButton);
  page->field(27)->setFocus();
  QTest::keyClick(page->field(27), Qt::Key_F1);
  QTest::mouseDClick(page->field(8), Qt::LeftButton);
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_EQ(page->field(4)->text(), anchorage);  // the field shows the terminal end
  EXPECT_EQ(page->field(27)->text(), "15d");
  EXPECT_TRUE(closeWith(page, ""));
  const StandardsRow r = reread();
  EXPECT_EQ(r.group("小上定着般水").type, 2);
  EXPECT_EQ(r.group("小上定着般水").multiple, 25);
  EXPECT_EQ(r.group("大下余長1丸").type, 3);
  EXPECT_EQ(r.group("大下余長1丸").length.toString(), "0.3");
  EXPECT_EQ(r.group("大下余長セ").multiple, 15);
  EXPECT_EQ(r.group("大上定着終").mark, "2");
  // No picker sets an extra length's symbol: it stays as stored.
  EXPECT_EQ(stored("大上余長1異記号"), "3");
  EXPECT_EQ(stored("小上継手記号"), "'");
}

TEST_F(BeamPages, TopAnchorageWithoutAChoiceWritesTheThirdRuleToBothColumns) {
  set("最上定着終タイプ", "NULL");
  set("最上定着水タイプ", "1");
  auto* page = open<ChoicePage>(3, "Frm_HRK_M4");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->options()->index(), -1);
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(reread().integer("最上定着終タイプ"), 3);
  EXPECT_EQ(reread().integer("最上定着水タイプ"), 3);
}

TEST_F(BeamPages, ColumnWidthRowsOfNoOptionChooseTheirDefaults) {
  for (const char* c : {"柱巾G", "柱巾FG", "柱巾底差", "大梁階倍タイプ", "最上階水平定着タイプ"}) set(c, "NULL");
  auto* page = open<ChoicePage>(12, "Frm_HRK_M13");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->findChild<QRadioButton*>(QStringLiteral("Option11")), page->options(0)->option(2));
  tests::saveScreenshot(*page, "Frm_HRK_M13");
  EXPECT_TRUE(closeWith(page, ""));
  const StandardsRow r = reread();
  EXPECT_EQ(r.integer("柱巾G"), 1);
  EXPECT_EQ(r.integer("柱巾FG"), 1);
  EXPECT_EQ(r.integer("柱巾底差"), 2);
  EXPECT_EQ(r.integer("大梁階倍タイプ"), 2);
  EXPECT_EQ(r.integer("最上階水平定着タイプ"), 1);
  settle();
  // 0 chooses the inner-face anchorage and stays 0.
  set("最上階水平定着タイプ", "0");
  page = open<ChoicePage>(12, "Frm_HRK_M13");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->options(4)->index(), 0);
  page->options(0)->setIndex(3);
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(reread().integer("最上階水平定着タイプ"), 0);
  EXPECT_EQ(reread().integer("柱巾G"), 4);
}

TEST_F(BeamPages, SpiralJointsOfNoTypeWriteNoJoints) {
  set("スパイラル継手タイプ", "0");
  auto* page = open<SpiralJointPage>(11, "Frm_HRK_M12");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->windowTitle(), QStringLiteral("梁基準 ｽﾊﾟｲﾗﾙｽﾀｰﾗｯﾌﾟ筋継手長さ"));
  EXPECT_EQ(page->options->index(), -1);
  page->Text3->setText(QStringLiteral("30"));
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(reread().integer("スパイラル継手タイプ"), 3);
  EXPECT_EQ(reread().integer("スパイラル継手2"), 30);
}

// The support bars' pitch in m, stored as hundredths; the count from 1.
struct SupportCase {
  const char* name;
  const char* storedPitch;  // SQL
  const char* pitch;        // typed; nullptr leaves the shown one
  const char* count;
  const char* message;      // "" = closes
  const char* storedAfter;
};
std::ostream& operator<<(std::ostream& os, const SupportCase& c) { return os << c.name; }
class SupportBars : public BeamPages, public testing::WithParamInterface<SupportCase> {};

TEST_P(SupportBars, OnClose) {
  const SupportCase& c = GetParam();
  set("二受般ピッチ", c.storedPitch);
  set("二受般タイプ", "NULL");
  auto* page = open<SupportBarPage>(9, "Frm_HRK_M10");
  ASSERT_TRUE(page);
  if (c.pitch) page->Text1->setText(QString::fromUtf8(c.pitch));
  page->Text3->setText(QString::fromUtf8(c.count));
  QWidget* field = std::string(c.message) == "１以上を入力" ? static_cast<QWidget*>(page->Text3) : page->Text1;
  EXPECT_EQ(closeWith(page, c.message, *c.message ? field : nullptr), !*c.message);
  if (*c.message) {
    page->Text1->setText(QStringLiteral("1"));
    page->Text3->setText(QStringLiteral("2"));
    ASSERT_TRUE(closeWith(page, ""));
    return;
  }
  EXPECT_EQ(stored("二受般ピッチ"), c.storedAfter);
  EXPECT_EQ(reread().integer("二受般タイプ"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SupportBars,
    testing::Values(SupportCase{"shown_as_stored", "'150'", nullptr, "2", "", "150"},
                    SupportCase{"pitch_999", "'150'", "9.99", "2", "", "999"},
                    SupportCase{"pitch_0", "'150'", "0", "2", "", "000"},
                    SupportCase{"pitch_10", "'150'", "10", "2", "９．９９以下を入力", ""},
                    SupportCase{"null_pitch", "NULL", nullptr, "2", "入力エラー", ""},
                    SupportCase{"count_0", "'150'", nullptr, "0", "１以上を入力", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BeamPages, WidthStopsCheckTheFirstRowWholeBeforeTheSecond) {
  auto* page = open<WidthStopPage>(8, "Frm_HRK_M9");
  ASSERT_TRUE(page);
  page->Combo1[1]->setEditText(QStringLiteral("12"));
  page->Text1[0]->setText(QStringLiteral("0"));
  EXPECT_FALSE(closeWith(page, "ピッチエラー", page->Text1[0]));
  page->Text1[0]->setText(QStringLiteral("250"));
  EXPECT_FALSE(closeWith(page, "径入力エラー", page->Combo1[1]));
  page->Combo1[1]->setEditText(QStringLiteral("13"));
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(reread().text("巾止般ピッチ"), "250");
  EXPECT_EQ(reread().integer("巾止地径"), 13);
}

}  // namespace
