#include "platform/cad/container.h"

#include <gtest/gtest.h>

#include "platform/faults/kill_point.h"
#include "platform/files/disk/whole_file.h"
#include "platform/files/new_folder.h"
#include "tests/support/kill_run.h"
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <set>
#include <atomic>
#include <thread>

namespace platform::cad {
namespace {

namespace fs = std::filesystem;

class DrawingFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A parameterised test's name holds a "/", which would nest the folder and leave its parent.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = fs::temp_directory_path() / ("vudadi_cad_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
  }
  static std::int64_t scalar(const fs::path& p, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(p.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    std::int64_t v = -1;
    if (sqlite3_step(s) == SQLITE_ROW) v = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return v;
  }

  // A document holding every element kind with distinct values everywhere.
  static Document sample() {
    Document d;
    d.setLayerInfo(0, "通り芯層", false, true, true);
    d.setLayerInfo(7, "1FL_mark層", false, false, true);
    d.setLayerInfo(8, "1FL_element層", true, true, false);
    d.setPaletteColor(12, 0x123456);
    d.setPaletteColor(31, 0xC8C8C8);
    d.setDocumentText(0, "物件Ａ");
    d.setDocumentR8(40, 1.5);
    d.setDrawArea(DrawArea{{-1000, -2000, 84000, 59400}, 200});
    d.attributes().lineColor = 3;
    d.attributes().textHeight = 250.5;
    d.attributes().textFrameFixed = true;
    d.setCurrentGroup("7#1");
    const ElementNo point = d.addPoint({1, 2});
    d.addLine({0, 0}, {6000, 0.125});
    d.addCircle({5, 5}, 300);
    d.addArc({0, 0}, 1000, 350, 10);
    d.addPoly({{0, 0}, {1, 0}, {1, 1}}, true);
    d.addFill({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 12);
    const ElementNo text = d.addText({10, 20}, "G1 梁");
    d.addDimension({0, 0}, {1000, 0}, {500, -300});
    d.setCurrentGroup("");
    d.addFillRgb({{5, 5}, {8, 5}, {8, 9}}, 0x00C8FF);
    d.addGroupHead("7#1");
    d.setUserI2(point, 0, 7);
    d.setUserI2(point, 2, 12);
    d.setUserText(point, 4, "ＦＧ１");
    d.setUserI2(text, 0, 7);
    d.setUserI2(text, 2, 12);
    d.setUserText(text, 4, "ＦＧ１");  // the same bytes as the point's
    d.setTag(text, 999);
    d.setVisible(point, false);
    d.zOrder(point, 1);
    d.zOrder(text, 2);
    const ElementNo gone = d.addPoint({9, 9});
    d.remove({gone});
    return d;
  }

  fs::path dir_;
};

TEST_F(DrawingFileTest, EverythingReadsBackIdentical) {
  const Document d = sample();
  const fs::path file = dir_ / "B01.dav";
  saveDrawing(d, file);
  Document back;
  back.addPoint({0, 0});  // replaced by the open
  openDrawing(back, file);
  EXPECT_EQ(back.header(), d.header());
  EXPECT_EQ(back.elementMap(), d.elementMap());
  EXPECT_EQ(back.drawOrder(), d.drawOrder());
  EXPECT_EQ(back.nextNumber(), d.nextNumber());  // a deleted last number is not handed out again
  EXPECT_EQ(back.tagElements(999).size(), 1u);
  EXPECT_EQ(back.groupElements("7#1").size(), 8u);
  EXPECT_NE(back.groupElement("7#1"), 0);
  EXPECT_EQ(back.userArea(1).text(4), "ＦＧ１");
  EXPECT_FALSE(back.canUndo());
  std::set<int> kinds;
  for (const auto& [no, e] : back.elementMap()) kinds.insert(static_cast<int>(e.type));
  EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5, 9, 11, 16, 17}));
}

TEST_F(DrawingFileTest, EqualUserAreasAreStoredOnce) {
  const fs::path file = dir_ / "B01.dav";
  saveDrawing(sample(), file);
  // The document area, the empty area and the one area two elements share.
  EXPECT_EQ(scalar(file, "SELECT count(*) FROM cad_areas"), 3);
  EXPECT_EQ(scalar(file, "SELECT count(DISTINCT area) FROM cad_elements"), 2);
}

