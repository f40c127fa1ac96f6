#include "estimator/data/ddl.h"

#include <cctype>

#include "platform/text/width.h"

namespace estimator::data {

namespace {

std::string_view trimmed(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

std::string trim(std::string_view s) { return std::string(trimmed(s)); }

std::string unquote(std::string_view s) {
  std::string t = trim(s);
  if (t.size() >= 2 && ((t.front() == '"' && t.back() == '"') || (t.front() == '[' && t.back() == ']') ||
                        (t.front() == '`' && t.back() == '`')))
    return t.substr(1, t.size() - 2);
  return t;
}

// Splits at commas that are not inside parentheses.
std::vector<std::string> topLevelItems(std::string_view body) {
  std::vector<std::string> items;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (c == '(') ++depth;
    else if (c == ')') --depth;
    else if (c == ',' && depth == 0) {
      items.push_back(trim(body.substr(start, i - start)));
      start = i + 1;
    }
  }
  std::string last = trim(body.substr(start));
  if (!last.empty()) items.push_back(last);
  return items;
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The first word of s and the rest, as views of s; a quoted first word keeps its quotes.
std::pair<std::string_view, std::string_view> wordOf(std::string_view s) {
  const std::string_view t = trimmed(s);
  if (t.empty()) return {};
  std::size_t end = 0;
  if (t[0] == '"' || t[0] == '[' || t[0] == '`') {
    const char close = t[0] == '[' ? ']' : t[0];
    end = t.find(close, 1);
    end = end == std::string_view::npos ? t.size() : end + 1;
  } else {
    while (end < t.size() && !std::isspace(static_cast<unsigned char>(t[end])) && t[end] != '(') ++end;
  }
  return {t.substr(0, end), trimmed(t.substr(end))};
}

std::pair<std::string, std::string> firstWord(std::string_view s) {
  const auto [word, rest] = wordOf(s);
  return {std::string(word), std::string(rest)};
}

std::vector<std::string> nameList(std::string_view inParens) {
  std::vector<std::string> out;
  const std::size_t open = inParens.find('(');
  const std::size_t close = inParens.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return out;
  for (const std::string& item : topLevelItems(inParens.substr(open + 1, close - open - 1)))
    out.push_back(unquote(item));
  return out;
}

}  // namespace

std::vector<std::string> splitStatements(std::string_view script) {
  std::vector<std::string> out;
  std::string current;
  const std::size_t n = script.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char c = script[i];
    if (c == '-' && i + 1 < n && script[i + 1] == '-') {
      while (i < n && script[i] != '\n') ++i;
      current += '\n';
      continue;
    }
    if (c == '\'' || c == '"') {
      const std::size_t j = script.find(c, i + 1);
      const std::size_t end = j == std::string_view::npos ? n : j + 1;
      current.append(script.substr(i, end - i));
      i = end - 1;
      continue;
    }
    if (c == ';') {
      std::string t = trim(current);
      if (!t.empty()) out.push_back(t);
      current.clear();
      continue;
    }
    current += c;
  }
  std::string t = trim(current);
  if (!t.empty()) out.push_back(t);
  return out;
}

std::optional<TableDef> parseCreateTable(std::string_view statement) {
  // Comments go first, so that a commented line never reads as a column.
  const std::vector<std::string> parts = splitStatements(statement);
  if (parts.empty()) return std::nullopt;
  const std::string& stmt = parts.front();
  auto [w1, r1] = firstWord(stmt);
  auto [w2, r2] = firstWord(r1);
  if (upper(w1) != "CREATE" || upper(w2) != "TABLE") return std::nullopt;
  auto [name, rest] = firstWord(r2);
  const std::size_t open = rest.find('(');
  const std::size_t close = rest.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return std::nullopt;
  TableDef t;
  t.name = unquote(name);
  t.statement = stmt;
  for (const std::string& item : topLevelItems(std::string_view(rest).substr(open + 1, close - open - 1))) {
    auto [head, tail] = firstWord(item);
    std::string h = upper(head);
    if (h == "CONSTRAINT") {
      auto [cname, ctail] = firstWord(tail);
      (void)cname;
      auto [kind, ktail] = firstWord(ctail);
      h = upper(kind);
      tail = ktail;
    }
    if (h == "PRIMARY") {
      t.primaryKey = nameList(tail);
      continue;
    }
    if (h == "UNIQUE") {
      t.unique.push_back(nameList(tail));
      continue;
    }
    ColumnDef c;
    c.name = unquote(head);
    c.definition = tail;
    auto [type, typeRest] = firstWord(tail);
    c.declType = type;
    if (!typeRest.empty() && typeRest[0] == '(') {  // "varchar (3)"
      const std::size_t e = typeRest.find(')');
      c.declType += typeRest.substr(0, e + 1);
    }
    const std::string u = upper(tail);
    c.notNull = u.find("NOT NULL") != std::string::npos;
    const std::size_t col = u.find("COLLATE");
    if (col != std::string::npos) c.collation = firstWord(std::string_view(tail).substr(col + 7)).first;
    t.columns.push_back(std::move(c));
  }
  return t;
}

std::string createdTableName(std::string_view statement) {
  const auto [w1, r1] = wordOf(statement);
  const auto [w2, r2] = wordOf(r1);
  if (upper(w1) != "CREATE" || upper(w2) != "TABLE") return {};
  return unquote(wordOf(r2).first);
}

std::vector<TableDef> tablesOf(std::string_view script) {
  std::vector<TableDef> out;
  for (const std::string& s : splitStatements(script))
    if (auto t = parseCreateTable(s)) out.push_back(std::move(*t));
  return out;
}

std::string nameKey(std::string_view name) {
  std::string folded = platform::text::fullAsciiToHalf(name);
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

ValueKind valueKindOf(std::string_view declType) {
  std::string t;
  for (char c : declType) t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (t.find("int") != std::string::npos || t == "bit") return ValueKind::Integer;
  if (t.find("money") != std::string::npos || t.find("real") != std::string::npos || t.find("float") != std::string::npos ||
      t.find("numeric") != std::string::npos || t.find("decimal") != std::string::npos)
    return ValueKind::Decimal;
  return ValueKind::Text;
}

}  // namespace estimator::data
