/*
 * Checks reading, listing, editing and deleting of INI entries against real files in a temporary
 * folder. Helpers put exact bytes on disk, an IniFile works on that path, and the test compares
 * either the returned value or the bytes left in the file. The three modes differ in what they
 * tolerate when reading: Profile skips malformed or undecodable lines and treats an unreadable
 * file as empty, CheckFile still skips malformed lines but throws for the other two, and Strict
 * throws for all three. A missing file is an error in none of them. Edits are stricter than reads:
 * a file that cannot be read or decoded is refused and left as it was.
 */
#include "platform/config/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "platform/text/cp932.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::config::IniError;
using platform::config::IniFile;
using platform::config::IniMode;
namespace fs = std::filesystem;

// Binary mode keeps CR LF, byte order marks and CP932 bytes exactly as given, which the byte
// comparisons after an edit rely on.
void putFile(const fs::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty string, so a missing file and an empty one look
// alike here; tests that care ask fs::exists as well.
std::string fileText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Counts the direct entries of the folder, subfolders included, so a temporary file left by an
// edit shows up as one too many.
std::size_t entriesIn(const fs::path& dir) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// GoogleTest builds a new fixture object for each test, so files made by one test are not seen by
// the next.
class IniFileTest : public ::testing::Test {
 protected:
  // Returns the path so that it can go straight into IniFile. A second call with the same name
  // overwrites the first file, so a test needing two files must name one.
  fs::path file(std::string_view text, const std::string& name = "test.ini") {
    const fs::path p = dir_ / name;
    putFile(p, text);
    return p;
  }
  tests::TempDir dir_;
};

// --- Reading -------------------------------------------------------------------------------

struct LookupCase {
  const char* section;
  const char* key;
  const char* expected;  // nullptr: missing
};

// GoogleTest finds this overload through the namespace of the argument and uses it to show the row
// in place of its raw bytes.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.section << " / " << c.key; }

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second Test base
// beside the one of IniFileTest.
class IniLookupTest : public IniFileTest, public ::testing::WithParamInterface<LookupCase> {};

// All lookup rows share this text, so a changed line can affect several of them. The order matters
// too: the second Twice must follow the first, and [common] must come after other sections to show
// that a repeated heading joins the earlier one.
constexpr std::string_view kLookupFile =
    "; settings of this workstation\n"
    "[Common]\n"
    "ServerDrive = D:\\ \n"
    "ServerName=(local)\n"
    "Empty=\n"
    "Blanks=   \n"
    "QuotedEmpty=\"\"\n"
    "Quoted=\"  a b  \"\n"
    "Single='x'\n"
    "OpenQuote=\"abc\n"
    "LoneQuote=\"\n"
    "Inner=\"a\"b\"\n"
    "Semicolon=a;b\n"
    "Twice=first\n"
    "Twice=second\n"
    "\n"
    "[周期]\n"
    "ﾁｪｯｸﾐﾘ秒=1500\n"
    "\t[ 概要１ ]\n"
    "  C001 = 表題\n"
    "[common]\n"
    "Later=merged\n";

TEST_P(IniLookupTest, FindsByProfileRules) {
  const LookupCase& c = GetParam();
  const auto v = IniFile(file(kLookupFile)).find(c.section, c.key);
  if (c.expected == nullptr) {
    EXPECT_FALSE(v.has_value()) << c.section << "/" << c.key << " = " << v.value_or("");
  } else {
    // ASSERT leaves the test here when nothing was found, so the next line does not dereference an
    // empty optional.
    ASSERT_TRUE(v.has_value()) << c.section << "/" << c.key;
    EXPECT_EQ(*v, c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniLookupTest,
    ::testing::Values(
        // Names compare without ASCII case; blanks around them do not count.
        LookupCase{"Common", "ServerName", "(local)"}, LookupCase{"COMMON", "servername", "(local)"},
        LookupCase{" common ", " SERVERNAME ", "(local)"},
        // No width folding: full-width letters name another section.
        LookupCase{"ＣＯＭＭＯＮ", "ServerName", nullptr},
        // Values lose their blanks; one pair of quotes around the whole value goes.
        LookupCase{"Common", "ServerDrive", "D:\\"}, LookupCase{"Common", "Empty", ""},
        LookupCase{"Common", "Blanks", ""}, LookupCase{"Common", "QuotedEmpty", ""},
        LookupCase{"Common", "Quoted", "  a b  "}, LookupCase{"Common", "Single", "x"},
        LookupCase{"Common", "OpenQuote", "\"abc"}, LookupCase{"Common", "LoneQuote", "\""},
        LookupCase{"Common", "Inner", "a\"b"}, LookupCase{"Common", "Semicolon", "a;b"},
        // The first of two counts; a section written twice is one.
        LookupCase{"Common", "Twice", "first"}, LookupCase{"Common", "Later", "merged"},
        // Japanese names, half-width kana included, compare exactly.
        LookupCase{"周期", "ﾁｪｯｸﾐﾘ秒", "1500"}, LookupCase{"周期", "チェックミリ秒", nullptr},
        LookupCase{"概要１", "C001", "表題"}, LookupCase{"概要1", "C001", nullptr},
        // Missing section, missing key, a comment is no key.
        LookupCase{"Nothing", "ServerName", nullptr}, LookupCase{"Common", "Missing", nullptr},
        LookupCase{"Common", "; settings of this workstation", nullptr}));

TEST_F(IniFileTest, EmptyValueIsPresentAndDefaultOnlyForMissing) {
  const IniFile ini(file("[s]\nempty=\nfull=v\n"));
  // An empty optional stands for a missing key, an optional holding "" for a key without text.
  // readString keeps the same distinction and gives the default only for the former.
  EXPECT_EQ(ini.find("s", "empty"), std::optional<std::string>(""));
  EXPECT_EQ(ini.readString("s", "empty", "default"), "");
  EXPECT_EQ(ini.readString("s", "full", "default"), "v");
  EXPECT_EQ(ini.readString("s", "missing", "default"), "default");
  EXPECT_EQ(ini.readString("nosection", "full", "default"), "default");
}

TEST_F(IniFileTest, MissingFileGivesDefaultsInEveryModeAndIsNotCreated) {
  const fs::path p = dir_ / "absent.ini";
  for (IniMode mode : {IniMode::Profile, IniMode::CheckFile, IniMode::Strict}) {
    const IniFile ini(p, mode);
    EXPECT_EQ(ini.readString("周期", "ﾁｪｯｸﾐﾘ秒", "60000"), "60000");
    EXPECT_EQ(ini.readInt("周期", "ﾁｪｯｸﾐﾘ秒", 60000), 60000);
    EXPECT_TRUE(ini.sections().empty());
  }
  // Checked after reads in all three modes: a lookup must not leave an empty file behind.
  EXPECT_FALSE(fs::exists(p));
}

struct IntCase {
  const char* value;  // nullptr: no such key
  int expected;
};

void PrintTo(const IntCase& c, std::ostream* os) { *os << (c.value ? c.value : "(missing)"); }

class IniReadIntTest : public IniFileTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(IniReadIntTest, ReadsTheLeadingNumber) {
  const IntCase& c = GetParam();
  // The value goes in raw after "k=", so trimming and unquoting happen before the number is read:
  // the row with quotes and blanks around 42 loses its quotes first, then its blanks. A null value
  // leaves the key out.
  const std::string text = c.value ? std::string("[s]\nk=") + c.value + "\n" : "[s]\n";
  EXPECT_EQ(IniFile(file(text)).readInt("s", "k", 77), c.expected) << (c.value ? c.value : "(missing)");
}

// Reading stops at the first character that does not fit, so "2.5" gives 2 and "abc" gives 0,
// while an empty value gives the default 77, unlike readString, which returns the empty text.
// Numbers out of range stop at the limits of int. The lowest is written as a subtraction because
// 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(Cases, IniReadIntTest,
                         ::testing::Values(IntCase{"1500", 1500}, IntCase{"  -7", -7}, IntCase{"+3", 3},
                                           IntCase{"12abc", 12}, IntCase{"2.5", 2}, IntCase{"abc", 0},
                                           IntCase{"0x1F", 31}, IntCase{"\" 42 \"", 42},
                                           IntCase{"99999999999", 2147483647},
                                           IntCase{"-99999999999", -2147483647 - 1}, IntCase{"", 77},
                                           IntCase{nullptr, 77}));

TEST_F(IniFileTest, ListsSectionsAndKeysAsSpeltInFileOrder) {
  const IniFile ini(file(
      "[ServerGroup]\nSelectServer=A\n; ServerName0=old\nServerName1=B\nservername1=dup\nServerName2=C\n"
      "[login]\nuser=山田\n[SERVERGROUP]\nServerName3=D\n"));
  // [SERVERGROUP] joins the first block and adds no name of its own; the spelling met first is the
  // one listed.
  EXPECT_EQ(ini.sections(), (std::vector<std::string>{"ServerGroup", "login"}));
  // servername1 repeats ServerName1 without regard to case and is dropped, and the commented
  // ServerName0 is no key. ServerName3 comes from the second block, so four keys remain.
  EXPECT_EQ(ini.keys("servergroup"),
            (std::vector<std::string>{"SelectServer", "ServerName1", "ServerName2", "ServerName3"}));
  const auto entries = ini.entries("ServerGroup");
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[1].value, "B");
  EXPECT_EQ(entries[3].value, "D");
  EXPECT_TRUE(ini.keys("nothing").empty());
  EXPECT_TRUE(ini.hasSection("LOGIN"));
  EXPECT_FALSE(ini.hasSection("Recent Files"));
}

TEST_F(IniFileTest, ReadsCp932FileWithJapaneseNames) {
  const std::string utf8 =
      "[周期]\r\nﾁｪｯｸﾐﾘ秒=1500\r\n[画面]\r\n入力ﾓｰﾄﾞ=表入力\r\nパス=C:\\DID8\\VIZ0\\表\\\r\n";
  const fs::path p = file(platform::text::utf8ToCp932(utf8));
  const IniFile ini(p, IniMode::Strict);
  // load() reports how the bytes were decoded. The lookups below use UTF-8 names, so they match
  // only if the text was converted on loading.
  EXPECT_TRUE(ini.load().wasCp932());
  EXPECT_EQ(ini.readString("周期", "ﾁｪｯｸﾐﾘ秒"), "1500");
  EXPECT_EQ(ini.readString("画面", "入力ﾓｰﾄﾞ"), "表入力");
  // 表 is 0x95 0x5C in CP932: its second byte must not read as a backslash of its own.
  EXPECT_EQ(ini.readString("画面", "パス"), "C:\\DID8\\VIZ0\\表\\");
  EXPECT_EQ(ini.sections(), (std::vector<std::string>{"周期", "画面"}));
}

TEST_F(IniFileTest, ReadsUtf8WithByteOrderMark) {
  // The mark has to be removed before the first line is parsed, otherwise the heading would not
  // begin with a bracket. The last hex escape ends at "[" because that is no hex digit; a digit or
  // a letter a to f there would be taken into it.
  const IniFile ini(file("\xEF\xBB\xBF[周期]\nﾁｪｯｸﾐﾘ秒=1500\n"));
  EXPECT_EQ(ini.readString("周期", "ﾁｪｯｸﾐﾘ秒"), "1500");
  EXPECT_FALSE(ini.load().wasCp932());
}

// --- Bad files -----------------------------------------------------------------------------

struct MalformedCase {
  // Each text also holds good=yes under a proper [s], so the tolerant modes have something to find
  // past the bad line.
  const char* text;
  int line;  // the line the error names
};

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.text)); }

