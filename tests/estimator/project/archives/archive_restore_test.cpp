// Restoring compressed master and plan-data saves: masters swapped in whole and attached, the
// kept tables of ＲＣ基本情報 coming through, a master in use or answered No left as it was, a
// failure at any step putting the old back with nothing half-made left, foreign members reported,
// and plan data sets renamed to the save's name and swapped in.
#include "estimator/project/archives/archive_restore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "estimator/project/archives/archive_parts.h"
#include "estimator/project/archives/project_archive_restore.h"
#include "estimator/shell/plan_sets/data_set_chooser.h"
#include "estimator/shell/plan_sets/set_work.h"
#include "platform/archive/lha.h"
#include "platform/files/file_set.h"
#include "platform/files/name_limit.h"
#include "platform/text/utf8_path.h"
#include "tests/estimator/project/archives/restore_fixture.h"
#include "tests/support/control_names.h"
#include "tests/support/file_bytes.h"
#include "tests/support/local_time_zone.h"
#include "tests/support/long_set_names.h"
#include "tests/support/office_users.h"

namespace estimator::project::archives {
namespace {

namespace fs = std::filesystem;
using shell::PromptAnswer;
using platform::text::utf8Path;

class MasterRestoreTest : public tests::RestoreFixture {
 protected:
  MasterRestoreTest() {
    if (tests::ManagerCatalogue::onServer()) return;
    setUnit(mstFile(std::string(kUnitMaster)), "旧");
  }
  ArchiveRestore restorer(RestoreKind kind = RestoreKind::Masters) {
    ArchiveRestore r(services(), kind);
    r.lockWait = std::chrono::milliseconds(200);
    return r;
  }
};

TEST_F(MasterRestoreTest, TheSavedMastersComeBackAttachedWithNothingLeftBeside) {
  SKIP_ON_SERVER_ENGINE("the master files of a server root");
  saveMasters("TZPMST", {{std::string(kUnitMaster), "新"}, {std::string(kHookMaster), ""}});
  answer({PromptAnswer::Yes, PromptAnswer::Yes});
  ArchiveRestore r = restorer();
  std::vector<std::string> copying;  // the copy-progress window's lines, "" when it closes
  r.onCopying = [&](const std::string& line) { copying.push_back(line); };
  ASSERT_TRUE(r.open());
  EXPECT_EQ(server.processingNumber(server.user()), kMasterRestoreNumber);
  EXPECT_TRUE(r.read(saves / "TZPMST.101"));
  EXPECT_EQ(copying, (std::vector<std::string>{"ＲＣフックマスター 複写中", "", "ＲＣ単位マスター 複写中", ""}));
  r.close();
  EXPECT_EQ(r.summary().failed, std::vector<std::string>{}) << tests::shownTexts(prompt);
  EXPECT_EQ(r.summary().restored.size(), 2u);
  EXPECT_EQ(liveUnit(), "新");
  EXPECT_TRUE(shown("Q80_ＲＣ単位マスター.mdfが既に存在しています。\n      コピー先ファイル  作成日時  "));
  ASSERT_FALSE(prompt.shown.empty());
  EXPECT_EQ(prompt.shown.back().text, "圧縮ﾌｧｲﾙ読み込みが終了しました。");
  EXPECT_EQ(server.processingNumber(server.user()), 0);
  expectNothingBeside();
}

// A master of the root another user of the office left for that user alone (an older version's
// restore under a umask of 077 made it so) is not restored over by a user who may not open it:
// said as the right missing, naming its file, never as a failure a restart mends; the master
// stays as it was.
TEST_F(MasterRestoreTest, AMasterTheUserMayNotOpenIsSaidAsTheMissingRightAndKept) {
  SKIP_ON_SERVER_ENGINE("the master files of a server root");
  SKIP_WITHOUT_OFFICE_USERS();
  saveMasters("M", {{std::string(kUnitMaster), "新"}});
  tests::giveToTheOffice(server.root().dir(), false);
  tests::giveToTheOffice(place.path(), false);
  const fs::path master = mstFile(std::string(kUnitMaster));
  ASSERT_EQ(::chown(master.c_str(), tests::kUserB.uid, tests::kUserB.group), 0);
  ASSERT_EQ(::chmod(master.c_str(), 0600), 0);
  const std::string before = tests::fileBytes(master);
  EXPECT_EQ(tests::runAs(tests::kUserA,
                         [&] {
                           answer({PromptAnswer::Yes});
                           ArchiveRestore r = restorer();
                           ASSERT_TRUE(r.open());
                           r.read(saves / "M.101");
                           r.close();
                           EXPECT_EQ(r.summary().restored, std::vector<std::string>{}) << tests::shownTexts(prompt);
                           EXPECT_TRUE(shown("「" + std::string(kUnitMaster) + "」を読み込めませんでした。\n「" +
                                             std::string(kUnitMaster) + ".mdf」を操作する権限がありません。"))
                               << tests::shownTexts(prompt);
                           EXPECT_FALSE(shown("ｼｽﾃﾑ再起動後")) << tests::shownTexts(prompt);
                         }),
            tests::AsUserEnd::Done);
  EXPECT_EQ(tests::fileBytes(master), before);
  EXPECT_TRUE(server.catalogue().find(std::string(kUnitMaster)));
}

TEST_F(MasterRestoreTest, NoForOneMasterLeavesItAndAForeignDatabaseIsNamed) {
  SKIP_ON_SERVER_ENGINE("the master files of a server root");
  const fs::path foreign = scratch / "foreign.mdf";
  fs::copy_file(mstFile(std::string(kUnitMaster)), foreign);
  saveMasters("M", {{std::string(kUnitMaster), "新"}, {std::string(kHookMaster), ""}}, {{foreign, "Q80_外.mdf"}});
  answer({PromptAnswer::Ok, PromptAnswer::No, PromptAnswer::Yes});  // 外's message, then フック and 単位 (name order)
  ArchiveRestore r = restorer();
  r.read(saves / "M.101");
  EXPECT_TRUE(shown("｢Q80_外」は、ＴＺＲ/ＲＣ のマスタデータではありません．")) << tests::shownTexts(prompt);
  EXPECT_EQ(r.summary().restored, std::vector<std::string>{std::string(kUnitMaster)});
  EXPECT_EQ(r.summary().failed, std::vector<std::string>{"Q80_外"});
  EXPECT_EQ(liveUnit(), "新");
  EXPECT_FALSE(server.catalogue().find("Q80_外"));
  expectNothingBeside();
}

TEST_F(MasterRestoreTest, TheBasicInformationKeepsItsRegisterUsersAndLocks) {
  SKIP_ON_SERVER_ENGINE("the master files of a server root");
  // The save is taken before a project, a user and a changed drive come in.
  const fs::path saved = scratch / "basic.mdf";
  fs::copy_file(mstFile(std::string(kBasicInfo)), saved);
  {
    auto c = platform::db::Connection::openFile(saved);
    c.exec("DELETE FROM 拾い入力画面選択");
  }
  writeSave("B", {{saved, std::string(kBasicInfo) + ".mdf"}});
  server.addProject("甲", server.dataFolder("a"), "2024/01/02", "No.1", "備考");
  basic.exec("INSERT INTO ログイン (ユーザー名, PASSWORD, 権限２, 物件フォルダ) VALUES ('佐藤', '', '11', '')");
  basic.exec("UPDATE 基本情報 SET ServerDrive = 'Z:'");
  const auto before = [this] {
    std::vector<std::string> v;
    for (const std::string& t : keptBasicTables()) v.push_back(tableText(basic, t));
    return v;
  };
  ArchiveRestore r = restorer();
  ASSERT_TRUE(r.open());
  const std::vector<std::string> kept = before();
  const long long choices = count(basic, "拾い入力画面選択");
  ASSERT_GT(choices, 0);
  answer({PromptAnswer::Yes});
  r.read(saves / "B.101");
  EXPECT_EQ(r.summary().restored, std::vector<std::string>{std::string(kBasicInfo)}) << tests::shownTexts(prompt);
  // The manager's connection is open again, on the restored file.
  EXPECT_EQ(before(), kept);
  EXPECT_EQ(count(basic, "拾い入力画面選択"), 0);
  EXPECT_EQ(server.processingNumber(server.user()), kMasterRestoreNumber);
  r.close();
  EXPECT_EQ(server.processingNumber(server.user()), 0);
  expectAgreement({"甲"});
  expectNothingBeside();
}

// A master another connection holds cannot be detached: the restore stops there, asking for a
// restart, and says no more.
TEST_F(MasterRestoreTest, AMasterAnotherConnectionHoldsStopsTheRestore) {
  SKIP_ON_SERVER_ENGINE("the master files of a server root");
  saveMasters("M", {{std::string(kUnitMaster), "新"}});
  auto other = server.catalogue().open(kUnitMaster);
  answer({PromptAnswer::Yes});
  ArchiveRestore r = restorer();
  r.read(saves / "M.101");
  ASSERT_FALSE(prompt.shown.empty());
  EXPECT_EQ(prompt.shown.back().title, "ｴﾗｰﾒｯｾｰｼﾞ");
  EXPECT_EQ(prompt.shown.back().text, "圧縮読込に失敗しました。ｼｽﾃﾑ再起動後に再度実行してください") << tests::shownTexts(prompt);
  EXPECT_FALSE(shown("圧縮ﾌｧｲﾙ読み込みが終了しました。"));
  EXPECT_EQ(r.summary().failed, std::vector<std::string>{std::string(kUnitMaster)});
  other.close();
  EXPECT_EQ(liveUnit(), "旧");
  expectNothingBeside();
}

TEST_F(MasterRestoreTest, AFailureAtAnyStepPutsTheOldMasterBack) {
  SKIP_ON_SERVER_ENGINE("the master files of a server root");
  saveMasters("U", {{std::string(kUnitMaster), "新"}});
  const fs::path saved = scratch / "basic.mdf";
  fs::copy_file(mstFile(std::string(kBasicInfo)), saved);
  {
    auto c = platform::db::Connection::openFile(saved);
    c.exec("DELETE FROM 拾い入力画面選択");
  }
  writeSave("B", {{saved, std::string(kBasicInfo) + ".mdf"}});
  const long long choices = count(basic, "拾い入力画面選択");
  const struct {
    const char* save;
    std::vector<const char*> steps;
  } cases[] = {{"U.101", {"copy", "detach", "set_aside", "place", "attach"}},
               {"B.101", {"keep_basic", "copy", "detach", "set_aside", "place", "attach"}}};
  for (const auto& c : cases) {
    for (const char* step : c.steps) {
      prompt.shown.clear();
      answer({PromptAnswer::Yes});
      ArchiveRestore r = restorer();
      r.failAt = [step](std::string_view s) { return s == step; };
      r.read(saves / c.save);
      EXPECT_EQ(liveUnit(), "旧") << c.save << step << tests::shownTexts(prompt);
      EXPECT_EQ(count(basic, "拾い入力画面選択"), choices) << c.save << step;
      EXPECT_EQ(r.summary().failed.size(), 1u) << c.save << step;
      expectNothingBeside();
    }
  }
}

// A file error while a master is put into the master folder ends the restore with what the folder
// said: the masters after it are not tried and no end message follows.
TEST_F(MasterRestoreTest, AFileErrorWhileAMasterIsCopiedEndsTheRestore) {
  SKIP_ON_SERVER_ENGINE("the master files of a server root");
  saveMasters("M", {{std::string(kHookMaster), ""}, {std::string(kUnitMaster), "新"}});
  for (const char* step : {"copy", "set_aside", "place"}) {
    prompt.shown.clear();
    answer({PromptAnswer::Yes, PromptAnswer::Yes});
    ArchiveRestore r = restorer();
    r.failAt = [step](std::string_view s) { return s == step; };
    r.read(saves / "M.101");
    EXPECT_TRUE(shown("更新するマスターファイルが見つかりません。")) << step << tests::shownTexts(prompt);
    EXPECT_FALSE(shown("圧縮ﾌｧｲﾙ読み込みが終了しました。")) << step;
    EXPECT_EQ(r.summary().failed.size(), 1u) << step;
    EXPECT_TRUE(r.summary().restored.empty()) << step;
    EXPECT_EQ(liveUnit(), "旧") << step;  // name order: フック first, 単位 never tried
    expectNothingBeside();
  }
  const struct {
    std::errc code;
    const char* text;
  } cases[] = {{std::errc::permission_denied, "「Q80_ＲＣ単位マスター」が、サーバーに書き込み出来ません。"},
               {std::errc::no_such_file_or_directory, "更新するマスターファイルが見つかりません。"},
               {std::errc::io_error, "更新するマスターファイルが見つかりません。"}};
  for (const auto& c : cases)
    EXPECT_EQ(masterCopyFailureText(fs::filesystem_error("copy", std::make_error_code(c.code)), std::string(kUnitMaster)),
              c.text);
}

// The keep-alive tick opens ＲＣ基本情報 by itself: its timer rests from before the file is touched
// until it is attached again, whether the swap succeeds or a step fails; another master leaves
// the timer alone.
TEST_F(MasterRestoreTest, TheKeepAliveRestsWhileTheBasicInformationIsReplaced) {
  SKIP_ON_SERVER_ENGINE("the master files of a server root");
  saveMasters("U", {{std::string(kUnitMaster), "新"}});
  const fs::path saved = scratch / "basic.mdf";
  fs::copy_file(mstFile(std::string(kBasicInfo)), saved);
  writeSave("B", {{saved, std::string(kBasicInfo) + ".mdf"}});
  const struct {
    const char* save;
    const char* failing;  // the step made to fail, none when empty
    std::vector<bool> switched;
  } cases[] = {{"B.101", "", {false, true}}, {"B.101", "place", {false, true}}, {"U.101", "", {}}};
  for (const auto& c : cases) {
    std::vector<bool> switched;
    bool ticking = true;
    std::vector<std::string> tickingAt;
    answer({PromptAnswer::Yes});
    auto services = this->services();
    services.keepAliveTicking = [&](bool on) {
      switched.push_back(on);
      ticking = on;
    };
    ArchiveRestore r(services, RestoreKind::Masters);
    r.lockWait = std::chrono::milliseconds(200);
    const std::string failing = c.failing;
    r.failAt = [&](std::string_view step) {
      if (ticking) tickingAt.emplace_back(step);
      return step == failing;
    };
    r.read(saves / c.save);
    EXPECT_EQ(switched, c.switched) << c.save << " " << failing << tests::shownTexts(prompt);
    if (!c.switched.empty()) {
      EXPECT_EQ(tickingAt, std::vector<std::string>{}) << c.save << " " << failing;
    }
    EXPECT_TRUE(ticking) << c.save;
    expectNothingBeside();
  }
}

TEST_F(MasterRestoreTest, DamagedAndForeignSavesChangeNothing) {
  SKIP_ON_SERVER_ENGINE("the master files of a server root");
  const fs::path text = scratch / "text.mdf";
  std::ofstream(text) << "this is no database";
  const fs::path project = scratch / "project.mdf";
  fs::copy_file(server.state().serverPath(server.state().DbDir) / utf8Path(std::string(kEmptyProjectDb) + ".mdf"), project);
  const struct {
    const char* why;
    std::vector<platform::archive::LhaSource> members;
    const char* message;
  } cases[] = {
      {"text under a master's name", {{text, std::string(kUnitMaster) + ".mdf"}}, "マスタデータではありません"},
      {"a project under a master's name", {{project, std::string(kUnitMaster) + ".mdf"}}, "マスタデータではありません"},
      {"no database", {{text, std::string(kUnitMaster) + ".ldf"}}, "ＴＺＲ／ＲＣ Ｖｅｒ．６ のマスタデータではありません。"},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string save = "X" + std::to_string(++n);
    writeSave(save, c.members);
    prompt.shown.clear();
    answer({PromptAnswer::Yes});
    ArchiveRestore r = restorer();
    r.read(saves / utf8Path(save + ".101"));
    EXPECT_TRUE(shown(c.message)) << c.why << tests::shownTexts(prompt);
    EXPECT_EQ(liveUnit(), "旧") << c.why;
    expectNothingBeside();
  }
  // A cut save: its last part missing.
  saveMasters("CUT", {{std::string(kUnitMaster), "新"}});
  fs::remove(saves / "CUT.102");
  prompt.shown.clear();
  ArchiveRestore r = restorer();
  r.read(saves / "CUT.101");
  EXPECT_TRUE(shown("処理に異常が発生しました。最初からやり直してください")) << tests::shownTexts(prompt);
  EXPECT_EQ(liveUnit(), "旧");
}

// A master that was not there before is marked beside its name while it is placed. Anyone who
// can write in the masters' folder can plant a link at the mark's name during the restore: the
// mark replaces the link and never writes through it, neither truncating the file it points at
// nor making the file of a dangling one.
TEST_F(MasterRestoreTest, TheMarkOfANewMasterIsNeverWrittenThroughALinkAtItsName) {
  SKIP_ON_SERVER_ENGINE("the master files of a server root");
  const fs::path file = mstFile(std::string(kUnitMaster));
  const fs::path mark = fs::path(file.string() + ".attaching");
  const fs::path outside = place.path() / "outside.txt";
  const fs::path nowhere = place.path() / "nowhere.txt";
  const struct {
    const char* why;
    fs::path to;
  } cases[] = {{"a link to a file", outside}, {"a dangling link", nowhere}};
  int n = 0;
  for (const auto& c : cases) {
    const std::string save = "N" + std::to_string(++n);
    saveMasters(save, {{std::string(kUnitMaster), "新" + std::to_string(n)}});
    ASSERT_EQ(server.catalogue().detach(kUnitMaster), platform::db::DetachResult::Detached);
    fs::remove(file);
    std::ofstream(outside, std::ios::binary | std::ios::trunc) << "someone's own file";
    prompt.shown.clear();
    ArchiveRestore r = restorer();
    // Planted after the restore's own recovery has looked at the name, before the mark is made.
    r.failAt = [&](std::string_view step) {
      if (step == "copy") fs::create_symlink(c.to, mark);
      return false;
    };
    r.read(saves / utf8Path(save + ".101"));
    EXPECT_EQ(r.summary().restored, std::vector<std::string>{std::string(kUnitMaster)}) << c.why << tests::shownTexts(prompt);
    EXPECT_EQ(liveUnit(), "新" + std::to_string(n)) << c.why;
    std::ifstream in(outside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "someone's own file") << c.why;
    EXPECT_FALSE(fs::exists(nowhere)) << c.why;
    std::error_code ec;
    EXPECT_FALSE(fs::exists(fs::symlink_status(mark, ec))) << c.why;
    expectNothingBeside();
  }
}

TEST_F(MasterRestoreTest, OnlyTheThreeExtensionsAreRead) {
  ArchiveRestore r = restorer();
  EXPECT_FALSE(r.read(saves / "M.txt"));
  EXPECT_TRUE(shown("拡張子が<.001> <.101> <.F01>のファイルを選択してください."));
  EXPECT_EQ(restorableMasters().size(), 13u);
}

class PlanRestoreTest : public tests::RestoreFixture {
 protected:
  fs::path set(const std::string& name) { return server.state().serverPath(server.state().CadDir) / utf8Path(name); }
  std::vector<std::string> filesOf(const std::string& name) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(set(name))) out.push_back(platform::text::utf8Text(e.path().filename()));
    std::sort(out.begin(), out.end());
    return out;
  }
  void expectNoSwapLeft() {
    for (const auto& e : fs::directory_iterator(server.state().serverPath(server.state().CadDir))) {
      const std::string n = e.path().filename().string();
      EXPECT_FALSE(n.ends_with(".restoring") || n.ends_with(".replaced")) << n;
    }
  }
};

