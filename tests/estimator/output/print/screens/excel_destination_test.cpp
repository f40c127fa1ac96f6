// The output "Excel" of the print settings: the proposed name, a cancel that writes nothing, a
// typed .xls made .xlsx and the written workbook opened (or said where it is, when it cannot be).
#include "estimator/output/print/screens/excel_destination.h"

#include <gtest/gtest.h>

#include <QDir>
#include <fstream>
#include <optional>

#include "tests/estimator/output/reports/report_fixture.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/stand_in_launcher.h"
#include "tests/support/temp_dir.h"
#include "ui/services/desktop_open.h"
#include "ui/services/dialog_service.h"
#include "ui/testing/scripted_dialogs.h"

namespace estimator::output::print::screens {
namespace {

namespace fs = std::filesystem;

class ExcelOutput : public tests::reports::ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    addPart({.place = 1, .kind = 1, .concrete = "A", .quantity = "2.5"});
    db.exec("DELETE FROM 印刷情報");
    db.exec("INSERT INTO 印刷情報 (キー, 部位別集計表) VALUES (1, 1)");
    guide.completeScreenSection();  // as the program's start leaves the settings file
  }
  bool run(const QString& answer, platform::progress::ProgressSink* progress = nullptr,
           estimator::shell::UserPrompt* asked = nullptr) {
    ExcelDestination d{db, names, guide, asked ? *asked : prompt, data.path(), "Q80_試験", [&](const QString& p) {
                         proposed = p;
                         return answer;
                       },
                       opener, {}, progress};
    return runExcelDestination(d, state);
  }
  tests::TempDir data;
  QString proposed;
  std::vector<fs::path> opened;
  // The desktop's opener: each file handed to it noted; false where no program opens it.
  std::function<bool(const fs::path&)> opener = [this](const fs::path& f) {
    opened.push_back(f);
    return true;
  };
};

// The file proposed is named after the project; the message says where the workbook went, and
// it is opened only when the user says Yes.
TEST_F(ExcelOutput, WritesTheChosenFileSaysWhereAndOpensItOnlyWhenAsked) {
  const fs::path typed = data / "out.xls";
  ui::noteChosenPath(QString::fromStdString(typed.string()), false);
  ASSERT_TRUE(run(QString::fromStdString(typed.string())));
  EXPECT_EQ(proposed.toStdString(), (data / "試験.xlsx").string());
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_NE(prompt.shown[0].text.find((data / "out.xlsx").string()), std::string::npos) << prompt.shown[0].text;
  EXPECT_EQ(prompt.shown[0].buttons, estimator::shell::PromptButtons::YesNo);
  struct Yes : estimator::shell::UserPrompt {
    estimator::shell::PromptAnswer show(const estimator::shell::Prompt&) override { return estimator::shell::PromptAnswer::Yes; }
  } yes;
  ASSERT_TRUE(run(QString::fromStdString(typed.string()), nullptr, &yes));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], data / "out.xlsx");
  EXPECT_TRUE(fs::exists(data / "out.xlsx"));
  EXPECT_TRUE(fs::exists(data / "帳票テンプレート.xlsx"));
}