class IniMalformedTest : public IniFileTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(IniMalformedTest, StrictNamesFileAndLineProfileSkipsTheLine) {
  const MalformedCase& c = GetParam();
  const fs::path p = file(c.text, "bad.ini");
  try {
    // The key asked for is well formed; Strict still throws, because it judges the whole file and
    // not just the line looked up.
    IniFile(p, IniMode::Strict).readString("s", "good");
    // FAIL records the failure and returns from the test; it throws nothing, so the handler below
    // does not run for it.
    FAIL() << "no error for " << c.text;
  } catch (const IniError& e) {
    EXPECT_EQ(e.file(), p);
    EXPECT_EQ(e.line(), c.line);
    EXPECT_NE(std::string(e.what()).find(p.string()), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(std::to_string(c.line) + " 行目"), std::string::npos) << e.what();
  }
  EXPECT_EQ(IniFile(p, IniMode::Profile).readString("s", "good"), "yes");
  EXPECT_EQ(IniFile(p, IniMode::CheckFile).readString("s", "good"), "yes");
}

// Lines count from 1, and blank ones count too: in the CR LF row "stray" follows an empty third
// line and is reported as 4. The rows cover a line without "=", an unclosed heading, an entry
// before any heading and an entry without a name.
INSTANTIATE_TEST_SUITE_P(Cases, IniMalformedTest,
                         ::testing::Values(MalformedCase{"[s]\ngood=yes\nno equals sign\n", 3},
                                           MalformedCase{"[s\n[s]\ngood=yes\n", 1},
                                           MalformedCase{"orphan=1\n[s]\ngood=yes\n", 1},
                                           MalformedCase{"[s]\ngood=yes\n=novalue\n", 3},
                                           MalformedCase{"[s]\r\ngood=yes\r\n\r\nstray\r\n", 4}));

