// The copies of the master screens, handed the screens' grids: the loss-rate, unit-weight and
// hook masters' row copy in the grid only, the anchorage master's row and column copies on 定着
// of one standard, and the standard-values masters' row copy on 物件概要５ / 国際物件概要５ of
// the standard-values master; every write one transaction, the grid changed after it.
#include <gtest/gtest.h>

#include <QDialog>

#include "estimator/project/connection_state.h"
#include "estimator/project/header/overview_page3.h"
#include "estimator/project/header/overview_page4.h"
#include "estimator/project/header/overview_page5.h"
#include "estimator/project/header/screens/overview/frm_copy.h"
#include "estimator/project/header/screens/overview/frm_copy_master.h"
#include "estimator/project/header/screens/overview/frm_g4.h"
#include "tests/support/server_fixture.h"
#include "ui/grid/grid_hidden_rows.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"
#include "ui/widgets/twips.h"

namespace {

namespace h = estimator::project::header;
namespace os = estimator::project::header::screens::overview;
using platform::db::val;

std::optional<os::CopyChoice> choose(int from, int to) { return os::CopyChoice{from, to}; }

// Where the dialogs open: over the frame or the calling screen, 100 twips down; or in the middle.
TEST(CopyDialogPlace, OverTheAnchorOrInTheMiddleOfTheScreen) {
  const QSize dialog(266, 174);
  const QRect screen(0, 0, 1280, 1024);
  const QRect frame(100, 50, 1000, 700);
  EXPECT_EQ(os::copyDialogPlace(os::CopyPlacement::OverMainFrame, dialog, frame, screen), QPoint(100 + 367, 50 + ui::twipsToPixels(100)));
  EXPECT_EQ(os::copyDialogPlace(os::CopyPlacement::OverCaller, dialog, frame, screen), QPoint(467, 57));
  EXPECT_EQ(os::copyDialogPlace(os::CopyPlacement::CentredOnScreen, dialog, frame, screen), QPoint(507, 425));
  // Without a caller the dialog goes to the middle of the screen.
  EXPECT_EQ(os::copyDialogPlace(os::CopyPlacement::OverMainFrame, dialog, QRect(), screen), QPoint(507, 425));
}

// Called from a dialog of a screen (the loss-rate, unit-weight or hook values), the copy dialog
// still opens over the main frame, not over that dialog.
TEST(CopyDialogPlace, FromADialogItIsOverTheMainFrame) {
  QWidget frame;
  frame.setGeometry(100, 50, 1000, 700);
  QDialog caller(&frame);
  caller.setGeometry(400, 300, 500, 300);
  os::CopyDialog d(QStringLiteral("Frm_Gyo_Copy2"), QStringLiteral("行コピー"), {{QStringLiteral("1"), 2}}, &caller);
  EXPECT_EQ(d.pos().y(), frame.mapToGlobal(QPoint(0, 0)).y() + ui::twipsToPixels(100));
  EXPECT_EQ(d.pos().x(), frame.mapToGlobal(QPoint(0, 0)).x() + (frame.width() - d.width()) / 2);
}

// Frm_Gyo_Copy1: code "1" onto code "B" copies the diameter cells of row 2 onto row 12, texts and
// colours, 15 columns on a domestic master and 26 on an international one; nothing else moves.
TEST(MasterValueCopy, CopiesTheDiameterCellsOfTheRowInTheGridOnly) {
  struct Case {
    bool international;
    int last;
  };
  for (const Case c : {Case{false, 18}, Case{true, 29}}) {
    SCOPED_TRACE(c.international);
    ui::Grid SS;
    SS.setRowCount(36);
    SS.setColumnCount(29);
    for (int col = 1; col <= 29; ++col) {
      SS.setText(2, col, QStringLiteral("v%1").arg(col));
      SS.setText(12, col, QStringLiteral("old"));
    }
    SS.setBackColour(ui::Block{2, 4, 2, 29}, QColor(255, 255, 0));
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Frm_Gyo_Copy1"), choose(0, 10));
    EXPECT_TRUE(os::copyMasterValueRow(SS, c.international, nullptr));
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
    EXPECT_EQ(SS.text(12, 3), QStringLiteral("old"));
    EXPECT_EQ(SS.text(12, 4), QStringLiteral("v4"));
    EXPECT_EQ(SS.text(12, c.last), QStringLiteral("v%1").arg(c.last));
    EXPECT_EQ(SS.backColour(12, c.last), QColor(255, 255, 0));
    if (c.last < 29) {
      EXPECT_EQ(SS.text(12, c.last + 1), QStringLiteral("old"));
      EXPECT_EQ(SS.backColour(12, c.last + 1), QColor(Qt::white));
    }
  }
  // Stopped: nothing copied.
  ui::Grid SS;
  SS.setRowCount(36);
  SS.setColumnCount(18);
  ui::ScriptedDialogs dialogs;
  dialogs.expectRun(QStringLiteral("Frm_Gyo_Copy1"), std::optional<os::CopyChoice>());
  EXPECT_FALSE(os::copyMasterValueRow(SS, false, nullptr));
}

class MasterCopies : public ::testing::Test {
 protected:
  MasterCopies() : anchorage(f.catalogue().open(estimator::project::kAnchorageMaster)),
                   values(f.catalogue().open(estimator::project::kStandardValuesMaster)) {}

