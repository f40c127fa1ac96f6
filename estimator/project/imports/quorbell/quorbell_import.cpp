/*
 * Imports column, girder and foundation girder lists from a comma-separated text file into the
 * project's 柱リスト and 梁リスト tables. QuorbellIn_Main reads the lines, readQuorbellLines sorts them
 * into records by section and storey, and importQuorbell turns the records into rows and writes
 * them. Both tables are written in one transaction, so a refusal in the second also undoes the
 * first. Values are padded while the rows are built and checked against the declared column widths
 * just before the insert, which is why an overlong value is reported with its file line.
 */
#include "estimator/project/imports/quorbell/quorbell_import.h"

#include <charconv>
#include <map>
#include <utility>

#include "platform/db/error.h"
#include "platform/text/outside_lines.h"
#include "platform/text/utf8.h"
#include "platform/text/width.h"

namespace estimator::project::imports::quorbell {

namespace db = platform::db;

namespace {

std::u32string chars(std::string_view s) {
  std::u32string out;
  std::size_t pos = 0;
  while (pos < s.size()) out += platform::text::nextCodePoint(s, pos);
  return out;
}

std::string utf8(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) platform::text::appendUtf8(out, c);
  return out;
}

// Widths are counted in characters, not bytes: "梁" counts as 1 although it takes three bytes in
// UTF-8.
std::size_t charCount(std::string_view s) { return chars(s).size(); }

bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

bool allDigits(std::u32string_view s) {
  if (s.empty()) return false;
  for (char32_t c : s)
    if (c < U'0' || c > U'9') return false;
  return true;
}

// Gives at least one field, an empty one for an empty line, so the caller may read f[0] unchecked.
// Empty fields are kept: "C1,,600" gives three and a trailing comma adds one more, which matters
// because records are recognised by their field count.
std::vector<std::string> splitFields(std::string_view line) {
  std::string text;
  text.reserve(line.size());
  for (char c : line)
    if (c != '"') text += c;  // quoting protects nothing: every quote goes, every comma splits
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    fields.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return fields;
}

// The values also index the states array in readQuorbellLines, so a further section needs a larger
// array there.
enum class Section { None, Columns, Girders, Foundations };

std::string blank(std::size_t n) { return std::string(n, ' '); }

// One row to write: its columns in table order with their values, and the file line it came from.
struct Row {
  // Rows inserted together must list the same columns in the same order, as insertRows takes the
  // column names from the first row and binds the others by position.
  std::vector<std::pair<const char*, std::string>> values;
  int line = 0;
  void add(const char* column, std::string value) { values.emplace_back(column, std::move(value)); }
  void blanks(std::initializer_list<std::pair<const char*, std::size_t>> columns) {
    for (const auto& [c, n] : columns) add(c, blank(n));
  }
};

// Numbers fields from 1; a number outside the record gives an empty text, which the padding
// helpers turn into blanks.
const std::string& field(const QuorbellRecord& r, std::size_t n) {
  static const std::string none;
  return n >= 1 && n <= r.fields.size() ? r.fields[n - 1] : none;
}

// Builds a 柱リスト row from a seven-field record: mark, two sizes, main bar count and diameter, hoop
// diameter and pitch. The remaining columns get blanks. A record of the first storey in the list
// is stored as a range from "F " to that storey: if the list starts at "2F", its rows get "F " and
// " 2", while a "3F" row gets " 3" and a blank 階２.
Row columnRow(const QuorbellRecord& r, const std::string& firstStorey) {
  Row row;
  row.line = r.line;
  row.add("区分Ｃ１", "C1");
  row.add("記号", field(r, 1));
  if (r.storey == firstStorey) {
    row.add("階１", "F ");
    row.add("階２", storeyCode(r.storey));
  } else {
    row.add("階１", storeyCode(r.storey));
    row.add("階２", blank(2));
  }
  row.blanks({{"コンクリート強度", 1}, {"型枠種別", 1}, {"形状コード", 1}});
  row.add("断面短辺", rightAligned(field(r, 2), 4));
  row.add("断面長辺", rightAligned(field(r, 3), 4));
  row.blanks({{"主筋１材種", 1}});
  row.add("主筋１径", barDiameter(field(r, 5)));
  row.add("主筋１本数", rightAligned(field(r, 4), 2));
  row.blanks({{"主筋２材種", 1}, {"主筋２径", 2}, {"主筋２本数", 2},
              {"径違い１下材種", 1}, {"径違い１下径", 2}, {"径違い１上材種", 1}, {"径違い１上径", 2}, {"径違い１本数", 2},
              {"補強１指示", 1}, {"補強１材種", 1}, {"補強１径", 2}, {"補強１長さ", 4}, {"補強１本数", 2},
              {"フープ一般タイプ", 1}, {"フープ一般材種", 1}});
  row.add("フープ一般径", barDiameter(field(r, 6)));
  row.add("フープ一般ピッチ", rightAligned(field(r, 7), 3));
  row.blanks({{"フープ一般長さ", 4}, {"フープ一般溶接", 1},
              {"ダイヤタイプ", 1}, {"ダイヤ材種", 1}, {"ダイヤ径", 2}, {"ダイヤピッチ", 3}, {"ダイヤ長さ", 4}});
  // The C2 part belongs to the same table row and has no source in the file, so it is its kind
  // code and blanks.
  row.add("区分Ｃ２", "C2");
  row.blanks({{"参照記号", 4}, {"参照階", 2}, {"空白１", 13},
              {"主筋３材種", 1}, {"主筋３径", 2}, {"主筋３本数", 2}, {"空白２", 5},
              {"径違い２下材種", 1}, {"径違い２下径", 2}, {"径違い２上材種", 1}, {"径違い２上径", 2}, {"径違い２本数", 2},
              {"補強２指示", 1}, {"補強２材種", 1}, {"補強２径", 2}, {"補強２長さ", 4}, {"補強２本数", 2},
              {"フープ仕口タイプ", 1}, {"フープ仕口材種", 1}, {"フープ仕口径", 2}, {"フープ仕口ピッチ", 3}, {"フープ仕口長さ", 4},
              {"フープ仕口溶接", 1},
              {"Ｓサブタイプ", 1}, {"Ｓサブ材種", 1}, {"Ｓサブ径", 2}, {"Ｓサブピッチ", 3}, {"Ｓサブ長さ", 4}});
  return row;
}

// Builds a 梁リスト row from a twelve-field record, for both girder sections. A foundation girder
// becomes "FG" on storey "F " whatever storey the record carries; other girders are "G " on their
// own storey.
Row girderRow(const QuorbellRecord& r, bool foundation) {
  Row row;
  row.line = r.line;
  row.add("区分Ｇ１", "G1");
  row.add("部位", foundation ? "FG" : "G ");
  row.add("記号", field(r, 1));
  row.add("階１", foundation ? std::string("F ") : storeyCode(r.storey));
  row.blanks({{"階２", 2}, {"コンクリート強度", 1}, {"型枠種別", 1}});
  row.add("梁巾", rightAligned(field(r, 2), 4));
  row.add("梁成", rightAligned(field(r, 3), 4));
  row.blanks({{"主筋１材種", 1}});
  row.add("主筋１径", barDiameter(field(r, 10)));
  // Fields 4 to 9 are the bar counts in pairs, upper then lower, for 外端, 中央 and 内端. They go to the
  // outermost layers (上１, 下１), and the second layers stay blank.
  row.add("主筋１外端上１", rightAligned(field(r, 4), 2));
  row.blanks({{"主筋１外端上２", 2}, {"主筋１外端下２", 2}});
  row.add("主筋１外端下１", rightAligned(field(r, 5), 2));
  row.add("主筋１中央上１", rightAligned(field(r, 6), 2));
  row.blanks({{"主筋１中央上２", 2}, {"主筋１中央下２", 2}});
  row.add("主筋１中央下１", rightAligned(field(r, 7), 2));
  row.add("主筋１内端上１", rightAligned(field(r, 8), 2));
  row.blanks({{"主筋１内端上２", 2}, {"主筋１内端下２", 2}});
  row.add("主筋１内端下１", rightAligned(field(r, 9), 2));
  row.blanks({{"腹筋１材種", 1}, {"腹筋１径", 2}, {"腹筋１本数", 2},
              {"スター外端材種", 1}, {"スター外端径", 2}, {"スター外端形式", 1}, {"スター外端本数", 1}, {"スター外端ピッチ", 3},
              {"スター中央材種", 1}});
  // The file has one stirrup diameter and pitch for a girder; they fill the 中央 columns, and the 外端
  // and 内端 ones stay blank.
  row.add("スター中央径", barDiameter(field(r, 11)));
  row.blanks({{"スター中央形式", 1}, {"スター中央本数", 1}});
  row.add("スター中央ピッチ", rightAligned(field(r, 12), 3));
  row.blanks({{"スター内端材種", 1}, {"スター内端径", 2}, {"スター内端形式", 1}, {"スター内端本数", 1}, {"スター内端ピッチ", 3}});
  row.add("区分Ｇ２", "G2");
  row.blanks({{"参照部位", 2}, {"参照記号", 4}, {"参照階", 2}, {"ハンチ長", 4}, {"ハンチ巾", 4}, {"ハンチ成", 4},
              {"主筋２材種", 1}, {"主筋２径", 2},
              {"主筋２外端上１", 2}, {"主筋２外端上２", 2}, {"主筋２外端下２", 2}, {"主筋２外端下１", 2},
              {"主筋２中央上１", 2}, {"主筋２中央上２", 2}, {"主筋２中央下２", 2}, {"主筋２中央下１", 2},
              {"主筋２内端上１", 2}, {"主筋２内端上２", 2}, {"主筋２内端下２", 2}, {"主筋２内端下１", 2},
              {"腹筋２材種", 1}, {"腹筋２径", 2}, {"腹筋２本数", 2},
              {"巾止材種", 1}, {"巾止径", 2}, {"巾止本数", 2}, {"巾止ピッチ", 3},
              {"二段受材種", 1}, {"二段受径", 2}, {"二段受ピッチ", 3}});
  return row;
}

// The declared widths of a table's text columns (characters; 0: no bound).
std::map<std::string, std::size_t> widthsOf(db::Connection& c, std::string_view table) {
  std::map<std::string, std::size_t> out;
  for (const std::string& column : c.columnNames(table)) {
    const std::string type = c.declaredType(table, column);
    const auto open = type.find('(');
    std::size_t w = 0;
    // Reads the digits after the parenthesis and stops at the first other character: "VARCHAR(4)"
    // gives 4. A type without a parenthesis, or without a number there, leaves 0.
    if (open != std::string::npos) std::from_chars(type.data() + open + 1, type.data() + type.size(), w);
    // The key is folded by the same function as the name looked up in fitRow, so both sides must
    // keep using it for the columns to match.
    out[platform::text::fullAsciiToHalf(column)] = w;
  }
  return out;
}

// Fits each value to its column: blanks beyond the width are dropped (as the lists store their
// blank fields), anything else beyond it refuses the file. "" when every value fits.
std::string fitRow(Row& row, const std::map<std::string, std::size_t>& widths, std::string_view table) {
  for (auto& [column, value] : row.values) {
    auto it = widths.find(platform::text::fullAsciiToHalf(column));
    if (it == widths.end()) {
      return std::string(table) + "に「" + column + "」がありません。";
    }
    const std::size_t w = it->second;
    if (w == 0) continue;
    std::u32string cs = chars(value);
    if (cs.size() <= w) continue;
    // Looks from position w onwards. In a column of width 1, "F " is cut to "F", but a
    // right-aligned " 8" is refused, because its digit stands beyond the width.
    if (cs.find_first_not_of(U' ', w) != std::u32string::npos)
      return std::to_string(row.line) + "行目の「" + column + "」が長すぎます（" + std::to_string(w) + "文字まで）。";
    cs.resize(w);
    value = utf8(cs);
  }
  return {};
}

// Gives the key after which the new rows are numbered: 0 for a table just emptied or one without
// rows, else the highest key present. MAX over no rows yields a NULL, which neither numeric case
// matches, so it falls through to 0.
int startKey(db::Connection& c, std::string_view table, bool clear) {
  if (clear) {
    c.exec("DELETE FROM " + std::string(table));
    return 0;
  }
  const db::Rows r = c.query("SELECT MAX(キー) AS 最大 FROM " + std::string(table));
  if (r.empty()) return 0;
  const db::Value& v = r[0][0];
  if (std::holds_alternative<std::int64_t>(v)) return static_cast<int>(std::get<std::int64_t>(v));
  if (std::holds_alternative<double>(v)) return static_cast<int>(std::get<double>(v));
  return 0;
}

// Inserts the rows with keys after `key`; the statement is built from the row's own column names,
// which come from the tables above, never from the file.
std::string insertRows(db::Connection& c, std::string_view table, std::vector<Row>& rows, bool clear, int& written) {
  const auto widths = widthsOf(c, table);
  // Every row is fitted before the table is touched, so a value that is too long is found before
  // the deletion or the first insert.
  for (Row& row : rows) {
    std::string refusal = fitRow(row, widths, table);
    if (!refusal.empty()) return refusal;
  }
  // Runs even when there are no rows, so `clear` empties the table in that case too. The deletion
  // belongs to the caller's transaction and is undone if the key check below refuses.
  int key = startKey(c, table, clear);
  // The sum is made in long long so that it cannot overflow an int. Starting from key 10, three
  // rows take 11 to 13, and 13 is what is compared with the limit.
  if (key + static_cast<long long>(rows.size()) > kLastKey)
    return std::string(table) + "のキーが" + std::to_string(kLastKey) + "を超えるため取り込めません。";
  if (rows.empty()) return {};
  std::string sql = "INSERT INTO " + std::string(table) + " (キー, ＳＥＱ";
  std::string marks = "?1, ?2";
  int n = 2;
  // Parameters 1 and 2 are the key and ＳＥＱ, so the first column of the row is ?3; the arguments
  // below are pushed in that same order.
  for (const auto& [column, value] : rows.front().values) {
    sql += ", ";
    sql += column;
    marks += ", ?" + std::to_string(++n);
  }
  sql += ") VALUES (" + marks + ")";
  db::Statement insert = c.prepare(sql);
  std::vector<db::Value> args;
  for (const Row& row : rows) {
    args.clear();
    args.push_back(db::val(++key));
    args.push_back(db::val(blank(4)));
    for (const auto& [column, value] : row.values) args.push_back(db::val(value));
    insert.executeWith(args);
    ++written;
  }
  return {};
}

}  // namespace