TEST_F(IniFileTest, BytesNeitherUtf8NorCp932AreAnErrorUnlessProfile) {
  // 0x81 0x20 is a CP932 lead byte without a valid second byte.
  const fs::path p = file("[s]\ngood=yes\nbad=\x81\x20\n");
  EXPECT_EQ(IniFile(p, IniMode::Profile).readString("s", "good"), "yes");
  // Only the line that cannot be decoded is lost: "bad" counts as missing while "good" just above
  // it is still read.
  EXPECT_FALSE(IniFile(p, IniMode::Profile).find("s", "bad").has_value());
  for (IniMode mode : {IniMode::CheckFile, IniMode::Strict}) {
    try {
      IniFile(p, mode).readString("s", "good");
      FAIL() << "no error";
    } catch (const IniError& e) {
      EXPECT_EQ(e.line(), 3);
    }
  }
}

TEST_F(IniFileTest, UnreadableFileReadsAsEmptyOnlyInProfileMode) {
  // A folder where the file should be cannot be read, not even by the superuser.
  const fs::path p = dir_ / "folder.ini";
  fs::create_directory(p);
  EXPECT_EQ(IniFile(p, IniMode::Profile).readString("s", "k", "def"), "def");
  for (IniMode mode : {IniMode::CheckFile, IniMode::Strict}) {
    try {
      IniFile(p, mode).readString("s", "k", "def");
      FAIL() << "no error";
    } catch (const IniError& e) {
      EXPECT_EQ(e.file(), p);
      EXPECT_EQ(e.line(), 0);
      EXPECT_NE(std::string(e.what()).find(p.string()), std::string::npos);
    }
  }
}