TEST_F(PlanRestoreTest, TheFilesOfAnotherSetTakeTheSavesName) {
  savePlan("新図", {"旧図.ini", "旧図.dav", "旧図_refdata.sys", "旧図_ﾊﾟﾗﾍﾟｯﾄ.csv", "旧図_階段.csv", "旧図_基礎.csv",
                    "旧図_床.csv", "旧図_礎版.csv", "旧図_柱.csv", "旧図_壁.csv", "旧図_梁.csv", "旧図_連続基礎.csv",
                    "旧図.qpu", "tmppicksp.ini", "memo.txt"});
  ArchiveRestore r(services(), RestoreKind::PlanData);
  ASSERT_TRUE(r.read(saves / utf8Path("新図.F01")));
  EXPECT_EQ(r.summary().restored, std::vector<std::string>{"新図"}) << tests::shownTexts(prompt);
  std::vector<std::string> want = {"memo.txt",         "tmppicksp.ini",  "新図.dav",      "新図.ini",     "新図.qpu",
                                   "新図_refdata.sys", "新図_ﾊﾟﾗﾍﾟｯﾄ.csv", "新図_基礎.csv", "新図_床.csv",  "新図_柱.csv",
                                   "新図_梁.csv",      "新図_壁.csv",    "新図_礎版.csv", "新図_連続基礎.csv", "新図_階段.csv"};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(filesOf("新図"), want);
  ASSERT_FALSE(prompt.shown.empty());
  EXPECT_EQ(prompt.shown.back().text, "圧縮ﾌｧｲﾙ読み込みが終了しました。");
  expectNoSwapLeft();
}