// Pads on the left with blanks and leaves a longer text whole: "600" in 4 gives " 600", "12000"
// stays as it is. Cutting it here would hide from fitRow a value that does not fit.
std::string rightAligned(std::string_view text, std::size_t n) {
  const std::size_t have = charCount(text);
  return have >= n ? std::string(text) : blank(n - have) + std::string(text);
}

// Drops the first character and keeps the next two, right-aligned: "D13" gives "13", "D6" gives "
// 6". An empty or one-character text gives two blanks.
std::string barDiameter(std::string_view f) {
  const std::u32string cs = chars(f);
  return rightAligned(utf8(cs.size() > 1 ? std::u32string_view(cs).substr(1, 2) : std::u32string_view()), 2);
}

// Shortens a storey name to its code: "2F" gives " 2", "10F" gives "10", "B1F" gives "B1", "RF"
// gives "R". An empty name gives two blanks. Two leading characters count as a number only if both
// are digits; otherwise the first character is taken alone.
std::string storeyCode(std::string_view name) {
  const std::u32string cs = chars(name);
  if (cs.empty()) return blank(2);
  if (cs[0] == U'F' || cs[0] == U'R') return utf8(cs.substr(0, 1));
  if (cs[0] == U'P' || cs[0] == U'B') return utf8(cs.substr(0, 2));
  const std::u32string two = cs.substr(0, 2);
  return rightAligned(utf8(allDigits(two) ? two : cs.substr(0, 1)), 2);
}

