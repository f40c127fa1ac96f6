/*
 * Turns the floor and footing-slab records of the plan into fixed-width take-off rows and inserts
 * them. importFloors picks the path by floorDest: 1 converts footing slabs with convertS8 and
 * floors with convertS9, while other values send both through S7Converter into 床１本拾い. S7Converter
 * also settles how each slab edge is anchored and adds deduction rows to run.za where a placed
 * slab overlaps its beams. Records must come in file order, since a footing is written onto the
 * rows of the slab before it. A failure ends the conversion concerned with an error text, which is
 * shown before the rows made so far are inserted.
 */
#include "estimator/plan_link/import/floor_import.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <unordered_map>

#include "estimator/plan_link/import/member_items.h"
#include "estimator/plan_link/import/result_readers.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"
#include "estimator/shell/sjis_text.h"

namespace estimator::plan_link::import {

using shell::isBlankText;
using shell::trimRight;
using shell::trimSpaces;

const std::vector<FixedColumn>& s7Columns() {
  // Cells are matched by position with the enum S7, so a column added here needs its place there
  // and in kS7FieldCount.
  static const std::vector<FixedColumn> kColumns = {
      {"ＳＥＱ", 4}, {"区分Ｓ７", 2}, {"部位", 1}, {"記号", 8}, {"階１", 2}, {"階２", 2}, {"場所名", 12}, {"符号", 1},
      {"Ｘ方向", 6}, {"Ｙ方向", 6}, {"個所", 2}, {"Ｘ１定着指示", 1}, {"Ｘ１部位", 2}, {"Ｘ１寸法記号", 8},
      {"Ｘ２定着指示", 1}, {"Ｘ２部位", 2}, {"Ｘ２寸法記号", 8}, {"Ｙ１定着指示", 1}, {"Ｙ１部位", 2}, {"Ｙ１寸法記号", 8},
      {"Ｙ２定着指示", 1}, {"Ｙ２部位", 2}, {"Ｙ２寸法記号", 8}, {"開口材種", 1}, {"開口径", 2}, {"開口Ｘ本数", 1},
      {"開口Ｙ本数", 1}, {"開口斜本数", 1}, {"基礎Ｘ方向", 4}, {"基礎Ｙ方向", 4}, {"基礎個所", 2}, {"型枠底", 1},
      {"型枠上", 1}, {"型枠横", 1}, {"集計階", 2}, {"ＩＤ", 5}, {"Ｘ１隣接床有無", 1}, {"Ｘ２隣接床有無", 1},
      {"Ｙ１隣接床有無", 1}, {"Ｙ２隣接床有無", 1}, {"高所分底Ｘ", 5}, {"高所分底Ｙ", 5}, {"高所分側面厚さ", 5},
      {"高所分側面長さ", 5}, {"短長逆転", 1}, {"躯体区分", 2}, {"構造土間", 1},
  };
  return kColumns;
}

const std::vector<FixedColumn>& s8Columns() {
  static const std::vector<FixedColumn> kColumns = {
      {"ＳＥＱ", 4}, {"区分Ｓ８", 2}, {"記号", 8}, {"階", 2}, {"場所名", 12}, {"レベルコード", 1}, {"符号", 1},
      {"Ｘ方向", 6}, {"Ｙ方向", 6}, {"個所", 2}, {"梁下１巾", 3}, {"梁下１長さ", 5}, {"梁下１個所", 2}, {"梁下２巾", 3},
      {"梁下２長さ", 5}, {"梁下２個所", 2}, {"基礎１Ｘ方向", 4}, {"基礎１Ｙ方向", 4}, {"基礎１個所", 2},
      {"基礎２Ｘ方向", 4}, {"基礎２Ｙ方向", 4}, {"基礎２個所", 2}, {"集計階", 2}, {"ＩＤ", 5}, {"躯体区分", 2},
  };
  return kColumns;
}

const std::vector<FixedColumn>& s9Columns() {
  // After ＩＤ's neighbours in the enum S9 are set by offset: the two beam and two column groups of
  // width, length and count fill twelve columns from 梁１巾.
  static const std::vector<FixedColumn> kColumns = {
      {"ＳＥＱ", 4}, {"区分Ｓ９", 2}, {"記号", 8}, {"階１", 2}, {"階２", 2}, {"場所名", 12}, {"レベルコード", 1},
      {"符号", 1}, {"Ｘ方向", 6}, {"Ｙ方向", 6}, {"個所", 2}, {"開口材種", 1}, {"開口径", 2}, {"開口X本数", 1},
      {"開口Y本数", 1}, {"開口斜本数", 1}, {"梁１巾", 3}, {"梁１長さ", 5}, {"梁１個所", 2}, {"梁２巾", 3}, {"梁２長さ", 5},
      {"梁２個所", 2}, {"柱１巾", 3}, {"柱１長さ", 5}, {"柱１個所", 2}, {"柱２巾", 3}, {"柱２長さ", 5}, {"柱２個所", 2},
      {"集計階", 2}, {"ＩＤ", 5}, {"躯体区分", 2},
  };
  return kColumns;
}

H22Flags Read_H22Flag(platform::db::Connection& conn) {
  H22Flags out;
  if (!conn.tableExists("計算情報")) return out;
  try {
    const auto rows = conn.query("SELECT Ｈ22礎版下定着フラグ床資料, Ｈ22片持スラブ上定着フラグ床資料 FROM 計算情報");
    if (rows.empty()) return out;
    // The first row decides, and a null reads as off.
    const auto on = [&](std::size_t c) { return !platform::db::isNull(rows[0][c]) && platform::db::asInt(rows[0][c]) == 1; };
    out.footingSlabBottom = on(0);
    out.cantileverTop = on(1);
  } catch (const std::exception&) {
    // an older project without the switches: both off
  }
  return out;
}

std::string YukaList_Item(platform::db::Connection& conn, std::string_view bui, std::string_view mark, const char* column) {
  // Only floors without a part are looked up. Whatever is missing comes back as one blank, not as
  // an empty string.
  if (!trimSpaces(bui).empty() || !conn.tableExists("床一般リスト")) return " ";
  // column becomes part of the statement and so must be a column name; the mark is bound as a
  // value. Both marks are compared without trailing blanks, leading ones count, and the lowest キー
  // wins.
  const auto rows = conn.query(std::string("SELECT ") + column + " FROM 床一般リスト WHERE trim(部位) = '' AND rtrim(記号) = ? ORDER BY キー",
                               {platform::db::Value(trimRight(mark))});
  if (rows.empty() || platform::db::isNull(rows[0][0])) return " ";
  const std::string v = trimSpaces(platform::db::asText(rows[0][0]));
  return v.empty() ? " " : v;
}

namespace floor_rows {

std::string blanks(std::size_t n) { return std::string(n, ' '); }
std::optional<double> numeric(const std::string& s) { return shell::parseNumericText(trimSpaces(s)); }
std::string right(const std::string& s, std::size_t n) { return rightIn(s, static_cast<int>(n)); }
std::string left(const std::string& s, std::size_t n) { return leftIn(s, static_cast<int>(n)); }
double halfUp(double v) { return shell::Marume(v, 0, shell::kRoundHalfUp); }
// A text that is not a number gives a blank field and does not fail the record.
std::string sized(const std::string& s, std::size_t n) { return numeric(s) ? Fmt_Num(s, static_cast<int>(n)) : blanks(n); }

// The grid names bounding a member ("X1-X2 Y1-Y2"), or its reference grid names.
std::string placeName(const std::string& g8, const std::string& g9, const std::string& x1, const std::string& x2,
                      const std::string& y1, const std::string& y2) {
  // Both bounding names are needed for a range; with one missing, the reference name of that
  // direction is used. "X1", "X2" and a lone "Y1" with reference "Y1" give "X1-X2 Y1".
  const std::string a = !isBlankText(x1) && !isBlankText(x2) ? x1 + "-" + x2 : g8;
  const std::string b = !isBlankText(y1) && !isBlankText(y2) ? y1 + "-" + y2 : g9;
  if (isBlankText(a + b)) return blanks(12);
  const std::string text = (isBlankText(a) ? " " : trimRight(a)) + " " + (isBlankText(b) ? " " : trimRight(b));
  return left(shell::Left_B(text, 12), 12);
}

std::string summaryStorey(const std::string& field, const std::string& storey) {
  std::string v = isBlankText(field) ? blanks(2) : storeyText(field);
  // A summary storey of 0 or equal to the member's own storey is left blank: "3" for a slab on
  // storey 3 needs no entry.
  if (trimSpaces(v) == "0" || trimSpaces(v) == trimSpaces(storey)) v = blanks(2);
  return v;
}

std::string idText(const std::string& field) { return isBlankText(field) ? blanks(5) : right(firstChars(field, 5), 5); }

std::string kutaiText(const std::string& field) {
  const std::string v = isBlankText(field) ? blanks(2) : right(firstChars(field, 2), 2);
  return trimSpaces(v) == "1" ? blanks(2) : v;
}

// The storey of element 2 of the storey table: slabs drawn on F are booked on the storey above it.
std::string storeyAboveF(const ImportRun& run) {
  // A table of fewer than two storeys raises an error here, which the converters report as their
  // "13: …" text.
  if (run.kaiInfo.size() < 2) throw std::out_of_range("階基準に基礎階の上の階がありません。");
  return storeyText(run.kaiInfo[1].KaiV);
}

// Field k of a footing-slab line, or the field of the same meaning of a floor line (k ≥ 62: the
// floor line's k − 1): the readers put both at the same place, so one table serves both.
struct Combined {
  TextRecord cells;
  const std::string& operator()(int k) const {
    // Static, because the function returns a reference that must outlive the call. Field 61 has no
    // cell, and the numbers after it are shifted by one more: 60 reads cell 59 and 62 reads cell
    // 60.
    static const std::string kEmpty;
    if (k <= 60) return cells[static_cast<std::size_t>(k - 1)];
    return k == 61 ? kEmpty : cells[static_cast<std::size_t>(k - 2)];
  }
  // For writing. edge() calls it with the beam mark fields 18 to 24; field 61 has no cell to write
  // to.
  std::string& at(int k) { return cells[static_cast<std::size_t>(k <= 60 ? k - 1 : k - 2)]; }
};

// kEdge starts four groups of anchorage code, part and mark in the order X1, X2, Y1, Y2, hence the
// 12, and kNeighbour starts four flags in the same order. Edge e is thus at kEdge + 3e and
// kNeighbour + e.
enum S7 : std::size_t {
  kSeq, kKubun, kBui, kKigou, kKai1, kKai2, kBasho, kFugo, kX, kY, kKasho, kEdge, kOpenKind = kEdge + 12, kOpenDia, kOpenX,
  kOpenY, kOpenDiag, kKisoX, kKisoY, kKisoKasho, kFormBottom, kFormTop, kFormSide, kSumKai, kId, kNeighbour, kHighBottomX = kNeighbour + 4,
  kHighBottomY, kHighSideThk, kHighSideLen, kReverse, kKutai, kDoma
};
// Catches a wrong number of fields, but not two fields in the wrong order.
static_assert(kDoma + 1 == kS7FieldCount);

// Converts one run's records in sequence. prevKind_ and titled_ carry over from record to record,
// whereas h_ and w_ hold the beam overlaps of the current slab.
class S7Converter {
 public:
  S7Converter(ImportRun& run, const FloorTypes& floors, const H22Flags& flags)
      : run_(run), floors_(floors), flags_(flags), members_(run.members) {}

