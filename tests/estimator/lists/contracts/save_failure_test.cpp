// The save-failure contract of every list screen that writes a table, one row a screen: a save
// that fails shows why and keeps the table as it was, the screen (with its sheet) and the
// edit, and the list's lock; the next save that succeeds writes the edit, and the lock goes
// only when the screen closes after it. A new sheet, face or one-mark dialog adds a row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "estimator/earthwork/piles/screens/register_screens.h"
#include "estimator/earthwork/screens/sheet_actions.h"
#include "estimator/lists/beam/screens/register_screens.h"
#include "estimator/lists/column/screens/register_screens.h"
#include "estimator/lists/common/list_table.h"
#include "estimator/lists/common/screens/list_overview.h"
#include "estimator/lists/floor/screens/register_screens.h"
#include "estimator/lists/floor_general/screens/register_screens.h"
#include "estimator/lists/foundation/screens/register_screens.h"
#include "estimator/lists/sleeve/screens/register_screens.h"
#include "estimator/lists/wall/screens/register_screens.h"
#include "estimator/lists/stairs/screens/register_screens.h"
#include "estimator/lists/parapet/screens/register_screens.h"
#include "estimator/lists/misc_data/screens/register_screens.h"
#include "estimator/lists/opening/screens/register_screens.h"
#include "estimator/lists/void_slab/screens/register_screens.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/db_objects.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/guide/guide_settings.h"
#include "estimator/shell/menus/screen_choice.h"
#include "estimator/takeoff/screens/register_screens.h"
#include "estimator/takeoff/wall_figure/screens/wall_figure_screen.h"
#include "tests/estimator/project/header/screens/overview/overview_fixture.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "ui/frame/screen.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"
#ifdef VUDADI_TEST_ON_SERVER
#include "platform/db/dialect.h"
#include "platform/db/engine.h"
#endif