// Walks the lines once, keeping the current section and, for each section, the storey and the
// sizes-only mark that apply to the records after them. A line that is neither a heading, a mark
// nor a record of the right field count is passed over without a message.
QuorbellFile readQuorbellLines(const std::vector<std::string>& lines) {
  QuorbellFile out;
  Section section = Section::None;
  struct State {
    std::string storey;
    bool sizesOnly = false;
  } states[4];
  int number = 0;
  for (const std::string& line : lines) {
    // Counted before any line is skipped, so the number stored in a record is its true line in the
    // file.
    ++number;
    std::vector<std::string> f = splitFields(line);
    const std::string& f1 = f[0];
    if (f1 == "[柱リスト]" || f1 == "[大梁リスト]" || f1 == "[基礎梁リスト]") {
      // A heading met a second time clears the records gathered under the first, so the last
      // section of a kind is the one imported.
      section = f1 == "[柱リスト]" ? Section::Columns : f1 == "[大梁リスト]" ? Section::Girders : Section::Foundations;
      // The section starts afresh, but at the storey it stood at.
      states[int(section)].sizesOnly = false;
      (section == Section::Columns ? out.columns : section == Section::Girders ? out.girders : out.foundationGirders).clear();
      continue;
    }
    if (f1 == "[外部建具]") {
      section = Section::None;
      continue;
    }
    if (section == Section::None) continue;
    State& st = states[int(section)];
    if (f.size() == 2 && endsWith(f[1], "F")) {
      st.storey = f[1];
      continue;
    }
    // The mark holds for the rest of the section: a new storey line does not reset it, only the
    // section's next heading does.
    if (f.size() == 2 && endsWith(f[1], "無")) {
      st.sizesOnly = true;
      continue;
    }
    const std::size_t want = section == Section::Columns ? 7 : 12;
    if (f.size() != want) continue;
    // Empties fields 4 onwards, leaving the mark and the two sizes; the bar columns of these
    // records then come out blank.
    if (st.sizesOnly)
      for (std::size_t i = 3; i < f.size(); ++i) f[i].clear();
    // Moving f empties the fields that f1 refers to, so f1 must not be read after this.
    QuorbellRecord r{st.storey, std::move(f), number};
    (section == Section::Columns ? out.columns : section == Section::Girders ? out.girders : out.foundationGirders)
        .push_back(std::move(r));
  }
  return out;
}