// A FIFO (or any other file that is not a regular file) is refused at once: opening it to read
// would wait for a writer forever. Reading and editing are both refused, and the FIFO stays.
TEST_F(IniFileTest, FifoIsRefusedWithoutWaitingForAWriter) {
  const fs::path p = dir_ / "fifo.ini";
  // Without the FIFO the path would merely be missing, which reads as defaults, and the next check
  // would pass for the wrong reason.
  ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
  EXPECT_EQ(IniFile(p, IniMode::Profile).readString("s", "k", "def"), "def");
  for (IniMode mode : {IniMode::CheckFile, IniMode::Strict}) {
    try {
      IniFile(p, mode).readString("s", "k");
      FAIL() << "no error";
    } catch (const IniError& e) {
      EXPECT_EQ(e.file(), p);
      EXPECT_NE(std::string(e.what()).find("通常のファイルではありません"), std::string::npos);
    }
  }
  EXPECT_THROW(IniFile(p).write("s", "k", "v"), IniError);
  // An edit that swapped a new file into place would have turned the FIFO into a regular file.
  EXPECT_EQ(fs::status(p).type(), fs::file_type::fifo);
}

// A section rewritten in one write: its old entries go, the new ones stand in the order given
// (values with blanks quoted as for write), the rest of the file stays.
TEST_F(IniFileTest, ReplaceSectionWritesTheEntriesInOneGo) {
  const fs::path p = file("[a]\nx=1\n\n[list]\nold=gone\n; about b\n[b]\ny=2\n");
  // The name matches [list] without regard to case, but the new heading takes the caller's
  // spelling. The old block is removed and the new one goes to the end of the file after a blank
  // line, while the comment directly above [b] stays with [b].
  IniFile(p).replaceSection("LIST", {{"first", "one"}, {"second", " two "}});
  EXPECT_EQ(fileText(p), "[a]\nx=1\n\n; about b\n[b]\ny=2\n\n[LIST]\nfirst=one\nsecond=\" two \"\n");
  EXPECT_EQ(IniFile(p).readString("list", "second"), " two ");
  EXPECT_FALSE(IniFile(p).find("list", "old"));
  // Written out, this entry would be "k=y=v" and read back as key "k" with the value "y=v", so the
  // name is refused.
  EXPECT_THROW(IniFile(p).replaceSection("list", {{"k=y", "v"}}), IniError);
}

