// The print run through this machine's outputs: a batch of fake reports written to PDF without
// a window and read back with the poppler tools; a one-by-one run whose third preview is
// cancelled.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include "estimator/output/print/screens/print_outputs.h"
#include "tests/estimator/output/print/fake_builder.h"
#include "tests/estimator/output/print/print_fixture.h"
#include "tests/platform/report/qt/pdf_tools.h"

namespace estimator::output::print::screens {
namespace {

using tests::report::runTool;

class PrintOutputs : public tests::print::PrintProject {
 protected:
  void SetUp() override {
    PrintProject::SetUp();
    guide.Guide_Write("画面", "ズーム", "85");
    db.exec("INSERT INTO 物件概要１ (キー, 工事名称) VALUES (1, ?)", {"試験工事"});
  }
  void tick(const std::string& columns, int count) {
    std::string marks = "?";
    std::vector<platform::db::Value> values{platform::db::val(0)};
    for (int i = 0; i < count; ++i) {
      marks += ", ?";
      values.push_back(platform::db::val(1));
    }
    db.exec("INSERT INTO 印刷情報 (日付有無, " + columns + ") VALUES (" + marks + ")", values);
  }
  PrintEnv env() { return PrintEnv{db, names, guide, prompt, progress, builders}; }
  BuilderRegistry builders;
  platform::progress::NullProgress progress;
  PrintState state;
};

TEST_F(PrintOutputs, ABatchToPdfHeadless) {
  tests::print::registerFakes(builders, {6, 8, 19}, 50);
  tick("部位別集計表, 階別集計表, 計算書", 3);
  const QString pdf = QString::fromStdString((dir / "一式.pdf").string());
  state.firstPageNo = 5;
  PrintEnv e = env();
  QString error;
  ASSERT_TRUE(printBatchToPdf(e, state, pdf, &error)) << error.toStdString();
  EXPECT_EQ(state.batchPageCount, 6);

  const QString info = runTool("pdfinfo", {pdf});
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+6\\n"))) << info.toStdString();
  EXPECT_TRUE(info.contains("842 x 595 pts")) << info.toStdString();
  EXPECT_TRUE(info.contains("一式印刷"));
  const QString fonts = runTool("pdffonts", {pdf});
  for (const QString& row : fonts.split('\n', Qt::SkipEmptyParts).mid(2)) {
    EXPECT_TRUE(row.contains("IPAMincho")) << row.toStdString();
    const QStringList cols = row.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    ASSERT_GE(cols.size(), 7);
    EXPECT_EQ(cols[cols.size() - 5], "yes") << row.toStdString();
  }
  const QStringList pages = runTool("pdftotext", {"-layout", pdf, "-"}).split('\f');
  ASSERT_GE(pages.size(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(pages[i].contains(QStringLiteral("PAGE-%1").arg(5 + i))) << i;
  EXPECT_TRUE(pages[1].contains(QRegularExpression("行50\\s+500")));
  const QString shots = QStringLiteral(VUDADI_BINARY_DIR "/screenshots");
  ASSERT_TRUE(QDir().mkpath(shots));
  int rc = -1;
  runTool("pdftoppm", {"-png", "-r", "50", "-f", "1", "-l", "2", pdf, shots + "/print_batch_pdf"}, &rc);
  EXPECT_EQ(rc, 0);
}

TEST_F(PrintOutputs, NothingChosenWritesNoFile) {
  tests::print::registerFakes(builders, {6});
  tick("階別集計表", 1);  // no builder for 8
  const QString pdf = QString::fromStdString((dir / "none.pdf").string());
  PrintEnv e = env();
  EXPECT_FALSE(printBatchToPdf(e, state, pdf));
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_EQ(QDir(QString::fromStdString(dir.path().string())).entryList({"*.pdf*"}, QDir::Files).size(), 0);
}

TEST_F(PrintOutputs, CancelInTheThirdPreviewStopsTheRun) {
  tests::print::registerFakes(builders, {0, 1, 2, 3}, 3);
  tick("物件概要, 部位別基準, エラーリスト, 階構成表", 4);
  QPrinter printer;
  ScreenOutput output(printer, {}, guide, prompt);
  std::vector<QString> shown;
  output.onPreview = [&](platform::report::qt::ReportPreview& p) {
    shown.push_back(p.windowTitle());
    p.setZoom(110);
    (shown.size() == 3 ? p.cancelAction() : p.nextAction())->trigger();
  };
  PrintEnv e = env();
  EXPECT_TRUE(Prt_Main(e, output, state));
  EXPECT_EQ(shown, (std::vector<QString>{"物件概要", "部位別基準リスト", "エラーリスト"}));
  EXPECT_EQ(guide.Guide_Read("画面", "ズーム"), "110") << "every tool click keeps the zoom";
  EXPECT_EQ(state.zoom, 110);
}

}  // namespace
}  // namespace estimator::output::print::screens
