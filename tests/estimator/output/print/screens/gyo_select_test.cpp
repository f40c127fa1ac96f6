// The print settings of the hand take-off and pile reports: the date the report gets, the switch
// kept for the next time, the title written back for a sheet, the report of each kind previewed,
// and the sheet's calculation sheet on paper.
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

#include "estimator/output/print/screens/frm_gyo_select.h"
#include "estimator/output/print/screens/print_outputs.h"
#include "tests/estimator/earthwork/sheet_fixture.h"
#include "tests/estimator/output/print/print_fixture.h"
#include "tests/estimator/output/print/screens/viewer_clicks.h"
#include "tests/platform/report/qt/pdf_tools.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_paths.h"
#include "ui/testing/scripted_messages.h"

namespace estimator::output::print::screens {
namespace {

using platform::db::val;
using Kind = project::screens::PrintSettingsKind;
using tests::report::runTool;

// GoogleTest builds a new fixture for each test, so state, previews and pages start fresh. Within
// one test the dialogs share them, and that is how a second dialog can show what the first one
// kept.
class GyoSelect : public tests::print::PrintProject {
 protected:
  void SetUp() override {
    PrintProject::SetUp();
    db.exec("INSERT INTO 物件概要１ (キー, 工事名称) VALUES (1, ?)", {"試験工事"});
    // shared tables: a project has its copies
    for (const char* t : {"土工事科目", "計算書鉄筋名称", "計算書鉄筋名称２"}) tests::createTemplateTable(db, t);
    // Clearing the table first leaves key 3 as its only row, with a known title that title() can
    // be compared against later.
    db.exec("DELETE FROM 手拾い一覧");
    db.exec("INSERT INTO 手拾い一覧 (キー, 使用, 出力順, 名称, 拾い印刷タイトル) VALUES (3, 1, 1, '根切り', '(土工事　計算書)')");
    // The callback plays the user: it copies the title and the pages while the viewer is still
    // there, then cancels it so that ok() can return. previews grows with each viewer, while pages
    // holds just the last one's.
    output.onPreview = [this](platform::report::qt::ReportPreview& p) {
      previews.push_back(p.windowTitle());
      pages = p.pages();
      p.cancelAction()->trigger();
    };
  }
  // Key 3 is the row made in SetUp, and 0 stands for no sheet. The fixed day keeps the date boxes
  // and the printed dates independent of the clock.
  std::unique_ptr<Frm_GyoSelect> dialog(Kind kind, int key = 3, QDate today = QDate(2026, 3, 5)) {
    return std::make_unique<Frm_GyoSelect>(GyoSelectEnv{db, state, names, output}, key, kind, today);
  }
  // Reads the table, not the dialog's box, so it shows whether an edited title was really written.
  // The [0] relies on the row from SetUp still being there.
  std::string title() { return db.query("SELECT 拾い印刷タイトル FROM 手拾い一覧 WHERE キー = 3")[0].text("拾い印刷タイトル"); }
  // Fills the table behind sheet 3 with keys 1 to n. The memo carries the row number, so a test
  // can tell which row landed on which page: row 41 reads "行41".
  void sheetRows(int n) {
    for (int i = 1; i <= n; ++i)
      db.exec("INSERT INTO 手拾い０３ (キー, メモ, 計算式, 計算結果, 行計, 単位) VALUES (?1, ?2, '2*3', 6, 6, 'm3')",
              {val(i), val("行" + std::to_string(i))});
  }

  // Runs after each test of this fixture and of the ones derived from it, so a test that expects a
  // box only has to announce it.
  void TearDown() override { EXPECT_TRUE(boxes.verify()) << boxes.report(); }

