// The IFC import's last step: the converter's data folder in the server's TEMP becomes the
// project's plan data set, its first drawing named after the project. Another user of the shared
// TEMP who puts a link at the converter's folder, before the step or just before the rename that
// places it, never has the link become the set, and nothing in the folder it names is renamed.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "estimator/project/operations/ifc_import.h"
#include "platform/faults/kill_point.h"
#include "platform/text/utf8_path.h"
#include "tests/estimator/project/operations/operations_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/kill_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/umask.h"

namespace estimator::project::operations {
namespace {

namespace fs = std::filesystem;
using platform::text::utf8Path;

std::string entriesOf(const fs::path& folder) { return tests::listedEntries(folder); }

class ConverterDataPlacing : public tests::OperationsFixture {
 protected:
  fs::path temp() { return server.state().serverPath(server.state().TempDir); }
  fs::path converter() { return temp() / utf8Path("IFC.物件"); }
  fs::path set() { return server.state().serverPath(server.state().CadDir + "IFC物件"); }
  std::string placeIt() { return placeConverterData(server.state(), server.state().TempDir + "IFC.物件", "IFC物件"); }
};

TEST_F(ConverterDataPlacing, TheConvertersFolderBecomesTheSetItsDrawingNamedAfterTheProject) {
  fs::create_directories(converter());
  std::ofstream(converter() / "model.dav") << "drawing";
  std::ofstream(converter() / "model.ini") << "settings";
  EXPECT_EQ(placeIt(), "");
  EXPECT_EQ(entriesOf(set()), "[IFC物件.dav][model.ini]");
  EXPECT_FALSE(fs::exists(converter()));
}

TEST_F(ConverterDataPlacing, ALinkAtTheConvertersFolderNeverBecomesTheSet) {
  tests::TempDir outside;
  struct Case {
    const char* what;
    const char* moment;  // "" when the link stands there before the step
    const char* told;
  };
  for (const Case& c : {Case{"a link there before", "", "変換データのフォルダが見つかりません。"},
                        Case{"swapped in just before the rename that places it", "held_folder.placing",
                             "変換データのフォルダがほかの操作で移されたため、伏図データへ移動できませんでした。"}}) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    fs::remove_all(temp(), ec);
    fs::remove_all(set(), ec);
    fs::remove_all(outside.path() / "data", ec);
    fs::create_directories(temp());
    fs::create_directories(outside.path() / "data");
    std::ofstream(outside.path() / "data" / "other.dav") << "another user's drawing";
    const fs::path moved = outside.path() / "moved";
    fs::remove_all(moved, ec);
    if (*c.moment == '\0') {
      fs::create_directory_symlink(outside.path() / "data", converter());
    } else {
      fs::create_directories(converter());
      std::ofstream(converter() / "model.dav") << "drawing";
    }
    bool swapped = false;
    platform::faults::setPointHook([&](std::string_view point) {
      if (*c.moment == '\0' || point != c.moment || swapped) return;
      fs::rename(converter(), moved);
      fs::create_directory_symlink(outside.path() / "data", converter());
      swapped = true;
    });
    const std::string placed = placeIt();
    platform::faults::setPointHook({});
    EXPECT_EQ(placed, c.told);
    EXPECT_EQ(swapped, *c.moment != '\0');
    EXPECT_FALSE(fs::exists(fs::symlink_status(set(), ec))) << "the link became the set";
    EXPECT_EQ(entriesOf(outside.path() / "data"), "[other.dav]");
    // A link that stood there stays; one the rename placed is unlinked from the set's name.
    EXPECT_EQ(fs::is_symlink(fs::symlink_status(converter(), ec)), !swapped);
    if (swapped) {
      EXPECT_EQ(entriesOf(moved), "[model.dav]");
    }
  }
}

}  // namespace
}  // namespace estimator::project::operations