TEST_F(IniFileTest, EditOfUnreadableOrUndecodableFileWritesNothing) {
  const fs::path folder = dir_ / "folder.ini";
  fs::create_directory(folder);
  EXPECT_THROW(IniFile(folder).write("s", "k", "v"), IniError);
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::is_empty(folder));

  const std::string bytes = "[s]\nbad=\x81\x20\nk=old\n";
  const fs::path p = file(bytes);
  // Reading in Profile mode would skip the bad line, but an edit writes the whole file again, so
  // all three kinds of edit refuse it even where the line they touch is sound.
  EXPECT_THROW(IniFile(p).write("s", "k", "new"), IniError);
  EXPECT_THROW(IniFile(p).deleteKey("s", "k"), IniError);
  EXPECT_THROW(IniFile(p).deleteSection("s"), IniError);
  EXPECT_EQ(fileText(p), bytes);
  // The two entries are folder.ini and test.ini.
  EXPECT_EQ(entriesIn(dir_.path()), 2u);  // no temporary file left behind
}

TEST_F(IniFileTest, StrictEditOfMalformedFileWritesNothingProfileEditKeepsTheLine) {
  const std::string bytes = "[s]\nk=old\nstray text\n";
  const fs::path p = file(bytes);
  // The mode decides here: Strict refuses the edit because of the stray line, while the same edit
  // without a mode changes k and carries that line over unchanged.
  EXPECT_THROW(IniFile(p, IniMode::Strict).write("s", "k", "new"), IniError);
  EXPECT_EQ(fileText(p), bytes);
  IniFile(p).write("s", "k", "new");
  EXPECT_EQ(fileText(p), "[s]\nk=new\nstray text\n");
}

// --- Writing -------------------------------------------------------------------------------

TEST_F(IniFileTest, WriteCreatesFileAndSection) {
  const fs::path p = dir_ / "ZOVEZIZAZ.ini";
  IniFile(p).write("周期", "ﾁｪｯｸﾐﾘ秒", "60000");
  // A section that opens the file gets no blank line before it; the next new section is set off by
  // one.
  EXPECT_EQ(fileText(p), "[周期]\nﾁｪｯｸﾐﾘ秒=60000\n");
  IniFile(p).write("ErrorLOG", "20240102030405", "接続できません");
  EXPECT_EQ(fileText(p), "[周期]\nﾁｪｯｸﾐﾘ秒=60000\n\n[ErrorLOG]\n20240102030405=接続できません\n");
}

TEST_F(IniFileTest, WriteIntoMissingFolderIsAnErrorAndCreatesNothing) {
  const fs::path p = dir_ / "no-such-folder" / "x.ini";
  // A missing file is created but a missing folder is not.
  EXPECT_THROW(IniFile(p).write("s", "k", "v"), IniError);
  EXPECT_FALSE(fs::exists(p.parent_path()));
}

