// The road of the first user's guide (docs/first-estimate.md) through the program's screens as a
// new user takes it: the login, 新規作成 typed, the overview pages the new project opens, the
// storey table typed from the guide's own worked table, the lists and take-offs of its worked
// lines typed into their sheets field by field, ①床計算 chosen, then 計算 from the menu. Every
// value goes in by keys and clicks; the quantities the guide states are then read from the run.
#include <QPushButton>
#include <QTest>
#include <regex>

#include "estimator/output/print/screens/frm_print.h"
#include "estimator/project/header/screens/frm_g7.h"
#include "estimator/project/header/screens/storey/frm_g7_sub.h"
#include "platform/numeric/currency.h"
#include "tests/estimator/guide/guide_program.h"
#include "tests/support/screenshot.h"

namespace tests::guide {
namespace {

using FirstEstimateRoad = GuideProgram;

// The error numbers the guide names after its marker `<!-- name -->`, up to the parenthesis the
// marker stands in closes.
std::vector<std::string> guideErrorNumbers(const std::string& name) {
  const std::string guide = tests::guideText();
  const std::size_t at = guide.find("<!-- " + name + " -->");
  if (at == std::string::npos) return {};
  const std::string part = guide.substr(at, guide.find(')', at) - at);
  static const std::regex number(R"([A-Z][0-9]{5})");
  std::vector<std::string> out;
  for (std::sregex_iterator it(part.begin(), part.end(), number), end; it != end; ++it) out.push_back(it->str());
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(FirstEstimateRoad, TypedThroughTheScreensItCalculatesTheGuidesQuantities) {
  startGuideProject();
  if (HasFatalFailure()) return;
  // The same table in the storey form (絵入力 on the sheet): storey 1's girder depth clicked,
  // Ctrl+A, "700" typed over it, a cell of another row clicked; 閉じる. The depth stays as the
  // guide has it.
  {
    auto* g7 = open<estimator::project::header::screens::Frm_G7>("Com_G7_Click", "Frm_G7");
    ASSERT_TRUE(g7);
    g7->Command3->click();
    settle();
    auto* form = screen<estimator::project::header::screens::storey::Frm_G7_Sub>("Frm_G7_Sub");
    ASSERT_TRUE(form) << "絵入力 opened no storey form";
    QApplication::setActiveWindow(form->window());
    ASSERT_TRUE(QTest::qWaitFor([form] { return form->spdFloorBase->height() > 200; }, 2000));
    QTableView* v = form->spdFloorBase->view();
    const auto at = [v](int r, int c) { return v->visualRect(v->model()->index(r - 1, c - 1)).center(); };
    ui::ScriptedMessages boxes;
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at(2, 7));
    ui::pressKey(Qt::Key_A, Qt::ControlModifier);
    ui::typeText(QStringLiteral("700"));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at(3, 2));
    form->cmdClose->click();
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    ASSERT_FALSE(screen<ui::Screen>("Frm_G7_Sub"));
    platform::db::Connection db = server.catalogue().open("Q80_手引き");
    EXPECT_EQ(platform::db::asText(db.query("SELECT 大梁記号寸法 FROM 階基準 WHERE キー = 2")[0][0]), "     700");
  }
  typeGuideLinesAndCalculate();
  if (HasFatalFailure()) return;
  platform::db::Connection db = server.catalogue().open("Q80_手引き");
  const auto quantity = [&](int element, int storey) {
    return platform::db::asCurrency(db.query("SELECT SUM(コンクリート数量) FROM 計算 WHERE 部位コード = ?1 AND 階コード = ?2",
                                             {std::int64_t{element}, std::int64_t{storey}})[0][0]);
  };
  const auto m3 = [](const char* v) { return platform::numeric::Currency::parse(v); };
  // C1 at its two positions on storeys 1 and 2, G1's span on floor 2, S1 on its two floors.
  for (int storey : {2, 3}) EXPECT_EQ(quantity(6, storey), m3("3.36")) << storey;
  EXPECT_EQ(quantity(7, 3), m3("1.37"));
  for (int storey : {2, 3})
    EXPECT_EQ(db.query("SELECT 1 FROM 計算 WHERE 部位コード = 9 AND 階コード = ?1 AND コンクリート数量 = ?2", {std::int64_t{storey}, m3("4.05")})
                  .size(),
              1u)
        << storey;
  // Z1's 1.50 m³, typed "150".
  const auto misc = db.query("SELECT コンクリート数量 FROM 雑資料計算 WHERE 部材コード = 1");
  ASSERT_EQ(misc.size(), 1u);
  EXPECT_EQ(platform::db::asCurrency(misc[0][0]), m3("1.5"));
}

// A correction typed over a filled field, as the guide's coding-sheet section tells: C1's 断面短辺
// filled with " 600" ("600" and Enter), then typed over from its first cell. Typed over as it
// stands the field takes the new text cell by cell, the guide's example; cleared first by either
// way the guide gives, it holds the new value alone.
TEST_F(FirstEstimateRoad, ACorrectionTypedOverAFilledFieldReplacesItCellByCell) {
  login();
  if (HasFatalFailure()) return;
  newProject(QStringLiteral("手引き"));
  if (HasFatalFailure()) return;
  passNewProjectPages();
  if (HasFatalFailure()) return;
  const QString typed = QString::fromStdString(tests::guideSays("first-estimate.md", "typed-over"));
  const std::string filled = tests::guideSays("first-estimate.md", "typed-over-field");
  const std::string gives = tests::guideSays("first-estimate.md", "typed-over-gives");
  ASSERT_EQ(filled, " 600") << "the guide's example of a field typed over";
  auto* s = open<cs::SheetScreen>("Com_L2_Click", "Frm_L2");
  ASSERT_TRUE(s);
  QApplication::setActiveWindow(s->window());
  s->SS->setFocus();
  QWidget* v = s->SS->view();
  const auto key = [v](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { ui::pressKey(k, m, v); };
  const int first = 18, last = 21;  // 断面短辺
  struct Case {
    const char* what;
    std::function<void()> clear;  // from the field's first cell; the cursor left in the field
    std::string holds;
  } cases[] = {
      {"typed over as it stands", [] {}, gives},
      {"blanks typed over it, Shift+Enter back",
       [&] {
         ui::typeText(QStringLiteral("    "), v);
         key(Qt::Key_Return, Qt::ShiftModifier);
       },
       "   5"},
      {"Delete on each cell",
       [&] {
         for (int c = first; c <= last; ++c) {
           key(Qt::Key_Delete);
           key(Qt::Key_Right);
         }
         s->SS->setActiveCell({s->SS->activeCell().row, first});
       },
       "   5"},
  };
  int row = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s->SS->setActiveCell({row, first});
    ui::typeText(QStringLiteral("600"), v);
    key(Qt::Key_Return);
    ASSERT_EQ(cells(s, row, first, last).toStdString(), filled);
    s->SS->setActiveCell({row, first});
    c.clear();
    EXPECT_EQ(s->SS->activeCell(), (ui::Cell{row, first}));
    ui::typeText(typed, v);
    key(Qt::Key_Return);
    EXPECT_EQ(cells(s, row, first, last).toStdString(), c.holds);
    row += s->sheet()->layout().rowsPerRecord();
  }
  tests::saveScreenshot(*s, QStringLiteral("Frm_L2_typed_over"));
  ui::ScriptedMessages boxes;
  closeScreen("Frm_L2");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The G1 line typed with the Enter after "A" the guide warns of: the rest pushed on as the guide
// says, and 計算 from its menu stops with the closing message the guide quotes, whose はい opens
// 印刷設定 with its エラーリスト; the error list holds the rows the guide names, all on that line.
TEST_F(FirstEstimateRoad, AnEnterAfterG1sConcreteStopsTheRunOnTheLinesErrorRows) {
  startGuideProject();
  if (HasFatalFailure()) return;
  {
    auto* s = open<cs::SheetScreen>("Com_L3_Click", "Frm_L3");
    ASSERT_TRUE(s);
    std::vector<std::string> keys = guideKeys("G1");
    const auto concrete = std::find(keys.begin(), keys.end(), std::string("A"));
    ASSERT_NE(concrete, keys.end()) << "the guide's keys of the G1 line";
    keys.insert(concrete + 1, "Enter");
    QApplication::setActiveWindow(s->window());
    s->SS->setFocus();
    s->SS->setActiveCell({1, 3});
    for (const std::string& k : keys) {
      if (k == "Enter") ui::pressKey(Qt::Key_Return, Qt::NoModifier, s->SS->view());
      else ui::typeText(QString::fromStdString(k), s->SS->view());
    }
    EXPECT_EQ(cells(s, 1, 18, 26).toStdString(), " 1350    ") << "型枠種別 blank, 梁巾 and 梁成";
    EXPECT_EQ(s->SS->text(1, 27).toStdString(), "7");
    tests::saveScreenshot(*s, QStringLiteral("Frm_L3_enter_after_concrete"));
    closeScreen("Frm_L3");
  }
  const std::string closing = tests::guideSays("first-estimate.md", "input-errors");
  ASSERT_FALSE(closing.empty()) << "the guide quotes no closing message of a run with input errors";
  {
    ui::ScriptedMessages boxes;
    boxes.expect({"", "ﾁｪｯｸ・計算処理を開始しますか"}, ui::Answer::Ok)
        .expect({"", QString::fromStdString(closing)}, ui::Answer::Yes);
    frame()->actions().trigger(QStringLiteral("mnu_KKEISAN"));
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report() << errorRows();
  }
  auto* print = screen<estimator::output::print::screens::Frm_Print>("Frm_Print");
  ASSERT_TRUE(print) << "はい opened no 印刷設定";
  EXPECT_EQ(print->windowTitle(), QStringLiteral("印刷設定"));
  EXPECT_EQ(print->B_P[2]->text(), QStringLiteral("エラーリスト"));
  EXPECT_TRUE(print->B_P[2]->isEnabled());
  tests::saveScreenshot(*print, QStringLiteral("Frm_Print_after_input_errors"));
  closeScreen("Frm_Print");

  platform::db::Connection db = server.catalogue().open("Q80_手引き");
  std::vector<std::string> rows;
  for (const auto& row : db.query("SELECT 区分, SEQ, エラーNO FROM エラーリスト")) {
    EXPECT_EQ(platform::db::asText(row[0]) + platform::db::asText(row[1]), "G1   1") << "a row off the G1 line";
    rows.push_back(platform::db::asText(row[2]));
  }
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, guideErrorNumbers("guide-errors-G1"));
}

}  // namespace
}  // namespace tests::guide
