/*
 * Reads tab-separated seed files into SeedTable values and inserts their rows into a database
 * table. parseSeed takes comment lines, one header line and then the rows, with unescape telling
 * NULL from text; seedsOf and seedOf feed it from the embedded files. loadSeed then matches the
 * header to the columns the database really has and converts each field by the declared type of
 * its column. Malformed input ends in an exception that names the source and, for a bad row, its
 * place.
 */
#include "estimator/data/seed.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "estimator/data/ddl.h"
#include "estimator/data/embedded.h"
#include "platform/text/width.h"

namespace estimator::data {

namespace {

// Only a field that is exactly \N is NULL; an empty field is an empty text. To store the text \N
// the file writes \\N: the first pair gives one backslash and the N follows as it is. An unknown
// pair such as \x, or a single backslash at the end, is kept unchanged.
std::optional<std::string> unescape(std::string_view field) {
  if (field == "\\N") return std::nullopt;
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 1 < field.size()) {
      const char n = field[i + 1];
      if (n == '\\') { out += '\\'; ++i; continue; }
      if (n == 't') { out += '\t'; ++i; continue; }
      if (n == 'n') { out += '\n'; ++i; continue; }
    }
    out += field[i];
  }
  return out;
}

// Empty fields count, also at the end: "a", tab, tab gives three fields, the last two empty, and
// an empty line gives one. The views point into the line, so its text must outlive them.
std::vector<std::string_view> splitTabs(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      out.push_back(line.substr(start));
      return out;
    }
    out.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

}  // namespace

SeedTable parseSeed(std::string_view text, std::string_view source, std::string_view table) {
  SeedTable s;
  s.source = std::string(source);
  s.table = std::string(table);
  std::size_t pos = 0;
  int lineNo = 0;
  bool haveHeader = false;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // Comment and blank lines are counted as well, so the number in an error is the line's place
    // in the file.
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A "#" line is a comment only before the header; after it, a row may begin with "#" and is
    // data.
    if (!haveHeader && line.starts_with("#")) {
      if (line.starts_with("# defaults:")) s.companyDefaults = true;
      s.comments.emplace_back(line.substr(1));
      continue;
    }
    // Blank lines are skipped, so a table of one column cannot give an empty text as a row this
    // way.
    if (line.empty()) continue;
    const auto fields = splitTabs(line);
    if (!haveHeader) {
      for (std::string_view f : fields) s.columns.emplace_back(f);
      haveHeader = true;
      continue;
    }
    // Each row must have as many fields as the header, because loadSeed uses a field's position to
    // find its column and its type.
    if (fields.size() != s.columns.size())
      throw std::runtime_error(s.source + " line " + std::to_string(lineNo) + ": " + std::to_string(fields.size()) +
                               " fields where the header names " + std::to_string(s.columns.size()));
    std::vector<std::optional<std::string>> row;
    row.reserve(fields.size());
    for (std::string_view f : fields) row.push_back(unescape(f));
    s.rows.push_back(std::move(row));
  }
  if (!haveHeader) throw std::runtime_error(s.source + ": no header line");
  return s;
}

std::vector<SeedTable> seedsOf(std::string_view masterName) {
  std::vector<SeedTable> out;
  const std::string folder = "seed/" + std::string(masterName) + "/";
  for (const EmbeddedFile& f : embeddedFiles()) {
    if (!f.path.starts_with(folder) || !f.path.ends_with(".tsv")) continue;
    // The 4 is the length of ".tsv"; what remains between folder and extension is the table's
    // name. A name that still holds a slash lies in a deeper folder and is passed over.
    const std::string_view name = f.path.substr(folder.size(), f.path.size() - folder.size() - 4);
    if (name.find('/') != std::string_view::npos) continue;
    out.push_back(parseSeed(f.content, f.path, name));
  }
  return out;
}

