#include "estimator/output/calcsheet/calc_sheet.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>

#include "estimator/output/queries/material_queries.h"
#include "estimator/output/queries/sheet_queries.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"
#include "estimator/shell/sjis_text.h"

namespace estimator::output::calcsheet {

using queries::Fmt_Val;
using queries::NullToStr;
using queries::NullToVal;
using queries::Value;

namespace {

// The sheet's numbers are mostly money columns and whole codes, whose decimal is exact: those are
// formatted here from their digits, each as the general helpers give it (a test holds them to it),
// and any other value goes through the helpers. Past these magnitudes the helpers take over too.
constexpr std::uint64_t kExactBelow = 100'000'000'000'000ULL;  // 1e14 units

// The exact decimal of a money value (scale 4) or a whole number (scale 0); false for another kind.
bool exact(const Value& v, bool& negative, std::uint64_t& units, int& scale) {
  std::int64_t raw = 0;
  if (const auto* c = std::get_if<platform::numeric::Currency>(&v)) {
    raw = c->raw(), scale = 4;
  } else if (const auto* i = std::get_if<std::int64_t>(&v)) {
    raw = *i, scale = 0;
  } else {
    return false;
  }
  negative = raw < 0;
  units = negative ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
  return units < kExactBelow;
}

constexpr std::uint64_t kTen[] = {1, 10, 100, 1000, 10000};

// "-" when negative, the whole digits, and `places` fraction digits with their leading zeros.
std::string decimalText(bool negative, std::uint64_t whole, std::uint64_t fraction, int places) {
  char buf[48];
  char* at = buf;
  if (negative) *at++ = '-';
  at = std::to_chars(at, buf + 24, whole).ptr;
  if (places > 0) {
    *at++ = '.';
    for (int i = places - 1; i >= 0; --i, fraction /= 10) at[i] = static_cast<char>('0' + fraction % 10);
    at += places;
  }
  return std::string(buf, at);
}

// A one-section digit format "0", "0.00", "0.000" or "0.0##": `decimals` places rounded half up on
// the magnitude, trailing zeros cut down to `kept` (at least 1 with places), "-" before any value below zero (even one that
// rounds to 0). False when the value is not exact here.
bool fixed(const Value& v, int decimals, int kept, std::string& out) {
  bool negative = false;
  std::uint64_t units = 0;
  int scale = 0;
  if (!exact(v, negative, units, scale)) return false;
  std::uint64_t q = units;
  if (scale <= decimals) {
    q *= kTen[decimals - scale];
  } else {
    const std::uint64_t div = kTen[scale - decimals];
    q = units / div + (units % div * 2 >= div ? 1 : 0);
  }
  const std::uint64_t whole = q / kTen[decimals];
  std::uint64_t fraction = q % kTen[decimals];
  int places = decimals;
  while (places > kept && fraction % 10 == 0) fraction /= 10, --places;
  out = decimalText(negative, whole, fraction, places);
  return true;
}

// NullToVal of an exact value without its text: the same double (both are the correctly rounded
// value of the same decimal).
double number(const Value& v) {
  if (platform::db::isNull(v)) return 0;
  bool negative = false;
  std::uint64_t units = 0;
  int scale = 0;
  if (!exact(v, negative, units, scale)) return NullToVal(v);
  const double d = scale == 0 ? static_cast<double>(units) : static_cast<double>(units) / 10000.0;
  return negative ? -d : d;
}

}  // namespace

namespace text {

std::string quantity(const Value& v) {
  std::string s;
  return fixed(v, 2, 2, s) ? s : Fmt_Val(v, "0.00");
}
std::string dimension(const Value& v) {
  std::string s;
  return fixed(v, 3, 1, s) ? s : Fmt_Val(v, "0.0##");
}

std::string plain(const Value& v) {
  bool negative = false;
  std::uint64_t units = 0;
  int scale = 0;
  if (exact(v, negative, units, scale)) {
    // "%.4f" of the value holds its exact digits at these magnitudes; trailing zeros cut
    const std::uint64_t whole = scale == 0 ? units : units / 10000;
    std::uint64_t fraction = scale == 0 ? 0 : units % 10000;
    int places = 4;
    while (places > 0 && fraction % 10 == 0) fraction /= 10, --places;
    return decimalText(negative, whole, fraction, places);
  }
  const double d = NullToVal(v);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4f", d);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string count(const Value& v, int decimals) {
  if (platform::db::isNull(v)) return "";
  const double d = number(v);
  const int places = std::max(decimals, 1);
  std::string s;
  if (std::fabs(d - std::trunc(d)) > 0.000000001) {
    if (places <= 4 && fixed(v, places, places, s)) return s;
    return Fmt_Val(v, "0." + std::string(static_cast<std::size_t>(places), '0'));
  }
  return fixed(v, 0, 0, s) ? s : Fmt_Val(v, "0");
}

std::string padName(const std::string& name, int bytes) { return shell::Fit_B(name, bytes); }

std::string cut(const std::string& s, std::size_t characters) {
  std::size_t at = 0, n = 0;
  while (at < s.size() && n < characters) {
    const unsigned char c = static_cast<unsigned char>(s[at]);
    at += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    ++n;
  }
  return s.substr(0, std::min(at, s.size()));
}

std::string lengthPart(double metres) {
  const double mm = std::nearbyint(metres * 1000);  // a half to the even neighbour
  if (std::fmod(mm, 10) != 0) return Fmt_Val(Value{shell::Marume(metres, 3, shell::kRoundHalfUp)}, "0.000");
  return Fmt_Val(Value{shell::Marume(metres, 2, shell::kRoundHalfUp)}, "0.00");
}

std::string detailFormula(const Value& length, const Value& anchorLeft, const Value& anchorRight, const Value& lapLength,
                          const Value& laps) {
  std::string t;
  const double base = number(length), left = number(anchorLeft), right = number(anchorRight);
  const double joints = number(lapLength) * number(laps);
  if (base != 0) t += lengthPart(std::fabs(base)) + "+";
  if (left != 0) t += lengthPart(left) + "+";
  if (right != 0) t += lengthPart(right) + "+";
  if (joints != 0) t += lengthPart(joints);
  if (!t.empty() && t.back() == '+') t.pop_back();
  return t;
}

}  // namespace text

namespace {

// A row of the sheet whose fields are read by name through the positions found once.
using Positions = std::vector<std::pair<const char*, std::size_t>>;
constexpr std::size_t kPositionSlots = 256;  // well above the sheet query's columns

class Row {
 public:
  Row(platform::db::Rows::Row row, const platform::db::Rows& rows, Positions& positions) : row_(row), rows_(rows), positions_(positions) {
    if (positions_.empty()) positions_.resize(kPositionSlots);
  }
  const Value& operator[](const char* name) const {
    std::size_t slot = (reinterpret_cast<std::uintptr_t>(name) * 0x9E3779B97F4A7C15ULL) >> 56;
    for (std::size_t probes = 0; probes < kPositionSlots; ++probes, slot = (slot + 1) % kPositionSlots) {
      auto& [key, position] = positions_[slot];
      if (key == name) return row_[position];
      if (key) continue;
      const int i = rows_.columnIndex(name);
      if (i < 0) break;
      key = name, position = static_cast<std::size_t>(i);
      return row_[position];
    }
    return row_[std::string_view(name)];  // the row says which column is missing
  }