namespace {

using namespace tests;
namespace guide = estimator::shell::guide;

enum class Kind { Sheet, Face, Dialog };

struct SaveRow {
  const char* name;
  Kind kind;
  const char* opener;   // the list opener, or (a face of the earthwork) the sheet button that opens it
  const char* form;     // the screen that saves (a dialog: by its object name)
  const char* sheet;    // the list's coding sheet (none for a face that writes its own table)
  const char* table;    // the table, and (unless `lock` names another) the column of 物件排他 holding its lock
  int markCell = 0;     // a sheet: the first cell of 記号 on the mark's first row
  const char* box = ""; // a face or a dialog: the control of 記号
  int choiceKey = 0;    // a dialog: the screen flag that opens the overview; a figure screen: the one that chooses it
  const char* overview = "";
  const char* lock = nullptr;  // the column of 物件排他 where the table's name is not it
  bool earthwork = false;      // opened by the earthwork sheets' button `opener`, not a list opener
};

const char* lockColumn(const SaveRow& r) { return r.lock ? r.lock : r.table; }

std::ostream& operator<<(std::ostream& os, const SaveRow& r) { return os << r.name; }

const SaveRow kRows[] = {
    {"L1", Kind::Sheet, "Com_L1_Click", "Frm_L1", "Frm_L1", "基礎リスト", 3},
    {"L2", Kind::Sheet, "Com_L2_Click", "Frm_L2", "Frm_L2", "柱リスト", 3},
    {"L3", Kind::Sheet, "Com_L3_Click", "Frm_L3", "Frm_L3", "梁リスト", 5},
    {"L7", Kind::Sheet, "Com_L7_Click", "Frm_L7", "Frm_L7", "壁リスト", 3},
    {"L8", Kind::Sheet, "Com_L8_Click", "Frm_L8", "Frm_L8", "地下壁リスト", 3},
    {"L4", Kind::Sheet, "Com_L4_Click", "Frm_L4", "Frm_L4", "床一般リスト", 4},
    {"L10", Kind::Sheet, "Com_L10_Click", "Frm_L10", "Frm_L10", "階段リスト", 3},
    {"L14", Kind::Sheet, "Com_L14_Click", "Frm_L14", "Frm_L14", "パラペットリスト", 3},
    {"L11", Kind::Sheet, "Com_L11_Click", "Frm_L11", "Frm_L11", "雑資料リスト", 5},
    {"L5", Kind::Sheet, "Com_L5_Click", "Frm_L5", "Frm_L5", "床汎用リスト", 4},
    {"L6", Kind::Sheet, "Com_L6_Click", "Frm_L6", "Frm_L6", "礎版ハンチリスト", 3},
    {"L9", Kind::Sheet, "Com_L9_Click", "Frm_L9", "Frm_L9", "建具開口リスト", 3, "", 0, "", "建具リスト"},
    {"L1_H222", Kind::Face, "Com_L1_Click", "Frm_L1_H222", "Frm_L1", "基礎リスト", 0, "imTxt_Kigou"},
    {"L2_H222", Kind::Face, "Com_L2_Click", "Frm_L2_H222", "Frm_L2", "柱リスト", 0, "imTxt_Kigou"},
    {"L3_H222", Kind::Face, "Com_L3_Click", "Frm_L3_H222", "Frm_L3", "梁リスト", 0, "imTxt_Kigou"},
    {"L4_H222", Kind::Face, "Com_L4_Click", "Frm_L4_H222", "Frm_L4", "床一般リスト", 0, "imTxt_Kigou"},
    {"L7_H222", Kind::Face, "Com_L7_Click", "Frm_L7_H222", "Frm_L7", "壁リスト", 0, "imTxt_Kigou"},
    {"L9_H222", Kind::Face, "Com_L9_Click", "Frm_L9_H222", "Frm_L9", "建具開口リスト", 0, "imTxt_Kigou(0)", 0, "", "建具リスト"},
    {"L10_H222", Kind::Face, "Com_L10_Click", "Frm_L10_H222", "Frm_L10", "階段リスト", 0, "imTxt_Kigou"},
    {"L14_H222", Kind::Face, "Com_L14_Click", "Frm_L14_H222", "Frm_L14", "パラペットリスト", 0, "imTxt_Kigou"},
    {"L4_H2VOID", Kind::Face, "Com_L4_H2VOID_Click", "Frm_L4_H2VOID", nullptr, "ボイドリスト", 0, "imTxt_Kigou"},
    {"L15_H222", Kind::Face, "Com_L15_Click", "Frm_L15_H222", nullptr, "スリーブリスト", 0, "imTxt_Kigou"},
    {"A02_222", Kind::Face, "杭リスト", "Form_A02_222", nullptr, "杭リスト", 0, "imTxt_Kigou", 0, "", nullptr, true},
    {"A02_01_Sub", Kind::Face, "杭拾い", "Form_A02_01_Sub", nullptr, "杭拾い", 0, "imTxt_Kigou", 0, "", nullptr, true},
    {"L1_Sub", Kind::Dialog, "Com_L1_Click", "Frm_L1_Sub", "Frm_L1", "基礎リスト", 0, "Text1", 13, "Frm_L1_H2"},
    {"L2_Sub", Kind::Dialog, "Com_L2_Click", "Frm_L2_Sub", "Frm_L2", "柱リスト", 0, "記号", 14, "Frm_L2_H2"},
    {"L3_Sub", Kind::Dialog, "Com_L3_Click", "Frm_L3_Sub", "Frm_L3", "梁リスト", 0, "Text6", 15, "Frm_L3_H2"},
    {"L4_Sub", Kind::Dialog, "Com_L4_Click", "Frm_L4_Sub", "Frm_L4", "床一般リスト", 0, "Text1", 16, "Frm_L4_H2"},
    {"L6_Sub", Kind::Dialog, "Com_L6_Click", "Frm_L6_Sub", "Frm_L6", "礎版ハンチリスト", 0, "Text1", 18, "Frm_L6_H2"},
    {"L10_Sub", Kind::Dialog, "Com_L10_Click", "Frm_L10_Sub", "Frm_L10", "階段リスト", 0, "Text1", 22, "Frm_L10_H2"},
    {"L14_Sub", Kind::Dialog, "Com_L14_Click", "Frm_L14_Sub", "Frm_L14", "パラペットリスト", 0, "TXT_KIGO", 24, "Frm_L14_H2"},
};

class SaveFailure : public ScreenFixture, public testing::WithParamInterface<SaveRow> {
 protected:
  SaveFailure() : guideFile(dir.filePath(QStringLiteral("VODIRIDA.ini")).toStdString()) {
    const auto guideOf = [this] { return std::optional(guideFile); };
    estimator::lists::column::screens::registerScreens(openers, guideOf);
    estimator::lists::beam::screens::registerScreens(openers, guideOf);
    estimator::lists::foundation::screens::registerScreens(openers, guideOf);
    estimator::lists::floor::screens::registerScreens(openers, guideOf);
    estimator::lists::sleeve::screens::registerScreens(openers, guideOf);
    estimator::lists::wall::screens::registerScreens(openers);
    estimator::lists::stairs::screens::registerScreens(openers);
    estimator::lists::parapet::screens::registerScreens(openers);
    estimator::lists::misc_data::screens::registerScreens(openers);
    estimator::lists::floor_general::screens::registerScreens(openers);
    estimator::lists::opening::screens::registerScreens(openers, guideOf);
    estimator::lists::void_slab::screens::registerScreens(openers, guideOf);
    estimator::earthwork::piles::screens::registerScreens(guideOf);
    // The screens of the other rows of a missing table (kOtherScreens).
    estimator::takeoff::screens::registerScreens(openers);
    estimator::takeoff::wall_figure::screens::registerScreens();
    estimator::project::header::screens::overview::registerScreens(openers, [this] { return overviewHost(f, flags); });
    guideFile.Guide_Write(guide::kScreenSection, guide::kSimpleCheckKey, "0");
    ctx.simpleMode = [this] { return GetParam().kind == Kind::Face; };
    frame.show();
  }