  // An anchorage grid of one standard as Frm_TY_MS lays it out: strengths "2", "5" and "9" in
  // sight ("9" with a bare code for its label), materials "1", "3" and "A".
  void anchorageGrid(ui::Grid& g) {
    os::buildAnchorageGrid(g);
    for (int s = 1; s <= h::kMaterialSlots; ++s) {
      const std::string code = h::Num_Chr(s);
      const bool shown = code == "2" || code == "5" || code == "9";
      g.setText(h::anchorageGridRow(s, 1), 1, QString::fromStdString(code == "9" ? code : code + ":Fc" + std::to_string(20 + s)));
      for (int k = 1; k <= h::kAnchorageBlockRows; ++k) ui::setRowHidden(g, h::anchorageGridRow(s, k), !shown);
    }
    for (int m = 1; m <= h::kMaterialSlots; ++m) {
      const std::string code = h::Num_Chr(m);
      g.setText(1, m + 2, QString::fromStdString(code));
      g.setColumnHidden(m + 2, code != "1" && code != "3" && code != "A");
    }
    g.setText(h::anchorageGridRow(2, 1), 3, QStringLiteral("40d"));
    g.setText(h::anchorageGridRow(2, 1), 5, QStringLiteral("40d"));
  }
  void anchorageRows() {
    anchorage.exec("DELETE FROM 定着");
    auto insert = anchorage.prepare(
        "INSERT INTO 定着 (計算基準, コンクリート強度, 材種コード, Ｓ１タイプ, Ｓ１径倍, Ｓ２タイプ, Ｓ２径倍, Ｓ３タイプ, Ｓ３径倍, Ｓ４タイプ, Ｓ４径倍, La径倍) "
        "VALUES (?1, ?2, ?3, 2, ?4, 2, 0, 2, 0, 2, 0, ?5)");
    for (int standard : {1, 2})
      for (const char* s : {"2", "5", "9"})
        for (const char* m : {"1", "3", "4", "A"}) {
          const bool source = std::string(s) == "2" && standard == 1;
          insert.bindAll({val(standard), val(s), val(m), val(source ? 40 : 10), source ? val(30) : platform::db::Value{}});
          insert.execute();
          insert.reset();
        }
  }
  std::string anchorageAt(int standard, const char* s, const char* m, const char* column) {
    return platform::db::asText(anchorage.query(std::string("SELECT ifnull(") + column +
                                                    ", 'NULL') FROM 定着 WHERE 計算基準 = ?1 AND コンクリート強度 = ?2 AND 材種コード = ?3",
                                                {val(standard), val(s), val(m)})[0][0]);
  }

