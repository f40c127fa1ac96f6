// A new project never replaces or deletes what it did not make: files and register rows of the
// name that are not an attached project refuse the name, the check runs under processing
// number 2, a width-folded duplicate is replaced by its stored spelling, a bad template is
// named as such, and the leftovers of a creation that did not finish are cleaned up, never the
// building file of another user's copy or restore at work (by a creation or by the project
// list's settling).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

#include "estimator/data/builder.h"
#include "estimator/project/new_project/new_project.h"
#include "estimator/project/operations/project_copy.h"
#include "estimator/project/operations/trash_restore.h"
#include "estimator/project/project_files.h"
#include "estimator/project/project_register.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/server_fixture.h"
#include "platform/progress/progress_sink.h"

namespace {

using namespace tests;
namespace fs = std::filesystem;
namespace np = estimator::project::new_project;
using estimator::project::ConnectionState;
using estimator::shell::Prompt;
using estimator::shell::PromptAnswer;
using platform::db::Connection;

constexpr int kStoreys = 30;
const std::string kP1 = ServerFixture::kProjectName;

// A prompt that lets a test act while a question is on the screen.
class PausingPrompt : public ScriptedPrompt {
 public:
  PromptAnswer show(const Prompt& p) override {
    if (onQuestion && p.buttons == estimator::shell::PromptButtons::YesNo) {
      auto act = std::move(onQuestion);
      onQuestion = nullptr;
      act();
    }
    return ScriptedPrompt::show(p);
  }
  std::function<void()> onQuestion;
};

class Collision : public ::testing::Test {
 public:
  Collision() : state(f.state("admin")), folder(state.serverPath(state.CurrentFolder)) {
    state.ProjectDbName.clear();
    Connection p = f.project();
    for (int i = 1; i <= kStoreys; ++i)
      p.exec("INSERT INTO 階基準 (キー, SEQ) VALUES (?1, ?2)", {platform::db::Value(std::int64_t{i}), platform::db::Value(std::to_string(i))});
    p1File = f.catalogue().fileOf(*f.catalogue().find(f.projectDbName()));
    Connection b = f.basicInfo();
    estimator::project::DataTbl_Update(b, 0, kP1, std::nullopt, "K-1", "", 0, "", state.CurrentFolder);
  }
  np::NewProjectResult create(const std::string& name, ConnectionState& s, estimator::shell::UserPrompt& pr) {
    np::NewProjectEnvironment env{s, f.catalogue(), pr, progress};
    return np::createNewProject({name, "", 0}, env);
  }
  np::NewProjectResult create(const std::string& name) { return create(name, state, prompt); }
  long long storeysOf(const fs::path& file) {
    return platform::db::asInt(Connection::openFile(file, true).query("SELECT count(*) FROM 階基準")[0][0]);
  }
  bool registered(const std::string& name) {
    Connection b = f.basicInfo();
    return estimator::project::DataTbl_Find(b, name).has_value();
  }
  std::int64_t processingNumber(const std::string& user = "admin") {
    const auto r = f.basicInfo().query("SELECT 処理番号 FROM 排他共通 WHERE ユーザー名 = ?1", {platform::db::Value(user)});
    return r.empty() ? -1 : platform::db::asInt(r[0][0]);
  }
  // The files of the folder (its sub-folders left out).
  std::vector<std::string> files() {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
      if (!e.is_directory()) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  ServerFixture f;
  ConnectionState state;
  fs::path folder, p1File;
  PausingPrompt prompt;
  platform::progress::NullProgress progress;
};

// --- a project of the name that is not what it seems -----------------------------------------

struct Case {
  const char* label;
  std::function<void(Collision&)> setUp;
  np::NewProjectStatus status;
  const char* shown;           // a part of the message
  bool p1Attached, p1Registered;
};
class SameName : public Collision, public ::testing::WithParamInterface<Case> {};

TEST_P(SameName, LeavesTheExistingProjectAsItWas) {
  const Case& c = GetParam();
  c.setUp(*this);
  const std::vector<std::string> before = files();
  const np::NewProjectResult r = create(kP1);
  EXPECT_EQ(r.status, c.status);
  EXPECT_TRUE(prompt.showedText(c.shown)) << (prompt.shown.empty() ? "" : prompt.shown.back().text);
  for (const auto& p : prompt.shown) EXPECT_EQ(p.text.find(folder.string()), std::string::npos) << p.text;
  EXPECT_EQ(storeysOf(p1File), kStoreys);
  EXPECT_EQ(f.catalogue().find(f.projectDbName()).has_value(), c.p1Attached);
  EXPECT_EQ(registered(kP1), c.p1Registered);
  EXPECT_EQ(files(), before);
  EXPECT_EQ(processingNumber(), 0);
}

void detachP1(Collision& t) { ASSERT_EQ(t.f.catalogue().detach(t.f.projectDbName()), platform::db::DetachResult::Detached); }
void unregisterP1(Collision& t) {
  Connection b = t.f.basicInfo();
  estimator::project::DataTbl_Update(b, 2, kP1, std::nullopt, "", "", 0, "", t.state.CurrentFolder);
}
void removeTemplate(Collision& t) { fs::remove(estimator::data::templateFile(t.f.root())); }

INSTANTIATE_TEST_SUITE_P(
    Fault, SameName,
    ::testing::Values(
        // (a) what a killed folder delete leaves: detached, register row gone.
        Case{"DetachedAndUnregistered", [](Collision& t) { detachP1(t); unregisterP1(t); }, np::NewProjectStatus::Refused,
             "物件管理の修復を実行してください。", false, false},
        // (b) detached, register row kept.
        Case{"DetachedAndRegistered", [](Collision& t) { detachP1(t); }, np::NewProjectStatus::Refused,
             "「Q80_テスト物件.mdf」がフォルダに残っています。", false, true},
        // (c) detached and the template missing.
        Case{"DetachedWithoutTemplate", [](Collision& t) { detachP1(t); removeTemplate(t); },
             np::NewProjectStatus::Refused, "データベースが不正です。修復して下さい。", false, true},
        // (d) another user creates the same name while this user's check waits on its question:
        // the other is refused by processing number 2, and this user's No keeps the project.
        Case{"TwoUsersOneName",
             [](Collision& t) {
               t.prompt.onQuestion = [&t] {
                 ConnectionState other = t.f.state("other");
                 other.ProjectDbName.clear();
                 ScriptedPrompt otherPrompt;
                 otherPrompt.answers = {PromptAnswer::Yes};
                 EXPECT_EQ(t.create(kP1, other, otherPrompt).status, np::NewProjectStatus::Closed);
                 EXPECT_TRUE(otherPrompt.showedText("admin")) << (otherPrompt.shown.empty() ? "" : otherPrompt.shown[0].text);
                 EXPECT_EQ(t.storeysOf(t.p1File), kStoreys);
               };
               t.prompt.answers = {PromptAnswer::No};
             },
             np::NewProjectStatus::Refused, "上書きしますか？", true, true},
        // A file of the name in another letter width, not attached.
        Case{"FoldedFileLeftInTheFolder",
             [](Collision& t) {
               detachP1(t);
               unregisterP1(t);
               fs::rename(t.p1File, t.folder / "Q80_ﾃｽﾄ物件.mdf");
               t.p1File = t.folder / "Q80_ﾃｽﾄ物件.mdf";
             },
             np::NewProjectStatus::Refused, "「Q80_ﾃｽﾄ物件.mdf」がフォルダに残っています。", false, false},
        // A journal of the name without its data file: it would be played into a new file, and
        // no check or repair takes it back, so the message asks for it to be taken away.
        Case{"JournalLeftInTheFolder",
             [](Collision& t) {
               detachP1(t);
               unregisterP1(t);
               fs::rename(t.p1File, t.folder / "elsewhere.db");
               t.p1File = t.folder / "elsewhere.db";
               std::ofstream(t.folder / "Q80_テスト物件.mdf-journal") << "journal";
             },
             np::NewProjectStatus::Refused,
             "「Q80_テスト物件.mdf-journal」がフォルダに残っています。\nデータファイルの無いこのファイルは物件に戻せません。"
             "フォルダから削除するか別の場所へ移してから、再度実行してください。",
             false, false},
        // A journal of the name (in another letter width) beside a data file of the name: the
        // data file is named, with the repair that takes it back.
        Case{"DataFileAndJournalLeftInTheFolder",
             [](Collision& t) {
               detachP1(t);
               unregisterP1(t);
               std::ofstream(t.folder / "Q80_ﾃｽﾄ物件.mdf-journal") << "journal";
             },
             np::NewProjectStatus::Refused,
             "「Q80_テスト物件.mdf」がフォルダに残っています。\n物件一覧に無い時は、このフォルダでｵﾌﾟｼｮﾝの「ﾃﾞｰﾀﾘｽﾄ不整合ﾁｪｯｸ」",
             false, false},
        // A register row without its database.
        Case{"RegisterRowAlone",
             [](Collision& t) {
               detachP1(t);
               fs::rename(t.p1File, t.folder / "elsewhere.db");
               t.p1File = t.folder / "elsewhere.db";
             },
             np::NewProjectStatus::Refused, "ﾃﾞｰﾀﾘｽﾄ不整合ﾁｪｯｸ", false, true}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.label); });

TEST_F(Collision, AWidthFoldedDuplicateIsReplacedByItsStoredSpelling) {
  Connection b = f.basicInfo();
  estimator::data::createProjectFromTemplate(f.root(), "ABC");
  estimator::project::DataTbl_Update(b, 0, "ABC", std::nullopt, "", "", 0, "", state.CurrentFolder);
  prompt.answers = {PromptAnswer::Yes};
  np::NewProjectResult r = create("ａｂｃ");
  ASSERT_EQ(r.status, np::NewProjectStatus::Created) << (prompt.shown.empty() ? "" : prompt.shown.back().text);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "「ABC」は既に存在します。上書きしますか？");
  EXPECT_EQ(r.name, "ABC");
  EXPECT_EQ(r.dbName, "Q80_ABC");
  r.project.reset();
  EXPECT_EQ(files(), (std::vector<std::string>{"Q80_ABC.mdf", "Q80_テスト物件.mdf"}));
  EXPECT_EQ(platform::db::asInt(b.query("SELECT count(*) FROM DATATBL WHERE 物件名 = 'ABC'")[0][0]), 1);
  EXPECT_EQ(f.catalogue().find("Q80_ABC")->name, "Q80_ABC");
}