TEST_F(DrawingFileTest, SavingKeepsThePreviousFileAsBackupAndLeavesNoTemporaryFile) {
  const fs::path file = dir_ / "B01.dav";
  Document d = sample();
  saveDrawing(d, file);
  const std::string first = bytesOf(file);
  EXPECT_FALSE(fs::exists(backupPathOf(file)));
  d.addLine({1, 1}, {2, 2});
  saveDrawing(d, file);
  EXPECT_EQ(bytesOf(backupPathOf(file)), first);
  EXPECT_NE(bytesOf(file), first);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(DrawingFileTest, AFailedSaveLeavesTheTargetAsItWas) {
  const fs::path target = dir_ / "B01.dav";
  fs::create_directory(target);  // cannot be renamed over
  EXPECT_THROW(saveDrawing(sample(), target), DrawingFileError);
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_FALSE(fs::exists(dir_ / "B01.dav.tmp"));
  EXPECT_THROW(saveDrawing(sample(), dir_ / "missing" / "B01.dav"), DrawingFileError);
}

// Saves of one drawing at once (two windows, an autosave) and a link planted where a save
// writes: each save writes its own file and none writes through another name.
TEST_F(DrawingFileTest, SavesAtOnceEachWriteAFileOfTheirOwnAndFollowNoLink) {
  const fs::path file = dir_ / "B01.dav";
  const fs::path victim = dir_ / "victim";
  std::ofstream(victim) << "keep";
  fs::create_symlink(victim, dir_ / "B01.dav.tmp");  // the name an earlier save used
  Document small;
  small.addPoint({1, 1});
  const Document big = sample();
  std::atomic<int> failures{0};
  auto saveMany = [&](const Document& d) {
    for (int i = 0; i < 40; ++i) try {
        saveDrawing(d, file);
      } catch (const DrawingFileError&) {
        ++failures;
      }
  };
  std::thread a(saveMany, std::cref(small)), b(saveMany, std::cref(big));
  a.join();
  b.join();
  EXPECT_EQ(failures.load(), 0);
  Document back;
  ASSERT_NO_THROW(openDrawing(back, file));
  EXPECT_TRUE(back.elementMap() == small.elementMap() || back.elementMap() == big.elementMap());
  EXPECT_EQ(bytesOf(victim), "keep");
  EXPECT_TRUE(fs::is_symlink(dir_ / "B01.dav.tmp"));  // another's name, left alone
  std::size_t names = 0;
  for (const auto& entry : fs::directory_iterator(dir_)) names += entry.path().extension() == ".tmp~" ? 0 : 1;
  EXPECT_EQ(names, 4u);  // the drawing, its backup, the victim and the planted link

  // A link at the very name a save makes: the save fails and writes nothing through it.
  const std::string used = platform::files::disk::temporaryName(file).string();
  const std::size_t dash = used.rfind('-');
  const fs::path next = used.substr(0, dash + 1) + std::to_string(std::stoul(used.substr(dash + 1)) + 1) + ".tmp~";
  fs::create_symlink(victim, next);
  EXPECT_THROW(saveDrawing(small, file), DrawingFileError);
  EXPECT_EQ(bytesOf(victim), "keep");
  EXPECT_TRUE(fs::is_symlink(next));
}

// A save killed outright before its file took the name leaves the drawing as it was and the
// save's own file beside it; the next save of the drawing removes that, and nothing is left but
// the drawing and its backup.
TEST_F(DrawingFileTest, TheNextSaveRemovesWhatAKilledOneLeft) {
  const fs::path file = dir_ / "B01.dav";
  Document small;
  small.addPoint({1, 1});
  saveDrawing(small, file);
  ASSERT_EQ(::tests::runKilledAt("drawing.written", [&] { saveDrawing(sample(), file); }), ::tests::ChildEnd::Killed);
  Document back;
  ASSERT_NO_THROW(openDrawing(back, file));
  EXPECT_TRUE(back.elementMap() == small.elementMap());
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
  saveDrawing(sample(), file);
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"B01.dav", "B01.dav.bak"})) << "the kill left its temporary file";
}

