/*
 * Checks the message that an error about an unreadable file shows, and that its parts can still be
 * read from the error one by one. The message is put together from a reason, a file and a place in
 * it, with control characters made visible, unless the caller asks for a fixed wording.
 */
#include "platform/files/bad_file.h"

#include <gtest/gtest.h>

namespace {

using platform::files::BadFileError;
using platform::files::FilePlace;

TEST(BadFile, OneShapeForEveryPlace) {
  struct Case {
    const char* name;
    std::filesystem::path file;
    FilePlace place;
    const char* shown;
  };
  // Directories are left out, so /data/in/X.001 shows as X.001, and without file and place the
  // brackets go too. Offset 0 is a real place and is shown.
  const Case cases[] = {
      {"reason alone", {}, {}, "壊れています"},
      {"file only", "/data/in/X.001", {}, "壊れています (X.001)"},
      {"line only", {}, FilePlace::line(8), "壊れています (8 行目)"},
      {"line and what stands on it", {}, FilePlace::line(9, "line_feature"), "壊れています (line_feature, 9 行目)"},
      {"file and line", "a/柱.CSV", FilePlace::line(3), "壊れています (柱.CSV, 3 行目)"},
      {"file and member", "B.001", FilePlace::member("Q80_B.mdb"), "壊れています (B.001, 「Q80_B.mdb」)"},
      {"file and table", "Q30_B.mdb", FilePlace::table("柱リスト"), "壊れています (Q30_B.mdb, 「柱リスト」)"},
      {"file and offset", "B.001", FilePlace::offset(0), "壊れています (B.001, 0 バイト目)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BadFileError e(c.file, c.place, "壊れています");
    EXPECT_STREQ(e.what(), c.shown);
    EXPECT_EQ(e.reason(), "壊れています");
    // The path is kept whole here, although the message shows its last part.
    EXPECT_EQ(e.file(), c.file);
    EXPECT_EQ(e.place().kind, c.place.kind);
    EXPECT_EQ(platform::files::badFileMessage(c.file, c.place, "壊れています"), c.shown);
  }
}

// A NUL or another control character from the file, in the reason or in a member's or a
// table's name, is shown as \xNN: what() holds the whole message (a NUL would end it there).
// A line break of the reason's own wording stays.
TEST(BadFile, ControlCharactersShownVisibly) {
  // Built by count, since a string made from the literal "\0" would be empty.
  const std::string nul(1, '\0');
  struct Case {
    const char* name;
    FilePlace place;
    std::string reason;
    const char* shown;
  };
  // In "1\x002" the escape is \x00 and the 2 after it is the next character of the value. The byte
  // FF cannot occur in UTF-8 and is escaped as well.
  const Case cases[] = {
      {"a member name ending in a NUL", FilePlace::member("x.mdf" + nul), "壊れています", "壊れています (B.001, 「x.mdf\\x00」)"},
      {"a table name with a tab", FilePlace::table("柱\tリスト"), "壊れています", "壊れています (B.001, 「柱\\x09リスト」)"},
      {"a NUL in the value the reason quotes", FilePlace::line(8), "数値が不正です: 1" + nul + "2", "数値が不正です: 1\\x002 (B.001, 8 行目)"},
      {"an escape and a stray byte", FilePlace::line(3), "値: \x1b[1m\xff", "値: \\x1B[1m\\xFF (B.001, 3 行目)"},
      {"a line break of the wording", {}, "読めません\n再度お試し下さい", "読めません\n再度お試し下さい (B.001)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BadFileError e("B.001", c.place, c.reason);
    EXPECT_STREQ(e.what(), c.shown);
    // The escapes belong to the message alone; reason() returns the raw text.
    EXPECT_EQ(e.reason(), c.reason);
  }
}

TEST(BadFile, AFixedWordingStandsAsItIsAndKeepsItsPlace) {
  const BadFileError e("x.txt", FilePlace::line(12), "3行目ﾃﾞｰﾀが不正です．", BadFileError::Wording::AsItStands);
  EXPECT_STREQ(e.what(), "3行目ﾃﾞｰﾀが不正です．");
  EXPECT_EQ(e.file(), "x.txt");
  EXPECT_EQ(e.place().number, 12u);
  EXPECT_EQ(e.place().text(), "12 行目");
}

}  // namespace
