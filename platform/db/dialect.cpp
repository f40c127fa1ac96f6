#include "platform/db/dialect.h"

#include <algorithm>
#include <deque>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/db/error.h"
#include "platform/db/sql_tokens.h"
#include "platform/text/width.h"

namespace platform::db {

namespace {

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool isBlank(const SqlToken& t) {
  if (t.kind == SqlTokenKind::LineComment || t.kind == SqlTokenKind::BlockComment) return true;
  if (t.kind != SqlTokenKind::Other) return false;
  return std::all_of(t.text.begin(), t.text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

bool allDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The text of a single-quoted literal token, unquoted.
std::string literalText(std::string_view quoted) {
  std::string out;
  for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
    out += quoted[i];
    if (quoted[i] == '\'') ++i;
  }
  return out;
}

std::string quoteLiteral(std::string_view s) {
  std::string out = "'";
  for (char c : s) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

class Translator {
 public:
  Translator(std::string_view sql, bool orderKeys, const SchemaAliases* aliases)
      : folded_(foldIdentifiers(sql)), tokens_(tokenizeSql(folded_)), orderKeys_(orderKeys) {
    if (aliases && !aliases->empty()) renameAliases(*aliases);
    // Sort keys stand in ORDER BY items only where the server takes an expression there: not
    // after UNION and the like, not with DISTINCT (whose ORDER BY names what it selects), not for
    // the name of an output column.
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
      if (tokens_[i].kind != SqlTokenKind::Word) continue;
      const std::string w = upper(tokens_[i].text);
      if (w == "UNION" || w == "INTERSECT" || w == "EXCEPT" || w == "DISTINCT") orderKeys_ = false;
      if (w == "AS")
        if (const std::size_t n = next(i); n < tokens_.size()) outputNames_.push_back(nameKey(tokens_[n].text));
    }
  }

  // A name that is another name of a schema (an attached database's alias) becomes the schema,
  // quoted, before anything else looks at the tokens: the statement reads as if written so.
  void renameAliases(const SchemaAliases& aliases) {
    for (SqlToken& t : tokens_) {
      std::string_view name;
      if (t.kind == SqlTokenKind::QuotedName && t.text.size() >= 2) name = t.text.substr(1, t.text.size() - 2);
      else if (t.kind == SqlTokenKind::Word) name = t.text;
      if (name.empty()) continue;
      const std::string key = nameKey(name);
      const auto it = std::find_if(aliases.begin(), aliases.end(), [&](const auto& a) { return a.first == key; });
      if (it == aliases.end()) continue;
      t.kind = SqlTokenKind::QuotedName;
      t.text = renamed_.emplace_back("\"" + it->second + "\"");
    }
  }

  std::string run() {
    for (i_ = 0; i_ < tokens_.size(); ++i_) step();
    while (!likes_.empty()) closeLike();
    while (!orders_.empty()) endOrder();
    if (onConflict_) closeInsert();
    return out_;
  }

 private:
  // The index of the next token after i that is not blank, or tokens_.size().
  std::size_t next(std::size_t i) const {
    for (++i; i < tokens_.size() && isBlank(tokens_[i]); ++i) {
    }
    return i;
  }
  bool wordAt(std::size_t i, std::string_view w) const {
    return i < tokens_.size() && tokens_[i].kind == SqlTokenKind::Word && upper(tokens_[i].text) == w;
  }
  bool otherStartsWith(std::size_t i, char c) const {
    return i < tokens_.size() && tokens_[i].kind == SqlTokenKind::Other && !tokens_[i].text.empty() &&
           tokens_[i].text.front() == c;
  }

  // A name as the output columns are compared: unquoted, ASCII letters in lower case.
  static std::string nameKey(std::string_view name) {
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    std::string out(name);
    for (char& c : out)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
  }

  void step() {
    if (orderStart_ && !orders_.empty()) {
      orders_.back().start = out_.size();
      orderStart_ = false;
    }
    const SqlToken& t = tokens_[i_];
    switch (t.kind) {
      case SqlTokenKind::Other: return other(t.text);
      case SqlTokenKind::Word: return word(t.text);
      case SqlTokenKind::QuotedName: return quotedName(t.text);
      default: out_ += t.text; return;
    }
  }

  // Parameters: ?N keeps its number, a bare ? takes the next one. Parentheses are counted to
  // close a rewritten printf call and to end a table's column list.
  void other(std::string_view text) {
    for (std::size_t k = 0; k < text.size(); ++k) {
      const char c = text[k];
      if (!likes_.empty() && likes_.back().depth == depth_ &&
          (c == ')' || c == ',' || c == ';' || c == '=' || c == '<' || c == '>' || (c == '!' && k + 1 < text.size() && text[k + 1] == '=')))
        closeLike();
      if (c == ';') {
        while (!likes_.empty()) closeLike();
        while (!orders_.empty()) endOrder();
        if (onConflict_) closeInsert();
        first_.clear();
        overriding_ = false;
        subqueries_.clear();
      }
      if (c == '(') {
        ++depth_;
        if (text.find_first_not_of(" \t\r\n") == k && (lastWordWas("FROM") || lastWordWas("JOIN"))) subqueries_.push_back(depth_);
        if (tableBody_ && tableDepth_ == 0 && !lastWordWas("AS")) tableDepth_ = depth_;
      } else if (c == ',' && !orders_.empty() && orders_.back().depth == depth_) {
        endOrderItem();
        orders_.back().start = out_.size() + 1;  // after the comma
      } else if (c == ')') {
        if (!orders_.empty() && orders_.back().depth == depth_) endOrder();
        if (!subqueries_.empty() && subqueries_.back() == depth_) {
          subqueries_.pop_back();
          // The server names every subquery of FROM; the embedded engine needs none.
          if (!aliasFollows(text.substr(k + 1))) {
            out_ += ") AS vudadi_from" + std::to_string(++aliases_);
            --depth_;
            continue;
          }
        }
        if (!casts_.empty() && casts_.back().depth == depth_) casts_.pop_back();
        if (!printfs_.empty() && printfs_.back().depth == depth_) {
          out_ += " AS text), " + printfs_.back().width;
          printfs_.pop_back();
        }
        if (tableDepth_ == depth_ && tableBody_) {
          out_ += ", rowid bigint GENERATED BY DEFAULT AS IDENTITY UNIQUE";
          tableBody_ = false;
        }
        --depth_;
      }
      if (c != '?') {
        out_ += c;
        continue;
      }
      out_ += '$';
      const bool numbered = k + 1 == text.size() && i_ + 1 < tokens_.size() &&
                            tokens_[i_ + 1].kind == SqlTokenKind::Word && allDigits(tokens_[i_ + 1].text);
      if (numbered) {
        maxParam_ = std::max(maxParam_, std::stoi(std::string(tokens_[i_ + 1].text)));
      } else {
        out_ += std::to_string(++maxParam_);
      }
    }
  }

  void word(std::string_view text) {
    const std::string w = upper(text);
    if (!likes_.empty() && likes_.back().depth == depth_ && likePatternEnds(w)) {
      if (w == "ESCAPE" && !likes_.back().escape) {
        // The escape character becomes the second argument of like_escape.
        while (!out_.empty() && std::isspace(static_cast<unsigned char>(out_.back()))) out_.pop_back();
        out_ += ',';
        likes_.back().escape = true;
        return;
      }
      closeLike();
    }
    if (first_.empty()) {
      first_ = w;
      ddl_ = w == "CREATE" || w == "ALTER";
    }
    if (!orders_.empty() && orders_.back().depth == depth_) {
      Order& o = orders_.back();
      for (const char* end : {"LIMIT", "OFFSET", "UNION", "EXCEPT", "INTERSECT", "WINDOW", "FOR"})
        if (w == end) endOrder();
      if (w == "DESC") o.desc = true;
      if (w == "NULLS") o.nulls = true;
      if ((w == "DESC" || w == "ASC" || w == "NULLS") && o.exprEnd == std::string::npos) o.exprEnd = out_.size();
      if (w != "DESC" && w != "ASC" && w != "NULLS" && w != "FIRST" && w != "LAST") {
        o.rowid = o.words == 0 && w == "ROWID";
        ++o.words;
      }
    }
    if (w == "BY" && lastWordWas("ORDER")) {
      orders_.push_back({depth_});
      orderStart_ = true;  // the item starts with the next token
    }
    if (w == "IFNULL" && otherStartsWith(next(i_), '(')) {
      out_ += "coalesce";
    } else if (allDigits(text) && (lastWordWas("WHERE") || lastWordWas("HAVING")) && endsCondition(next(i_))) {
      // WHERE 0, WHERE 1: the server's conditions take booleans only.
      out_ += text.find_first_not_of('0') == std::string_view::npos ? "false" : "true";
    } else if (w == "TEMP" && i_ + 1 < tokens_.size() && otherStartsWith(i_ + 1, '.')) {
      out_ += "pg_temp";  // the session's own schema of temporary tables
    } else if (w == "IS" && isComparison(next(i_))) {
      // x IS [NOT] y of a value y: the server's IS takes only NULL, TRUE and FALSE.
      if (wordAt(next(i_), "NOT")) {
        out_ += "IS DISTINCT FROM";
        i_ = next(i_);
      } else {
        out_ += "IS NOT DISTINCT FROM";
      }
    } else if (w == "CAST" && otherStartsWith(next(i_), '(')) {
      casts_.push_back({depth_ + 1, out_.size()});
      out_ += text;
    } else if (w == "AS" && !casts_.empty() && casts_.back().depth == depth_ && castType(next(i_))) {
    } else if (w == "TYPEOF" && otherStartsWith(next(i_), '(')) {
      out_ += "public.vudadi_typeof";
    } else if (w == "PRAGMA_TABLE_INFO" && otherStartsWith(next(i_), '(')) {
      out_ += "public.vudadi_table_info";
    } else if (w == "SELECT" && first_ == "INSERT" && depth_ == 0 && !overriding_) {
      // The rows' rowids are not the new table's: a SELECT * brings the source's along.
      out_ += "OVERRIDING USER VALUE ";
      out_ += text;
      overriding_ = true;
    } else if (w == "SQLITE_SCHEMA" || w == "SQLITE_MASTER") {
      out_ += "vudadi_objects";
    } else if (w == "REAL") {
      out_ += "double precision";
    } else if (w == "INTEGER") {
      out_ += "bigint";
    } else if (w == "INSERT" && wordAt(next(i_), "OR")) {
      const std::size_t what = next(next(i_));
      if (!wordAt(what, "IGNORE")) throw Error(ErrorKind::Sql, "INSERT OR … other than IGNORE has no counterpart: " + folded_);
      out_ += text;
      i_ = what;
      onConflict_ = true;
    } else if (w == "BEGIN" && (wordAt(next(i_), "IMMEDIATE") || wordAt(next(i_), "EXCLUSIVE"))) {
      out_ += text;
      i_ = next(i_);
    } else if (w == "NOT" && wordAt(next(i_), "LIKE")) {
      i_ = next(i_);
      like("OPERATOR(public.!~~~)");
    } else if (w == "LIKE") {
      like("OPERATOR(public.~~~)");
    } else if (w == "NOT" && wordAt(next(i_), "GLOB")) {
      i_ = next(i_);
      glob("!~");
    } else if (w == "GLOB") {
      glob("~");
    } else if (w == "PRINTF" && otherStartsWith(next(i_), '(')) {
      printfCall(text);
    } else if (w == "COLLATE" && !ddl_ && wordAt(next(i_), "JTEXT")) {
      // A query's text collation is a cast to the server's text type, whose comparisons fold; it
      // binds to the operand before it, as COLLATE does.
      while (!out_.empty() && std::isspace(static_cast<unsigned char>(out_.back()))) out_.pop_back();
      out_ += "::public.jtext";
      i_ = next(i_);
    } else if (w == "BINARY" && lastWordWas("COLLATE")) {
      out_ += "\"C\"";  // byte order, which is the embedded engine's BINARY (also the text type's)
    } else if (w == "PRAGMA") {
      throw Error(ErrorKind::Sql, "PRAGMA has no counterpart on the server engine: " + folded_);
    } else if (ddl_ && ddlWord(w)) {
    } else if (text.size() > kServerNameBytes) {
      // Unquoted, the server would fold ASCII letters to lower case first.
      std::string lower(text);
      for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      out_ += '"' + postgresIdentifier(lower) + '"';
    } else {
      out_ += text;
    }
  }

  // The server keeps the capitals of a quoted name, which the embedded engine compares without
  // case: quoted names lose them as bare ones do (a collation's name excepted).
  void quotedName(std::string_view text) {
    if (lastWordWas("COLLATE")) {
      out_ += text;
      return;
    }
    std::string name;
    for (std::size_t k = 1; k + 1 < text.size(); ++k) {
      name += text[k];
      if (text[k] == '"') ++k;
    }
    for (char& c : name)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (name.size() <= kServerNameBytes) {
      out_ += '"';
      for (char c : name) {
        out_ += c;
        if (c == '"') out_ += '"';
      }
      out_ += '"';
      return;
    }
    std::string mapped;
    for (char c : postgresIdentifier(name)) {
      mapped += c;
      if (c == '"') mapped += '"';
    }
    out_ += '"' + mapped + '"';
  }

  // After a text type at i_: its bound, if any, then COLLATE jtext. The index of the jtext word,
  // or 0 when the column has another collation or none.
  std::size_t jtextCollationAfterType() const {
    // Whether token k is c with blanks around it only.
    auto only = [&](std::size_t k, char c) {
      if (k >= tokens_.size() || tokens_[k].kind != SqlTokenKind::Other) return false;
      std::string_view t = tokens_[k].text;
      const auto first = t.find_first_not_of(" \t\r\n");
      return first != std::string_view::npos && t[first] == c && t.find_first_not_of(" \t\r\n", first + 1) == std::string_view::npos;
    };
    std::size_t at = next(i_);
    if (only(at, '(') && at + 2 < tokens_.size() && allDigits(tokens_[at + 1].text) && only(at + 2, ')')) at = next(at + 2);
    if (!wordAt(at, "COLLATE") || !wordAt(next(at), "JTEXT")) return 0;
    return next(at);
  }

  bool ddlWord(const std::string& w) {
    if (const std::size_t jtext = (w == "VARCHAR" || w == "TEXT") ? jtextCollationAfterType() : 0) {
      // A text column under the text collation is of the server's text type, whose every
      // comparison, sort, group and index goes by the key (textTypeSql); its bound goes as
      // varchar's does.
      out_ += "public.jtext";
      i_ = jtext;
    } else if (w == "MONEY") {
      out_ += "numeric(19,4)";
    } else if (w == "TINYINT" || w == "BIT") {
      out_ += "smallint";
    } else if (w == "DATETIME") {
      out_ += "text";
    } else if (w == "VARCHAR") {
      out_ += "varchar";
      skipBound();
    } else if (w == "JTEXT" && lastWordWas("COLLATE")) {
      out_ += "\"C\"";  // another type than a text under the text collation (char(n)): bytes
    } else if (w == "TABLE" && first_ == "CREATE") {
      out_ += tokens_[i_].text;
      tableBody_ = true;
    } else if (w == "CONSTRAINT" && tableBody_ && tableDepth_ != 0 && next(i_) < tokens_.size()) {
      // A constraint's name is a table's own on the embedded engine; on the server a key's name
      // is its index's, one per schema, so a table made beside another (an upgrade's rebuild)
      // would clash. The server names the constraint itself.
      i_ = next(i_);
    } else {
      return false;
    }
    return true;
  }

  // CAST(e AS INTEGER) and CAST(e AS REAL) of a text read its leading number, 0 when there is
  // none, as the embedded engine does; the server would refuse the text. Other casts stay.
  bool castType(std::size_t type) {
    if (type >= tokens_.size() || tokens_[type].kind != SqlTokenKind::Word) return false;
    const std::string t = upper(tokens_[type].text);
    const char* fn = t == "INTEGER" || t == "INT" || t == "BIGINT" ? "public.vudadi_int"
                     : t == "REAL" || t == "FLOAT" || t == "DOUBLE" ? "public.vudadi_real" : nullptr;
    if (!fn) return false;
    out_.replace(casts_.back().at, 4, fn);
    // What stood between the operand and AS (its blanks) goes; the parenthesis closes the call.
    while (!out_.empty() && std::isspace(static_cast<unsigned char>(out_.back()))) out_.pop_back();
    i_ = type;
    if (t == "DOUBLE" && wordAt(next(i_), "PRECISION")) i_ = next(i_);
    casts_.pop_back();
    return true;
  }

  bool isComparison(std::size_t at) const {
    if (wordAt(at, "NOT")) at = next(at);
    for (const char* w : {"NULL", "TRUE", "FALSE", "DISTINCT", "NOT"})
      if (wordAt(at, w)) return false;
    return at < tokens_.size();
  }

  // Whether a condition's term ends before token at: the statement, a bracket or a clause ends,
  // or AND/OR joins the next term.
  bool endsCondition(std::size_t at) const {
    if (at >= tokens_.size()) return true;
    if (tokens_[at].kind == SqlTokenKind::Other) {
      const std::string_view o = tokens_[at].text;
      const auto k = o.find_first_not_of(" \t\r\n");
      return k == std::string_view::npos || o[k] == ')' || o[k] == ';';
    }
    for (const char* w : {"AND", "OR", "ORDER", "GROUP", "LIMIT", "UNION", "EXCEPT", "INTERSECT"})
      if (wordAt(at, w)) return true;
    return false;
  }

  // Whether a name for the subquery just closed follows: rest is what its token holds after
  // the bracket.
  bool aliasFollows(std::string_view rest) const {
    if (rest.find_first_not_of(" \t\r\n") != std::string_view::npos) return false;
    const std::size_t at = next(i_);
    if (at >= tokens_.size()) return false;
    if (tokens_[at].kind == SqlTokenKind::QuotedName) return true;
    if (tokens_[at].kind != SqlTokenKind::Word) return false;
    for (const char* w : {"WHERE", "GROUP", "ORDER", "LIMIT", "JOIN", "LEFT", "RIGHT", "INNER", "CROSS", "FULL", "NATURAL", "ON",
                          "UNION", "EXCEPT", "INTERSECT", "HAVING", "WINDOW", "USING"})
      if (wordAt(at, w)) return false;
    return true;
  }

  bool lastWordWas(std::string_view w) const {
    for (std::size_t k = i_; k-- > 0;) {
      if (isBlank(tokens_[k])) continue;
      return tokens_[k].kind == SqlTokenKind::Word && upper(tokens_[k].text) == w;
    }
    return false;
  }

  // varchar(n): the bound is dropped with its parentheses.
  void skipBound() {
    const std::size_t open = next(i_);
    if (open >= tokens_.size() || tokens_[open].kind != SqlTokenKind::Other) return;
    const std::string_view o = tokens_[open].text;
    const auto lp = o.find_first_not_of(" \t\r\n");
    if (lp == std::string_view::npos || o[lp] != '(' || o.find_first_not_of(" \t\r\n", lp + 1) != std::string_view::npos) return;
    const std::size_t num = open + 1;
    if (num + 1 >= tokens_.size() || !allDigits(tokens_[num].text) || tokens_[num + 1].kind != SqlTokenKind::Other ||
        tokens_[num + 1].text.front() != ')')
      return;
    out_ += o.substr(0, lp);
    // What follows the bound may close the table's column list too.
    i_ = num + 1;
    other(tokens_[num + 1].text.substr(1));
  }

  // x LIKE p [ESCAPE e] → x OPERATOR(public.~~~) like_escape(p, e): the embedded engine's LIKE
  // folds ASCII letters only (the server's ILIKE would fold what its locale folds: full-width
  // letters too) and knows no escape character unless one is given (the server's is the
  // backslash, so like_escape(p, '') doubles those). The operator has the precedence of any
  // operator, above LIKE's, so its left operand is LIKE's; the pattern, which would be cut at
  // the first operator, is the call's argument up to where it ends.
  void like(std::string_view op) {
    out_ += op;
    out_ += " like_escape(";
    likes_.push_back({depth_});
    while (i_ + 1 < tokens_.size() && isBlank(tokens_[i_ + 1])) ++i_;
    if (i_ + 1 < tokens_.size() && tokens_[i_ + 1].kind == SqlTokenKind::Other) {
      const std::string_view o = tokens_[++i_].text;
      other(o.substr(o.find_first_not_of(" \t\r\n")));
    }
  }
  bool likePatternEnds(const std::string& w) {
    Like& l = likes_.back();
    if (w == "CASE") ++l.cases;
    if (w == "END" && l.cases > 0) {
      --l.cases;
      return false;
    }
    if (l.cases > 0) return false;
    for (const char* end : {"AND", "OR", "ESCAPE", "WHEN", "THEN", "ELSE", "END", "IS", "NOT", "IN", "BETWEEN", "LIKE", "GLOB", "ISNULL", "NOTNULL",
                            "ORDER", "GROUP", "HAVING", "LIMIT", "OFFSET", "UNION", "EXCEPT", "INTERSECT", "FROM", "WHERE", "ASC", "DESC",
                            "AS", "ON", "JOIN", "LEFT", "INNER", "CROSS", "WINDOW"})
      if (w == end) return true;
    return false;
  }
  void closeLike() {
    std::size_t end = out_.size();
    while (end > 0 && std::isspace(static_cast<unsigned char>(out_[end - 1]))) --end;
    out_.insert(end, likes_.back().escape ? ")" : ", '')");
    likes_.pop_back();
  }

  void glob(std::string_view op) {
    const std::size_t pat = next(i_);
    if (pat >= tokens_.size() || tokens_[pat].kind != SqlTokenKind::String)
      throw Error(ErrorKind::Sql, "GLOB needs a literal pattern on the server engine: " + folded_);
    out_ += op;
    out_ += ' ';
    out_ += quoteLiteral(globToRegex(literalText(tokens_[pat].text)));
    i_ = pat;
  }

  // printf('%Nd', e) → lpad(CAST(e AS text), N): the one form the code uses. The argument is
  // translated as it comes; the call's closing parenthesis ends the cast.
  void printfCall(std::string_view text) {
    const std::size_t open = next(i_);
    const std::size_t fmt = next(open);
    std::string width;
    if (fmt < tokens_.size() && tokens_[fmt].kind == SqlTokenKind::String && tokens_[open].text.find_first_not_of(" (") == std::string_view::npos &&
        std::count(tokens_[open].text.begin(), tokens_[open].text.end(), '(') == 1) {
      const std::string f = literalText(tokens_[fmt].text);
      if (f.size() >= 3 && f.front() == '%' && f.back() == 'd' && allDigits(f.substr(1, f.size() - 2))) width = f.substr(1, f.size() - 2);
    }
    const std::size_t comma = fmt + 1;
    if (width.empty() || comma >= tokens_.size() || tokens_[comma].kind != SqlTokenKind::Other ||
        tokens_[comma].text.find_first_not_of(" ") != tokens_[comma].text.find(','))
      throw Error(ErrorKind::Sql, "printf other than '%Nd' has no counterpart: " + std::string(text) + " in " + folded_);
    out_ += "lpad(CAST(";
    ++depth_;
    printfs_.push_back({depth_, width});
    i_ = comma;
    other(tokens_[comma].text.substr(tokens_[comma].text.find(',') + 1));
  }

  // The embedded engine sorts NULL before every value, the server after: each item of ORDER BY
  // says where NULLs go unless it does (rowid is never NULL, and its order is left plain).
  // Each item sorts by public.vudadi_order of its expression: the bytes of the text key for the
  // text type (computed once a row, where the type's own comparison would run once for every
  // pair the sort compares), the value itself for every other type. Positions, output names and
  // rowid stay as they are.
  void endOrderItem() {
    Order& o = orders_.back();
    std::size_t end = out_.size();
    while (end > 0 && std::isspace(static_cast<unsigned char>(out_[end - 1]))) --end;
    if (!o.nulls && !o.rowid) out_.insert(end, o.desc ? " NULLS LAST" : " NULLS FIRST");
    std::size_t exprEnd = std::min(o.exprEnd, end), exprStart = std::min(o.start, exprEnd);
    while (exprEnd > exprStart && std::isspace(static_cast<unsigned char>(out_[exprEnd - 1]))) --exprEnd;
    while (exprStart < exprEnd && std::isspace(static_cast<unsigned char>(out_[exprStart]))) ++exprStart;
    const std::string expr = out_.substr(exprStart, exprEnd - exprStart);
    const bool bareName = !expr.empty() && std::all_of(expr.begin(), expr.end(), [](char c) {
      return isSqlWordByte(static_cast<unsigned char>(c)) || c == '"';
    });
    const bool outputName = bareName && std::find(outputNames_.begin(), outputNames_.end(), nameKey(expr)) != outputNames_.end();
    if (orderKeys_ && !o.rowid && !expr.empty() && !allDigits(expr) && !outputName) {
      out_.insert(exprEnd, ")");
      out_.insert(exprStart, "public.vudadi_order(");
    }
    o = Order{o.depth};
    o.start = out_.size();
  }
  void endOrder() {
    endOrderItem();
    orders_.pop_back();
  }

  void closeInsert() {
    // Trailing blanks stay after the clause.
    std::size_t end = out_.size();
    while (end > 0 && std::isspace(static_cast<unsigned char>(out_[end - 1]))) --end;
    out_.insert(end, " ON CONFLICT DO NOTHING");
    onConflict_ = false;
  }

  std::string folded_;
  std::vector<SqlToken> tokens_;
  std::string first_;
  bool ddl_ = false;
  bool tableBody_ = false;  // inside CREATE TABLE until its column list closes
  int tableDepth_ = 0;
  struct PrintfCall {
    int depth;
    std::string width;
  };
  std::vector<PrintfCall> printfs_;
  struct CastCall {
    int depth;       // inside its parentheses
    std::size_t at;  // where CAST stands in out_
  };
  std::vector<CastCall> casts_;
  struct Order {
    int depth;
    bool desc = false, nulls = false, rowid = false;
    int words = 0;
    std::size_t start = std::string::npos;    // where the item's expression starts in out_
    std::size_t exprEnd = std::string::npos;  // where it ends (before DESC, ASC, NULLS)
  };
  bool orderStart_ = false;
  bool orderKeys_ = true;
  std::vector<std::string> outputNames_;  // the names after AS
  std::vector<Order> orders_;  // the ORDER BY clauses open, innermost last
  struct Like {
    int depth;            // of its pattern
    bool escape = false;  // its ESCAPE seen
    int cases = 0;        // CASE … END open inside the pattern
  };
  std::vector<Like> likes_;  // the LIKE patterns open, innermost last
  std::vector<int> subqueries_;  // depths of the brackets of FROM (SELECT …) and JOIN (SELECT …)
  int aliases_ = 0;
  bool overriding_ = false;
  int depth_ = 0;
  bool onConflict_ = false;
  int maxParam_ = 0;
  std::size_t i_ = 0;
  std::string out_;
  std::deque<std::string> renamed_;  // the texts of renamed tokens (a deque keeps them in place)
};

}  // namespace

std::string toPostgres(std::string_view sql, bool orderKeys, const SchemaAliases* aliases) {
  return Translator(sql, orderKeys, aliases).run();
}

void collectSpellings(std::string_view sql, std::unordered_map<std::string, std::string>& into) {
  const std::string folded = foldIdentifiers(sql);
  for (const auto& t : tokenizeSql(folded)) {
    const bool quoted = t.kind == SqlTokenKind::QuotedName && t.text.find('"', 1) == t.text.size() - 1;
    if ((t.kind != SqlTokenKind::Word && !quoted) || t.text.size() > kServerNameBytes) continue;
    const std::string_view name = quoted ? t.text.substr(1, t.text.size() - 2) : t.text;
    if (std::none_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) continue;
    std::string lower(name);
    for (char& c : lower)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    into.emplace(std::move(lower), std::string(name));
  }
}

std::string compatibilityFunctionsSql() {
  // Casts of a text take its leading number as the embedded engine does (blanks before it
  // skipped, nothing numeric gives 0); numbers cast as numbers. Unknown-typed values resolve to
  // the text form.
  static const std::string sql = R"sql(
CREATE OR REPLACE FUNCTION public.lower_ascii(t text) RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  AS $f$ SELECT translate(t, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz') $f$;
CREATE OR REPLACE FUNCTION public.vudadi_like(t text, p text) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  AS $f$ SELECT public.lower_ascii(t) LIKE public.lower_ascii(p) $f$;
CREATE OR REPLACE FUNCTION public.vudadi_not_like(t text, p text) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  AS $f$ SELECT public.lower_ascii(t) NOT LIKE public.lower_ascii(p) $f$;
DO $d$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_operator o JOIN pg_namespace n ON n.oid = o.oprnamespace
                 WHERE n.nspname = 'public' AND o.oprname = '~~~') THEN
    CREATE OPERATOR public.~~~ (FUNCTION = public.vudadi_like, LEFTARG = text, RIGHTARG = text);
    CREATE OPERATOR public.!~~~ (FUNCTION = public.vudadi_not_like, LEFTARG = text, RIGHTARG = text);
  END IF;
END $d$;
CREATE OR REPLACE FUNCTION public.vudadi_int(t text) RETURNS bigint LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  AS $f$ SELECT coalesce(substring(t from '^\s*([+-]?[0-9]{1,18})')::bigint, 0) $f$;
CREATE OR REPLACE FUNCTION public.vudadi_int(x bigint) RETURNS bigint LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  AS $f$ SELECT x $f$;
CREATE OR REPLACE FUNCTION public.vudadi_int(x double precision) RETURNS bigint LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  AS $f$ SELECT trunc(x)::bigint $f$;
CREATE OR REPLACE FUNCTION public.vudadi_int(x numeric) RETURNS bigint LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  AS $f$ SELECT trunc(x)::bigint $f$;
CREATE OR REPLACE FUNCTION public.vudadi_real(t text) RETURNS double precision LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  AS $f$ SELECT coalesce(substring(t from '^\s*([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)')::double precision, 0) $f$;
CREATE OR REPLACE FUNCTION public.vudadi_real(x double precision) RETURNS double precision LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  AS $f$ SELECT x $f$;
CREATE OR REPLACE FUNCTION public.vudadi_real(x bigint) RETURNS double precision LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  AS $f$ SELECT x::double precision $f$;
CREATE OR REPLACE FUNCTION public.vudadi_real(x numeric) RETURNS double precision LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  AS $f$ SELECT x::double precision $f$;
CREATE OR REPLACE FUNCTION public.round(x double precision, n integer) RETURNS double precision LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
  AS $f$ SELECT round(x::numeric, greatest(n, 0))::double precision $f$;
CREATE OR REPLACE FUNCTION public.vudadi_typeof(t text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $f$ SELECT CASE WHEN t IS NULL THEN 'null' ELSE 'text' END $f$;
CREATE OR REPLACE FUNCTION public.vudadi_typeof(x bigint) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $f$ SELECT CASE WHEN x IS NULL THEN 'null' ELSE 'integer' END $f$;
CREATE OR REPLACE FUNCTION public.vudadi_typeof(x integer) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $f$ SELECT CASE WHEN x IS NULL THEN 'null' ELSE 'integer' END $f$;
CREATE OR REPLACE FUNCTION public.vudadi_typeof(x smallint) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $f$ SELECT CASE WHEN x IS NULL THEN 'null' ELSE 'integer' END $f$;
CREATE OR REPLACE FUNCTION public.vudadi_typeof(x double precision) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $f$ SELECT CASE WHEN x IS NULL THEN 'null' ELSE 'real' END $f$;
CREATE OR REPLACE FUNCTION public.vudadi_typeof(x numeric) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $f$ SELECT CASE WHEN x IS NULL THEN 'null' WHEN x = trunc(x) THEN 'integer' ELSE 'real' END $f$;
CREATE OR REPLACE FUNCTION public.vudadi_typeof(x bytea) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $f$ SELECT CASE WHEN x IS NULL THEN 'null' ELSE 'blob' END $f$;
DO $d$
DECLARE n text; t text; num text := '^\s*[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?\s*$';
BEGIN
  -- A whole number column beside a text column: the text compares as the number it spells, and
  -- one that spells none equals no number (the embedded engine's numeric affinity). Text only,
  -- not varchar: a varchar = 'literal' would find these before text = text and be ambiguous.
  FOREACH n IN ARRAY ARRAY['smallint', 'integer', 'bigint'] LOOP
    FOREACH t IN ARRAY ARRAY['text'] LOOP
      EXECUTE format('CREATE OR REPLACE FUNCTION public.vudadi_eq(a %1$s, b %2$s) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT '
                     'PARALLEL SAFE AS $f$ SELECT b ~ %3$L AND a = b::numeric $f$', n, t, num);
      EXECUTE format('CREATE OR REPLACE FUNCTION public.vudadi_eq(b %2$s, a %1$s) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT '
                     'PARALLEL SAFE AS $f$ SELECT b ~ %3$L AND a = b::numeric $f$', n, t, num);
      EXECUTE format('CREATE OR REPLACE FUNCTION public.vudadi_ne(a %1$s, b %2$s) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT '
                     'PARALLEL SAFE AS $f$ SELECT NOT public.vudadi_eq(a, b) $f$', n, t);
      EXECUTE format('CREATE OR REPLACE FUNCTION public.vudadi_ne(b %2$s, a %1$s) RETURNS boolean LANGUAGE sql IMMUTABLE STRICT '
                     'PARALLEL SAFE AS $f$ SELECT NOT public.vudadi_eq(a, b) $f$', n, t);
      BEGIN
        EXECUTE format('CREATE OPERATOR public.= (LEFTARG = %1$s, RIGHTARG = %2$s, FUNCTION = public.vudadi_eq)', n, t);
        EXECUTE format('CREATE OPERATOR public.= (LEFTARG = %2$s, RIGHTARG = %1$s, FUNCTION = public.vudadi_eq)', n, t);
        EXECUTE format('CREATE OPERATOR public.<> (LEFTARG = %1$s, RIGHTARG = %2$s, FUNCTION = public.vudadi_ne)', n, t);
        EXECUTE format('CREATE OPERATOR public.<> (LEFTARG = %2$s, RIGHTARG = %1$s, FUNCTION = public.vudadi_ne)', n, t);
      EXCEPTION WHEN duplicate_function OR unique_violation THEN NULL;
      END;
    END LOOP;
  END LOOP;
END $d$;
CREATE OR REPLACE AGGREGATE public.max(boolean) (sfunc = boolor_statefunc, stype = boolean);
CREATE OR REPLACE AGGREGATE public.min(boolean) (sfunc = booland_statefunc, stype = boolean);
-- The relations of the current schema named t: by the name as given or in small letters, as the
-- program's tables are made, through the catalogue's index; only when neither is there, every
-- relation's name folded is compared (a scan of the catalogue, which holds every project's tables).
CREATE OR REPLACE FUNCTION public.vudadi_relation(t text) RETURNS TABLE (relid oid) LANGUAGE sql STABLE AS $f$
  WITH exact AS (SELECT c.oid FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
                 WHERE n.nspname = current_schema() AND c.relname IN (CAST(t AS name), CAST(lower(t) AS name)))
  SELECT oid FROM exact
  UNION ALL
  SELECT c.oid FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
  WHERE NOT EXISTS (SELECT 1 FROM exact) AND n.nspname = current_schema() AND lower(c.relname) = lower(t) $f$;
CREATE OR REPLACE FUNCTION public.vudadi_table_info(t text)
  RETURNS TABLE (cid integer, name text, type text, "notnull" integer, dflt_value text, pk integer)
  LANGUAGE sql STABLE AS $f$
  SELECT (row_number() OVER (ORDER BY a.attnum) - 1)::integer, a.attname::text,
         CASE WHEN format_type(a.atttypid, a.atttypmod) = 'numeric(19,4)' THEN 'money'
              WHEN a.atttypid = 'public.jtext'::regtype THEN 'character varying'
              ELSE format_type(a.atttypid, a.atttypmod) END,
         CASE WHEN a.attnotnull THEN 1 ELSE 0 END, pg_get_expr(d.adbin, d.adrelid),
         coalesce((SELECT k.n FROM pg_index i, unnest(i.indkey) WITH ORDINALITY AS k(attnum, n)
                   WHERE i.indrelid = c.oid AND i.indisprimary AND k.attnum = a.attnum), 0)::integer
  FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid
  LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum
  WHERE c.oid IN (SELECT relid FROM public.vudadi_relation(t)) AND a.attnum > 0 AND NOT a.attisdropped
    AND a.attname <> 'rowid' ORDER BY a.attnum $f$;
)sql";
  return sql;
}

bool selectsStar(std::string_view sql) {
  bool inList = false;
  int depth = 0;
  char last = ' ';  // the last thing seen: 'S' SELECT, 'w' another word, else the character
  for (const auto& t : tokenizeSql(sql)) {
    if (t.kind == SqlTokenKind::LineComment || t.kind == SqlTokenKind::BlockComment) continue;
    if (t.kind != SqlTokenKind::Other) {
      const std::string w = t.kind == SqlTokenKind::Word ? upper(t.text) : "";
      if (w == "SELECT" && depth == 0) inList = true;
      if (w == "FROM" && depth == 0 && inList) return false;
      last = w == "SELECT" ? 'S' : 'w';
      continue;
    }
    for (char c : t.text) {
      if (std::isspace(static_cast<unsigned char>(c))) continue;
      if (c == '(') ++depth;
      if (c == ')') --depth;
      // A star that stands for columns follows SELECT, a comma or a table's dot; one after a
      // value multiplies.
      if (c == '*' && depth == 0 && inList && (last == 'S' || last == ',' || last == '.')) return true;
      last = c;
    }
  }
  return false;
}

namespace {

// Where the VALUES row of an insert of one row starts and ends (the tokens of its parentheses,
// as the tokenizer gives them), or nothing for any other statement.
struct OneRow {
  std::vector<SqlToken> tokens;
  std::size_t open = 0, close = 0;      // the tokens holding the row's "(" and its last ")"
  std::size_t openAt = 0, closeAt = 0;  // where in those tokens
};

std::optional<OneRow> oneRowOf(std::string_view sql) {
  OneRow r{tokenizeSql(sql)};
  const auto& t = r.tokens;
  std::vector<std::string> words;
  int depth = 0;
  bool numbered = false, bare = false;
  bool inValues = false, closed = false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (isBlank(t[i])) continue;
    if (closed) {
      // Nothing may follow the row but blanks and a semicolon.
      if (t[i].kind != SqlTokenKind::Other) return std::nullopt;
      for (char c : t[i].text)
        if (!std::isspace(static_cast<unsigned char>(c)) && c != ';') return std::nullopt;
      continue;
    }
    if (t[i].kind == SqlTokenKind::Word) {
      const std::string w = upper(t[i].text);
      if (depth == 0) words.push_back(w);
      // A row that reads the database would see the rows sent with it differently.
      if (w == "SELECT") return std::nullopt;
      if (w == "VALUES" && depth == 0) {
        if (words.size() < 3 || words[0] != "INSERT" || words[1] != "INTO") return std::nullopt;
        inValues = true;
      }
      continue;
    }
    if (t[i].kind != SqlTokenKind::Other) {
      if (depth == 0 && !inValues) words.push_back("name");
      continue;
    }
    const std::string_view text = t[i].text;
    for (std::size_t k = 0; k < text.size(); ++k) {
      const char c = text[k];
      if (c == '?') {
        const bool digits = k + 1 == text.size() && i + 1 < t.size() && t[i + 1].kind == SqlTokenKind::Word && allDigits(t[i + 1].text);
        (digits ? numbered : bare) = true;
      }
      if (c == '(') {
        if (depth == 0 && inValues) {
          if (r.open) return std::nullopt;  // a second row
          r.open = i;
          r.openAt = k;
        }
        ++depth;
      } else if (c == ')') {
        if (--depth == 0 && inValues) {
          r.close = i;
          r.closeAt = k;
          closed = true;
          // The rest of this token must be blank too.
          for (std::size_t j = k + 1; j < text.size(); ++j)
            if (!std::isspace(static_cast<unsigned char>(text[j])) && text[j] != ';') return std::nullopt;
          break;
        }
      }
    }
  }
  if (!closed || !r.open || (numbered && bare)) return std::nullopt;
  return r;
}

}  // namespace

bool insertsOneRow(std::string_view sql) { return oneRowOf(sql).has_value(); }

namespace {

// A name token as the server may take it: quotes off, full-width ASCII half-width, ASCII lower case.
std::string nameKey(const SqlToken& t) {
  std::string name;
  if (t.kind == SqlTokenKind::Word) {
    name = std::string(t.text);
  } else {
    const char quote = t.text.front(), close = quote == '[' ? ']' : quote;
    for (std::size_t i = 1; i + 1 < t.text.size(); ++i) {
      name += t.text[i];
      if (t.text[i] == close && quote != '[') ++i;
    }
  }
  name = text::fullAsciiToHalf(name);
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return name;
}

bool isName(const SqlToken& t) {
  return t.kind == SqlTokenKind::Word || t.kind == SqlTokenKind::QuotedName || t.kind == SqlTokenKind::BracketName ||
         t.kind == SqlTokenKind::BacktickName;
}

}  // namespace

std::optional<std::vector<std::string>> readOnlyNames(std::string_view sql) {
  std::vector<std::string> names;
  bool first = true;
  for (const auto& t : tokenizeSql(sql)) {
    if (!isName(t)) continue;
    const std::string name = nameKey(t);
    if (first && (t.kind != SqlTokenKind::Word || name != "select")) return std::nullopt;
    first = false;
    if (t.kind == SqlTokenKind::Word)
      for (const char* write : {"insert", "update", "delete", "replace", "create", "drop", "alter", "truncate", "copy",
                                "merge", "into", "lock", "vacuum", "reindex", "nextval", "setval"})
        if (name == write) return std::nullopt;
    names.push_back(name);
  }
  if (first) return std::nullopt;
  return names;
}

namespace {

// The name from tokens[i] on (blanks before it skipped); of schema.table, the last part.
std::string dottedNameAt(const std::vector<SqlToken>& tokens, std::size_t i) {
  auto dot = [](const SqlToken& t) {
    if (t.kind != SqlTokenKind::Other) return false;
    std::string_view x = t.text;
    while (!x.empty() && std::isspace(static_cast<unsigned char>(x.front()))) x.remove_prefix(1);
    while (!x.empty() && std::isspace(static_cast<unsigned char>(x.back()))) x.remove_suffix(1);
    return x == ".";
  };
  std::string target;
  for (; i < tokens.size(); ++i) {
    if (isBlank(tokens[i])) continue;
    if (!isName(tokens[i])) break;
    target = nameKey(tokens[i]);
    std::size_t next = i + 1;
    while (next < tokens.size() && isBlank(tokens[next])) ++next;
    if (next >= tokens.size() || !dot(tokens[next])) break;
    i = next;
  }
  return target;
}

// The index of the first word token named word from tokens[from] on, or tokens.size().
std::size_t wordAt(const std::vector<SqlToken>& tokens, std::size_t from, std::string_view word) {
  while (from < tokens.size() && !(tokens[from].kind == SqlTokenKind::Word && nameKey(tokens[from]) == word)) ++from;
  return from;
}

}  // namespace

std::string insertTarget(std::string_view sql) {
  const auto tokens = tokenizeSql(sql);
  return dottedNameAt(tokens, wordAt(tokens, 0, "into") + 1);
}

std::optional<std::vector<std::string>> writeTargets(std::string_view sql) {
  const auto tokens = tokenizeSql(sql);
  std::size_t first = 0;
  while (first < tokens.size() && !isName(tokens[first])) ++first;
  if (first == tokens.size() || tokens[first].kind != SqlTokenKind::Word) return std::nullopt;
  const std::string verb = nameKey(tokens[first]);
  if (verb == "savepoint" || verb == "release" || verb == "rollback") return std::vector<std::string>{};
  std::size_t at = tokens.size();
  if (verb == "insert" || verb == "replace") at = wordAt(tokens, first, "into") + 1;
  else if (verb == "delete") at = wordAt(tokens, first, "from") + 1;
  else if (verb == "update") {
    at = first + 1;
    // UPDATE OR REPLACE t: the table after the conflict's word.
    std::size_t next = at;
    while (next < tokens.size() && !isName(tokens[next])) ++next;
    if (next < tokens.size() && tokens[next].kind == SqlTokenKind::Word && nameKey(tokens[next]) == "or") {
      at = next + 1;
      while (at < tokens.size() && !isName(tokens[at])) ++at;
      ++at;
    }
  } else {
    return std::nullopt;
  }
  std::string target = dottedNameAt(tokens, at);
  if (target.empty()) return std::nullopt;
  return std::vector<std::string>{std::move(target)};
}

std::string insertOfRows(std::string_view sql, std::size_t rows, int params) {
  const auto r = oneRowOf(sql);
  if (!r) throw Error(ErrorKind::Sql, "not an insert of one row of values");
  const auto& t = r->tokens;
  // The row's text from its "(" to its last ")", with each numbered parameter as a mark.
  const std::size_t openAt = r->openAt, closeAt = r->closeAt;
  std::string before;
  for (std::size_t i = 0; i < r->open; ++i) before += t[i].text;
  before += t[r->open].text.substr(0, openAt);
  std::string out = before;
  for (std::size_t copy = 0; copy < rows; ++copy) {
    if (copy) out += ", ";
    const int offset = static_cast<int>(copy) * params;
    for (std::size_t i = r->open; i <= r->close; ++i) {
      std::string_view text = t[i].text;
      if (i == r->open) text = text.substr(openAt);
      if (i == r->close) text = text.substr(0, (i == r->open ? closeAt - openAt : closeAt) + 1);
      const bool number = t[i].kind == SqlTokenKind::Word && allDigits(text) && i > 0 && t[i - 1].kind == SqlTokenKind::Other &&
                          !t[i - 1].text.empty() && t[i - 1].text.back() == '?';
      out += number ? std::to_string(std::stoi(std::string(text)) + offset) : std::string(text);
    }
  }
  return out;
}

std::string nameHash(std::string_view name) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", h);
  return hex;
}