// Builds the rows first and opens the transaction afterwards. A skipped table is neither cleared
// nor written. On failure the outcome is made anew with zero counts, because `out` may already
// count rows that are not kept.
QuorbellOutcome importQuorbell(db::Connection& project, const QuorbellFile& file, const QuorbellOptions& options) {
  QuorbellOutcome out;
  std::vector<Row> columns, girders;
  if (!options.skipColumns && !file.columns.empty()) {
    const std::string first = file.columns.front().storey;
    for (const QuorbellRecord& r : file.columns) columns.push_back(columnRow(r, first));
  }
  if (!options.skipGirders) {
    // Foundation girders come first and so take the lower keys in 梁リスト.
    for (const QuorbellRecord& r : file.foundationGirders) girders.push_back(girderRow(r, true));
    for (const QuorbellRecord& r : file.girders) girders.push_back(girderRow(r, false));
  }
  try {
    db::Transaction tx = project.begin(db::TxMode::Immediate);
    std::string refusal;
    if (!options.skipColumns) refusal = insertRows(project, "柱リスト", columns, options.clearColumns, out.columns);
    // Girders are tried only if the columns went in; a refusal from either reaches the rollback
    // below.
    if (refusal.empty() && !options.skipGirders)
      refusal = insertRows(project, "梁リスト", girders, options.clearGirders, out.girders);
    if (!refusal.empty()) {
      tx.rollback();
      return {false, refusal, 0, 0};
    }
    tx.commit();
  } catch (const std::exception& e) {
    return {false, e.what(), 0, 0};
  }
  out.ok = true;
  return out;
}

// A file that cannot be read, or one over the limits passed here, returns its message before the
// project database is used.
QuorbellOutcome QuorbellIn_Main(db::Connection& project, const std::filesystem::path& file, const QuorbellOptions& options) {
  std::vector<std::string> lines;
  try {
    lines = platform::text::readOutsideLines(file, {kMaxFileBytes, kMaxLineBytes});
  } catch (const std::exception& e) {
    return {false, e.what(), 0, 0};
  }
  return importQuorbell(project, readQuorbellLines(lines), options);
}

}  // namespace estimator::project::imports::quorbell
