/*
 * Turns a script into the list of table and index changes it makes. tableChanges cuts the script
 * at its statement-ending semicolons and hands each piece to changeOf, which tokenizes it again
 * and matches its leading words against CREATE, ALTER or DROP of a table or index. A piece that
 * does not match is skipped. Both rely on token texts being views into the text passed in, so
 * address differences serve as offsets for cutting.
 */
#include "platform/db/postgres/table_changes.h"

#include <optional>

#include "platform/db/sql_tokens.h"

namespace platform::db::postgres {

namespace {

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool isName(const SqlToken& t) {
  return t.kind == SqlTokenKind::Word || t.kind == SqlTokenKind::QuotedName || t.kind == SqlTokenKind::BracketName ||
         t.kind == SqlTokenKind::BacktickName;
}

// A doubled closing quote inside the name becomes one, so "a""b" gives a"b. Bracket names lose
// only their outer pair.
std::string unquoted(const SqlToken& t) {
  if (t.kind == SqlTokenKind::Word || t.text.size() < 2) return std::string(t.text);
  const char close = t.text.back();
  std::string out;
  const std::string_view inner = t.text.substr(1, t.text.size() - 2);
  for (std::size_t i = 0; i < inner.size(); ++i) {
    out += inner[i];
    if (t.kind != SqlTokenKind::BracketName && inner[i] == close && i + 1 < inner.size() && inner[i + 1] == close) ++i;
  }
  return out;
}

std::string_view trimmed(std::string_view s) {
  const std::size_t b = s.find_first_not_of(" \t\r\n");
  // Blank text has to leave here, since substr from npos throws.
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// One statement (no ';' outside its literals).
std::optional<TableChange> changeOf(std::string_view sql) {
  const std::vector<SqlToken> tokens = tokenizeSql(sql);
  // The tokens that carry meaning: names, words and punctuation, without blanks and comments.
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const SqlToken& t = tokens[i];
    if (t.kind == SqlTokenKind::LineComment || t.kind == SqlTokenKind::BlockComment) continue;
    if (t.kind == SqlTokenKind::Other && trimmed(t.text).empty()) continue;
    at.push_back(i);
  }
  std::size_t k = 0;
  // Gives an empty string past the end and for quoted names, so keyword tests need no bounds check
  // and a table named "IF" in quotes is not read as the keyword.
  auto word = [&](std::size_t j) -> std::string {
    return j < at.size() && tokens[at[j]].kind == SqlTokenKind::Word ? upper(tokens[at[j]].text) : std::string();
  };
  const std::string verb = word(k++);
  // A piece of only blanks or comments has no verb and ends here, so at[0] exists further down.
  if (verb != "CREATE" && verb != "ALTER" && verb != "DROP") return std::nullopt;
  if (verb == "CREATE" && word(k) == "UNIQUE") ++k;
  const std::string object = word(k++);
  if (object != "TABLE" && object != "INDEX") return std::nullopt;  // a temporary table, a view, a trigger
  if (verb == "ALTER" && object != "TABLE") return std::nullopt;
  if (word(k) == "IF") {
    ++k;
    if (word(k) == "NOT") ++k;
    if (word(k) != "EXISTS") return std::nullopt;
    ++k;
  }
  if (k >= at.size() || !isName(tokens[at[k]])) return std::nullopt;
  TableChange change;
  change.kind = verb == "CREATE" ? (object == "TABLE" ? "table" : "index") : "change";
  change.name = unquoted(tokens[at[k]]);
  std::string text(sql);
  // database.name: the database goes from the text, which the database's own file runs.
  if (k + 2 < at.size() && trimmed(tokens[at[k + 1]].text) == "." && isName(tokens[at[k + 2]])) {
    const std::string database = change.name;
    change.name = unquoted(tokens[at[k + 2]]);
    if (upper(database) == "TEMP" || upper(database) == "TEMPORARY") return std::nullopt;
    // For main the field stays empty, yet the qualifier is still cut from the text below.
    if (upper(database) != "MAIN") change.database = database;
    const SqlToken& first = tokens[at[k]];
    const SqlToken& dot = tokens[at[k + 1]];
    // In CREATE TABLE main.t (a) the name starts at 13 and the dot stands at 17, so 13 up to 18 is
    // erased and CREATE TABLE t (a) remains. The dot is searched for because its token may carry
    // blanks.
    const std::size_t from = static_cast<std::size_t>(first.text.data() - sql.data());
    const std::size_t to = static_cast<std::size_t>(dot.text.data() - sql.data()) + dot.text.find('.') + 1;
    // The cut lies behind the first word, so that word's offset in sql still fits the shortened
    // text.
    text.erase(from, to - from);
  }
  // From its first word on: comments before it are no part of the statement.
  change.statement = std::string(trimmed(std::string_view(text).substr(static_cast<std::size_t>(tokens[at[0]].text.data() - sql.data()))));
  return change;
}

}  // namespace

std::vector<TableChange> tableChanges(std::string_view sql) {
  std::vector<TableChange> out;
  std::size_t start = 0;
  auto take = [&](std::size_t end) {
    if (auto c = changeOf(sql.substr(start, end - start))) out.push_back(std::move(*c));
    start = end + 1;
  };
  for (const SqlToken& t : tokenizeSql(sql)) {
    // Comments and quoted names are tokens of other kinds, so a semicolon inside them ends
    // nothing.
    if (t.kind != SqlTokenKind::Other) continue;
    const std::size_t offset = static_cast<std::size_t>(t.text.data() - sql.data());
    for (std::size_t i = 0; i < t.text.size(); ++i)
      if (t.text[i] == ';') take(offset + i);
  }
  // The last statement may lack its semicolon.
  if (start < sql.size()) take(sql.size());
  return out;
}

}  // namespace platform::db::postgres