  ui::ScriptedMessages boxes;  // a box no test expects fails it
  PrintState state;
  QPrinter printer;
  // A QPrinter cannot be copied, so the output works on the member itself. Members are built in
  // the order they are declared, so printer has to stay above output.
  ScreenOutput output{printer, {}, guide, prompt};
  std::vector<QString> previews;
  std::vector<platform::report::core::Page> pages;
};

TEST_F(GyoSelect, TodayInTheBoxesAndTheDateTheReportGets) {
  auto d = dialog(Kind::HandTakeoffSheet);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("印刷設定"));
  EXPECT_EQ(d->Text3->text(), QStringLiteral("2026"));
  EXPECT_EQ(d->Text1->text(), QStringLiteral("3"));
  EXPECT_EQ(d->Text2->text(), QStringLiteral("5"));
  EXPECT_EQ(d->Combo1->currentText(), QStringLiteral("9999.99.99"));
  EXPECT_TRUE(d->OpPageNo1->isChecked());
  EXPECT_FALSE(d->Check1->isChecked());  // the switch starts off
  EXPECT_FALSE(d->Text1->isEnabled());
  // Type 0 means no date is printed. The three forms of the combo box therefore start at 1: index
  // 0 gives type 1, index 2 gives type 3.
  EXPECT_EQ(d->date().type, 0);
  d->Check1->setChecked(true);
  EXPECT_TRUE(d->Text1->isEnabled());
  const struct {
    int form, type;
  } forms[] = {{0, 1}, {1, 2}, {2, 3}};
  for (const auto& f : forms) {
    d->Combo1->setCurrentIndex(f.form);
    const reports::ReportDate date = d->date();
    EXPECT_EQ(date.type, f.type);
    EXPECT_EQ(date.year, "2026");
    // Month and day are padded to two characters with a space, so March gives " 3" and not "3" or
    // "03".
    EXPECT_EQ(date.month, " 3");
    EXPECT_EQ(date.day, " 5");
  }
  // The loop leaves the combo box at index 2, so this is the text of type 3. The padding shows as
  // the space before 3 and before 5.
  EXPECT_EQ(d->date().text(), "2026年 3月 5日");
}

TEST_F(GyoSelect, TheSheetsTitleWrittenBackAndItsPagesPreviewed) {
  sheetRows(41);
  auto d = dialog(Kind::HandTakeoffSheet);
  // Asks isHidden and not isVisible, because the dialog has not been shown yet and the children of
  // an unshown window all count as not visible.
  EXPECT_FALSE(d->Frame1->isHidden());
  EXPECT_EQ(d->imText1->text(), QStringLiteral("(土工事　計算書)"));
  d->imText1->setText(QStringLiteral("根切り計算書"));
  d->Check1->setChecked(true);
  d->OpPageNo3->setChecked(true);
  d->show();
  tests::saveScreenshot(*d, QStringLiteral("Frm_GyoSelect"));
  ASSERT_TRUE(d->ok());
  EXPECT_EQ(d->result(), QDialog::Accepted);
  EXPECT_EQ(title(), "根切り計算書");
  EXPECT_EQ(state.datePrintSwitch, 1);
  EXPECT_EQ(state.pageNumberPosition, 3);
  ASSERT_EQ(previews.size(), 1u);
  ASSERT_EQ(pages.size(), 2u);  // 41 rows: 40 and one
  EXPECT_EQ(pages[0].text("Label20"), "根切り計算書");
  // The combo box was left at its first form, 9999.99.99, so the padded parts are joined with
  // dots: "2026", " 3" and " 5" give "2026. 3. 5".
  EXPECT_EQ(pages[0].text("Label6"), "2026. 3. 5");
  EXPECT_EQ(pages[1].text("Memo"), "行41");
  // The page number at the bottom centre, on paper as in the preview.
  const QString pdf = QString::fromStdString((dir / "sheet.pdf").string());
  // A separate printer writes the file. The pages were copied out of the viewer, so they can still
  // be printed although it has closed.
  QPrinter paper;
  paper.setOutputFormat(QPrinter::PdfFormat);
  paper.setOutputFileName(pdf);
  ASSERT_TRUE(printPages(paper, pages, 1, 2, QStringLiteral("計算書")));
  // pdftotext ends each page with a form feed, so two pages split into three parts, the last one
  // empty. The check for at least two parts guards the indexes used below.
  const QStringList text = runTool("pdftotext", {"-layout", pdf, "-"}).split('\f');
  ASSERT_GE(text.size(), 2);
  EXPECT_TRUE(text[0].contains(QStringLiteral("根切り計算書")));
  // once a page, at the bottom: the first page too
  EXPECT_EQ(text[0].count(QStringLiteral("PAGE-")), 1);
  EXPECT_TRUE(text[1].contains(QRegularExpression(QStringLiteral("PAGE-\\s+2"))));
  const QString shots = QString::fromUtf8(VUDADI_BINARY_DIR) + QStringLiteral("/screenshots");
  ASSERT_TRUE(QDir().mkpath(shots));
  // Starts at -1 so that the check below fails unless the tool has run and reported success. The
  // images are for looking at; no test compares them.
  int rc = -1;
  runTool("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "2", pdf, shots + "/hand_takeoff_sheet_pdf"}, &rc);
  EXPECT_EQ(rc, 0);

  // The next time the date box is ticked as it was left.
  EXPECT_TRUE(dialog(Kind::HandTakeoffSheet)->Check1->isChecked());
}

// Changes the title, the date switch and the page number position, the same three things ok()
// keeps, and then expects the starting values: the title from SetUp, 0 and 1.
TEST_F(GyoSelect, CancelKeepsTheTitleAndTheSwitches) {
  auto d = dialog(Kind::HandTakeoffSheet);
  d->imText1->setText(QStringLiteral("別の題"));
  d->Check1->setChecked(true);
  d->OpPageNo2->setChecked(true);
  d->CancelButton->click();
  EXPECT_EQ(d->result(), QDialog::Rejected);
  EXPECT_EQ(title(), "(土工事　計算書)");
  EXPECT_EQ(state.datePrintSwitch, 0);
  EXPECT_EQ(state.pageNumberPosition, 1);
  EXPECT_TRUE(previews.empty());
}

TEST_F(GyoSelect, AnUntickedDateIsTypeZeroAndTheSwitchOffNextTime) {
  // Stands for an earlier dialog that was accepted with the date ticked, so this one has to open
  // ticked before the test can untick it.
  state.datePrintSwitch = 1;
  auto d = dialog(Kind::PileTakeoff, 0);
  EXPECT_TRUE(d->Check1->isChecked());
  d->Check1->setChecked(false);
  ASSERT_TRUE(d->ok());
  EXPECT_EQ(state.datePrintSwitch, 0);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].text("ActToday"), "");
  // A new dialog on the same state: the unticked box reaches it only through datePrintSwitch,
  // which ok() has set back to 0.
  EXPECT_FALSE(dialog(Kind::PileTakeoff, 0)->Check1->isChecked());
}