// A save whose name holds a control character or a byte that is no UTF-8 would give the set that
// name in the shared root: it is refused before anything is read, and nothing is made.
TEST_F(PlanRestoreTest, ASaveWhoseNameHoldsAControlCharacterIsRefused) {
  savePlan("図", {"図.dav", "図.ini"});
  const fs::path cad = server.state().serverPath(server.state().CadDir);
  fs::create_directories(cad);
  for (const tests::ControlName& c : tests::controlNames()) {
    SCOPED_TRACE(c.what);
    const fs::path part = saves / utf8Path(c.name + ".F01");
    fs::copy_file(saves / utf8Path("図.F01"), part);
    prompt.shown.clear();
    ArchiveRestore r(services(), RestoreKind::PlanData);
    r.read(part);
    ASSERT_EQ(prompt.shown.size(), 1u) << tests::shownTexts(prompt);
    EXPECT_EQ(prompt.shown[0].text, "伏図データ名に制御文字（タブ、改行など）は使えません。");
    EXPECT_TRUE(fs::is_empty(cad));
    fs::remove(part);
  }
}

// A save whose name is too long for the names the set, its work and the plan editor's files
// take is refused before anything is read, saying the most a set's name may hold; one that fits
// is restored whole, the plan editor's longest file in it.
TEST_F(PlanRestoreTest, ASaveWhoseNameIsTooLongIsRefusedSayingTheMostItMayHold) {
  savePlan("図", {"図.dav", "図.ini", "図_ﾊﾟﾗﾍﾟｯﾄ.csv"});
  const fs::path cad = server.state().serverPath(server.state().CadDir);
  fs::create_directories(cad);
  ASSERT_EQ(platform::files::fileNameLimit(cad), 255u) << "the names are for a root of 255-byte names";
  for (const tests::LongSetName& c : tests::longSetNames()) {
    SCOPED_TRACE(c.what);
    const fs::path part = saves / utf8Path(c.name + ".F01");
    fs::copy_file(saves / utf8Path("図.F01"), part);
    prompt.shown.clear();
    ArchiveRestore r(services(), RestoreKind::PlanData);
    r.read(part);
    if (c.fits) {
      EXPECT_EQ(r.summary().restored, std::vector<std::string>{c.name}) << tests::shownTexts(prompt);
      EXPECT_EQ(filesOf(c.name), (std::vector<std::string>{c.name + ".dav", c.name + ".ini", c.name + "_ﾊﾟﾗﾍﾟｯﾄ.csv"}));
      EXPECT_TRUE(platform::files::writeFileSetWhole(set(c.name), {{c.name + "_ﾊﾟﾗﾍﾟｯﾄ.csv", "x"}}));
      fs::remove_all(set(c.name));
    } else {
      EXPECT_EQ(prompt.shown.size(), 1u) << tests::shownTexts(prompt);
      EXPECT_EQ(prompt.shown.empty() ? "" : prompt.shown[0].text,
                std::string("圧縮ファイルの伏図データ名が長すぎます。") + tests::kLongestSetNameWords + "以内にしてください。");
      EXPECT_TRUE(r.summary().restored.empty());
    }
    for (const auto& e : fs::directory_iterator(cad)) {
      ADD_FAILURE() << "left " << e.path().filename();
      fs::remove_all(e.path());
    }
    fs::remove(part);
  }
}

