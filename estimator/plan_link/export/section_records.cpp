/*
 * Turns the project's section-list tables into the records the section-list file is written from.
 * Each reader queries its table in キー order, drops rows that a skip check finds incomplete, and
 * lays the rest over the project's floors: Kai_Check turns the row's two floor names into
 * fixed-table positions and Kai_Range turns those into a span of the project's own list. A record
 * builder then fills one record for each floor, and Collected answers whether that floor and mark
 * are already taken, so the first row wins. Doors and sleeves have no floor range and are told
 * apart by mark alone. Columns and beams that refer to another entry are read in a second pass,
 * once the direct rows are there to copy from.
 */
#include "estimator/plan_link/export/section_records.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <unordered_map>

#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"

namespace estimator::plan_link::plan_export {

using platform::db::Connection;
using Row = platform::db::Rows::Row;
using shell::isBlankText;
using shell::trimSpaces;

namespace {

std::string plain(double v) {
  // Catches negative zero too, which "%.0f" would print as "-0"; other code compares the result
  // with "0" as text.
  if (v == 0) return "0";
  char buf[40];
  // Whole values below 1e15 are printed in full, since a double holds them exactly; others get 15
  // significant digits, so 0.1 + 0.2 comes out as "0.3".
  if (std::fabs(v) < 1e15 && v == std::floor(v)) std::snprintf(buf, sizeof buf, "%.0f", v);
  else std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

bool blank(const Row& r, std::string_view col) { return isBlankText(r.text(col)); }

// The column's number text, or d when the column is blank.
std::string num(const Row& r, std::string_view col, const std::string& d) {
  // Unlike numeric, text that is filled but not a valid number does not fall back to d: whatever
  // leadingValue makes of it is used.
  const std::string t = r.text(col);
  return isBlankText(t) ? d : numberText(t);
}

// The column's number text when it holds a valid number, else d.
std::string numeric(const Row& r, std::string_view col, const std::string& d) {
  const std::string t = r.text(col);
  return isBlankText(t) || !shell::isNumericText(t) ? d : numberText(t);
}

double v(const std::string& s) { return leadingValue(s); }
std::string rounded(double x) { return plain(shell::Marume(x, 0, shell::kRoundHalfUp)); }

// Positions 1, 91 and 96 of the fixed tables: "F " in both, then "P1" (vertical) or "R "
// (horizontal) at 91, and "PR" at 96 in the horizontal table alone. Kai_Range looks these up
// exactly and puts no other floor in their place when both ends are such positions.
bool isSpecial(int i) { return i == 1 || i == 91 || i == 96; }

// A reader's records with the keys its finder looks them up by, so a list of thousands of rows
// over many floors is not searched from the top for every floor.
class Collected {
 public:
  void push_back(Danmen_Rec r) {
    const std::size_t i = list_.size();
    // emplace leaves an existing key alone, so each map keeps pointing at the first record of its
    // key. The separator keeps joined keys apart: without it "B1" + "2" and "B" + "12" would be
    // the same key.
    byFloorMark_.emplace(r.Floor + '\x1f' + r.Mark, i);
    byKindFloorMark_.emplace(r.Kind + '\x1f' + r.Floor + '\x1f' + r.Mark, i);
    byMark_.emplace(r.Mark, i);
    // Comes last because r is moved from here and the keys above read its fields. The maps hold
    // positions, not pointers, so they survive the list growing; a pointer returned by find does
    // not, and must not be used after the next push_back.
    list_.push_back(std::move(r));
  }
  // The first record of the floor and mark (and kind, when given).
  const Danmen_Rec* find(std::string_view kind, std::string_view floor, std::string_view mark) const {
    std::string key = std::string(floor) + '\x1f' + std::string(mark);
    // An empty kind means any kind, which suits lists whose records all share one kind.
    const auto& map = kind.empty() ? byFloorMark_ : byKindFloorMark_;
    if (!kind.empty()) key = std::string(kind) + '\x1f' + key;
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &list_[it->second];
  }
  const Danmen_Rec* findMark(std::string_view mark) const {
    const auto it = byMark_.find(std::string(mark));
    return it == byMark_.end() ? nullptr : &list_[it->second];
  }
  // To be called last: the list is moved out while the maps keep their positions, so a later find
  // would index into a list that is gone.
  Records take() { return std::move(list_); }

 private:
  Records list_;
  std::unordered_map<std::string, std::size_t> byFloorMark_, byKindFloorMark_, byMark_;
};

const Danmen_Rec* find(const Collected& a, std::string_view kind, std::string_view floor, std::string_view mark) {
  return a.find(kind, floor, mark);
}

const Danmen_Rec* findMark(const Collected& a, std::string_view mark) { return a.findMark(mark); }

// The floors of a kept row; perFloor is given the floor's position and name.
void overFloors(const FloorLists& floors, int orientation, const Row& r, const std::function<void(int, const std::string&)>& perFloor) {
  int from = 0, to = 0;
  // A row whose floor names are not in the fixed table, or run downwards, yields no floor, the
  // same as a row whose span has a zero end.
  if (!Kai_Check(r.text("階１"), r.text("階２"), orientation, from, to)) return;
  const FloorSpan span = Kai_Range(floors, orientation, from, to);
  if (span.first == 0 || span.last == 0) return;
  const auto& list = floors.list(orientation);
  // Positions are 1-based, hence p - 1. A span whose first lies above its last is a valid outcome
  // of Kai_Range and runs the loop zero times.
  for (int p = span.first; p <= span.last; ++p) perFloor(p, list[static_cast<std::size_t>(p - 1)]);
}

bool validRange(const Row& r, int orientation) {
  int from = 0, to = 0;
  return Kai_Check(r.text("階１"), r.text("階２"), orientation, from, to);
}

// --- row checks (true: skip) ---

bool skipKiso(const Row& r) {
  if (blank(r, "記号") || !validRange(r, kVertical)) return true;
  const std::string code = trimSpaces(r.text("形状コード"));
  auto set = [&](std::string_view c) { return !blank(r, c); };
  auto n = [&](std::string_view c) { return leadingValue(trimSpaces(r.text(c))); };
  if (code.empty()) {
    if (!set("断面短辺１") || !set("断面高さ１") || !set("断面長辺１")) return true;
    // With neither 断面短辺２ nor 断面長辺２ the footing has one tier and is kept, even if 断面高さ２ is filled;
    // once either is given, all three second-tier sizes are needed.
    if (!set("断面短辺２") && !set("断面長辺２")) return false;
    return !(set("断面短辺２") && set("断面長辺２") && set("断面高さ２"));
  }
  if (code == "A") return !(set("断面短辺１") && set("断面高さ１"));
  if (code == "B" || code == "C" || code == "D" || code == "F") return !set("断面短辺１") || !(set("断面高さ１") && set("断面短辺２"));
  if (code == "E") return !set("断面短辺１") || !(set("断面高さ１") && set("断面長辺２"));
  if (code == "G") return !(set("断面短辺１") && set("断面高さ１") && set("断面短辺２") && set("断面高さ２"));
  if (code == "H") return !(set("断面短辺１") && set("断面長辺１") && set("断面高さ１") && set("断面短辺２") && set("断面高さ２"));
  if (code == "I" || code == "J") {
    if (!set("断面短辺１")) return true;
    if (code == "J" && !set("断面長辺１")) return true;
    const double extra = code == "J" ? n("断面長辺１") : 0.0;
    const bool h1 = set("断面高さ１"), h2 = set("断面高さ２");
    // A blank 断面高さ３ is later worked out by renzokuRecord as the remainder, so the remainder must
    // be positive. For J with 断面高さ１ 600, 断面高さ２ 300 and 断面長辺１ 100, 400 < 600 keeps the row and the
    // third height becomes 200.
    if (!set("断面高さ３")) return !(h1 && h2 && n("断面高さ２") + extra < n("断面高さ１"));
    // With all three heights given they must add up exactly: 600 = 300 + 200 + 100 is kept, a
    // third height of 150 is skipped. With 断面高さ３ given, the other two may both be blank, but not
    // just one of them.
    if (h1 && h2) return n("断面高さ１") != n("断面高さ２") + n("断面高さ３") + extra;
    return h1 != h2;
  }
  return false;
}

bool skipHashira(const Row& r) {
  if (blank(r, "記号") || !validRange(r, kVertical)) return true;
  const bool refMark = !blank(r, "参照記号"), refFloor = !blank(r, "参照階");
  if (!refMark && !refFloor && blank(r, "断面短辺")) return true;
  // A reference needs both its mark and its floor; a row with one of the two is skipped.
  return refMark != refFloor;
}

bool skipHari(const Row& r) {
  if (blank(r, "部位") || blank(r, "記号") || !validRange(r, kHorizontal)) return true;
  // Counts the filled reference columns. None makes a direct row, which needs its own 梁巾 and 梁成;
  // all three make a reference; one or two skip the row.
  const int refs = !blank(r, "参照部位") + !blank(r, "参照記号") + !blank(r, "参照階");
  if (refs == 0 && (blank(r, "梁巾") || blank(r, "梁成"))) return true;
  return refs != 0 && refs != 3;
}

bool skipTategu(const Row& r) {
  // A mark that reads as a number is refused, as are rows without a mark or width.
  if (blank(r, "記号") || shell::isNumericText(r.text("記号")) || blank(r, "寸法Ｗ")) return true;
  const std::string shape = trimSpaces(r.text("建具形状"));
  if (shape != "13" && blank(r, "寸法Ｈ")) return true;
  const bool a = !blank(r, "寸法Ａ"), b = !blank(r, "寸法Ｂ");
  if (shape.empty()) return a || b;
  // Shape 13 is given by 寸法Ｗ alone: a filled 寸法Ｈ, 寸法Ａ or 寸法Ｂ skips the row, whereas the other
  // shapes need 寸法Ｈ.
  if (shape == "13") return !blank(r, "寸法Ｈ") || a || b;
  // Shapes 1 to 12 need both 寸法Ａ and 寸法Ｂ. The length and point tests keep out texts such as "1.5"
  // or "012" whose value would fall in the range; such a shape is not skipped but goes on without
  // the A and B check.
  const bool shaped = shape.size() <= 2 && shell::isNumericText(shape) && leadingValue(shape) >= 1 && leadingValue(shape) <= 12 &&
                      shape.find('.') == std::string::npos;
  if (shaped) return !a || !b;
  return false;
}

// Fills what the record kinds have in common. The mark is kept as stored, untrimmed, because the
// finders compare it exactly with the 記号 text of later rows.
Danmen_Rec record(std::string kind, const Row& r, const std::string& floor) {
  Danmen_Rec d;
  d.Kind = std::move(kind);
  d.Mark = r.text("記号");
  d.Floor = floor;
  return d;
}

std::string typeOr1(const Row& r, std::string_view col) { return blank(r, col) ? "1" : r.text(col); }

Danmen_Rec kisoRecord(const Row& r, const std::string& floor) {
  Danmen_Rec d = record("F", r, floor);
  auto& V = d.Value;
  const std::string code = trimSpaces(r.text("形状コード"));
  auto z = [&](std::string_view c) { return numeric(r, c, "0"); };
  if (code.empty()) {
    V = {"", z("断面短辺１"), z("断面長辺１"), "", z("断面短辺２"), z("断面長辺２"), z("断面高さ２")};
    // 断面高さ１ is the whole height here, so the first tier is what the second leaves: 900 with 断面高さ２
    // 400 gives "500". V[6] has to be set before this line.
    V[3] = plain(v(z("断面高さ１")) - v(V[6]));
  } else if (code == "A") {
    V = {"", z("断面長辺１"), z("断面短辺１"), z("断面高さ１"), "0", "0", "0"};
  } else if (code == "B" || code == "C") {
    V = {"", z("断面長辺１"), z("断面短辺１"), z("断面高さ１"), z("断面長辺２"), z("断面短辺２"), "0"};
  } else if (code == "D") {
    const std::string long1 = r.text("断面長辺１");
    // The full length for D is the sum of both long sides, and V[5] then works back from it: 1000
    // and 500 give V[1] 1500 and V[4] 500, so V[5] is 0.7 * 1000 = 700.
    const std::string sum = shell::isNumericText(long1) ? plain(v(z("断面長辺１")) + v(z("断面長辺２"))) : "0";
    V = {"", sum, num(r, "断面短辺１", "0"), z("断面高さ１"), z("断面長辺２"), "", "0"};
    V[5] = rounded(0.7 * (v(V[1]) - v(V[4])));
  } else if (code == "E") {
    V = {"", z("断面長辺１"), z("断面短辺１"), z("断面高さ１"), z("断面長辺２"), "0", "0"};
  } else if (code == "F") {
    // Half the difference of two sides: 2000 and 1200 give 400. When the second side is not a
    // number the result is "0", not half of the first side.
    auto half = [&](std::string_view c1, std::string_view c2) {
      return shell::isNumericText(r.text(c2)) ? rounded((v(z(c1)) - v(z(c2))) / 2) : std::string("0");
    };
    V = {"", z("断面長辺１"), z("断面短辺１"), z("断面高さ１"), half("断面長辺１", "断面長辺２"), half("断面短辺１", "断面短辺２"), "0"};
  }
  // Comparing with "0" as text works for a blank code because its sizes went through plain, which
  // writes any zero, such as "0.00", as "0". Kiso_Shape ignores the flag when a code is given.
  const bool twoTiers = trimSpaces(V[4]) != "0" || trimSpaces(V[5]) != "0" || trimSpaces(V[6]) != "0";
  V[0] = Kiso_Shape(code, twoTiers);
  return d;
}

// Codes G to J are stored as they are, with no call to Kiso_Shape, which would map these four to
// themselves.
Danmen_Rec renzokuRecord(const Row& r, const std::string& floor) {
  Danmen_Rec d = record("N", r, floor);
  auto& V = d.Value;
  const std::string code = trimSpaces(r.text("形状コード"));
  auto z = [&](std::string_view c) { return numeric(r, c, "0"); };
  V = {code, z("断面短辺１"), z("断面短辺２"), z("断面高さ１"), z("断面高さ２"), "0", "0"};
  if (code == "H" || code == "J") V[5] = z("断面長辺１");
  if (code == "I" || code == "J") {
    const std::string h3 = r.text("断面高さ３");
    V[6] = !isBlankText(h3) && shell::isNumericText(h3) ? numberText(h3) : plain(v(V[3]) - v(V[4]) - v(V[5]));
  }
  return d;
}

Danmen_Rec hashiraRecord(const Row& r, const std::string& floor) {
  Danmen_Rec d = record("C", r, floor);
  auto& V = d.Value;
  const bool round = trimSpaces(r.text("形状コード")) == "R";
  V[0] = round ? "2" : "1";
  V[1] = num(r, "断面短辺", "0");
  // A blank long side makes a square column, or "0" for a round one. With 断面短辺 600 the values are
  // 600, 600, 600, 600 for a square column and 600, 0, 600, 0 for a round one, as the next two
  // lines repeat the pair.
  V[2] = !blank(r, "断面長辺") ? numberText(r.text("断面長辺")) : (round ? "0" : V[1]);
  V[3] = V[1];
  V[4] = V[2];
  // The slots are positional and differ between kinds: the 材種 text sits at index 4 for a column
  // but at index 5 for a beam in hariRecord.
  d.Bar = {r.text("主筋１径"), r.text("フープ一般径"), r.text("フープ一般ピッチ"), "", r.text("フープ一般材種"), ""};
  d.TypeCode = typeOr1(r, "柱種別");
  return d;
}

std::string beamClass(const std::string& kind) {
  if (kind == "FG") return "0";
  if (kind == "G") return "1";
  if (kind == "FB") return "2";
  // Only "B" gets here from hariRecord's caller, which lets through just the four kinds of
  // isBeamKind.
  return "3";
}

Danmen_Rec hariRecord(const Row& r, const std::string& floor) {
  Danmen_Rec d = record(trimSpaces(r.text("部位")), r, floor);
  d.Value = {num(r, "梁巾", "0"), num(r, "梁成", "0"), num(r, "ハンチ巾", "0"), num(r, "ハンチ成", "0"), num(r, "ハンチ長", "0"),
             beamClass(d.Kind), ""};
  d.Bar = {r.text("主筋１径"), r.text("スター中央径"), r.text("スター中央ピッチ"), r.text("腹筋１径"), "", r.text("スター中央材種")};
  d.TypeCode = typeOr1(r, "梁種別");
  return d;
}

std::string slabType(const std::string& t) {
  if (t.empty() || t == "1") return "1";
  if (t == "2" || t == "3" || t == "4") return "4";
  if (t == "5") return "3";
  if (t == "6") return "2";
  return "1";
}

bool isBeamKind(const std::string& k) { return k == "FG" || k == "FB" || k == "G" || k == "B"; }

}  // namespace

std::string numberText(std::string_view s) { return plain(leadingValue(s)); }

// twoTiers counts only for a blank code. A code outside the table gives "", and skipKiso does not
// hold back such a row.
std::string Kiso_Shape(std::string_view shapeCode, bool twoTiers) {
  const std::string c = trimSpaces(shapeCode);
  if (c.empty()) return twoTiers ? "2" : "1";
  static const std::pair<const char*, const char*> kCodes[] = {{"A", "3"}, {"B", "5"}, {"C", "7"}, {"D", "8"}, {"E", "9"},
                                                               {"F", "10"}, {"G", "G"}, {"H", "H"}, {"I", "I"}, {"J", "J"}};
  for (const auto& [from, to] : kCodes)
    if (c == from) return to;
  return "";
}

// On true, from is a valid 1-based position and to is either 0, meaning a single floor, or not
// below from. Kai_Range relies on this when it indexes the fixed table with from - 1. On false the
// two outputs are not to be used.
bool Kai_Check(std::string_view floor1, std::string_view floor2, int orientation, int& from, int& to) {
  from = to = 0;
  if (isBlankText(floor1)) return false;
  from = Kai_No(floor1, orientation);
  if (from == 0) return false;
  if (isBlankText(floor2)) return true;
  to = Kai_No(floor2, orientation);
  // A row naming the same floor twice is one floor, as the list index build reads it.
  return to != 0 && from <= to;
}

// Maps a span of the fixed table onto the project's own list, moving an end the project lacks to a
// neighbouring floor. With V = "F ", " 1", " 2", " 3", "P1", "R ", a row from " 1" to " 9" starts
// at 2; " 9" is absent, so it ends just below "P1", at 4, and covers " 1" to " 3". A zero end
// means no floors.
FloorSpan Kai_Range(const FloorLists& floors, int orientation, int from, int to) {
  const auto& T = KaiTbl(orientation);
  const auto& L = floors.list(orientation);
  const bool horizontal = orientation == kHorizontal;
  auto P = [&](std::string_view name) { return floors.Kai_Index(name, orientation); };
  const int size = static_cast<int>(L.size());
  FloorSpan s;
  if (isSpecial(from) && (to == 0 || isSpecial(to))) {
    // No substitute is sought here: an absent name leaves 0, and overFloors then drops the row.
    s.first = P(T[from - 1]);
    s.last = to == 0 ? s.first : P(T[to - 1]);
    return s;
  }
  const std::string& fromName = T[from - 1];
  s.first = P(fromName);
  const bool hasFrom = s.first != 0;
  if (!hasFrom) {
    if (fromName[0] == 'B') s.first = 2;
    else if (fromName[0] == 'P') s.first = horizontal ? size - 1 : size;
    else if (horizontal) s.first = P("R ");
    else {
      const int p1 = P("P1");
      // p1 is 1-based, so L[p1 - 2] is the entry just before "P1". If that entry is numeric the
      // row starts at "P1"; otherwise the start is 0 and the row covers nothing.
      s.first = p1 > 1 && shell::isNumericText(L[static_cast<std::size_t>(p1 - 2)]) ? p1 : 0;
    }
  }
  // A single floor must exist in the project itself; the substitute start found above serves only
  // rows with a second floor.
  if (to == 0) {
    if (hasFrom) s.last = s.first;
    else s = {};
    return s;
  }
  const std::string& toName = T[to - 1];
  s.last = P(toName);
  if (s.last == 0) {
    if (toName[0] == 'B') s.last = 2;
    else if (toName[0] == 'P') s.last = size - 1;
    else if (horizontal) s.last = P("R ") - 1;
    else {
      const int p1 = P("P1");
      s.last = p1 == 0 ? 0 : p1 - 1;
    }
  }
  // The steps above can leave the list: an absent "R " gives -1 as the end, and the fixed position
  // 2 is past the end of a one-entry list.
  if (s.first < 0) s.first = 0;
  if (s.last < 0) s.last = 0;
  if (s.last > size) s.last = size;
  return s;
}

Records List_Read_Kiso(Connection& conn, const FloorLists& floors) {
  Collected out;
  for (const auto& r : conn.query("SELECT * FROM 基礎リスト WHERE (形状コード <> 'G' AND 形状コード <> 'H' AND 形状コード <> 'I' AND "
                                  "形状コード <> 'J') ORDER BY キー")) {
    if (skipKiso(r)) continue;
    overFloors(floors, kVertical, r, [&](int, const std::string& floor) {
      // The test comes before the record is built, so of two rows with the same floor and mark the
      // one with the lower キー stays.
      if (!find(out, "", floor, r.text("記号"))) out.push_back(kisoRecord(r, floor));
    });
  }
  return out.take();
}

Records List_Read_Renzoku(Connection& conn, const FloorLists& floors) {
  Collected out;
  for (const auto& r : conn.query("SELECT * FROM 基礎リスト WHERE (形状コード = 'G' OR 形状コード = 'H' OR 形状コード = 'I' OR "
                                  "形状コード = 'J') ORDER BY キー")) {
    if (skipKiso(r)) continue;
    overFloors(floors, kVertical, r, [&](int, const std::string& floor) {
      if (!find(out, "", floor, r.text("記号"))) out.push_back(renzokuRecord(r, floor));
    });
  }
  return out.take();
}

Records List_Read_Hashira(Connection& conn, const FloorLists& floors) {
  Collected out;
  // ifnull counts a NULL 参照記号 as blank, so every row falls into exactly one of the two passes.
  for (const auto& r : conn.query("SELECT * FROM 柱リスト WHERE rtrim(ifnull(参照記号, '')) = '' ORDER BY キー")) {
    if (skipHashira(r)) continue;
    overFloors(floors, kVertical, r, [&](int, const std::string& floor) {
      if (!find(out, "", floor, r.text("記号"))) out.push_back(hashiraRecord(r, floor));
    });
  }
  for (const auto& r : conn.query("SELECT * FROM 柱リスト WHERE rtrim(ifnull(参照記号, '')) <> '' ORDER BY キー")) {
    if (skipHashira(r)) continue;
    overFloors(floors, kVertical, r, [&](int, const std::string& floor) {
      if (find(out, "", floor, r.text("記号"))) return;
      if (floors.Kai_Index(r.text("参照階"), kVertical) == 0) return;
      // The reference may hit a direct column or a referring one already added in this pass. One
      // that comes later in キー order is not found, and the floor is left out.
      const Danmen_Rec* ref = find(out, "", r.text("参照階"), r.text("参照記号"));
      if (!ref) return;
      Danmen_Rec d;
      d.Kind = ref->Kind;
      d.Mark = r.text("記号");
      d.Floor = floor;
      // Copies the five values hashiraRecord fills; Bar is not taken over. All reads through ref
      // happen before push_back, which may move the records it points into.
      for (int i = 0; i < 5; ++i) d.Value[static_cast<std::size_t>(i)] = ref->Value[static_cast<std::size_t>(i)];
      d.TypeCode = ref->TypeCode;
      out.push_back(std::move(d));
    });
  }
  return out.take();
}

Records List_Read_Hari(Connection& conn, const FloorLists& floors) {
  Collected out;
  for (const auto& r : conn.query("SELECT * FROM 梁リスト WHERE rtrim(ifnull(参照記号, '')) = '' ORDER BY キー")) {
    const std::string kind = trimSpaces(r.text("部位"));
    if (!isBeamKind(kind) || skipHari(r)) continue;
    overFloors(floors, kHorizontal, r, [&](int, const std::string& floor) {
      // Beams are told apart by kind as well, so a G and a B may share a mark on the same floor.
      if (!find(out, kind, floor, r.text("記号"))) out.push_back(hariRecord(r, floor));
    });
  }
  for (const auto& r : conn.query("SELECT * FROM 梁リスト WHERE rtrim(ifnull(参照記号, '')) <> '' ORDER BY キー")) {
    const std::string kind = trimSpaces(r.text("部位"));
    if (!isBeamKind(kind) || skipHari(r)) continue;
    overFloors(floors, kHorizontal, r, [&](int, const std::string& floor) {
      if (find(out, kind, floor, r.text("記号"))) return;
      if (floors.Kai_Index(r.text("参照階"), kHorizontal) == 0) return;
      // Looked up under the kind named in 参照部位, which may differ from the row's own; the new
      // record keeps its own kind.
      const Danmen_Rec* ref = find(out, trimSpaces(r.text("参照部位")), r.text("参照階"), r.text("参照記号"));
      if (!ref) return;
      Danmen_Rec d;
      d.Kind = kind;
      d.Mark = r.text("記号");
      d.Floor = floor;
      // Six values, one more than for columns: the sixth is the class that came from beamClass.
      for (int i = 0; i < 6; ++i) d.Value[static_cast<std::size_t>(i)] = ref->Value[static_cast<std::size_t>(i)];
      d.TypeCode = ref->TypeCode;
      out.push_back(std::move(d));
    });
  }
  return out.take();
}

namespace {

// The slab lists' floors: the level just above the foundation level is recorded as "F ". A
// general floor row uses every position of its range; the others skip "F " itself.
void overSlabFloors(const FloorLists& floors, const Row& r, bool everyPosition, const std::function<void(const std::string&)>& perFloor) {
  overFloors(floors, kHorizontal, r, [&](int p, const std::string& floor) {
    if (p == 1 && !everyPosition) return;
    // Positions 1 and 2 both end up under the first name, and the callers' find keeps just one of
    // them. With H = "F ", " 1", " 2", a row from " 1" to " 2" is recorded at "F " and " 2".
    perFloor(p == 2 ? floors.H[0] : floor);
  });
}

bool skipSlab(const Row& r, std::string_view thickness) {
  return blank(r, "記号") || !validRange(r, kHorizontal) || blank(r, thickness);
}

}  // namespace

Records List_Read_Yuka(Connection& conn, const FloorLists& floors) {
  Collected out;
  // The three slab tables share one collection, so their order is a priority: a mark already taken
  // on a floor by 床一般リスト is not replaced by 床汎用リスト or ボイドリスト. make runs only for a floor still
  // free.
  auto add = [&](const Row& r, bool every, const std::function<Danmen_Rec(const std::string&)>& make) {
    overSlabFloors(floors, r, every, [&](const std::string& floor) {
      if (!find(out, "S", floor, r.text("記号"))) out.push_back(make(floor));
    });
  };
  for (const auto& r : conn.query("SELECT * FROM 床一般リスト WHERE 部位 <> 'T' ORDER BY キー")) {
    // Rows with 部位 T belong to List_Read_Soban; rows with any other filled 部位 go into neither
    // list.
    if (!blank(r, "部位") || skipSlab(r, "厚")) continue;
    add(r, true, [&](const std::string& floor) {
      Danmen_Rec d = record("S", r, floor);
      d.Value[0] = num(r, "厚", "0");
      d.Value[1] = blank(r, "厚２") ? d.Value[0] : numberText(r.text("厚２"));
      d.Value[2] = r.text("集計部位");
      d.TypeCode = slabType(trimSpaces(r.text("床種別")));
      return d;
    });
  }
  for (const auto& r : conn.query("SELECT * FROM 床汎用リスト WHERE 部位 <> 'T' ORDER BY キー")) {
    if (!blank(r, "部位") || skipSlab(r, "厚")) continue;
    add(r, false, [&](const std::string& floor) {
      Danmen_Rec d = record("S", r, floor);
      d.Value[0] = num(r, "厚", "0");
      d.Value[1] = d.Value[0];
      d.TypeCode = "1";
      return d;
    });
  }
  for (const auto& r : conn.query("SELECT * FROM ボイドリスト ORDER BY キー")) {
    if (skipSlab(r, "ボイド厚")) continue;
    add(r, false, [&](const std::string& floor) {
      Danmen_Rec d = record("S", r, floor);
      d.Value[0] = num(r, "ボイド厚", "0");
      d.Value[1] = d.Value[0];
      d.TypeCode = "1";
      return d;
    });
  }
  return out.take();
}

Records List_Read_Soban(Connection& conn, const FloorLists& floors) {
  Collected out;
  for (const char* table : {"床一般リスト", "床汎用リスト"}) {
    const bool general = std::string_view(table) == "床一般リスト";
    for (const auto& r : conn.query(std::string("SELECT * FROM ") + table + " WHERE 部位 = 'T' ORDER BY キー")) {
      if (skipSlab(r, "厚")) continue;
      overSlabFloors(floors, r, general, [&](const std::string& floor) {
        if (find(out, "FS", floor, r.text("記号"))) return;
        Danmen_Rec d = record("FS", r, floor);
        d.Value[0] = num(r, "厚", "0");
        // Only 床一般リスト is asked for 厚２; without it the second thickness repeats the first.
        d.Value[1] = general && !blank(r, "厚２") ? numberText(r.text("厚２")) : d.Value[0];
        d.TypeCode = "1";
        out.push_back(std::move(d));
      });
    }
  }
  return out.take();
}

Records List_Read_Kabe(Connection& conn, const FloorLists& floors, shell::UserPrompt& prompt) {
  Collected out;
  bool clashShown = false;
  for (const char* table : {"壁リスト", "地下壁リスト"}) {
    const bool basement = std::string_view(table) == "地下壁リスト";
    for (const auto& r : conn.query(std::string("SELECT * FROM ") + table + " ORDER BY キー")) {
      if (blank(r, "記号") || !validRange(r, kVertical) || blank(r, "厚")) continue;
      overFloors(floors, kVertical, r, [&](int, const std::string& floor) {
        // 壁リスト is read first, so its wall stays and the clashing basement wall is dropped for that
        // floor. Thickness plays no part in this match, and an earlier basement row counts as a
        // clash too. The message appears once per call and does not stop the export.
        if (find(out, "W", floor, r.text("記号"))) {
          if (basement && !clashShown) {
            prompt.show({"確認", kWallClashText, shell::PromptIcon::Exclamation});
            clashShown = true;
          }
          return;
        }
        Danmen_Rec d = record("W", r, floor);
        d.Value[0] = num(r, "厚", "0");
        d.TypeCode = basement ? "1" : typeOr1(r, "壁種別");
        out.push_back(std::move(d));
      });
    }
  }
  return out.take();
}

Records List_Read_Tategu(Connection& conn) {
  Collected out;
  for (const auto& r : conn.query("SELECT * FROM 建具開口リスト ORDER BY キー")) {
    if (skipTategu(r) || findMark(out, r.text("記号"))) continue;
    const std::string shape = trimSpaces(r.text("建具形状"));
    // The floor field carries the shape code here, "0" when blank, which is why duplicates are
    // sought by mark alone.
    Danmen_Rec d = record("X", r, shape.empty() ? "0" : shape);
    d.Value = {numeric(r, "寸法Ｗ", "0"), numeric(r, "寸法Ｈ", "0"), numeric(r, "寸法Ａ", "0"), numeric(r, "寸法Ｂ", "0"), "", "", ""};
    out.push_back(std::move(d));
  }
  return out.take();
}

Records List_Read_Kaidan(Connection& conn, const FloorLists& floors) {
  Collected out;
  for (const auto& r : conn.query("SELECT * FROM 階段リスト ORDER BY キー")) {
    if (blank(r, "記号") || !validRange(r, kVertical)) continue;
    overFloors(floors, kVertical, r, [&](int, const std::string& floor) {
      if (find(out, "", floor, r.text("記号"))) return;
      Danmen_Rec d = record("K", r, floor);
      // Any list instruction other than L, blank included, is written as "1".
      d.Value[0] = trimSpaces(r.text("リスト指示")) == "L" ? r.text("リスト指示") : "1";
      d.Value[1] = num(r, "厚", "0");
      d.Value[2] = num(r, "踊り場厚", "0");
      out.push_back(std::move(d));
    });
  }
  return out.take();
}

Records List_Read_Parapet(Connection& conn, const FloorLists& floors) {
  Collected out;
  for (const auto& r : conn.query("SELECT * FROM パラペットリスト ORDER BY キー")) {
    if (blank(r, "記号") || !validRange(r, kVertical)) continue;
    overFloors(floors, kVertical, r, [&](int, const std::string& floor) {
      if (find(out, "", floor, r.text("記号"))) return;
      Danmen_Rec d = record("Z", r, floor);
      const std::string shape = trimSpaces(r.text("形状コード"));
      // Blank thickness and height become "1" while the other sizes become "0"; a 0 that was typed
      // in stays "0", since num replaces only blanks.
      d.Value = {shape.empty() ? "A" : shape, num(r, "厚", "1"),     num(r, "高さ１", "1"),  num(r, "アゴ巾１", "0"),
                 num(r, "アゴ高１", "0"),      num(r, "アゴ巾２", "0"), num(r, "アゴ高２", "0")};
      out.push_back(std::move(d));
    });
  }
  return out.take();
}

Records List_Read_Sleeve(Connection& conn) {
  Collected out;
  for (const auto& r : conn.query("SELECT * FROM スリーブリスト ORDER BY キー")) {
    if (blank(r, "記号") || blank(r, "直径") || findMark(out, r.text("記号"))) continue;
    Danmen_Rec d = record("Y", r, "0");
    d.Value[0] = numeric(r, "直径", "0");
    out.push_back(std::move(d));
  }
  return out.take();
}

// Each reader has its own collection, so the same floor and mark in two lists, such as F and N, do
// not shut each other out. An exception from any reader passes through to CadData_Out, which
// gathers every file's bytes before writing the first.
SectionRecords List_Read_All(Connection& conn, const FloorLists& floors, shell::UserPrompt& prompt) {
  SectionRecords s;
  s.F = List_Read_Kiso(conn, floors);
  s.N = List_Read_Renzoku(conn, floors);
  s.C = List_Read_Hashira(conn, floors);
  s.G = List_Read_Hari(conn, floors);
  s.S = List_Read_Yuka(conn, floors);
  s.FS = List_Read_Soban(conn, floors);
  s.W = List_Read_Kabe(conn, floors, prompt);
  s.X = List_Read_Tategu(conn);
  s.K = List_Read_Kaidan(conn, floors);
  s.Z = List_Read_Parapet(conn, floors);
  s.Y = List_Read_Sleeve(conn);
  return s;
}

}  // namespace estimator::plan_link::plan_export
