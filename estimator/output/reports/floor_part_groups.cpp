/*
 * Turns the sorted rows of the floor and part query into printable groups, one at a time, and
 * turns each line of a group into its field texts. open() must run before next(), which collects
 * rows until a group key changes, sums the quantities per kind as it goes and then lists the lines
 * to print. These lines hold only indexes into the group's elements, so floorPartTexts() must be
 * given the same group that next() filled together with them. An index past the end of one kind
 * leaves that kind's fields empty.
 */
#include "estimator/output/reports/floor_part_groups.h"

#include <algorithm>

#include "estimator/output/queries/total_queries.h"
#include "estimator/output/reports/report_support.h"

namespace estimator::output::reports {

using queries::NullToStr;
using queries::NullToVal;

namespace {

std::string named(const queries::MaterialNames& names, const char* table, const platform::db::Value& code) {
  // A code without a name gives an empty text, so that no empty brackets are printed.
  const std::string n = names.Zaisyu_Name(table, code);
  return n.empty() ? "" : "(" + n + ")";
}

constexpr const char* kQuantity = "0.00;-0.00;";
constexpr const char* kJoints = "0.0;-0.0;";

}  // namespace

std::size_t FloorPartElement::lines() const {
  // The 1 keeps an element visible whose rows all have kinds this report leaves out: it still gets
  // one line with its name.
  return std::max({concrete.size(), formwork.size(), rebar.size(), joints.size(), std::size_t{1}});
}

bool FloorPartGroups::open(platform::db::Connection& project, const queries::PrintSettings& settings,
                           const queries::MaterialNames& materials, bool international) {
  // Only the address is kept, so the caller's names must outlive every later call of next().
  materials_ = &materials;
  international_ = international;
  mixed_ = settings.pcOption == 1;
  return rows_.open(project, queries::SQL_FloorPartTotal(settings));
}

bool FloorPartGroups::next(FloorPartGroup& group, std::vector<FloorPartLine>& lines) {
  group = FloorPartGroup{};
  lines.clear();
  bool started = false;
  const queries::MaterialNames& materialNames = *materials_;
  // The loop stops without advancing when a row belongs to another group, so that row is still
  // current and opens the next call's group.
  for (; rows_.atRow(); rows_->advance()) {
    const auto r = rows_->row();
    const int division = static_cast<int>(NullToVal(r["躯体区分コード"]));
    const int floor = static_cast<int>(NullToVal(r["階コード"]));
    const int pc = static_cast<int>(NullToVal(r["PC区分コード"]));
    const int code = static_cast<int>(NullToVal(r["部位コード"]));
    FloorPartGroup& g = group;
    if (!started) {
      started = true;
      g.division = division;
      g.pc = pc;
      g.floor = floor;
      g.divisionName = NullToStr(r["躯体区分名称"]);
      g.floorName = NullToStr(r["階垂直"]);
      g.pcLabel = NullToStr(r["PC区分名称"]);
    } else if (g.division != division || g.floor != floor || (!mixed_ && g.pc != pc)) {
      break;
    }
    // Only the last element is compared, so the rows of an element must follow each other. In
    // mixed mode the RC and PC rows of one code become two elements; otherwise the PC division is
    // the same throughout the group.
    if (g.elements.empty() || g.elements.back().code != code || (mixed_ && g.elements.back().pc != pc)) {
      FloorPartElement e;
      e.code = code;
      e.pc = pc;
      e.name = NullToStr(r["部位名称"]);
      e.pcLabel = NullToStr(r["PC区分名称"]);
      g.elements.push_back(std::move(e));
    }
    FloorPartElement& e = g.elements.back();
    const int kind = static_cast<int>(NullToVal(r["部材コード"]));
    const double quantity = queries::money(r["数量"]).toDouble();
    // The values go in by position, the sixth being an empty placeholder; a changed order would
    // put a diameter in the wrong field.
    queries::SizeFields size{r["部材コード"],        r["鉄筋タイプ"],       r["鉄筋径"],      r["ガス圧径小"],
                             r["ガス圧径大"],        platform::db::Value{}, r["機械式鉄筋タイプ"], r["機械式径小"],
                             r["機械式径大"],        r["溶接継手鉄筋タイプ"], r["溶接継手径小"], r["溶接継手径大"]};
    switch (kind) {
      case 1:
        e.concrete.push_back({"", named(materialNames, "コンクリート", r["コンクリート強度"]), "", quantity, 0});
        g.concrete += quantity;
        break;
      case 2:
        e.formwork.push_back({"", named(materialNames, "型枠", r["型枠種別"]), "", quantity, 0});
        g.formwork += quantity;
        break;
      case 3:
        // The rebar entry alone carries a length, which is printed per line but not summed; the
        // group's total takes the quantity only.
        e.rebar.push_back({"", named(materialNames, "鉄筋", r["材種コード"]), queries::Tugite_Name(size, international_), quantity,
                           queries::money(r["鉄筋長さ"]).toDouble()});
        g.rebar += quantity;
        break;
      case 4:
      case 7:
      case 9:
        // The three joint kinds share one list in the order of their rows and one total; a gas
        // pressure joint has no material name.
        e.joints.push_back({kind == 4 ? "圧接" : kind == 7 ? "機械" : "溶接",
                            kind == 4   ? ""
                            : kind == 7 ? named(materialNames, "鉄筋", r["機械式材種コード"])
                                        : named(materialNames, "鉄筋", r["溶接継手材種コード"]),
                            queries::Tugite_Name(size, international_), quantity, 0});
        g.joints += quantity;
        break;
      default:
        break;  // welding and wire mesh are not part of this report
    }
  }
  if (!started) return false;
  const auto& elements = group.elements;
  for (std::size_t e = 0; e < elements.size(); ++e) {
    for (std::size_t i = 0; i < elements[e].lines(); ++i) lines.push_back({FloorPartLine::Kind::Element, e, i});
    // Two neighbours with the same code are the RC and PC parts of one element and stay together;
    // no blank line follows the last element.
    if (mixed_ && e + 1 < elements.size() && elements[e + 1].code != elements[e].code)
      lines.push_back({FloorPartLine::Kind::Separator, e, 0});
  }
  lines.push_back({FloorPartLine::Kind::Total, 0, 0});
  return true;
}

std::array<std::string, 15> floorPartTexts(const FloorPartGroup& g, const FloorPartLine& line, bool nameAgain, bool mixed,
                                           bool threeDecimals, int rebarUnit) {
  std::array<std::string, 15> t;
  const char* rebarFormat = threeDecimals ? "0.000;-0.000;" : "0.00;-0.00;";
  // With any other unit the weight stays empty on element and total lines alike, while the lengths
  // still print.
  const bool weights = rebarUnit == 0 || rebarUnit == 1;
  if (line.kind == FloorPartLine::Kind::Separator) return t;
  if (line.kind == FloorPartLine::Kind::Total) {
    t[1] = "合計";
    t[4] = fmt(g.concrete, kQuantity);
    t[6] = fmt(g.formwork, kQuantity);
    if (weights) t[10] = fmt(g.rebar, rebarFormat);
    t[14] = fmt(g.joints, kJoints);
    return t;
  }
  const FloorPartElement& e = g.elements[line.element];
  if (line.index == 0 || nameAgain) {
    // the PC part of an element in mixed mode shows only its label
    const bool repeat = !nameAgain && line.element > 0 && g.elements[line.element - 1].name == e.name;
    if (!repeat) t[1] = e.name;
    if (mixed) t[2] = e.pcLabel;
  }
  const std::size_t i = line.index;
  if (i < e.concrete.size()) {
    t[3] = e.concrete[i].name;
    t[4] = fmt(e.concrete[i].quantity, kQuantity);
  }
  if (i < e.formwork.size()) {
    t[5] = e.formwork[i].name;
    t[6] = fmt(e.formwork[i].quantity, kQuantity);
  }
  if (i < e.rebar.size()) {
    t[7] = e.rebar[i].name;
    t[8] = e.rebar[i].size;
    t[9] = fmt(e.rebar[i].length, kQuantity);
    if (weights) t[10] = fmt(e.rebar[i].quantity, rebarFormat);
  }
  if (i < e.joints.size()) {
    t[11] = e.joints[i].label;
    t[12] = e.joints[i].name;
    t[13] = e.joints[i].size;
    t[14] = fmt(e.joints[i].quantity, kJoints);
  }
  return t;
}

}  // namespace estimator::output::reports