  FloorResult<S7Row> convert() {
    FloorResult<S7Row> out;
    if (run_.yuka.empty() && run_.syoban.empty()) return out;
    // try_emplace keeps the first floor record of an ID that occurs twice. Openings are entered as
    // well, since the kind is not looked at.
    for (std::size_t i = 0; i < run_.yuka.size(); ++i) slabById_.try_emplace(run_.yuka[i][0], i);
    try {
      for (const auto* set : {&run_.syoban, &run_.yuka})
        for (const auto& rec : *set) line(rec, out.rows);
    } catch (const std::exception& e) {
      out.error = std::string("13: ") + e.what();
    }
    return out;
  }

 private:
  static S7Row newRow() {
    S7Row s;
    s[kSeq] = blanks(4);
    s[kKubun] = "S7";
    return s;
  }

  void line(const TextRecord& rec, std::vector<S7Row>& rows) {
    Combined c{rec};
    // Pads the copy with empty cells, so that every field number used later can be read on a
    // footing-slab record too.
    c.cells.resize(kYukaFields);
    // Heights left from the slab before would otherwise bring deductions for a slab that has none.
    h_.fill(0);
    w_.fill(0);
    const std::string kind = trimSpaces(c(2));
    if (kind == "1") {
      footing(c, rows);
    } else {
      rows.push_back(newRow());
      // The reference stays good because nothing is added to rows until this record is done.
      S7Row& s = rows.back();
      common(c, s, kind == "0");
      if (kind == "0") slab(c, s);
      else opening(c, s);
    }
    prevKind_ = kind;
  }

