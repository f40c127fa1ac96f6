#include "platform/db/sql_tokens.h"

#include <string>

#include "platform/db/error.h"
#include "platform/text/width.h"

namespace platform::db {

namespace {

const char* describe(SqlTokenKind kind) {
  switch (kind) {
    case SqlTokenKind::String: return "string literal";
    case SqlTokenKind::QuotedName: return "quoted name";
    case SqlTokenKind::BracketName: return "bracketed name";
    case SqlTokenKind::BacktickName: return "backquoted name";
    case SqlTokenKind::BlockComment: return "comment";
    default: return "token";
  }
}

// The start of the open token, cut on a character boundary, for the message.
std::string excerpt(std::string_view sql, std::size_t start) {
  constexpr std::size_t kMax = 40;
  std::size_t end = start + kMax;
  if (end >= sql.size()) return std::string(sql.substr(start));
  while (end > start && (static_cast<unsigned char>(sql[end]) & 0xC0) == 0x80) --end;
  return std::string(sql.substr(start, end - start)) + "…";
}

[[noreturn]] void refuseOpen(SqlTokenKind kind, std::string_view sql, std::size_t start) {
  throw Error(ErrorKind::Sql, std::string("unterminated ") + describe(kind) + " starting at byte " +
                                  std::to_string(start) + " of the SQL text: " + excerpt(sql, start));
}

// End (one past the closing character) of a token opened at start with close as its closing
// character; doubled: a doubled closing character stands for itself inside.
std::size_t quotedEnd(std::string_view sql, std::size_t start, char close, bool doubled, SqlTokenKind kind) {
  for (std::size_t j = start + 1; j < sql.size(); ++j) {
    if (sql[j] != close) continue;
    if (doubled && j + 1 < sql.size() && sql[j + 1] == close) {
      ++j;
      continue;
    }
    return j + 1;
  }
  refuseOpen(kind, sql, start);
}

// The text between the quotes of a quoted name, with a doubled closing character made single.
std::string unquoted(std::string_view name, char close, bool doubled) {
  std::string out;
  const std::string_view inner = name.substr(1, name.size() - 2);
  for (std::size_t i = 0; i < inner.size(); ++i) {
    out += inner[i];
    if (doubled && inner[i] == close) ++i;
  }
  return out;
}

void appendQuoted(std::string& out, std::string_view name, char open, char close) {
  out += open;
  for (const char c : name) {
    out += c;
    if (c == close) out += c;
  }
  out += close;
}

bool standsBare(std::string_view word) {
  if (word.empty() || (word[0] >= '0' && word[0] <= '9')) return false;
  for (const char c : word)
    if (!isSqlWordByte(static_cast<unsigned char>(c))) return false;
  return true;
}

// A word starting with an ASCII digit is a number and is only folded; any other word is a name.
void appendFoldedWord(std::string& out, std::string_view word) {
  const std::string folded = text::fullAsciiToHalf(word);
  const bool number = word[0] >= '0' && word[0] <= '9';
  if (folded != word && !number && !standsBare(folded)) appendQuoted(out, folded, '"', '"');
  else out += folded;
}

}  // namespace

std::string foldIdentifiers(std::string_view sql) {
  std::string out;
  out.reserve(sql.size());
  for (const SqlToken& t : tokenizeSql(sql)) {
    // Full-width ASCII is EF BC 81..BF, EF BD 80..9E in UTF-8: a token without EF stays as it is.
    if (t.text.find('\xEF') == std::string_view::npos) {
      out += t.text;
      continue;
    }
    switch (t.kind) {
      case SqlTokenKind::Word: appendFoldedWord(out, t.text); break;
      case SqlTokenKind::QuotedName:
        appendQuoted(out, text::fullAsciiToHalf(unquoted(t.text, '"', true)), '"', '"');
        break;
      case SqlTokenKind::BacktickName:
        appendQuoted(out, text::fullAsciiToHalf(unquoted(t.text, '`', true)), '`', '`');
        break;
      case SqlTokenKind::BracketName: {
        // A bracketed name cannot hold "]"; one that folds to hold it is double-quoted instead.
        const std::string name = text::fullAsciiToHalf(unquoted(t.text, ']', false));
        if (name.find(']') == std::string::npos) out += '[' + name + ']';
        else appendQuoted(out, name, '"', '"');
        break;
      }
      default: out += t.text; break;
    }
  }
  return out;
}

std::vector<SqlToken> tokenizeSql(std::string_view sql) {
  std::vector<SqlToken> out;
  const std::size_t n = sql.size();
  std::size_t i = 0;
  while (i < n) {
    const char c = sql[i];
    SqlTokenKind kind = SqlTokenKind::Other;
    std::size_t end = i + 1;
    if (c == '\'') {
      kind = SqlTokenKind::String;
      end = quotedEnd(sql, i, '\'', true, kind);
    } else if (c == '"') {
      kind = SqlTokenKind::QuotedName;
      end = quotedEnd(sql, i, '"', true, kind);
    } else if (c == '`') {
      kind = SqlTokenKind::BacktickName;
      end = quotedEnd(sql, i, '`', true, kind);
    } else if (c == '[') {
      kind = SqlTokenKind::BracketName;
      end = quotedEnd(sql, i, ']', false, kind);
    } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
      kind = SqlTokenKind::LineComment;
      end = sql.find('\n', i);
      if (end == std::string_view::npos) end = n;
    } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      kind = SqlTokenKind::BlockComment;
      end = sql.find("*/", i + 2);
      if (end == std::string_view::npos) refuseOpen(kind, sql, i);
      end += 2;
    } else if (isSqlWordByte(static_cast<unsigned char>(c))) {
      kind = SqlTokenKind::Word;
      while (end < n && isSqlWordByte(static_cast<unsigned char>(sql[end]))) ++end;
    }
    if (kind == SqlTokenKind::Other && !out.empty() && out.back().kind == SqlTokenKind::Other) {
      const std::size_t start = static_cast<std::size_t>(out.back().text.data() - sql.data());
      out.back().text = sql.substr(start, end - start);
    } else {
      out.push_back({kind, sql.substr(i, end - i)});
    }
    i = end;
  }
  return out;
}

std::string quotedIdentifier(std::string_view name) {
  std::string q = "\"";
  for (char c : name) {
    q += c;
    if (c == '"') q += '"';
  }
  return q + "\"";
}

}  // namespace platform::db