TEST_F(PlanRestoreTest, AnExistingSetIsAskedAboutAndAFailedStepKeepsIt) {
  savePlan("図", {"図.dav", "図.ini"});
  fs::create_directories(set("図"));
  std::ofstream(set("図") / utf8Path("図.dav")) << "old";
  std::ofstream(set("図") / utf8Path("図_柱.csv")) << "old";
  const std::vector<std::string> old = filesOf("図");

  answer({PromptAnswer::No});
  ArchiveRestore no(services(), RestoreKind::PlanData);
  no.read(saves / utf8Path("図.F01"));
  EXPECT_TRUE(shown("図が既に存在しています。\n 上書きしてもよろしいですか？")) << tests::shownTexts(prompt);
  EXPECT_EQ(filesOf("図"), old);

  for (const char* step : {"set_copy", "set_aside", "set_place"}) {
    answer({PromptAnswer::Yes});
    ArchiveRestore r(services(), RestoreKind::PlanData);
    r.failAt = [step](std::string_view s) { return s == step; };
    r.read(saves / utf8Path("図.F01"));
    EXPECT_EQ(filesOf("図"), old) << step << tests::shownTexts(prompt);
    EXPECT_EQ(r.summary().failed, std::vector<std::string>{"図"}) << step;
    expectNoSwapLeft();
  }
  answer({PromptAnswer::Yes});
  ArchiveRestore r(services(), RestoreKind::PlanData);
  r.read(saves / utf8Path("図.F01"));
  EXPECT_EQ(filesOf("図"), (std::vector<std::string>{"図.dav", "図.ini"}));
  expectNoSwapLeft();
}

