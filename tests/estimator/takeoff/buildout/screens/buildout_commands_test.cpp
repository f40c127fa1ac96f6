// The build-out commands on a misc take-off screen opened through the main frame's command: the
// typed row turned into its group (one undo step), the question before a row holding data, a
// refused row leaving the grid alone, and the overall dialog appending every beam of a storey,
// growing the grid only when the free rows are too few.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "estimator/takeoff/buildout/hukashi_settings.h"
#include "estimator/takeoff/buildout/overall_buildout.h"
#include "estimator/takeoff/buildout/screens/buildout_commands.h"
#include "estimator/takeoff/buildout/screens/form_a04_01.h"
#include "estimator/takeoff/misc/screens/misc_takeoff_screen.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "tests/estimator/takeoff/beam_analysis/beam_takeoff_rows.h"
#include "tests/estimator/takeoff/buildout/buildout_project.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_messages.h"

namespace {

using namespace tests;
namespace bo = estimator::takeoff::buildout;
namespace bos = estimator::takeoff::buildout::screens;
namespace mts = estimator::takeoff::misc::screens;
using Screen = mts::MiscTakeoffScreen;
using platform::numeric::Currency;

class BuildoutCommands : public ScreenFixture {
 protected:
  BuildoutCommands() {
    mts::registerScreens(openers, [this]() -> std::optional<estimator::shell::guide::GuideSettings> {
      return estimator::shell::guide::GuideSettings(std::filesystem::path(f.root()) / "no-such.ini");
    });
    frame.show();
    tests::prepareBuildoutProject(project);  // 径小 16; 7.0 m up to D16, 4.0 m above
    beam("1", 0.35);
    // Main bars of the beam's D25, welded, by pitch 200; stirrups D10 around the beam by its
    // pitch 200; web bars by pitch 200.
    bo::Save_Settei(project, 1, tests::commonBuildoutSetting());
  }
  void beam(const std::string& mark, double width) {
    project.exec("INSERT INTO 梁リスト索引 (部位コード, 階コード, 記号, 梁巾, 梁成, 主筋１径, 腹筋１径, スター中央径, スター中央ピッチ, "
                 "スター中央材種) VALUES (7, 1, ?, ?, 0.7, 25, 13, 10, 200, 'A')",
                 {mark, Currency::fromDouble(width)});
  }
  Screen* open(bool za = false) {
    ctx.simpleMode = [] { return false; };
    Screen* s = openThrough<Screen>(za ? "Com_H10A_Click" : "Com_H10_Click", za ? "Frm_H10A" : "Frm_H10");
    if (s) QApplication::setActiveWindow(&frame);
    return s;
  }
  static bos::BuildoutGrid target(Screen* s) {
    return {*s->SS, s->kind().table == estimator::takeoff::misc::MiscTable::ZA ? "ZA" : "Z9",
            [s](int r) { s->setRowFormat(r); }, [s] { s->storeUndoStep(); }};
  }
  // The typed build-out row: G1 of storey 1, 150 mm on top over 6000 mm.
  static void typeRow(Screen* s, int r) {
    for (const auto& [c, t] : std::vector<std::pair<int, const char*>>{
             {2, "G"}, {3, "1U"}, {4, "1"}, {12, "150"}, {14, "6000"}})
      s->SS->setText(r, c, QString::fromUtf8(t));
    s->setRowFormat(r);
  }
  // A take-off row of 梁拾い.
  void takeoff(std::vector<std::pair<const char*, std::string>> cells) { tests::insertBeamTakeoffRow(project, ++key, cells); }
  int key = 0;
};

TEST_F(BuildoutCommands, TheTypedRowBecomesItsGroupInOneUndoStep) {
  Screen* s = open(true);
  ASSERT_TRUE(s);
  typeRow(s, 3);
  s->SS->setText(4, 2, QStringLiteral("B"));  // the row below moves down with the typed row
  s->SS->setText(3, 38, QStringLiteral("0042"));
  s->storeUndoStep();
  const int steps = s->undoHistory().counter();
  auto t = target(s);
  s->SS->setActiveCell({3, 2});
  ASSERT_TRUE(bos::Hukashi_Row(project, t));
  EXPECT_EQ(s->undoHistory().counter(), steps + 1);
  EXPECT_EQ(s->SS->rowCount(), 103);  // two rows inserted
  // 3: concrete and D25 main bars, 350 / 200 up to 2 + 1 = 3; 4: one welded joint of 6.0 m on
  // 4.0 m stock; 5 (the typed row's place, SEQ kept): stirrups around 350 + 2 × 150.
  EXPECT_EQ(s->SS->text(3, 1), QStringLiteral("ZA"));
  EXPECT_EQ(s->SS->text(4, 1), QStringLiteral("ZA"));
  EXPECT_EQ(s->SS->text(3, 13).trimmed(), QStringLiteral("350"));
  EXPECT_EQ(s->SS->text(3, 33).trimmed(), QStringLiteral("3"));
  EXPECT_EQ(s->SS->text(3, 38), QString());
  EXPECT_EQ(s->SS->text(4, 21), QStringLiteral("G"));
  EXPECT_EQ(s->SS->text(4, 31).trimmed() + s->SS->text(4, 32), QStringLiteral("10"));
  EXPECT_EQ(s->SS->text(5, 28).trimmed(), QStringLiteral("650"));
  EXPECT_EQ(s->SS->text(5, 38), QStringLiteral("0042"));
  EXPECT_EQ(s->SS->text(6, 2), QStringLiteral("B"));
  s->hostWindow()->resize(1360, 600);
  QApplication::processEvents();
  tests::saveScreenshot(*s, "Frm_H10A_buildout");
  s->undo();
  EXPECT_EQ(s->SS->rowCount(), 101);
  EXPECT_EQ(s->SS->text(3, 3), QStringLiteral("1U"));
  EXPECT_EQ(s->SS->text(4, 2), QStringLiteral("B"));
}

// 単独ﾌｶｼ作成 with a pointer row that names no setting makes setting 1's bars: its names and
// counts, not the pointer row's blanks.
TEST_F(BuildoutCommands, ThePointerNamingNoSettingLeavesSettingOneInForce) {
  bo::HukashiSetting two = tests::commonBuildoutSetting();
  two.set("主筋名称", "G2");
  two.set("ＳＴ名称", "ST2");
  bo::Save_Settei(project, 2, two);
  struct Case {
    const char* name;
    std::optional<std::string> pointer;  // nullopt: Null
    const char* mainBars;
    const char* stirrups;
  };
  const Case cases[] = {
      {"Null", std::nullopt, "G1U", "ST "}, {"blank", " ", "G1U", "ST "},   {"not a number", "x", "G1U", "ST "},
      {"0", "0", "G1U", "ST "},             {"no such row", "4", "G1U", "ST "}, {"setting 2", "2", "G2 ", "ST2"},
  };
  Screen* s = open();
  ASSERT_TRUE(s);
  auto t = target(s);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    project.exec("DELETE FROM 梁フカシ基準 WHERE キー = 0");
    project.exec("INSERT INTO 梁フカシ基準 (キー, 主筋名称) VALUES (0, ?)",
                 {c.pointer ? platform::db::Value(*c.pointer) : platform::db::Value(platform::db::Null{})});
    s->SS->setRowCount(101);
    s->SS->clearText(ui::Block::rows(1, 101));
    typeRow(s, 1);
    s->SS->setActiveCell({1, 2});
    ASSERT_TRUE(bos::Hukashi_Row(project, t));
    // 1: concrete and main bars (350 / 200 up to 2, + 1); 2: their joint; 3: stirrups.
    EXPECT_EQ(s->SS->text(1, 22).toStdString(), c.mainBars);
    EXPECT_EQ(s->SS->text(1, 33).trimmed(), QStringLiteral("3"));
    EXPECT_EQ(s->SS->text(3, 22).toStdString(), c.stirrups);
    EXPECT_EQ(s->SS->text(3, 33).trimmed(), QStringLiteral("31"));  // 6000 / 200 + 1
  }
  ASSERT_TRUE(s->requestClose());
}

