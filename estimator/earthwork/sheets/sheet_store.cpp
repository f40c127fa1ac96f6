/*
 * Converts between the in-memory rows of a sheet and the records of its table, with キー n standing
 * for vector element n - 1. Reading goes through readSheet; both writers, writeSheet for a full
 * replacement and writeRows for an append, hand their rows to insertRows inside a transaction.
 * writeSheet first measures the rows it keeps against kWidths and throws on a text that is too
 * long, so the cutting in insertRows matters for rows from writeRows, which are not measured.
 */
#include "estimator/earthwork/sheets/sheet_store.h"

#include <cmath>
#include <ctime>

#include "estimator/shell/field_text.h"
#include "estimator/shell/sjis_text.h"
#include "platform/db/transaction_scope.h"

namespace estimator::earthwork::sheets {

using platform::db::Null;
using platform::db::Value;

// pageBreak is not looked at, so a row holding nothing but a page-break value counts as empty. A
// result of 0 does count as content, because the test is whether the optional is set.
bool SheetRow::empty() const {
  auto blank = [](const std::string& s) { return shell::trimSpaces(s).empty(); };
  return blank(memo) && blank(formula) && blank(from) && blank(to) && blank(symbol) && blank(attribute) &&
         !result && !lineTotal && blank(unit) && element == 0 && account == 0 && !bottomRule;
}

namespace {

// The first n characters of a UTF-8 text.
std::string leftChars(const std::string& s, int n) {
  std::size_t i = 0;
  for (int c = 0; i < s.size() && c < n; ++c) {
    // Steps over a lead byte and then its continuation bytes (10xxxxxx), so the cut falls between
    // characters: "計算" with n = 1 keeps 3 bytes.
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return s.substr(0, i);
}

int charCount(const std::string& s) {
  int n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

struct Width {
  SheetText field;
  const char* caption;
  int width;
  bool bytes;
};

// The order decides which field is reported when one row has several texts that are too long, and
// the first entry is what widthOf falls back to.
constexpr Width kWidths[] = {{SheetText::Memo, "メモ", kMemoBytes, true},
                             {SheetText::Formula, "計算式", kFormulaChars, false},
                             {SheetText::Symbol, "記号", kSymbolChars, false},
                             {SheetText::Attribute, "属性", kAttributeChars, false},
                             {SheetText::Unit, "単位", kUnitChars, false}};

const std::string& textOf(const SheetRow& r, SheetText field) {
  switch (field) {
    case SheetText::Memo: return r.memo;
    case SheetText::Formula: return r.formula;
    case SheetText::Symbol: return r.symbol;
    case SheetText::Attribute: return r.attribute;
    case SheetText::Unit: break;
  }
  return r.unit;
}

const Width& widthOf(SheetText field) {
  for (const Width& w : kWidths)
    if (w.field == field) return w;
  return kWidths[0];
}

std::string tooLongText(int row, SheetText field) {
  const Width& w = widthOf(field);
  return std::to_string(row) + "行目の「" + w.caption + "」が長すぎます（" + std::to_string(w.width) +
         (w.bytes ? "バイトまで）。" : "文字まで）。");
}

// A from/to cell as its stored integer: Null unless it is a whole number.
Value rangeValue(const std::string& s) {
  const std::string t = shell::trimSpaces(s);
  // At most nine digits keep std::stol in range even where long has 32 bits. Longer texts, signs
  // and decimal points give Null; "012" is stored as 12 and so reads back as "12".
  if (t.empty() || t.size() > 9) return Null{};
  for (char c : t)
    if (c < '0' || c > '9') return Null{};
  return static_cast<std::int64_t>(std::stol(t));
}

Value money(const std::optional<double>& v) {
  // Null keeps a missing amount apart from a calculated 0; optionalNumber makes the same
  // distinction on reading.
  if (!v) return Null{};
  return platform::numeric::Currency::fromDouble(*v);
}

std::string numberText(const Value& v) {
  if (platform::db::isNull(v)) return "";
  return std::to_string(platform::db::asInt(v));
}

std::optional<double> optionalNumber(const Value& v) {
  if (platform::db::isNull(v)) return std::nullopt;
  return platform::db::asDouble(v);
}

// Opens no transaction itself, so the callers hold a TransactionScope around it. Keys run on from
// first: with first 5, rows 0 to 2 become キー 5, 6 and 7.
void insertRows(platform::db::Connection& db, SheetKey key, int first, const std::vector<SheetRow>& rows,
                std::size_t count) {
  auto insert = db.prepare("INSERT INTO " + sheetTable(key) +
                           " (キー, メモ, 属性, 計算式, メモリ記号, 計算結果, 単位, 行計, 改頁指示, 合計指示Ｓ, 合計指示Ｅ,"
                           " 部位コード, 科目コード, 下罫線指示) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11,"
                           " ?12, ?13, ?14)");
  for (std::size_t i = 0; i < count; ++i) {
    const SheetRow& r = rows[i];
    insert.executeWith({Value(static_cast<std::int64_t>(first + static_cast<int>(i))), Value(fitMemo(r.memo)),
                        Value(leftChars(r.attribute, kAttributeChars)), Value(fitFormula(r.formula)),
                        Value(leftChars(r.symbol, kSymbolChars)), money(r.result),
                        Value(leftChars(r.unit, kUnitChars)), money(r.lineTotal),
                        r.pageBreak ? Value(static_cast<std::int64_t>(*r.pageBreak)) : Value(Null{}),
                        rangeValue(r.from), rangeValue(r.to), Value(static_cast<std::int64_t>(r.element)),
                        Value(static_cast<std::int64_t>(r.account)),
                        Value(static_cast<std::int64_t>(r.bottomRule ? 1 : 0))});
  }
}

}  // namespace

SheetTextTooLong::SheetTextTooLong(int r, SheetText f) : std::runtime_error(tooLongText(r, f)), row(r), field(f) {}

std::string fitMemo(const std::string& memo) { return shell::Left_B(memo, kMemoBytes); }
std::string fitFormula(const std::string& formula) { return leftChars(formula, kFormulaChars); }

std::string nowStamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &tm);
  return buf;
}

std::vector<SheetRow> readSheet(platform::db::Connection& db, SheetKey key) {
  std::vector<SheetRow> rows;
  // The condition キー >= 1 keeps the index n - 1 below from wrapping round, since n is unsigned.
  db.each("SELECT キー, メモ, 属性, 計算式, メモリ記号, 計算結果, 単位, 行計, 改頁指示, 合計指示Ｓ, 合計指示Ｅ,"
          " 部位コード, 科目コード, 下罫線指示 FROM " + sheetTable(key) + " WHERE キー >= 1 ORDER BY キー",
          {}, [&](const platform::db::RowView& v) {
            const auto n = static_cast<std::size_t>(platform::db::asInt(v[0]));
            // Growing to n fills gaps with default rows: stored keys 1 and 4 give four elements,
            // the middle two empty.
            if (rows.size() < n) rows.resize(n);
            SheetRow& r = rows[n - 1];
            r.memo = platform::db::asText(v[1]);
            r.attribute = platform::db::asText(v[2]);
            r.formula = platform::db::asText(v[3]);
            r.symbol = platform::db::asText(v[4]);
            r.result = optionalNumber(v[5]);
            r.unit = platform::db::asText(v[6]);
            r.lineTotal = optionalNumber(v[7]);
            if (!platform::db::isNull(v[8])) r.pageBreak = static_cast<int>(platform::db::asInt(v[8]));
            r.from = numberText(v[9]);
            r.to = numberText(v[10]);
            r.element = static_cast<int>(platform::db::asInt(v[11]));
            // An element code outside 0..6 is read as 0, and a later save of the row stores that
            // 0.
            if (r.element < 0 || r.element > 6) r.element = 0;
            r.account = static_cast<int>(platform::db::asInt(v[12]));
            r.bottomRule = platform::db::asInt(v[13]) == 1;
            return true;
          });
  return rows;
}

void writeSheet(platform::db::Connection& db, SheetKey key, const std::vector<SheetRow>& rows) {
  // Trailing empty rows are dropped, but an empty row between filled ones is stored, so the rows
  // after it keep their numbers. Ten rows with the last content in row 7 store seven; an all-empty
  // sheet is just cleared.
  std::size_t last = rows.size();
  while (last > 0 && rows[last - 1].empty()) --last;
  for (std::size_t i = 0; i < last; ++i)
    for (const Width& w : kWidths) {
      const std::string& t = textOf(rows[i], w.field);
      if ((w.bytes ? shell::Len_B(t) : charCount(t)) > w.width) throw SheetTextTooLong(static_cast<int>(i) + 1, w.field);
    }
  platform::db::TransactionScope tx(db);
  db.exec("DELETE FROM " + sheetTable(key));
  insertRows(db, key, 1, rows, last);
  db.exec("UPDATE 手拾い一覧 SET 更新日 = ?1 WHERE キー = ?2",
          {Value(nowStamp()), Value(static_cast<std::int64_t>(key.value()))});
  tx.commit();
}

// next must lie beyond the stored rows, because readSheet puts records with the same キー into one
// element. Empty rows are written too and 更新日 is left alone, unlike in writeSheet.
void writeRows(platform::db::Connection& db, SheetKey key, int next, const std::vector<SheetRow>& rows) {
  platform::db::TransactionScope tx(db);
  insertRows(db, key, next, rows, rows.size());
  tx.commit();
}

}  // namespace estimator::earthwork::sheets
