// The one-by-one run names each report as the report names itself: the preview's caption, the
// printer's job and the printing progress carry the report's own title, also where the print
// dialog's tick box words it otherwise.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "estimator/output/print/screens/print_outputs.h"
#include "tests/estimator/output/reports/report_fixture.h"

namespace estimator::output::print::screens {
namespace {

using platform::db::val;

// Fixture with one row behind each of four reports, all of them ticked, so that Prt_Main produces
// them in one run. Both tests compare the whole list, so order counts as well as wording.
class ReportNames : public tests::reports::ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    guide.Guide_Write("画面", "ズーム", "85");
    db.exec("UPDATE 物件概要１ SET 延床面積 = 100");
    floor(1, "1F");
    db.exec("DELETE FROM 部位名称");
    db.exec("INSERT INTO 部位名称 (部位コード, 部位文字, 変更名称, SEQ, 垂直水平指示) VALUES (6, 'C', '柱', 1, 0), (7, 'G', '大梁', 2, 0)");
    // The in-memory names repeat the two rows just inserted; the two have to be changed together,
    // or the list and the table describe different elements.
    names.assign({{6, "C", "柱", 1, 0}, {7, "G", "大梁", 2, 0}});
    // a row for each of the four reports
    db.exec("INSERT INTO 部位階記号別チェック (躯体区分コード, 部位コード, 階コード, 記号, 台数, \"長さ／面積\", 梁巾) VALUES (1, 6, 1, '1', 1, 2, 0)");
    db.exec("INSERT INTO かんざし筋集計 (連番, 階コード, 部位コード, 記号, 梁成, 個数, 躯体区分コード) VALUES (1, 1, 7, '1', 800, 2, 1)");
    db.exec("INSERT INTO 総合構造比率集計 (部位コード, 階コード, 部材コード, 連番, 数量, 躯体区分コード, 構造土間フラグ) VALUES (6, 1, 1, 1, 10, 1, 0)");
    db.exec("INSERT INTO 躯体材料別集計 (キー, 階コード, 材料別集計コード, 材料名称, 分類名称, 規格名称, 数量, 単位, 躯体区分コード) "
            "VALUES (1, 1, 1, 'コンクリート', 'Fc24', '', 5, 'm3', 1)");
    // The last four columns, set to 1, tick the four reports of `expected`.
    db.exec("INSERT INTO 印刷情報 (日付有無, 予備数字９, かんざし筋集計表, ＰＣ歩掛総合構造比率表, 躯体材料別集計表) VALUES (0, 1, 1, 1, 1)");
  }
  PrintEnv env() { return PrintEnv{db, names, guide, prompt, progress, builders}; }
  const std::vector<std::string> expected{"部位階記号別チェック表", "ＳＲＣかんざし筋集計表", "総合構造比率表(PC歩掛)", "躯体材料別集計表"};
  platform::progress::NullProgress progress;
};

TEST_F(ReportNames, PreviewCaptions) {
  QPrinter printer;
  ScreenOutput output(printer, {}, guide, prompt);
  std::vector<std::string> shown;
  output.onPreview = [&](platform::report::qt::ReportPreview& p) {
    shown.push_back(p.windowTitle().toStdString());
    EXPECT_GT(p.pageCount(), 0) << p.windowTitle().toStdString();
    // Stands in for the user pressing on to the next report, so the run can go through all four
    // previews.
    p.nextAction()->trigger();
  };
  PrintEnv e = env();
  EXPECT_TRUE(Prt_Main(e, output, state));
  EXPECT_EQ(shown, expected);
}

TEST_F(ReportNames, ProgressLines) {
  tests::TempDir out;
  QPrinter printer;
  // Writing to a PDF in the temporary folder lets the printer path run without a device.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString((out / "names.pdf").string()));
  ScreenOutput output(printer, {}, guide, prompt);
  state.output = OutputKind::Printer;
  std::vector<std::string> lines;
  // A timer with interval 0 fires whenever events are processed, so it samples the progress window
  // while Prt_Main is still busy. A line is kept if it differs from the last one kept: many looks
  // at one report give one entry.
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<Frm_ActProgress*>(w); f && f->isVisible())
        if (lines.empty() || lines.back() != f->line1->text().toStdString()) lines.push_back(f->line1->text().toStdString());
  });
  look.start(0);
  PrintEnv e = env();
  EXPECT_TRUE(Prt_Main(e, output, state));
  look.stop();
  std::vector<std::string> want;
  for (const std::string& name : expected) want.push_back(name + "　印刷中");
  EXPECT_EQ(lines, want);
}

}  // namespace
}  // namespace estimator::output::print::screens
