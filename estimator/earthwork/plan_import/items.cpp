// The items of the sheet that come from the overall excavations and the totals: the overall
// excavation, the excavation total, void volume, backfill, surplus soil, earth retaining and
// the additional rows.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "estimator/earthwork/plan_import/earthwork_import.h"
#include "estimator/earthwork/plan_import/exact_lengths.h"
#include "estimator/earthwork/plan_import/row_texts.h"
#include "estimator/earthwork/plan_import/term_text.h"
#include "estimator/shell/field_text.h"
#include "estimator/plan_link/link_text.h"
#include "estimator/shell/rounding.h"
#include "estimator/shell/sjis_text.h"

namespace estimator::earthwork::plan_import {

using platform::db::asDouble;
using platform::db::asInt;
using platform::db::asText;

namespace {

const std::string kSubtotal = std::string(18, ' ') + "（計）";

// The "=" gives the sum a name that later formulas use: subtotal("KM", 12, 15) sums rows 12 to 15
// as KM, which backfill() then subtracts. A key of 0 leaves its end of the range blank.
SheetRow subtotal(const std::string& symbol, int from, int to, int element = 0, int account = 0) {
  SheetRow r;
  r.memo = kSubtotal;
  r.symbol = "=" + symbol;
  r.unit = "m3";
  r.from = from ? std::to_string(from) : "";
  r.to = to ? std::to_string(to) : "";
  r.element = element;
  r.account = account;
  return r;
}

// X*Y*D of an outline, the depth in parentheses when it is not above 0.
std::string boxFormula(double x, double y, double d) {
  // The parentheses keep a minus sign from standing right after the "*": a depth of -0.5 becomes
  // (-0.5), and 0 is wrapped too.
  const std::string depth = twoDecimals(d);
  return twoDecimals(x) + "*" + twoDecimals(y) + "*" + (d > 0 ? depth : "(" + depth + ")");
}

}  // namespace

// Leaves behind the NS flag and the key of its first row, both of which excavationTotal() reads,
// so it has to run before that.
void EarthworkImport::overallExcavation() {
  bool first = true;
  db_.each("SELECT Ｘ寸法, Ｙ寸法, 深さ FROM 土工事総掘ＣＳＶ WHERE 空ｍ３ = 0 AND 面積 > 0 ORDER BY キー", {},
           [&](const platform::db::RowView& v) {
             // The heading waits for the first row, so a project without an overall excavation
             // shows none.
             if (first) headingRow("  総掘");
             SheetRow r;
             r.memo = " ";
             r.formula = boxFormula(asDouble(v[0]), asDouble(v[1]), asDouble(v[2]));
             // With the split by depth, this attribute ties the row to the SOUBORI row that
             // excavationTotal() writes.
             r.attribute = options_.byDepth == 1 ? "SOUBORI" : "";
             r.unit = "m3";
             const int key = write(std::move(r));
             // Taken from the row's own key, so the heading stays outside the summed range.
             if (first) souboriFirst_ = key;
             first = false;
             setWritten(Written::NS);
             return true;
           });
  if (written(Written::NS) && options_.byPart == 1) write(subtotal("NS", souboriFirst_, lastKey()));
}

// Writes NZ in one of three ways: over collecting rows per depth, as a sum of the named parts, or
// over the plain range of excavation rows. The split by depth wins when both options are set. It
// must run after all excavation rows, as it reads their flags, depths and last key.
void EarthworkImport::excavationTotal() {
  SheetRow total;
  total.memo = std::string(11, ' ') + "（根切り合計）";
  total.symbol = "=NZ";
  total.unit = "m3";
  total.account = 20;
  if (options_.byDepth == 1) {
    int firstKey = 0;
    if (written(Written::NS)) {
      SheetRow s;
      s.attribute = "SOUBORI";
      s.symbol = "->";
      s.unit = "m3";
      firstKey = write(std::move(s));
    }
    // With no depth collected the total still goes over the SOUBORI row when there is one, so
    // NZ exists for the backfill formula that names it.
    if (depths_.empty() && firstKey == 0) return;
    // Whole thousandths put the depths in exact ascending order; equal ones are not merged here.
    std::vector<long long> thousandths;
    for (double d : depths_) thousandths.push_back(std::llrint(d * 1000));
    std::sort(thousandths.begin(), thousandths.end());
    for (long long t : thousandths) {
      double v = static_cast<double>(t) / 1000;
      std::string prefix = "H";
      // A value above 100 is a depth times 10000 and gets the prefix "R". So 15000 becomes R with
      // 1.5, while 1.5 itself stays H with 1.5; the "R" rows sort behind the others.
      if (v > 100) {
        v /= 10000;
        prefix = "R";
      }
      SheetRow r;
      r.attribute = prefix + threeDecimals(v);
      r.symbol = "->";
      r.unit = "m3";
      const int key = write(std::move(r));
      if (firstKey == 0) firstKey = key;
    }
    // The range covers only the collecting rows: from the SOUBORI row, or the first depth when
    // there is none, to the row just written.
    total.from = std::to_string(firstKey);
    total.to = std::to_string(lastKey());
  } else if (options_.byPart == 1) {
    std::string f;
    const std::pair<Written, const char*> parts[] = {{Written::NS, "NS"}, {Written::NA, "NA"}, {Written::NB, "NB"},
                                                     {Written::NC, "NC"}, {Written::NF, "NF"}, {Written::NR, "NR"}};
    // With NS and NB written the formula is NS+NB; a part without rows is left out because its
    // name would not be defined.
    for (const auto& [w, name] : parts)
      if (written(w)) f += (f.empty() ? "" : "+") + std::string(name);
    total.formula = f;
  } else {
    // The overall excavation rows come first when there are any. With neither key the range stays
    // blank, but the NZ row is still written.
    const int from = souboriFirst_ ? souboriFirst_ : nekiriFirst_;
    if (from) {
      total.from = std::to_string(from);
      total.to = std::to_string(lastKey());
    }
  }
  write(std::move(total));
  setTotalDone(Total::NZ);
}

// Gathers voids from two sources, the footing-slab file and the overall-excavation table, under
// one heading and one KM subtotal. It must run before backfill(), which subtracts KM only when its
// flag is set.
void EarthworkImport::voidVolume() {
  int first = 0;
  // Called before each row but writes only once, ahead of the first.
  auto open = [&] {
    if (first == 0 && !totalDone(Total::KM)) {
      blankRow();
      headingRow("空ｍ３");
    }
  };
  auto number = [](const std::string& s) { return std::strtod(s.c_str(), nullptr); };
  // The first slab line of each id, gathered when the first void needs one.
  std::unordered_map<std::string, const std::vector<std::string>*> slabLines;
  for (const FileLine& l : dk005_) {
    // Only lines flagged "1" in field 12, with a size in field 9 and a value below 0 in field 3.
    // Text without a number reads as 0 and so drops out.
    if (shell::trimSpaces(l.field(12)) != "1" || number(l.field(9)) == 0 || !(number(l.field(3)) < 0)) continue;
    open();
    SheetRow r;
    // The hook's memo comes first; without a hook, or when it gives an empty text, the memo is put
    // together from the plan's slab line.
    std::string memo = hooks_.footingSlabMemo ? hooks_.footingSlabMemo(*this, l) : "";
    if (memo.empty()) {
      if (slabLines.empty())
        for (const auto& rec : plan_records_.footingSlabs)
          if (rec.size() >= 9 && shell::trimSpaces(rec[1]) == "0") slabLines.try_emplace(shell::trimSpaces(rec[0]), &rec);
      if (const auto it = slabLines.find(shell::trimSpaces(l.field(1))); it != slabLines.end())
        memo = "    " + gridText((*it->second)[7], (*it->second)[8], true) + "  " + shell::trimSpaces(l.field(2));
    }
    r.memo = memo.empty() ? std::string(12, ' ') : memo;
    // Only fields 7 to 9 are millimetres. Fields 10 and 14 go in undivided: 4000, 3000 and 500
    // with 0.6 in field 10 give 4*3*0.5-0.6.
    auto m2 = [&](std::size_t n) { return shell::Marume(number(l.field(n)) / 1000, 2, 0); };
    r.formula = boxFormula(m2(7), m2(8), m2(9));
    if (number(l.field(10)) > 0) r.formula += "-" + twoDecimals(number(l.field(10)));
    if (number(l.field(14)) > 0) r.formula += "+" + twoDecimals(number(l.field(14)));
    const int key = write(std::move(r));
    if (first == 0) first = key;
    setTotalDone(Total::KM);
  }
  db_.each("SELECT 名称, Ｘ寸法, Ｙ寸法, 深さ FROM 土工事総掘ＣＳＶ WHERE 空ｍ３ = 1 AND 面積 > 0 ORDER BY キー", {},
           [&](const platform::db::RowView& v) {
             open();
             SheetRow r;
             r.memo = "    " + asText(v[0]);
             r.formula = boxFormula(asDouble(v[1]), asDouble(v[2]), asDouble(v[3]));
             r.unit = "m3";
             const int key = write(std::move(r));
             if (first == 0) first = key;
             setTotalDone(Total::KM);
             return true;
           });
  // Both sources write without a break, so one range from the first row to the last covers them.
  if (totalDone(Total::KM)) write(subtotal("KM", first, lastKey()));
}

// Sets the JU flag that changes the shape of the backfill formula, so it must come before
// backfill().
void EarthworkImport::aboveGlBedding() {
  if (pairs_.empty()) return;
  blankRow();
  headingRow("ＧＬ上土間地業体積");
  int first = 0;
  for (const auto& [memo, formula] : pairs_) {
    SheetRow r;
    r.memo = memo;
    r.formula = formula;
    const int key = write(std::move(r));
    if (first == 0) first = key;
  }
  setTotalDone(Total::JU);
  write(subtotal("JU", first, lastKey()));
}

// Builds the formula from the flags of the earlier totals, so they must all be settled by now. NZ
// and GZ are named without a test; the other names appear only when their rows exist.
void EarthworkImport::backfill() {
  blankRow();
  headingRow("埋戻し");
  std::string f = "NZ";
  if (totalDone(Total::ND)) f += "+ND";
  const std::pair<Total, const char*> beds[] = {{Total::SZ, "SZ"}, {Total::JF, "JF"}, {Total::JD, "JD"}};
  // The bedding above ground level was never dug out, so JU is taken off the bedding before that
  // is subtracted. With SZ and JF: NZ-(SZ+JF-JU)-GZ, and without JU: NZ-SZ-JF-GZ.
  if (totalDone(Total::JU)) {
    std::string group;
    for (const auto& [t, name] : beds)
      if (totalDone(t)) group += (group.empty() ? "" : "+") + std::string(name);
    f += "-(" + group + "-JU)";
  } else {
    for (const auto& [t, name] : beds)
      if (totalDone(t)) f += "-" + std::string(name);
  }
  f += "-GZ";
  if (written(Written::RP)) f += "-RP";
  if (totalDone(Total::KM)) f += "-KM";
  SheetRow r;
  r.memo = "    (根切り-地下構築物他)";
  r.formula = f;
  // Names the result U for surplus().
  r.symbol = "=U";
  r.unit = "m3";
  r.element = 6;
  r.account = 20;
  write(std::move(r));
}

// Writes a row for each slab whose top lies above its bedding. The settings file is tested first
// because settingMm would quietly turn a missing one into 0.
void EarthworkImport::fill() {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(settingsFile(), ec)) {
    prompt_.show({"", "土工事伏図ﾌｧｲﾙ [" + plan_ + ".ini] が見つかりません．", shell::PromptIcon::Exclamation});
    return;
  }
  const double e = settingMm("SoilStandInf", "EFlrRtESizeThk");
  const auto slabs = sectionSlabs();
  int first = 0;
  auto number = [](const std::string& s) { return std::strtod(s.c_str(), nullptr); };
  for (const FileLine& l : dk004_) {
    for (const auto& floor : plan_records_.floors) {
      // A line pairs with the floor records of its id that have division "0" and whose mark has
      // bedding kind 1. The length test covers fields 14 and 15, read further down.
      if (floor.size() < 16 || shell::trimSpaces(floor[0]) != shell::trimSpaces(l.field(1)) ||
          shell::trimSpaces(floor[1]) != "0" || slabBedKind(floor[3]) != 1)
        continue;
      const double t = slabListThickness(slabs, floor[3], floor[5]);
      const double c = number(l.field(4)), g = number(l.field(5)), level = number(l.field(3));
      // In exact decimals: a top exactly at the bedding's height has no fill.
      const Currency above = exactLength(level) - exactSum(t, c, g, e);
      // A level of 0.8 with slab 0.15, concrete 0.05, gravel 0.1 and no extra leaves 0.5 to fill;
      // 0 or less writes no row.
      if (!(above > Currency())) continue;
      if (first == 0) {
        blankRow();
        headingRow("盛土");
      }
      SheetRow r;
      r.memo = "    " + gridText(floor[7], floor[8], false) + "  S" + shell::trimSpaces(floor[3]);
      const double x = std::nearbyint(plan_link::leadingValue(floor[14])) / 1000;
      const double y = std::nearbyint(plan_link::leadingValue(floor[15])) / 1000;
      r.formula = threeDecimals(x) + "*" + threeDecimals(y) + "*" + threeDecimals(shell::Marume(above.toDouble(), 2, 0));
      const int key = write(std::move(r));
      if (first == 0) first = key;
      setWritten(Written::M);
    }
  }
  // The M flag tells surplus() that the name M exists, so fill() has to run first.
  if (written(Written::M)) write(subtotal("M", first, lastKey(), 5, 20));
}

