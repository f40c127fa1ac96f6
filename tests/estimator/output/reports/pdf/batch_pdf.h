#pragma once
// The fixture of the batch PDF tests: the chosen reports of a small project printed as one batch
// into a PDF without a window, read back with the poppler tools: the page count, the paper, the
// embedded fonts and the text of the pages against a reviewed copy; page images are kept in the
// build folder for people to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "estimator/output/print/screens/print_outputs.h"
#include "platform/progress/progress_sink.h"
#include "tests/estimator/output/reports/report_fixture.h"
#include "tests/platform/report/qt/pdf_tools.h"
#include "tests/support/test_paths.h"

namespace tests::reports {

class BatchPdf : public ReportProject {
 protected:
  // Prints the batch into dir/file; name: the reviewed copy <name>.txt beside these tests, the text
  // as printed <name>.txt and the page images screenshots/<name>-NN.png in the build folder.
  void printAndCheck(const char* file, int pages, const char* name) {
    using tests::report::runTool;
    const QString pdf = QString::fromStdString((dir / file).string());
    // The settings file as the program's start leaves it (its screen section complete).
    guide.completeScreenSection();
    platform::progress::NullProgress progress;
    print::PrintEnv env{db, names, guide, prompt, progress, builders};
    state.printOrder = print::defaultBatchOrder();
    state.firstPageNo = 1;
    QString error;
    ASSERT_TRUE(print::screens::printBatchToPdf(env, state, pdf, &error)) << error.toStdString();
    EXPECT_TRUE(prompt.shown.empty());

    const QString info = runTool("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(pages)))) << info.toStdString();
    EXPECT_TRUE(info.contains("842 x 595 pts")) << info.toStdString();
    const QString fonts = runTool("pdffonts", {pdf});
    const QStringList fontRows = fonts.split('\n', Qt::SkipEmptyParts).mid(2);
    EXPECT_FALSE(fontRows.isEmpty());
    for (const QString& row : fontRows) {
      EXPECT_TRUE(row.contains("IPAMincho")) << row.toStdString();
      const QStringList cols = row.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
      ASSERT_GE(cols.size(), 7);
      EXPECT_EQ(cols[cols.size() - 5], "yes") << row.toStdString();
    }

    // The text of the pages, blanks at the ends of the lines dropped, against the reviewed copy.
    QString text = runTool("pdftotext", {"-layout", pdf, "-"});
    text.replace(QRegularExpression("[ \\t]+\\n"), "\n");
    const QString expectedPath = (QString::fromUtf8(VUDADI_SOURCE_DIR) + QStringLiteral("/tests/estimator/output/reports/pdf/")) + name + ".txt";
    QFile expected(expectedPath);
    const QString written = (QString::fromUtf8(VUDADI_BINARY_DIR) + QStringLiteral("/")) + name + ".txt";
    QFile out(written);
    if (out.open(QIODevice::WriteOnly)) out.write(text.toUtf8());
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << expectedPath.toStdString();
    EXPECT_EQ(text.toStdString(), QString::fromUtf8(expected.readAll()).toStdString())
        << "the text as printed is in " << written.toStdString();

    const QString shots = (QString::fromUtf8(VUDADI_BINARY_DIR) + QStringLiteral("/screenshots"));
    ASSERT_TRUE(QDir().mkpath(shots));
    int rc = -1;
    runTool("pdftoppm", {"-png", "-r", "60", pdf, shots + "/" + name}, &rc);
    EXPECT_EQ(rc, 0);
  }
};

}  // namespace tests::reports