  // One mark, "M1", in the row's table.
  void storeMark() {
    project.exec(std::string("INSERT INTO ") + GetParam().table + " (キー, 記号, ＳＥＱ) VALUES (1, 'M1      ', '   1')");
  }
  std::string storedMark() {
    const auto r = project.query(std::string("SELECT 記号 FROM ") + GetParam().table + " ORDER BY キー LIMIT 1");
    return r.empty() ? "" : estimator::shell::trimSpaces(r[0].text("記号"));
  }
  QWidget* screen() {
    if (GetParam().kind != Kind::Dialog) return frame.screens().find(QString::fromUtf8(GetParam().form));
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QString::fromUtf8(GetParam().form) && w->isVisible()) return w;
    if (QWidget* o = frame.screens().find(QString::fromUtf8(GetParam().overview)))
      return o->window()->findChild<QWidget*>(QString::fromUtf8(GetParam().form));
    return nullptr;
  }

  // Opens the row's screen and changes mark 1's 記号 to "N1".
  void openAndEdit() {
    const SaveRow& row = GetParam();
    if (row.kind == Kind::Dialog) estimator::shell::menus::Gamen_FlagSet(project, row.choiceKey, "1");
    if (row.earthwork)
      estimator::earthwork::screens::sheetAction(row.opener)(ctx, 0);
    else
      openers.open(*estimator::app::openers::findOpener(row.opener), ctx);
    QApplication::setActiveWindow(&frame);
    if (row.kind == Kind::Sheet) {
      auto* s = qobject_cast<estimator::shell::codingsheet::SheetScreen*>(screen());
      ASSERT_TRUE(s);
      s->SS->setFocus();
      s->SS->setActiveCell({1, row.markCell});
      ui::typeText(QStringLiteral("N"), s->SS->view());
      return;
    }
    if (row.kind == Kind::Dialog) {
      auto* o = qobject_cast<estimator::lists::common::screens::ListOverview*>(frame.screens().find(QString::fromUtf8(row.overview)));
      ASSERT_TRUE(o && o->openDetail);
      o->openDetail(1);
    }
    QWidget* s = screen();
    ASSERT_TRUE(s);
    QWidget* box = s->findChild<QWidget*>(QString::fromUtf8(row.box));
    ASSERT_TRUE(box) << row.box;
    if (auto* c = qobject_cast<QComboBox*>(box)) {
      c->setCurrentText(QStringLiteral("N1"));
      return;
    }
    auto* e = qobject_cast<QLineEdit*>(box);
    ASSERT_TRUE(e);
    if (row.kind == Kind::Dialog) {
      e->setText(QStringLiteral("N1"));
      return;
    }
    // A face writes a box back when it is left.
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("N1"));
    s->findChild<ui::Grid*>(QStringLiteral("TSS"))->setFocus();
    QApplication::processEvents();
  }
  // The row's save: closing a sheet or a face, "上書" in a dialog. True when the screen went.
  bool save() {
    QWidget* s = screen();
    if (GetParam().kind == Kind::Dialog) {
      for (QPushButton* b : s->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("上書")) b->click();
      return false;
    }
    return static_cast<ui::Screen*>(s)->requestClose();
  }
  bool keptWithItsSheet() {
    const SaveRow& row = GetParam();
    QWidget* s = screen();
    if (!s || (row.kind != Kind::Dialog && s->isHidden())) return false;
    return !row.sheet || frame.screens().isLoaded(QString::fromUtf8(row.sheet));
  }
  // Closes what is still open: the dialog and its overview, or the screen.
  bool closeAll() {
    if (!screen()) return false;
    if (GetParam().kind == Kind::Dialog) {
      screen()->close();
      settle();
      return static_cast<ui::Screen*>(frame.screens().find(QString::fromUtf8(GetParam().overview)))->requestClose();
    }
    return static_cast<ui::Screen*>(screen())->requestClose();
  }

  // Every insert into the row's table fails ("disk full"), on the engine the program is built for.
  void refuseInserts() {
#ifdef VUDADI_TEST_ON_SERVER
    const std::string where = "\"" + platform::db::serverSchemaName(schema.name()) + "\".";
    schema.execNative("CREATE FUNCTION " + where + "refuse() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN " +
                      "RAISE EXCEPTION 'disk full'; END $f$");
    schema.execNative("CREATE TRIGGER refuse BEFORE INSERT ON " + where + "\"" + platform::db::columnKey(GetParam().table) +
                      "\" FOR EACH ROW EXECUTE FUNCTION " + where + "refuse()");
#else
    project.exec(std::string("CREATE TRIGGER refuse BEFORE INSERT ON ") + GetParam().table +
                 " BEGIN SELECT RAISE(ABORT, 'disk full'); END");
#endif
  }
  void allowInserts() {
#ifdef VUDADI_TEST_ON_SERVER
    const std::string where = "\"" + platform::db::serverSchemaName(schema.name()) + "\".";
    schema.execNative("DROP TRIGGER refuse ON " + where + "\"" + platform::db::columnKey(GetParam().table) + "\"");
#else
    project.exec("DROP TRIGGER refuse");
#endif
  }

  // The row's table is gone (a damaged project): opening the screen says to repair the project,
  // never the engine's words, opens nothing, and gives the screen's lock back.
  void expectTheRepairAndNothingOpen() {
    const SaveRow& row = GetParam();
    project.exec(std::string("DROP TABLE ") + row.table);
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QString::fromUtf8(estimator::shell::kRepairHint.data(), qsizetype(estimator::shell::kRepairHint.size())),
                  ui::Icon::Critical});
    if (row.choiceKey) estimator::shell::menus::Gamen_FlagSet(project, row.choiceKey, "1");
    if (row.earthwork)
      estimator::earthwork::screens::sheetAction(row.opener)(ctx, 0);
    else
      openers.open(*estimator::app::openers::findOpener(row.opener), ctx);
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_FALSE(screen());
    if (row.sheet) {
      EXPECT_FALSE(frame.screens().isLoaded(QString::fromUtf8(row.sheet)));
    }
    EXPECT_EQ(lockHolder(lockColumn(row)), "");
  }

  QTemporaryDir dir;
  guide::GuideSettings guideFile;
  estimator::project::ProgramFlags flags;
};

