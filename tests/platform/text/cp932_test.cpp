/*
 * Checks the conversion between UTF-8 and CP932 and the file readers and writers built on it.
 * Tables fix the exact bytes, and a sweep compares the width function with the converter. Failures
 * are judged by what the exception carries: a character position counted from 1, a byte offset
 * counted from 0, and a message naming file and line. The file tests work in a folder of their own
 * and compare raw bytes, so line ends and leftovers show; a streaming writer replaces its target
 * only when commit is called.
 */
#include "platform/text/cp932.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

#include "platform/text/utf8.h"
#include <random>

namespace platform::text {
namespace {

struct Mapping {
  const char* utf8;
  const char* cp932;
  // GoogleTest prints a parameter through this operator; without it a failure would show the raw
  // bytes of the struct.
  friend std::ostream& operator<<(std::ostream& os, const Mapping& m) { return os << m.utf8; }
};

class Cp932Encode : public testing::TestWithParam<Mapping> {};
TEST_P(Cp932Encode, Bytes) { EXPECT_EQ(utf8ToCp932(GetParam().utf8), GetParam().cp932); }
INSTANTIATE_TEST_SUITE_P(Cases, Cp932Encode,
                         testing::Values(Mapping{"", ""}, Mapping{"AB1", "AB1"},
                                         Mapping{"柱", "\x92\x8C"}, Mapping{"ｱ", "\xB1"},
                                         Mapping{"ガ", "\x83\x4B"}, Mapping{"①", "\x87\x40"},
                                         Mapping{"＼", "\x81\x5F"}, Mapping{"￥", "\x81\x8F"},
                                         // the signs that share ASCII's bytes
                                         Mapping{"¥", "\x5C"}, Mapping{"‾", "\x7E"},
                                         Mapping{"\r\n", "\r\n"}));

TEST(Cp932, JapaneseTextRoundTrips) {
  // Leaves out ¥ and ‾, which do not survive the way back.
  const std::string text = "鉄筋ｺﾝｸﾘｰﾄ柱Ｃ１ 階コード「２Ｆ」①～③ ㈱髙﨑 D13@200";
  EXPECT_EQ(cp932ToUtf8(utf8ToCp932(text)), text);
}

// ¥ is written as 5C and ‾ as 7E, and those bytes read back as backslash and tilde, so the round
// trip loses these two signs.
TEST(Cp932, SharedBytesReadBackAsAscii) { EXPECT_EQ(cp932ToUtf8(utf8ToCp932("¥100‾")), "\\100~"); }

TEST(Cp932, UnmappableCharacterIsReported) {
  try {
    utf8ToCp932("柱C1😀X");
    FAIL() << "no error";
  } catch (const UnmappableCharacter& e) {
    EXPECT_EQ(e.codePoint, U'\U0001F600');
    // Characters are counted, not bytes: 柱, C and 1 come first, so the emoji is the 4th, although
    // it starts at byte offset 5.
    EXPECT_EQ(e.position, 4u);
    EXPECT_NE(std::string(e.what()).find("U+1F600"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("😀"), std::string::npos) << e.what();
  }
  for (const char* s : {"€", "ヷ", "é", "\xC2\xA0"}) EXPECT_THROW(utf8ToCp932(s), UnmappableCharacter) << s;
}

TEST(Cp932, MalformedInputIsReported) {
  EXPECT_THROW(utf8ToCp932("ab\xFF"), MalformedText);
  EXPECT_THROW(utf8ToCp932("ab\xE6\x9F"), MalformedText);  // cut in the middle of 柱
  EXPECT_THROW(cp932ToUtf8("ab\x92"), MalformedText);      // lead byte without its trail byte
  try {
    cp932ToUtf8("ab\xFF");
    FAIL() << "no error";
  } catch (const MalformedText& e) {
    // The offset is a byte index from 0: a is 0, b is 1, the bad byte 2.
    EXPECT_EQ(e.offset, 2u);
  }
}

// The byte width used for cutting must agree with what the conversion writes, character by
// character, across the whole basic plane.
TEST(Cp932, WidthAgreesWithConversion) {
  int checked = 0;
  for (char32_t c = 1; c < 0x10000; ++c) {
    // Surrogates are no characters of their own and have no well-formed UTF-8.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    // A character without a form would make the conversion below throw instead of giving a size.
    if (!hasCp932Form(c)) continue;
    std::string one;
    appendUtf8(one, c);
    ASSERT_EQ(utf8ToCp932(one).size(), static_cast<std::size_t>(cp932Width(c))) << codePointName(c);
    ++checked;
  }
  // Keeps the loop from passing emptily, should the form check turn nearly everything down.
  EXPECT_GT(checked, 7000);
  EXPECT_FALSE(hasCp932Form(U'\U0001F600'));
  EXPECT_TRUE(hasCp932Form(U'柱'));
}

// What an input screen asks of a typed text: the first character the conversion would refuse,
// counted in characters, as the conversion itself names it.
TEST(Cp932, FirstWithoutAFormIsTheOneTheConversionRefuses) {
  struct Case {
    const char* text;
    std::size_t position;  // 0: none
    char32_t codePoint;
  };
  // A byte that is no UTF-8 is reported as 0xDC00 plus the byte, here DCFF. The literal is split
  // before b because b is a hex digit and would otherwise be read into the escape.
  for (const Case& k : {Case{"", 0, 0}, Case{"ｍ３ 柱¥", 0, 0}, Case{"m\xF0\x9F\x98\x80", 2, U'\U0001F600'},
                        Case{"柱\xC3\xA9", 2, U'é'}, Case{"a\xFF" "b", 2, 0xDC00 + 0xFF}}) {
    SCOPED_TRACE(k.text);
    const auto gap = firstWithoutCp932Form(k.text);
    bool refused = false;
    // The cases hold both unmappable characters and a malformed byte, so both kinds of refusal
    // must arrive as this one type.
    try {
      (void)utf8ToCp932(k.text);
    } catch (const TextEncodingError&) {
      refused = true;
    }
    EXPECT_EQ(refused, gap.has_value());
    // Zero is free to mean none, since positions count from 1.
    if (k.position == 0) {
      EXPECT_FALSE(gap);
      continue;
    }
    ASSERT_TRUE(gap);
    EXPECT_EQ(gap->position, k.position);
    EXPECT_EQ(gap->codePoint, k.codePoint);
  }
}

// Reads in binary so that CR and LF are compared as written. A file that cannot be opened gives an
// empty string, not an error.
std::string fileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Cp932Files : public testing::Test {
 protected:
  void SetUp() override {
    // The random number keeps tests running at the same time out of each other's out.txt, and lets
    // a test count the folder's entries.
    dir_ = std::filesystem::temp_directory_path() / ("vudadi-cp932-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    // With the error code, a failed clean-up does not throw out of the fixture.
    std::filesystem::remove_all(dir_, ignored);
  }
  std::filesystem::path file() const { return dir_ / "out.txt"; }
  std::filesystem::path dir_;
};

TEST_F(Cp932Files, WritesCrLf) {
  // A bare LF becomes CR LF, an existing CR LF is not doubled, and the last line gets no end
  // because the text has none. The line-list writer below instead ends each line, the empty one
  // included.
  writeCp932File(file(), "柱\nA\r\nｱ");
  EXPECT_EQ(fileBytes(file()), "\x92\x8C\r\nA\r\n\xB1");
  writeCp932Lines(file(), {"柱", "", "A"});
  EXPECT_EQ(fileBytes(file()), "\x92\x8C\r\n\r\nA\r\n");
}

TEST_F(Cp932Files, UnmappableCharacterKeepsTheOldFileAndNamesFileAndLine) {
  writeCp932File(file(), "old\n");
  try {
    writeCp932File(file(), "one\ntwo😀\n");
    FAIL() << "no error";
  } catch (const UnmappableCharacter& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("out.txt"), std::string::npos) << what;
    EXPECT_NE(what.find("2 行目"), std::string::npos) << what;
    // The position counts within the named line: t, w, o, then the emoji as the 4th. Over the
    // whole text it would be the 8th.
    EXPECT_EQ(e.position, 4u);
  }
  EXPECT_EQ(fileBytes(file()), "old\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out.txt.part"));
}

TEST_F(Cp932Files, StreamingWriterReplacesOnlyOnCommit) {
  writeCp932File(file(), "old\n");
  {
    // The first line is accepted and the second refused; the writer then goes out of scope without
    // a commit, so the old file must stand whole, without the accepted line.
    Cp932FileWriter w(file());
    w.writeLine("新");
    EXPECT_THROW(w.writeLine("x😀"), UnmappableCharacter);
  }
  EXPECT_EQ(fileBytes(file()), "old\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out.txt.part"));
  {
    Cp932FileWriter w(file());
    w.writeLine("新");
    // Line ends inside the text are turned to CR LF, but unlike writeLine none is added after b.
    w.write("a\nb");
    w.commit();
  }
  EXPECT_EQ(fileBytes(file()), "\x90\x56\r\na\r\nb");
}

// A fixed-width record goes out byte for byte: no conversion, no line-end change inside it; the
// lines after it are still counted for the messages.
TEST_F(Cp932Files, StreamingWriterWritesRecordBytesAsTheyStand) {
  Cp932FileWriter w(file());
  w.writeBytesLine(std::string("\x92\x8C\n \x81", 5));
  try {
    w.writeLine("x😀");
    FAIL() << "no error";
  } catch (const UnmappableCharacter& e) {
    EXPECT_NE(std::string(e.what()).find("2 行目"), std::string::npos) << e.what();
  }
  // The writer stays usable after the refused line, and nothing of that line, not even its x,
  // reaches the file: 5 record bytes plus CR LF make 7.
  w.commit();
  EXPECT_EQ(fileBytes(file()), std::string("\x92\x8C\n \x81\r\n", 7));
}

TEST_F(Cp932Files, StreamingWriterNamesTheLine) {
  Cp932FileWriter w(file());
  w.writeLine("1");
  w.writeLine("2");
  try {
    w.writeLine("3😀");
    FAIL() << "no error";
  } catch (const UnmappableCharacter& e) {
    EXPECT_NE(std::string(e.what()).find("3 行目"), std::string::npos) << e.what();
    EXPECT_EQ(e.position, 2u);
  }
}

// A link planted where the writers once put their temporary file is never written through, and
// two streaming writers of one name at once each write a file of their own.
TEST_F(Cp932Files, TheWritersFollowNoPlantedLinkAndShareNoTemporaryFile) {
  const std::filesystem::path outside = dir_ / "outside.txt";
  std::ofstream(outside, std::ios::binary) << "theirs";
  std::filesystem::create_symlink(outside, dir_ / "out.txt.part");
  writeCp932File(file(), "柱\n");
  writeCp932Lines(file(), {"梁"});
  {
    Cp932FileWriter w(file());
    w.writeLine("床");
    w.commit();
  }
  // The link points at this file, so writing through it would have replaced these bytes.
  EXPECT_EQ(fileBytes(outside), "theirs");
  EXPECT_EQ(fileBytes(file()), "\x8F\xB0\r\n");

  // Both writers are open together. The second commits while the first still holds a line; the
  // first then adds another and commits, and its two lines replace the second's one.
  Cp932FileWriter first(file()), second(file());
  first.writeLine("一");
  second.writeLine("二");
  second.commit();
  EXPECT_EQ(fileBytes(file()), "\x93\xF1\r\n");
  first.writeLine("一");
  first.commit();
  EXPECT_EQ(fileBytes(file()), "\x88\xEA\r\n\x88\xEA\r\n");
  EXPECT_EQ(fileBytes(outside), "theirs");
  std::size_t files = 0;
  // Adds 1 for each entry but the outside file, so a temporary file left behind would raise the
  // count to 3.
  for (const auto& e : std::filesystem::directory_iterator(dir_)) files += e.path() != outside;
  EXPECT_EQ(files, 2u);  // the file and the planted link
}

TEST_F(Cp932Files, ReadsAnyLineEnd) {
  {
    // The inner block closes the stream, so the bytes are on file before they are read.
    std::ofstream out(file(), std::ios::binary);
    out << "\x92\x8C\r\nA\nB\rC\r\n";
  }
  // CR LF, LF and a lone CR each come back as one LF; the CR LF pair is not taken for two ends.
  EXPECT_EQ(readCp932File(file()), "柱\nA\nB\nC\n");
  EXPECT_EQ(readCp932Lines(file()), (std::vector<std::string>{"柱", "A", "B", "C"}));
  {
    std::ofstream out(file(), std::ios::binary);
    out << "a\r\n\r\nlast";
  }
  // The empty line is kept and a last line without an end still counts, while in the list above
  // the closing line end starts no further line.
  EXPECT_EQ(readCp932Lines(file()), (std::vector<std::string>{"a", "", "last"}));
}

TEST_F(Cp932Files, BadBytesNameFileAndLine) {
  {
    std::ofstream out(file(), std::ios::binary);
    out << "ok\r\nok\r\nbad\xFF\r\n";
  }
  try {
    readCp932File(file());
    FAIL() << "no error";
  } catch (const MalformedText& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("out.txt"), std::string::npos) << what;
    EXPECT_NE(what.find("3 行目"), std::string::npos) << what;
  }
  // A file that cannot be opened is a system error, apart from the malformed text above.
  EXPECT_THROW(readCp932File(dir_ / "missing.txt"), std::system_error);
}

}  // namespace
}  // namespace platform::text