// --- the template -----------------------------------------------------------------------------

struct TemplateFault {
  const char* label;
  void (*spoil)(const fs::path&);
  const char* cause;
};
class BadTemplate : public Collision, public ::testing::WithParamInterface<TemplateFault> {};

TEST_P(BadTemplate, IsNamedAsTheTemplateAndNothingIsMade) {
  const fs::path templateFile = estimator::data::templateFile(f.root());
  GetParam().spoil(templateFile);
  const std::vector<std::string> before = files();
  EXPECT_EQ(create("新物件").status, np::NewProjectStatus::Closed);
  ASSERT_EQ(prompt.shown.size(), 1u);
  const std::string& text = prompt.shown[0].text;
  EXPECT_EQ(text.find("新規物件の元になるデータベース「Q80_ＲＣ空ＤＢ.mdf」が使えません。\n"), 0u) << text;
  EXPECT_NE(text.find(GetParam().cause), std::string::npos) << text;
  EXPECT_EQ(text.find(templateFile.parent_path().string()), std::string::npos) << text;
  EXPECT_EQ(files(), before);
  EXPECT_FALSE(registered("新物件"));
  EXPECT_FALSE(f.catalogue().find("Q80_新物件"));
  EXPECT_EQ(processingNumber(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Template, BadTemplate,
    ::testing::Values(TemplateFault{"Missing", [](const fs::path& p) { fs::remove(p); }, "ファイルが見つかりません。"},
                      TemplateFault{"NotADatabase",
                                    [](const fs::path& p) { std::ofstream(p, std::ios::trunc) << "not a database"; },
                                    "データベースとして開けない"}),
    [](const ::testing::TestParamInfo<TemplateFault>& i) { return std::string(i.param.label); });

// --- the files a creation makes ---------------------------------------------------------------

TEST_F(Collision, TheDataFileIsReadAndWrittenByOwnerAndGroupOnly) {
  np::NewProjectResult r = create("新物件");
  ASSERT_EQ(r.status, np::NewProjectStatus::Created);
  struct stat st {};
  ASSERT_EQ(::stat((folder / "Q80_新物件.mdf").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0660u);
}

TEST_F(Collision, LeftoversOfUnfinishedCreationsAreCleanedAndNothingElse) {
  std::ofstream(folder / "Q80_新物件.new") << "half a copy";
  std::ofstream(folder / "Q80_新物件.new-journal") << "its journal";
  std::ofstream(folder / "Q80_別.mdf.copying") << "an older version's copy";
  std::ofstream(folder / "Q80_別.new") << "another name's building file";
  np::NewProjectResult r = create("新物件");
  ASSERT_EQ(r.status, np::NewProjectStatus::Created) << (prompt.shown.empty() ? "" : prompt.shown.back().text);
  r.project.reset();
  EXPECT_EQ(files(), (std::vector<std::string>{"Q80_テスト物件.mdf", "Q80_新物件.mdf"}));
  EXPECT_EQ(storeysOf(p1File), kStoreys);
}

TEST_F(Collision, ALeftoverThatCannotBeRemovedStopsTheCreationWithItsName) {
  fs::create_directory(folder / "Q80_新物件.new");
  std::ofstream(folder / "Q80_新物件.new" / "x") << "x";
  EXPECT_EQ(create("新物件").status, np::NewProjectStatus::Closed);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_NE(prompt.shown[0].text.find("「Q80_新物件.new」"), std::string::npos) << prompt.shown[0].text;
  EXPECT_EQ(prompt.shown[0].text.find(folder.string()), std::string::npos) << prompt.shown[0].text;
  EXPECT_EQ(prompt.shown[0].text.find("filesystem"), std::string::npos) << prompt.shown[0].text;
  EXPECT_EQ(processingNumber(), 0);
}

}  // namespace

namespace {

TEST_F(Collision, ANameHoldingNulIsRefusedBeforeAnyFileIsNamed) {
  const std::vector<std::string> before = files();
  const std::string typed("新\0物件", std::strlen("新") + 1 + std::strlen("物件"));
  EXPECT_EQ(create(typed).status, np::NewProjectStatus::Refused);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "物件名称に制御文字（タブ、改行など）は使えません。");
  EXPECT_EQ(files(), before);
  EXPECT_NE(processingNumber(), 2);
}

}  // namespace

namespace {

// A sink that lets a test act once while the standards are being copied.
class ActingProgress : public platform::progress::NullProgress {
 public:
  void setValue(int) override { once(); }
  void setPercent(int) override { once(); }
  std::function<void()> act;

 private:
  void once() {
    if (act) std::exchange(act, nullptr)();
  }
};

TEST_F(Collision, AFileThatTakesTheNameMeanwhileIsNeverReplaced) {
  // Another user's copy lands on the name while this creation fills its project.
  ActingProgress acting;
  const fs::path dataFile = folder / "Q80_新物件.mdf";
  acting.act = [&] { std::ofstream(dataFile) << "another user's file"; };
  np::NewProjectEnvironment env{state, f.catalogue(), prompt, acting};
  EXPECT_EQ(np::createNewProject({"新物件", "", 0}, env).status, np::NewProjectStatus::Refused);
  EXPECT_TRUE(prompt.showedText("「Q80_新物件.mdf」がフォルダに残っています。")) << (prompt.shown.empty() ? "" : prompt.shown.back().text);
  std::ifstream in(dataFile);
  std::string content;
  std::getline(in, content);
  EXPECT_EQ(content, "another user's file");
  EXPECT_EQ(files(), (std::vector<std::string>{"Q80_テスト物件.mdf", "Q80_新物件.mdf"}));
  EXPECT_FALSE(f.catalogue().find("Q80_新物件"));
  EXPECT_FALSE(registered("新物件"));
  EXPECT_EQ(processingNumber(), 0);
}

// What another user's command records under the name while this creation fills its project
// stays; this creation takes back only its own file and attachment.
struct Meanwhile {
  const char* label;
  void (*act)(Collision&);
  np::NewProjectStatus status;
  const char* shown;
  bool registered;  // the other user's register row
  bool catalogued;  // the other user's catalogue entry
};
class NameTakenMeanwhile : public Collision, public ::testing::WithParamInterface<Meanwhile> {};

TEST_P(NameTakenMeanwhile, KeepsTheOtherUsersRecordAndUndoesOnlyThisCreation) {
  ActingProgress acting;
  acting.act = [this] { GetParam().act(*this); };
  np::NewProjectEnvironment env{state, f.catalogue(), prompt, acting};
  EXPECT_EQ(np::createNewProject({"新物件", "", 0}, env).status, GetParam().status);
  EXPECT_TRUE(prompt.showedText(GetParam().shown)) << (prompt.shown.empty() ? "" : prompt.shown.back().text);
  EXPECT_EQ(files(), (std::vector<std::string>{"Q80_テスト物件.mdf"}));
  EXPECT_EQ(registered("新物件"), GetParam().registered);
  const auto entry = f.catalogue().find("Q80_新物件");
  EXPECT_EQ(entry.has_value(), GetParam().catalogued);
  if (entry) {
    EXPECT_NE(entry->folder, state.CurrentFolder);
  }
  EXPECT_EQ(processingNumber(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Meanwhile, NameTakenMeanwhile,
    ::testing::Values(
        Meanwhile{"RegisterRow",
                  [](Collision& t) {
                    Connection b = t.f.basicInfo();
                    estimator::project::DataTbl_Update(b, 0, "新物件", std::nullopt, "", "", 0, "", t.state.DataDir + "別\\");
                  },
                  np::NewProjectStatus::Refused, "データベース情報の登録に失敗しました.\n", true, false},
        Meanwhile{"CatalogueEntryOfAnotherFolder",
                  [](Collision& t) { estimator::data::createProjectFromTemplate(t.f.root(), "新物件", t.state.DataDir + "別\\"); },
                  np::NewProjectStatus::Closed, "データベースが不正です。修復して下さい。\n", false, true}),
    [](const ::testing::TestParamInfo<Meanwhile>& i) { return std::string(i.param.label); });

}  // namespace

namespace {

// Another user's copy, rename or restore builds its project under the same kind of name a
// creation does ("Q80_x.new") and holds the name meanwhile: a creation of another name at that
// moment sweeps only what no one at work holds, and the other writer ends as it would alone.
struct OtherWriter {
  const char* label;
  const char* made;  // the project the other writer makes
  // Runs the other writer as user "other", calling meanwhile() while its building file is made
  // and not yet placed; whether it ended done.
  bool (*run)(Collision&, ConnectionState&, const std::function<void()>& meanwhile);
};
class WhileAnotherWriterBuilds : public Collision, public ::testing::WithParamInterface<OtherWriter> {};

TEST_P(WhileAnotherWriterBuilds, ItsBuildingFileIsLeftAlone) {
  ConnectionState other = f.state("other");
  other.ProjectDbName.clear();
  const fs::path building = folder / (std::string("Q80_") + GetParam().made + ".new");
  bool swept = false, settled = false;
  np::NewProjectStatus created{};
  const bool done = GetParam().run(*this, other, [&] {
    ASSERT_TRUE(fs::exists(building));
    created = create("新物件").status;
    swept = !fs::exists(building);
    // The project list read meanwhile settles what killed creations left, never this.
    Connection b = f.basicInfo();
    estimator::project::operations::settleStandingPlacings({state, f.catalogue(), b, prompt});
    settled = !fs::exists(building);
  });
  EXPECT_EQ(created, np::NewProjectStatus::Created) << (prompt.shown.empty() ? "" : prompt.shown.back().text);
  EXPECT_FALSE(swept) << "the creation removed the other writer's building file";
  EXPECT_FALSE(settled) << "the list's settling removed the other writer's building file";
  EXPECT_TRUE(done);
  EXPECT_TRUE(f.catalogue().find(std::string("Q80_") + GetParam().made));
  EXPECT_TRUE(registered(GetParam().made));
  std::vector<std::string> expected{std::string("Q80_") + GetParam().made + ".mdf", "Q80_テスト物件.mdf", "Q80_新物件.mdf"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(files(), expected);
  EXPECT_EQ(processingNumber("other"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Writers, WhileAnotherWriterBuilds,
    ::testing::Values(
        OtherWriter{"Copy", "写",
                    [](Collision& t, ConnectionState& s, const std::function<void()>& meanwhile) {
                      Connection b = t.f.basicInfo();
                      estimator::project::operations::ProjectCopy copy({s, t.f.catalogue(), b, t.prompt}, false);
                      copy.failAt = [&](std::string_view step) {
                        if (step == "rename_copy") meanwhile();
                        return false;
                      };
                      if (!copy.open(kP1)) return false;
                      const bool done = copy.run(kP1, "写") == estimator::project::operations::CopyEnd::Done;
                      copy.close();
                      return done;
                    }},
        OtherWriter{"TrashRestore", "捨",
                    [](Collision& t, ConnectionState& s, const std::function<void()>& meanwhile) {
                      const fs::path trash = s.serverPath(s.TrashDir);
                      fs::create_directories(trash);
                      fs::copy_file(t.p1File, trash / "Q80_捨.mdf");
                      Connection b = t.f.basicInfo();
                      estimator::project::operations::TrashRestore restore({s, t.f.catalogue(), b, t.prompt});
                      restore.failAt = [&](std::string_view step) {
                        if (step == "rename_copy") meanwhile();
                        return false;
                      };
                      if (!restore.open()) return false;
                      const bool done = restore.restore("捨");
                      restore.close();
                      return done;
                    }}),
    [](const ::testing::TestParamInfo<OtherWriter>& i) { return std::string(i.param.label); });

}  // namespace