// One row for each kind tried. titled says whether the title frame is offered, and name becomes
// part of the test's name, so it must be unique and hold no spaces or punctuation.
struct KindCase {
  const char* name;
  Kind kind;
  int key;
  bool titled;
  const char* preview;  // "": nothing to print, said
};

class GyoSelectKinds : public GyoSelect, public ::testing::WithParamInterface<KindCase> {};

TEST_P(GyoSelectKinds, EachKindPreviewsItsReport) {
  const KindCase& c = GetParam();
  // Tests the first character, so an empty preview title selects the case without data. The box
  // has to be announced before ok(), which is the call that raises it.
  if (!*c.preview) boxes.expect({QString(), QStringLiteral("出力するデータがありません。"), ui::Icon::Information});
  auto d = dialog(c.kind, c.key);
  EXPECT_EQ(d->Frame1->isHidden(), !c.titled);
  if (c.titled && c.key == 0) {
    EXPECT_EQ(d->imText1->text(), QString());  // no sheet, no title
  }
  // Having nothing to print still counts as success: ok() returns true after the information box,
  // and only the list of previews tells the two cases apart.
  ASSERT_TRUE(d->ok());
  EXPECT_EQ(previews, *c.preview ? std::vector<QString>{QString::fromUtf8(c.preview)} : std::vector<QString>{});
  EXPECT_EQ(title(), "(土工事　計算書)");  // only kind 0 writes the title
  if (c.kind == Kind::RebarNames) {
    d->show();
    tests::saveScreenshot(*d, QStringLiteral("Frm_GyoSelect_untitled"));
  }
}

// Both pile kinds preview under the same window title, so the case name is what tells them apart
// when one fails.
INSTANTIATE_TEST_SUITE_P(Kinds, GyoSelectKinds,
                         ::testing::Values(KindCase{"ItemTotals", Kind::ItemTotals, 3, false, "科目別集計表"},
                                           KindCase{"PileList", Kind::PileList, 0, true, "プルーフリスト"},
                                           KindCase{"PileTakeoff", Kind::PileTakeoff, 0, true, "プルーフリスト"},
                                           KindCase{"RebarNamesNone", Kind::RebarNames, 0, false, ""}),
                         [](const auto& i) { return std::string(i.param.name); });

