#pragma once
// A small tokenizer of SQL text, just fine enough to tell where names may stand: string
// literals, quoted names and comments are single tokens, so nothing inside them is taken for
// SQL. The identifier folding of the layer walks these tokens.
#include <string>
#include <string_view>
#include <vector>

namespace platform::db {

enum class SqlTokenKind {
  Word,          // a bare name, keyword or number: ASCII letters, digits, _ and $, and any non-ASCII
  String,        // '…' with '' for an apostrophe inside
  QuotedName,    // "…" with "" inside
  BracketName,   // […], no escape inside
  BacktickName,  // `…` with `` inside
  LineComment,   // -- up to the end of the line (the line break is not part of it)
  BlockComment,  // /* … */ (not nested)
  Other,         // a run of anything else: blanks, operators, punctuation
};

struct SqlToken {
  SqlTokenKind kind;
  std::string_view text;  // a view into the tokenized text
};

// Splits sql into tokens whose texts, put together, give sql back unchanged. A string literal,
// quoted name or block comment left open at the end throws Error (ErrorKind::Sql) saying
// what is open and where it starts.
std::vector<SqlToken> tokenizeSql(std::string_view sql);

// Full-width ASCII (U+FF01..U+FF5E) to half-width in the names of SQL text: bare words and
// quoted, bracketed and backquoted names. String literals and comments stay as they are. The
// folding never changes where a token starts or ends: a bare word whose folded form could not
// stand bare (１８０ → 180, 長さ／面積 → 長さ/面積) is double-quoted, and a quote character that
// appears by folding inside a quoted name is doubled. Throws as tokenizeSql does.
std::string foldIdentifiers(std::string_view sql);

// A name in double quotes, its own double quotes doubled: any table or column name as text of
// a statement, on both engines (a name read from a file included).
std::string quotedIdentifier(std::string_view name);

// Whether c can stand in a bare word.
inline bool isSqlWordByte(unsigned char c) {
  return c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
         c == '$';
}

}  // namespace platform::db