  void footing(const Combined& c, std::vector<S7Row>& rows) {
    // A footing lacking either size is dropped without a row.
    if (!(leadingValue(c(58)) > 0 && leadingValue(c(59)) > 0)) return;
    if (rows.empty()) throw std::logic_error("礎版より前に基礎の行があります。");
    // The first footing shares the row just before it; one that follows another footing gets a row
    // of its own with the slab fields blank. A slab with three footings therefore takes three
    // rows.
    if (prevKind_ == "1") {
      S7Row s = newRow();
      s[kBui] = s[kFugo] = " ";
      s[kKigou] = blanks(8);
      s[kKai1] = s[kKai2] = s[kKasho] = blanks(2);
      s[kBasho] = blanks(12);
      s[kX] = s[kY] = blanks(6);
      blankEdges(s);
      s[kOpenKind] = s[kOpenX] = s[kOpenY] = s[kOpenDiag] = " ";
      s[kOpenDia] = blanks(2);
      rows.push_back(std::move(s));
    }
    S7Row& s = rows.back();
    // The record holds the sizes the other way round: field 59 is the X size and field 58 the Y
    // size.
    s[kKisoX] = sized(c(59), 4);
    s[kKisoY] = sized(c(58), 4);
    // Both sizes are above 0 here, so a "0" can only come from formatting a small fraction. It is
    // entered as 1 to keep the footing.
    for (std::size_t k : {std::size_t{kKisoX}, std::size_t{kKisoY}})
      if (trimSpaces(s[k]) == "0") s[k] = "   1";
    s[kKisoKasho] = blanks(2);
  }

  static void blankEdges(S7Row& s) {
    for (std::size_t e = 0; e < 4; ++e) {
      s[kEdge + 3 * e] = " ";
      s[kEdge + 3 * e + 1] = blanks(2);
      s[kEdge + 3 * e + 2] = blanks(8);
    }
  }

  void common(const Combined& c, S7Row& s, bool slabLine) {
    if (slabLine) {
      s[kBui] = trimSpaces(c(3)) == "FS" ? "T" : " ";
      s[kKigou] = isBlankText(c(4)) ? blanks(8) : left(trimRight(c(4)), 8);
      s[kKai1] = isBlankText(c(6)) ? blanks(2) : storeyText(c(6));
      // Footing slabs ("T") stay on F. This comes before the summary storey, which is compared
      // with the storey as finally booked.
      if (s[kBui] != "T" && s[kKai1] == "F ") s[kKai1] = storeyAboveF(run_);
    } else {
      s[kBui] = " ";
      s[kKigou] = blanks(8);
      s[kKai1] = blanks(2);
    }
    s[kKai2] = blanks(2);
    s[kSumKai] = summaryStorey(c(65), s[kKai1]);
    s[kId] = idText(c(1));
    s[kBasho] = placeName(c(8), c(9), c(10), c(11), c(12), c(13));
  }

  void opening(const Combined& c, S7Row& s) {
    s[kFugo] = "-";
    s[kX] = sized(c(51), 6);
    s[kY] = sized(c(52), 6);
    s[kKasho] = blanks(2);
    blankEdges(s);
    // the position as on a numeric keypad: 7-9 touch Y1, 1-3 Y2, 1/4/7 X1, 3/6/9 X2
    const std::string p = firstChars(c(60), 1);
    if (p.size() == 1 && p[0] >= '1' && p[0] <= '9') {
      // 7 sets X1 and Y1, 6 sets X2 alone, 2 sets Y2 alone and 5 touches no edge.
      const int d = p[0] - '0';
      if (d % 3 == 1) s[kEdge] = "1";
      if (d % 3 == 0) s[kEdge + 3] = "1";
      if (d >= 7) s[kEdge + 6] = "1";
      if (d <= 3) s[kEdge + 9] = "1";
    }
    s[kOpenKind] = trimSpaces(c(53)).empty() ? " " : trimSpaces(c(53));
    s[kOpenDia] = trimSpaces(c(54)).empty() ? blanks(2) : trimSpaces(c(54));
    // Fields 55 to 57 go to the X, Y and diagonal bar counts, which stand side by side in the row.
    for (int i = 0; i < 3; ++i) s[kOpenX + static_cast<std::size_t>(i)] = numeric(c(55 + i)) ? trimSpaces(c(55 + i)) : " ";
  }

