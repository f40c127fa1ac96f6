// The road of the second user's guide (docs/whole-program.md) through docking and the OCR input:
// a second project made and typed through the screens, its column list and take-off docked into
// the guide's project and its hand take-off sheet docked after them; a new project made from an
// OCR text of a column and a beam list, and its rows seen in the lists. Every box is the screen's
// own, clicked or typed into; the file dialog answers with the test's OCR file.
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <fstream>

#include "estimator/earthwork/docking/screens/sheet_docking_screens.h"
#include "estimator/earthwork/screens/form_a06.h"
#include "estimator/earthwork/screens/form_a08.h"
#include "estimator/earthwork/screens/sheet_dialogs.h"
#include "estimator/earthwork/sheets/sheet_list.h"
#include "estimator/earthwork/sheets/sheet_store.h"
#include "estimator/project/imports/docking/screens/docking_screens.h"
#include "estimator/project/imports/ocr/screens/ocr_rdb_mnt.h"
#include "platform/text/cp932.h"
#include "tests/estimator/guide/guide_program.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_paths.h"
#include "ui/grid/grid.h"
#include "ui/testing/modal.h"

namespace tests::guide {
namespace {

namespace dock = estimator::project::imports::docking::screens;
namespace sheet_dock = estimator::earthwork::docking::screens;
namespace earth = estimator::earthwork::screens;
namespace fs = std::filesystem;

// The guide's column C1 as its list sheet reads once typed: kind, mark, storeys F to 2, concrete
// A, formwork 1, 600 by 800.
constexpr const char* kTypedC1 = "C1C1      F  2A1  600 800";

class DockingOcrRoad : public GuideProgram {
 protected:
  // 閉じる on the main frame: the project manager comes back.
  void backToManager() {
    frame()->runCommand(QStringLiteral("mnu_CLOSE"));
    settle();
  }
  // A new project through 新規作成, its pages passed and the guide's storey table typed.
  void newGuideProject(const QString& name) {
    newProject(name);
    if (::testing::Test::HasFatalFailure()) return;
    passNewProjectPages();
    if (::testing::Test::HasFatalFailure()) return;
    typeGuideStoreyTable();
  }
  // 土工事 → 新規作成: the sheet named, one line a memo and a formula typed, 計算, 閉じる.
  void typeHandSheet(const char* name, const std::vector<std::pair<const char*, const char*>>& lines) {
    auto* list = open<earth::Form_A06>("btnDK", "Form_A06");
    ASSERT_TRUE(list);
    ui::answerNextModal([name](QWidget* modal) {
      if (auto* named = qobject_cast<earth::Form_A06_New*>(modal)) {
        ui::typeText(QString::fromUtf8(name), named->imText1);
        ui::pressKey(Qt::Key_Return, Qt::NoModifier, named->imText1);
      }
    });
    list->Command31->click();
    settle();
    auto* editor = screen<earth::Form_A08>("Form_A08");
    ASSERT_TRUE(editor) << "no editor on the new sheet";
    QApplication::setActiveWindow(editor->window());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int row = int(i) + 1;
      for (auto [col, text] : {std::pair{1, lines[i].first}, std::pair{2, lines[i].second}}) {
        ui::ScriptedMessages refused;
        editor->SS->setActiveCell({row, col});
        editor->SS->view()->setFocus();
        const QString t = QString::fromUtf8(text);
        if (t.front().unicode() > 0x7f) ui::commitText(t);  // through the input method
        else ui::typeText(t);
        ui::pressKey(Qt::Key_Return, Qt::NoModifier);
        EXPECT_TRUE(refused.verify()) << text << ": " << refused.report();
      }
    }
    ui::ScriptedMessages boxes;
    editor->Command5->click();
    settle();
    editor->Command1->click();
    settle();
    list->Command1->click();
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  // A click on the project's row of a docking list of projects.
  static void clickProject(ui::Grid& projects, const char* name) {
    int row = 1;
    while (row <= projects.rowCount() && projects.text(row, 1) != QString::fromUtf8(name)) ++row;
    ASSERT_LE(row, projects.rowCount()) << name << " is not offered";
    projects.setActiveCell({row, 1});
  }
  // A field of every record of a sheet as its cells read (trailing blanks cut), down to the
  // first record where it is blank.
  static std::vector<std::string> fieldOfRecords(cs::SheetScreen* s, const char* column) {
    const auto& layout = s->sheet()->layout();
    std::vector<std::string> out;
    for (int r = 1;; r += layout.rowsPerRecord()) {
      std::string text;
      for (const auto& f : layout.lineOf(r).fields)
        if (f.column == column) text = cells(s, r, f.first, f.first + f.width - 1).toStdString();
      while (!text.empty() && text.back() == ' ') text.pop_back();
      if (text.empty()) return out;
      out.push_back(text);
    }
  }
};

// The second project 別棟: the first guide's storey table, the columns C1 and C2 and a take-off
// line of C2, and a hand take-off sheet 外構. The guide's project 手引き has C1 and a 外構 of its own.
// RCﾄﾞｯｷﾝｸﾞ brings 別棟's column list (C1 left out as a duplicate) and its take-off in; 土工事's
// ﾄﾞｯｷﾝｸﾞ its sheet, as a second 外構.
TEST_F(DockingOcrRoad, AnotherProjectsListsTakeoffsAndSheetsDockedIntoTheOpenOne) {
  login();
  if (HasFatalFailure()) return;
  newGuideProject(QStringLiteral("別棟"));
  if (HasFatalFailure()) return;
  typeSheet("Com_L2_Click", "Frm_L2",
            {{{"記号", "C1"}, {"階１", "F"}, {"階２", "2"}, {"コンクリート強度", "A"}, {"型枠種別", "1"}, {"断面短辺", "600"},
              {"断面長辺", "800"}},
             {{"記号", "C2"}, {"階１", "1"}, {"階２", "2"}, {"コンクリート強度", "A"}, {"型枠種別", "1"}, {"断面短辺", "500"},
              {"断面長辺", "500"}}});
  typeSheet("Com_H2_Click", "Frm_H2", {{{"Ｔ", "T"}, {"記号", "X2"}, {"通り名２", "Y1"}, {"台数", "1"}},
                                        {{"記号", "C2"}, {"階１", "1"}, {"階２", "2"}}});
  typeHandSheet("外構", {{"舗装", "12*5"}});
  if (HasFailure()) return;
  backToManager();
  ASSERT_TRUE(manager());

  newGuideProject(QStringLiteral("手引き"));
  if (HasFatalFailure()) return;
  typeSheet("Com_L2_Click", "Frm_L2",
            {{{"記号", "C1"}, {"階１", "F"}, {"階２", "2"}, {"コンクリート強度", "A"}, {"型枠種別", "1"}, {"断面短辺", "600"},
              {"断面長辺", "800"}}});
  typeHandSheet("外構", {{"植栽", "3*4"}});
  if (HasFailure()) return;

  // ｵﾌﾟｼｮﾝ → RCﾄﾞｯｷﾝｸﾞ: 別棟 clicked in the list, OK; in the menu, 柱リスト and 柱拾い ticked with
  // リスト重複データは取込まない, ＯＫ. The closing message says what came over.
  {
    QString picked, merging;
    ui::answerNextModalOf<dock::frmDoc>([&](dock::frmDoc* picker) {
      clickProject(*picker->vaSpread1, "別棟");
      picked = picker->txtName->text();
      tests::saveGuidePicture(*picker, "frmDoc");
      ui::answerNextModalOf<dock::Frm_Dokkingu>([&](dock::Frm_Dokkingu* merge) {
        merging = merge->windowTitle();
        for (int box : {14, 25}) merge->Check1.at(box)->click();
        merge->Check2->click();
        tests::saveGuidePicture(*merge, "Frm_Dokkingu");
        merge->Command1->click();
        if (merge->isVisible()) merge->reject();  // a failure, not a wait
      });
      picker->cmdOk->click();
      if (picker->isVisible()) picker->reject();  // a failure, not a wait
    });
    // Offered only with every screen closed.
    ASSERT_TRUE(open<cs::SheetScreen>("Com_L2_Click", "Frm_L2"));
    EXPECT_FALSE(frame()->actions().isEnabled("mnu_Dokkingu"));
    closeScreen("Frm_L2");
    ui::ScriptedMessages boxes;
    boxes.expect({"確認", "ドッキングが終了しました。\n柱リスト：1 行追加\n柱拾い：2 行追加"});
    ASSERT_TRUE(frame()->actions().isEnabled("mnu_Dokkingu"));
    frame()->actions().trigger(QStringLiteral("mnu_Dokkingu"));
    settle();
    EXPECT_EQ(picked, QStringLiteral("別棟"));
    EXPECT_EQ(merging, QStringLiteral("ドッキングメニュー <別棟>"));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  // C1 once, C2 after it; 別棟's take-off lines after the open project's (none here).
  {
    auto* l2 = open<cs::SheetScreen>("Com_L2_Click", "Frm_L2");
    ASSERT_TRUE(l2);
    EXPECT_EQ(fieldOfRecords(l2, "記号"), (std::vector<std::string>{"C1", "C2"}));
    EXPECT_EQ(cells(l2, 1, 1, 25).toStdString(), kTypedC1);
    tests::saveGuidePicture(*l2, "Frm_L2_docked");
    closeScreen("Frm_L2");
    auto* h2 = open<cs::SheetScreen>("Com_H2_Click", "Frm_H2");
    ASSERT_TRUE(h2);
    EXPECT_EQ(fieldOfRecords(h2, "記号"), (std::vector<std::string>{"X2", "C2"}));
    closeScreen("Frm_H2");
  }

  // 土工事 → ﾄﾞｯｷﾝｸﾞ: 別棟 clicked, OK; its sheet 外構 selected, ＯＫ: without a question, the list
  // of sheets shows it beside 手引き's own 外構.
  {
    auto* list = open<earth::Form_A06>("btnDK", "Form_A06");
    ASSERT_TRUE(list);
    QString offered, sheetOffered;
    ui::answerNextModalOf<sheet_dock::frmDoc2>([&](sheet_dock::frmDoc2* projects) {
      clickProject(*projects->vaSpread1, "別棟");
      offered = projects->txtName->text();
      ui::answerNextModalOf<sheet_dock::Frm_Dokkingu2>([&](sheet_dock::Frm_Dokkingu2* sheets) {
        sheetOffered = sheets->ss->text(1, 1);
        tests::saveGuidePicture(*sheets, "Frm_Dokkingu2");
        sheets->Command1->click();
        if (sheets->isVisible()) sheets->reject();  // a failure, not a wait
      });
      projects->cmdOk->click();
      if (projects->isVisible()) projects->reject();  // a failure, not a wait
    });
    ui::ScriptedMessages boxes;  // none: a name the project has already is docked as well
    list->Command9->click();
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(offered, QStringLiteral("別棟"));
    EXPECT_EQ(sheetOffered, QStringLiteral("外構"));
    // 手引き's own 外構 and 別棟's, told apart by their keys.
    EXPECT_EQ(list->SS->text(1, 1), QStringLiteral("外構"));
    EXPECT_EQ(list->SS->text(2, 1), QStringLiteral("外構"));
    platform::db::Connection db = server.catalogue().open("Q80_手引き");
    std::vector<std::string> formulas;
    for (const auto& sheet : estimator::earthwork::sheets::usedSheets(db))
      for (const auto& line : estimator::earthwork::sheets::readSheet(db, estimator::earthwork::sheets::SheetKey(sheet.key)))
        formulas.push_back(sheet.name + " " + line.formula);
    std::sort(formulas.begin(), formulas.end());
    EXPECT_EQ(formulas, (std::vector<std::string>{"外構 12*5", "外構 3*4"}));
    tests::saveGuidePicture(*list, "Form_A06_docked");
    list->Command1->click();
    settle();
  }
}

// The guide's example OCR text (docs/examples): a C1/C2 pair of the column C1, a pair of C3 whose
// kind the reading software misread ("CI"), a G1/G2 pair of the girder G1.
const fs::path kExampleOcrText = fs::path(VUDADI_SOURCE_DIR) / "docs" / "examples" / "ocr-columns-and-beams.txt";

// An OCR text of these lines, as the reading software writes it (code page 932, CR LF).
fs::path writeOcrText(const fs::path& file, std::initializer_list<std::string> lines) {
  std::ofstream out(file, std::ios::binary);
  for (const std::string& l : lines) out << platform::text::utf8ToCp932(l) << "\r\n";
  return file;
}

// ﾌｧｲﾙ → 新規作成(OCR入力): the text chosen, the project named, ＯＫ; the misread kind typed over
// in OCRｺﾝﾊﾞｰﾄ, 出力ＯＫ; the project opens with the columns and the beam in their lists.
TEST_F(DockingOcrRoad, ANewProjectFromAnOcrTextOfTheColumnAndBeamLists) {
  login();
  if (HasFatalFailure()) return;
  const fs::path file = kExampleOcrText;
  ui::ScriptedDialogs dialogs;
  dialogs.expectOpenFile(QString::fromStdString(file.string()), QStringLiteral("*.txt"));
  manager()->actions().trigger(QStringLiteral("mnu_NEW_OCR"));
  settle();
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  auto* d = shownWindow<estimator::project::new_project::screens::frmNew>();
  ASSERT_TRUE(d) << "新規作成(OCR入力) showed no dialog";
  EXPECT_EQ(d->windowTitle(), QStringLiteral("新規作成(OCR入力)"));
  ui::typeText(QStringLiteral("OCR工事"), d->txtName);
  // The correction screen comes up on the misread line while the conversion waits.
  QString misread;
  QStringList shownBefore;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* fix = shownWindow<estimator::project::imports::ocr::screens::OCR_RDB_MNT>();
    if (!fix) return;
    poll.stop();
    misread = fix->kindBox[4]->text() + fix->dataBox[4]->text().left(4);
    for (int row = 0; row < 4; ++row)
      shownBefore << (fix->kindBox[std::size_t(row)]->text() + fix->dataBox[std::size_t(row)]->text().left(2)).trimmed();
    tests::saveGuidePicture(*fix, "OCR_RDB_MNT");
    ui::ScriptedMessages refused;
    ui::typeText(QStringLiteral("C1"), fix->kindBox[4]);
    fix->OK->click();
    EXPECT_TRUE(refused.verify()) << refused.report();
    if (fix->isVisible()) fix->reject();  // a failure, not a wait
  });
  poll.start(20);
  d->cmdOK->click();
  settle();
  poll.stop();
  EXPECT_EQ(misread, QStringLiteral("CIC3  "));
  // The lines read before the misread one, newest first above it.
  EXPECT_EQ(shownBefore, (QStringList{QStringLiteral("C2"), QStringLiteral("C1C1"), QString(), QString()}));
  ASSERT_TRUE(frame()) << "no main frame on the OCR project";
  passNewProjectPages();
  if (HasFatalFailure()) return;
  auto* l2 = open<cs::SheetScreen>("Com_L2_Click", "Frm_L2");
  ASSERT_TRUE(l2);
  EXPECT_EQ(fieldOfRecords(l2, "記号"), (std::vector<std::string>{"C1", "C3"}));
  EXPECT_EQ(fieldOfRecords(l2, "断面長辺"), (std::vector<std::string>{" 800", " 500"}));
  EXPECT_EQ(cells(l2, 1, 1, 25).toStdString(), kTypedC1);  // as the typed line reads
  tests::saveGuidePicture(*l2, "Frm_L2_ocr");
  closeScreen("Frm_L2");
  auto* l3 = open<cs::SheetScreen>("Com_L3_Click", "Frm_L3");
  ASSERT_TRUE(l3);
  EXPECT_EQ(fieldOfRecords(l3, "記号"), (std::vector<std::string>{"G1"}));
  EXPECT_EQ(fieldOfRecords(l3, "梁成"), (std::vector<std::string>{" 700"}));
  closeScreen("Frm_L3");
}

// A file whose lines were laid out as the screen's coding sheet, not as the OCR text's kind
// (the C1 line cell by cell as the sheet shows it): the fields are stored as read, and the end
// of the conversion names the one that breaks its field's rule, where the shift shows.
TEST_F(DockingOcrRoad, AFieldThatBreaksItsRuleIsNamedAtTheEndOfTheConversion) {
  login();
  if (HasFatalFailure()) return;
  const fs::path file = writeOcrText(dir / "sheet-laid.txt", {kTypedC1, "C2"});
  ui::ScriptedDialogs dialogs;
  dialogs.expectOpenFile(QString::fromStdString(file.string()), QStringLiteral("*.txt"));
  manager()->actions().trigger(QStringLiteral("mnu_NEW_OCR"));
  settle();
  auto* d = shownWindow<estimator::project::new_project::screens::frmNew>();
  ASSERT_TRUE(d) << "新規作成(OCR入力) showed no dialog";
  ui::typeText(QStringLiteral("OCR工事"), d->txtName);
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("OCR入力"),
                  QStringLiteral("次の欄は入力規則に合わない値のまま取り込みました。リストと拾いを用紙と見比べて下さい。\n"
                                 "1行目 C1 断面短辺「2A1 」：数字・空白"),
                  ui::Icon::Exclamation});
    d->cmdOK->click();
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  ASSERT_TRUE(frame()) << "no main frame on the OCR project";
  platform::db::Connection db = server.catalogue().open("Q80_OCR工事");
  const auto row = db.query("SELECT コンクリート強度, 断面短辺 FROM 柱リスト");
  ASSERT_EQ(row.size(), 1u);
  EXPECT_EQ(platform::db::asText(row[0][0]), "F");     // stored as read
  EXPECT_EQ(platform::db::asText(row[0][1]), "2A1 ");
}

}  // namespace
}  // namespace tests::guide
