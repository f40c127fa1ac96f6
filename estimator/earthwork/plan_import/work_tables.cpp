/*
 * Loads the plan's tab-separated Shift-JIS files into the work tables, driven by a layout that
 * names for each column its source field and conversion. readWorkTable splits the file into lines,
 * checks field count and kind, and hands each line to storeLine, which converts it through a
 * WorkRow, lets the layout compute derived sizes and inserts it. A bad line raises LineFailure and
 * costs only itself, while a file that cannot be read to its end keeps no row. The rest reads plan
 * lines without storing them and finds plan records by id.
 */
#include "estimator/earthwork/plan_import/work_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "estimator/lists/index/readers/index_reader.h"
#include "estimator/plan_link/link_text.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"
#include "platform/db/error.h"
#include "platform/db/transaction_scope.h"
#include "platform/numeric/currency.h"
#include "platform/text/cp932.h"

namespace estimator::earthwork::plan_import {

using platform::db::Value;
using platform::numeric::Currency;

namespace {

// Limits the memory one line can take when a file has no line ends.
constexpr std::size_t kLineBound = 64 * 1024;
constexpr std::size_t kNoticeEntries = 20;

// A line that cannot be stored; the text says what failed, for the file's box.
struct LineFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::size_t textChars(std::string_view utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

std::string fieldName(int field, std::string_view column) {
  return "項目" + std::to_string(field) + " (" + std::string(column) + ")";
}

// Every Currency made from a field or a computed size passes here, so that a value out of range
// becomes a LineFailure naming the column and does not stop the whole file.
Currency money(double v, int field, std::string_view column) {
  try {
    // Infinity and NaN are sent the same way as an overflow, before the conversion sees them.
    if (!std::isfinite(v)) throw platform::numeric::CurrencyOverflow("");
    return Currency::fromDouble(v);
  } catch (const platform::numeric::CurrencyOverflow&) {
    throw LineFailure(fieldName(field, column) + ": 値が大きすぎます");
  }
}

// Fills up to the width in characters, not bytes; a longer text is returned unchanged.
std::string padded(std::string text, int width) {
  const std::size_t n = textChars(text);
  if (n < static_cast<std::size_t>(width)) text.append(static_cast<std::size_t>(width) - n, ' ');
  return text;
}

// Judged by the member's conversion, so a piece line's zero has the same type as the value a
// member line stores in that column.
bool isIntegerColumn(const ColumnRule& r) { return r.member.conv == Conv::IntegerLenient; }

Value zeroOf(const ColumnRule& r) { return isIntegerColumn(r) ? Value(std::int64_t{0}) : Value(Currency()); }

}  // namespace

// Accepts blanks around, one leading sign, digits and at most one point: " -1.5 ", ".5" and "3."
// pass, while "", "-", "1e3" and "12mm" give nullopt.
std::optional<double> strictNumber(std::string_view s) {
  std::size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  if (b == std::string_view::npos) return std::nullopt;
  s = s.substr(b, e - b + 1);
  std::size_t i = (s[0] == '+' || s[0] == '-') ? 1 : 0;
  bool digit = false, point = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') {
      digit = true;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  const double v = std::strtod(std::string(s).c_str(), nullptr);
  // A long enough run of digits passes the check above but overflows to infinity.
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

// -- the row being converted ----------------------------------------------------------------

WorkRow::WorkRow(const WorkTableLayout& layout, const std::vector<std::string>& fields)
    : layout_(layout), fields_(fields), values_(layout.columns.size()) {}

// Looks the column up by name in layout order. An unknown name is a mistake in the layout or its
// compute function, so it throws logic_error, which readWorkTable does not count as a bad line.
Value& WorkRow::operator[](std::string_view column) {
  for (std::size_t i = 0; i < layout_.columns.size(); ++i)
    if (layout_.columns[i].column == column) return values_[i];
  throw std::logic_error("work table " + std::string(layout_.table) + " has no column " + std::string(column));
}

// NULL reads as 0, so sums over columns need no test of their own.
double WorkRow::number(std::string_view column) {
  const Value& v = (*this)[column];
  return platform::db::isNull(v) ? 0.0 : platform::db::asDouble(v);
}

std::string WorkRow::text(std::string_view column) { return platform::db::asText((*this)[column]); }

// The value passes through Currency, so a later computation that reads this column gets the
// rounded value. The -1 stands for a size with no field of its own.
void WorkRow::setMetres(std::string_view column, double metres) { (*this)[column] = money(metres, -1, column); }

// Turns one field into the value stored for a column, or throws LineFailure. The first switch
// answers the conversions that read no field, because their field number is -1 and would fail the
// range check.
Value WorkRow::convert(int field, Conv conv, std::string_view column, int width) const {
  switch (conv) {
    case Conv::Zero: return Value(Currency());
    case Conv::Computed: return Value(Currency());
    case Conv::Blanks: return Value(std::string(static_cast<std::size_t>(width), ' '));
    case Conv::Empty: return Value(std::string());
    default: break;
  }
  if (field < 0 || static_cast<std::size_t>(field) >= fields_.size())
    throw LineFailure(fieldName(field, column) + ": 項目がありません");
  const std::string& f = fields_[static_cast<std::size_t>(field)];
  auto strict = [&] {
    const auto v = strictNumber(f);
    if (!v) throw LineFailure(fieldName(field, column) + ": 数値ではありません");
    return *v;
  };
  // Strict and rounded metres go through Currency twice, before and after the division by 1000;
  // MetresLenient goes through it only after.
  auto rounded4 = [&](double v) { return money(v, field, column).toDouble(); };
  switch (conv) {
    case Conv::Text:
    case Conv::MarkOrNone: {
      // The mark "無" is stored as blanks of the full width, like a mark left blank.
      if (conv == Conv::MarkOrNone && shell::trimSpaces(f) == "無") return Value(std::string(static_cast<std::size_t>(width), ' '));
      // A text too long fails the line; it is not cut, as a shortened mark could match another
      // one.
      if (textChars(f) > static_cast<std::size_t>(width))
        throw LineFailure(fieldName(field, column) + ": " + std::to_string(width) + " 文字を超えます");
      // Stored texts carry trailing blanks, "F1" with width 8 getting six of them, so code that
      // compares them has to trim first.
      return Value(padded(f, width));
    }
    case Conv::MetresStrict: return Value(money(rounded4(strict()) / 1000, field, column));
    case Conv::MetresStrictOrZero:
      // Only a field with no characters counts as 0; one of blanks still goes to the strict check
      // and fails.
      return f.empty() ? Value(Currency()) : Value(money(rounded4(strict()) / 1000, field, column));
    case Conv::MetresLenient: return Value(money(plan_link::leadingValue(f) / 1000, field, column));
    case Conv::MetresRounded: return Value(money(rounded4(plan_link::leadingValue(f)) / 1000, field, column));
    case Conv::NumberStrict: return Value(money(strict(), field, column));
    case Conv::NumberLenient: return Value(money(plan_link::leadingValue(f), field, column));
    // The double itself is stored here, not a Currency; the call to money serves only for its
    // exception.
    case Conv::NumberUnrounded: {
      const double v = plan_link::leadingValue(f);
      money(v, field, column);  // the same range as the other numbers
      return Value(v);
    }
    case Conv::IntegerLenient: {
      // By default nearbyint takes halves to the even number: 2.5 becomes 2 and 3.5 becomes 4.
      const double v = std::nearbyint(plan_link::leadingValue(f));
      // Written as a negated range test so that NaN fails too; the limits are those of a 16-bit
      // integer.
      if (!(v >= -32768 && v <= 32767)) throw LineFailure(fieldName(field, column) + ": -32768～32767 の範囲外です");
      return Value(static_cast<std::int64_t>(v));
    }
    case Conv::FirstCharNumber: {
      // Finds the end of the first UTF-8 character, so "23" is read as "2". An empty field passes
      // an empty text on.
      std::size_t n = f.empty() ? 0 : 1;
      while (n < f.size() && (static_cast<unsigned char>(f[n]) & 0xC0) == 0x80) ++n;
      return Value(money(plan_link::leadingValue(std::string_view(f).substr(0, n)), field, column));
    }
    default: return Value(Currency());
  }
}

// -- the reader ---------------------------------------------------------------------------------

std::string gatheredNotice(const std::vector<std::string>& entries) {
  // Shows the first 20 entries, one per line, and counts the rest: 25 entries end with "ほか 5 件",
  // exactly 20 have no such line.
  std::string text;
  for (std::size_t i = 0; i < entries.size() && i < kNoticeEntries; ++i) text += (i ? "\n" : "") + entries[i];
  if (entries.size() > kNoticeEntries) text += "\nほか " + std::to_string(entries.size() - kNoticeEntries) + " 件";
  return text;
}

namespace {

}  // namespace

// Keeps empty fields, also at the end, since the reader compares the field count: "a\t\tb\t" gives
// four. An empty line gives one empty field, so the result always has a first element.
std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> f;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    f.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return f;
}

namespace {

// Reads a file line by line (LF ends a line, a CR before it is dropped), holding at most the
// line bound of any line; fn gets the line number, the raw bytes and whether it was cut.
template <class Fn>
void eachRawLine(std::istream& in, Fn&& fn) {
  std::string line;
  bool over = false;
  std::size_t number = 0;
  char buf[16384];
  auto flush = [&] {
    // Every line is counted, blank and overlong ones too, so the number in a notice matches the
    // file.
    ++number;
    // The CR goes before the length is tested, so it does not count towards the bound.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    fn(number, line, over || line.size() > kLineBound);
    line.clear();
    over = false;
  };
  // True while bytes have come since the last LF. It lets a last line without LF be reported, and
  // keeps a file that ends in LF from giving an extra empty one.
  bool pending = false;
  // The last read usually fills only part of the buffer and fails; gcount tells that there are
  // still bytes to handle.
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    const std::size_t got = static_cast<std::size_t>(in.gcount());
    for (std::size_t i = 0; i < got; ++i) {
      if (buf[i] == '\n') {
        flush();
        pending = false;
        continue;
      }
      pending = true;
      // One byte more than the bound is kept: it may be the CR of a line that just fits. Bytes
      // after that only set the flag, and the buffer grows no further.
      if (line.size() <= kLineBound) line.push_back(buf[i]);
      else over = true;
    }
    if (in.eof()) break;
  }
  // A read error throws before the unfinished line is passed on, so half a line is never taken for
  // a whole one.
  if (in.bad()) throw std::runtime_error("読み込みに失敗しました");
  if (pending) flush();
}

// Converts every column first, then sets key and kind, then computes, then inserts. A failure in
// any conversion or in compute comes before the insert, so no partial row is stored.
void storeLine(EarthworkImport& run, const WorkTableLayout& layout, const std::vector<std::string>& f, bool member,
               std::int64_t key, platform::db::Statement& insert) {
  WorkRow row(layout, f);
  auto& values = row.values();
  for (std::size_t i = 0; i < layout.columns.size(); ++i) {
    const ColumnRule& c = layout.columns[i];
    const Source& s = member ? c.member : c.piece;
    // A source's own width goes before the column's; 0 means it has none.
    values[i] = s.conv == Conv::Zero ? zeroOf(c) : row.convert(s.field, s.conv, c.column, s.width ? s.width : c.width);
  }
  // The first two columns of a layout must be key and kind, as head() makes them; their converted
  // values are placeholders overwritten here.
  values[0] = Value(key);
  values[1] = Value(std::int64_t{member ? 0 : 1});
  // Only member lines are computed, and only now that all their columns are filled. Piece lines
  // take such sizes from their own fields.
  if (member && layout.compute) layout.compute(run, row);
  insert.executeWith(values);
}

}  // namespace

// Replaces the content of one work table with its file and returns the number of rows stored. Line
// failures are gathered for one message at the end, while a wrong field count, or a wrong kind in
// a members-only file, is told at once.
std::size_t readWorkTable(EarthworkImport& run, const WorkTableLayout& layout) {
  auto& db = run.project();
  const std::string file(layout.file);
  // Emptied before the file is looked for and outside the savepoint, so a missing or unreadable
  // file leaves an empty table and not the rows of an earlier run.
  db.exec("DELETE FROM " + std::string(layout.table));
  const auto path = run.planFile(file);
  if (!path) {
    run.prompt().show({"", "土工事伏図ﾌｧｲﾙ [" + file + "] が見つかりません．", shell::PromptIcon::Exclamation});
    run.noteMissingFile();
    return 0;
  }
  std::string sql = "INSERT INTO " + std::string(layout.table) + " (", marks;
  for (std::size_t i = 0; i < layout.columns.size(); ++i) {
    sql += (i ? ", " : "") + std::string(layout.columns[i].column);
    // Parameters are numbered from ?1 in layout order, the same order in which storeLine fills the
    // values.
    marks += (i ? ", ?" : "?") + std::to_string(i + 1);
  }
  sql += ") VALUES (" + marks + ")";

  std::vector<std::string> notices;
  std::int64_t key = 0;
  {
    // The file's rows go in together: one that cannot be read to its end keeps none.
    platform::db::TransactionScope tx(db, platform::db::TxMode::Immediate, platform::db::Nesting::Savepoint);
    auto insert = db.prepare(sql);
    try {
      std::ifstream in(*path, std::ios::binary);
      if (!in) throw std::runtime_error("開けません");
      eachRawLine(in, [&](std::size_t number, const std::string& raw, bool over) {
        const std::string at = file + " " + std::to_string(number) + "行目: ";
        if (over) {
          notices.push_back(at + "行が長すぎます");
          return;
        }
        // Only spaces make a line blank; one of tabs alone goes on to the field count.
        if (raw.find_first_not_of(' ') == std::string::npos) return;  // blank lines are passed over
        std::string text;
        try {
          text = platform::text::cp932ToUtf8(raw);
        } catch (const platform::text::TextEncodingError&) {
          notices.push_back(at + "Shift-JIS として読めません");
          return;
        }
        const auto f = splitTabs(text);
        // A pieceFields of 0 means the file has no piece lines, so only the member count is
        // accepted.
        if (f.size() != layout.memberFields && (layout.pieceFields == 0 || f.size() != layout.pieceFields)) {
          // A line of another field count is told on its own, as it is met.
          run.prompt().show({"", file + " TAB数不正", shell::PromptIcon::None});
          return;
        }
        // Only "0" is a member; any other kind counts as a piece.
        const bool member = f[0] == "0";
        if (!member && layout.pieceFields == 0) {
          // A file of members only: a line of another kind is told on its own, like a wrong count.
          run.prompt().show({"", file + " データ区分不正", shell::PromptIcon::None});
          return;
        }
        // Kind and field count must agree: in the footing file, "0" with 12 fields or "1" with 52
        // is refused.
        if (member != (f.size() == layout.memberFields)) {
          notices.push_back(at + "データ区分不正");
          return;
        }
        try {
          // The key moves on only after a row is stored, so keys have no gaps: if the second of
          // three lines fails, the others get 1 and 2.
          storeLine(run, layout, f, member, key + 1, insert);
          ++key;
        } catch (const LineFailure& e) {
          notices.push_back(at + e.what());
        }
      });
      // Reached only when the whole file has been read; lines left out on the way do not prevent
      // it.
      tx.commit();
    } catch (const std::runtime_error& e) {
      if (dynamic_cast<const platform::db::Error*>(&e)) throw;  // the run's rollback
      // Replaces the notices of single lines, which no longer matter when none of the file's rows
      // are kept, and the count returns to 0.
      notices = {file + ": " + e.what()};
      key = 0;
    }
  }
  // Lines left out of a file that is there: told as the readers' failures are, with the stop
  // icon, but no drawing is missing to be saved.
  if (!notices.empty()) run.prompt().show({"ｴﾗｰﾒｯｾｰｼﾞ", gatheredNotice(notices), shell::PromptIcon::Critical});
  return static_cast<std::size_t>(key);
}

// Reads with the same line bound, blank-line and encoding rules as readWorkTable, but returns the
// fields with their line numbers and leaves field counts to the caller. Bad lines go to notices; a
// file that cannot be opened or read throws.
std::vector<PlanLine> readPlanLines(const std::filesystem::path& path, std::string_view file,
                                    std::vector<std::string>& notices) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(std::string(file) + ": 開けません");
  std::vector<PlanLine> out;
  eachRawLine(in, [&](std::size_t number, const std::string& raw, bool over) {
    const std::string at = std::string(file) + " " + std::to_string(number) + "行目: ";
    if (over) {
      notices.push_back(at + "行が長すぎます");
      return;
    }
    if (raw.find_first_not_of(' ') == std::string::npos) return;
    try {
      out.push_back({number, splitTabs(platform::text::cp932ToUtf8(raw))});
    } catch (const platform::text::TextEncodingError&) {
      notices.push_back(at + "Shift-JIS として読めません");
    }
  });
  return out;
}