 private:
  platform::db::Rows::Row row_;
  const platform::db::Rows& rows_;
  Positions& positions_;
};

int code(const Row& r, const char* column) { return static_cast<int>(number(r[column])); }

// Equal values read alike; only values that differ are compared as the sheet reads them.
bool sameNumber(const Value& a, const Value& b) { return a == b || NullToVal(a) == NullToVal(b); }
bool sameText(const Value& a, const Value& b) { return a == b || NullToStr(a) == NullToStr(b); }

// The terms that make a block: numbers first, then texts.
constexpr std::array<const char*, 6> kGroupTerms = {"部位コード", "階コード", "資料拾い", "ソート躯体区分コード", "プルーフＳＥＱ", "通り名称"};
constexpr std::size_t kGroupNumbers = 4;

// A block's terms as its first row holds them, kept apart from the rows, which may be handed back
// while the block runs on into the next piece.
using GroupKey = std::array<Value, kGroupTerms.size()>;

GroupKey groupOf(const Row& r) {
  GroupKey key;
  for (std::size_t i = 0; i < kGroupTerms.size(); ++i) key[i] = r[kGroupTerms[i]];
  return key;
}

bool sameGroup(const Row& a, const GroupKey& b) {
  for (std::size_t i = 0; i < kGroupTerms.size(); ++i)
    if (!(i < kGroupNumbers ? sameNumber(a[kGroupTerms[i]], b[i]) : sameText(a[kGroupTerms[i]], b[i]))) return false;
  return true;
}

// 通り名称 of the end and cross lines, whose counts print without their unit.
bool throughLine(const std::string& name) { return name == "柱より" || name == "梁より" || name == "小口  "; }

// A concrete row counted in brackets (a slab's or foundation's part already in another).
bool bracketed(const Row& r) {
  const int e = code(r, "部位コード"), from = code(r, "集計元部位コード");
  return e == 2 || e == 9 || e == 13 || from == 2 || from == 9;
}

std::string formula4(const Row& r, const char* n1, const char* n2, const char* places, const char* times, int k1 = 1) {
  return text::count(r[n1], k1) + "x" + text::count(r[n2], 1) + "x" + text::plain(r[places]) + "x" + text::plain(r[times]) + "=";
}

queries::SizeFields sizeFields(const Row& r) {
  return {r["部材コード"], r["鉄筋タイプ"], r["鉄筋径"], r["ガス圧径小"], r["ガス圧径大"], r["溶接径"], r["機械式鉄筋タイプ"],
          r["機械式径小"], r["機械式径大"], r["溶接継手鉄筋タイプ"], r["溶接継手径小"], r["溶接継手径大"]};
}

}  // namespace

RowChunks sheetChunks(platform::db::Connection& project, const queries::Query& query) {
  if (!queries::readByParts(project, query)) {
    auto done = std::make_shared<bool>(false);
    return [&project, query, done](platform::db::Rows& next) {
      if (*done) return false;
      *done = true;
      next = queries::open(project, query);
      return true;
    };
  }
  // The next parts read ahead while the lines of this one are made, a piece a helper: six read
  // about as fast as one thread makes the lines. A part is a run of at most sheetPartRows() rows
  // of a storey, so what is held is a few parts whatever the building's size.
  auto pieces = std::make_shared<queries::PartPieces>(project, query.parts, 6, 1);
  return [pieces](platform::db::Rows& next) { return pieces->next(next); };
}

CalcSheetProducer::CalcSheetProducer(RowChunks rows, CalcSheetOptions options, const shell::element_names::ElementNames& names,
                                     const queries::MaterialNames& materials, UnitWeight unitWeight)
    : chunks_(std::move(rows)), options_(options), names_(names), materials_(materials), unitWeight_(std::move(unitWeight)) {}

bool CalcSheetProducer::haveRow() {
  while (row_ >= rows_.size()) {
    row_ = 0;
    // the piece used up goes to the reader, which may free it elsewhere
    if (!chunks_ || !chunks_(rows_)) {
      rows_ = platform::db::Rows{};
      return false;
    }
  }
  return true;
}

void CalcSheetProducer::headLine(CalcSheetLine& line) const {
  line = head_;
  line.id.clear();
}

void CalcSheetProducer::placeMaterial(int column, CalcSheetLine& line) const {
  const Material& m = material_[static_cast<std::size_t>(column)];
  const std::string t = "(" + materials_.Zaisyu_Name(m.kind, Value{m.code}) + ")";
  line.cells[static_cast<std::size_t>(column)] = Cell::Material;
  if (column == kConcrete)
    line.concreteText = t;
  else if (column == kFormwork)
    line.formworkText = t;
  else
    line.barName = t;
}

// Puts a line into a column: the column's next line, the block growing when it is the longest;
// at every page's worth of lines a repeated head line, then the column's material again.
template <class Fill>
void CalcSheetProducer::place(int column, bool repeatMaterial, Fill&& fill) {
  std::size_t& n = columnNext_[static_cast<std::size_t>(column)];
  const auto ensure = [&] {
    if (n >= block_.size()) block_.resize(n + 1);
  };
  ensure();
  if (!options_.file && n % kLinesPerPage == 0) {
    // a head line another column may have made already: its texts stay, this column goes below it
    if (!block_[n].head) headLine(block_[n]);
    ++n;
    ensure();
    if (repeatMaterial && material_[static_cast<std::size_t>(column)].set) {
      placeMaterial(column, block_[n]);
      ++n;
      ensure();
    }
  }
  fill(block_[n]);
  ++n;
}

bool CalcSheetProducer::readBlock() {
  block_.clear();
  if (!haveRow()) return false;
  const auto& o = options_;
  material_ = {};
  GroupKey group;
  // the head line, from the block's first row (valid only until the next piece is read)
  {
    const Row first(rows_[row_], rows_, positions_);
    group = groupOf(first);
    CalcSheetLine& h = head_;
    h = CalcSheetLine{};
    h.head = true;
    h.element = code(first, "部位コード");
    const auto element = static_cast<std::int16_t>(h.element);
    if (o.exterior) h.exteriorName = NullToStr(first["外構名称"]);
    const Value& vertical = first["階垂直"];
    switch (names_.Bui_VHByCode(element)) {
      case 0:
        h.floor = NullToStr(vertical);
        break;
      case 1: {
        const std::string horizontal = NullToStr(first["階水平"]);
        h.floor = horizontal.find_first_not_of(' ') == std::string::npos ? NullToStr(vertical) : horizontal;
        break;
      }
      default:
        h.floor = "**";
    }
    const std::string mark = NullToStr(first["記号"]);
    // the element's letters without their blanks, then one blank before the mark
    h.mark = NullToStr(first["記号印刷"]) == "1" ? mark : shell::trimSpaces(names_.Bui_MojiByCode(element)) + " " + mark;
    const std::string line = NullToStr(first["通り名称"]);
    h.concreteText = (o.divisionCount > 1 ? "区分=" + NullToStr(first["躯体区分コード"]) + " " : "") + "通り名=" + line;
    const bool through = throughLine(line);
    const std::string runs = Fmt_Val(first["通り連数"], "0;-0; ");
    if (o.exterior)
      ;  // the exterior sheet has no run counts
    else if (through)
      h.runCount = runs + "   ";
    else if ((h.element == 3 || h.element == 4 || h.element == 7 || h.element == 8) && code(first, "資料拾い") != 2)
      h.runCount = runs + " 連";
    h.multiplier = Fmt_Val(first["通り倍数"], "0;-1; ") + (through ? "   " : " 台");
    if (o.file) {
      h.runs = runs;
      h.times = Fmt_Val(first["通り倍数"], "0;-1; ");
      h.throughLine = through;
      h.runsCounted = (h.element == 3 || h.element == 4 || h.element == 7 || h.element == 8) && code(first, "資料拾い") != 2;
    }
    if (o.byDivision == 1 && (!o.exterior || o.divisionCount > 1))
      h.divisionTitle = queries::Kbn_Title(NullToStr(first["躯体区分名称"]), -1, o.divisionCount);
  }
  block_.push_back(head_);
  columnNext_ = {1, 1, 1};
  double concrete = 0, formwork = 0, weight = 0;
  // the wire lines' bar cells, placed after the other lines of the column
  std::vector<CalcSheetLine> wires;
  const auto className = [&](const Row& r) {
    return o.classification ? queries::PcKbn_Name(code(r, "PC区分コード"), code(r, "PC区分コードサブ")) : std::string();
  };
  // the class name before the texts when printed, in a cell of its own in a file
  const auto prefix = [&](const Row& r) { return o.classification && !o.file ? className(r) + " " : std::string(); };
  const auto classOf = [&](const Row& r, CalcSheetLine& l, int column) {
    if (o.file) l.classes[static_cast<std::size_t>(column)] = className(r);
  };
  // a formula cut to the printed column's width
  const auto fitted = [&](const std::string& f, std::size_t characters) { return o.file ? f : text::cut(f, characters); };
  const auto named = [&](const char* kind, const Value& v) { return "(" + materials_.Zaisyu_Name(kind, v) + ")"; };
  const auto material = [&](int column, const char* kind, const Value& v) {
    if (o.coded) return;  // each line names its material
    Material& m = material_[static_cast<std::size_t>(column)];
    const std::string c = NullToStr(v);
    // a block starts with no material: a first row naming none starts no material line
    if (m.code == c) return;
    m = {true, kind, c};
    // at a page's head the material line itself follows the head: no repeat before it
    place(column, false, [&](CalcSheetLine& l) { placeMaterial(column, l); });
  };
  const auto setId = [&](const Row& r) {
    if (o.calcId != 1 || block_.size() < 2 || !block_[1].id.empty()) return;
    if (number(r["ＩＤコード"]) != 0) block_[1].id = o.file ? NullToStr(r["ＩＤコード"]) : "(" + NullToStr(r["ＩＤコード"]) + ")";
  };
  // the rows up to the next block's first (a piece used up goes back as the block runs on)
  for (; haveRow(); ++row_) {
    const Row r(rows_[row_], rows_, positions_);
    if (!sameGroup(r, group)) break;
    switch (code(r, "部材コード")) {
      case 1: {
        if (o.workRate == 1 && !(code(r, "コンクリート識別") != 0 && bracketed(r))) concrete += number(r["コンクリート数量"]);
        material(kConcrete, "コンクリート", r["コンクリート強度"]);
        std::string f = text::dimension(r["コンクリート高さ"]) + "x" + text::dimension(r["コンクリート巾"]);
        const bool inBrackets = bracketed(r) && code(r, "コンクリート識別") == 1;
        if (!inBrackets) f += "x" + text::dimension(r["コンクリート長さ"]);
        f = fitted(f + "x" + text::plain(r["コンクリート個所"]) + "x" + text::plain(r["コンクリート倍数"]) + "=", 32);
        place(kConcrete, true, [&](CalcSheetLine& l) {
          l.cells[kConcrete] = Cell::Quantity;
          if (inBrackets) {
            l.concreteText = std::string(o.formula && !o.file ? 1 : 10, ' ') + "(" + fitted(f, 22);
            l.concreteQuantity = text::quantity(r["コンクリート数量"]) + ")";
          } else {
            l.concreteText = prefix(r) + f;
            l.concreteQuantity = text::quantity(r["コンクリート数量"]) + " ";
            classOf(r, l, kConcrete);
            if (o.coded) l.concreteMaterial = named("コンクリート", r["コンクリート強度"]);
          }
        });
        setId(r);
        break;
      }
      case 2: {
        if (o.workRate == 1) formwork += number(r["型枠数量"]);
        material(kFormwork, "型枠", r["型枠種別"]);
        const std::string f = fitted(text::dimension(r["型枠巾"]) + "x" + text::dimension(r["型枠長さ"]) + "x" +
                                         text::plain(r["型枠個所"]) + "x" + text::plain(r["型枠倍数"]) + "=",
                                     32);
        place(kFormwork, true, [&](CalcSheetLine& l) {
          l.cells[kFormwork] = Cell::Quantity;
          l.formworkText = prefix(r) + f;
          l.formworkQuantity = text::quantity(r["型枠数量"]);
          classOf(r, l, kFormwork);
          if (o.coded) l.formworkMaterial = named("型枠", r["型枠種別"]);
        });
        setId(r);
        break;
      }
      case 3: {
        if (o.workRate == 1)
          weight += shell::Marume(number(r["鉄筋数量"]) * unitWeight_(NullToStr(r["材種コード"]), code(r, "鉄筋径")), 2,
                                  shell::kRoundHalfUp);
        material(kBar, "鉄筋", r["材種コード"]);
        const Value& length = o.stockLength ? r["定尺換算長さ"] : r["鉄筋合計長さ"];
        const std::string f = fitted(text::quantity(length) + "x" + text::count(r["鉄筋本数"], 2) + "x" + text::plain(r["鉄筋個所"]) +
                                         "x" + text::plain(r["鉄筋倍数"]) + "=",
                                     20);
        place(kBar, true, [&](CalcSheetLine& l) {
          l.cells[kBar] = Cell::Quantity;
          l.barName = prefix(r) + text::padName(NullToStr(r["鉄筋名称"])) + queries::Tugite_Name(sizeFields(r), o.international);
          l.barFormula = f;
          l.barQuantity = text::quantity(r["鉄筋数量"]);
          if (o.stockLength) l.barLength = Fmt_Val(r["鉄筋合計長さ"], "0.00;0.00; ");
          if (o.formula) l.detailFormula = text::detailFormula(r["鉄筋長さ"], r["定着長さ左"], r["定着長さ右"], r["継手長さ"], r["継手箇所"]);
          classOf(r, l, kBar);
          if (o.coded) {
            l.barKind = "鉄筋";
            l.barCode = NullToStr(r["材種コード"]);
            l.barMaterial = named("鉄筋", r["材種コード"]);
            l.barBareName = NullToStr(r["鉄筋名称"]);
            l.barSize = queries::Tugite_Name(sizeFields(r), o.international);
          }
        });
        setId(r);
        break;
      }
      case 4:
      case 5:
      case 7:
      case 9: {
        const int kind = code(r, "部材コード");
        if (kind == 7) material(kBar, "鉄筋", r["機械式材種コード"]);
        if (kind == 9) material(kBar, "鉄筋", r["溶接継手材種コード"]);
        std::string name, f, q;
        CalcSheetLine coded;  // the coded file's cells
        const std::string p = o.international ? "T" : "D";
        if (kind == 4) {
          const auto dia = [&](const char* c) { return platform::db::isNull(r[c]) ? std::string() : NullToStr(r[c]); };
          coded.barSize = p + dia("ガス圧径小") + "-" + p + dia("ガス圧径大");
          name = "圧接           " + coded.barSize;
          f = fitted(formula4(r, "ガス圧本数１", "ガス圧本数２", "ガス圧個所", "ガス圧倍数"), 20);
          q = text::quantity(r["ガス圧数量"]);
          coded.barKind = coded.barMaterial = "圧接";
        } else if (kind == 5) {
          const std::string w = materials_.Zaisyu_Name("溶接", r["溶接コード"]);
          coded.barSize = queries::Tugite_Name(sizeFields(r), o.international);
          name = text::padName(w.empty() ? "" : "(" + w + ")") + coded.barSize;
          f = fitted(formula4(r, "溶接本数１", "溶接本数２", "溶接個所", "溶接倍数"), 20);
          q = text::quantity(r["溶接数量"]);
          coded.barKind = "溶接";
          coded.barCode = NullToStr(r["溶接コード"]);
          coded.barMaterial = "(" + w + ")";
        } else if (kind == 7) {
          coded.barSize = queries::Tugite_Name(sizeFields(r), o.international);
          name = "機械式         " + coded.barSize;
          f = formula4(r, "機械式本数１", "機械式本数２", "機械式個所", "機械式倍数");
          if (!o.coded) f = text::cut(f, 20);
          q = text::quantity(r["機械式数量"]);
          coded.barKind = "機械式";
          coded.barMaterial = named("鉄筋", r["機械式材種コード"]);
        } else {
          coded.barSize = queries::Tugite_Name(sizeFields(r), o.international);
          name = "溶接継手       " + coded.barSize;
          f = formula4(r, "溶接継手本数１", "溶接継手本数２", "溶接継手個所", "溶接継手倍数");
          q = text::quantity(r["溶接継手数量"]);
          coded.barKind = "溶接継手";
          coded.barMaterial = named("鉄筋", r["溶接継手材種コード"]);
        }
        place(kBar, false, [&](CalcSheetLine& l) {
          l.cells[kBar] = Cell::Quantity;
          l.barName = prefix(r) + name;
          l.barFormula = f;
          l.barQuantity = q;
          classOf(r, l, kBar);
          if (o.coded) {
            l.barKind = std::move(coded.barKind);
            l.barCode = std::move(coded.barCode);
            l.barMaterial = std::move(coded.barMaterial);
            l.barSize = std::move(coded.barSize);
          }
        });
        break;
      }
      case 6: {
        const std::string name = materials_.Zaisyu_Name("ワイヤー", r["ワイヤーコード"]);
        // a third decimal only when the count has one
        const double thousandths = std::nearbyint(number(r["ワイヤー本数１"]) * 1000);  // a half to the even neighbour
        CalcSheetLine& l = wires.emplace_back();
        l.cells[kBar] = Cell::Quantity;
        l.barName = prefix(r) + (name.empty() ? "" : "(" + name + ")");
        l.barFormula = fitted(text::count(r["ワイヤー本数１"], std::fmod(thousandths, 10) == 0 ? 2 : 3) + "x" + text::count(r["ワイヤー本数２"], 2) + "x" +
                                  text::plain(r["ワイヤー個所"]) + "x" + text::plain(r["ワイヤー倍数"]) + "=",
                              20);
        l.barQuantity = text::quantity(r["ワイヤー数量"]);
        classOf(r, l, kBar);
        if (o.coded) {
          l.barKind = "ワイヤー";
          l.barCode = NullToStr(r["ワイヤーコード"]);
          l.barMaterial = "(" + name + ")";
        }
        break;
      }
      default:
        break;
    }
  }
  for (CalcSheetLine& w : wires) {
    place(kBar, false, [&](CalcSheetLine& l) {
      l.cells[kBar] = w.cells[kBar];
      l.barName = std::move(w.barName);
      l.barFormula = std::move(w.barFormula);
      l.barQuantity = std::move(w.barQuantity);
      l.classes[kBar] = std::move(w.classes[kBar]);
      if (o.coded) {
        l.barKind = std::move(w.barKind);
        l.barCode = std::move(w.barCode);
        l.barMaterial = std::move(w.barMaterial);
      }
    });
  }
  if (o.workRate == 1) {
    const double c = std::fabs(concrete);
    place(kFormwork, true, [&](CalcSheetLine& l) {
      l.cells[kFormwork] = Cell::Ratio;
      l.formworkText = std::string(o.formula || o.file ? 0 : 12, ' ') + "       (型枠㎡/ｺﾝm3):";
      l.formworkQuantity = c == 0 ? "0.00" : Fmt_Val(Value{shell::Marume(std::fabs(formwork) / c, 2, shell::kRoundHalfUp)}, "0.00");
    });
    place(kBar, true, [&](CalcSheetLine& l) {
      l.cells[kBar] = Cell::Ratio;
      if (o.workRate2 != 0) {
        l.barFormula = std::string(o.formula || o.file ? 0 : 3, ' ') + "     (鉄筋t/ｺﾝm3):";
        l.barQuantity = c == 0 ? "0.000" : Fmt_Val(Value{shell::Marume(std::fabs(weight) / c / 1000, 3, shell::kRoundHalfUp)}, "0.000");
      } else {
        l.barFormula = std::string(o.formula || o.file ? 0 : 3, ' ') + "    (鉄筋㎏/ｺﾝm3):";
        l.barQuantity = c == 0 ? "0.00" : Fmt_Val(Value{shell::Marume(std::fabs(weight) / c, 2, shell::kRoundHalfUp)}, "0.00");
      }
    });
  }
  return true;
}

CalcSheetProducer::Next CalcSheetProducer::next(int linesOnPage) {
  Next out;
  if (!started_) {
    started_ = true;
    ended_ = !readBlock();
    nextLine_ = 0;
  }
  if (ended_ || nextLine_ >= block_.size()) {
    out.end = true;
    return out;
  }
  out.line = std::move(block_[nextLine_++]);  // a line is handed out once
  if (nextLine_ < block_.size()) return out;
  out.blockEnd = true;
  // the block's head values (its first line has gone out)
  const int element = head_.element;
  const std::string title = std::move(head_.divisionTitle);
  if (!readBlock()) {
    ended_ = true;
    return out;
  }
  nextLine_ = 0;
  if (head_.element != element || head_.divisionTitle != title) out.pageBreak = true;
  // the line handed out is printed after linesOnPage lines; the next block fits below it or not
  if (linesOnPage + 1 + static_cast<int>(block_.size()) > kLinesPerPage) out.pageBreak = true;
  return out;
}

std::unique_ptr<CalcSheetProducer> openCalcSheet(platform::db::Connection& project, const queries::PrintSettings& settings,
                                                 CalcSheetOptions options, const shell::element_names::ElementNames& names,
                                                 const queries::MaterialNames& materials) {
  auto& db = project;
  const queries::PrintSettings& s = settings;
  for (const auto r : queries::open(db, queries::SQL_ACT("計算情報", s))) options.stockLength = NullToVal(r["定尺計算有無"]) != 0;
  const auto count = queries::open(db, queries::SQL_Calculate(options.exterior ? "外構分類件数取得" : "分類件数取得", s));
  options.classification = !count.empty() && NullToVal(count[0]["RecCount"]) > 1;
  auto rows = sheetChunks(db, queries::SQL_Calculate(options.exterior ? "外構計算書" : "計算書", s));
  auto weights = std::make_shared<std::map<std::pair<std::string, int>, double>>();
  UnitWeight unitWeight = [&db, s = settings, weights](const std::string& material, int diameter) {
    const auto key = std::pair{material, diameter};
    auto at = weights->find(key);
    if (at != weights->end()) return at->second;
    queries::ActInput in;
    in.material = material;
    in.diameter = diameter;
    const auto found = queries::open(db, queries::SQL_ACT("物件単重", s, in));
    const double w = found.empty() ? 0 : queries::NullToVal(found[0]["重量"]);
    weights->emplace(key, w);
    return w;
  };
  return std::make_unique<CalcSheetProducer>(std::move(rows), options, names, materials, std::move(unitWeight));
}

}  // namespace estimator::output::calcsheet