// With everything hauled away the formula is the whole excavation; otherwise the backfill U, and
// the fill M when there is one, stay on site: NZ+ND-U-M. Needs U from backfill().
void EarthworkImport::surplus() {
  blankRow();
  headingRow("建設発生土");
  SheetRow r;
  r.formula = totalDone(Total::ND) ? "NZ+ND" : "NZ";
  if (options_.surplus == 1)
    r.memo = "      全量場外処分";
  else
    r.formula += written(Written::M) ? "-U-M" : "-U";
  r.unit = "m3";
  r.element = 6;
  r.account = 20;
  write(std::move(r));
}

void EarthworkImport::retaining() {
  struct Outline {
    std::string name;
    double length, depth;
  };
  std::vector<Outline> outlines;
  // Sorting by name brings outlines of one name together, which the grouping below relies on.
  db_.each("SELECT 名称, 周長, 深さ FROM 土工事総掘ＣＳＶ WHERE 空ｍ３ = 0 AND 山止 = 1 ORDER BY 名称, キー", {},
           [&](const platform::db::RowView& v) {
             outlines.push_back({asText(v[0]), asDouble(v[1]), asDouble(v[2])});
             return true;
           });
  if (outlines.empty()) return;
  blankRow();
  headingRow("山留め");
  std::string group = " ";  // no name trims to one blank, so the first outline opens a group
  int groupFirst = 0;
  // Must run before the next group's first row is written, while lastKey() is still the last row
  // of this group and the group's name is unchanged.
  auto close = [&] {
    SheetRow s;
    s.memo = "    （計）" + group;
    s.unit = "㎡";
    s.from = std::to_string(groupFirst);
    s.to = std::to_string(lastKey());
    s.element = 6;
    s.account = 20;
    write(std::move(s));
  };
  for (std::size_t i = 0; i < outlines.size(); ++i) {
    const Outline& o = outlines[i];
    const std::string n = shell::trimSpaces(o.name);
    const bool opens = n != group;
    if (i > 0 && opens) close();
    SheetRow r;
    // Only the first row of a group shows the name.
    r.memo = opens ? "    " + o.name : "    ";
    r.formula = threeDecimals(shell::Marume(o.length, 3, 0)) + "*" + threeDecimals(shell::Marume(o.depth, 3, 0));
    r.unit = "㎡";
    const int key = write(std::move(r));
    if (opens) groupFirst = key;
    group = n;
    setWritten(Written::Retaining);
  }
  // No later outline closes the last group, so it is closed here; the early return above ensures
  // there is one.
  close();
}

// The blank row is written even without a master database; the memo rows, one per entry, need it.
void EarthworkImport::additionalItems() {
  blankRow();
  if (!master_) return;
  master_->each("SELECT メモ FROM 追加明細マスター ORDER BY キー", {}, [&](const platform::db::RowView& v) {
    SheetRow r;
    r.memo = asText(v[0]);
    write(std::move(r));
    return true;
  });
}

}  // namespace estimator::earthwork::plan_import
