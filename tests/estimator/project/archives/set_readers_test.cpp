// Every reader of a plan data set's files in the estimating program, with a link another user of
// the office put in the set (to the reading user's own 0600 file elsewhere, to a file of the set,
// to nothing, to a folder): the link is no file of the se Each reader refuses the set in its own
// words naming the set and the link, and reads nothing through it: no copy, no save, no rows.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>

#include "estimator/earthwork/plan_import/earthwork_import.h"
#include "estimator/plan_link/export/added_marks.h"
#include "estimator/plan_link/export/plan_export.h"
#include "estimator/plan_link/import/import_driver.h"
#include "estimator/project/archives/project_archive_save.h"
#include "estimator/project/exchange/plan_data_import.h"
#include "estimator/shell/plan_sets/plan_data_sets.h"
#include "platform/archive/lha.h"
#include "platform/faults/kill_point.h"
#include "platform/files/file_set.h"
#include "platform/text/cp932.h"
#include "tests/estimator/earthwork/plan_import/import_fixture.h"
#include "tests/estimator/plan_link/export/export_project.h"
#include "tests/estimator/project/operations/operations_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/links_in_a_set.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"

namespace estimator::project::archives {
namespace {

namespace fs = std::filesystem;

std::string linkWords(const std::string& name) {
  return "「" + name + "」はファイルではなくリンクです。リンクを取り除いてから、もう一度実行してください。";
}

std::string columnLine() {
  std::string s = "1\t\tC\tC1\t1\tF\t\tX1\tY1\t";
  for (int i = 10; i <= 101; ++i) s += "\t";
  return s + "\n";
}

struct Progress : plan_link::import::ImportProgress {
  void status(const std::string&) override {}
  void progress(int) override {}
};

class SetReaders : public tests::OperationsFixture {
 protected:
  SetReaders() {
    fs::create_directories(cad);
    fs::create_directories(target);
    tests::shareWithTheOffice(cad);
    project.threeStoreys();
    project.row("柱拾い", {{"キー", "1"}, {"記号", "OLD"}});
  }
  // The set as an output and the plan editor left it, given to the office; the older version's
  // folder the take-over reads the same.
  void freshSets() {
    fs::remove_all(set);
    fs::remove_all(cad / "DST");
    fs::create_directories(set);
    platform::text::writeCp932File(set / "階情報.csv", "F\tF\t1500\n1\t1\t3500\n");
    platform::text::writeCp932File(set / "断面リスト.csv", "C\tC1\t1\t600\t600\t\t\t\t\t1\n");
    platform::text::writeCp932File(set / "SRC_柱.csv", columnLine());
    platform::text::writeCp932File(set / "追加リスト.csv", "C\tC9\t1\t\t600\t600\n");
    platform::text::writeCp932File(set / "DK004.CSV", "");
    std::ofstream(set / "SRC.dav") << "drawing";
    tests::shareWithTheOffice(set);
    fs::remove_all(older.parent_path());
    fs::create_directories(older);
    std::ofstream(older / "旧.qox") << "drawing";
    platform::text::writeCp932File(older / "旧_柱.csv", columnLine());
    tests::shareWithTheOffice(older);
    for (const auto& e : fs::directory_iterator(target)) fs::remove_all(e.path());
  }
  std::vector<std::string> columnMarks() {
    std::vector<std::string> m;
    for (const auto& r : project.conn().query("SELECT 記号 FROM 柱拾い ORDER BY キー")) m.push_back(platform::db::asText(r[0]));
    return m;
  }