TEST_F(BuildoutCommands, ARowHoldingDataAsksAndARefusedRowStays) {
  Screen* s = open();
  ASSERT_TRUE(s);
  typeRow(s, 1);
  s->SS->setText(1, 16, QStringLiteral("1"));
  auto t = target(s);
  s->SS->setActiveCell({1, 2});
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("現在行に入力データがあります。"), ui::Icon::Information, ui::Buttons::YesNo},
                 ui::Answer::No);
    EXPECT_FALSE(bos::Hukashi_Row(project, t));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(s->SS->rowCount(), 101);
  s->SS->setText(1, 16, QString());
  s->SS->setText(1, 3, QStringLiteral("9U"));  // G9 is not in the list index
  const int steps = s->undoHistory().counter();
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("梁リスト未登録。"), ui::Icon::Exclamation, ui::Buttons::Ok});
    EXPECT_FALSE(bos::Hukashi_Row(project, t));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(s->SS->rowCount(), 101);
  EXPECT_EQ(s->SS->text(1, 3), QStringLiteral("9U"));
  EXPECT_EQ(s->undoHistory().counter(), steps);
}

TEST_F(BuildoutCommands, TheOverallDialogAppendsEveryBeamAndGrowsTheGridOnlyWhenNeeded) {
  // Ten beams G1..G10 of storey 1 in one line, 4000 mm each; G10 alone misses the index.
  takeoff({{"Ｔ", "T"}, {"部位", "X1"}, {"階１", " 1"}});
  for (int i = 1; i <= 10; ++i) {
    if (i > 1 && i < 10) beam(std::to_string(i), 0.35);
    takeoff({{"部位", "G "}, {"記号", std::to_string(i)}, {"スパン長", " 4000"}});
  }
  Screen* s = open();
  ASSERT_TRUE(s);
  s->SS->setText(61, 2, QStringLiteral("**"));  // the last data row: 40 free rows below it
  auto t = target(s);
  bos::Form_A04_01 dialog(project, t);
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  dialog.imText1->setText(QStringLiteral("1"));
  dialog.imText2->setText(QStringLiteral("A"));
  dialog.imText3->setText(QStringLiteral("150"));
  dialog.imText1->setFocus();
  dialog.imText2->setFocus();  // leaving the storey box aligns it
  EXPECT_EQ(dialog.imText1->text(), QStringLiteral(" 1"));
  tests::saveScreenshot(dialog, "Form_A04_01");
  const int steps = s->undoHistory().counter();
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("最終行から自動作成します"), ui::Icon::Information, ui::Buttons::OkCancel}, ui::Answer::Ok);
    boxes.expect({QString(), QStringLiteral("梁リスト未登録データがあるため"), ui::Icon::Exclamation, ui::Buttons::Ok});
    boxes.expect({QString(), QStringLiteral("梁総フカシデータ作成終了。"), ui::Icon::Information, ui::Buttons::Ok});
    EXPECT_TRUE(dialog.confirm());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  // 6 × 10 = 60 rows wanted, 40 free: 101 + 60 + 1000.
  EXPECT_EQ(s->SS->rowCount(), 1161);
  EXPECT_EQ(s->SS->text(1161, 1), QStringLiteral("Z9"));
  EXPECT_EQ(s->undoHistory().counter(), steps + 1);
  // Each found beam: main bars, a welded joint (4.0 m of D25 on 4.0 m stock), stirrups.
  EXPECT_EQ(s->SS->text(62, 3).trimmed(), QStringLiteral("1U"));
  EXPECT_EQ(s->SS->text(62, 12).trimmed(), QStringLiteral("150"));
  EXPECT_EQ(s->SS->text(63, 21), QStringLiteral("G"));
  EXPECT_EQ(s->SS->text(65, 3).trimmed(), QStringLiteral("2U"));
  const bo::OverallValues kept = bo::readOverallValues(project);
  EXPECT_EQ(kept.storey, " 1");
  EXPECT_EQ(kept.height, "150");

  // With 100 rows free below the last data row the grid keeps its size.
  const int lastData = [&] {
    for (int r = s->SS->rowCount(); r >= 1; --r)
      for (int c = 2; c <= 38; ++c)
        if (!s->SS->text(r, c).isEmpty()) return r;
    return 0;
  }();
  s->SS->setRowCount(lastData + 100);
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("最終行から"), ui::Icon::Information, ui::Buttons::OkCancel}, ui::Answer::Ok);
    boxes.expect({QString(), QStringLiteral("梁リスト未登録"), ui::Icon::Exclamation, ui::Buttons::Ok});
    boxes.expect({QString(), QStringLiteral("作成終了"), ui::Icon::Information, ui::Buttons::Ok});
    EXPECT_TRUE(dialog.confirm());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(s->SS->rowCount(), lastData + 100);
}