TEST_P(SaveFailure, KeepsTheTableTheScreenAndTheLockUntilASaveSucceeds) {
  const SaveRow& row = GetParam();
  storeMark();
  openAndEdit();
  if (HasFatalFailure()) return;
  refuseInserts();
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("disk full"), ui::Icon::Critical});
    EXPECT_FALSE(save());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  settle();
  EXPECT_TRUE(keptWithItsSheet());
  if (row.kind == Kind::Face && row.sheet) {  // still behind the face
    EXPECT_TRUE(static_cast<ui::Screen*>(frame.screens().find(QString::fromUtf8(row.sheet)))->hostWindow()->isHidden());
  }
  EXPECT_EQ(storedMark(), "M1");
  EXPECT_EQ(lockHolder(lockColumn(row)), "admin");
  allowInserts();
  if (row.kind == Kind::Dialog) {
    save();
    EXPECT_EQ(storedMark(), "N1");
    EXPECT_EQ(lockHolder(lockColumn(row)), "admin");  // "上書" keeps the dialog, its sheet and the lock
  }
  EXPECT_TRUE(closeAll());
  settle();
  EXPECT_EQ(storedMark(), "N1");
  EXPECT_EQ(lockHolder(lockColumn(row)), "");
}

// The row's table is gone (a damaged project): opening the screen says to repair the project.
TEST_P(SaveFailure, AMissingTableAsksForTheRepairAndOpensNothing) { expectTheRepairAndNothingOpen(); }

// The same of the screens that write no list, opened as the program opens them: a take-off sheet
// that first takes up the work tables its figure screen left (壁拾い1 gone), the figure screen
// itself (its work table 壁拾い2 gone) and an overview page.
const SaveRow kOtherScreens[] = {
    {"W9", Kind::Sheet, "Com_H7_Click", "Frm_H7", "Frm_H7", "壁拾い1", 0, "", 0, "", "壁拾い"},
    {"W9_Sub", Kind::Sheet, "Com_H7_Click", "Frm_H7_Sub", nullptr, "壁拾い2", 0, "", 7, "", "壁拾い"},
    {"G2", Kind::Sheet, "Com_G2_Click", "Frm_G2", nullptr, "物件概要２", 0, "", 0, "", "概要２"},
};

class MissingTable : public SaveFailure {};

TEST_P(MissingTable, AsksForTheRepairAndOpensNothing) { expectTheRepairAndNothingOpen(); }

INSTANTIATE_TEST_SUITE_P(Screens, MissingTable, testing::ValuesIn(kOtherScreens),
                         [](const testing::TestParamInfo<SaveRow>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Lists, SaveFailure, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<SaveRow>& info) { return std::string(info.param.name); });

}  // namespace