std::string postgresIdentifier(std::string_view name) {
  if (name.size() <= kServerNameBytes) return std::string(name);
  std::size_t keep = kServerNameBytes - 9;
  while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  return std::string(name.substr(0, keep)) + "~" + nameHash(name);
}

std::string serverSchemaName(std::string_view databaseName) {
  std::string name = text::fullAsciiToHalf(databaseName);
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return postgresIdentifier(name);
}

std::string globToRegex(std::string_view glob) {
  std::string out = "^";
  for (std::size_t i = 0; i < glob.size(); ++i) {
    const char c = glob[i];
    if (c == '*') {
      out += ".*";
    } else if (c == '?') {
      out += '.';
    } else if (c == '[') {
      const auto close = glob.find(']', i + 2);
      if (close == std::string_view::npos) {
        out += "\\[";
        continue;
      }
      std::string set(glob.substr(i + 1, close - i - 1));
      if (!set.empty() && set[0] == '^') set[0] = '^';
      out += '[' + set + ']';
      i = close;
    } else if (std::string_view(".\\+()|{}$^").find(c) != std::string_view::npos) {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  return out + "$";
}

namespace {

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string utf8(char32_t c) {
  std::string s;
  appendUtf8(s, c);
  return s;
}

std::size_t codePoints(const std::string& s) {
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// What the fold makes of s where it does not end the text (so trailing blanks are kept).
std::string foldInside(const std::string& s) {
  std::string k = text::collationKey(s + "a");
  k.pop_back();  // the "A" the guard became
  return k;
}

}  // namespace

namespace {

// The fold of the text key as SQL over a text t: the whole fold, and the fold of a text of ASCII
// alone where the fold keeps ASCII within ASCII, one character for one (empty otherwise).
struct KeySql {
  std::string whole;  // over "t"
  std::string asciiFrom, asciiTo;
};

const KeySql& keySql() {
  static const KeySql made = [] {
    // Pairs first (a half-width kana with its voiced mark is one full-width kana), then each
    // character on its own.
    std::vector<std::pair<std::string, std::string>> pairs, longer;
    std::string from, to, asciiFrom, asciiTo;
    for (char32_t c = 0x20; c <= 0xFFFF; ++c) {
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      const std::string s = utf8(c);
      const std::string k = foldInside(s);
      if (k == s) continue;
      if (codePoints(k) == 1) {
        from += s;
        to += k;
        if (c < 0x80) {
          asciiFrom += s;
          asciiTo += k;
        }
      } else {
        longer.emplace_back(s, k);
      }
    }
    for (char32_t c = 0xFF61; c <= 0xFF9F; ++c)
      for (char32_t mark : {U'\uFF9E', U'\uFF9F', U'\u3099', U'\u309A', U'\u309B', U'\u309C'}) {
        const std::string s = utf8(c) + utf8(mark);
        const std::string k = foldInside(s);
        if (k != foldInside(utf8(c)) + foldInside(utf8(mark))) pairs.emplace_back(s, k);
      }
    pairs.insert(pairs.end(), longer.begin(), longer.end());
    KeySql key;
    key.whole = "t";
    for (const auto& [s, k] : pairs) key.whole = "replace(" + key.whole + ", " + quoteLiteral(s) + ", " + quoteLiteral(k) + ")";
    key.whole = "rtrim(translate(" + key.whole + ", " + quoteLiteral(from) + ", " + quoteLiteral(to) + "), ' ')";
    const bool asciiAlone =
        std::all_of(asciiTo.begin(), asciiTo.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }) &&
        std::none_of(pairs.begin(), pairs.end(), [](const auto& p) { return static_cast<unsigned char>(p.first[0]) < 0x80; });
    if (asciiAlone) {
      key.asciiFrom = asciiFrom;
      key.asciiTo = asciiTo;
    }
    return key;
  }();
  return made;
}

// The ASCII part of the fold over the text expression x. Where it is the letters to upper case
// alone, upper under COLLATE "C" (which changes a to z alone, whatever the database's locale) does
// it several times faster than translate, which looks each character up in its list.
std::string asciiKey(const std::string& x) {
  if (keySql().asciiFrom == "abcdefghijklmnopqrstuvwxyz" && keySql().asciiTo == "ABCDEFGHIJKLMNOPQRSTUVWXYZ")
    return "rtrim(upper(" + x + " COLLATE \"C\"), ' ')";
  return "rtrim(translate(" + x + ", " + quoteLiteral(keySql().asciiFrom) + ", " + quoteLiteral(keySql().asciiTo) + "), ' ')";
}

}  // namespace

std::string textKeyFunctionSql(std::string_view schema) {
  const KeySql& key = keySql();
  std::string body = key.whole;
  // A text of ASCII only (every character one byte) needs only the ASCII part of the fold.
  if (!key.asciiFrom.empty())
    body = "CASE WHEN octet_length(t) = char_length(t) THEN " + asciiKey("t") + " ELSE " + body + " END";
  // Not STRICT, which it needs not be (a Null gives Null through every call of the fold): a
  // function of SQL whose body is not strict itself is inlined only when it is not declared so,
  // and inlined, the comparisons that call it spare a call of the function each time.
  return "CREATE OR REPLACE FUNCTION \"" + std::string(schema) + "\"." + std::string(kTextKeyFunction) +
         "(t text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $key$ SELECT " + body + " $key$";
}

std::string textTypeSql() {
  // The comparisons: bytes that are equal are equal keys, which spares the key in most equal
  // pairs. PL/pgSQL, not SQL: a SQL function would be inlined into its caller's expression,
  // and an indexed column = value would no longer be seen as one for the index.
  // Each comparison in turn: equal bytes answer at once; under COLLATE "C" (the embedded engine's
  // BINARY, the call's collation reaching the function as that of its arguments) the bytes
  // decide; two texts of ASCII alone compare by the ASCII part of the fold, written out here
  // (most of what sorts and indexes compare: marks, storeys, codes); any other by the whole key.
  // A sort or an index build calls the comparison for every pair it compares, so each step it
  // spares counts.
  struct Op {
    const char* name;
    const char* op;     // of text, the same comparison
    const char* equal;  // the answer for equal bytes
    const char* restrict;
    const char* join;
    const char* commutator;  // the operator of the arguments swapped
    const char* negator;
  };
  const Op ops[] = {
      {"eq", "=", "true", "eqsel", "eqjoinsel", "=", "<>"},
      {"ne", "<>", "false", "neqsel", "neqjoinsel", "<>", "="},
      {"lt", "<", "false", "scalarltsel", "scalarltjoinsel", ">", ">="},
      {"le", "<=", "true", "scalarlesel", "scalarlejoinsel", ">=", ">"},
      {"gt", ">", "false", "scalargtsel", "scalargtjoinsel", "<", "<="},
      {"ge", ">=", "true", "scalargesel", "scalargejoinsel", "<=", "<"},
  };
  // The body of a comparison of a and b: answer(x, y) compares two texts bytewise. One CASE, so
  // the function evaluates one expression a call: each statement of PL/pgSQL costs about as much
  // as the comparison itself (a sort on such a column about a fifth faster than with an IF each).
  auto compared = [](const std::function<std::string(const std::string&, const std::string&)>& answer, const char* equal) {
    const std::string key = "public." + std::string(kTextKeyFunction);
    std::string body = "BEGIN RETURN CASE WHEN a::text = b::text THEN " + std::string(equal) +
                       " WHEN pg_collation_for(a) = '\"C\"' THEN " + answer("a::text", "b::text");
    if (!keySql().asciiFrom.empty())
      body += " WHEN octet_length(a::text) = char_length(a::text) AND octet_length(b::text) = char_length(b::text) THEN " +
              answer(asciiKey("a::text"), asciiKey("b::text"));
    return body + " ELSE " + answer(key + "(a::text)", key + "(b::text)") + " END; END";
  };
  const std::pair<const char*, const char*> sides[] = {
      {"public.jtext", "public.jtext"}, {"public.jtext", "text"}, {"text", "public.jtext"}};
  std::string sql = R"sql(
DO $type$
BEGIN
  IF to_regtype('public.jtext') IS NOT NULL THEN RETURN; END IF;
  CREATE TYPE public.jtext;
  CREATE FUNCTION public.jtext_in(cstring) RETURNS public.jtext LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE AS 'textin';
  CREATE FUNCTION public.jtext_out(public.jtext) RETURNS cstring LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE AS 'textout';
  CREATE FUNCTION public.jtext_recv(internal) RETURNS public.jtext LANGUAGE internal STABLE STRICT PARALLEL SAFE AS 'textrecv';
  CREATE FUNCTION public.jtext_send(public.jtext) RETURNS bytea LANGUAGE internal STABLE STRICT PARALLEL SAFE AS 'textsend';
  CREATE TYPE public.jtext (INPUT = public.jtext_in, OUTPUT = public.jtext_out, RECEIVE = public.jtext_recv,
    SEND = public.jtext_send, INTERNALLENGTH = VARIABLE, ALIGNMENT = int4, STORAGE = extended, CATEGORY = 'S',
    COLLATABLE = true);
  -- Text's own representation: the casts are free. To text on its own, so every function and
  -- operator of text (||, LIKE, substr, length) takes the type; from text and varchar only where
  -- a value is stored into a column, so a comparison of the type never turns into one of text.
  CREATE CAST (public.jtext AS text) WITHOUT FUNCTION AS IMPLICIT;
  CREATE CAST (text AS public.jtext) WITHOUT FUNCTION AS ASSIGNMENT;
  CREATE CAST (public.jtext AS varchar) WITHOUT FUNCTION AS ASSIGNMENT;
  CREATE CAST (varchar AS public.jtext) WITHOUT FUNCTION AS ASSIGNMENT;
END $type$;
)sql";
  // The functions are replaced on every set-up, as the key function is; the operators, classes
  // and aggregates that name them are made once.
  for (const auto& [a, b] : sides)
    for (const Op& o : ops)
      sql += "CREATE OR REPLACE FUNCTION public.jtext_" + std::string(o.name) + "(a " + a + ", b " + b +
             ") RETURNS boolean LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $f$ " +
             compared([op = std::string(o.op)](const std::string& x, const std::string& y) { return x + " " + op + " " + y + " COLLATE \"C\""; },
                      o.equal) +
             " $f$;\n";
  sql += "CREATE OR REPLACE FUNCTION public.jtext_cmp(a public.jtext, b public.jtext) RETURNS integer LANGUAGE plpgsql "
         "IMMUTABLE STRICT PARALLEL SAFE AS $f$ " +
         compared([](const std::string& x, const std::string& y) { return "bttextcmp(" + x + " COLLATE \"C\", " + y + " COLLATE \"C\")"; },
                  "0") +
         " $f$;\n";
  sql += R"sql(
CREATE OR REPLACE FUNCTION public.jtext_hash(a public.jtext) RETURNS integer LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE
    AS $f$ BEGIN RETURN CASE WHEN pg_collation_for(a) = '"C"' THEN hashtext(a::text COLLATE "C")
      ELSE hashtext(public.jtext_key(a::text) COLLATE "C") END; END $f$;
-- The sort key of an ORDER BY item (toPostgres): the text type's key as bytes (its order is the
-- bytes' order of the key; under COLLATE "C" the text's own bytes), any other value itself. Both
-- are inlined into the query, which computes the key once a row. STABLE, as pg_collation_for is:
-- the server inlines no function declared less volatile than its body, and run as a function
-- of its own the key costs a call of the SQL function executor a row (about five times the time).
CREATE OR REPLACE FUNCTION public.vudadi_order(x anyelement) RETURNS anyelement LANGUAGE sql IMMUTABLE PARALLEL SAFE
  AS $f$ SELECT x $f$;
CREATE OR REPLACE FUNCTION public.vudadi_order(x public.jtext) RETURNS bytea LANGUAGE sql STABLE PARALLEL SAFE
  AS $f$ SELECT convert_to(CASE WHEN pg_collation_for(x) = '"C"' THEN x::text ELSE public.jtext_key(x::text) END, 'UTF8') $f$;
-- min and max by the fold, as the embedded engine's take the collation of their argument.
CREATE OR REPLACE FUNCTION public.jtext_smaller(a public.jtext, b public.jtext) RETURNS public.jtext LANGUAGE plpgsql IMMUTABLE
  STRICT PARALLEL SAFE AS $f$ BEGIN RETURN CASE WHEN b OPERATOR(public.<) a THEN b ELSE a END; END $f$;
CREATE OR REPLACE FUNCTION public.jtext_larger(a public.jtext, b public.jtext) RETURNS public.jtext LANGUAGE plpgsql IMMUTABLE
  STRICT PARALLEL SAFE AS $f$ BEGIN RETURN CASE WHEN b OPERATOR(public.>) a THEN b ELSE a END; END $f$;
DO $ops$
BEGIN
  IF EXISTS (SELECT 1 FROM pg_opclass WHERE opcname = 'jtext_ops' AND opcnamespace = 'public'::regnamespace) THEN RETURN; END IF;
)sql";
  for (const auto& [a, b] : sides)
    for (const Op& o : ops)
      sql += "  CREATE OPERATOR public." + std::string(o.op) + " (LEFTARG = " + a + ", RIGHTARG = " + b +
             ", FUNCTION = public.jtext_" + o.name + ", RESTRICT = " + o.restrict + ", JOIN = " + o.join +
             ", COMMUTATOR = OPERATOR(public." + o.commutator + "), NEGATOR = OPERATOR(public." + o.negator + ")" +
             (std::string(a) == b && std::string(o.op) == "=" ? ", HASHES, MERGES" : "") + ");\n";
  sql += R"sql(
  CREATE OPERATOR CLASS public.jtext_ops DEFAULT FOR TYPE public.jtext USING btree AS
    OPERATOR 1 public.<, OPERATOR 2 public.<=, OPERATOR 3 public.=, OPERATOR 4 public.>=, OPERATOR 5 public.>,
    FUNCTION 1 public.jtext_cmp(public.jtext, public.jtext);
  CREATE OPERATOR CLASS public.jtext_hash_ops DEFAULT FOR TYPE public.jtext USING hash AS
    OPERATOR 1 public.=, FUNCTION 1 public.jtext_hash(public.jtext);
  CREATE AGGREGATE public.min(public.jtext) (SFUNC = public.jtext_smaller, STYPE = public.jtext, SORTOP = OPERATOR(public.<),
    COMBINEFUNC = public.jtext_smaller, PARALLEL = SAFE);
  CREATE AGGREGATE public.max(public.jtext) (SFUNC = public.jtext_larger, STYPE = public.jtext, SORTOP = OPERATOR(public.>),
    COMBINEFUNC = public.jtext_larger, PARALLEL = SAFE);
END $ops$;
)sql";
  return sql;
}

}  // namespace platform::db