  void slab(Combined& c, S7Row& s) {
    s[kFugo] = " ";
    s[kX] = sized(c(15), 6);
    s[kY] = sized(c(16), 6);
    s[kKasho] = blanks(2);
    // Must run before placedSlab and steelBeams: they read the edge codes and also the beam marks
    // that edge() may have written into c.
    edges(c, s);
    s[kOpenKind] = s[kOpenX] = s[kOpenY] = s[kOpenDiag] = " ";
    s[kOpenDia] = blanks(2);
    // 999 is a special entry: it becomes "0" for bottom and side and blank for the top. Of other
    // texts the first character is kept.
    const auto form = [&](int k, const char* for999) {
      const std::string t = trimSpaces(c(k));
      if (t.empty()) return std::string(" ");
      return t == "999" ? std::string(for999) : firstChars(t, 1);
    };
    s[kFormBottom] = form(62, "0");
    s[kFormTop] = form(63, " ");
    s[kFormSide] = form(64, "0");
    // Floor type 7 is handled as a placed slab. Only placedSlab fills h_, so the other slabs bring
    // no deductions further down.
    const bool placed = s[kBui] != "T" && floors_.type(s[kBui], s[kKigou], s[kKai1]) == 7;
    if (placed) placedSlab(c, s);
    else steelBeams(c, s);
    highPlace(c, s, kHighBottomX, kHighBottomY, 80);
    highPlace(c, s, kHighSideThk, kHighSideLen, 82);
    s[kReverse] = trimSpaces(c(75)) == "1" ? "1" : " ";
    s[kKutai] = kutaiText(c(66));
    s[kDoma] = " ";
    if (s[kBui] == " " && !placed) {
      bool foundationBeam = false;
      // One edge beam of part FG or FB is enough. The flag also needs a slab that is not placed,
      // not caught by Chk_SyukeiBuiD and of list type 1.
      for (int k : {17, 19, 21, 23}) foundationBeam = foundationBeam || trimSpaces(c(k)) == "FG" || trimSpaces(c(k)) == "FB";
      if (foundationBeam && !Chk_SyukeiBuiD(run_.kubun, s[kKigou], trimSpaces(c(6))) &&
          leadingValue(Get_ListSyubetu(run_.kubun, run_.kaiNames, "S", s[kKigou], trimSpaces(c(6)))) == 1)
        s[kDoma] = "1";
    }
    if (h_[0] != 0 || h_[1] != 0 || h_[2] != 0 || h_[3] != 0) {
      // The title row is added once, just before the first deductions of the conversion.
      if (!titled_) {
        run_.za.addTitleRow(3);
        titled_ = true;
      }
      deductions(s);
    }
  }

  void highPlace(const Combined& c, S7Row& s, std::size_t a, std::size_t b, int field) const {
    const auto amount = [&](int set, int computed) {
      // The set value goes before the computed one four fields on: 80 before 84, 81 before 85. A
      // set "0" counts as not set.
      for (int k : {set, computed}) {
        const std::string t = trimSpaces(c(k));
        if (!t.empty() && t != "0") return right(firstChars(t, 5), 5);
      }
      return blanks(5);
    };
    s[a] = amount(field, field + 4);
    s[b] = amount(field + 1, field + 5);
    // The two sizes make sense only as a pair, so one without the other blanks both.
    if (isBlankText(s[a]) || isBlankText(s[b])) s[a] = s[b] = blanks(5);
  }

  // --- edge anchorage ------------------------------------------------------------------------

  void edges(Combined& c, S7Row& s) {
    // Anchorage given in the record overrules everything, the two switches at the end included.
    // Next come the conditions that anchor all four edges with "1", and only then is an edge
    // judged by its neighbour.
    const bool given = trimSpaces(c(38)) == "1";
    if (given) {
      for (int e = 0; e < 4; ++e) {
        const std::string code = trimSpaces(c(39 + 3 * e));
        // Position is the record's code, value the sheet's: 0 is blank, 2 becomes "X" and 3
        // becomes "2". Anything outside 0 to 5 is blank.
        static const char* kCodes[] = {" ", "1", "X", "2", "3", "4"};
        const std::string v = code.size() == 1 && code[0] >= '0' && code[0] <= '5' ? kCodes[code[0] - '0'] : " ";
        std::string part = blanks(2), mark = blanks(8);
        if (v != "1" && v != "X") {
          const std::string pc = trimSpaces(c(40 + 3 * e));
          part = pc == "1" ? "FG" : pc == "2" ? "FB" : pc == "3" ? "G " : pc == "4" ? "B " : blanks(2);
          const std::string m = trimSpaces(c(41 + 3 * e));
          // Without a part the column holds a dimension, set to the right like a number; with a
          // part it is a mark, set to the left.
          mark = m.empty() ? blanks(8) : isBlankText(part) ? right(m, 8) : left(m, 8);
        }
        setEdge(s, e, v, part, mark);
      }
    } else if (trimSpaces(c(37)) == "1" || (run_.options.slopeByAnchorage && trimSpaces(c(33)) == "1") || trimSpaces(c(14)) == "1") {
      for (int e = 0; e < 4; ++e) setEdge(s, e, "1", blanks(2), blanks(8));
    } else {
      for (int e = 0; e < 4; ++e) edge(c, s, e);
    }

    if (flags_.footingSlabBottom && s[kBui] == "T" && !given)
      for (int e = 0; e < 4; ++e)
        if (code(s, e) == "1") {
          // An edge that has no beam to anchor over falls back to "1" inside beamEdge.
          beamEdge(c, s, e, "3");
        }
    if (flags_.cantileverTop && s[kBui] == " " && !given && floors_.cantilever(s[kBui], s[kKigou])) {
      // The partner of each edge: X1 with X2, Y1 with Y2. The loop changes codes "1" and leaves
      // "X" alone, so an earlier edge does not upset the test of a later one.
      const int opposite[] = {1, 0, 3, 2};
      for (int e = 0; e < 4; ++e)
        if (code(s, e) == "1" && code(s, opposite[e]) == "X") beamEdge(c, s, e, "2");
    }
  }

