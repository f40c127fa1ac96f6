// The text forms of values: bound parameters, results, and COPY's lines both ways.
#include "platform/db/postgres/postgres_database.h"

#include <libpq-fe.h>

#include <charconv>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/db/postgres/table_changes.h"
#include "platform/db/sql_tokens.h"
#include "platform/text/width.h"
#include "platform/db/postgres/postgres_database_internal.h"

namespace platform::db::postgres {

using namespace detail;

namespace detail {

// The text form of a value as the server parses it; nothing for Null.
std::optional<std::string> textOf(const Value& v) {
  if (isNull(v)) return std::nullopt;
  if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&v)) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", *d);
    return std::string(buf);
  }
  if (const auto* c = std::get_if<Currency>(&v)) return c->toString();
  return std::get<std::string>(v);
}

int numericScale(int typmod) { return typmod >= 4 ? ((typmod - 4) & 0xffff) : -1; }

// A money column is numeric with four decimals: it reads back exact.
bool isMoney(Oid type, int typmod) { return type == kNumeric && numericScale(typmod) == 4; }

// A value the server gave as text (its output form; n bytes at s, a zero after them), as a
// Value of the column's type.
Value valueOfText(const char* s, std::size_t n, Oid type, bool money) {
  switch (type) {
    case kBool: return static_cast<std::int64_t>(s[0] == 't' ? 1 : 0);
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid: {
      // The server writes a whole number plainly; from_chars reads it without strtoll's locale.
      std::int64_t whole = 0;
      const auto [at, error] = std::from_chars(s, s + n, whole);
      return error == std::errc() && at == s + n ? whole : static_cast<std::int64_t>(std::strtoll(s, nullptr, 10));
    }
    case kFloat4:
    case kFloat8: return std::strtod(s, nullptr);
    case kNumeric:
      if (money) return Currency::parse(std::string_view(s, n));
      // The sum of whole numbers is numeric on the server and a whole number on the embedded
      // engine: one without decimals that fits reads back as one.
      if (std::memchr(s, '.', n) == nullptr) {
        errno = 0;
        char* end = nullptr;
        const long long whole = std::strtoll(s, &end, 10);
        if (errno == 0 && end != s && *end == '\0') return static_cast<std::int64_t>(whole);
      }
      return std::strtod(s, nullptr);
    default: return std::string(s, n);
  }
}

Value readField(const PGresult* r, int row, int col, Oid type, bool money) {
  if (PQgetisnull(r, row, col)) return Null{};
  return valueOfText(PQgetvalue(r, row, col), static_cast<std::size_t>(PQgetlength(r, row, col)), type, money);
}

// One field of a row of COPY's text form, from first to last, its escapes undone in place (the
// text only shrinks) and ended by a zero: the end of its text, or none for \N (Null).
char* copyFieldInPlace(char* first, char* last) {
  if (last - first == 2 && first[0] == '\\' && first[1] == 'N') return nullptr;
  char* out = static_cast<char*>(std::memchr(first, '\\', static_cast<std::size_t>(last - first)));
  if (!out) {
    *last = '\0';
    return last;
  }
  for (const char* in = out; in < last; ++in) {
    if (*in != '\\' || in + 1 == last) {
      *out++ = *in;
      continue;
    }
    switch (*++in) {
      case 'b': *out++ = '\b'; break;
      case 'f': *out++ = '\f'; break;
      case 'n': *out++ = '\n'; break;
      case 'r': *out++ = '\r'; break;
      case 't': *out++ = '\t'; break;
      case 'v': *out++ = '\v'; break;
      default: *out++ = *in; break;
    }
  }
  *out = '\0';
  return out;
}

std::string declTypeOf(Oid type, int typmod) {
  switch (type) {
    case kNumeric: return isMoney(type, typmod) ? "money" : "numeric";
    case kBpchar: return typmod > 4 ? "char(" + std::to_string(typmod - 4) + ")" : "char";
    case kInt2: return "smallint";
    case kInt4: return "int";
    case kInt8: return "bigint";
    case kFloat4:
    case kFloat8: return "real";
    default: return "";
  }
}

// Whether one of COPY's lines, line to end (its newline left out), holds the plan's fields.
bool fitsShape(const char* line, const char* end, std::size_t fields) {
  return static_cast<std::size_t>(std::count(line, end, '\t')) + 1 == fields;
}

// One of COPY's lines that fits the shape, as a row of out: each field read where it lies, its
// escapes undone in place, so the byte at end (the newline, or libpq's zero) is overwritten.
void appendLine(const PostgresDatabase::Shape& shape, char* line, char* end, Result& out) {
  if (out.rows.size() == out.rows.capacity()) out.rows.reserve(std::max<std::size_t>(64, 2 * out.rows.capacity()));
  auto& row = out.rows.emplace_back();
  row.reserve(shape.shown.size());
  // A line without a backslash (most are) has no escape and no Null: its fields are read as
  // they lie, a few bytes each, without looking through each for one.
  const bool escapes = std::memchr(line, '\\', static_cast<std::size_t>(end - line)) != nullptr;
  std::size_t shown = 0;
  char* field = line;
  for (std::size_t f = 0; f < shape.fields && shown < shape.shown.size(); ++f) {
    char* tab = field;
    while (tab < end && *tab != '\t') ++tab;
    if (static_cast<std::size_t>(shape.shown[shown]) == f) {
      const char* text = escapes ? copyFieldInPlace(field, tab) : (*tab = '\0', tab);
      row.push_back(text ? valueOfText(field, static_cast<std::size_t>(text - field), shape.types[shown], shape.money[shown]) : Value(Null{}));
      ++shown;
    }
    field = tab + 1;
  }
}

// Text in COPY's text form: the backslash, tab and line ends escaped.
void appendCopyText(std::string& out, std::string_view text) {
  for (std::size_t from = 0;;) {
    const std::size_t at = text.find_first_of("\\\t\n\r", from);
    out.append(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return;
    switch (text[at]) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      default: out += "\\r"; break;
    }
    from = at + 1;
  }
}

// A field in COPY's text form: \N for Null. Whole numbers, money and texts, most of a result
// row's fields, are written in place.
void appendCopyField(std::string& out, const Value& v) {
  if (isNull(v)) {
    out += "\\N";
  } else if (const auto* i = std::get_if<std::int64_t>(&v)) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, *i).ptr);
  } else if (const auto* s = std::get_if<std::string>(&v)) {
    appendCopyText(out, *s);
  } else if (const auto* m = std::get_if<Currency>(&v)) {
    char digits[Currency::kMostChars];
    out.append(digits, m->toChars(digits));
  } else {
    appendCopyText(out, *textOf(v));
  }
}

}  // namespace detail

}  // namespace platform::db::postgres
