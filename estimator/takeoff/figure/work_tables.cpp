/*
 * Moves a sheet's records between its take-off table and the pair of work tables, and edits single
 * lines while they are there. readRecords and Inserter both build their SQL from the column table,
 * so a record's values keep that table's order wherever they are read or written. split numbers
 * lines and rows, the line routines find them by Key1, and rebuild writes them back under a new キー
 * and empties the pair. That emptiness is shared state: hasLeftover reads it, and an unforced
 * split stops when the pair still holds rows.
 */
#include "estimator/takeoff/figure/work_tables.h"

#include <algorithm>
#include <map>
#include <set>

#include "estimator/takeoff/figure/figure_codec.h"
#include "platform/db/error.h"
#include "platform/db/transaction_scope.h"
#include "platform/db/value.h"

namespace estimator::takeoff::figure {

namespace db = platform::db;

namespace {

std::string ident(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

// An empty text counts as blank too. The test knows the ASCII space alone, so a full-width space
// or a tab is content.
bool allBlank(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

// SELECT list of a table of the pair: キー, 行色属性, the columns[, Key1, Key2]; the row table
// reads a column it lacks as blank.
std::string selectList(const FigureTables& t, bool keys, bool rowTable) {
  std::string s = "キー, 行色属性";
  // The '' stands in for the missing column so that the later ones keep their place; recordOf
  // finds values by position.
  for (const FigureColumn& c : t.columns) s += rowTable && c.lineOnly ? ", ''" : ", " + ident(c.name);
  if (keys) s += ", Key1, Key2";
  return s;
}

// Must get the same keys flag as selectList: r[0] is キー, r[1] the colour, r[2] the first column.
// With the floor sheet's 46 columns, Key1 is r[48] and Key2 r[49].
FigureRecord recordOf(const db::Rows::Row& r, const FigureTables& t, bool keys) {
  FigureRecord out;
  out.key = int(db::asInt(r[0]));
  if (!db::isNull(r[1])) out.colour = db::asInt(r[1]);
  out.values.reserve(t.columns.size());
  for (std::size_t i = 0; i < t.columns.size(); ++i)
    out.values.push_back(t.nullAsBlanks && db::isNull(r[i + 2]) ? std::string(std::size_t(t.columns[i].width), ' ')
                                                                 : db::asText(r[i + 2]));
  if (keys) {
    out.key1 = int(db::asInt(r[t.columns.size() + 2]));
    out.key2 = int(db::asInt(r[t.columns.size() + 3]));
  }
  return out;
}

// Holds the whole result in memory, so a caller can empty or fill a table it has just read. tail
// goes into the SQL as it stands; values belong in args.
std::vector<FigureRecord> readRecords(db::Connection& c, const FigureTables& t, const std::string& table,
                                      const std::string& tail, bool keys, const std::vector<db::Value>& args = {}) {
  std::vector<FigureRecord> out;
  const db::Rows rows = c.query("SELECT " + selectList(t, keys, table == t.rowTable) + " FROM " + ident(table) + tail, args);
  out.reserve(rows.size());
  for (const db::Rows::Row r : rows) out.push_back(recordOf(r, t, keys));
  return out;
}

// An INSERT into a table of the pair (keys) or the take-off table.
class Inserter {
 public:
  // Keeps a reference to t, which must outlive the inserter. The names stand in the order in which
  // add pushes its values, and both skip the same lineOnly columns; change the two together.
  Inserter(db::Connection& c, const FigureTables& t, const std::string& table, bool keys)
      : t_(t), keys_(keys), rowTable_(table == t.rowTable) {
    std::string names = "キー, " + ident(t.codeColumn) + ", 行色属性", marks = "?, ?, ?";
    for (const FigureColumn& col : t.columns) {
      if (rowTable_ && col.lineOnly) continue;
      names += ", " + ident(col.name);
      marks += ", ?";
    }
    if (keys) {
      names += ", Key1, Key2";
      marks += ", ?, ?";
    }
    st_.emplace(c.prepare("INSERT INTO " + ident(table) + " (" + names + ") VALUES (" + marks + ")"));
  }
  void add(const FigureRecord& r) {
    values_.clear();
    values_.push_back(db::val(r.key));
    values_.push_back(db::val(t_.code));
    if (r.colour) values_.emplace_back(*r.colour);
    else values_.emplace_back(db::Null{});
    for (std::size_t i = 0; i < t_.columns.size(); ++i) {
      if (rowTable_ && t_.columns[i].lineOnly) continue;
      if (i < r.values.size()) values_.emplace_back(r.values[i]);
      else values_.emplace_back(std::string());
    }
    if (keys_) {
      values_.push_back(db::val(r.key1));
      values_.push_back(db::val(r.key2));
    }
    st_->executeWith(values_);
  }

 private:
  const FigureTables& t_;
  bool keys_;
  bool rowTable_;
  std::optional<db::Statement> st_;
  std::vector<db::Value> values_;
};

// Opens no transaction of its own; storeLine and deleteLines call it inside theirs. Key1 0 would
// remove the rows that stand before the first line.
void deleteLine(db::Connection& c, const FigureTables& t, int key1) {
  c.exec("DELETE FROM " + ident(t.lineTable) + " WHERE Key1 = ?", {db::val(key1)});
  c.exec("DELETE FROM " + ident(t.rowTable) + " WHERE Key1 = ?", {db::val(key1)});
}

}  // namespace

int FigureTables::indexOf(std::string_view column) const {
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (columns[i].name == column) return int(i);
  return -1;
}

// An unknown column or a record that is too short gives the static empty text. Otherwise the
// reference points into r and is valid no longer than that record's values.
const std::string& FigureTables::value(const FigureRecord& r, std::string_view column) const {
  static const std::string none;
  const int i = indexOf(column);
  return i >= 0 && std::size_t(i) < r.values.size() ? r.values[std::size_t(i)] : none;
}

FigureRecord FigureTables::blankRecord() const {
  FigureRecord r;
  for (const FigureColumn& c : columns) r.values.push_back(std::string(std::size_t(c.width), ' '));
  return r;
}

bool hasRowData(const FigureTables& t, const FigureRecord& r) {
  for (std::size_t i = 0; i < t.columns.size() && i < r.values.size(); ++i) {
    const Group g = t.columns[i].group;
    if ((g == Group::Takeoff || g == Group::Attribute) && !allBlank(r.values[i])) return true;
  }
  return false;
}

// Both tables are asked, since records before the first mark can leave rows without any header.
bool hasLeftover(db::Connection& project, const FigureTables& t) {
  return !project.query("SELECT 1 FROM " + ident(t.lineTable) + " LIMIT 1").empty() ||
         !project.query("SELECT 1 FROM " + ident(t.rowTable) + " LIMIT 1").empty();
}

namespace {

// The split of a sheet whose headers are records of their own: a line is written once its
// records are read, after the sheet's rule. Records before the first header stay as they are.
void splitByHeaders(db::Connection& project, const FigureTables& t) {
  Inserter lines(project, t, t.lineTable, true), rows(project, t, t.rowTable, true);
  const LineRule rule = t.splitRule ? t.splitRule(project) : LineRule();
  FigureLine line;
  const auto flush = [&] {
    if (line.header.key1 > 0) {
      // The rule runs before the rows are numbered, so rows it adds or drops still leave Key2
      // running 1, 2, 3 without gaps.
      if (rule) rule(line);
      lines.add(line.header);
    }
    int m = 0;
    for (FigureRecord& r : line.rows) {
      r.key1 = line.header.key1;
      r.key2 = ++m;
      rows.add(r);
    }
    line.rows.clear();
  };
  int n = 0;
  for (FigureRecord r : readRecords(project, t, t.table, " ORDER BY キー", false)) {
    if (t.onSplit) t.onSplit(r);
    if (t.opensLine(r)) {
      flush();
      r.key1 = r.key2 = ++n;
      line.header = std::move(r);
    } else {
      line.rows.push_back(std::move(r));
    }
  }
  flush();
}

}  // namespace

void split(db::Connection& project, const FigureTables& t, bool force) {
  db::TransactionScope tx(project);
  if (!force && hasLeftover(project, t)) {
    tx.commit();
    return;
  }
  project.exec("DELETE FROM " + ident(t.lineTable));
  project.exec("DELETE FROM " + ident(t.rowTable));
  if (t.keyIndex)
    for (const std::string& table : {t.lineTable, t.rowTable})
      project.exec("CREATE INDEX IF NOT EXISTS " + ident("IX_" + table + "_Key") + " ON " + ident(table) +
                   " (Key1, Key2)");
  if (t.opensLine) {
    splitByHeaders(project, t);
    tx.commit();
    return;
  }
  const int mark = t.indexOf(t.markColumn);
  Inserter lines(project, t, t.lineTable, true), rows(project, t, t.rowTable, true);
  int n = 0, m = 0;
  for (FigureRecord r : readRecords(project, t, t.table, " ORDER BY キー", false)) {
    if (t.onSplit) t.onSplit(r);
    if (mark >= 0 && !allBlank(r.values[std::size_t(mark)])) {
      ++n;
      m = 0;
      r.key1 = r.key2 = n;
      // The header is the whole record, attributes included, which rebuild uses for a line without
      // rows. The same record can also become the line's first row below.
      lines.add(r);
    }
    if (t.everyRecordIsRow || hasRowData(t, r)) {
      r.key1 = n;
      r.key2 = ++m;
      rows.add(r);
    }
  }
  tx.commit();
}

void rebuild(db::Connection& project, const FigureTables& t) {
  db::TransactionScope tx(project);
  // Headers and rows are read in full before the take-off table is emptied.
  const std::vector<FigureRecord> headers = readHeaders(project, t);
  std::map<int, std::vector<FigureRecord>> rowsOf;
  for (FigureRecord& r : readRecords(project, t, t.rowTable, " ORDER BY Key1, Key2", true))
    rowsOf[r.key1].push_back(std::move(r));
  const int seq = t.indexOf("ＳＥＱ");
  project.exec("DELETE FROM " + ident(t.table));
  Inserter out(project, t, t.table, false);
  int k = 0;
  // Takes a copy, which it may number and pad. k runs on across lines, so キー has no gaps; an empty
  // ＳＥＱ becomes four blanks.
  auto put = [&](FigureRecord r) {
    r.key = ++k;
    if (seq >= 0 && r.values[std::size_t(seq)].empty()) r.values[std::size_t(seq)] = "    ";
    out.add(r);
  };
  // Rows before the first mark, as they were.
  if (const auto it = rowsOf.find(0); it != rowsOf.end())
    for (const FigureRecord& r : it->second) put(r);
  if (t.opensLine) {
    const LineRule rule = t.rebuildRule ? t.rebuildRule(project) : LineRule();
    for (const FigureRecord& h : headers) {
      if (h.key1 == 0) continue;
      // A copy of h, since the rule and the moves below change the line while RebuildFailure has
      // to carry the header as stored.
      FigureLine line{h, {}};
      if (const auto it = rowsOf.find(h.key1); it != rowsOf.end()) line.rows = std::move(it->second);
      if (rule) rule(line);
      // A failure names its line: the header, or one of its rows.
      bool inRows = false;
      try {
        put(std::move(line.header));
        inRows = true;
        for (FigureRecord& r : line.rows) put(std::move(r));
      } catch (const db::Error& e) {
        throw RebuildFailure(e.what(), h, inRows);
      }
    }
  }
  for (const FigureRecord& h : headers) {
    if (t.opensLine) break;
    if (h.key1 == 0) continue;
    const auto it = rowsOf.find(h.key1);
    // A line without rows still needs one record, or its header would be lost. Take-off fields are
    // written blank; an attribute that holds something is kept.
    if (it == rowsOf.end() || it->second.empty()) {
      FigureRecord r = h;
      for (std::size_t i = 0; i < t.columns.size(); ++i)
        if (t.columns[i].group == Group::Takeoff || (t.columns[i].group == Group::Attribute && allBlank(r.values[i])))
          r.values[i] = std::string(std::size_t(t.columns[i].width), ' ');
      put(std::move(r));
      continue;
    }
    bool first = true;
    for (FigureRecord r : it->second) {
      // The header decides the line fields, whatever the row stores in them. For rows (4, 1) and
      // (4, 2) the first gets the mark and the second blanks, so that the next split does not open
      // another line at the second.
      for (std::size_t i = 0; i < t.columns.size(); ++i)
        if (t.columns[i].group == Group::Line)
          r.values[i] = first ? h.values[i] : std::string(std::size_t(t.columns[i].width), ' ');
      first = false;
      put(std::move(r));
    }
  }
  // Done in the same transaction as the rewrite, so the work tables cannot be emptied without the
  // take-off table having been written.
  project.exec("DELETE FROM " + ident(t.lineTable));
  project.exec("DELETE FROM " + ident(t.rowTable));
  tx.commit();
}

std::vector<FigureRecord> readHeaders(db::Connection& project, const FigureTables& t) {
  return readRecords(project, t, t.lineTable, " ORDER BY Key2, Key1", true);
}

std::optional<FigureLine> readLine(db::Connection& project, const FigureTables& t, int key1) {
  auto headers = readRecords(project, t, t.lineTable, " WHERE Key1 = ?", true, {db::val(key1)});
  if (headers.empty()) return std::nullopt;
  FigureLine line{std::move(headers.front()), {}};
  line.rows = readRecords(project, t, t.rowTable, " WHERE Key1 = ? ORDER BY Key2", true, {db::val(key1)});
  return line;
}

// Deletes and inserts, as the number of rows may differ from what is stored. Key2 of the rows is
// written as given, so the caller numbers them.
void storeLine(db::Connection& project, const FigureTables& t, const FigureLine& line) {
  db::TransactionScope tx(project);
  deleteLine(project, t, line.header.key1);
  Inserter(project, t, t.lineTable, true).add(line.header);
  Inserter rows(project, t, t.rowTable, true);
  for (FigureRecord r : line.rows) {
    r.key1 = line.header.key1;
    rows.add(r);
  }
  tx.commit();
}

void deleteLines(db::Connection& project, const FigureTables& t, const std::vector<int>& keys) {
  db::TransactionScope tx(project);
  for (int k : keys) deleteLine(project, t, k);
  tx.commit();
}

void insertLines(db::Connection& project, const FigureTables& t, const std::vector<FigureLine>& lines) {
  db::TransactionScope tx(project);
  Inserter headers(project, t, t.lineTable, true), rows(project, t, t.rowTable, true);
  for (const FigureLine& l : lines) {
    headers.add(l.header);
    for (FigureRecord r : l.rows) {
      r.key1 = l.header.key1;
      rows.add(r);
    }
  }
  tx.commit();
}

// Both tables are marked because rebuild takes a record's colour from its row, and from the header
// where the line has no rows.
void writeMarks(db::Connection& project, const FigureTables& t, const std::vector<std::pair<int, bool>>& keyProtected) {
  db::TransactionScope tx(project);
  for (const auto& [key, on] : keyProtected) {
    const db::Value mark = on ? db::Value(kProtected) : db::Value(db::Null{});
    project.exec("UPDATE " + ident(t.lineTable) + " SET 行色属性 = ? WHERE Key1 = ?", {mark, db::val(key)});
    project.exec("UPDATE " + ident(t.rowTable) + " SET 行色属性 = ? WHERE Key1 = ?", {mark, db::val(key)});
  }
  tx.commit();
}

void writeLineOrder(db::Connection& project, const FigureTables& t, const std::vector<int>& listKeys,
                    const std::function<void(int)>& progress) {
  // Maps a key to its 1-based position. {3, 0, 1} gives 3 the position 1 and 1 the position 3: the
  // 0 is left out but still takes up its place. For a key listed twice the first position stays,
  // as emplace does not overwrite.
  std::map<int, int> position;
  for (std::size_t i = 0; i < listKeys.size(); ++i)
    if (listKeys[i] > 0) position.emplace(listKeys[i], int(i) + 1);
  db::TransactionScope tx(project);
  const std::vector<int> keys = lineKeys(project, t);
  db::Statement update = project.prepare("UPDATE " + ident(t.lineTable) + " SET Key2 = ? WHERE Key1 = ?");
  // Walks the stored lines and not the list, so a line absent from the list gets 9999 and a listed
  // key without a line has no effect.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (progress)
      if (const auto p = orderProgress(int(i) + 1, int(keys.size()))) progress(*p);
    const auto at = position.find(keys[i]);
    update.executeWith({db::val(at == position.end() ? kUnlisted : at->second), db::val(keys[i])});
  }
  tx.commit();
}

std::vector<int> lineKeys(db::Connection& project, const FigureTables& t) {
  std::vector<int> out;
  for (const db::Rows::Row r : project.query("SELECT Key1 FROM " + ident(t.lineTable) + " ORDER BY Key1"))
    out.push_back(int(db::asInt(r[0])));
  return out;
}

}  // namespace estimator::takeoff::figure
