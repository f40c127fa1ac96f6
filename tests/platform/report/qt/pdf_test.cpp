/*
 * Prints fake reports through PdfSink into real files and examines them with the poppler command
 * line tools, then checks the fonts the painter picks. The engine hands pages to the sink, and the
 * file appears under its name only after finish() succeeds; abandon() drops the run. A sink that
 * cannot write refuses its pages, which the engine reports as a cancelled run. The font tests need
 * the IPA fonts installed.
 */
#include "platform/report/qt/pdf_sink.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/report/core/engine.h"
#include "platform/report/qt/page_painter.h"
#include "tests/platform/report/fake_report.h"
#include "tests/platform/report/qt/pdf_tools.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"

namespace platform::report::qt {
namespace {

using tests::report::runTool;

core::Layout fakeLayout() { return core::parseLayout(tests::report::kFakeLayout, "fake"); }

// fromStdString reads the bytes as UTF-8, which the Japanese file name below relies on.
QString pathOf(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

TEST(ReportPdf, AFakeReportWritesA4LandscapeWithIPAMinchoEmbedded) {
  tests::TempDir dir;
  const QString pdf = pathOf(dir / "試験.pdf");
  tests::report::FakeReport r;
  r.rows = 80;
  PdfSink sink(pdf, QStringLiteral("試験帳票"));
  const core::RunResult res = core::runReport(fakeLayout(), r, sink);
  // 80 rows at 37 a page: 37, 37 and 6.
  ASSERT_EQ(res.pages, 3);
  ASSERT_TRUE(sink.finish()) << sink.error().toStdString();

  const QString info = runTool("pdfinfo", {pdf});
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\n"))) << info.toStdString();
  // A4 landscape in points, 297 by 210 mm rounded.
  EXPECT_TRUE(info.contains("842 x 595 pts")) << info.toStdString();

  const QString fonts = runTool("pdffonts", {pdf});
  const QStringList rows = fonts.split('\n', Qt::SkipEmptyParts).mid(2);  // after the two heading lines
  ASSERT_FALSE(rows.isEmpty()) << fonts.toStdString();
  for (const QString& row : rows) {
    EXPECT_TRUE(row.contains("IPAMincho")) << row.toStdString();
    // columns: name type encoding emb sub uni object ID
    const QStringList cols = row.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    ASSERT_GE(cols.size(), 7);
    // Counted from the end, since a type such as "CID TrueType" holds a blank and shifts the
    // columns after it; the object ID is two numbers, so emb is fifth from last.
    EXPECT_EQ(cols[cols.size() - 5], "yes") << "embedded: " << row.toStdString();
  }

  const QString text = runTool("pdftotext", {"-layout", pdf, "-"});
  // pdftotext closes a page with a form feed, so the split may leave an empty piece after the last
  // page; hence at least 3, not exactly 3.
  const QStringList pages = text.split('\f');
  ASSERT_GE(pages.size(), 3);
  EXPECT_TRUE(pages[0].contains("(ＲＣ 試験帳票)"));
  // The builder prints ten times the row number beside each row, and -layout keeps the two on one
  // text line.
  EXPECT_TRUE(pages[0].contains(QRegularExpression("行1\\s+10\\n"))) << pages[0].toStdString();
  EXPECT_TRUE(pages[0].contains(QRegularExpression("行37\\s+370\\n")));
  EXPECT_TRUE(pages[1].contains("PAGE-2"));
  EXPECT_TRUE(pages[2].contains(QRegularExpression("行80\\s+800\\n")));
  EXPECT_FALSE(pages[2].contains("行81"));

  // page pictures for people to look at
  const QString shots = (QString::fromUtf8(VUDADI_BINARY_DIR) + QStringLiteral("/screenshots"));
  ASSERT_TRUE(QDir().mkpath(shots));
  // Starts at a failing value, so the check passes only if a status of 0 is stored.
  int rc = -1;
  runTool("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", pdf, shots + "/report_fake_pdf"}, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(QDir(shots).entryList({"report_fake_pdf*.png"}).size() >= 1);
}

TEST(ReportPdf, TheFileTakesItsNameOnlyWhenFinished) {
  tests::TempDir dir;
  const QString pdf = pathOf(dir / "out.pdf");
  {
    // Closed at the end of its block, so the three bytes are on the disk before the sink starts;
    // the size 3 then tells the old file from a new one.
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
  }
  {
    tests::report::FakeReport r;
    r.rows = 10;
    // Lives in its own block, so the sink is gone before the folder is searched for leftovers.
    PdfSink sink(pdf, "x");
    core::runReport(fakeLayout(), r, sink);
    EXPECT_EQ(QFileInfo(pdf).size(), 3) << "still the old file while the report is written";
    sink.abandon();
  }
  EXPECT_EQ(QFileInfo(pdf).size(), 3) << "an abandoned run leaves the old file";
  EXPECT_EQ(QDir(pathOf(dir.path())).entryList(QDir::Files).size(), 1) << "no temporary file stays";
  tests::report::FakeReport r;
  r.rows = 10;
  PdfSink sink(pdf, "x");
  core::runReport(fakeLayout(), r, sink);
  ASSERT_TRUE(sink.finish());
  EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

// The constructor reports nothing; the failure shows first as a cancelled run, then in finish()
// and error().
TEST(ReportPdf, AFolderThatCannotBeWrittenIsAnError) {
  PdfSink sink(QStringLiteral("/nonexistent-folder/x.pdf"), "x");
  tests::report::FakeReport r;
  r.rows = 10;
  const core::RunResult res = core::runReport(fakeLayout(), r, sink);
  EXPECT_TRUE(res.cancelled);
  EXPECT_FALSE(sink.finish());
  EXPECT_FALSE(sink.error().isEmpty());
}

TEST(ReportFonts, MinchoIsIPAMincho) {
  EXPECT_EQ(fontFamily("ＭＳ 明朝"), "IPAMincho");
  EXPECT_EQ(fontFamily("ＭＳ ゴシック"), "IPAGothic");
  const QFont f = reportFont("ＭＳ 明朝", 9);
  // 9 points at 20 units a point, the same twentieths of a point the layouts measure in.
  EXPECT_EQ(f.pixelSize(), 180);
  // QFont keeps the family asked for; QFontInfo tells the one really found, so a substitute font
  // fails here.
  const QFontInfo info(f);
  EXPECT_EQ(info.family(), "IPAMincho") << "fonts-ipafont is installed";
  // half-width at half an em
  const QFontMetricsF m(f);
  // Columns of mixed text line up only if two half-width characters take exactly the room of one
  // full-width character.
  EXPECT_DOUBLE_EQ(m.horizontalAdvance(QStringLiteral("ｱ")) * 2, m.horizontalAdvance(QStringLiteral("ア")));
  EXPECT_DOUBLE_EQ(m.horizontalAdvance(QStringLiteral("A")) * 2, m.horizontalAdvance(QStringLiteral("Ａ")));
}

}  // namespace
}  // namespace platform::report::qt