// A save read over a set whose name it spells in another letter case replaces that set under the
// set's own name, and its files take that name as it stands: the plan editor opens "<set>.dav" by
// its exact name, and would find the set empty otherwise.
TEST_F(PlanRestoreTest, OverASetSpelledOtherwiseTheFilesTakeTheSetsSpelling) {
  struct Case {
    const char* set;   // the set in the plan data folder
    const char* save;  // the save read over it
    std::vector<std::string> saved;
    std::vector<std::string> want;  // the set's files after
  };
  const Case cases[] = {
      {"ABC", "abc", {"abc.dav", "abc.ini", "abc_柱.csv"}, {"ABC.dav", "ABC.ini", "ABC_柱.csv"}},
      {"def", "DEF", {"DEF.dav", "DEF.ini", "DEF_柱.csv"}, {"def.dav", "def.ini", "def_柱.csv"}},
      {"Ghi", "gHI", {"旧図.dav", "旧図.ini", "tmppicksp.ini"}, {"Ghi.dav", "Ghi.ini", "tmppicksp.ini"}},
      {"jkl", "jkl", {"jkl.dav", "jkl.ini", "jkl_柱.csv"}, {"jkl.dav", "jkl.ini", "jkl_柱.csv"}},
  };
  const fs::path cad = server.state().serverPath(server.state().CadDir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    fs::create_directories(set(c.set));
    std::ofstream(set(c.set) / (std::string(c.set) + ".dav")) << "old";
    std::ofstream(set(c.set) / (std::string(c.set) + ".ini")) << "old";
    savePlan(c.save, c.saved);
    prompt.shown.clear();
    answer({PromptAnswer::Yes});
    ArchiveRestore r(services(), RestoreKind::PlanData);
    ASSERT_TRUE(r.read(saves / utf8Path(std::string(c.save) + ".F01")));
    EXPECT_TRUE(shown(std::string(c.set) + "が既に存在しています。")) << tests::shownTexts(prompt);
    EXPECT_EQ(r.summary().restored, std::vector<std::string>{c.set}) << tests::shownTexts(prompt);
    std::vector<std::string> sets;
    for (const auto& e : fs::directory_iterator(cad)) sets.push_back(platform::text::utf8Text(e.path().filename()));
    EXPECT_EQ(sets, std::vector<std::string>{c.set});
    std::vector<std::string> want = c.want;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(filesOf(c.set), want);
    std::ifstream dav(set(c.set) / (std::string(c.set) + ".dav"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(dav), {}), "data of " + c.saved[0]);
    expectNoSwapLeft();
    fs::remove_all(set(c.set));
  }
}