// What the subject-totals editor and the bar-names screen print, on paper.
TEST_F(GyoSelect, TheSubjectTotalsAndTheBarNamesOnPaper) {
  // Two rows share a material and differ in specification. The second specification is the text
  // looked for on paper, so the PDF has to reach past the first row.
  db.exec("INSERT INTO 手拾い０３科目 (科目コード, 連番, 材料名称, 規格名称, 数量, 単位名称, 備考) VALUES "
          "(1, 1, '基礎根切り', '機械掘削', 12.5, 'm3', ''), (1, 2, '基礎根切り', '人力掘削', 3, 'm3', '備考')");
  db.exec("DELETE FROM 土工事科目");
  db.exec("INSERT INTO 土工事科目 VALUES ('1', '掘削', NULL)");
  db.exec("DELETE FROM 計算書鉄筋名称");
  db.exec("INSERT INTO 計算書鉄筋名称 VALUES (6, 1, '柱主筋', '柱の主筋', '主筋'), (6, 2, '柱帯筋', '柱の帯筋', 'HOOP')");
  const QString shots = QString::fromUtf8(VUDADI_BINARY_DIR) + QStringLiteral("/screenshots");
  ASSERT_TRUE(QDir().mkpath(shots));
  const struct {
    Kind kind;
    int key;
    const char* file;
    const char* shows;
  } cases[] = {{Kind::ItemTotals, 3, "item_totals_pdf", "人力掘削"}, {Kind::RebarNames, 0, "rebar_names_pdf", "柱の帯筋"}};
  for (const auto& c : cases) {
    // Without this, a kind that opened no viewer would leave the previous kind's pages here and
    // slip past the check for empty pages.
    pages.clear();
    ASSERT_TRUE(dialog(c.kind, c.key)->ok());
    ASSERT_FALSE(pages.empty()) << c.file;
    const QString pdf = QString::fromStdString((dir / (std::string(c.file) + ".pdf")).string());
    QPrinter paper;
    paper.setOutputFormat(QPrinter::PdfFormat);
    paper.setOutputFileName(pdf);
    ASSERT_TRUE(printPages(paper, pages, 1, 1, QStringLiteral("一覧")));
    EXPECT_TRUE(runTool("pdftotext", {"-layout", pdf, "-"}).contains(QString::fromUtf8(c.shows))) << c.file;
    int rc = -1;
    runTool("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", pdf, shots + "/" + QString::fromUtf8(c.file)}, &rc);
    EXPECT_EQ(rc, 0);
  }
}

// The bar-names viewer's " 印  刷 " asks only the printer setup, owned by the viewer, and prints
// every page: no page range is asked. A cancelled setup prints nothing.
TEST_F(GyoSelect, TheBarNamesPrintEveryPageAfterThePrinterSetupAlone) {
  db.exec("DELETE FROM 計算書鉄筋名称");
  // One transaction around the 160 inserts saves a commit for each row.
  db.exec("BEGIN");
  for (int i = 1; i <= 160; ++i)
    db.exec("INSERT INTO 計算書鉄筋名称 VALUES (6, ?, '柱主筋', '柱の主筋', '主筋')", {val(i)});
  db.exec("COMMIT");
  for (const bool confirmed : {true, false}) {
    SCOPED_TRACE(confirmed ? "setup confirmed" : "setup cancelled");
    // Each pass has its own file name, so the file printed by the confirmed pass cannot be
    // mistaken for output of the cancelled one.
    const std::string pdf = (dir / (confirmed ? "bar_names_all.pdf" : "bar_names_none.pdf")).string();
    std::vector<std::string> asked;
    QWidget* setupOwner = nullptr;
    {
      // The printer and the output live in an inner block. Both are gone, the output first, before
      // the file is examined below.
      QPrinter paper;
      paper.setOutputFormat(QPrinter::PdfFormat);
      paper.setOutputFileName(QString::fromStdString(pdf));
      // Stands in for the printer setup: it notes that it was asked and by which window, and
      // returns the answer this pass is testing.
      ScreenOutput out{paper, [&](QWidget* owner) {
                         asked.push_back("setup");
                         setupOwner = owner;
                         return confirmed;
                       },
                       guide, prompt};
      QWidget* viewer = nullptr;
      int viewerPages = 0;
      // The timer is set before the print action because a modal dialog would block inside
      // trigger(). Its zero delay lets it run in that dialog's own event loop.
      out.onPreview = [&](platform::report::qt::ReportPreview& p) {
        viewer = &p;
        viewerPages = p.pageCount();
        // a page dialog, were one opened, is answered and noted
        QTimer::singleShot(0, [&] {
          if (auto* range = qobject_cast<Frm_PageSelect*>(QApplication::activeModalWidget())) {
            asked.push_back("page range");
            range->reject();
          }
        });
        p.printAction()->trigger();
        // Lets the timer fire now even if no dialog opened, so that it does not stay queued after
        // this viewer has closed.
        QCoreApplication::processEvents();
        p.cancelAction()->trigger();
      };
      ASSERT_TRUE(std::make_unique<Frm_GyoSelect>(GyoSelectEnv{db, state, names, out}, 0, Kind::RebarNames, QDate(2026, 3, 5))->ok());
      // The 160 rows must fill more than one page, or printing only the first page would look the
      // same as printing them all.
      ASSERT_EQ(viewerPages, 2);
      EXPECT_EQ(asked, std::vector<std::string>{"setup"});
      EXPECT_EQ(setupOwner, viewer);
    }
    if (confirmed) {
      const QString info = runTool("pdfinfo", {QString::fromStdString(pdf)});
      EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    } else {
      EXPECT_FALSE(std::filesystem::exists(pdf));
    }
  }
}