  tests::TempDir scratch;
  const tests::PrivatePlaces places{scratch.path()};
  fs::path cad = server.state().serverPath(server.state().CadDir);
  fs::path set = cad / "SRC";
  fs::path older = scratch.path() / "older" / "旧";
  fs::path target = scratch.path() / "target";
  tests::ExportProject project;
  tests::earthwork_import::ImportDb earthwork;
};

struct Reader {
  const char* what;
  // Where the link is put: the set, or the older version's folder.
  bool inOlder;
  const char* link;
  std::string refusal;  // what it says before the link's words
  // Runs it; whether it refused, and made or changed nothing.
  std::function<bool()> run;
};

TEST_F(SetReaders, EachRefusesALinkInTheSetNamingItAndReadsNothingThroughIt) {
  const Reader readers[] = {
      {"伏図ﾃﾞｰﾀ複写", false, "SRC_柱.csv", "複写元の伏図データ「SRC」は複写できません。",
       [this] {
         shell::plan_sets::PlanDataSets sets(cad, prompt);
         return !sets.copyRename(shell::plan_sets::SetMode::Copy, "SRC", "DST").done && !fs::exists(fs::symlink_status(cad / "DST")) &&
                !fs::exists(fs::symlink_status(cad / "DST.copying"));
       }},
      {"伏図データ読込み (an older version's set)", true, "旧_柱.csv", "伏図フォルダ「旧」は読み込めません。",
       [this] {
         return exchange::takeOverPlanData(older.string(), "7", cad, prompt) == exchange::PlanTakeOver::Refused &&
                !fs::exists(fs::symlink_status(cad / "旧")) && !fs::exists(fs::symlink_status(cad / "旧.taking-over"));
       }},
      {"圧縮保存 of the plan data", false, "SRC_柱.csv", "伏図データ「SRC」は圧縮保存できません。",
       [this] {
         ProjectArchiveSave save(services());
         return save.savePlanData("SRC", set, target, "SAVED") == SaveEnd::Failed && fs::is_empty(target);
       }},
      {"伏図データ取込", false, "SRC_柱.csv", "伏図データ「SRC」は取込めません。",
       [this] {
         plan_link::import::ImportRequest request;
         request.setFolder = set;
         request.setName = "SRC";
         request.flags = "01000000";
         request.clearRows = [](platform::db::Connection& c, const std::string&) { c.exec("DELETE FROM 柱拾い"); };
         Progress progress;
         return !plan_link::import::CadData_In(project.conn(), request, prompt, progress).done &&
                columnMarks() == std::vector<std::string>{"OLD"};
       }},
      {"the added marks read at the plan editor's end", false, "追加リスト.csv",
       "伏図データ「SRC」は追加リスト.CSV を取り込めません。",
       [this] { return plan_link::plan_export::TuikaList_Read(project.conn(), set, prompt).inserted == 0; }},
      {"the earthwork import", false, "DK004.CSV", "DK001.CSV: 土工事ファイルを読み込めません。",
       [this] {
         earthwork::plan_import::EarthworkImport run(earthwork.db, prompt, set, "SRC");
         return !run.run(earthwork::sheets::SheetKey(1)) && earthwork.sheet(1).empty();
       }},
      {"the plan data output's storey compare", false, "階情報.csv", "伏図データを出力できませんでした。\r",
       [this] {
         const tests::FolderBytes before = tests::folderBytes(set);
         return plan_link::plan_export::CadData_Out(project.conn(), {cad, "SRC", "Q80_現場"}, prompt) == 1 &&
                tests::folderBytes(set) == before;
       }},
  };
  for (const Reader& reader : readers) {
    for (const tests::LinkKind& kind : tests::linkKinds()) {
      SCOPED_TRACE(std::string(reader.what) + ", " + kind.what);
      freshSets();
      const fs::path folder = reader.inOlder ? older : set;
      ASSERT_TRUE(tests::plantLink(kind, folder, reader.link, places, reader.inOlder ? "旧.qox" : "断面リスト.csv"));
      prompt.shown.clear();
      EXPECT_TRUE(reader.run()) << tests::shownTexts(prompt);
      ASSERT_EQ(prompt.shown.size(), 1u) << tests::shownTexts(prompt);
      EXPECT_EQ(prompt.shown[0].text, reader.refusal + linkWords(reader.link));
      EXPECT_TRUE(fs::is_symlink(folder / reader.link));
    }
  }
}

// Every reader of a set takes one save of it whole, whatever another user's save of the set does
// between two of the files it reads: a save run to its end there, one killed part-way (its writer
// ended, its record left), or one still at work. The reader holds the set's old files or its new
// ones whole, never some of each, and says what it did: done, or that the set is being written.
class ASaveBetweenTheFiles : public SetReaders {
 protected:
  // The files an output and the plan editor's calculation leave, the old save's and the next's:
  // every file changed by the next (a blank line added where its meaning stays).
  static std::vector<std::pair<std::string, std::string>> save(bool next) {
    auto fixture = [](const char* name) {
      std::ifstream in(fs::path(VUDADI_SOURCE_DIR) / "tests/fixtures/plan_results" / name, std::ios::binary);
      return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    const std::string column = columnLine(), footings = fixture("P_基礎.csv");
    return {
        {"断面リスト.csv", std::string("C\tC1\t1\t600\t600\t\t\t\t\t1\r\n") + (next ? "\r\n" : "")},
        {"SRC_基礎.csv", next ? footings.substr(0, footings.rfind('\n', footings.size() - 2) + 1) : footings},
        {"SRC_柱.csv", next ? column + column : column},
        {"SRC_連続基礎.csv", next ? std::string() : fixture("P_連続基礎.csv")},
    };
  }
  void oldSet() {
    fs::remove_all(set);
    fs::remove_all(cad / "DST");
    fs::create_directories(set);
    for (const auto& [name, bytes] : save(false)) std::ofstream(set / name, std::ios::binary) << bytes;
    tests::shareWithTheOffice(set);
    for (const auto& e : fs::directory_iterator(target)) fs::remove_all(e.path());
    project.conn().exec("DELETE FROM 柱拾い");
    project.conn().exec("DELETE FROM 基礎拾い");
    project.row("柱拾い", {{"キー", "1"}, {"記号", "OLD"}});
  }
  static tests::FolderBytes named(const std::vector<std::pair<std::string, std::string>>& files, const std::string& as) {
    tests::FolderBytes out;
    for (const auto& [name, bytes] : files) out[name.starts_with("SRC") ? as + name.substr(3) : name] = bytes;
    return out;
  }
  // What each reader made of the set: the save's members, the copy's files, the rows imported.
  tests::FolderBytes saved() {
    const fs::path work = scratch.path() / "joined";
    fs::remove_all(work);
    fs::create_directories(work / "out");
    tests::ScriptedPrompt quiet;
    const JoinResult j = joinParts(partPath(target, "SAVED", PartPicture::PlanData, 1), work, PartPicture::PlanData, quiet);
    if (j.outcome != JoinOutcome::Joined) return {};
    platform::archive::lhaExtractFlat(j.archive, work / "out");
    return tests::folderBytes(work / "out");
  }
  std::string imported() {
    std::string rows = std::to_string(project.conn().query("SELECT キー FROM 基礎拾い").size()) + " footing rows;";
    for (const std::string& m : columnMarks()) rows += " " + m;
    return rows;
  }
  bool runImport() {
    plan_link::import::ImportRequest request;
    request.setFolder = set;
    request.setName = "SRC";
    request.flags = "11000000";
    request.clearRows = [](platform::db::Connection& c, const std::string&) {
      c.exec("DELETE FROM 柱拾い");
      c.exec("DELETE FROM 基礎拾い");
    };
    Progress progress;
    return plan_link::import::CadData_In(project.conn(), request, prompt, progress).done;
  }
};

// Another user's save of the set, as the output writes it: to its end, killed at its first swap
// (its record saying the new set goes in), or held at work just after that swap until the reader
// is done.
enum class Other { Whole, Killed, AtWork };

TEST_F(ASaveBetweenTheFiles, GivesTheReaderTheOldSetOrTheNewOneWholeAndItSaysWhatItDid) {
  auto bytesText = [](const tests::FolderBytes& f) {
    std::string t;
    for (const auto& [name, bytes] : f) t += name + "=" + bytes + "|";
    return t;
  };
  struct Reader {
    const char* what;
    const char* between;  // the point between two of the files it reads, and its pass there
    int pass;
    std::function<bool()> run;  // whether it did its work
    std::function<std::string()> made;
    std::string atWork;
  };
  const Reader readers[] = {
      {"圧縮保存", "archive_save.plan_file", 2,
       [this] {
         ProjectArchiveSave s(services());
         s.partSize = 4096;
         return s.savePlanData("SRC", set, target, "SAVED") == SaveEnd::Saved;
       },
       [&, this] { return bytesText(saved()); },
       "伏図データ「SRC」は書き込み中のため圧縮保存できません。書き込みが終わってから、もう一度実行してください。"},
      {"伏図ﾃﾞｰﾀ複写", "plan_sets.copy_file", 1,
       [this] {
         shell::plan_sets::PlanDataSets sets(cad, prompt);
         return sets.copyRename(shell::plan_sets::SetMode::Copy, "SRC", "DST").done;
       },
       [&, this] { return fs::exists(cad / "DST") ? bytesText(tests::folderBytes(cad / "DST")) : std::string(); },
       "複写元の伏図データ「SRC」は書き込み中のため複写できません。書き込みが終わってから、もう一度実行してください。"},
      {"伏図データ取込", "plan_import.element", 1, [this] { return runImport(); }, [this] { return imported(); },
       "伏図データ「SRC」は書き込み中のため取込めません。書き込みが終わってから、もう一度実行してください。"},
  };
  for (const Reader& reader : readers) {
    // What it makes of each set read alone, and what it says then.
    struct Read {
      std::string made, said;
    } alone[2];
    for (const bool next : {false, true}) {
      oldSet();
      if (next) {
        ASSERT_TRUE(platform::files::writeFileSetWhole(set, save(true)));
      }
      prompt.shown.clear();
      ASSERT_TRUE(reader.run()) << tests::shownTexts(prompt);
      alone[next] = {reader.made(), tests::shownTexts(prompt)};
    }
    ASSERT_NE(alone[0].made, alone[1].made) << reader.what;
    for (const Other other : {Other::Whole, Other::Killed, Other::AtWork}) {
      SCOPED_TRACE(std::string(reader.what) + (other == Other::Whole    ? ", a save run to its end"
                                               : other == Other::Killed ? ", a save killed part-way"
                                                                        : ", a save at work"));
      oldSet();
      const std::string untouched = reader.made();
      // Read here, before the hook acts as the other user, who may not reach the source tree.
      const std::vector<std::pair<std::string, std::string>> next = save(true);
      prompt.shown.clear();
      // The other user's save at work: a child of that user that stops after its first file took
      // its place and tells the test so, killed once the reader is done.
      int told[2] = {-1, -1};
      ASSERT_EQ(::pipe(told), 0);
      pid_t atWork = -1;
      int passes = 0;
      bool came = false;
      platform::faults::setPointHook([&](std::string_view point) {
        if (came || point != reader.between || ++passes != reader.pass) return;
        came = true;
        if (other == Other::AtWork) {
          atWork = ::fork();
          if (atWork == 0) {
            const gid_t groups[] = {tests::kOfficeGroup};
            if (::geteuid() == 0 &&
                (::setgroups(1, groups) != 0 || ::setgid(tests::kAnotherUsersOwnGroup) != 0 || ::setuid(tests::kAnotherUser) != 0))
              ::_exit(2);
            platform::files::FileSetWrite how;
            int renames = 0;
            how.rename = [&](const fs::path& from, const fs::path& to) {
              fs::rename(from, to);
              if (++renames == 2) {
                const char c = 'x';
                (void)!::write(told[1], &c, 1);
                ::pause();
              }
            };
            platform::files::writeFileSetWhole(set, next, how);
            ::_exit(0);
          }
          char c = 0;
          ASSERT_EQ(::read(told[0], &c, 1), 1);
          return;
        }
        ASSERT_EQ(tests::asAnotherUser([&] {
                    if (other == Other::Killed) {
                      ::setenv("VUDADI_KILL_AT", "file_set.swap", 1);
                      platform::faults::forgetPasses();
                    }
                    return platform::files::writeFileSetWhole(set, next);
                  }),
                  other == Other::Whole);
      });
      const bool did = reader.run();
      platform::faults::setPointHook({});
      if (atWork > 0) {
        ::kill(atWork, SIGKILL);
        ::waitpid(atWork, nullptr, 0);
      }
      ::close(told[0]);
      ::close(told[1]);
      ASSERT_TRUE(came);
      const Read read{reader.made(), tests::shownTexts(prompt)};
      if (other == Other::AtWork) {
        // Refused as being written, nothing made.
        EXPECT_FALSE(did);
        EXPECT_EQ(read.made, untouched);
        ASSERT_EQ(prompt.shown.size(), 1u) << read.said;
        EXPECT_EQ(prompt.shown[0].text, reader.atWork);
        continue;
      }
      // One set whole, said as it is said of that set alone.
      EXPECT_TRUE(did) << read.said;
      EXPECT_TRUE((read.made == alone[0].made && read.said == alone[0].said) || (read.made == alone[1].made && read.said == alone[1].said))
          << read.made << "\n" << read.said;
    }
  }
}

}  // namespace
}  // namespace estimator::project::archives
