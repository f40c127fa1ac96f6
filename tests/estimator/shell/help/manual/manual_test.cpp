// The general manual the build makes from the user guides: both guides in it, each from a new
// page, with their pictures and their Japanese text, A4 and numbered; installed where the help
// menu looks, which then opens it (the screens' own manuals, not made, are still said missing).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <fstream>

#include "estimator/shell/help/help_open.h"
#include "estimator/shell/help/manual/manual_book.h"
#include "tests/platform/report/qt/pdf_tools.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"

namespace estimator::shell::help::manual {
namespace {

namespace fs = std::filesystem;
using tests::report::runTool;

fs::path utf8(const std::string& s) { return fs::path(std::u8string(reinterpret_cast<const char8_t*>(s.data()), s.size())); }

const fs::path kBuilt = fs::path(VUDADI_BINARY_DIR) / "estimator" / "manuals";

QString q(const fs::path& p) { return QString::fromStdString(p.string()); }

TEST(GeneralManual, TheBuildMakesItFromBothGuides) {
  const fs::path pdf = kBuilt / utf8("操作マニュアル.pdf");
  ASSERT_TRUE(fs::is_regular_file(pdf)) << pdf;
  const QString info = runTool("pdfinfo", {q(pdf)});
  EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+操作マニュアル\\n"))) << info.toStdString();
  EXPECT_TRUE(info.contains("595 x 842 pts (A4)")) << "A4 portrait: " << info.toStdString();
  const auto pagesMatch = QRegularExpression("Pages:\\s+(\\d+)").match(info);
  ASSERT_TRUE(pagesMatch.hasMatch());
  const int pages = pagesMatch.captured(1).toInt();
  EXPECT_GE(pages, 20);

  const QStringList text = runTool("pdftotext", {"-layout", q(pdf), "-"}).split('\f');
  ASSERT_GE(text.size(), pages);
  // Each guide from its first heading, the second from a page of its own; words of both kinds of
  // text, the Japanese among them, and the last page's number.
  int second = -1;
  for (int i = 0; i < text.size() && second < 0; ++i)
    if (text[i].trimmed().startsWith("After the first estimate")) second = i;
  EXPECT_TRUE(text[0].trimmed().startsWith("A first estimate")) << text[0].left(200).toStdString();
  EXPECT_GT(second, 3) << "the second guide begins a page";
  const QString all = text.join('\n');
  for (const char* words : {"Before you start", "新規作成", "The storey table", "Hand take-off sheets (土工事)",
                            "Saving a project in one file (圧縮保存)", "汎用拾いデータ [根切り]",
                            "\"<project name>.xlsx\"", "\"Q80_<project>\"", "ドッキングメニュー <name>"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(words))) << words;
  EXPECT_FALSE(all.contains("<!--") || all.contains("-->") || all.contains("saveGuidePicture")) << "the writers' notes left out";
  // The developers' text of the guides (how the source tree starts the program, the tests that
  // walk a guide, the developers' documents) is not the manual's.
  for (const char* developers : {"scripts/", "run.sh", "tests/", "_test.cpp", "docs/", "VUDADI_"})
    EXPECT_FALSE(all.contains(QString::fromUtf8(developers))) << developers << " in the manual";
  // Nor are the paths of the source tree and of its build ("build/estimator/vudadi-batch"): the
  // installed program has neither; the manual names its programs as they are called.
  QStringList folders{QStringLiteral("build"),
                      QRegularExpression::escape(QString::fromStdString(fs::path(VUDADI_BINARY_DIR).filename().string()))};
  for (const QString& top : QDir(QString::fromUtf8(VUDADI_SOURCE_DIR)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    folders << QRegularExpression::escape(top);
  const QRegularExpression treePath(QStringLiteral("(?<![\\w.-])(%1)/\\S*").arg(folders.join('|')));
  for (auto m = treePath.globalMatch(all); m.hasNext();) ADD_FAILURE() << m.next().captured(0).toStdString() << " in the manual";
  EXPECT_TRUE(text[pages - 1].contains(QRegularExpression(QStringLiteral("\\b%1\\s*$").arg(pages)))) << "numbered";

  const QString fonts = runTool("pdffonts", {q(pdf)});
  for (const QString& row : fonts.split('\n', Qt::SkipEmptyParts).mid(2)) {
    const QStringList cols = row.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    ASSERT_GE(cols.size(), 7);
    EXPECT_EQ(cols[cols.size() - 5], "yes") << "embedded: " << row.toStdString();
  }
  // Every picture of the guides is in it.
  int shown = 0;
  for (const char* guide : {"docs/first-estimate.md", "docs/whole-program.md"}) {
    std::ifstream in(fs::path(VUDADI_SOURCE_DIR) / guide);
    for (std::string line; std::getline(in, line);) shown += line.find("![") != std::string::npos ? 1 : 0;
  }
  const QStringList images = runTool("pdfimages", {"-list", q(pdf)}).split('\n', Qt::SkipEmptyParts).mid(2);
  EXPECT_GE(images.size(), shown);

  const QString shots = QString::fromUtf8(VUDADI_BINARY_DIR) + QStringLiteral("/screenshots");
  ASSERT_TRUE(QDir().mkpath(shots));
  int rc = -1;
  runTool("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "2", q(pdf), shots + "/manual_first_pages"}, &rc);
  EXPECT_EQ(rc, 0);
  runTool("pdftoppm", {"-png", "-r", "60", "-f", QString::number(second + 1), "-l", QString::number(second + 1), q(pdf),
                       shots + "/manual_second_guide"},
          &rc);
  EXPECT_EQ(rc, 0);
}

TEST(GeneralManual, InstalledItIsWhatTheHelpOpens) {
  tests::TempDir system;
  ASSERT_EQ(installManuals(kBuilt, system.path()), 1);
  tests::ScriptedPrompt prompt;
  std::vector<fs::path> opened;
  auto open = [&](const fs::path& p) {
    opened.push_back(p);
    return true;
  };
  struct Case {
    const char* form;
    bool found;
    const char* missing;
  } cases[] = {{"", true, ""},
               {"Frm_L15_H222", true, ""},  // a screen without a manual of its own
               {"Frm_L1_H222", false, "マニュアル「基礎リスト.pdf」が見つかりません。"}};
  for (const Case& c : cases) {
    opened.clear();
    prompt.shown.clear();
    EXPECT_EQ(Help_Open(system.path(), c.form, open, prompt), c.found) << c.form;
    if (c.found) {
      ASSERT_EQ(opened.size(), 1u) << c.form;
      EXPECT_EQ(opened[0], system / utf8("操作マニュアル.pdf")) << c.form;
      EXPECT_TRUE(prompt.shown.empty()) << c.form;
    } else {
      EXPECT_TRUE(opened.empty()) << c.form;
      ASSERT_EQ(prompt.shown.size(), 1u) << c.form;
      EXPECT_EQ(prompt.shown[0].text, c.missing) << c.form;
    }
  }
}

// A guide's passages for its developers, marked as such (a whole paragraph or a few words of
// one), are left out of the manual; the text around them stays whole.
TEST(GeneralManual, TheDevelopersPassagesAreLeftOut) {
  tests::TempDir dir;
  std::ofstream(dir / "guide.md") << "# Guide\n\n"
                                     "Log in<!-- developers --> (scripts/run.sh starts it)<!-- /developers -->, then work.\n\n"
                                     "<!-- developers -->\nThe road test walks this page.\n<!-- /developers -->\n\n"
                                     "The last line.\n";
  QString error;
  ASSERT_TRUE(writeManualPdf({q(dir / "guide.md")}, q(dir / "out.pdf"), &error)) << error.toStdString();
  const QString text = runTool("pdftotext", {q(dir / "out.pdf"), "-"}).simplified();
  EXPECT_TRUE(text.contains("Log in, then work.")) << text.toStdString();
  EXPECT_TRUE(text.contains("The last line.")) << text.toStdString();
  for (const char* gone : {"scripts", "road test", "developers"}) EXPECT_FALSE(text.contains(gone)) << gone;
}

// A guide or a picture that cannot be read stops the manual, named, and no file is written.
TEST(GeneralManual, AGuideThatCannotBeReadIsSaid) {
  tests::TempDir dir;
  std::ofstream(dir / "guide.md") << "# Guide\n\n![A screen](images/none.png)\n";
  struct Case {
    const char* what;
    QString guide, named;
  } cases[] = {{"a missing picture", q(dir / "guide.md"), QStringLiteral("none.png")},
               {"a missing guide", q(dir / "gone.md"), QStringLiteral("gone.md")}};
  for (const Case& c : cases) {
    QString error;
    EXPECT_FALSE(writeManualPdf({c.guide}, q(dir / "out.pdf"), &error)) << c.what;
    EXPECT_TRUE(error.contains(c.named)) << c.what << ": " << error.toStdString();
    EXPECT_FALSE(fs::exists(dir / "out.pdf")) << c.what;
  }
}

}  // namespace
}  // namespace estimator::shell::help::manual