// Another user of a shared folder who moves the drawing's folder away and puts a link to a
// folder of theirs at its name, as the drawing is written or once the folder was found at its
// name just before the drawing takes its place, on a system with /proc and on one without: nothing
// of their folder is made, removed or replaced, and the drawing is saved in its own folder
// wherever it went, or the save fails and leaves that folder as it was.
TEST_F(DrawingFileTest, ALinkPutAtTheFoldersNameTakesNothingOfTheSave) {
  struct Case {
    bool handleEntries;
    const char* swappedAt;
    bool saved;
  };
  for (const Case c : {Case{true, "drawing.written", false}, Case{true, "drawing.placing", true},
                       Case{false, "drawing.written", false}, Case{false, "drawing.placing", true}}) {
    SCOPED_TRACE(std::string(c.handleEntries ? "with" : "without") + " /proc, swapped at " + c.swappedAt);
    const fs::path set = dir_ / "PLAN1", moved = dir_ / "moved", theirs = dir_ / "theirs";
    std::error_code ec;
    fs::remove(set, ec);
    fs::remove_all(set, ec);
    fs::remove_all(moved, ec);
    fs::remove_all(theirs, ec);
    fs::create_directories(set);
    writeBytes(set / "PLAN1.dav", "the drawing as it was");
    fs::create_directories(theirs);
    writeBytes(theirs / "PLAN1.dav", "their drawing");
    writeBytes(theirs / "PLAN1.dav.bak", "their backup");
    platform::files::pretendNoHandleEntries(!c.handleEntries);
    bool swapped = false;
    platform::faults::setPointHook([&](std::string_view point) {
      if (point != c.swappedAt || swapped) return;
      fs::rename(set, moved);
      fs::create_directory_symlink(theirs, set);
      swapped = true;
    });
    bool saved = true;
    try {
      saveDrawing(sample(), set / "PLAN1.dav");
    } catch (const DrawingFileError&) {
      saved = false;
    }
    platform::faults::setPointHook({});
    platform::files::pretendNoHandleEntries(false);
    ASSERT_TRUE(swapped);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(theirs)) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"PLAN1.dav", "PLAN1.dav.bak"})) << "nothing made through the link";
    EXPECT_EQ(bytesOf(theirs / "PLAN1.dav"), "their drawing");
    EXPECT_EQ(bytesOf(theirs / "PLAN1.dav.bak"), "their backup");
    EXPECT_EQ(saved, c.saved);
    names.clear();
    for (const auto& entry : fs::directory_iterator(moved)) names.insert(entry.path().filename().string());
    if (c.saved) {
      EXPECT_EQ(names, (std::set<std::string>{"PLAN1.dav", "PLAN1.dav.bak"}));
      EXPECT_EQ(bytesOf(moved / "PLAN1.dav.bak"), "the drawing as it was");
      Document back;
      EXPECT_NO_THROW(openDrawing(back, moved / "PLAN1.dav"));
    } else {
      EXPECT_EQ(names, std::set<std::string>{"PLAN1.dav"}) << "nothing of the save left";
      EXPECT_EQ(bytesOf(moved / "PLAN1.dav"), "the drawing as it was");
    }
  }
}

struct BadFile {
  const char* name;
  // Turns a good drawing file into a bad one.
  void (*spoil)(const fs::path& file);
};