// The set a save is read over is found whatever its letter case, but never among the work beside
// the sets: another user's restore at work on "x" (its folder "x.restoring") is no set "X.RESTORING"
// for a save of that name to be read over, and is left as it is; the save becomes a set of its own.
TEST_F(PlanRestoreTest, AnotherUsersWorkSpelledOtherwiseIsNoSetToReadOver) {
  const fs::path cad = server.state().serverPath(server.state().CadDir);
  fs::create_directories(cad);
  shell::plan_sets::SetWorkFolder other(cad, "x", shell::plan_sets::SetWork::Restore);
  other.folder().writeFile("x.dav", "the other user's");
  savePlan("X.RESTORING", {"X.RESTORING.dav", "X.RESTORING.ini"});
  answer({PromptAnswer::Yes});
  ArchiveRestore r(services(), RestoreKind::PlanData);
  r.read(saves / "X.RESTORING.F01");
  EXPECT_FALSE(shown("x.restoringが既に存在しています。")) << tests::shownTexts(prompt);
  EXPECT_EQ(r.summary().restored, std::vector<std::string>{"X.RESTORING"}) << tests::shownTexts(prompt);
  EXPECT_EQ(filesOf("x.restoring"), std::vector<std::string>{"x.dav"});
  EXPECT_EQ(filesOf("X.RESTORING"), (std::vector<std::string>{"X.RESTORING.dav", "X.RESTORING.ini"}));
}

// A file of the save that cannot be given the set's name as it is read is said of that file by its
// own name and in the user's words, never by its path in the server's work folders; nothing of the
// set changes.
TEST_F(PlanRestoreTest, AFileOfTheSaveThatCannotTakeTheSetsNameIsSaidByItsName) {
  savePlan("古", {"古.dav", "古.ini"});
  fs::rename(saves / utf8Path("古.F01"), saves / utf8Path("図.F01"));
  answer({PromptAnswer::Yes});
  ArchiveRestore r(services(), RestoreKind::PlanData);
  r.failAt = [](std::string_view s) { return s == "set_files"; };
  r.read(saves / utf8Path("図.F01"));
  EXPECT_TRUE(shown(std::string(kRestoreFailed) + "\n「古.ini」の読み書き中に装置のエラーが起きました。")) << tests::shownTexts(prompt);
  EXPECT_EQ(r.summary().failed, std::vector<std::string>{"図"});
  EXPECT_FALSE(fs::exists(set("図")));
  expectNoSwapLeft();
}