TEST_F(IniFileTest, WriteKeepsCommentsBlankLinesAndOtherLines) {
  const fs::path p = file(
      "; layout of the main menu\n"
      "[MAINMENU]\n"
      "SEP = 1   \n"
      "; widths in twips\n"
      "COLWIDTH=100,200\n"
      "\n"
      "; guide texts follow\n"
      "[画面]\n"
      "ズーム=100\n");
  // One object makes all four edits, so each must build on the result of the one before and not on
  // the text as first read.
  const IniFile ini(p);
  ini.write("mainmenu", "sep", "0");             // replaced in place, key keeps its spelling
  ini.write("MAINMENU", "SORT", "2");            // after the section's last entry
  ini.write("画面", "配色01", "255");             // into the last section
  ini.write("Recent Files", "File1", "物件Ａ");  // a new section at the end
  // The replaced line is written afresh as "SEP=0", without its blanks around "=" and at the end.
  // SORT lands before the blank line, so that line and the comment after it stay with the next
  // section.
  EXPECT_EQ(fileText(p),
            "; layout of the main menu\n"
            "[MAINMENU]\n"
            "SEP=0\n"
            "; widths in twips\n"
            "COLWIDTH=100,200\n"
            "SORT=2\n"
            "\n"
            "; guide texts follow\n"
            "[画面]\n"
            "ズーム=100\n"
            "配色01=255\n"
            "\n"
            "[Recent Files]\n"
            "File1=物件Ａ\n");
}

TEST_F(IniFileTest, WriteKeepsCrLfAndByteOrderMark) {
  const fs::path p = file("\xEF\xBB\xBF[s]\r\na=1\r\n");
  IniFile(p).write("s", "b", "2");
  // The added line takes the CR LF of the lines already there, and the byte order mark stays once
  // at the front.
  EXPECT_EQ(fileText(p), "\xEF\xBB\xBF[s]\r\na=1\r\nb=2\r\n");
}

TEST_F(IniFileTest, WriteToCp932FileStoresItAsUtf8WithEverythingKept) {
  const fs::path p = file(platform::text::utf8ToCp932("; 画面の設定\r\n[画面]\r\nズーム=100\r\n"));
  IniFile(p).write("画面", "入力ﾓｰﾄﾞ", "1");
  // The comment and the old entries are converted along with the new one, so the file does not end
  // up in two encodings. No byte order mark is added, and the CR LF endings stay.
  EXPECT_EQ(fileText(p), "; 画面の設定\r\n[画面]\r\nズーム=100\r\n入力ﾓｰﾄﾞ=1\r\n");
}

TEST_F(IniFileTest, WritingTheSameValueLeavesTheFileAsItIs) {
  const std::string bytes = "[s]\nk = v\n";
  const fs::path p = file(bytes);
  // The stored value is compared first, and an equal one ends the edit. A rewrite would show,
  // since it would turn "k = v" into "k=v".
  IniFile(p).write("S", "K", "v");
  EXPECT_EQ(fileText(p), bytes);
}

class IniRoundTripTest : public IniFileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(IniRoundTripTest, ValueReadsBackAsWritten) {
  const fs::path p = dir_ / "rt.ini";
  IniFile(p).write("s", "k", GetParam());
  // Strict also proves that the written file is well formed, and find tells an empty value from a
  // missing key, which matters for the first row.
  EXPECT_EQ(IniFile(p, IniMode::Strict).find("s", "k"), std::optional<std::string>(GetParam()));
}

// Written bare, " leading" would lose its blank and "quoted" its own quotes, so such values need
// an extra pair around them that reading takes off again. A semicolon or bracket is harmless here,
// as it stands after "k=" and not at the start of the line.
INSTANTIATE_TEST_SUITE_P(Cases, IniRoundTripTest,
                         ::testing::Values("", "plain", " leading", "trailing ", "\tboth\t", "\"quoted\"",
                                           "'single'", "\"", "\"\"", "a=b", "; not a comment", "[not a section]",
                                           "C:\\DID8\\VIZ0\\", "ｻｰﾊﾞｰ 名", "　全角空白　"));

struct BadNameCase {
  const char* section;
  const char* key;
  const char* value;
};

void PrintTo(const BadNameCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::string(c.section)) << " / " << ::testing::PrintToString(std::string(c.key))
      << " = " << ::testing::PrintToString(std::string(c.value));
}

class IniBadNameTest : public IniFileTest, public ::testing::WithParamInterface<BadNameCase> {};