// The workbook is proposed where the program's file dialogs start, the folder last chosen in one
// of them while it is there, else the home folder: never the program's own data folder, which is
// hidden. The save dialog is the program's, so the folder chosen in it is proposed next time.
TEST_F(ExcelOutput, TheWorkbookIsProposedWhereTheLastFileWasChosen) {
  tests::TempDir elsewhere;
  const fs::path gone = elsewhere / "消えた";
  fs::create_directories(gone);
  struct Case {
    const char* what;
    fs::path chosenBefore;  // a file chosen in a dialog before
    bool removedSince;
    fs::path folder;
  } cases[] = {
      {"the folder of the file chosen last", elsewhere / "x.csv", false, elsewhere.path()},
      {"that folder removed since", gone / "y.csv", true, fs::path(QDir::homePath().toStdString())},
  };
  for (const Case& c : cases) {
    ui::noteChosenPath(QString::fromStdString(c.chosenBefore.string()), false);
    if (c.removedSince) fs::remove_all(gone);
    EXPECT_FALSE(run(QString()));
    EXPECT_EQ(proposed.toStdString(), (c.folder / "試験.xlsx").string()) << c.what;
    EXPECT_EQ(proposed.toStdString().find(data.path().string()), std::string::npos) << c.what;
  }
  ui::ScriptedDialogs dialogs;
  const fs::path chosen = elsewhere / "帳票.xlsx";
  dialogs.expectSaveFile(QString::fromStdString(chosen.string()), QStringLiteral("*.XLSX"));
  EXPECT_EQ(chooseWorkbookFile(QString::fromStdString((elsewhere / "試験.xlsx").string())).toStdString(), chosen.string());
  ASSERT_EQ(dialogs.fileRequests().size(), 1u);
  EXPECT_EQ(dialogs.fileRequests()[0].folder.toStdString(), elsewhere.path().string());
  EXPECT_EQ(dialogs.fileRequests()[0].fileName, QStringLiteral("試験.xlsx"));
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
}