// Another user of the root who plants a link at a name the restore works under, or at the set's
// own name, makes the restore fail at most: nothing is written into the folder the link names,
// the set is never turned into a link, and the set that was there is kept (put back by the next
// recovery once the name is free).
TEST_F(PlanRestoreTest, ALinkPlantedAtTheWorkOrSetNameIsNeverWrittenThrough) {
  const fs::path outside = place.path() / "outside";
  struct Case {
    const char* why;
    bool present;      // the set is there before the restore
    const char* step;  // planted when the restore passes this step
    const char* name;  // planted at this name
  };
  const Case cases[] = {
      {"work folder, over a set", true, "set_copy", "図.restoring"},
      {"work folder, new set", false, "set_copy", "図.restoring"},
      {"set's name, over a set", true, "set_place", "図"},
      {"set's name, new set", false, "set_place", "図"},
  };
  savePlan("図", {"図.dav", "図.ini"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::error_code ec;
    fs::remove_all(set("図"), ec);
    fs::remove_all(outside, ec);
    fs::create_directories(outside);
    std::ofstream(outside / "own.txt") << "someone's own";
    if (c.present) {
      fs::create_directories(set("図"));
      std::ofstream(set("図") / utf8Path("図.dav")) << "old";
    }
    prompt.shown.clear();
    answer({PromptAnswer::Yes});
    ArchiveRestore r(services(), RestoreKind::PlanData);
    r.failAt = [&](std::string_view s) {
      if (s == c.step) fs::create_directory_symlink(outside, set(c.name));
      return false;
    };
    r.read(saves / utf8Path("図.F01"));
    std::vector<std::string> there;
    for (const auto& e : fs::directory_iterator(outside)) there.push_back(e.path().filename().string());
    EXPECT_EQ(there, std::vector<std::string>{"own.txt"}) << tests::shownTexts(prompt);
    EXPECT_TRUE(r.summary().restored.empty()) << tests::shownTexts(prompt);
    // A link planted at the work name before the work folder was made is the other user's: it
    // stays where they put it.
    EXPECT_EQ(fs::is_symlink(set("図.restoring"), ec), std::string_view(c.name) == "図.restoring");
    fs::remove(set("図.restoring"), ec);
    if (std::string_view(c.name) == "図") {
      // The link is the other user's: a recovery while it stands there keeps the old set aside.
      ArchiveRestore(services(), RestoreKind::PlanData).recover();
      fs::remove(set("図"), ec);
      ArchiveRestore(services(), RestoreKind::PlanData).recover();
    }
    EXPECT_FALSE(fs::is_symlink(set("図"), ec));
    if (c.present) {
      ASSERT_TRUE(fs::is_directory(set("図"), ec));
      EXPECT_EQ(filesOf("図"), std::vector<std::string>{"図.dav"});
    } else {
      EXPECT_FALSE(fs::exists(set("図"), ec));
    }
    expectNoSwapLeft();
  }
}

// A set set aside by a killed restore comes back only as a folder of its own: a link planted at
// the set-aside name never becomes the set.
TEST_F(PlanRestoreTest, TheRecoveryNeverTurnsALinkIntoTheSet) {
  const fs::path outside = place.path() / "outside";
  fs::create_directories(outside);
  fs::create_directories(server.state().serverPath(server.state().CadDir));
  fs::create_directory_symlink(outside, set("盗.replaced"));
  fs::create_directories(set("元.replaced"));
  std::ofstream(set("元.replaced") / utf8Path("元.dav")) << "old";
  ArchiveRestore r(services(), RestoreKind::PlanData);
  r.recover();
  std::error_code ec;
  EXPECT_FALSE(fs::is_symlink(set("盗"), ec));
  EXPECT_TRUE(fs::is_directory(set("元")) && !fs::is_symlink(set("元")));
  EXPECT_EQ(filesOf("元"), std::vector<std::string>{"元.dav"});
}

TEST_F(PlanRestoreTest, TheListShowsTheKindsFirstParts) {
  savePlan("一", {"一.dav"});
  std::ofstream(saves / "M.101") << "x";
  const auto plans = listFirstParts(saves, RestoreKind::PlanData);
  ASSERT_EQ(plans.size(), 1u);
  EXPECT_EQ(plans[0].name, "一.F01");
  const auto masters = listFirstParts(saves, RestoreKind::Masters);
  ASSERT_EQ(masters.size(), 1u);
  EXPECT_EQ(masters[0].name, "M.101");
}

// Each restore dates what it reads by the time the save holds for it, never by the moment it is
// read: a save always looking newer than what it would replace would lead a user who decides by
// the dates to overwrite newer work. The overwrite question of a project and of a master shows
// the save's stored time in the local time zone beside the present file's; a plan data set's
// files keep their stored times once in place, and the set chooser dates the set by them.
class SavedTimesTest : public tests::RestoreFixture {
 protected:
  using Seconds = std::chrono::sys_seconds;
  static Seconds utc(int y, unsigned m, unsigned d, int h, int mi, int s) {
    return std::chrono::sys_days{std::chrono::year{y} / m / d} + std::chrono::hours(h) + std::chrono::minutes(mi) +
           std::chrono::seconds(s);
  }
  static void setWrittenAt(const fs::path& f, Seconds t) { fs::last_write_time(f, std::chrono::file_clock::from_sys(t)); }
  // A time as the local clock shows it, to the part of a second.
  static std::string onTheClock(std::chrono::sys_time<std::chrono::nanoseconds> t) {
    const auto s = std::chrono::floor<std::chrono::seconds>(t);
    const std::time_t tt = std::chrono::system_clock::to_time_t(s);
    std::tm tm{};
    localtime_r(&tt, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d.%09lld", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<long long>((t - s).count()));
    return buf;
  }
  static std::string writtenAt(const fs::path& f) {
    return onTheClock(std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::file_clock::to_sys(fs::last_write_time(f))));
  }
  // A copy of file in the scratch folder under `name`, written at `at`, as a save's member.
  platform::archive::LhaSource member(const fs::path& file, const std::string& name, Seconds at) {
    const fs::path copy = scratch / utf8Path(name);
    fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
    setWrittenAt(copy, at);
    return {copy, name};
  }
  void split(const std::string& name, const std::vector<platform::archive::LhaSource>& members, PartPicture picture) {
    const fs::path archive = scratch / utf8Path(name + ".lzh");
    platform::archive::lhaCreate(archive, members);
    tests::ScriptedPrompt quiet;
    ASSERT_EQ(splitArchive(archive, saves, name, 3000, picture, quiet, {}, freeSpaceOf).outcome, SplitOutcome::Written);
  }
  // The one question asked, its lines.
  std::vector<std::string> questionLines() {
    std::vector<std::string> lines;
    for (const auto& p : prompt.shown)
      if (p.buttons == shell::PromptButtons::YesNo)
        for (std::size_t s = 0, e; s <= p.text.size(); s = e + 1) {
          e = p.text.find('\n', s);
          if (e == std::string::npos) e = p.text.size();
          lines.push_back(p.text.substr(s, e - s));
        }
    return lines;
  }
};

TEST_F(SavedTimesTest, TheRestoresDateWhatTheyReadByTheTimeTheSaveHolds) {
  SKIP_ON_SERVER_ENGINE("the files of a server root");
  const tests::LocalTimeZone japan("JST-9");
  const Seconds saved = utc(2027, 1, 3, 8, 5, 33);    // 2027/01/03 17:05:33 on the clock in Japan
  const Seconds present = utc(2027, 1, 3, 8, 6, 23);  // the file there, 17:06:23: newer than the save
  server.addProject("甲", server.dataFolder("a"));
  const fs::path project = server.root().fileOf("甲", server.dataFolder("a"));
  const fs::path master = mstFile(std::string(kUnitMaster));
  const struct {
    const char* what;
    std::function<void()> read;  // the save made and read
    fs::path present;            // the file the question names as there
  } asked[] = {
      {"a project",
       [&] {
         split("Q80_甲", {member(project, "Q80_甲.mdf", saved)}, PartPicture::Project);
         ProjectArchiveRestore r(services());
         EXPECT_TRUE(r.restore(saves, {"Q80_甲.001"}).restored.empty());
         r.close();
       },
       project},
      {"a master",
       [&] {
         split("TZPMST", {member(master, std::string(kUnitMaster) + ".mdf", saved)}, PartPicture::Masters);
         ArchiveRestore r(services(), RestoreKind::Masters);
         ASSERT_TRUE(r.open());
         EXPECT_TRUE(r.read(saves / "TZPMST.101"));
         r.close();
         EXPECT_TRUE(r.summary().restored.empty());
       },
       master},
  };
  for (const auto& c : asked) {
    SCOPED_TRACE(c.what);
    setWrittenAt(c.present, present);
    prompt.shown.clear();
    answer({PromptAnswer::No});
    c.read();
    const std::vector<std::string> lines = questionLines();
    ASSERT_EQ(lines.size(), 4u) << tests::shownTexts(prompt);
    EXPECT_EQ(lines[1], "      コピー先ファイル  作成日時  2027/01/03  17:06:23");
    EXPECT_EQ(lines[2], "      コピー元ファイル  作成日時  2027/01/03  17:05:33");
    EXPECT_EQ(writtenAt(c.present), onTheClock(present)) << "declined: the file there as it was";
  }

  // A plan data set saved with a drawing made days before its other files.
  const fs::path made = scratch / "made";
  fs::create_directories(made);
  const struct {
    const char* file;
    Seconds at;
  } files[] = {
      {"図.dav", utc(2026, 12, 27, 15, 30, 0)},  // 2026/12/28 00:30:00 in Japan
      {"図.ini", utc(2027, 1, 2, 23, 59, 59)},
      {"図_柱.csv", saved},
  };
  std::vector<platform::archive::LhaSource> members;
  for (const auto& f : files) {
    std::ofstream(made / utf8Path(f.file)) << f.file;
    members.push_back(member(made / utf8Path(f.file), f.file, f.at));
  }
  split("図", members, PartPicture::PlanData);
  prompt.shown.clear();
  ArchiveRestore r(services(), RestoreKind::PlanData);
  ASSERT_TRUE(r.read(saves / utf8Path("図.F01")));
  ASSERT_EQ(r.summary().restored, std::vector<std::string>{"図"}) << tests::shownTexts(prompt);
  const fs::path cad = server.state().serverPath(server.state().CadDir);
  for (const auto& f : files) EXPECT_EQ(writtenAt(cad / "図" / utf8Path(f.file)), onTheClock(f.at)) << f.file;
  EXPECT_EQ(shell::plan_sets::dataSetDate(cad, "図"), "2026/12/28");
}

// A set whose drawing was written in the first second of a day comes back dated that day: the
// save holds the drawing's whole second, the restored drawing stands on it.
TEST_F(SavedTimesTest, ASetDrawnInTheFirstSecondOfADayIsDatedThatDay) {
  SKIP_ON_SERVER_ENGINE("the files of a server root");
  const tests::LocalTimeZone japan("JST-9");
  const fs::path made = scratch / "made";
  fs::create_directories(made);
  std::ofstream(made / utf8Path("図.dav")) << "d";
  platform::archive::LhaSource drawing = member(made / utf8Path("図.dav"), "図.dav", utc(2026, 12, 27, 15, 0, 0));
  fs::last_write_time(drawing.file, fs::last_write_time(drawing.file) + std::chrono::milliseconds(400));  // 00:00:00.4
  split("図", {drawing}, PartPicture::PlanData);
  ArchiveRestore r(services(), RestoreKind::PlanData);
  ASSERT_TRUE(r.read(saves / utf8Path("図.F01")));
  ASSERT_EQ(r.summary().restored, std::vector<std::string>{"図"}) << tests::shownTexts(prompt);
  EXPECT_EQ(shell::plan_sets::dataSetDate(server.state().serverPath(server.state().CadDir), "図"), "2026/12/28");
}

}  // namespace
}  // namespace estimator::project::archives
