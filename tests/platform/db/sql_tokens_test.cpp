/*
 * Checks how SQL text is cut into tokens and how full-width names in it are folded to half-width,
 * first on plain strings and then through a connection. Tables of cases drive tokenizeSql and
 * foldIdentifiers: the tokens must add up to the input again, names are folded while literals and
 * comments keep their width, and text left open is refused by both functions with the same kind of
 * error. The connection tests run such statements on a database file in a temporary directory and
 * look at the rows and column names that result.
 */
#include "platform/db/sql_tokens.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "tests/support/temp_dir.h"

using namespace platform::db;

namespace {

using K = SqlTokenKind;

struct TokenCase {
  const char* name;
  std::string sql;
  std::vector<std::pair<K, std::string>> tokens;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TokenCase; without it a failing case is printed as raw bytes.
void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.name; }

class TokenizeTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenizeTest, SplitsIntoTheExpectedTokensAndLosesNothing) {
  const TokenCase& c = GetParam();
  const std::vector<SqlToken> got = tokenizeSql(c.sql);
  std::vector<std::pair<K, std::string>> seen;
  std::string joined;
  // The kinds and texts are copied into plain pairs, which GoogleTest can compare and print.
  for (const SqlToken& t : got) {
    seen.emplace_back(t.kind, std::string(t.text));
    joined += t.text;
  }
  EXPECT_EQ(seen, c.tokens) << c.sql;
  // This holds apart from the expected list: a token list that skips a blank or a comment fails
  // here even if the case's own list has the same gap.
  EXPECT_EQ(joined, c.sql);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TokenizeTest,
    ::testing::Values(
        TokenCase{"Empty", "", {}},
        TokenCase{"Words", "SELECT a FROM t",
                  {{K::Word, "SELECT"}, {K::Other, " "}, {K::Word, "a"}, {K::Other, " "}, {K::Word, "FROM"},
                   {K::Other, " "}, {K::Word, "t"}}},
        TokenCase{"FullWidthWords", "ＳＥＱ=１", {{K::Word, "ＳＥＱ"}, {K::Other, "="}, {K::Word, "１"}}},
        TokenCase{"Parameters", "?1,:n$x", {{K::Other, "?"}, {K::Word, "1"}, {K::Other, ",:"}, {K::Word, "n$x"}}},
        TokenCase{"Operators", "a-b/c", {{K::Word, "a"}, {K::Other, "-"}, {K::Word, "b"}, {K::Other, "/"}, {K::Word, "c"}}},
        TokenCase{"DoubledApostrophes", "'it''s' x", {{K::String, "'it''s'"}, {K::Other, " "}, {K::Word, "x"}}},
        TokenCase{"LiteralOfTwoApostrophes", "''''''", {{K::String, "''''''"}}},
        TokenCase{"ApostropheInTheMiddle", "'a''b'", {{K::String, "'a''b'"}}},
        TokenCase{"AdjacentLiterals", "'a' 'b'", {{K::String, "'a'"}, {K::Other, " "}, {K::String, "'b'"}}},
        TokenCase{"QuotesInsideALiteral", "'say \"hi\" -- /* [x] `y`'", {{K::String, "'say \"hi\" -- /* [x] `y`'"}}},
        TokenCase{"QuotedName", "\"a\"\"b\"", {{K::QuotedName, "\"a\"\"b\""}}},
        TokenCase{"ApostropheInAQuotedName", "\"it's\"", {{K::QuotedName, "\"it's\""}}},
        TokenCase{"BracketName", "[a'b\"c]", {{K::BracketName, "[a'b\"c]"}}},
        TokenCase{"BacktickName", "`a``b'`", {{K::BacktickName, "`a``b'`"}}},
        TokenCase{"LineComment", "-- it's\nx", {{K::LineComment, "-- it's"}, {K::Other, "\n"}, {K::Word, "x"}}},
        TokenCase{"LineCommentAtTheEnd", "x--", {{K::Word, "x"}, {K::LineComment, "--"}}},
        TokenCase{"BlockComment", "/* it's \"x */y", {{K::BlockComment, "/* it's \"x */"}, {K::Word, "y"}}},
        TokenCase{"EmptyBlockComment", "/**/", {{K::BlockComment, "/**/"}}},
        TokenCase{"SlashAfterTheOpening", "/*/ x */", {{K::BlockComment, "/*/ x */"}}},
        TokenCase{"BlockCommentsDoNotNest", "/* /* */ x", {{K::BlockComment, "/* /* */"}, {K::Other, " "}, {K::Word, "x"}}},
        TokenCase{"CommentMarksInsideNames", "\"a--b\" [c/*d]",
                  {{K::QuotedName, "\"a--b\""}, {K::Other, " "}, {K::BracketName, "[c/*d]"}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct OpenCase {
  const char* name;
  const char* sql;
  const char* what;
};
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

class UnterminatedTest : public ::testing::TestWithParam<OpenCase> {};

TEST_P(UnterminatedTest, IsRefusedSayingWhatIsOpenAndWhere) {
  const OpenCase& c = GetParam();
  // The unary plus turns both lambdas into the same function pointer type; as closures they would
  // have different types and could not share one initializer list.
  for (auto run : {+[](std::string_view s) { tokenizeSql(s); }, +[](std::string_view s) { foldIdentifiers(s); }}) {
    try {
      run(c.sql);
      // Reached when nothing was thrown. It records the failure and goes on, so the second
      // function is still tried.
      ADD_FAILURE() << "accepted: " << c.sql;
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Sql);
      EXPECT_NE(std::string(e.what()).find(std::string("unterminated ") + c.what), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("starting at byte"), std::string::npos) << e.what();
    }
  }
}

// A doubled quote at the end does not close: in 'it'' the last two apostrophes stand for one, so
// the literal is still open. The last case has a closed comment before the open literal, and it is
// the literal that must be named.
INSTANTIATE_TEST_SUITE_P(Cases, UnterminatedTest,
                         ::testing::Values(OpenCase{"Literal", "SELECT 'ＡＢＣ", "string literal"},
                                           OpenCase{"LiteralEndingInADoubledApostrophe", "SELECT 'it''", "string literal"},
                                           OpenCase{"QuotedName", "SELECT \"ＳＥＱ", "quoted name"},
                                           OpenCase{"QuotedNameEndingInADoubledQuote", "\"a\"\"", "quoted name"},
                                           OpenCase{"BracketName", "SELECT [ＳＥＱ", "bracketed name"},
                                           OpenCase{"BacktickName", "SELECT `ＳＥＱ", "backquoted name"},
                                           OpenCase{"BlockComment", "SELECT 1 /* it's", "comment"},
                                           OpenCase{"BlockCommentHalfClosed", "SELECT 1 /* x *", "comment"},
                                           OpenCase{"LiteralInsideAComment", "/* x */ 'y", "string literal"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Unterminated, MessageNamesTheByteWhereTheOpenTokenStarts) {
  try {
    tokenizeSql("SELECT 'abc");
    FAIL();
  } catch (const Error& e) {
    // Bytes are counted from 0: SELECT takes 0 to 5, the blank is 6 and the apostrophe is 7. The
    // message ends with the open text itself.
    EXPECT_STREQ(e.what(), "unterminated string literal starting at byte 7 of the SQL text: 'abc");
  }
}

struct FoldCase {
  const char* name;
  const char* sql;
  const char* folded;
};
void PrintTo(const FoldCase& c, std::ostream* os) { *os << c.name; }

class FoldTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldTest, FoldsNamesOnly) { EXPECT_EQ(foldIdentifiers(GetParam().sql), GetParam().folded); }

// Folding can produce signs that would change how the text is read, so the name is requoted to
// stay one name. A ＂ or ｀ that becomes the closing quote of its own name is doubled: "Ａ＂Ｂ" gives
// "A""B". Brackets have no such escape, so [Ａ］Ｂ] becomes "A]B" in double quotes. A bare １８０ would
// turn into a number and 長さ／面積 into a division, so both get quotes.
INSTANTIATE_TEST_SUITE_P(
    Cases, FoldTest,
    ::testing::Values(
        FoldCase{"ApostropheInABlockComment", "INSERT INTO t (ＳＥＱ, 名称) VALUES (/* the user's row */ 10, 'ＡＢＣ')",
                 "INSERT INTO t (SEQ, 名称) VALUES (/* the user's row */ 10, 'ＡＢＣ')"},
        FoldCase{"NameAfterABlockComment", "SELECT ＳＥＱ /* it's */ , ＳＥＱ FROM t",
                 "SELECT SEQ /* it's */ , SEQ FROM t"},
        FoldCase{"NameAfterALineComment", "SELECT ＳＥＱ -- it's\n, ＳＥＱ FROM t", "SELECT SEQ -- it's\n, SEQ FROM t"},
        FoldCase{"CommentsKeepTheirWidth", "SELECT 1 /* ＳＥＱ */ -- ＳＥＱ", "SELECT 1 /* ＳＥＱ */ -- ＳＥＱ"},
        FoldCase{"LiteralsKeepTheirWidth", "SELECT 'ＡＢＣ' || ＳＥＱ", "SELECT 'ＡＢＣ' || SEQ"},
        FoldCase{"DoubledApostrophesInALiteral", "SELECT 'it''s ＡＢＣ', ＳＥＱ", "SELECT 'it''s ＡＢＣ', SEQ"},
        FoldCase{"CommentMarksInALiteral", "WHERE x = 'a--b /*' AND ＳＥＱ = 1", "WHERE x = 'a--b /*' AND SEQ = 1"},
        FoldCase{"QuotedName", "SELECT \"ＳＥＱ\", [ＳＥＱ], `ＳＥＱ`", "SELECT \"SEQ\", [SEQ], `SEQ`"},
        FoldCase{"DoubledQuotesInAQuotedName", "\"ａ\"\"ｂ\" `ａ``ｂ`", "\"a\"\"b\" `a``b`"},
        FoldCase{"QuoteAppearingByFolding", "\"Ａ＂Ｂ\" `Ａ｀`", "\"A\"\"B\" `A```"},
        FoldCase{"BracketAppearingByFolding", "[Ａ］Ｂ]", "\"A]B\""},
        FoldCase{"ApostropheInAQuotedName", "\"ＳＥＱ's\" = 'ＳＥＱ'", "\"SEQ's\" = 'ＳＥＱ'"},
        FoldCase{"LeadingDigitIsQuoted", "SELECT * FROM １８０ WHERE ａ = '１８０'",
                 "SELECT * FROM \"180\" WHERE a = '１８０'"},
        FoldCase{"PunctuationInABareNameIsQuoted", "SELECT 長さ／面積 FROM t", "SELECT \"長さ/面積\" FROM t"},
        FoldCase{"PunctuationInAQuotedName", "SELECT \"長さ／面積\" FROM t", "SELECT \"長さ/面積\" FROM t"},
        FoldCase{"WithoutFullWidthUnchanged", "SELECT \"a\"\"b\" FROM [t] -- x", "SELECT \"a\"\"b\" FROM [t] -- x"}),
    [](const auto& info) { return std::string(info.param.name); });

// The reproductions of the fault through a connection.
class FoldingConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override { db.exec("CREATE TABLE t (ＳＥＱ int, 名称 varchar(20) COLLATE jtext)"); }
  tests::TempDir dir;
  // Declared after dir because its initializer uses dir; it is also destroyed first, so the
  // connection closes while dir still exists.
  Connection db = Connection::openFile(dir / "Q80_fold.mdf", false);
};

TEST_F(FoldingConnectionTest, ApostropheInACommentLeavesTheLiteralAsWritten) {
  db.exec("INSERT INTO t (ＳＥＱ, 名称) VALUES (/* the user's row */ 10, 'ＡＢＣ')");
  Rows r = db.query("SELECT ＳＥＱ /* it's */ , 名称 FROM t -- the user's rows");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].integer("SEQ"), 10);
  EXPECT_EQ(r[0].text("名称"), "ＡＢＣ");
  // Hex is worked out inside the database, so it shows the stored bytes: each full-width letter is
  // three bytes of UTF-8, Ａ being EF BC A1.
  EXPECT_EQ(asText(db.query("SELECT hex(名称) FROM t")[0][0]), "EFBCA1EFBCA2EFBCA3");
}

TEST_F(FoldingConnectionTest, UnterminatedTextIsRefusedAndChangesNothing) {
  db.exec("INSERT INTO t VALUES (1, 'a')");
  // SQLite itself takes a block comment left open at the end of the text as closed, so the UPDATE
  // would run and change the row if the connection did not refuse it beforehand.
  for (const char* sql : {"INSERT INTO t VALUES (2, 'b) /* it's */", "UPDATE t SET 名称 = 'c' /* ＳＥＱ",
                          "DELETE FROM t WHERE \"ＳＥＱ = 1"}) {
    // Single statements and scripts go through different calls, so each text is tried with both.
    EXPECT_THROW(db.exec(sql), Error) << sql;
    EXPECT_THROW(db.execScript(sql), Error) << sql;
  }
  // One row still holding 'a' rules out the insert, the update and the delete together.
  Rows r = db.query("SELECT ＳＥＱ, 名称 FROM t");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].text("名称"), "a");
}

TEST_F(FoldingConnectionTest, NameWithFullWidthPunctuationStaysOneName) {
  // The bare name is folded to "長さ/面積" with quotes. Without them the slash would split it and the
  // CREATE TABLE would be a syntax error.
  db.exec("CREATE TABLE r (長さ／面積 int)");
  db.exec("INSERT INTO r (\"長さ／面積\") VALUES (3)");
  Rows r = db.query("SELECT 長さ／面積 FROM r");
  ASSERT_EQ(r.size(), 1u);
  // The column carries the half-width slash, yet the row below is also asked for it by the
  // full-width spelling.
  EXPECT_EQ(r.columns()[0], "長さ/面積");
  EXPECT_EQ(r[0].integer("長さ／面積"), 3);
  EXPECT_TRUE(db.columnExists("r", "長さ/面積"));
}

}  // namespace