// Yes to the question hands the workbook to the desktop; where it is not opened (no program on
// the desktop opens a workbook, or there is no opener), the box says so with the file's full path
// to open by hand. No hands nothing on and says nothing more.
TEST_F(ExcelOutput, AWorkbookTheDesktopCannotOpenIsSaidWithItsPath) {
  using estimator::shell::PromptAnswer;
  const fs::path out = data / "帳票.xlsx";
  const std::u8string where = out.u8string();
  const std::string couldNot = "Excelファイル「帳票.xlsx」を開けませんでした。表計算のプログラムで次のファイルを開いてください。\n" +
                               std::string(where.begin(), where.end());
  const struct {
    const char* what;
    PromptAnswer answer;
    bool opener, opens;
    std::size_t handed;
    bool said;
  } cases[] = {
      {"opened", PromptAnswer::Yes, true, true, 1, false},
      {"no program opens a workbook", PromptAnswer::Yes, true, false, 1, true},
      {"no opener", PromptAnswer::Yes, false, false, 0, true},
      {"not asked to", PromptAnswer::No, true, false, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    opened.clear();
    opener = nullptr;
    if (c.opener)
      opener = [this, opens = c.opens](const fs::path& f) {
        opened.push_back(f);
        return opens;
      };
    tests::ScriptedPrompt asked;
    asked.answers = {c.answer};
    ASSERT_TRUE(run(QString::fromStdString(out.string()), nullptr, &asked));
    EXPECT_EQ(opened, std::vector<fs::path>(c.handed, out));
    ASSERT_EQ(asked.shown.size(), c.said ? 2u : 1u);
    if (!c.said) continue;
    EXPECT_EQ(asked.shown[1].title, "印刷");
    EXPECT_EQ(asked.shown[1].text, couldNot);
    EXPECT_EQ(asked.shown[1].icon, estimator::shell::PromptIcon::Exclamation);
  }
}

// The program's own opener, the desktop's document launcher (xdg-open) on the PATH: the box with
// the path comes whenever the launcher says it could not open the workbook (3: no program for
// it), as where there is no launcher; a launcher that opened it (0) leaves nothing more to say.
TEST_F(ExcelOutput, AWorkbookTheLauncherCouldNotOpenIsSaidWithItsPath) {
  using estimator::shell::PromptAnswer;
  const fs::path out = data / "帳 票.xlsx";
  const std::u8string where = out.u8string();
  const std::string couldNot = "Excelファイル「帳 票.xlsx」を開けませんでした。表計算のプログラムで次のファイルを開いてください。\n" +
                               std::string(where.begin(), where.end());
  for (const tests::LauncherCase& c : tests::kLauncherCases) {
    SCOPED_TRACE(c.what);
    std::optional<tests::StandInLauncher> launcher;
    tests::standIn(launcher, c);
    opener = ui::openWithDesktop;  // what the program hands the workbook to
    tests::ScriptedPrompt asked;
    asked.answers = {PromptAnswer::Yes};
    ASSERT_TRUE(run(QString::fromStdString(out.string()), nullptr, &asked));
    if (c.status) {
      EXPECT_EQ(launcher->handed(), std::vector<std::string>{out.string()});
    }
    ASSERT_EQ(asked.shown.size(), c.said ? 2u : 1u) << asked.shown.back().text;
    if (!c.said) continue;
    EXPECT_EQ(asked.shown[1].title, "印刷");
    EXPECT_EQ(asked.shown[1].text, couldNot);
    EXPECT_EQ(asked.shown[1].icon, estimator::shell::PromptIcon::Exclamation);
  }
}

TEST_F(ExcelOutput, ACancelWritesNothing) {
  EXPECT_FALSE(run(QString()));
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(fs::exists(data / "帳票テンプレート.xlsx"));
  EXPECT_TRUE(prompt.shown.empty());
}

// "中止" on the progress form during the first of two reports: no file, nothing opened.
TEST_F(ExcelOutput, ACancelOnTheProgressFormLeavesNoFile) {
  db.exec("UPDATE 印刷情報 SET 階別集計表 = 1");
  struct Cancelling : platform::progress::NullProgress {
    std::vector<std::string> items;
    void item(const std::string& text) override {
      items.push_back(text);
      setCancelFlag(1);
    }
  } progress;
  EXPECT_FALSE(run(QString::fromStdString((data / "c.xlsx").string()), &progress));
  EXPECT_EQ(progress.items, std::vector<std::string>{"　部位別集計表 出力"});
  EXPECT_FALSE(fs::exists(data / "c.xlsx"));
  EXPECT_TRUE(opened.empty());
}

// "中止" pressed while the last (here the only) report is written: the run ends there, no file.
TEST_F(ExcelOutput, ACancelDuringTheLastReportLeavesNoFile) {
  struct CancelledWhileWriting : platform::progress::NullProgress {
    mutable int reads = 0;
    int cancelFlag() const override { return reads++ == 0 ? 0 : 1; }  // pressed after the report began
  } progress;
  EXPECT_FALSE(run(QString::fromStdString((data / "last.xlsx").string()), &progress));
  EXPECT_FALSE(fs::exists(data / "last.xlsx"));
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(prompt.shown.empty());
}

// A name the dialog took without ".xlsx" is completed after it closed, so its own replace
// question was about another file: an existing workbook of the completed name is asked about,
// and kept when the answer is not Yes. A name typed whole was asked about by the dialog.
TEST_F(ExcelOutput, ACompletedNameAsksBeforeReplacingAWorkbook) {
  struct Case {
    const char* typed;
    bool asked;
  };
  for (const Case& c : {Case{"abc", true}, Case{"abc.xls", true}, Case{"abc.xlsx", false}}) {
    SCOPED_TRACE(c.typed);
    prompt.shown.clear();
    { std::ofstream(data / "abc.xlsx") << "old"; }
    const bool written = run(QString::fromStdString((data / c.typed).string()));
    std::ifstream in(data / "abc.xlsx");
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (c.asked) {
      EXPECT_FALSE(written);
      ASSERT_EQ(prompt.shown.size(), 1u);
      EXPECT_EQ(prompt.shown[0].buttons, estimator::shell::PromptButtons::YesNo);
      EXPECT_NE(prompt.shown[0].text.find("abc.xlsx"), std::string::npos) << prompt.shown[0].text;
      EXPECT_EQ(kept, "old");
    } else {
      EXPECT_TRUE(written);
      EXPECT_NE(kept, "old");
    }
  }
}

}  // namespace
}  // namespace estimator::output::print::screens
