/*
 * Loads project defaults and turns codes into the texts shown for them. DefRead_Tbl copies the
 * tables into List_DefDisp, and the lookups then work on those copies until DefErase or the next
 * read; Kai_Idx supplies the storey number that Con_DefMeisyo takes. The free functions each query
 * one standards table and return a struct by value, with zeros and empty texts when the row they
 * need is absent. Texts are trimmed while loading because the lookups compare exactly.
 */
#include "estimator/lists/common/list_defaults.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/project_conditions.h"
#include "estimator/shell/lookups/storey_cache.h"

namespace estimator::lists::common {

namespace {

using platform::db::Connection;

std::string trimmed(const platform::db::Rows::Row& r, std::string_view column) { return shell::trimSpaces(r.text(column)); }

// A whole number of the text (trimmed), nothing when it is none.
std::optional<long> number(std::string_view text) {
  const std::string t = shell::trimSpaces(text);
  long v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // Requiring the whole text to be consumed refuses "10.5" and "10mm" instead of reading them as
  // 10. A value too large for long sets ec and is refused as well.
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return v;
}

bool verticalKind(std::string_view k) { return k == "F" || k == "C" || k == "W" || k == "K" || k == "Z"; }
bool horizontalKind(std::string_view k) { return k == "G" || k == "S"; }

}  // namespace

void List_DefDisp::DefRead_Tbl(Connection& project) {
  // Clearing first keeps a second read from appending to the first. The tables are filled one
  // after another, so an exception midway leaves the later ones empty.
  DefErase();
  using shell::lookups::StoreyColumn;
  // A storey's place in this vector is the number Kai_Idx returns and Con_DefMeisyo takes back, so
  // every row is kept, even one with blank names.
  for (const shell::lookups::StoreyRow& r : shell::lookups::readStoreys(project))
    storeys_.push_back({shell::trimSpaces(r.vertical()), shell::trimSpaces(r.horizontalColumn()),
                        shell::trimSpaces(r.text(StoreyColumn::ConcreteVertical)),
                        shell::trimSpaces(r.text(StoreyColumn::ConcreteHorizontal))});
  for (const shell::lookups::ConcreteRow& r : shell::lookups::readConcretes(project))
    concretes_.push_back({shell::trimSpaces(r.strength), shell::trimSpaces(r.changedName)});
  for (const shell::lookups::CodeRow& r : shell::lookups::readCodeTable(project, shell::lookups::CodeTable::Formworks))
    formworks_.push_back({shell::trimSpaces(r.codeText()), shell::trimSpaces(r.nameText())});
  for (const shell::lookups::CodeRow& r : shell::lookups::readCodeTable(project, shell::lookups::CodeTable::Bars))
    grades_.push_back({shell::trimSpaces(r.codeText()), shell::trimSpaces(r.nameText())});
  // Strength and code trimmed (MaterialMatch::Trimmed), a Null code as "" (NullCode::Empty).
  for (const shell::lookups::BarMaterialRow& r : shell::lookups::readBarMaterialRows(project)) {
    const auto d = number(r.diameterText);
    // A blank diameter ends the read too, because number gives nothing for an empty text. The rows
    // before it are already stored.
    if (!d || *d < 0 || *d > 255) throw std::runtime_error("物件概要５: 径 " + r.diameterText + " is no diameter");
    defaults_.push_back({shell::trimSpaces(r.strength), int(*d), shell::trimSpaces(r.code.value_or(""))});
  }
}

void List_DefDisp::DefErase() {
  storeys_.clear();
  concretes_.clear();
  formworks_.clear();
  grades_.clear();
  defaults_.clear();
}

int List_DefDisp::Kai_Idx(std::string_view name) const {
  // Without this test an empty name would match the first storey whose 階水平 is blank. The argument
  // is not trimmed while the stored names are, so "1 " finds nothing.
  if (name.empty()) return 0;
  for (std::size_t i = 0; i < storeys_.size(); ++i)
    if (storeys_[i].vertical == name || storeys_[i].horizontal == name) return int(i) + 1;
  return 0;
}

std::string List_DefDisp::lookup(const std::vector<Named>& table, std::string_view code) {
  for (const Named& n : table)
    if (n.code == code) return n.code + " " + n.name;
  return "";
}

std::string List_DefDisp::Con_DefMeisyo(std::string_view kind, int storey) const {
  // Storey 0 is what Kai_Idx returns for an unknown name, so its result can be passed on
  // unchecked. The test also protects the index storey - 1 below.
  if (kind.empty() || storey <= 0 || storey > int(storeys_.size())) return "";
  const Storey& s = storeys_[std::size_t(storey - 1)];
  const std::string code = verticalKind(kind) ? s.concreteVertical : horizontalKind(kind) ? s.concreteHorizontal : "";
  return lookup(concretes_, code);
}

std::string List_DefDisp::Kata_Meisyo(std::string_view code) const { return lookup(formworks_, code); }

std::string List_DefDisp::Zai_DefMeisyo(std::string_view strength, int diameter) const {
  for (const DefaultGrade& d : defaults_)
    if (d.strength == strength && d.diameter == diameter) return lookup(grades_, d.grade);
  return "";
}

ColumnStandardDefaults DefRead_Hashira(Connection& project, const ColumnStandardDefaults& previous) {
  const platform::db::Rows rows = project.query("SELECT * FROM 柱基準 WHERE キー = 1");
  if (rows.size() != 1) return {};
  // Starting from the previous group is what lets a failed conversion keep the old number: with a
  // previous hoopPitch of 100, a blank column leaves 100 and "150" replaces it. The three type
  // texts are overwritten even when blank.
  ColumnStandardDefaults d = previous;
  const auto r = rows[0];
  d.hoopType = trimmed(r, "フープ一般タイプ");
  d.jointHoopType = trimmed(r, "フープ仕口タイプ");
  d.diamondType = trimmed(r, "ダイヤタイプ");
  d.spiralSubType = "A";
  const auto take = [&r](std::string_view column, int& field) {
    // A number outside 0-32767 is treated like one that does not convert, so "-1" or "32768"
    // leaves the field untouched.
    if (const auto v = number(r.text(column)); v && *v >= 0 && *v <= 32767) field = int(*v);
  };
  take("フープ一般径", d.hoopDiameter);
  take("フープ仕口径", d.jointHoopDiameter);
  take("ダイヤ径", d.diamondDiameter);
  take("フープ一般ピッチ", d.hoopPitch);
  take("フープ仕口ピッチ", d.jointHoopPitch);
  take("ダイヤピッチ", d.diamondPitch);
  return d;
}

WallStandardDefaults DefRead_Kabe(Connection& project) {
  const platform::db::Rows rows = project.query("SELECT * FROM 壁基準 WHERE キー = 1");
  if (rows.size() != 1) return {};
  // The group starts from zeros, not from earlier values as in DefRead_Hashira, so a column that
  // take refuses ends as 0.
  WallStandardDefaults d;
  const auto r = rows[0];
  const auto take = [&r](std::string_view column, int& field) {
    if (const auto v = number(r.text(column)); v && *v >= 0 && *v <= 32767) field = int(*v);
  };
  take("開口補強縦径", d.openingVerticalDiameter);
  take("開口補強縦本数", d.openingVerticalCount);
  take("開口補強横径", d.openingHorizontalDiameter);
  take("開口補強横本数", d.openingHorizontalCount);
  take("開口補強斜径", d.openingDiagonalDiameter);
  take("開口補強斜本数", d.openingDiagonalCount);
  take("コ補強上下径", d.cornerEdgeDiameter);
  take("コ補強上下本数", d.cornerEdgeCount);
  take("コ補強縦径", d.cornerVerticalDiameter);
  take("コ補強縦本数", d.cornerVerticalCount);
  take("巾止径", d.tieDiameter);
  take("巾止ピッチ", d.tiePitch);
  return d;
}

std::string anchorageText(const AnchorageStandard& a) {
  switch (a.type) {
    case 1: return "S" + a.symbol;
    case 2: return std::to_string(a.multiple) + "D";
    case 3: {
      // Ten-thousandths of a metre as centimetres, without trailing zeros: 3500 → "35", 3550 → "35.5".
      std::string t = std::to_string(a.length / 100);
      const long long frac = a.length % 100;
      if (frac != 0) {
        // The first decimal is written even when it is 0, to hold its place: 3505 leaves 5 and
        // gives "35.05", while 3550 leaves 50 and stops at "35.5". This relies on a length of zero
        // or more, which DefRead_Zatu ensures.
        t += "." + std::string(1, char('0' + frac / 10));
        if (frac % 10 != 0) t += char('0' + frac % 10);
      }
      return t;
    }
    default: return {};
  }
}

MiscStandardDefaults DefRead_Zatu(Connection& project) {
  const platform::db::Rows rows = project.query("SELECT * FROM 雑基準 WHERE キー = 1");
  if (rows.size() != 1) return {};
  MiscStandardDefaults d;
  const auto r = rows[0];
  // The prefix picks one family of columns, so 縦筋定着 reads 縦筋定着タイプ, 縦筋定着記号, 縦筋定着径倍 and 縦筋定着長さ.
  // Values are stored whatever the type is; anchorageText later picks the one that applies.
  const auto read = [&r](const std::string& prefix, AnchorageStandard& a) {
    if (const auto v = number(r.text(prefix + "タイプ")); v && *v >= 0 && *v <= 255) a.type = int(*v);
    a.symbol = trimmed(r, prefix + "記号");
    if (const auto v = number(r.text(prefix + "径倍")); v && *v >= 0 && *v <= 32767) a.multiple = int(*v);
    // The length is a money column (four decimals): kept exact in ten-thousandths.
    const std::string t = shell::trimSpaces(r.text(prefix + "長さ"));
    double metres = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), metres);
    // The limits refuse inf and nan, which from_chars can parse, and keep the scaled value within
    // long long. Rounding after scaling removes the binary error of the double: "0.355" is stored
    // as 3550.
    if (!t.empty() && ec == std::errc() && end == t.data() + t.size() && metres >= 0 && metres < 1e9)
      a.length = std::llround(metres * 10000);
  };
  read("縦筋定着", d.vertical);
  read("アゴ縦定着", d.chinVertical);
  return d;
}

FloorDeckDefaults DefRead_Yuka(Connection& project) {
  FloorDeckDefaults d;
  // No key is given here, unlike in the other standards queries, and the first row is used however
  // many there are.
  const platform::db::Rows rows = project.query("SELECT * FROM 計算情報");
  if (rows.empty()) return d;
  const auto r = rows[0];
  // The kind is both the array index and the digit that ends the column name, so かかり代3 goes to
  // bearing[3]. Entries 0, 1, 6 and 7 stay empty.
  for (int kind = 2; kind <= 5; ++kind) {
    const std::string k = std::to_string(kind);
    d.bearing[kind] = trimmed(r, "かかり代" + k);
    if (kind == 3 || kind == 4) d.reduction[kind] = trimmed(r, "減厚分" + k);
    if (kind == 5) d.plank[kind] = trimmed(r, "オムニア厚" + k);
  }
  return d;
}

}  // namespace estimator::lists::common