// The viewers of the row-print dialog keep their zoom at every tool click; where the settings
// file cannot be written, the click stops after its box: " 印  刷 " asks nothing and prints
// nothing, " ｷｬﾝｾﾙ " leaves the viewer open.
TEST_F(GyoSelect, AZoomThatCannotBeKeptStopsTheToolClick) {
  // Gives the sheet and the bar-names list something to print, so that their viewers open and the
  // clicks can be tried.
  sheetRows(2);
  db.exec("INSERT INTO 計算書鉄筋名称 VALUES (6, 1, '柱主筋', '柱の主筋', '主筋')");
  const estimator::shell::guide::GuideSettings nowhere("/nonexistent-folder/VODIRIDA.ini");
  for (const Kind kind : {Kind::HandTakeoffSheet, Kind::ItemTotals, Kind::PileList, Kind::PileTakeoff, Kind::RebarNames}) {
    SCOPED_TRACE(static_cast<int>(kind));
    // prompt belongs to the fixture and gathers messages over the whole test, so it is emptied
    // before each kind is counted.
    prompt.shown.clear();
    std::vector<std::string> asked;
    const std::string pdf = (dir / ("zoom_refused_" + std::to_string(static_cast<int>(kind)) + ".pdf")).string();
    // Starts as true, so a viewer that never opens fails the check below instead of passing
    // unnoticed.
    bool closed = true;
    {
      QPrinter paper;
      paper.setOutputFormat(QPrinter::PdfFormat);
      paper.setOutputFileName(QString::fromStdString(pdf));
      // The setup would agree if it were asked, so only the stopped click can keep the list empty
      // and the file unwritten.
      ScreenOutput out{paper, [&](QWidget*) {
                         asked.push_back("setup");
                         return true;
                       },
                       nowhere, prompt};
      out.onPreview = [&](platform::report::qt::ReportPreview& p) {
        closed = tests::print::printThenCancel(p, asked);
      };
      ASSERT_TRUE(std::make_unique<Frm_GyoSelect>(GyoSelectEnv{db, state, names, out}, 3, kind, QDate(2026, 3, 5))->ok());
    }
    EXPECT_EQ(asked, std::vector<std::string>{});
    EXPECT_FALSE(closed);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    // One box for the print click and one for the cancel click.
    ASSERT_EQ(prompt.shown.size(), 2u);
    for (const auto& shown : prompt.shown) {
      EXPECT_EQ(shown.title, "確認");
      EXPECT_EQ(shown.text, kIniWriteFailed);
    }
  }
}

TEST_F(GyoSelect, AFailedTitleWriteKeepsTheDialogOpen) {
  // The trigger refuses updates only, so the row made in SetUp stays readable. Its text,
  // "refused", has to come through in the critical box.
  db.exec("CREATE TRIGGER refuse BEFORE UPDATE ON 手拾い一覧 BEGIN SELECT RAISE(ABORT, 'refused'); END");
  boxes.expect({QString(), QStringLiteral("refused"), ui::Icon::Critical});
  auto d = dialog(Kind::HandTakeoffSheet);
  d->Check1->setChecked(true);
  EXPECT_FALSE(d->ok());
  EXPECT_NE(d->result(), QDialog::Accepted);
  EXPECT_TRUE(previews.empty());
  // The box was ticked, so 0 shows that the switch is not kept when the title cannot be written.
  EXPECT_EQ(state.datePrintSwitch, 0);
}

}  // namespace
}  // namespace estimator::output::print::screens