  static const std::string& code(const S7Row& s, int e) { return s[kEdge + 3 * static_cast<std::size_t>(e)]; }
  static void setEdge(S7Row& s, int e, const std::string& code, const std::string& part, const std::string& mark) {
    const std::size_t at = kEdge + 3 * static_cast<std::size_t>(e);
    s[at] = code;
    s[at + 1] = part;
    s[at + 2] = mark;
  }

  // The edge anchored over its beam with the code, or back to "1" when no beam is there.
  void beamEdge(const Combined& c, S7Row& s, int e, const char* newCode) {
    const std::string& part = c(17 + 2 * e);
    const std::string& mark = c(18 + 2 * e);
    const std::string p = isBlankText(part) ? blanks(2) : left(trimSpaces(part), 2);
    const std::string m = isBlankText(mark) ? blanks(8) : mark;
    setEdge(s, e, isBlankText(p) && isBlankText(m) ? "1" : newCode, p, m);
  }

  void edge(Combined& c, S7Row& s, int e) {
    // With slopes not handled by anchorage, a neighbouring floor whose slope field 33 differs ends
    // the slab here. It is found by the ID in field 71+e, and the codes are compared as written.
    if (!run_.options.slopeByAnchorage && trimSpaces(c(3)) != "FS") {
      const auto it = slabById_.find(c(71 + e));
      if (it != slabById_.end() && run_.yuka[it->second][32] != c(33)) {
        setEdge(s, e, "1", blanks(2), blanks(8));
        return;
      }
    }
    const std::string neighbour = trimSpaces(c(25 + 2 * e));
    const bool beam = !isBlankText(c(18 + 2 * e));
    std::string v;
    if (neighbour == "定着") {
      v = beam ? "1" : "X";
    } else if (neighbour.empty()) {
      v = beam ? "1" : "X";
    } else if (neighbour == trimSpaces(s[kKigou])) {
      // A level of "0" and a blank one are the same height. Equal marks at "0" and blank let the
      // slab run through, while "-50" against "0" gives an anchored edge.
      const auto level = [](const std::string& x) { return x == "0" ? std::string() : trimSpaces(x); };
      if (level(c(26 + 2 * e)) == level(c(34))) {
        v = " ";
        if (!beam) c.at(18 + 2 * e) = "       1";  // the slab runs on: the sheet's continuous edge
      } else {
        v = "1";
      }
    } else {
      v = "1";
    }
    std::string part = blanks(2), mark = blanks(8);
    // Only a continuous edge names what it runs over. Without a beam, the mark is the "1" just
    // written into c.
    if (v == " ") {
      if (!isBlankText(c(17 + 2 * e))) part = left(trimSpaces(c(17 + 2 * e)), 2);
      if (!isBlankText(c(18 + 2 * e))) mark = c(18 + 2 * e);
    }
    setEdge(s, e, v, part, mark);
  }

  // --- placed slabs and the adjacent-slab flags --------------------------------------------

  static std::string setting(const std::string& cell, std::string flag) {
    // A "1" or "0" set in the record overrules the flag worked out; other texts leave it.
    const std::string t = trimSpaces(cell);
    return t == "1" ? "1" : t == "0" ? " " : flag;
  }

  void placedSlab(const Combined& c, S7Row& s) {
    std::string storey;
    // Sections of slabs and beams are looked up on "F " when the row's storey has key 1, as
    // common() moved slabs off F. Without a match storey stays empty and no overlap is computed.
    for (const auto& k : run_.kaiInfo)
      if (k.KaiName == s[kKai1]) {
        storey = k.Key == 1 ? "F " : s[kKai1];
        break;
      }
    const auto slope = numeric(c(33));
    const bool flat = !slope || *slope != 1;  // a blank slope code reads as flat
    for (int e = 0; e < 4; ++e) {
      const std::string neighbour = trimSpaces(c(25 + 2 * e));
      std::string flag = " ";
      if (!neighbour.empty() && floors_.type(s[kBui], neighbour, s[kKai1]) == 7) flag = "1";
      s[kNeighbour + static_cast<std::size_t>(e)] = setting(c(76 + e), flag);
      const std::size_t at = kEdge + 3 * static_cast<std::size_t>(e);
      if (s[at] != "X") {
        s[at + 1] = left(c(17 + 2 * e), 2);
        s[at + 2] = left(c(18 + 2 * e), 8);
      }
      // A sloped slab gets its neighbour flags, but no overlap with the beams.
      if (!flat) continue;
      // The part must be in the row by now, as it is the lookup key together with field 67+e. The
      // index counts from 1, and 0 means no beam was found.
      const auto index = static_cast<long long>(leadingValue(members_.item(s[at + 1], trimSpaces(c(67 + e)), "INDEX")));
      const auto& beams = run_.members.lists[MemberIndex::G];
      if (index <= 0 || static_cast<std::size_t>(index) > beams.size()) continue;
      const MemberIdxRec& beam = beams[static_cast<std::size_t>(index - 1)];
      const auto more = [&](std::size_t i) { return i < beam.more.size() ? leadingValue(beam.more[i]) : 0.0; };
      // The mean of the beam's two end values, rounded to a whole number: 0 and -100 give -50.
      const double m = halfUp((more(3) + more(4)) / 2);
      const plan_export::Danmen_Rec* section = nullptr;
      for (const auto& d : run_.slabs)
        if (trimSpaces(d.Mark) == trimSpaces(s[kKigou]) && trimSpaces(d.Floor) == trimSpaces(storey)) {
          section = &d;
          break;
        }
      if (!section || storey.empty()) continue;
      const double t = leadingValue(section->Value[0]);
      const double level = leadingValue(trimSpaces(c(34)));
      const double top = m + more(5);
      double h = 0;
      // The slab lies between level - t and level, and h is the part of it below the beam top.
      // With t 150 and top -50, a slab at level 0 has its underside at -150 and overlaps by 100.
      // At level -100 it is wholly below the top, so h is the full 150.
      if (level - t < top) h = level > top ? top - (level - t) : t;
      h_[static_cast<std::size_t>(e)] = h;
      if (h == 0) continue;
      for (const auto& d : run_.beams)
        if (trimSpaces(d.Kind) == trimSpaces(beam.Kind) && trimSpaces(d.Mark) == trimSpaces(beam.Mark) &&
            trimSpaces(d.Floor) == trimSpaces(storey)) {
          // The beam's width is needed only where there is an overlap. On the other edges w_ stays
          // 0, which deductions() counts as no extra length.
          w_[static_cast<std::size_t>(e)] = leadingValue(d.Value[0]);
          break;
        }
    }
  }