// The checks on names and values must come before anything is written, as the file has to keep its
// exact bytes.
TEST_P(IniBadNameTest, RefusedAndFileUnchanged) {
  const std::string bytes = "[s]\nk=v\n";
  const fs::path p = file(bytes);
  const BadNameCase& c = GetParam();
  try {
    IniFile(p).write(c.section, c.key, c.value);
    FAIL() << "accepted";
  } catch (const IniError& e) {
    EXPECT_EQ(e.file(), p);
  }
  EXPECT_EQ(fileText(p), bytes);
}

// Each row would read back as something else: a line break starts a new line, "a=b" splits at its
// first "=", ";k" becomes a comment, "[k]" looks like a heading, a blank name trims to nothing,
// and "a]b" closes its heading early.
INSTANTIATE_TEST_SUITE_P(Cases, IniBadNameTest,
                         ::testing::Values(BadNameCase{"s", "k", "two\nlines"}, BadNameCase{"s", "k", "cr\r"},
                                           BadNameCase{"s", "a=b", "v"}, BadNameCase{"s", ";k", "v"},
                                           BadNameCase{"s", "[k]", "v"}, BadNameCase{"s", "  ", "v"},
                                           BadNameCase{"", "k", "v"}, BadNameCase{"a]b", "k", "v"},
                                           BadNameCase{"s\n[t", "k", "v"}));

// --- Deleting ------------------------------------------------------------------------------

TEST_F(IniFileTest, DeleteKeyRemovesEveryCopyAndKeepsTheRest) {
  const fs::path p = file("[s]\n; note\nk=1\nother=2\n[S]\nK=3\n");
  // All copies have to go, in repeated sections too. Since the first copy counts, removing k=1
  // alone would bring K=3 to light. The emptied [S] heading and the note stay.
  IniFile(p).deleteKey("s", "k");
  EXPECT_EQ(fileText(p), "[s]\n; note\nother=2\n[S]\n");
  EXPECT_FALSE(IniFile(p).find("s", "k").has_value());
}

TEST_F(IniFileTest, DeleteSectionKeepsTheCommentsOfWhatFollows) {
  const fs::path p = file(
      "[ServerGroup]\nSelectServer=A\n; inside\nServerName1=B\n\n"
      "; the user of the last login\n[login]\nuser=x\n[servergroup]\nServerName2=C\n");
  // Both blocks of the section go, with the comment and the blank line inside the first. The
  // comment directly above [login] belongs to what follows and is kept.
  IniFile(p).deleteSection("ServerGroup");
  EXPECT_EQ(fileText(p), "; the user of the last login\n[login]\nuser=x\n");
  EXPECT_FALSE(IniFile(p).hasSection("ServerGroup"));
}

TEST_F(IniFileTest, DeletingWhatIsNotThereTouchesNothing) {
  const fs::path absent = dir_ / "absent.ini";
  // Deleting from a missing file is neither an error nor a reason to create it.
  IniFile(absent).deleteKey("s", "k");
  IniFile(absent).deleteSection("s");
  EXPECT_FALSE(fs::exists(absent));

  const std::string bytes = "[s]\nk = v\n";
  const fs::path p = file(bytes);
  IniFile(p).deleteKey("s", "other");
  IniFile(p).deleteKey("t", "k");
  IniFile(p).deleteSection("t");
  // The blanks around "=" would be gone if any of the three calls had rewritten the entry.
  EXPECT_EQ(fileText(p), bytes);
}

TEST_F(IniFileTest, RewriteKeepsFileModeAndLeavesNoTemporaryFile) {
  const fs::path p = file("[s]\nk=1\n");
  // The mode is set explicitly so that a replacement file created with ordinary default
  // permissions would show up as a difference.
  fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
  IniFile(p).write("s", "k", "2");
  EXPECT_EQ(fs::status(p).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(entriesIn(dir_.path()), 1u);
}

TEST_F(IniFileTest, WriteThroughLinkReplacesTheLinkedFile) {
  const fs::path real = file("[s]\nk=1\n", "real.ini");
  const fs::path link = dir_ / "link.ini";
  fs::create_symlink(real, link);
  IniFile(link).write("s", "k", "2");
  // Putting a new file at the link's own path would replace the link and leave real.ini with the
  // old value, so the edit has to follow the link first.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fileText(real), "[s]\nk=2\n");
}

}  // namespace