// Takes a trimmed whole number with an optional minus, so "7", " 7 " and "007" are the same id,
// while "+7", "7.0" and an empty text are none.
std::optional<long long> planRecordId(std::string_view text) {
  const std::string t = shell::trimSpaces(text);
  const std::size_t digits = t.size() - (!t.empty() && t[0] == '-');
  // Fifteen digits always fit a long long, so stoll cannot overflow.
  if (digits == 0 || digits > 15) return std::nullopt;
  for (std::size_t k = t.size() - digits; k < t.size(); ++k)
    if (t[k] < '0' || t[k] > '9') return std::nullopt;
  return std::stoll(t);
}

// A short record reads as if its missing fields were empty. The result is a reference, into the
// record or to a static empty text, so it must not be used after the record is gone.
const std::string& recordField(const std::vector<std::string>& record, std::size_t i) {
  static const std::string empty;
  return i < record.size() ? record[i] : empty;
}

// Holds pointers to the records given, not copies: their vector must outlive the index and must
// not be changed meanwhile. Records without a readable id are left out.
PlanRecordIndex::PlanRecordIndex(const std::vector<std::vector<std::string>>& records) {
  for (const auto& r : records)
    if (!r.empty())
      if (const auto id = planRecordId(r[0])) byId_.emplace(*id, &r);
}