  // For slabs that are not placed: only edges over a beam of type 5 get a neighbour flag. A set
  // value from field 76+e is looked at for those edges alone.
  void steelBeams(const Combined& c, S7Row& s) {
    for (int e = 0; e < 4; ++e) {
      std::string flag = " ";
      const std::string part = trimSpaces(c(17 + 2 * e)), mark = trimSpaces(c(18 + 2 * e)), floor = trimSpaces(c(6));
      if (!part.empty() && !mark.empty() && !floor.empty()) {
        const std::string type = Get_ListSyubetu(run_.kubun, run_.kaiNames, part, mark, floor);
        const auto v = numeric(type);
        // A type that is not a number stops the whole conversion through the catch in convert().
        if (!v) throw std::invalid_argument("梁種別 が数値ではありません。(記号 " + mark + ")");
        if (*v == 5) {
          flag = trimSpaces(c(25 + 2 * e)).empty() ? " " : "1";
          flag = setting(c(76 + e), flag);
          const std::size_t at = kEdge + 3 * static_cast<std::size_t>(e);
          // Edges anchored with "1" also name their beam; those coded otherwise keep what edges()
          // gave them.
          if (s[at] == "1") {
            s[at + 1] = left(c(17 + 2 * e), 2);
            s[at + 2] = left(c(18 + 2 * e), 8);
          }
        }
      }
      s[kNeighbour + static_cast<std::size_t>(e)] = flag;
    }
  }

  // --- the placed slab's deductions where it lies against its beams (Conv_ZA_OkiSlab) ---------

  void deductions(const S7Row& s) {
    // The flags hold "1" or a blank, so an edge is either set or zero and the four length cases
    // below cover every pairing.
    const auto set = [&](int e) { return leadingValue(s[kNeighbour + static_cast<std::size_t>(e)]) == 1; };
    const auto zero = [&](int e) { return leadingValue(s[kNeighbour + static_cast<std::size_t>(e)]) == 0; };
    const auto half = [](double w) { return halfUp(w / 2); };
    bool first = true;
    for (int e = 0; e < 4; ++e) {
      const double h = h_[static_cast<std::size_t>(e)];
      if (h <= 0) continue;
      ZaRow& z = run_.za.addRow();
      // Slab name, storey, place and ID stand on the first deduction row only; the rows for its
      // further edges follow without them.
      if (first) {
        const std::string part = floors_.summaryPart(s[kBui], s[kKigou]);
        z[kZaBui] = isBlankText(part) ? "S " : left(part, 2);
        z[kZaKigou] = left(trimSpaces(s[kKigou]), 8);
        z[kZaKai1] = s[kKai1];
        z[kZaKai2] = blanks(2);
        z[kZaBasho] = left(trimSpaces(s[kBasho]), 12);
        z[kZaKutai] = kutaiText(s[kKutai]);
        z[kZaPc] = " ";
        z[kZaId] = idText(s[kId]);
        z[kZaBaisu] = blanks(2);
        first = false;
      }
      const bool along = e < 2;  // X1 and X2 run along Y
      const std::string& length = s[along ? kY : kX];
      const double w = w_[static_cast<std::size_t>(e)];
      z[kZaConStrength] = " ";
      z[kZaConSign] = "-";
      z[kZaConH] = right(plainNumber(h), 4);
      // Where a slab adjoins, half the beam width is deducted for this one, otherwise the full
      // width.
      z[kZaConW] = right(plainNumber(set(e) ? half(w) : w), 5);
      z[kZaConL] = right(trimSpaces(length), 5);
      z[kZaConBaisu] = right(trimSpaces(s[kKasho]), 2);
      // Formwork is deducted only on an edge with no adjoining slab, and not when side formwork is
      // given as 0 or left blank.
      if (!set(e) && leadingValue(s[kFormSide]) != 0) {
        const int a = along ? 2 : 0, b = along ? 3 : 1;
        const double wa = w_[static_cast<std::size_t>(a)], wb = w_[static_cast<std::size_t>(b)];
        // The edge length grows by the beams at its two ends, by half the width where a slab
        // adjoins there. For X1 with a Y size of 4000, Y1 adjoined over a 300 beam and Y2 free
        // over a 400 beam, that is 4000 + 150 + 400 = 4550.
        double l = leadingValue(length);
        if (set(a) && set(b)) l += half(wa) + half(wb);
        else if (set(a) && zero(b)) l += half(wa) + wb;
        else if (zero(a) && set(b)) l += wa + half(wb);
        else l += wa + wb;
        z[kZaFormKind] = " ";
        z[kZaFormSign] = "-";
        z[kZaFormW] = right(plainNumber(h), 5);
        z[kZaFormL] = right(plainNumber(l), 5);
        z[kZaFormBaisu] = right(trimSpaces(s[kKasho]), 2);
      }
    }
  }