namespace estimator::project::operations {
namespace {

// A converter's project name that names no folder below the server's TEMP (none read, ".", a
// separator alone) is refused: the shared TEMP itself, with every other user's work in it, never
// becomes the set.
TEST_F(ConverterDataPlacing, ANameOfNoFolderBelowTheTempIsRefused) {
  for (const char* name : {"", ".", "/", "\\", "./", "\\.\\"}) {
    SCOPED_TRACE(std::string("name \"") + name + "\"");
    std::error_code ec;
    fs::remove_all(set(), ec);
    fs::create_directories(temp());
    std::ofstream(temp() / "another user's.txt") << "work";
    EXPECT_EQ(placeConverterData(server.state(), server.state().TempDir + name, "IFC物件"), "変換データのフォルダ名が不正です。");
    EXPECT_TRUE(fs::is_regular_file(temp() / "another user's.txt"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(set(), ec)));
  }
}

// The converter leaves its folder as its user's umask makes it; the set it becomes is the office's
// group's to write, a kill just after the rename that places it notwithstanding: nothing settles
// the set's rights afterwards.
TEST_F(ConverterDataPlacing, TheSetIsTheGroupsAKillOnceItIsPlacedNotwithstanding) {
  const fs::path cad = server.state().serverPath(server.state().CadDir);
  fs::create_directories(cad);
  ASSERT_EQ(::chmod(cad.c_str(), 02770), 0);
  for (const char* kill : {"", "ifc_import.placed"}) {
    SCOPED_TRACE(*kill ? kill : "no kill");
    std::error_code ec;
    fs::remove_all(set(), ec);
    {
      const tests::Umask umask(022);
      fs::create_directories(converter());
      std::ofstream(converter() / "model.dav") << "drawing";
    }
    if (*kill) {
      EXPECT_EQ(tests::runKilledAt(kill, [&] { placeIt(); }), tests::ChildEnd::Killed);
    } else {
      EXPECT_EQ(placeIt(), "");
    }
    struct stat st {};
    ASSERT_EQ(::lstat(set().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 02070, 02070u) << std::oct << (st.st_mode & 07777);
    for (const auto& e : fs::directory_iterator(set())) {
      ASSERT_EQ(::lstat(e.path().c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0060, 0060u) << e.path() << " " << std::oct << (st.st_mode & 07777);
    }
  }
}

// A file of the converter's folder that is a second name of a file kept elsewhere (another user
// of the shared TEMP may link one of this user's files into it, the server passwords kept for
// this user alone say) is no file the converter made: the set's group rights are never given to
// it, and the file elsewhere keeps its own.
TEST_F(ConverterDataPlacing, AFileLinkedInFromElsewhereKeepsItsOwnRights) {
  const fs::path cad = server.state().serverPath(server.state().CadDir);
  fs::create_directories(cad);
  ASSERT_EQ(::chmod(cad.c_str(), 02770), 0);
  const tests::TempDir home;
  const fs::path secret = home.path() / "server-passwords";
  std::ofstream(secret) << "kept for the user alone";
  ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
  fs::create_directories(converter());
  std::ofstream(converter() / "model.dav") << "drawing";
  fs::create_hard_link(secret, converter() / "model.txt");
  EXPECT_EQ(placeIt(), "");
  struct stat st {};
  ASSERT_EQ(::stat(secret.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u) << std::oct << (st.st_mode & 07777);
  ASSERT_EQ(::stat((set() / utf8Path("IFC物件.dav")).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0060, 0060u) << "the converter's own files are the group's";
}

// A drawing already named after the project is never replaced by the rename of the first one
// found: both stay, whichever the folder lists first.
TEST_F(ConverterDataPlacing, ADrawingOfTheProjectsNameIsNeverRenamedOver) {
  const fs::path from = temp() / "物件A";
  fs::create_directories(from);
  std::ofstream(from / "model.dav") << "the converter's drawing";
  std::ofstream(from / utf8Path("物件A.dav")) << "another drawing";
  const std::string placed = placeConverterData(server.state(), server.state().TempDir + "物件A", "物件A");
  EXPECT_TRUE(placed.empty() || placed == "図面ファイルの名前を変更できませんでした。") << placed;
  const fs::path set = server.state().serverPath(server.state().CadDir + "物件A");
  EXPECT_EQ(entriesOf(set), "[model.dav][物件A.dav]");
  std::ifstream drawing(set / utf8Path("物件A.dav"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(drawing), {}), "another drawing");
}

// The converter's name may hold separators ("a\\b": TEMP/a/b). Each of its names is opened from
// TEMP down without following a link: another user's link at an inner name, to a folder of theirs
// holding the last name, never has their folder become the set nor their drawing renamed, whether
// it stands there before the step or is swapped in just before the rename that places the set
// (which then places the converter's own folder, held through the folder it was found in).
TEST_F(ConverterDataPlacing, ALinkAtAnInnerNameOfTheConvertersFolderIsNeverFollowed) {
  tests::TempDir outside;
  struct Case {
    const char* what;
    const char* name;   // the converter's name, below TEMP
    const char* inner;  // the inner name another user links to their folder
    const char* moment; // "" when the link stands there before the step
    const char* told;
  };
  const Case cases[] = {
      {"a link at the first name, a backslash between", "a\\b", "a", "", "変換データのフォルダが見つかりません。"},
      {"a link at the first name, a slash between", "a/b", "a", "", "変換データのフォルダが見つかりません。"},
      {"a link at a middle name", "x\\a\\b", "x/a", "", "変換データのフォルダが見つかりません。"},
      {"a link swapped in at the first name just before the rename", "a\\b", "a", "held_folder.placing", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    fs::remove_all(temp(), ec);
    fs::remove_all(set(), ec);
    fs::remove_all(outside.path() / "theirs", ec);
    fs::remove_all(outside.path() / "moved", ec);
    fs::create_directories(outside.path() / "theirs" / "b");
    std::ofstream(outside.path() / "theirs" / "b" / "other.dav") << "another user's drawing";
    const fs::path inner = temp() / c.inner;
    fs::create_directories(inner.parent_path());
    if (*c.moment == '\0') {
      fs::create_directory_symlink(outside.path() / "theirs", inner);
    } else {
      fs::create_directories(inner / "b");
      std::ofstream(inner / "b" / "model.dav") << "the converter's drawing";
    }
    bool swapped = false;
    platform::faults::setPointHook([&](std::string_view point) {
      if (*c.moment == '\0' || point != c.moment || swapped) return;
      fs::rename(inner, outside.path() / "moved");
      fs::create_directory_symlink(outside.path() / "theirs", inner);
      swapped = true;
    });
    const std::string placed = placeConverterData(server.state(), server.state().TempDir + c.name, "IFC物件");
    platform::faults::setPointHook({});
    EXPECT_EQ(placed, c.told);
    EXPECT_EQ(swapped, *c.moment != '\0');
    EXPECT_EQ(entriesOf(outside.path() / "theirs" / "b"), "[other.dav]") << "their folder is not moved nor renamed in";
    EXPECT_TRUE(fs::is_symlink(inner)) << "the link stays";
    if (swapped) {
      EXPECT_EQ(entriesOf(set()), "[IFC物件.dav]");
      EXPECT_EQ(tests::fileBytes(set() / utf8Path("IFC物件.dav")), "the converter's drawing");
      EXPECT_EQ(entriesOf(outside.path() / "moved"), "");
    } else {
      EXPECT_FALSE(fs::exists(fs::symlink_status(set(), ec)));
    }
  }
}

// TEMP's own folders (the archives' work folder "LZH", with another user's work in it) are no
// converter's folder, as TEMP itself is none, however the name spells them: refused, and nothing
// of them moved.
TEST_F(ConverterDataPlacing, TempsOwnFoldersAreNoConvertersFolder) {
  const fs::path lzh = server.state().serverPath(server.state().TempLzhDir);
  for (const char* name : {"LZH", "LZH\\", "./LZH", "lzh", "LZH\\work"}) {
    SCOPED_TRACE(std::string("name \"") + name + "\"");
    std::error_code ec;
    fs::remove_all(set(), ec);
    fs::create_directories(lzh / "work");
    std::ofstream(lzh / "another user's.lzh") << "archive";
    std::ofstream(lzh / "work" / "member.dav") << "member";
    EXPECT_EQ(placeConverterData(server.state(), server.state().TempDir + name, "IFC物件"), "変換データのフォルダ名が不正です。");
    EXPECT_EQ(entriesOf(lzh), "[another user's.lzh][work]");
    EXPECT_EQ(entriesOf(lzh / "work"), "[member.dav]");
    EXPECT_FALSE(fs::exists(fs::symlink_status(set(), ec)));
  }
}

}  // namespace
}  // namespace estimator::project::operations
