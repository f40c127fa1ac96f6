// Plan data sets: copy, rename and delete on files only, the names refused, the underscore
// rule of the renamed files, and that no name reaches outside the plan data root.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "estimator/shell/plan_sets/plan_data_sets.h"
#include "estimator/shell/plan_sets/set_name_room.h"
#include "platform/faults/kill_point.h"
#include "platform/files/file_set.h"
#include "platform/files/name_limit.h"
#include "tests/support/control_names.h"
#include "tests/support/file_bytes.h"
#include "tests/support/long_set_names.h"
#include "tests/support/office_users.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_dir.h"

namespace estimator::shell::plan_sets {
namespace {

namespace fs = std::filesystem;
using shell::Prompt;
using shell::PromptAnswer;
using shell::PromptIcon;

class PlanDataSetsTest : public ::testing::Test {
 protected:
  PlanDataSetsTest() {
    fs::create_directories(root / "現場");
    for (const char* f : {"現場_伏図.DRW", "現場_A.csv", "現場_1.SYS", "現場.ini", "現場.dav", "現場.qpu", "メモ.txt",
                          "現場_画像.png"})
      std::ofstream(root / "現場" / f) << f;
    std::ofstream(root / "CAD.ini") << "root settings";
    fs::create_directories(dir.path() / "outside");
  }
  std::vector<std::string> files(const std::string& set) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(root / set)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  bool shown(const std::string& part) const {
    return std::any_of(prompt.shown.begin(), prompt.shown.end(),
                       [&](const auto& p) { return p.text.find(part) != std::string::npos; });
  }
  tests::TempDir dir;
  fs::path root = dir.path() / "CAD";
  tests::ScriptedPrompt prompt;
  PlanDataSets sets{root, prompt};
};

const std::vector<std::string> kRenamed = {"メモ.txt", "新_1.SYS", "新_A.csv", "新_伏図.DRW", "新.dav", "新.ini", "新.qpu", "現場_画像.png"};

TEST_F(PlanDataSetsTest, CopyCopiesEveryFileAndRenamesTheSetsOwn) {
  EXPECT_TRUE(sets.copyRename(SetMode::Copy, "現場", "新").done);
  auto expected = kRenamed;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(files("新"), expected);
  EXPECT_EQ(files("現場").size(), 8u);
  EXPECT_FALSE(fs::exists(root / "新.copying"));
  EXPECT_EQ(sets.names(), (std::vector<std::string>{"新", "現場"}));  // the root's settings file is no set
}

TEST_F(PlanDataSetsTest, RenameMovesTheFolderAndRenamesTheSetsOwn) {
  EXPECT_TRUE(sets.copyRename(SetMode::Rename, "現場", "新").done);
  EXPECT_FALSE(fs::exists(root / "現場"));
  auto expected = kRenamed;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(files("新"), expected);
}

// A rename gives the set's folder itself its new name: the folder keeps its owner, its rights (the
// group's write and set-group bits an office gives its shared sets) and every entry as it is, a link
// a link.
TEST_F(PlanDataSetsTest, ARenameKeepsTheFolderItsOwnerRightsAndLinks) {
  const fs::path set = root / "現場";
  fs::create_symlink("メモ.txt", set / "メモへのリンク");
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(set.c_str(), 1234, 1234), 0);
  }
  ASSERT_EQ(::chmod(set.c_str(), 02775), 0);
  struct stat before {};
  ASSERT_EQ(::lstat(set.c_str(), &before), 0);
  ASSERT_TRUE(sets.copyRename(SetMode::Rename, "現場", "新").done) << (prompt.shown.empty() ? "" : prompt.shown.back().text);
  struct stat after {};
  ASSERT_EQ(::lstat((root / "新").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode & 07777, 02775u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_TRUE(fs::is_symlink(root / "新" / "メモへのリンク"));
  EXPECT_EQ(fs::read_symlink(root / "新" / "メモへのリンク"), "メモ.txt");
}

// A file of the set that the renaming user may not read (another user's memo, 0600) is no obstacle:
// the rename needs no file read. The rename runs in a child as a user who may not read it.
TEST_F(PlanDataSetsTest, AFileTheRenamingUserMayNotReadIsNoObstacle) {
  const fs::path set = root / "現場";
  std::ofstream(set / "内緒.txt") << "another user's memo";
  const bool asRoot = ::geteuid() == 0;
  constexpr uid_t kOther = 65534;
  ASSERT_EQ(::chmod((set / "内緒.txt").c_str(), asRoot ? 0600 : 0), 0);
  for (const fs::path& p : {dir.path(), root}) ASSERT_EQ(::chmod(p.c_str(), 0777), 0);
  if (asRoot) {
    ASSERT_EQ(::chown(set.c_str(), kOther, kOther), 0);
    for (const auto& e : fs::directory_iterator(set))
      if (e.path().filename() != "内緒.txt") {
        ASSERT_EQ(::lchown(e.path().c_str(), kOther, kOther), 0);
      }
  }
  const pid_t child = ::fork();
  if (child == 0) {
    if (asRoot && (::setgid(kOther) != 0 || ::setuid(kOther) != 0)) ::_exit(2);
    tests::ScriptedPrompt quiet;
    ::_exit(PlanDataSets(root, quiet).copyRename(SetMode::Rename, "現場", "新").done ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(fs::exists(set));
  EXPECT_TRUE(fs::exists(root / "新" / "内緒.txt"));
  EXPECT_TRUE(fs::exists(root / "新" / "新.dav"));
  ::chmod((root / "新" / "内緒.txt").c_str(), 0600);
}

// Another user of the root who plants a link at the copy's work folder or at the new name while
// the copy runs makes it fail at most: nothing goes into the folder the link names, the new name
// never becomes a link the copy put there, and the link, which is not the copy's, stays.
TEST_F(PlanDataSetsTest, ALinkPlantedWhileCopyingIsNeverWrittenThrough) {
  const fs::path outside = dir.path() / "outside";
  struct Case {
    const char* step;
    const char* name;
    const char* text;
  };
  for (const Case& c : {Case{"copy_folder", "新.copying", "「新.copying」があるため、伏図データ「新」を作れません。"},
                        Case{"copy_place", "新", "「新」は既にあります。"}}) {
    SCOPED_TRACE(c.step);
    std::error_code ec;
    fs::remove_all(outside, ec);
    fs::create_directories(outside);
    prompt.shown.clear();
    sets.failAt = [&](std::string_view s) {
      if (s == c.step) fs::create_directory_symlink(outside, root / c.name);
      return false;
    };
    const SetOutcome out = sets.copyRename(SetMode::Copy, "現場", "新");
    EXPECT_FALSE(out.done);
    EXPECT_TRUE(shown(c.text)) << (prompt.shown.empty() ? "" : prompt.shown.back().text);
    EXPECT_TRUE(fs::is_empty(outside));
    // The other user's link stays theirs, where they put it; the copy leaves nothing.
    EXPECT_EQ(fs::is_symlink(fs::symlink_status(root / "新.copying", ec)), std::string_view(c.name) == "新.copying");
    EXPECT_EQ(fs::is_symlink(fs::symlink_status(root / "新", ec)), std::string_view(c.name) == "新");
    fs::remove(root / c.name, ec);
    EXPECT_EQ(files("現場").size(), 8u);
    EXPECT_EQ(sets.names(), std::vector<std::string>{"現場"});
  }
}

// A rename that fails leaves the set whole under its own name: where two entries of the set would
// take one name (a folder, or a file, of a name one of the set's files takes, or two of its files
// that both take it) the entry in the way is named under the name it is in the way of, and a
// failure on the way (here before the renamed set takes the new name) leaves nothing of the
// new set.
TEST_F(PlanDataSetsTest, AFailedRenameLeavesTheSetWholeAndNamesWhatIsInTheWay) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& set)> add;
    const char* failStep;
    const char* text;
  };
  const Case cases[] = {
      {"a folder", [](const fs::path& set) { fs::create_directories(set / "新_5.CSV"); }, nullptr, "「新_5.CSV」はフォルダです。"},
      {"a file", [](const fs::path& set) { std::ofstream(set / "新_5.CSV") << "a file of its own"; }, nullptr,
       "「新_5.CSV」は既にあります。"},
      {"two of the set's files", [](const fs::path& set) { std::ofstream(set / "現場_B_5.CSV") << "B"; }, nullptr,
       "変更元の「現場_5.CSV」と「現場_B_5.CSV」は、新しい名前がどちらも「新_5.CSV」になるため、名前を変更できません。"},
      {"a failure before it takes the new name", [](const fs::path&) {}, "rename_place", "「新.renaming」の読み書き中に装置のエラーが起きました。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tests::TempDir here;
    const fs::path set = here.path() / "現場";
    fs::create_directories(set);
    for (const char* f : {"現場_5.CSV", "現場_A.csv", "現場.dav", "メモ.txt"}) std::ofstream(set / f) << f;
    c.add(set);
    const std::vector<std::string> before = [&] {
      std::vector<std::string> out;
      for (const auto& e : fs::directory_iterator(set)) out.push_back(e.path().filename().string());
      std::sort(out.begin(), out.end());
      return out;
    }();
    tests::ScriptedPrompt told;
    PlanDataSets renaming(here.path(), told);
    if (c.failStep) renaming.failAt = [&](std::string_view s) { return s == c.failStep; };
    EXPECT_FALSE(renaming.copyRename(SetMode::Rename, "現場", "新").done);
    ASSERT_EQ(told.shown.size(), 1u);
    EXPECT_EQ(told.shown[0].text, c.text);
    std::vector<std::string> root, after;
    for (const auto& e : fs::directory_iterator(here.path())) root.push_back(e.path().filename().string());
    for (const auto& e : fs::directory_iterator(set)) after.push_back(e.path().filename().string());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(root, std::vector<std::string>{"現場"});
    EXPECT_EQ(after, before);
  }
}

// A copy renames the set's own files after the new name in its copy: a file of the source that
// already has one of those names, or two that take one, would leave one of them out of the copy.
// It is refused as the rename refuses it, before anything is made; a folder, which no copy takes,
// is in nobody's way.
TEST_F(PlanDataSetsTest, ACopyWhoseFilesWouldTakeOneNameIsRefusedNamingIt) {
  const struct {
    const char* what;
    std::function<void(const fs::path& set)> add;
    const char* text;  // "" when the copy is made
  } cases[] = {
      {"a file", [](const fs::path& set) { std::ofstream(set / "新_5.CSV") << "a file of its own"; }, "「新_5.CSV」は既にあります。"},
      {"two of the set's files", [](const fs::path& set) { std::ofstream(set / "現場_B_5.CSV") << "B"; },
       "複写元の「現場_5.CSV」と「現場_B_5.CSV」は、複写先の名前がどちらも「新_5.CSV」になるため、複写できません。"},
      {"a folder", [](const fs::path& set) { fs::create_directories(set / "新_5.CSV"); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tests::TempDir here;
    const fs::path set = here.path() / "現場";
    fs::create_directories(set);
    for (const char* f : {"現場_5.CSV", "現場_A.csv", "現場.dav"}) std::ofstream(set / f) << f;
    c.add(set);
    tests::ScriptedPrompt told;
    PlanDataSets copying(here.path(), told);
    const bool made = copying.copyRename(SetMode::Copy, "現場", "新").done;
    std::vector<std::string> root;
    for (const auto& e : fs::directory_iterator(here.path())) root.push_back(e.path().filename().string());
    std::sort(root.begin(), root.end());
    if (*c.text) {
      EXPECT_FALSE(made);
      ASSERT_EQ(told.shown.size(), 1u);
      EXPECT_EQ(told.shown[0].text, c.text);
      EXPECT_EQ(root, std::vector<std::string>{"現場"});
    } else {
      EXPECT_TRUE(made);
      EXPECT_EQ(root, (std::vector<std::string>{"新", "現場"}));
    }
  }
}

TEST(SetFiles, TheUnderscoreRule) {
  EXPECT_EQ(renamedSetFile("a_b_伏図.DRW", "a_b", "c"), "c_伏図.DRW");
  EXPECT_EQ(renamedSetFile("a_b_x.drd", "a_b", "c"), "c_x.drd");
  EXPECT_EQ(renamedSetFile("a_b.ini", "a_b", "c"), "c.ini");
  EXPECT_EQ(renamedSetFile("a_b_x.png", "a_b", "c"), "");
  EXPECT_EQ(renamedSetFile("ab_x.DRW", "a", "c"), "");
  EXPECT_EQ(renamedSetFile("a.INI", "a", "c"), "");
}

struct SetRefusal {
  const char* name;
  SetMode mode;
  const char* source;
  const char* target;
  const char* text;
  SetField focus;
};

class PlanDataSetRefusalTest : public PlanDataSetsTest, public ::testing::WithParamInterface<SetRefusal> {};

TEST_P(PlanDataSetRefusalTest, ChangesNothingOnDisk) {
  const SetRefusal& c = GetParam();
  fs::create_directories(root / "既存");
  const SetOutcome out = sets.copyRename(c.mode, c.source, c.target);
  EXPECT_FALSE(out.done);
  EXPECT_TRUE(out.keepOpen);
  EXPECT_EQ(out.focus, c.focus);
  EXPECT_TRUE(shown(c.text)) << c.name;
  EXPECT_EQ(sets.names(), (std::vector<std::string>{"既存", "現場"}));
  EXPECT_EQ(files("現場").size(), 8u);
  EXPECT_TRUE(fs::is_empty(dir.path() / "outside"));
}

INSTANTIATE_TEST_SUITE_P(
    Names, PlanDataSetRefusalTest,
    ::testing::Values(
        SetRefusal{"NoSource", SetMode::Copy, " ", "新", "複写元ﾃﾞｰﾀ名を入力してください.", SetField::Source},
        SetRefusal{"NoSourceRename", SetMode::Rename, "", "新", "変更元ﾃﾞｰﾀ名を入力してください.", SetField::Source},
        SetRefusal{"NoTarget", SetMode::Copy, "現場", "", "新ﾃﾞｰﾀ名を入力してください.", SetField::Target},
        SetRefusal{"Underscore", SetMode::Copy, "現場", "新_1", "名前に次の文字は使用できません.", SetField::Target},
        SetRefusal{"Slash", SetMode::Copy, "現場", "../outside", "名前に次の文字は使用できません.", SetField::Target},
        SetRefusal{"Space", SetMode::Rename, "現場", "新　名", "名前にｽﾍﾟｰｽは使用できません.", SetField::Target},
        SetRefusal{"DotDotTarget", SetMode::Rename, "現場", "..", "名前に次の文字は使用できません.", SetField::Target},
        SetRefusal{"DotTarget", SetMode::Copy, "現場", ".", "名前に次の文字は使用できません.", SetField::Target},
        SetRefusal{"DotDotSource", SetMode::Copy, "..", "新", "複写元ﾌｫﾙﾀﾞが存在しません.", SetField::Source},
        SetRefusal{"DotSource", SetMode::Rename, ".", "新", "複写元ﾌｫﾙﾀﾞが存在しません.", SetField::Source},
        SetRefusal{"SourceLeavingTheRoot", SetMode::Rename, "../outside", "新", "複写元ﾌｫﾙﾀﾞが存在しません.", SetField::Source},
        SetRefusal{"NoSuchSource", SetMode::Copy, "無い", "新", "複写元ﾌｫﾙﾀﾞが存在しません.", SetField::Source},
        SetRefusal{"SameName", SetMode::Copy, "現場", "現場", "複写元ﾃﾞｰﾀ名と新ﾃﾞｰﾀ名が同じです.", SetField::Target},
        SetRefusal{"Exists", SetMode::Rename, "現場", "既存", "同一名ﾃﾞｰﾀが既に存在します．", SetField::Target}),
    [](const auto& info) { return std::string(info.param.name); });

// A new name holding a control character or a byte that is no UTF-8 names no folder of the
// shared root: the copy and the rename refuse it before any step, and nothing is made.
TEST_F(PlanDataSetsTest, ANewNameWithAControlCharacterIsRefusedAndNothingMade) {
  for (const tests::ControlName& c : tests::controlNames()) {
    for (const SetMode mode : {SetMode::Copy, SetMode::Rename}) {
      SCOPED_TRACE(std::string(c.what) + (mode == SetMode::Copy ? ", a copy" : ", a rename"));
      prompt.shown.clear();
      const SetOutcome out = sets.copyRename(mode, "現場", c.name);
      EXPECT_FALSE(out.done);
      EXPECT_TRUE(out.keepOpen);
      EXPECT_EQ(out.focus, SetField::Target);
      ASSERT_EQ(prompt.shown.size(), 1u);
      EXPECT_EQ(prompt.shown[0].text, "新データ名に制御文字（タブ、改行など）は使えません。");
      EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Critical);
      std::vector<std::string> entries;
      for (const auto& e : fs::directory_iterator(root)) entries.push_back(e.path().filename().string());
      std::sort(entries.begin(), entries.end());
      EXPECT_EQ(entries, (std::vector<std::string>{"CAD.ini", "現場"}));
      EXPECT_EQ(files("現場").size(), 8u);
    }
  }
}

// A new name too long for the names the set and its work take is refused before any step,
// saying the most it may hold; one that fits makes the set whole, and the plan editor's longest
// file goes into it.
TEST_F(PlanDataSetsTest, ANewNameTooLongIsRefusedSayingTheMostItMayHold) {
  ASSERT_EQ(platform::files::fileNameLimit(root), 255u) << "the names are for a root of 255-byte names";
  for (const tests::LongSetName& c : tests::longSetNames()) {
    for (const SetMode mode : {SetMode::Copy, SetMode::Rename}) {
      SCOPED_TRACE(std::string(c.what) + (mode == SetMode::Copy ? ", a copy" : ", a rename"));
      prompt.shown.clear();
      const std::string source = mode == SetMode::Copy ? "現場" : "元";
      if (mode == SetMode::Rename) {
        ASSERT_TRUE(sets.copyRename(SetMode::Copy, "現場", source).done);
      }
      const SetOutcome out = sets.copyRename(mode, source, c.name);
      std::vector<std::string> entries;
      for (const auto& e : fs::directory_iterator(root)) entries.push_back(e.path().filename().string());
      std::sort(entries.begin(), entries.end());
      if (c.fits) {
        EXPECT_TRUE(out.done) << (prompt.shown.empty() ? "" : prompt.shown.back().text);
        EXPECT_EQ(files(c.name).size(), 8u);
        EXPECT_TRUE(fs::exists(root / c.name / (c.name + ".dav")));
        EXPECT_TRUE(platform::files::writeFileSetWhole(root / c.name, {{c.name + std::string(kLongestSetFileEnd), "x"}}));
        fs::remove_all(root / c.name);
        continue;
      }
      EXPECT_FALSE(out.done);
      EXPECT_TRUE(out.keepOpen);
      EXPECT_EQ(out.focus, SetField::Target);
      EXPECT_EQ(prompt.shown.size(), 1u);
      EXPECT_EQ(prompt.shown.empty() ? "" : prompt.shown[0].text,
                std::string("新データ名が長すぎます。") + tests::kLongestSetNameWords + "以内で入力してください。");
      EXPECT_EQ(prompt.shown.empty() ? PromptIcon::None : prompt.shown[0].icon, PromptIcon::Critical);
      EXPECT_EQ(entries, mode == SetMode::Copy ? (std::vector<std::string>{"CAD.ini", "現場"})
                                               : (std::vector<std::string>{"CAD.ini", "元", "現場"}));
      for (const auto& e : fs::directory_iterator(root))
        if (e.path().filename() != "CAD.ini" && e.path().filename() != "現場") fs::remove_all(e.path());
    }
  }
}

// A set one user of the office made (under a umask that keeps all from the others) is the next
// user's to copy, rename and delete, whatever their own primary groups; a link the other user put
// in it is no file of it: the copy refuses it naming it, the rename carries it as the link and the
// delete removes the link alone, never what it names.
TEST_F(PlanDataSetsTest, ASetOneUserOfTheOfficeMadeIsTheNextUsersAndALinkInItIsNeverFollowed) {
  SKIP_WITHOUT_OFFICE_USERS();
  tests::giveToTheOffice(dir.path(), true);
  const fs::path secret = dir.path() / "outside" / "A's passwords";
  std::ofstream(secret) << "A's own";
  ASSERT_EQ(::chown(secret.c_str(), tests::kUserA.uid, tests::kUserA.group), 0);
  ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
  auto textsOf = [](const tests::ScriptedPrompt& p) {
    std::string all;
    for (const auto& box : p.shown) all += box.text + "\n";
    return all;
  };
  auto as = [&](const tests::OfficeUser& user, const std::function<void(PlanDataSets&, tests::ScriptedPrompt&)>& act) {
    return tests::runAs(user,
                        [&] {
                          tests::ScriptedPrompt said;
                          said.answers = {PromptAnswer::Yes};
                          PlanDataSets theirs(root, said);
                          act(theirs, said);
                        },
                        077) == tests::AsUserEnd::Done;
  };
  EXPECT_TRUE(as(tests::kUserA, [&](PlanDataSets& s, tests::ScriptedPrompt& p) {
    EXPECT_TRUE(s.copyRename(SetMode::Copy, "現場", "甲").done) << textsOf(p);
  }));
  EXPECT_TRUE(as(tests::kUserB, [&](PlanDataSets& s, tests::ScriptedPrompt& p) {
    EXPECT_TRUE(s.copyRename(SetMode::Copy, "甲", "乙").done) << textsOf(p);
    EXPECT_TRUE(s.copyRename(SetMode::Rename, "甲", "丙").done) << textsOf(p);
    EXPECT_TRUE(s.remove("丙")) << textsOf(p);
  }));
  EXPECT_FALSE(fs::exists(root / "丙"));
  EXPECT_EQ(files("乙").size(), files("現場").size());
  // B's link in the set to A's private file.
  EXPECT_TRUE(as(tests::kUserB, [&](PlanDataSets&, tests::ScriptedPrompt&) {
    fs::create_symlink(secret, root / "乙" / "乙_柱.csv");
  }));
  EXPECT_TRUE(as(tests::kUserA, [&](PlanDataSets& s, tests::ScriptedPrompt& p) {
    EXPECT_FALSE(s.copyRename(SetMode::Copy, "乙", "丁").done);
    EXPECT_TRUE(p.showedText("乙_柱.csv")) << textsOf(p);
    EXPECT_FALSE(fs::exists(root / "丁"));
    EXPECT_TRUE(s.copyRename(SetMode::Rename, "乙", "戊").done) << textsOf(p);
    EXPECT_TRUE(fs::is_symlink(root / "戊" / "戊_柱.csv"));
    p.answers = {PromptAnswer::Yes};
    EXPECT_TRUE(s.remove("戊")) << textsOf(p);
  }));
  EXPECT_FALSE(fs::exists(root / "戊"));
  EXPECT_EQ(tests::fileBytes(secret), "A's own");
}

TEST_F(PlanDataSetsTest, DeleteAsksAndRemovesTheSet) {
  prompt.answers = {PromptAnswer::No};
  EXPECT_FALSE(sets.remove("現場"));
  EXPECT_TRUE(fs::exists(root / "現場"));
  EXPECT_TRUE(shown("伏図ﾃﾞｰﾀ 「 現場 」 を削除してもよろしいですか"));
  prompt.answers = {PromptAnswer::Yes};
  EXPECT_TRUE(sets.remove("現場"));
  EXPECT_FALSE(fs::exists(root / "現場"));
  EXPECT_TRUE(fs::exists(root / "CAD.ini"));
}

TEST_F(PlanDataSetsTest, DeleteRefusesNamesOutsideTheRoot) {
  prompt.answers = {PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::Yes};
  EXPECT_FALSE(sets.remove(".."));
  EXPECT_FALSE(sets.remove("."));
  EXPECT_FALSE(sets.remove("../outside"));
  EXPECT_TRUE(fs::exists(dir.path() / "outside"));
  EXPECT_TRUE(fs::exists(root / "CAD.ini"));
}

TEST_F(PlanDataSetsTest, ASetWithASubFolderIsLeftAndTheCauseNamed) {
  fs::create_directories(root / "現場" / "sub");
  prompt.answers = {PromptAnswer::Yes};
  EXPECT_FALSE(sets.remove("現場"));
  EXPECT_TRUE(shown("伏図ﾃﾞｰﾀの削除に失敗しました（"));
  EXPECT_TRUE(fs::exists(root / "現場" / "sub"));
}

// Another user who moves the set away after the delete was confirmed (renames it, puts a link to a
// folder of theirs or a file in its place) has the delete say it failed and why; nothing of what
// stands at the name, nor of what a link there names, is removed, and the set moved away keeps
// its files.
TEST_F(PlanDataSetsTest, ADeleteOfASetMovedAwayAfterTheQuestionSaysItFailed) {
  struct Case {
    const char* what;
    const char* put;  // what stands at the set's name once it is moved away: "", "link", "file"
    const char* cause;
  };
  for (const Case& c : {Case{"renamed away", "", "「現場」が見つかりません。"},
                        Case{"a link to another user's folder in its place", "link", "「現場」のあるべき場所がフォルダではありません。"},
                        Case{"a file in its place", "file", "「現場」のあるべき場所がフォルダではありません。"}}) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    fs::remove_all(root / "現場", ec);
    fs::remove_all(root / "moved", ec);
    fs::remove_all(dir.path() / "theirs", ec);
    fs::create_directories(root / "現場");
    std::ofstream(root / "現場" / "現場.dav") << "drawing";
    fs::create_directories(dir.path() / "theirs");
    std::ofstream(dir.path() / "theirs" / "theirs.dav") << "their drawing";
    struct MovingPrompt : tests::ScriptedPrompt {
      std::function<void()> move;
      PromptAnswer show(const Prompt& p) override {
        if (move) std::exchange(move, {})();
        return tests::ScriptedPrompt::show(p);
      }
    } moving;
    moving.answers = {PromptAnswer::Yes};
    moving.move = [&] {
      fs::rename(root / "現場", root / "moved");
      if (std::string_view(c.put) == "link") fs::create_directory_symlink(dir.path() / "theirs", root / "現場");
      if (std::string_view(c.put) == "file") std::ofstream(root / "現場") << "a file";
    };
    EXPECT_FALSE(PlanDataSets(root, moving).remove("現場"));
    ASSERT_EQ(moving.shown.size(), 2u);
    EXPECT_EQ(moving.shown[1].text, std::string("伏図ﾃﾞｰﾀの削除に失敗しました（") + c.cause + "）");
    EXPECT_EQ(moving.shown[1].icon, PromptIcon::Critical);
    EXPECT_EQ(tests::listedEntries(root / "moved"), "[現場.dav]");
    EXPECT_EQ(tests::listedEntries(dir.path() / "theirs"), "[theirs.dav]");
    EXPECT_EQ(fs::exists(fs::symlink_status(root / "現場")), *c.put != '\0');
  }
}

// The set is held as the delete finds it, and its files removed through it: another user who moves
// it away and puts a link to a folder of theirs at its name meanwhile loses nothing of that
// folder, and the delete says the set's folder was not found at its name.
TEST_F(PlanDataSetsTest, ADeleteRemovesNothingThroughALinkPutAtTheSetsNameMeanwhile) {
  fs::create_directories(dir.path() / "theirs");
  std::ofstream(dir.path() / "theirs" / "現場.dav") << "their drawing";
  bool swapped = false;
  platform::faults::setPointHook([&](std::string_view point) {
    if (point != "plan_sets.delete_held" || swapped) return;
    fs::rename(root / "現場", root / "moved");
    fs::create_directory_symlink(dir.path() / "theirs", root / "現場");
    swapped = true;
  });
  prompt.answers = {PromptAnswer::Yes};
  const bool removed = sets.remove("現場");
  platform::faults::setPointHook({});
  ASSERT_TRUE(swapped);
  EXPECT_FALSE(removed);
  EXPECT_EQ(tests::listedEntries(dir.path() / "theirs"), "[現場.dav]");
  EXPECT_TRUE(fs::is_symlink(root / "現場"));
  EXPECT_TRUE(shown("伏図ﾃﾞｰﾀの削除に失敗しました（「現場」のあるべき場所がフォルダではありません。）"));
}

}  // namespace
}  // namespace estimator::shell::plan_sets