  tests::ServerFixture f;
  platform::db::Connection anchorage;
  platform::db::Connection values;
};

// Frm_Gyo_Copy4_M: strength "2" onto "5" of standard 1 writes the materials in sight of that
// standard only; a target whose label is a bare code gets the grid copy but no table row.
TEST_F(MasterCopies, TheAnchorageRowCopyWritesTheStandardsMaterialsInSight) {
  anchorageRows();
  ui::Grid g;
  anchorageGrid(g);
  {
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Frm_Gyo_Copy4_M"), choose(2, 5));
    os::copyMasterAnchorageRow(g, anchorage, 1, nullptr);
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  for (const char* m : {"1", "3", "A"}) {
    SCOPED_TRACE(m);
    EXPECT_EQ(anchorageAt(1, "5", m, "Ｓ１径倍"), "40");
    EXPECT_EQ(anchorageAt(1, "5", m, "La径倍"), "30");
    EXPECT_EQ(anchorageAt(2, "5", m, "Ｓ１径倍"), "10");  // another standard
  }
  EXPECT_EQ(anchorageAt(1, "5", "4", "Ｓ１径倍"), "10");  // a hidden material
  EXPECT_EQ(g.text(h::anchorageGridRow(5, 1), 3), QStringLiteral("40d"));
  {
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Frm_Gyo_Copy4_M"), choose(2, 9));
    os::copyMasterAnchorageRow(g, anchorage, 1, nullptr);
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  EXPECT_EQ(anchorageAt(1, "9", "1", "Ｓ１径倍"), "10");
  EXPECT_EQ(g.text(h::anchorageGridRow(9, 1), 3), QStringLiteral("40d"));
}

// Frm_Retsu_Copy4_M: material "1" onto "3" for every named strength in sight; a failure leaves
// the table and the grid.
TEST_F(MasterCopies, TheAnchorageColumnCopyWritesTheNamedStrengthsInOneTransaction) {
  anchorageRows();
  ui::Grid g;
  anchorageGrid(g);
  anchorage.exec("UPDATE 定着 SET Ｓ２径倍 = 25 WHERE 材種コード = '1'");
  anchorage.exec("CREATE TRIGGER broken BEFORE UPDATE ON 定着 WHEN new.コンクリート強度 = '5' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  {
    ui::ScriptedDialogs dialogs;
    ui::ScriptedMessages boxes;
    dialogs.expectRun(QStringLiteral("Frm_Retsu_Copy4_M"), choose(1, 3));
    boxes.expect({QString(), QStringLiteral("disk full"), ui::Icon::Critical});
    os::copyMasterAnchorageColumn(g, anchorage, 1, nullptr);
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(anchorageAt(1, "2", "3", "Ｓ２径倍"), "0");  // rolled back with the failing "5"
  EXPECT_EQ(g.text(h::anchorageGridRow(5, 2), 5), QString());
  anchorage.exec("DROP TRIGGER broken");
  g.setText(h::anchorageGridRow(5, 2), 3, QStringLiteral("25d"));
  {
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Frm_Retsu_Copy4_M"), choose(1, 3));
    os::copyMasterAnchorageColumn(g, anchorage, 1, nullptr);
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  EXPECT_EQ(anchorageAt(1, "2", "3", "Ｓ２径倍"), "25");
  EXPECT_EQ(anchorageAt(1, "5", "3", "Ｓ２径倍"), "25");
  EXPECT_EQ(anchorageAt(1, "9", "3", "Ｓ２径倍"), "0");  // its label is a bare code
  EXPECT_EQ(anchorageAt(2, "2", "3", "Ｓ２径倍"), "0");
  EXPECT_EQ(g.text(h::anchorageGridRow(5, 2), 5), QStringLiteral("25d"));
}

// The standard-values master's grids, laid out as page 5's.
struct ValueGrids {
  explicit ValueGrids(bool international) {
    const std::vector<int> diameters = h::projectDiameters(international);
    header.setRowCount(1);
    header.setColumnCount(int(diameters.size()) + 1);
    header.setText(1, 1, QStringLiteral("ｺﾝｸﾘｰﾄ"));
    for (std::size_t i = 0; i < diameters.size(); ++i) header.setText(1, int(i) + 2, QStringLiteral("D%1").arg(diameters[i]));
    for (ui::Grid* g : {&names, &codes}) {
      g->setRowCount(h::kMaterialSlots);
      g->setColumnCount(int(diameters.size()) + 2);
    }
    for (int r = 1; r <= h::kMaterialSlots; ++r) {
      ui::CellStyle button;
      button.kind = ui::CellKind::Button;
      button.caption = QString::fromStdString(h::Num_Chr(r));
      names.setStyle(ui::Block::cell(r, 1), button);
    }
  }
  os::MasterBarMaterialGrids grids() { return {&names, &codes, &header}; }
  ui::Grid names, codes, header;
};

// Frm_Gyo_Copy5_M: row 1 onto row 3 of the international master issues the 26 updates of
// 国際物件概要５ for strength "3", the domestic table untouched; both grids copied after.
TEST_F(MasterCopies, TheStandardValuesRowCopyWritesByDiameterOnTheFlagsTable) {
  for (const char* table : {"物件概要５", "国際物件概要５"}) {
    values.exec(std::string("DELETE FROM ") + table);
    const bool international = std::string(table) == "国際物件概要５";
    auto insert = values.prepare(std::string("INSERT INTO ") + table + " (コンクリート強度, 径, 材種コード) VALUES (?, ?, '1')");
    for (const char* s : {"1", "3"})
      for (int d : h::projectDiameters(international)) {
        insert.bindAll({val(s), val(d)});
        insert.execute();
        insert.reset();
      }
  }
  ValueGrids v(true);
  for (int c = 3; c <= 28; ++c) {
    v.codes.setText(1, c, QStringLiteral("4"));
    v.names.setText(1, c, QStringLiteral("SD345"));
  }
  v.names.setBackColour(ui::Block{1, 3, 1, 28}, QColor(0, 0, 255));
  QWidget button;
  {
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Frm_Gyo_Copy5_M"), choose(1, 3));
    EXPECT_TRUE(os::copyMasterBarMaterialRow(v.grids(), values, true, nullptr, &button));
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  const auto count = [this](const char* table, const char* strength, const char* code) {
    return platform::db::asInt(values.query(std::string("SELECT count(*) FROM ") + table + " WHERE コンクリート強度 = ?1 AND 材種コード = ?2",
                                            {val(strength), val(code)})[0][0]);
  };
  EXPECT_EQ(count("国際物件概要５", "3", "4"), 26);
  EXPECT_EQ(count("国際物件概要５", "1", "1"), 26);
  EXPECT_EQ(count("物件概要５", "3", "1"), 15);
  EXPECT_EQ(v.codes.text(3, 28), QStringLiteral("4"));
  EXPECT_EQ(v.names.text(3, 3), QStringLiteral("SD345"));
  EXPECT_EQ(v.names.backColour(3, 28), QColor(0, 0, 255));

  // A failure: nothing of the row written, the grids as they were.
  ValueGrids d(false);
  for (int c = 3; c <= 17; ++c) d.codes.setText(1, c, QStringLiteral("5"));
  values.exec("CREATE TRIGGER broken BEFORE UPDATE ON 物件概要５ WHEN new.径 = 41 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  {
    ui::ScriptedDialogs dialogs;
    ui::ScriptedMessages boxes;
    dialogs.expectRun(QStringLiteral("Frm_Gyo_Copy5_M"), choose(1, 3));
    boxes.expect({QString(), QStringLiteral("disk full"), ui::Icon::Critical});
    EXPECT_FALSE(os::copyMasterBarMaterialRow(d.grids(), values, false, nullptr));
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(count("物件概要５", "3", "1"), 15);
  EXPECT_EQ(d.codes.text(3, 3), QString());
  values.exec("DROP TRIGGER broken");

  // A diameter without a material (or with a code that is none) copies as such: the target's
  // stored codes follow its grid.
  ValueGrids e(false);
  for (int c = 3; c <= 17; ++c) e.codes.setText(1, c, c == 4 ? QString() : c == 5 ? QStringLiteral("?") : QStringLiteral("5"));
  {
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Frm_Gyo_Copy5_M"), choose(1, 3));
    EXPECT_TRUE(os::copyMasterBarMaterialRow(e.grids(), values, false, nullptr));
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  EXPECT_EQ(count("物件概要５", "3", "5"), 13);
  EXPECT_EQ(count("物件概要５", "3", ""), 2);
  EXPECT_EQ(count("物件概要５", "3", "1"), 0);
}

}  // namespace