class BadDrawingFileTest : public DrawingFileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadDrawingFileTest, IsRefusedAndLeftUntouched) {
  const fs::path file = dir_ / "B01.dav";
  saveDrawing(sample(), file);
  GetParam().spoil(file);
  const std::string before = bytesOf(file);
  Document d;
  const ElementNo mine = d.addPoint({3, 3});
  try {
    openDrawing(d, file);
    ADD_FAILURE() << "opened";
  } catch (const DrawingFileError& e) {
    EXPECT_STREQ(e.what(), kInvalidDrawingFile);
  }
  EXPECT_EQ(bytesOf(file), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
  EXPECT_TRUE(d.exists(mine));  // the document is as it was
  EXPECT_EQ(d.elementCount(), 1u);
}

void execOn(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadDrawingFileTest,
    ::testing::Values(
        BadFile{"Truncated",
                [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        BadFile{"CutToTheHeader", [](const fs::path& f) { fs::resize_file(f, 60); }},
        BadFile{"Empty", [](const fs::path& f) { fs::resize_file(f, 0); }},
        BadFile{"Text", [](const fs::path& f) { std::ofstream(f, std::ios::trunc) << "1,2,3\r\n"; }},
        BadFile{"OtherDatabase",
                [](const fs::path& f) {
                  fs::remove(f);
                  execOn(f, "CREATE TABLE t (a); INSERT INTO t VALUES (1);");
                }},
        BadFile{"LaterVersion",
                [](const fs::path& f) {
                  execOn(f, ("PRAGMA user_version=" + std::to_string(kDrawingFileVersion + 1)).c_str());
                }},
        BadFile{"VersionZero", [](const fs::path& f) { execOn(f, "PRAGMA user_version=0"); }},
        BadFile{"FillColourPastWhite", [](const fs::path& f) { execOn(f, "UPDATE cad_elements SET fill_rgb = 16777216"); }},
        BadFile{"UnknownElementType", [](const fs::path& f) { execOn(f, "UPDATE cad_elements SET type = 6"); }},
        BadFile{"LayerOutOfRange", [](const fs::path& f) { execOn(f, "UPDATE cad_elements SET layer = 256"); }},
        BadFile{"MissingUserArea", [](const fs::path& f) { execOn(f, "DELETE FROM cad_areas"); }},
        BadFile{"AlteredUserArea", [](const fs::path& f) { execOn(f, "UPDATE cad_areas SET bytes = x'01'"); }},
        BadFile{"NumberNotBelowTheNext", [](const fs::path& f) { execOn(f, "UPDATE cad_meta SET value = 2 WHERE key = 'next_no'"); }},
        BadFile{"BadPoints", [](const fs::path& f) { execOn(f, "UPDATE cad_elements SET points = x'0102'"); }},
        BadFile{"PaletteMissing", [](const fs::path& f) { execOn(f, "DELETE FROM cad_palette WHERE idx = 3"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingFileTest, FirstVersionFilesReadWithEveryFillOnItsPaletteEntry) {
  const fs::path file = dir_ / "B01.dav";
  saveDrawing(sample(), file);
  // A file as the first version wrote it: no column for the fills' own colours.
  execOn(file, "ALTER TABLE cad_elements DROP COLUMN fill_rgb; PRAGMA user_version=1; VACUUM;");
  Document back;
  openDrawing(back, file);
  EXPECT_EQ(back.elementCount(), sample().elementCount());
  for (const auto& [no, e] : back.elementMap()) EXPECT_EQ(e.fillRgb, -1) << no;
}

// A drawing is read only as itself: a link at its name (another user's, in a folder the office
// shares, to a drawing of the reading user's own elsewhere, say), there before the read or put
// there between the file's check and the library's opening of it, and another drawing renamed over
// it or the drawing renamed away and back meanwhile, are never taken for it: the open fails naming
// the file and the document stays as it was.
TEST_F(DrawingFileTest, ALinkOrAnotherFileAtTheNameIsNeverReadForTheDrawing) {
  const fs::path file = dir_ / "B01.dav", theirs = dir_ / "private" / "own.dav";
  fs::create_directories(theirs.parent_path());
  Document other = sample();
  other.addPoint({77, 77});
  saveDrawing(other, theirs);
  const struct {
    const char* what;
    bool before;  // at the name before the read, else put there after the check
    void (*swap)(const fs::path& file, const fs::path& theirs);
    const char* said;
  } cases[] = {
      {"a link to another drawing, there before the read", true,
       [](const fs::path& f, const fs::path& t) {
         fs::remove(f);
         fs::create_symlink(t, f);
       },
       "ファイルではなくリンクです"},
      {"a link to another drawing, put there after the check", false,
       [](const fs::path& f, const fs::path& t) {
         fs::rename(f, f.string() + ".away");
         fs::create_symlink(t, f);
       },
       "読み込む間にほかの操作で変わりました"},
      {"another drawing renamed over it after the check", false,
       [](const fs::path& f, const fs::path& t) {
         fs::copy_file(t, f.string() + ".copy");
         fs::rename(f.string() + ".copy", f);
       },
       "読み込む間にほかの操作で変わりました"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename() != "private") fs::remove(e.path());
    saveDrawing(sample(), file);
    if (c.before) c.swap(file, theirs);
    bool swapped = c.before;
    platform::faults::setPointHook([&](std::string_view point) {
      if (point != "drawing.checked" || swapped) return;
      swapped = true;
      c.swap(file, theirs);
    });
    Document d;
    const ElementNo mine = d.addPoint({3, 3});
    try {
      openDrawing(d, file);
      ADD_FAILURE() << "opened";
    } catch (const DrawingFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("B01.dav"), std::string::npos) << e.what();
    }
    platform::faults::setPointHook({});
    EXPECT_TRUE(swapped);
    EXPECT_TRUE(d.exists(mine));
    EXPECT_EQ(d.elementCount(), 1u);
  }
}

TEST_F(DrawingFileTest, AMissingFileIsNamed) {
  Document d;
  try {
    openDrawing(d, dir_ / "none.dav");
    ADD_FAILURE();
  } catch (const DrawingFileError& e) {
    EXPECT_NE(std::string(e.what()).find("none.dav"), std::string::npos);
  }
}

TEST_F(DrawingFileTest, FileNamesWithQueryCharactersAreTakenAsNames) {
  const fs::path file = dir_ / "A?mode=memory#x%20.dav";
  saveDrawing(sample(), file);
  EXPECT_TRUE(fs::exists(file));
  Document d;
  openDrawing(d, file);
  EXPECT_EQ(d.elementCount(), sample().elementCount());
}

}  // namespace
}  // namespace platform::cad
