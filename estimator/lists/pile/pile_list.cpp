/*
 * Keeps one table of the grid's columns and one of the panel's focus order, and answers from them
 * what the screen asks about a field: its cell text, the keys it takes, where Enter goes next, its
 * pictures and its guidance. The column table also drives loading and saving, so a cell's place in
 * a row, its database column and its panel field are tied together in a single entry. A field's
 * text becomes a cell through cellFromField, and the finished rows go to the database as one whole
 * list through writePileRows.
 */
#include "estimator/lists/pile/pile_list.h"

#include <algorithm>

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/project_conditions.h"
#include "platform/db/transaction_scope.h"
#include "platform/faults/kill_point.h"
#include "platform/text/sjis.h"

namespace estimator::lists::pile {

namespace {

using platform::db::Value;
using F = PileForm;

// gridColumn counts from 1, so a cell's index in a PileRow is gridColumn - 1: 直径１ is grid column 7
// and cell 6. holdsData and the picture and guide lookups test these numbers directly, so an entry
// moved or inserted here needs their ranges changed too.
const std::vector<PileColumn> kColumns = {
    {1, "", "", 0, F::RowNumber},
    {2, "記号", "imTxt_Kigou", 8, F::Mark},
    {3, "ＳＥＱ", "", 4, F::Seq},
    {4, "キー", "", 0, F::Key},
    {5, "区分Ｐ１", "", 2, F::Code},
    {6, "形状コード", "imTxt_Keijou", 1, F::Shape},
    {7, "直径１", "imTxt_Tyokei1", 4, F::Number},
    {8, "直径２", "imTxt_Tyokei2", 4, F::Number},
    {9, "直径３", "imTxt_Tyokei3", 4, F::Number},
    {10, "杭頭高さ", "imTxt_Takasa1", 5, F::Number},
    {11, "杭底高さ１", "imTxt_Takasa2", 5, F::Number},
    {12, "杭底高さ２", "imTxt_Takasa3", 5, F::Number},
    {13, "余盛り高さ", "imTxt_Takasa4", 4, F::Number},
    {14, "主筋頭材種", "Cmb_Zaishu(0)", 1, F::Material},
    {15, "主筋頭径", "imTxt_Shu_Kei1", 2, F::Number},
    {16, "主筋頭本数", "imTxt_Shu_Hon1", 2, F::Number},
    {17, "主筋脚材種", "Cmb_Zaishu(1)", 1, F::Material},
    {18, "主筋脚径", "imTxt_Shu_Kei2", 2, F::Number},
    {19, "主筋脚本数", "imTxt_Shu_Hon2", 2, F::Number},
    {20, "主筋頭定着", "imTxt_Ue_Tei", 4, F::Number},
    {21, "主筋脚定着", "imTxt_Shita_Tei", 4, F::Number},
    {22, "フープ頭材種", "Cmb_Zaishu(2)", 1, F::Material},
    {23, "フープ頭径", "imTxt_Hu_Kei1", 2, F::Number},
    {24, "フープ頭ピッチ", "imTxt_Hu_Pitch1", 3, F::Number},
    {25, "フープ脚材種", "Cmb_Zaishu(3)", 1, F::Material},
    {26, "フープ脚径", "imTxt_Hu_Kei2", 2, F::Number},
    {27, "フープ脚ピッチ", "imTxt_Hu_Pitch2", 3, F::Number},
    {28, "補強フープ材種", "Cmb_Zaishu(4)", 1, F::Material},
    {29, "補強フープ径", "imTxt_Ho_Kei", 2, F::Number},
    {30, "補強フープピッチ", "imTxt_Ho_Pitch", 4, F::Number},
    {31, "スペーサ個所", "imTxt_Sp_Kasho", 2, F::Number},
    {32, "スペーサピッチ", "imTxt_Sp_Pitch", 4, F::Number},
    {33, "他鉄筋１材種", "Cmb_Zaishu(5)", 1, F::Material},
    {34, "他鉄筋１径", "imTxt_Snt_Kei1", 2, F::Number},
    {35, "他鉄筋１長さ", "imTxt_Snt_Nagasa1", 5, F::Number},
    {36, "他鉄筋１本数", "imTxt_Snt_Hon1", 2, F::Number},
    {37, "他鉄筋２材種", "Cmb_Zaishu(6)", 1, F::Material},
    {38, "他鉄筋２径", "imTxt_Snt_Kei2", 2, F::Number},
    {39, "他鉄筋２長さ", "imTxt_Snt_Nagasa2", 5, F::Number},
    {40, "他鉄筋２本数", "imTxt_Snt_Hon2", 2, F::Number},
    {41, "他鉄筋３材種", "Cmb_Zaishu(7)", 1, F::Material},
    {42, "他鉄筋３径", "imTxt_Snt_Kei3", 2, F::Number},
    {43, "他鉄筋３長さ", "imTxt_Snt_Nagasa3", 5, F::Number},
    {44, "他鉄筋３本数", "imTxt_Snt_Hon3", 2, F::Number},
    {45, "他鉄筋４材種", "Cmb_Zaishu(8)", 1, F::Material},
    {46, "他鉄筋４径", "imTxt_Snt_Kei4", 2, F::Number},
    {47, "他鉄筋４長さ", "imTxt_Snt_Nagasa4", 5, F::Number},
    {48, "他鉄筋４本数", "imTxt_Snt_Hon4", 2, F::Number},
    {49, "継手長さ", "imTxt_Tugite_Nagasa", 4, F::Number},
    {50, "コンクリート強度", "Cmb_CON", 1, F::Concrete},
    {51, "行色属性", "", 10, F::Colour},
};

// The ring, with the shapes each field is passed over for (" " the blank shape).
struct RingField {
  const char* field;
  // Each character is a shape code of its own: " A" means the blank shape and shape A.
  const char* unusedFor;
};
// The Enter order differs from the grid order: imTxt_Ue_Tei (grid column 20) follows the head bars
// and comes before Cmb_Zaishu(1) (column 17). The dimension fields left in use here for a shape
// must be the ones requiredDimensions names for it, or the row check could send the focus to a
// greyed box.
const RingField kRing[] = {
    {"imTxt_Kigou", ""},        {"imTxt_Keijou", ""},       {"imTxt_Tyokei1", "B"},     {"imTxt_Tyokei2", " "},
    {"imTxt_Tyokei3", " A"},    {"imTxt_Takasa1", " B"},    {"imTxt_Takasa2", " A"},    {"imTxt_Takasa3", " A"},
    {"imTxt_Takasa4", ""},      {"Cmb_Zaishu(0)", " B"},    {"imTxt_Shu_Kei1", " B"},   {"imTxt_Shu_Hon1", " B"},
    {"imTxt_Ue_Tei", ""},       {"Cmb_Zaishu(1)", ""},      {"imTxt_Shu_Kei2", ""},     {"imTxt_Shu_Hon2", ""},
    {"imTxt_Shita_Tei", " B"},  {"Cmb_Zaishu(2)", " B"},    {"imTxt_Hu_Kei1", " B"},    {"imTxt_Hu_Pitch1", " B"},
    {"Cmb_Zaishu(3)", ""},      {"imTxt_Hu_Kei2", ""},      {"imTxt_Hu_Pitch2", ""},    {"Cmb_Zaishu(4)", ""},
    {"imTxt_Ho_Kei", ""},       {"imTxt_Ho_Pitch", ""},     {"imTxt_Sp_Kasho", ""},     {"imTxt_Sp_Pitch", ""},
    {"Cmb_Zaishu(5)", ""},      {"imTxt_Snt_Kei1", ""},     {"imTxt_Snt_Nagasa1", ""},  {"imTxt_Snt_Hon1", ""},
    {"Cmb_Zaishu(6)", ""},      {"imTxt_Snt_Kei2", ""},     {"imTxt_Snt_Nagasa2", ""},  {"imTxt_Snt_Hon2", ""},
    {"Cmb_Zaishu(7)", ""},      {"imTxt_Snt_Kei3", ""},     {"imTxt_Snt_Nagasa3", ""},  {"imTxt_Snt_Hon3", ""},
    {"Cmb_Zaishu(8)", ""},      {"imTxt_Snt_Kei4", ""},     {"imTxt_Snt_Nagasa4", ""},  {"imTxt_Snt_Hon4", ""},
    {"imTxt_Tugite_Nagasa", ""}, {"Cmb_CON", ""},
};

// Padded to the field's width as its columns count it, in Shift-JIS bytes (a half-width kana
// takes one, as a letter does).
std::string pad(std::string_view s, std::size_t width, bool right) {
  std::string t(s);
  const std::size_t n = platform::text::byteLength(t);
  // Text at or over the width comes back uncut.
  if (n >= width) return t;
  return right ? std::string(width - n, ' ') + t : t + std::string(width - n, ' ');
}

const RingField* ringField(std::string_view field) {
  for (const RingField& r : kRing)
    if (field == r.field) return &r;
  return nullptr;
}

// The row number is not saved, and writePileRows binds or writes the key, 区分Ｐ１ and 行色属性 itself.
// That leaves 47 columns, ＳＥＱ among them.
bool stored(const PileColumn& c) { return c.form != F::RowNumber && c.form != F::Key && c.form != F::Code && c.form != F::Colour; }

}  // namespace

const std::vector<PileColumn>& pileColumns() { return kColumns; }

// Columns without a field hold "", and the test on *c.field keeps an empty name from matching one
// of them.
const PileColumn* pileColumnOfField(std::string_view field) {
  for (const PileColumn& c : kColumns)
    if (*c.field && field == c.field) return &c;
  return nullptr;
}

// Looks at cell 1 and cells 5 to 49, that is 記号 and the shape up to the concrete. A row with
// nothing but a ＳＥＱ, a key or a colour counts as empty and is not saved.
bool holdsData(const PileRow& row) {
  for (std::size_t c = 1; c < 50; ++c)
    if ((c == 1 || c >= 5) && !shell::isBlankText(row[c])) return true;
  return false;
}

std::string cellFromField(const PileColumn& column, std::string_view text) {
  const std::string t = shell::trimSpaces(text);
  const std::size_t width = static_cast<std::size_t>(column.width);
  // An empty 直径１ becomes four blanks, not an empty string.
  if (t.empty()) return std::string(width, ' ');
  switch (column.form) {
    case F::Mark: return pad(t, width, false);
    case F::Shape: return std::string(text.substr(0, 1));
    case F::Material:
    // A combo's text is a whole entry such as "3:name"; its code alone goes into the cell, which
    // relies on codes of one byte.
    case F::Concrete: return t.substr(0, 1);
    // "300" in a field of width 4 becomes " 300", and "35D" becomes " 35D".
    default: return pad(text, width, true);
  }
}

std::vector<PileRow> readPileRows(platform::db::Connection& project) {
  std::vector<PileRow> rows;
  for (const auto& r : project.query("SELECT * FROM 杭リスト ORDER BY キー")) {
    PileRow row;
    for (const PileColumn& c : kColumns) {
      // The row number has no database column; it is left to numberGridRows, which runs after the
      // resize so that it gets the blank rows too.
      if (c.form == F::RowNumber) continue;
      const Value v = r[c.column];
      row[std::size_t(c.gridColumn - 1)] =
          platform::db::isNull(v) && (c.form == F::Key || c.form == F::Colour) ? "0" : platform::db::asText(v);
    }
    rows.push_back(std::move(row));
  }
  // Three records give 52 rows, an empty table 50.
  rows.resize(rows.empty() ? kPileLeastRows : rows.size() + kPileBlankRows);
  common::numberGridRows(rows);
  return rows;
}

// Parameters ?1 and ?2 are the key and the colour, and the stored columns follow from ?3 to ?49.
// The SQL text and the argument list are each built by walking kColumns with the stored test; both
// walks must keep the same order, or values land in the wrong columns.
void writePileRows(platform::db::Connection& project, const std::vector<PileRow>& rows) {
  std::string columns = "キー, 区分Ｐ１, 行色属性", marks = "?1, 'P1', ?2";
  int n = 2;
  for (const PileColumn& c : kColumns)
    if (stored(c)) {
      columns += std::string(", \"") + c.column + "\"";
      marks += ", ?" + std::to_string(++n);
    }
  // The delete and the inserts share this transaction, so an exception at a later row never
  // commits the emptied table.
  platform::db::TransactionScope tx(project);
  project.exec("DELETE FROM 杭リスト");
  auto insert = project.prepare("INSERT INTO 杭リスト (" + columns + ") VALUES (" + marks + ")");
  std::int64_t key = 0;
  std::vector<Value> args;
  for (const PileRow& r : rows) {
    if (!holdsData(r)) continue;
    args.clear();
    // The key is raised for written rows only, which closes gaps: data in rows 1 and 4 gets the
    // keys 1 and 2, and the next load shows them one below the other.
    args.push_back(Value(++key));
    if (shell::isBlankText(r[50]))
      args.emplace_back(platform::db::Null{});
    else
      args.emplace_back(r[50]);
    for (const PileColumn& c : kColumns)
      if (stored(c)) args.push_back(Value(r[std::size_t(c.gridColumn - 1)]));
    insert.executeWith(args);
    platform::faults::killPoint("pile_list.row");
  }
  platform::faults::killPoint("pile_list.before_commit");
  tx.commit();
}

const std::vector<std::string>& pileRing() {
  // Built from kRing at the first call and kept, so the reference handed out stays valid.
  static const std::vector<std::string> ring = [] {
    std::vector<std::string> out;
    for (const RingField& r : kRing) out.emplace_back(r.field);
    return out;
  }();
  return ring;
}

// The shape is cut down to the one character kRing uses, a blank for an empty one. Shape A is
// found in the " A" of imTxt_Tyokei3, so that field is unused; C stands in no entry, so every
// field stays in use. A shape longer than one byte, or a name outside the ring, leaves nothing
// unused.
bool unusedForShape(std::string_view field, std::string_view shape) {
  const RingField* r = ringField(field);
  if (!r) return false;
  const std::string s = shell::trimSpaces(shape);
  const char key = s.empty() ? ' ' : s[0];
  return s.size() <= 1 && std::string_view(r->unusedFor).find(key) != std::string_view::npos;
}

// Walks the ring from the field until one is in use, going round at the ends. With the blank
// shape, Enter in imTxt_Tyokei1 passes over the other two diameters and the first three heights
// and lands on imTxt_Takasa4. If no other field were in use, the field itself would come back.
std::string nextPileField(std::string_view field, bool backward, std::string_view shape) {
  const std::size_t n = std::size(kRing);
  std::size_t at = n;
  for (std::size_t i = 0; i < n; ++i)
    if (field == kRing[i].field) at = i;
  if (at == n) return {};
  for (std::size_t step = 1; step < n; ++step) {
    // Adding n before subtracting keeps the unsigned index from going below zero: one step back
    // from 0 in a ring of 46 gives 45.
    const std::size_t i = backward ? (at + n - step) % n : (at + step) % n;
    if (!unusedForShape(kRing[i].field, shape)) return kRing[i].field;
  }
  return std::string(field);
}

std::optional<char32_t> pileKey(std::string_view field, char32_t typed) {
  // Backspace, Tab, line feed and Escape pass in every field before its own filter is asked; the
  // digit test at the end would refuse them.
  const bool control = typed == 8 || typed == 9 || typed == 10 || typed == 27;
  if (control) return typed;
  // A mark is any one-byte character of the stored text: the printable ASCII and the half-width
  // katakana; a two-byte character would not fit the mark's eight bytes as typed.
  if (field == "imTxt_Kigou")
    return (typed >= 0x20 && typed < 0x7F) || (typed >= 0xFF61 && typed <= 0xFF9F) ? std::optional(typed) : std::nullopt;
  if (field == "imTxt_Keijou") {
    // Lower case is raised so that the stored code matches the capital letters kRing and
    // requiredDimensions compare with.
    const char32_t up = typed >= 'a' && typed <= 'c' ? typed - 'a' + 'A' : typed;
    return up == 'A' || up == 'B' || up == 'C' || up == ' ' ? std::optional(up) : std::nullopt;
  }
  // A bar grade's code is a digit or a letter (the project's grades are "3", "7" …); a concrete
  // strength's a letter A to T.
  if (field == "Cmb_CON" || field.rfind("Cmb_Zaishu", 0) == 0) {
    const char32_t up = typed >= 'a' && typed <= 'z' ? typed - 'a' + 'A' : typed;
    const bool letter = up >= 'A' && up <= (field == "Cmb_CON" ? 'T' : 'Z');
    const bool digit = field != "Cmb_CON" && up >= '0' && up <= '9';
    return letter || digit ? std::optional(up) : std::nullopt;
  }
  // The anchorages and the lap take a multiple of the diameter ("35D").
  if ((field == "imTxt_Ue_Tei" || field == "imTxt_Shita_Tei" || field == "imTxt_Tugite_Nagasa") && (typed == 'D' || typed == 'd'))
    return U'D';
  // The remaining fields take digits only, so neither a sign nor a decimal point can be typed.
  return typed >= '0' && typed <= '9' ? std::optional(typed) : std::nullopt;
}

// Grid columns 7 to 13 are the diameters and heights. The database column's name doubles as the
// name of the picture's part, so renaming a column changes what the picture is asked to mark.
std::string pilePictureOf(std::string_view field) {
  const PileColumn* c = pileColumnOfField(field);
  if (!c || c->gridColumn < 7 || c->gridColumn > 13) return {};
  return c->column;
}

// Grade, diameter and count or pitch of one bar share a name, so moving among them keeps the same
// bar marked.
std::string pileBarPictureOf(std::string_view field) {
  const PileColumn* c = pileColumnOfField(field);
  if (!c) return {};
  switch (c->gridColumn) {
    case 14: case 15: case 16: return "主筋頭";
    case 17: case 18: case 19: return "主筋脚";
    case 20: return "上部定着";
    case 21: return "下部定着";
    case 22: case 23: case 24: return "フープ頭";
    case 25: case 26: case 27: return "フープ脚";
    case 28: case 29: case 30: return "補強フープ";
    case 31: case 32: return "スペーサ";
    default: return {};
  }
}

// Form_A02_222 writes its default guidance under these same strings; a key changed here needs its
// entry there changed too.
std::string pileGuideKey(std::string_view field) {
  const PileColumn* c = pileColumnOfField(field);
  if (!c) return {};
  const int g = c->gridColumn;
  if (g == 2) return "記号";
  if (g == 6) return "形状";
  if (g >= 7 && g <= 13) return "断面寸法";
  if (g >= 14 && g <= 21) return "主筋";  // the main bars with their two anchorages
  if (g >= 22 && g <= 27) return "フープ筋";
  if (g >= 28 && g <= 30) return "補強フープ筋";
  if (g == 31 || g == 32) return "スペーサ";
  if (g >= 33 && g <= 48) return "その他鉄筋";
  if (g == 49) return "継手長さ";
  if (g == 50) return "コンクリート強度";
  return {};
}

// For each known shape the list matches the dimension fields kRing leaves in use: shape B, for
// one, has neither imTxt_Tyokei1 nor imTxt_Takasa1. Any other text gives an empty list, so the
// check then asks for no dimension.
std::vector<std::string> requiredDimensions(std::string_view shape) {
  const std::string s = shell::trimSpaces(shape);
  if (s.empty()) return {"imTxt_Tyokei1", "imTxt_Takasa4"};
  if (s == "A") return {"imTxt_Tyokei1", "imTxt_Tyokei2", "imTxt_Takasa1", "imTxt_Takasa4"};
  if (s == "B") return {"imTxt_Tyokei2", "imTxt_Tyokei3", "imTxt_Takasa2", "imTxt_Takasa3", "imTxt_Takasa4"};
  if (s == "C")
    return {"imTxt_Tyokei1", "imTxt_Tyokei2", "imTxt_Tyokei3", "imTxt_Takasa1", "imTxt_Takasa2", "imTxt_Takasa3", "imTxt_Takasa4"};
  return {};
}

// The code has to stand first: cellFromField keeps only the first character of an entry, and the
// screen finds the entry again by it.
std::vector<std::string> pileMaterials(platform::db::Connection& project) {
  std::vector<std::string> out;
  for (const shell::lookups::CodeRow& r :
       shell::lookups::readCodeTable(project, shell::lookups::CodeTable::Bars, shell::lookups::CodeChoice::Selected))
    out.push_back(shell::trimSpaces(r.codeText()) + ":" + shell::trimSpaces(r.nameText()));
  return out;
}

std::vector<std::string> pileConcretes(platform::db::Connection& project) {
  std::vector<std::string> out;
  for (const shell::lookups::ConcreteRow& r : shell::lookups::readConcretes(project, shell::lookups::ConcreteChoice::Selected))
    out.push_back(shell::trimSpaces(r.strength) + " " + shell::trimSpaces(r.changedName));
  return out;
}

// Both tests are needed: a table that has 杭名 as well as 記号 does not count as old.
bool oldPileLayout(platform::db::Connection& project) {
  return project.columnExists("杭リスト", "杭名") && !project.columnExists("杭リスト", "記号");
}

}  // namespace estimator::lists::pile