TEST_F(BuildoutCommands, EnterStepsThroughTheDialogsBoxes) {
  Screen* s = open();
  ASSERT_TRUE(s);
  bos::Form_A04_01 dialog(project, target(s));
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  const auto enter = [&](QWidget* from, Qt::KeyboardModifiers m) {
    from->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, m);
    QApplication::sendEvent(from, &press);
    return QApplication::focusWidget();
  };
  EXPECT_EQ(enter(dialog.imText1, Qt::NoModifier), dialog.imText2);
  EXPECT_EQ(enter(dialog.imText3, Qt::NoModifier), dialog.Command1);
  EXPECT_EQ(enter(dialog.imText3, Qt::ShiftModifier), dialog.imText2);
  EXPECT_EQ(enter(dialog.imText1, Qt::ShiftModifier), dialog.Command2);
}

TEST_F(BuildoutCommands, TheDialogKeepsItsValuesAndRefusesBadOnes) {
  Screen* s = open();
  ASSERT_TRUE(s);
  auto t = target(s);
  {
    bos::Form_A04_01 dialog(project, t);
    dialog.imText1->setText(QStringLiteral("1"));
    dialog.imText3->setText(QStringLiteral("abc"));
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("最終行から"), ui::Icon::Information, ui::Buttons::OkCancel}, ui::Answer::Ok);
    boxes.expect({QString(), QStringLiteral("フカシ高さ入力エラー"), ui::Icon::Exclamation, ui::Buttons::Ok});
    EXPECT_FALSE(dialog.confirm());  // stays open
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    dialog.imText3->setText(QStringLiteral("200"));
    boxes.expect({QString(), QStringLiteral("最終行から"), ui::Icon::Information, ui::Buttons::OkCancel}, ui::Answer::Cancel);
    EXPECT_TRUE(dialog.confirm());  // cancelled: done, the values kept all the same
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  bos::Form_A04_01 again(project, t);
  EXPECT_EQ(again.imText3->text(), QStringLiteral("200"));
  {
    // A storey without beams: the generator's message, then the end.
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("最終行から"), ui::Icon::Information, ui::Buttons::OkCancel}, ui::Answer::Ok);
    boxes.expect({QString(), QStringLiteral("該当階には梁拾いデータがありません。"), ui::Icon::None, ui::Buttons::Ok});
    boxes.expect({QString(), QStringLiteral("作成終了"), ui::Icon::Information, ui::Buttons::Ok});
    EXPECT_TRUE(again.confirm());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(s->SS->rowCount(), 101);
}

// The screen's own buttons run the commands on its grid with its row code.
TEST_F(BuildoutCommands, TheScreenButtonsRunTheCommandsOnItsGrid) {
  Screen* s = open();
  ASSERT_TRUE(s);
  auto* single = s->findChild<QPushButton*>(QStringLiteral("Command3"));
  auto* overall = s->findChild<QPushButton*>(QStringLiteral("Command2"));
  ASSERT_TRUE(single && overall);
  EXPECT_EQ(single->text(), QStringLiteral("単独ﾌｶｼ作成"));
  EXPECT_EQ(overall->text(), QStringLiteral("総ﾌｶｼ作成"));
  typeRow(s, 2);
  s->SS->setActiveCell({2, 2});
  const int rows = s->SS->rowCount();
  single->click();
  EXPECT_EQ(s->SS->rowCount(), rows + 2) << "the typed row became its three rows";
  EXPECT_EQ(s->SS->text(2, 1), QStringLiteral("Z9"));
  EXPECT_EQ(s->SS->text(3, 1), QStringLiteral("Z9"));
  s->hostWindow()->resize(1360, 600);
  QApplication::processEvents();
  tests::saveScreenshot(*s, "Frm_H10_buildout_buttons");
}

}  // namespace