  ImportRun& run_;
  // Held by reference, as are the flags. importFloors passes temporaries, which is enough because
  // convert() finishes within the same expression.
  const FloorTypes& floors_;
  const H22Flags& flags_;
  const MemberItems members_;
  std::unordered_map<std::string, std::size_t> slabById_;  // the first floor line of each ID, as written
  // Matches no record kind, so a footing at the very start is not taken for a further one.
  std::string prevKind_ = "-1";
  bool titled_ = false;
  std::array<double, 4> h_{}, w_{};
};

// --- the data take-off ---------------------------------------------------------------------------

enum S8 : std::size_t {
  k8Seq, k8Kubun, k8Kigou, k8Kai, k8Basho, k8Level, k8Fugo, k8X, k8Y, k8Kasho, k8Beam1W, k8Beam1L, k8Beam1K, k8Beam2W,
  k8Beam2L, k8Beam2K, k8Kiso1X, k8Kiso1Y, k8Kiso1K, k8Kiso2X, k8Kiso2Y, k8Kiso2K, k8SumKai, k8Id, k8Kutai
};
static_assert(k8Kutai + 1 == kS8FieldCount);
enum S9 : std::size_t {
  k9Seq, k9Kubun, k9Kigou, k9Kai1, k9Kai2, k9Basho, k9Level, k9Fugo, k9X, k9Y, k9Kasho, k9OpenKind, k9OpenDia, k9OpenX,
  k9OpenY, k9OpenDiag, k9Beam1W, k9SumKai = k9Beam1W + 12, k9Id, k9Kutai
};
static_assert(k9Kutai + 1 == kS9FieldCount);

// レベルコード, 符号, Ｘ方向, Ｙ方向 of a member or an opening (a deduction).
template <class Row, class Field>
void sizePair(Row& r, std::size_t level, const std::string& kind, const Field& f) {
  // f may be a Combined or the plain accessor of convertS9. Both count fields from 1 and agree on
  // the numbers used here.
  const bool opening = kind == "9";
  r[level] = opening ? " " : "1";
  r[level + 1] = opening ? "-" : " ";
  r[level + 2] = sized(f(opening ? 51 : 15), 6);
  r[level + 3] = sized(f(opening ? 52 : 16), 6);
}

void beamBlanks(S8Row& r) {
  r[k8Beam1W] = r[k8Beam2W] = blanks(3);
  r[k8Beam1L] = r[k8Beam2L] = blanks(5);
  r[k8Beam1K] = r[k8Beam2K] = blanks(2);
}

FloorResult<S8Row> convertS8(const ImportRun& run) {
  FloorResult<S8Row> out;
  // A row has room for two footings. Odd ones go to the first group and even ones to the second,
  // and from the third on each odd one moves to the next row.
  std::size_t j = 1, k = 1;  // the row that takes the footings (1-based) and its next footing
  try {
    for (const auto& rec : run.syoban) {
      Combined c{rec};
      c.cells.resize(kYukaFields);
      const std::string t = trimSpaces(c(2));
      if (t != "1") {
        S8Row r;
        r[k8Seq] = blanks(4);
        r[k8Kubun] = "S8";
        r[k8Kigou] = isBlankText(c(4)) ? blanks(8) : left(trimRight(c(4)), 8);
        // A record with a blank mark, such as an opening, gets a row but does not take over the
        // footings. With a slab in row 1, an opening in row 2 and then three footings, the first
        // two go to row 1 and the third to row 2.
        if (!isBlankText(c(4))) j = out.rows.size() + 1;
        r[k8Kai] = storeyText(c(6));
        r[k8Basho] = placeName(c(8), c(9), c(10), c(11), c(12), c(13));
        sizePair(r, k8Level, t, c);
        r[k8Kasho] = blanks(2);
        beamBlanks(r);
        r[k8SumKai] = summaryStorey(c(65), r[k8Kai]);
        r[k8Id] = idText(c(1));
        r[k8Kutai] = kutaiText(c(66));
        out.rows.push_back(std::move(r));
        k = 1;
        continue;
      }
      const std::string &x = c(59), &y = c(58);
      if (!(leadingValue(x) > 0 && leadingValue(y) > 0)) continue;
      const bool second = k % 2 == 0;
      // j advances inside the condition, on the third, fifth and later odd footings only. A row is
      // added just when the next one does not exist yet.
      if (!second && k >= 3 && ++j > out.rows.size()) {
        S8Row r;
        r[k8Seq] = blanks(4);
        r[k8Kubun] = "S8";
        r[k8Kigou] = blanks(8);
        r[k8Kai] = blanks(2);
        r[k8Basho] = blanks(12);
        r[k8Level] = r[k8Fugo] = " ";
        r[k8X] = r[k8Y] = blanks(6);
        r[k8Kasho] = blanks(2);
        beamBlanks(r);
        out.rows.push_back(std::move(r));
      }
      // Reached with no rows when a footing comes before its slab.
      if (j < 1 || j > out.rows.size()) throw std::logic_error("礎版より前に基礎の行があります。");
      S8Row& r = out.rows[j - 1];
      const std::size_t at = second ? k8Kiso2X : k8Kiso1X;
      r[at] = sized(x, 4);
      r[at + 1] = sized(y, 4);
      r[at + 2] = blanks(2);
      // Counts entered footings only, so one dropped for a missing size leaves no gap.
      ++k;
    }
  } catch (const std::exception& e) {
    out.error = std::string("13: ") + e.what();
  }
  return out;
}

FloorResult<S9Row> convertS9(const ImportRun& run) {
  FloorResult<S9Row> out;
  try {
    for (const auto& rec : run.yuka) {
      // Counts from 1 in the floor record's own numbering. Past field 60 this is one less than in
      // Combined: the summary storey is 64 here and 65 there.
      const auto f = [&](int k) -> const std::string& { return rec[static_cast<std::size_t>(k - 1)]; };
      const std::string t = trimSpaces(f(2));
      S9Row r;
      r[k9Seq] = blanks(4);
      r[k9Kubun] = "S9";
      if (t == "0") {
        r[k9Kigou] = isBlankText(f(4)) ? blanks(8) : left(trimRight(f(4)), 8);
        r[k9Kai1] = storeyText(f(6));
        // Floors drawn on F move to the storey above before the summary storey is compared.
        if (r[k9Kai1] == "F ") r[k9Kai1] = storeyAboveF(run);
      }
      r[k9Kai2] = blanks(2);
      r[k9Basho] = placeName(f(8), f(9), f(10), f(11), f(12), f(13));
      sizePair(r, k9Level, t, f);
      r[k9Kasho] = blanks(2);
      if (t != "0") {
        r[k9OpenKind] = trimSpaces(f(53)).empty() ? " " : trimSpaces(f(53));
        r[k9OpenDia] = trimSpaces(f(54)).empty() ? blanks(2) : trimSpaces(f(54));
        for (int i = 0; i < 3; ++i) r[k9OpenX + static_cast<std::size_t>(i)] = numeric(f(55 + i)) ? trimSpaces(f(55 + i)) : " ";
      } else {
        r[k9OpenKind] = r[k9OpenX] = r[k9OpenY] = r[k9OpenDiag] = " ";
        r[k9OpenDia] = blanks(2);
        r[k9SumKai] = summaryStorey(f(64), r[k9Kai1]);
        r[k9Id] = idText(f(1));
        r[k9Kutai] = kutaiText(f(65));
      }
      // The two beam and two column groups are not worked out from the plan and go in blank.
      for (std::size_t b = 0; b < 4; ++b) {
        r[k9Beam1W + 3 * b] = blanks(3);
        r[k9Beam1W + 3 * b + 1] = blanks(5);
        r[k9Beam1W + 3 * b + 2] = blanks(2);
      }
      out.rows.push_back(std::move(r));
    }
  } catch (const std::exception& e) {
    out.error = std::string("13: ") + e.what();
  }
  return out;
}

// Copies the rows before blanking IDs, so the caller's rows stay as converted. mark and id are the
// positions of those two fields in Row.
template <class Row>
int insert(platform::db::Connection& conn, const char* table, const std::vector<FixedColumn>& columns, const std::vector<Row>& rows,
           std::size_t mark, std::size_t id) {
  std::vector<std::vector<std::string>> texts;
  texts.reserve(rows.size());
  for (const auto& r : rows) {
    texts.emplace_back(r.begin(), r.end());
    if (isBlankText(r[mark])) texts.back()[id] = blanks(5);  // an opening or a further footing row
  }
  return appendFixedRows(conn, table, columns, texts);
}

}  // namespace floor_rows

FloorResult<S7Row> Conv_CSV_S7(ImportRun& run, const FloorTypes& floors, const H22Flags& flags) {
  return floor_rows::S7Converter(run, floors, flags).convert();
}
FloorResult<S8Row> Conv_CSV_S8(const ImportRun& run) { return floor_rows::convertS8(run); }
FloorResult<S9Row> Conv_CSV_S9(const ImportRun& run) { return floor_rows::convertS9(run); }

int Ins_S7(platform::db::Connection& conn, const std::vector<S7Row>& rows) {
  return floor_rows::insert(conn, "床１本拾い", s7Columns(), rows, floor_rows::kKigou, floor_rows::kId);
}
int Ins_S8(platform::db::Connection& conn, const std::vector<S8Row>& rows) {
  return floor_rows::insert(conn, "礎版拾い", s8Columns(), rows, floor_rows::k8Kigou, floor_rows::k8Id);
}
int Ins_S9(platform::db::Connection& conn, const std::vector<S9Row>& rows) {
  return floor_rows::insert(conn, "スラブ拾い", s9Columns(), rows, floor_rows::k9Kigou, floor_rows::k9Id);
}

void readFloors(ImportRun& run, shell::UserPrompt& prompt) {
  run.yuka = Read_CSV_Yuka(run.setFolder, run.setName, prompt);
  run.syoban = Read_CSV_Syoban(run.setFolder, run.setName, prompt);
}

void importFloors(platform::db::Connection& conn, ImportRun& run, bool, shell::UserPrompt& prompt) {
  // A failed conversion is shown, but the import goes on with the rows it did produce.
  const auto told = [&](const std::string& error) {
    if (!error.empty()) prompt.show({"", error, shell::PromptIcon::Critical});
  };
  if (run.options.floorDest == 1) {
    const auto s8 = Conv_CSV_S8(run);
    told(s8.error);
    Ins_S8(conn, s8.rows);
    const auto s9 = Conv_CSV_S9(run);
    told(s9.error);
    Ins_S9(conn, s9.rows);
  } else {
    // Conversion and insertion come before the build-up step, so the floors' title row is already
    // in run.za when the beams' rows are added.
    const auto s7 = Conv_CSV_S7(run, FloorTypes::load(conn, run.kaiInfo), Read_H22Flag(conn));
    told(s7.error);
    Ins_S7(conn, s7.rows);
    // the floor build-up rows of the beams, behind the floors' own under their title row
    if (run.options.judgeSlabLevel) ZA_YukaFukashi(run);
  }
  // Emptied on both paths, so rows gathered by the beam step do not linger when they were not
  // used.
  run.floorBuildUp.clear();
}

}  // namespace estimator::plan_link::import
