// "土工事基準": what the boxes and grids take into the working copy, and what 確定 hands on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTableWidget>

#include "planeditor/shell/earthwork/soil_stand_dialog.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_messages.h"

namespace planeditor::shell::earthwork {
namespace {

namespace pf = model::plan_files;

// Tests the earthwork standards dialog on a setting with known start values. The dialog edits a
// working copy, read through working(), and the OK button hands that copy to the store callback
// given at construction. The callback returns nullopt when the setting is stored, which closes the
// dialog as accepted, or an error text, which is shown while the dialog stays open. The first test
// covers how entries are read, the second the master screen and a failed store.
pf::SoilStandSetting shown() {
  pf::SoilStandSetting s;
  s.soilGlLine = -300;
  s.rootSizeH = {1.5, 1.5, 5, 5};
  s.rootSizeExt = {0.3, 0.5, 0.6};
  s.rootSizeAlpha = {0.3, 0.5, 0.6};
  s.rupDehaba = 100;
  s.rupYohaba = 200;
  s.rubbleRows = {{"F", "F1", 300}, {"F", "F2", 0}};
  for (auto& r : s.rootStand) r.concThk = 50, r.grvThk = 60, r.palNumThk = 1;
  return s;
}

// Every frame's title gets room for the whole of its text, so no caption is cut off.
void expectWholeTitles(QWidget& screen) {
  for (QGroupBox* box : screen.findChildren<QGroupBox*>()) {
    QStyleOptionGroupBox option;
    // initFrom copies the widget's state, font metrics and rectangle but not the title, so the
    // text and the label part are set by hand before the style is asked for the label's place.
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    EXPECT_GE(label.width(), box->fontMetrics().horizontalAdvance(box->title())) << box->title().toStdString();
    // A label wide enough for its text could still run past the frame, so its right edge is
    // checked as well.
    EXPECT_GE(box->width(), label.right()) << box->title().toStdString();
  }
}

TEST(SoilStandScreen, BoxesTakeNumbersAndLeaveTheirFieldOtherwise) {
  std::optional<pf::SoilStandSetting> stored;
  frmSoilSetDef d(false, shown(), [&](const pf::SoilStandSetting& s) -> std::optional<std::string> {
    stored = s;
    return std::nullopt;
  });
  d.show();
  QApplication::processEvents();
  EXPECT_EQ(d.windowTitle(), QStringLiteral("土工事基準"));
  EXPECT_EQ(d.txtDepth[2]->text(), QStringLiteral("5"));
  // The first column joins the row's two names: "F" and "F1" give "FF1".
  EXPECT_EQ(d.grdRubble->item(0, 0)->text(), QStringLiteral("FF1"));
  EXPECT_TRUE(d.optUnit[0]->isChecked());
  tests::saveScreenshot(d, "soil_stand_screen");
  expectWholeTitles(d);
  struct Case {
    const char* what;
    std::function<void()> type;
    std::function<bool(const pf::SoilStandSetting&)> holds;
  };
  // In the groundwork grid the column is the index into rootStand and the row picks the field:
  // item(5, 2) is the pile count of rootStand[2], item(1, 4) the gravel of rootStand[4]. In the
  // rubble grid the row is the index and column 1 the height.
  const Case cases[] = {
      {"letters in a depth box leave the limit", [&] { d.txtDepth[0]->setText("abc"); },
       [](const auto& s) { return s.rootSizeH[0] == 1.5; }},
      {"a number in a depth box is taken", [&] { d.txtDepth[1]->setText("2.25"); },
       [](const auto& s) { return s.rootSizeH[1] == 2.25; }},
      {"an emptied GL box leaves the value", [&] { d.txtGlLine->clear(); },
       [](const auto& s) { return s.soilGlLine == -300; }},
      {"letters in the rubble projection store 0", [&] { d.txtRupDehaba->setText("abc"); },
       [](const auto& s) { return s.rupDehaba == 0; }},
      {"the rubble margin takes its leading number", [&] { d.txtRupYohaba->setText("150mm"); },
       [](const auto& s) { return s.rupYohaba == 150; }},
      {"a pile count of 2.6 is stored as 3", [&] { d.grdGround->item(5, 2)->setText("2.6"); },
       [](const auto& s) { return s.rootStand[2].palNumThk == 3; }},
      {"a groundwork cell with letters leaves its field", [&] { d.grdGround->item(0, 1)->setText("x"); },
       [](const auto& s) { return s.rootStand[1].concThk == 50; }},
      {"a gravel cell takes its number", [&] { d.grdGround->item(1, 4)->setText("75.5"); },
       [](const auto& s) { return s.rootStand[4].grvThk == 75.5; }},
      {"a rubble height takes its leading number", [&] { d.grdRubble->item(1, 1)->setText("450a"); },
       [](const auto& s) { return s.rubbleRows[1].value == 450; }},
      {"the unit option", [&] { d.optUnit[1]->setChecked(true); }, [](const auto& s) { return s.rootCalcUnit == 1; }},
      {"the irregular-footing box", [&] { d.chkRupHenkei->setChecked(true); },
       [](const auto& s) { return s.rupHenkei == 1; }},
  };
  // The cases share one dialog and their edits add up, so each touches a field of its own; "left
  // alone" is judged against the start values, such as 1.5 or 50.
  for (const auto& c : cases) {
    c.type();
    EXPECT_TRUE(c.holds(d.working())) << c.what;
  }
  d.cmdOK->click();
  ASSERT_TRUE(stored.has_value());
  // The stored setting must equal the working copy with all the edits above in it, not just the
  // last one.
  EXPECT_EQ(*stored, d.working());
  EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST(SoilStandScreen, TheMasterScreenTakesNoRubbleHeightsAndAFailedStoreKeepsItOpen) {
  int stores = 0;
  frmSoilSetDef d(true, shown(), [&](const pf::SoilStandSetting&) -> std::optional<std::string> {
    ++stores;
    return std::string("設定ファイルを保存できません。");
  });
  d.show();
  EXPECT_EQ(d.objectName(), QStringLiteral("frmSoilSetSysDef"));
  EXPECT_EQ(d.cmdCancel->text(), QStringLiteral("取消し"));
  // The same kind of edit is taken on the other screen; here the row keeps its starting 300.
  d.grdRubble->item(0, 1)->setText("999");
  EXPECT_EQ(d.working().rubbleRows[0].value, 300);
  ui::ScriptedMessages boxes;
  // The second string is the very text the callback returns, so this also checks that the store's
  // error reaches the user unchanged.
  boxes.expect({"土工事基準 不正", "設定ファイルを保存できません。"}, ui::Answer::Ok);
  d.cmdOK->click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // One click makes one attempt; the failed store is not tried again by itself.
  EXPECT_EQ(stores, 1);
  EXPECT_TRUE(d.isVisible()) << "the screen stays open with what was entered";
  d.cmdCancel->click();
  EXPECT_EQ(d.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace planeditor::shell::earthwork