// A missing file gives nothing, but a file that is there and malformed still throws from
// parseSeed.
std::optional<SeedTable> seedOf(std::string_view masterName, std::string_view table) {
  const std::string path = "seed/" + std::string(masterName) + "/" + std::string(table) + ".tsv";
  auto f = embeddedFile(path);
  if (!f) return std::nullopt;
  return parseSeed(*f, path, table);
}

// Opens no transaction itself: if a row fails, it is the caller's transaction that decides whether
// the rows before it stay. With onlyMissing, SQLite's OR IGNORE passes over rows that clash with
// an existing key, and also rows with NULL in a NOT NULL column, without an error.
int loadSeed(platform::db::Connection& db, const SeedTable& seed, bool onlyMissing) {
  using platform::db::Value;
  // Column names and declared types as the database holds them (names are stored folded).
  std::vector<std::pair<std::string, std::string>> actual;
  for (auto row : db.query("SELECT name, type FROM pragma_table_info(?1) ORDER BY cid",
                           {platform::text::fullAsciiToHalf(seed.table)}))
    actual.emplace_back(platform::db::asText(row[0]), platform::db::asText(row[1]));
  if (actual.empty()) throw std::runtime_error(seed.source + ": the database has no table " + seed.table);
  std::vector<ValueKind> kinds;
  std::string sql = std::string(onlyMissing ? "INSERT OR IGNORE" : "INSERT") + " INTO \"" + seed.table + "\" (";
  std::string values;
  for (std::size_t i = 0; i < seed.columns.size(); ++i) {
    // Header and database names are compared by nameKey, and the statement uses the database's own
    // spelling. The header may name the columns in another order or leave some out; those then get
    // their default.
    const std::string key = nameKey(seed.columns[i]);
    const auto it = std::find_if(actual.begin(), actual.end(),
                                 [&](const auto& a) { return nameKey(a.first) == key; });
    if (it == actual.end() || seed.columns[i].find('"') != std::string::npos)
      throw std::runtime_error(seed.source + ": table " + seed.table + " has no column " + seed.columns[i]);
    // kinds grows in step with seed.columns, so one index serves the column, its kind and its
    // parameter, which is numbered from 1.
    kinds.push_back(valueKindOf(it->second));
    sql += (i ? ", \"" : "\"") + it->first + "\"";
    values += (i ? ", ?" : "?") + std::to_string(i + 1);
  }
  sql += ") VALUES (" + values + ")";
  platform::db::Statement st = db.prepare(sql);
  int inserted = 0;
  int rowNo = 0;
  for (const auto& row : seed.rows) {
    ++rowNo;
    for (std::size_t i = 0; i < row.size(); ++i) {
      Value v;
      if (!row[i]) {
        v = platform::db::Null{};
      } else if (kinds[i] == ValueKind::Text) {
        v = *row[i];
      } else {
        const std::string& t = *row[i];
        char* endp = nullptr;
        // The conversion functions set errno on a range error but do not clear it on success, so
        // an old value would make a good number look bad.
        errno = 0;
        if (kinds[i] == ValueKind::Integer) {
          const long long n = std::strtoll(t.c_str(), &endp, 10);
          // The whole field must be a number: "12a" stops at the "a" and is refused, as is a value
          // too large for long long. An empty field is an error here too; a missing number has to
          // be written \N.
          if (t.empty() || *endp != '\0' || errno) {
            throw std::runtime_error(seed.source + " row " + std::to_string(rowNo) + ": " + seed.columns[i] + " \"" + t +
                                     "\" is not a whole number");
          }
          v = static_cast<std::int64_t>(n);
        } else {
          const double d = std::strtod(t.c_str(), &endp);
          if (t.empty() || *endp != '\0' || errno) {
            throw std::runtime_error(seed.source + " row " + std::to_string(rowNo) + ": " + seed.columns[i] + " \"" + t +
                                     "\" is not a number");
          }
          v = d;
        }
      }
      st.bind(static_cast<int>(i + 1), v);
    }
    st.execute();
    // Adds what db.changes() reports after each row, so the result is the rows inserted rather
    // than the rows in the seed.
    inserted += db.changes();
  }
  return inserted;
}

}  // namespace estimator::data