const std::vector<std::string>* PlanRecordIndex::find(std::string_view id) const {
  const auto key = planRecordId(id);
  if (!key) return nullptr;
  const auto it = byId_.find(*key);
  return it == byId_.end() ? nullptr : it->second;
}

// Tells the user when nothing is found but still returns null, so the caller has to test the
// result.
const std::vector<std::string>* PlanRecordIndex::findOrTell(EarthworkImport& run, std::string_view id,
                                                            const char* missing) const {
  const auto* r = find(id);
  if (!r) run.prompt().show({"ｴﾗｰﾒｯｾｰｼﾞ", missing, shell::PromptIcon::Critical});
  return r;
}

void addWorkTableReaders(Hooks& hooks) {
  hooks.readFootings = [](EarthworkImport& r) { DK_ReadDK001(r); };
  hooks.readFoundationBeams = [](EarthworkImport& r) { DK_ReadDK002(r); };
  hooks.readSkimmings = [](EarthworkImport& r) { DK_ReadDK003(r); };
  hooks.readContinuous = [](EarthworkImport& r) { DK_ReadDK006(r); };
}

// -- the four layouts ----------------------------------------------------------------------

namespace {

// A width of 0 leaves the width to the column.
constexpr Source F(int field, Conv c) { return {field, c, 0}; }
constexpr Source kZero{-1, Conv::Zero, 0};
constexpr Source kComputed{-1, Conv::Computed, 0};

// A negative piece field means that piece lines do not have this text; they store an empty one.
ColumnRule text(std::string_view col, int member, int piece, int width) {
  return {col, F(member, Conv::Text), piece < 0 ? Source{-1, Conv::Empty} : F(piece, Conv::Text), width};
}
// Unless told otherwise, piece lines store zero in a number column.
ColumnRule num(std::string_view col, int member, Conv c, Source piece = kZero) { return {col, F(member, c), piece, 0}; }

// Takes 15 consecutive fields from first on: with 33, as for footings, they are 33 to 47, and the
// next column continues at 48.
void adjustments(std::vector<ColumnRule>& out, int first) {
  static const char* const kNames[] = {"調整１Ｘ", "調整１Ｙ", "調整１Ｚ", "調整２Ｘ", "調整２Ｙ", "調整２Ｚ", "調整３Ｘ", "調整３Ｙ",
                                       "調整３Ｚ", "調整４Ｘ", "調整４Ｙ", "調整４Ｚ", "調整５Ｘ", "調整５Ｙ", "調整５Ｚ"};
  for (int i = 0; i < 15; ++i) out.push_back(num(kNames[i], first + i, Conv::NumberLenient));
}

// Must open every layout, since storeLine writes key and kind by position.
std::vector<ColumnRule> head() {
  return {{"キー", kComputed, kComputed, 0}, {"データ区分", kComputed, kComputed, 0}};
}

// Footings: the depth and excavation sizes from the stored values; a footing whose list entry
// has shape "D" takes its sizes from the excavation sizes of fields 22 and 23.
void computeFooting(EarthworkImport& run, WorkRow& r) {
  const double bed = r.number("捨コンクリート厚") + r.number("砂利地業厚");
  // With 1.5 below ground level, 0.05 of concrete and 0.1 of gravel the depth is 1.65.
  r.setMetres("根切り深さ", r.number("ＧＬ基礎下") + bed);
  auto sizes = [&r] {
    r.setMetres("根切り幅", r.number("Ｘ方向基礎断面寸法") + r.number("根切り余幅左") + r.number("根切り余幅右"));
    r.setMetres("根切り長さ", r.number("Ｙ方向基礎断面寸法") + r.number("根切り余幅上") + r.number("根切り余幅下"));
  };
  // Needed for every footing; the shape "D" branch runs it again after changing the base sizes.
  sizes();
  const int storey = run.floorIndex(shell::trimSpaces(r.text("階")));
  // The stored texts are padded to their width, hence the trimming before the lookup. A footing
  // not in the list keeps its own sizes.
  if (const auto pos = run.findFooting(storey, shell::trimRight(r.text("記号")))) {
    if (run.footingIndex()->rows()[*pos].text("形状コード") == "D") {
      const double x = platform::db::asDouble(r.convert(22, Conv::MetresStrict, "根切り幅"));
      const double y = shell::Marume(platform::db::asDouble(r.convert(23, Conv::MetresStrict, "根切り長さ")), 3, 0);
      // Works back from the excavation size so that sizes() returns to it: 3.0 less margins of 0.5
      // each gives a footing of 2.0, and sizes() adds up to 3.0 again.
      r.setMetres("Ｘ方向基礎断面寸法", x - r.number("根切り余幅左") - r.number("根切り余幅右"));
      r.setMetres("Ｙ方向基礎断面寸法", y - r.number("根切り余幅上") - r.number("根切り余幅下"));
      sizes();
    }
  }
  // Stands last because a positive 総掘基礎下 takes the place of the footing's own level, whatever was
  // computed before.
  if (r.number("総掘基礎下") > 0) r.setMetres("根切り深さ", r.number("総掘基礎下") + bed);
}

void computeBeam(EarthworkImport&, WorkRow& r) {
  auto n = [&r](const char* c) { return r.number(c); };
  // 増打底厚 is stored as written in the file, while the other terms are already in metres, hence the
  // division. A height of 0.8, a top at -0.2, beds of 0.05 and 0.1 and a thickening of 50 give
  // 1.2.
  r.setMetres("根切り深さ", n("梁成") - n("ＧＬ梁天端") + n("捨コンクリート厚") + n("砂利地業厚") + n("増打底厚") / 1000);
  r.setMetres("根切り幅", n("梁巾") + n("根切り余幅上") + n("根切り余幅下"));
  // The span is shortened at each end by offset, footing overlap and the joining excavation's
  // margin, then lengthened by the beam's own margins.
  r.setMetres("根切り長さ", n("スパン長") - n("左芯ずれ寸法") - n("左基礎取合寸法") - n("左接続根切り余幅") - n("右芯ずれ寸法") -
                                 n("右基礎取合寸法") - n("右接続根切り余幅") + n("根切り余幅左") + n("根切り余幅右"));
  // Only the centre offsets count here: a span of 6 with 0.1 and 0.15 gives 5.75. The next size
  // also takes off the footing overlaps.
  r.setMetres("梁長", shell::Marume(n("スパン長") - (n("左芯ずれ寸法") + n("右芯ずれ寸法")), 2, 0));
  r.setMetres("梁下長さ", shell::Marume(n("スパン長") - (n("左芯ずれ寸法") + n("左基礎取合寸法")) -
                                          (n("右芯ずれ寸法") + n("右基礎取合寸法")),
                                      2, 0));
  // Field 39 has no column of its own. A positive length there replaces the computed one; an
  // unreadable or empty one does not fail the line.
  const double given = platform::db::asDouble(r.convert(39, Conv::MetresLenient, "根切り長さ"));
  if (given > 0) r.setMetres("根切り長さ", given);
  if (n("総掘梁下") > 0) r.setMetres("根切り深さ", n("総掘梁下") + n("捨コンクリート厚") + n("砂利地業厚"));
}

void computeContinuous(EarthworkImport&, WorkRow& r) {
  auto n = [&r](const char* c) { return r.number(c); };
  r.setMetres("根切り深さ", n("ＧＬ基礎下") + n("捨コンクリート厚") + n("砂利地業厚"));
  // A length of 0 is worked back from the excavation length: 5.0 less end margins of 0.5 each
  // gives 4.0.
  if (n("連続基礎長さ") == 0 && !r.fields()[21].empty())
    r.setMetres("連続基礎長さ", n("根切り長さ") - n("先端部余幅左") - n("先端部余幅右"));
  r.setMetres("根切り幅", n("連続基礎巾") + n("根切り余幅１") + n("根切り余幅２"));
  if (n("総掘基礎下") > 0) r.setMetres("根切り深さ", n("総掘基礎下") + n("捨コンクリート厚") + n("砂利地業厚"));
}

// Fields 22 and 23 go to no column here; computeFooting reads them from the line for shape "D".
WorkTableLayout makeFootings() {
  using C = Conv;
  auto c = head();
  for (auto r : {text("部位", 1, 1, 2), text("階", 2, 2, 2), text("記号", 3, 3, 8), text("Ｘ方向通り名", 4, 4, 6),
                 text("Ｙ方向通り名", 5, 5, 6), num("Ｘ方向基礎断面寸法", 6, C::MetresStrict), num("Ｙ方向基礎断面寸法", 7, C::MetresStrict),
                 num("基礎高さ", 8, C::MetresStrict), num("ＧＬ基礎下", 9, C::MetresStrict), text("柱記号", 10, -1, 8),
                 num("捨コンクリート厚", 11, C::MetresStrict), num("砂利地業厚", 12, C::MetresStrict), num("出幅", 13, C::MetresStrict),
                 num("杭径", 14, C::MetresStrict), num("杭本数", 15, C::NumberStrict)})
    c.push_back(r);
  // Computed for members, but read from field 8 on piece lines, for which compute is not called.
  // Width and length below work the same way.
  c.push_back({"根切り深さ", kComputed, F(8, C::MetresStrict), 0});
  for (auto r : {num("根切り余幅左", 17, C::MetresStrict), num("根切り余幅右", 18, C::MetresStrict),
                 num("根切り余幅上", 19, C::MetresStrict), num("根切り余幅下", 20, C::MetresStrict),
                 num("根切り形状", 21, C::NumberStrict, F(9, C::NumberStrict))})
    c.push_back(r);
  c.push_back({"根切り幅", kComputed, F(6, C::MetresStrict), 0});
  c.push_back({"根切り長さ", kComputed, F(7, C::MetresStrict), 0});
  c.push_back(num("ＩＤコード", 24, C::IntegerLenient, F(10, C::IntegerLenient)));
  c.push_back(num("総掘基礎下", 25, C::MetresRounded));
  c.push_back(num("ラップル計算", 26, C::IntegerLenient));
  // The five rubble sizes take fields 27 to 31 in the order of the names.
  int f = 27;
  for (const char* n : {"ラップル高さ", "ラップル出幅", "ラップル余幅", "ラップルＸ", "ラップルＹ"}) c.push_back(num(n, f++, C::MetresRounded));
  c.push_back(num("ラップル変形基礎", 32, C::IntegerLenient));
  adjustments(c, 33);
  c.push_back(num("柱ＩＤ", 48, C::NumberLenient));
  c.push_back(num("柱Ｘ寸法", 49, C::MetresRounded));
  c.push_back(num("柱Ｙ寸法", 50, C::MetresRounded));
  // Filled by no file: empty on every row the import stores.
  for (const char* n : {"左端部タイプ", "左端部記号寸法", "右端部タイプ", "右端部記号寸法", "芯寸法"})
    c.push_back({n, {-1, C::Empty}, {-1, C::Empty}, 0});
  return {"DK001.CSV", "土工事基礎ＣＳＶ", 52, 12, std::move(c), computeFooting};
}

// Field 39 goes to no column; computeBeam reads it as the given excavation length.
WorkTableLayout makeBeams() {
  using C = Conv;
  auto c = head();
  // A piece line's blanks are as wide as the file's layout gives them, not always the width.
  auto textB = [](std::string_view col, int member, int width, int pieceWidth) {
    return ColumnRule{col, F(member, C::Text), Source{-1, C::Blanks, pieceWidth}, width};
  };
  c.push_back(text("部位", 1, 1, 2));
  c.push_back(text("階", 2, 2, 2));
  c.push_back(text("記号", 3, 3, 8));
  c.push_back(textB("通り名", 4, 6, 1));
  c.push_back(textB("左端通り名", 5, 6, 1));
  c.push_back(textB("右端通り名", 6, 6, 1));
  const char* metres1[] = {"梁巾", "梁成", "スパン長", "ＧＬ梁天端"};
  for (int i = 0; i < 4; ++i) c.push_back(num(metres1[i], 7 + i, C::MetresLenient));
  static const char* const kEnds[2][7] = {
      {"左接続基礎記号", "左接続柱梁記号", "左接続タイプ", "左ＧＬ基礎下", "左芯ずれ寸法", "左基礎取合寸法", "左接続根切り余幅"},
      {"右接続基礎記号", "右接続柱梁記号", "右接続タイプ", "右ＧＬ基礎下", "右芯ずれ寸法", "右基礎取合寸法", "右接続根切り余幅"}};
  // Both ends have the same seven columns in consecutive fields, 11 to 17 on the left and 18 to 24
  // on the right.
  for (int side = 0; side < 2; ++side) {
    const int b = side == 0 ? 11 : 18;
    const auto& n = kEnds[side];
    c.push_back(textB(n[0], b, 10, 10));
    c.push_back(textB(n[1], b + 1, 10, 10));
    c.push_back(textB(n[2], b + 2, 1, 1));
    for (int i = 3; i < 7; ++i) c.push_back(num(n[i], b + i, C::MetresLenient));
  }
  c.push_back(num("捨コンクリート厚", 25, C::MetresLenient));
  c.push_back(num("砂利地業厚", 26, C::MetresLenient));
  c.push_back(num("出幅", 27, C::MetresLenient));
  c.push_back(num("地業不要", 28, C::NumberUnrounded));
  static const char* const kThick[] = {"増打左厚", "増打左指示", "増打左はなれ", "増打左長さ", "増打右厚", "増打右指示",
                                       "増打右はなれ", "増打右長さ", "増打底厚", "増打底指示", "増打底はなれ", "増打底長さ",
                                       "増打上厚", "増打上指示", "増打上はなれ", "増打上長さ"};
  // Four groups of four from field 41 on. The second of each group, fields 42, 46, 50 and 54, is
  // an integer column.
  for (int i = 0; i < 16; ++i) c.push_back(num(kThick[i], 41 + i, i % 4 == 1 ? C::IntegerLenient : C::NumberLenient));
  // This column and the next are read from no field and start at zero on every row.
  c.push_back({"空ｍ３チェック", kZero, kZero, 0});
  c.push_back({"空ｍ３高さ", kZero, kZero, 0});
  c.push_back({"根切り深さ", kComputed, F(10, C::MetresLenient), 0});
  const char* margins[] = {"根切り余幅上", "根切り余幅下", "根切り余幅左", "根切り余幅右"};
  for (int i = 0; i < 4; ++i) c.push_back(num(margins[i], 30 + i, C::MetresLenient));
  c.push_back(num("根切り形状", 34, C::NumberUnrounded, F(11, C::NumberUnrounded)));
  c.push_back(textB("壁記号", 35, 10, 10));
  c.push_back({"根切り幅", kComputed, F(8, C::MetresLenient), 0});
  c.push_back({"根切り長さ", kComputed, F(9, C::MetresLenient), 0});
  // The two beam lengths exist for members only; piece lines store zero.
  c.push_back({"梁長", kComputed, kZero, 0});
  c.push_back({"梁下長さ", kComputed, kZero, 0});
  c.push_back(num("ＩＤコード", 40, C::IntegerLenient, F(14, C::IntegerLenient)));
  c.push_back(num("総掘梁下", 59, C::MetresRounded));
  adjustments(c, 60);
  return {"DK002.CSV", "土工事基礎梁ＣＳＶ", 76, 16, std::move(c), computeBeam};
}

// With a pieceFields of 0 only member lines are stored, so the piece sources given here are not
// used, and no compute function is needed.
WorkTableLayout makeSkimmings() {
  using C = Conv;
  auto c = head();
  c.push_back(text("部位", 1, -1, 2));
  c.push_back(text("階", 2, -1, 2));
  c.push_back({"記号", F(3, C::MarkOrNone), {-1, C::Empty}, 8});
  // f runs on through the next loops from 4 to 26, so adding or moving a name shifts the field of
  // every later one.
  int f = 4;
  for (const char* n : {"場所Ｘ", "場所Ｙ", "Ｘ左通り名", "Ｘ右通り名", "Ｙ上通り名", "Ｙ下通り名"}) c.push_back(text(n, f++, -1, 6));
  // No field is read for these six; they are stored as zero and do not advance f.
  for (const char* n : {"スパン長Ｘ", "スパン長Ｙ", "芯ずれ左", "芯ずれ右", "芯ずれ上", "芯ずれ下"}) c.push_back({n, kZero, kZero, 0});
  for (const char* n : {"床厚", "ＧＬ床天端", "捨コンクリート厚", "砂利地業厚", "出幅", "仕上厚", "すきとり長さＸ", "すきとり長さＹ"})
    c.push_back(num(n, f++, C::MetresLenient));
  // The plan editor writes the skimming depth in metres already (" 0.19"): kept as written.
  c.push_back(num("すきとり高さ", f++, C::NumberLenient));
  for (const char* n : {"左上Ｘ取り合い", "左上Ｙ取り合い", "左下Ｘ取り合い", "左下Ｙ取り合い", "右上Ｘ取り合い", "右上Ｙ取り合い",
                        "右下Ｘ取り合い", "右下Ｙ取り合い"})
    c.push_back(num(n, f++, C::MetresLenient));
  c.push_back(num("根切り形状", 27, C::NumberUnrounded));
  c.push_back(num("ＩＤコード", 30, C::IntegerLenient));
  c.push_back(text("礎版記号", 28, -1, 8));
  c.push_back(num("礎版厚", 29, C::MetresLenient));
  adjustments(c, 31);
  // Starts again at 46, right after the 15 adjustment fields 31 to 45, and ends at 53.
  f = 46;
  for (const char* n : {"上中Ｘ取り合い", "上中Ｙ取り合い", "右中Ｘ取り合い", "右中Ｙ取り合い", "下中Ｘ取り合い", "下中Ｙ取り合い",
                        "左中Ｘ取り合い", "左中Ｙ取り合い"})
    c.push_back(num(n, f++, C::MetresLenient));
  c.push_back(num("床ＩＤ", 54, C::IntegerLenient));
  c.push_back(num("礎版ＩＤ", 55, C::IntegerLenient));
  return {"DK003.CSV", "土工事すきとりＣＳＶ", 57, 0, std::move(c), nullptr};
}

WorkTableLayout makeContinuous() {
  using C = Conv;
  auto c = head();
  for (auto r : {text("部位", 1, 1, 2), text("階", 2, 2, 2), text("記号", 3, 3, 8), text("場所Ｘ", 4, 4, 12), text("場所Ｙ", 5, 5, 12)})
    c.push_back(r);
  int f = 6;
  for (const char* n : {"連続基礎巾", "連続基礎高さ", "ＧＬ基礎下", "捨コンクリート厚", "砂利地業厚", "出幅"})
    c.push_back(num(n, f++, C::MetresStrict));
  // An empty length is allowed and becomes 0, which computeContinuous then fills from the
  // excavation length.
  c.push_back(num("連続基礎長さ", 12, C::MetresStrictOrZero));
  f = 13;
  for (const char* n : {"根切り余幅１", "根切り余幅２", "先端部余幅左", "先端部余幅右"}) c.push_back(num(n, f++, C::MetresStrict));
  // On piece lines only the first character of field 9 is read as the shape number.
  c.push_back(num("根切り形状", 17, C::NumberStrict, F(9, C::FirstCharNumber)));
  c.push_back(text("壁記号", 18, -1, 8));
  c.push_back(num("地業不要", 19, C::NumberStrict));
  c.push_back({"根切り深さ", kComputed, F(8, C::MetresStrict), 0});
  c.push_back({"根切り幅", kComputed, F(6, C::MetresStrict), 0});
  // Read from the file for members too, unlike in the footing and beam tables, where it is
  // computed.
  c.push_back(num("根切り長さ", 21, C::MetresStrict, F(7, C::MetresStrict)));
  c.push_back(num("ＩＤコード", 23, C::IntegerLenient, F(10, C::IntegerLenient)));
  c.push_back(num("総掘基礎下", 24, C::MetresRounded));
  c.push_back(num("ラップル計算", 25, C::IntegerLenient));
  f = 26;
  for (const char* n : {"ラップル高さ", "ラップル出幅", "ラップル余幅"}) c.push_back(num(n, f++, C::MetresRounded));
  adjustments(c, 29);
  c.push_back(num("梁ＩＤ", 44, C::IntegerLenient));
  c.push_back(num("梁巾", 45, C::MetresRounded));
  return {"DK006.CSV", "土工事連続基礎ＣＳＶ", 47, 12, std::move(c), computeContinuous};
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference a WorkRow holds stays
// valid. The three functions below do the same.
const WorkTableLayout& footingLayout() {
  static const WorkTableLayout l = makeFootings();
  return l;
}
const WorkTableLayout& beamLayout() {
  static const WorkTableLayout l = makeBeams();
  return l;
}
const WorkTableLayout& skimmingLayout() {
  static const WorkTableLayout l = makeSkimmings();
  return l;
}
const WorkTableLayout& continuousLayout() {
  static const WorkTableLayout l = makeContinuous();
  return l;
}

}  // namespace estimator::earthwork::plan_import
