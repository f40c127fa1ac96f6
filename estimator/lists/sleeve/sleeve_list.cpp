/*
 * Carries the sleeve list between its database table, the marks in memory and the text cells of
 * the grid. One static column table drives the conversions: an entry ties a grid column to a table
 * column, a width and a form, and the form decides how text is trimmed, cut or padded. Loading
 * runs from readSleeveList to sleeveGridRows; saving runs through sleeveMarksFromGrid, which drops
 * rows without data and numbers the keys afresh, to writeSleeveList, which replaces the table's
 * contents. Grid columns count from 1, the cells of a row from 0.
 */
#include "estimator/lists/sleeve/sleeve_list.h"

#include <algorithm>
#include <cstdlib>

#include "estimator/lists/common/grid_row_commands.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/project_conditions.h"
#include "estimator/shell/records/record_layout.h"
#include "platform/db/transaction_scope.h"

namespace estimator::lists::sleeve {

namespace {

namespace rec = shell::records;
using F = SleeveForm;
using platform::db::Value;

// Aligned in `width` characters (a longer text keeps its first ones).
std::string aligned(std::string_view text, int width, bool left) {
  // The width counts code points, not bytes. Right-aligned in 4, "40d" becomes " 40d". The cut has
  // to come before the padding, whose length is an unsigned subtraction that would wrap for a
  // longer text.
  std::u32string cps = rec::codePoints(text);
  if (cps.size() > std::size_t(width)) cps.resize(std::size_t(width));
  const std::u32string pad(std::size_t(width) - cps.size(), U' ');
  return rec::utf8Text(left ? cps + pad : pad + cps);
}

// Cuts like aligned but never pads, so a shorter text stays short.
std::string firstCharacters(std::string_view text, int n) {
  std::u32string cps = rec::codePoints(text);
  if (cps.size() > std::size_t(n)) cps.resize(std::size_t(n));
  return rec::utf8Text(cps);
}

std::vector<SleeveColumn> makeColumns() {
  std::vector<SleeveColumn> c = {
      {1, "No", "", 0, F::RowNumber},
      {2, "記号", "記号", 8, F::Mark},
      {3, "SEQ", "ＳＥＱ", 4, F::Seq},
      {4, "Key", "キー", 0, F::Key},
      {5, "区分", "区分Ｇ５", 2, F::Code},
      {6, "形状", "形状コード", 1, F::Shape},
      {7, "孔径", "直径", 4, F::Size},
      {8, "斜定着長", "斜筋定着長さ", 4, F::Anchorage},
      {9, "横定着長", "横筋定着長さ", 4, F::Anchorage},
      {10, "継手長さ", "継手長さ", 4, F::Anchorage},
      {11, "斜材種", "斜筋材種", 1, F::Material},
      {12, "斜径", "斜筋径", 2, F::Diameter},
      {13, "斜本数", "斜筋本数", 1, F::Count1},
      {14, "縦材種", "縦筋材種", 1, F::Material},
      {15, "縦径", "縦筋径", 2, F::Diameter},
      {16, "縦本数", "縦筋本数", 1, F::Count1},
      {17, "横材種", "横筋材種", 1, F::Material},
      {18, "横径", "横筋径", 2, F::Diameter},
      {19, "横本数", "横筋本数", 1, F::Count1},
      {20, "上材種", "上縦筋材種", 1, F::Material},
      {21, "上径", "上縦筋径", 2, F::Diameter},
      {22, "上長", "上縦筋長さ", 4, F::Size},
      {23, "上本数", "上縦筋本数", 1, F::Count1},
      {24, "上ﾋﾟｯﾁ", "上縦筋ピッチ", 3, F::Pitch},
      {25, "下材種", "下縦筋材種", 1, F::Material},
      {26, "下径", "下縦筋径", 2, F::Diameter},
      {27, "下長", "下縦筋長さ", 4, F::Size},
      {28, "下本数", "下縦筋本数", 1, F::Count1},
      {29, "下ﾋﾟｯﾁ", "下縦筋ピッチ", 3, F::Pitch},
  };
  static const char* const others[4][5] = {
      {"他1材種", "他1径", "他1長", "他1本数", "他筋１"},
      {"他2材種", "他2径", "他2長", "他2本数", "他筋２"},
      {"他3材種", "他3径", "他3長", "他3本数", "他筋３"},
      {"他4材種", "他4径", "他4長", "他4本数", "他筋４"},
  };
  // The column names must outlive the table: they are made once, with it.
  static std::vector<std::string> names;
  // The entries keep c_str() pointers into these strings, so the vector must not reallocate while
  // it fills. Four groups of four names make exactly 16; another group or suffix needs a larger
  // reserve.
  names.reserve(16);
  int col = 30;
  for (const auto& o : others) {
    const std::string base = o[4];
    for (const char* suffix : {"材種", "径", "長さ", "本数"}) names.push_back(base + suffix);
    // Index of the group's first name: after the second group the size is 8, so its names start at
    // 4.
    const std::size_t at = names.size() - 4;
    c.push_back({col++, o[0], names[at].c_str(), 1, F::Material});
    c.push_back({col++, o[1], names[at + 1].c_str(), 2, F::Diameter});
    c.push_back({col++, o[2], names[at + 2].c_str(), 4, F::Size});
    c.push_back({col++, o[3], names[at + 3].c_str(), 2, F::Count2});
  }
  // The loop has used grid columns 30 to 45, so the fixed numbers resume at 46.
  c.push_back({46, "行色属性", "行色属性", 0, F::Colour});
  c.push_back({47, "集計部位", "集計外構", 2, F::Exterior});
  return c;
}

// True for the columns copied as text. The row number exists only in the grid, while key and
// colour are numbers that SleeveMark holds in fields of their own.
bool stored(const SleeveColumn& c) { return c.form != F::RowNumber && c.form != F::Key && c.form != F::Colour; }

// The table's form of a cell.
std::string tableValue(const SleeveColumn& c, std::string_view cell) {
  switch (c.form) {
    // The cell is ignored here: each saved row gets this same code.
    case F::Code: return "G5";
    // An empty length becomes four spaces, not an empty text. Trimming first makes the result
    // stable: " 40d" comes out unchanged when it passes through again.
    case F::Anchorage: return aligned(shell::trimSpaces(cell), 4, false);
    case F::Diameter:
    case F::Exterior: return aligned(shell::trimSpaces(cell), 2, false);
    default: return shell::trimSpaces(cell);
  }
}

}  // namespace

const std::vector<SleeveColumn>& sleeveColumns() {
  static const std::vector<SleeveColumn> columns = makeColumns();
  return columns;
}

// The row number's table column is empty, so an empty name is refused instead of matching that
// entry. The pointer refers to the static table and stays valid.
const SleeveColumn* sleeveColumn(std::string_view name) {
  for (const SleeveColumn& c : sleeveColumns())
    if (name == c.column && *c.column) return &c;
  return nullptr;
}

// SEQ, key, section code and row colour do not count, nor does the row number: a row with nothing
// but a SEQ is treated as empty and is not saved.
bool holdsData(const SleeveRow& row) {
  for (int col = 1; col <= kSleeveColumns; ++col) {
    const bool counts = col == 2 || (col >= 6 && col <= 45) || col == 47;
    if (counts && !shell::trimSpaces(row[std::size_t(col - 1)]).empty()) return true;
  }
  return false;
}

// A column the mark does not carry reads the same as a blank one.
std::string SleeveMark::value(std::string_view column) const {
  for (const auto& [c, v] : values)
    if (c == column) return v;
  return {};
}

std::vector<SleeveRow> sleeveGridRows(const std::vector<SleeveMark>& marks) {
  // An empty list gets a fixed number of blank rows; otherwise blank rows follow the last mark.
  std::vector<SleeveRow> rows(marks.empty() ? std::size_t(kSleeveEmptyRows) : marks.size() + kSleeveBlankRows);
  for (std::size_t k = 0; k < marks.size(); ++k) {
    SleeveRow& row = rows[k];
    for (const SleeveColumn& c : sleeveColumns()) {
      std::string& cell = row[std::size_t(c.gridColumn - 1)];
      if (c.form == F::Key) cell = std::to_string(marks[k].key);
      else if (c.form == F::Colour) cell = marks[k].colour ? std::to_string(*marks[k].colour) : std::string();
      else if (stored(c)) cell = marks[k].value(c.column);
    }
  }
  // Runs over the blank rows too, which the loop over the marks never reaches.
  for (std::size_t r = 0; r < rows.size(); ++r) rows[r][0] = std::to_string(r + 1);
  return rows;
}

std::vector<SleeveMark> sleeveMarksFromGrid(const std::vector<SleeveRow>& rows) {
  std::vector<SleeveMark> out;
  for (const SleeveRow& row : rows) {
    if (!holdsData(row)) continue;
    SleeveMark m;
    // Keys are numbered afresh in grid order and the key cell is not read. With data in rows 1 and
    // 3 only, the marks get keys 1 and 2.
    m.key = int(out.size()) + 1;
    for (const SleeveColumn& c : sleeveColumns()) {
      const std::string& cell = row[std::size_t(c.gridColumn - 1)];
      if (c.form == F::Colour) {
        // The colour goes back as it came; a blank cell (a new row, or Null loaded) as Null.
        const std::string t = shell::trimSpaces(cell);
        // The number counts only if parsing reaches the end of the text: "12x" stops at the x and
        // leaves the colour unset.
        char* end = nullptr;
        const long long v = t.empty() ? 0 : std::strtoll(t.c_str(), &end, 10);
        if (!t.empty() && end == t.c_str() + t.size()) m.colour = v;
      } else if (stored(c)) {
        m.values.emplace_back(c.column, tableValue(c, cell));
      }
    }
    out.push_back(std::move(m));
  }
  return out;
}

std::string cellFromBox(const SleeveColumn& c, std::string_view box) {
  const std::string t = shell::trimSpaces(box);
  // A cleared box gives a cell of blanks as wide as the column, which holdsData still sees as
  // empty.
  if (t.empty()) return std::string(std::size_t(c.width), ' ');
  switch (c.form) {
    // The mark is the one form aligned from the trimmed text; the others take the box as typed, so
    // leading spaces count towards their width.
    case F::Mark: return aligned(t, 8, true);
    case F::Shape: return aligned(box, 1, true);
    case F::Size:
    case F::Anchorage: return aligned(box, 4, false);
    case F::Pitch: return aligned(box, 3, false);
    case F::Diameter:
    case F::Count2: return aligned(box, 2, false);
    case F::Count1: return aligned(box, 1, false);
    // The box may hold a whole entry of sleeveMaterials, code, colon and name; the cell keeps just
    // the first character, from which materialEntry finds the entry again.
    case F::Material: return firstCharacters(box, 1);
    case F::Exterior: return firstCharacters(box, 2);
    default: return std::string(box);
  }
}

std::string boxFromCell(const SleeveColumn& c, std::string_view cell) {
  if (shell::trimSpaces(cell).empty()) return {};
  // A diameter keeps its padding, so " 9" stays two characters, while a size of " 100" is shown as
  // "100".
  if (c.form == F::Diameter) return std::string(cell);
  return shell::trimSpaces(cell);
}

// Matches on the first character alone, and the first such entry wins. A code without an entry is
// returned trimmed, so it stays visible; a blank one gives an empty text.
std::string materialEntry(const std::vector<std::string>& entries, std::string_view code) {
  const std::string t = shell::trimSpaces(code);
  if (t.empty()) return {};
  const std::string first = firstCharacters(t, 1);
  for (const std::string& e : entries)
    if (firstCharacters(e, 1) == first) return e;
  return t;
}

// The row commands are the shared ones of a grid of whole records, the SEQ in cell 2.
void numberRows(std::vector<SleeveRow>& rows) { common::numberGridRows(rows); }

void addSleeveRows(std::vector<SleeveRow>& rows) { common::addGridRows(rows, kSleeveEmptyRows); }

void insertBlankSleeveRows(std::vector<SleeveRow>& rows, int a, int b) { common::insertBlankGridRows(rows, a, b); }

std::vector<SleeveRow> copySleeveRows(const std::vector<SleeveRow>& rows, int a, int b) { return common::copyGridRows(rows, a, b, 2); }

void insertCopiedSleeveRows(std::vector<SleeveRow>& rows, int a, const std::vector<SleeveRow>& copied) {
  common::insertCopiedGridRows(rows, a, copied);
}

void deleteSleeveRows(std::vector<SleeveRow>& rows, int a, int b) { common::deleteGridRows(rows, a, b, kSleeveEmptyRows); }

// Returns the row counted from 1, with 0 for a blank search or no match. The comparison is by
// text, so "01" does not find "1"; of duplicates the topmost row wins.
int findSleeveSeq(const std::vector<SleeveRow>& rows, std::string_view seq) {
  const std::string wanted = shell::trimSpaces(seq);
  if (wanted.empty()) return 0;
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (shell::trimSpaces(rows[r][2]) == wanted) return int(r) + 1;
  return 0;
}

std::vector<SleeveMark> readSleeveList(platform::db::Connection& project) {
  std::vector<SleeveMark> out;
  const platform::db::Rows rows = project.query("SELECT * FROM スリーブリスト ORDER BY キー");
  // Positions are looked up by name once, before the rows, because SELECT * leaves the column
  // order to the table. A negative position marks a column the table lacks, and its value is then
  // read as blank.
  std::vector<std::pair<const SleeveColumn*, int>> at;
  for (const SleeveColumn& c : sleeveColumns())
    if (stored(c)) at.emplace_back(&c, rows.columnIndex(c.column));
  const int keyAt = rows.columnIndex("キー"), colourAt = rows.columnIndex("行色属性");
  for (const platform::db::Rows::Row r : rows) {
    SleeveMark m;
    m.key = keyAt >= 0 ? int(platform::db::asInt(r[std::size_t(keyAt)])) : 0;
    for (const auto& [c, i] : at) m.values.emplace_back(c->column, i >= 0 ? platform::db::asText(r[std::size_t(i)]) : "");
    // Null stays unset instead of turning into 0, so that saving can write Null back.
    if (colourAt >= 0 && !platform::db::isNull(r[std::size_t(colourAt)])) m.colour = platform::db::asInt(r[std::size_t(colourAt)]);
    out.push_back(std::move(m));
  }
  return out;
}

// Replaces all rows: the delete and the inserts share one transaction, and an empty list of marks
// leaves the table empty.
void writeSleeveList(platform::db::Connection& project, const std::vector<SleeveMark>& marks) {
  platform::db::TransactionScope tx(project, platform::db::TxMode::Immediate);
  project.exec("DELETE FROM スリーブリスト");
  // Key and colour come first here, and the values below must be pushed in this same order, since
  // they are bound by position.
  std::string names = "キー, 行色属性", places = "?, ?";
  std::vector<const SleeveColumn*> columns;
  for (const SleeveColumn& c : sleeveColumns())
    if (stored(c)) {
      columns.push_back(&c);
      names += std::string(", ") + c.column;
      places += ", ?";
    }
  platform::db::Statement insert = project.prepare("INSERT INTO スリーブリスト (" + names + ") VALUES (" + places + ")");
  std::vector<Value> values;
  for (const SleeveMark& m : marks) {
    values.clear();
    values.push_back(platform::db::val(m.key));
    Value colour = platform::db::Null{};
    if (m.colour) colour = std::int64_t{*m.colour};
    values.push_back(std::move(colour));
    // The table's form is applied here as well, so marks that did not come from the grid are also
    // padded and get the fixed section code.
    for (const SleeveColumn* c : columns) values.push_back(tableValue(*c, m.value(c->column)));
    insert.bindAll(values);
    insert.execute();
  }
  // Reached only after the last insert; an exception before it skips the commit.
  tx.commit();
}

// Builds the entries as code, colon, name. The code has to lead, because cellFromBox and
// materialEntry look only at the first character.
std::vector<std::string> sleeveMaterials(platform::db::Connection& project) {
  std::vector<std::string> out;
  for (const shell::lookups::CodeRow& r :
       shell::lookups::readCodeTable(project, shell::lookups::CodeTable::Bars, shell::lookups::CodeChoice::WholeNumber1))
    out.push_back(r.codeText() + ":" + r.nameText());
  return out;
}

}  // namespace estimator::lists::sleeve
