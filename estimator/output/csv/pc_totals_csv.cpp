/*
 * Reads the precast totals into groups, marks and their materials, then writes each mark as a
 * block of lines with concrete, formwork, bars and joints next to each other. Rows are folded by
 * comparing them with the last group and mark, so the query's order decides the blocks. While
 * reading, the bars of the storey subtotals are also added up per group; while writing, that
 * summary replaces the bar weights of the element's total. For this reason no line is written
 * before all rows are read.
 */
#include "estimator/output/csv/pc_totals_csv.h"

#include "estimator/output/queries/pc_queries.h"
#include "estimator/output/queries/value_helpers.h"
#include "estimator/output/reports/material_columns.h"
#include "estimator/output/reports/report_support.h"
#include "estimator/output/reports/report_text.h"
#include "estimator/shell/rounding.h"

namespace estimator::output::csv {

using queries::NullToStr;
using queries::NullToVal;

namespace {

struct PcItem {
  std::string label;
  double quantity = 0;
};
// The weight is already in the unit of the report and rounded to two decimals; the material code
// and type serve for comparison, while label and size are what is written.
struct Bar {
  std::string label, size, material;
  double length = 0, weight = 0;
  int type = 0;
  // The label is not compared; material code, type and size decide whether two bars are added
  // together.
  bool same(const Bar& o) const { return material == o.material && type == o.type && size == o.size; }
};
struct Joint {
  std::string kind, label, size;
  double quantity = 0;
};
// Also stands for a subtotal or total record, told apart by its type. The four lists are
// independent and may differ in length.
struct Mark {
  std::string storey, mark, code;
  int count = 0, type = 0;  // 0 a mark, 1 a storey's subtotal, 2 the element's total
  std::vector<PcItem> concrete, formwork;
  std::vector<Bar> bars;
  std::vector<Joint> joints;
  // The longest list sets the height, with one more line for the bar sum of a subtotal or total:
  // two concretes and three bars take four lines in a subtotal but three in a plain mark. A mark
  // with empty lists still takes one line, which carries its name and count.
  std::size_t lines() const {
    const std::size_t barLines = bars.size() + (type != 0 && !bars.empty() ? 1 : 0);
    return std::max({concrete.size(), formwork.size(), barLines, joints.size(), std::size_t{1}});
  }
};
struct PcGroup {
  std::string divisionName, elementName, division, element;
  std::vector<Mark> marks;
  std::vector<Bar> summary;  // the storey subtotals' bars added up
};

double round(double v, int digits) { return shell::Marume(v, digits, shell::kRoundHalfUp); }
// a zero quantity is an empty field
std::string quantity(double v, const char* format) { return v == 0 ? std::string() : reports::fmt(v, format); }
std::string orBlank(const std::string& s) { return s.empty() ? " " : s; }

}  // namespace

bool writePcTotalsCsv(platform::db::Connection& project, const shell::element_names::ElementNames& names,
                      const queries::PrintSettings& settings, int divisionCount, CsvFile& out) {
  const auto rows = queries::open(project, queries::SQL_PcCalculate("ＰＣ集計表", settings, false));
  if (rows.size() == 0) return false;
  const int unit = reports::rebarTotalUnit(project);
  const bool threeDecimals = reports::rebarDecimals(project) == 1;
  const bool international = reports::internationalRebar(project);
  queries::MaterialNames materials;
  reports::loadMaterialNames(project, materials);
  std::vector<PcGroup> groups;
  for (const auto r : rows) {
    const std::string division = NullToStr(r["躯体区分コード"]), element = NullToStr(r["部位コード"]);
    if (groups.empty() || groups.back().division != division || groups.back().element != element)
      groups.push_back({NullToStr(r["躯体区分名称"]), NullToStr(r["部位名称"]), division, element, {}, {}});
    PcGroup& g = groups.back();
    const std::string storeyCode = NullToStr(r["階コード"]), markName = NullToStr(r["記号"]);
    // Storey code and mark name together open a new mark; count and record type are taken from its
    // first row only.
    if (g.marks.empty() || g.marks.back().code != storeyCode || g.marks.back().mark != markName)
      g.marks.push_back({NullToStr(r["階垂直"]), markName, storeyCode, static_cast<int>(NullToVal(r["台数"])),
                         static_cast<int>(NullToVal(r["レコードタイプ"])), {}, {}, {}, {}});
    Mark& m = g.marks.back();
    const int kind = static_cast<int>(NullToVal(r["部材コード"]));
    switch (kind) {
      case 1: m.concrete.push_back({reports::concreteGrade(materials, r), queries::money(r["コンクリート数量"]).toDouble()}); break;
      case 2: m.formwork.push_back({reports::formworkGrade(materials, r), queries::money(r["型枠数量"]).toDouble()}); break;
      case 3: {
        const double kg = NullToVal(r["鉄筋重量"]);
        // Unit 0 scales the weight by 0.001 before rounding, so 1234 becomes 1.23; other units
        // keep the value as read.
        Bar b{reports::barGrade(materials, r), reports::barSize(r, international), NullToStr(r["材種コード"]), queries::money(r["鉄筋数量"]).toDouble(),
              round(unit == 0 ? kg * 0.001 : kg, 2), static_cast<int>(NullToVal(r["鉄筋タイプ"]))};
        // Only storey subtotals feed the summary. Adding the plain marks or the total as well
        // would count the same bars more than once.
        if (m.type == 1) {
          auto it = std::find_if(g.summary.begin(), g.summary.end(), [&](const Bar& s) { return s.same(b); });
          if (it == g.summary.end())
            g.summary.push_back(b);
          else
            it->weight += b.weight, it->length += b.length;
        }
        m.bars.push_back(std::move(b));
        break;
      }
      case 4:
      case 7:
      case 9: {
        // The three joint kinds share one list, but each has its count in a column of its own, so
        // the column is chosen by kind.
        const reports::JointName j = reports::jointName(kind, materials, r, international);
        m.joints.push_back({j.kind, j.grade, j.size, queries::money(r[reports::jointCountColumn(kind)]).toDouble()});
        break;
      }
      default: break;
    }
  }
  const char* weightFormat = threeDecimals ? "0.000;-0.000;" : "0.00;-0.00;";
  for (PcGroup& g : groups) {
    out.line({queries::Kbn_Title(g.divisionName, -1, divisionCount)});
    out.line({reports::trimmed(g.elementName)});
    // Fifteen fields, the same number as in each line of the marks below; the two have to change
    // together.
    out.line({"階", "記号", "台数", "ｺﾝｸﾘｰﾄ （m3）", " ", "型枠", " ", "鉄筋", " ", "長さ （m）", unit == 2 ? " " : reports::weightHeading(unit),
              "継手 （か所）", " ", " ", " "});
    for (Mark& m : g.marks) {
      // the element's total weighs its bars as the storey subtotals did
      if (m.type == 2)
        for (Bar& b : m.bars) {
          // With subtotals of 1.004 and 1.004, each rounded to 1.00, the total shows 2.00 and not
          // the 2.01 its own 2.008 would give. A bar that no subtotal has keeps its own weight.
          const auto it = std::find_if(g.summary.begin(), g.summary.end(), [&](const Bar& s) { return s.same(b); });
          if (it != g.summary.end()) b.weight = it->weight;
        }
      double barSum = 0;
      // Added after the replacement above, so that the closing sum of a total agrees with the
      // weights shown over it.
      for (const Bar& b : m.bars) barSum += b.weight;
      for (std::size_t i = 0; i < m.lines(); ++i) {
        // Fields start as a single blank, and each list fills its own range only while it has
        // entries left.
        std::vector<std::string> f(15, " ");
        if (i == 0) {
          const std::string count = std::to_string(m.count);
          // An empty element code is read as 0, because stoi throws on an empty string.
          if (m.type == 0)
            f[0] = orBlank(m.storey), f[1] = orBlank(names.Bui_MojiByCode(static_cast<std::int16_t>(std::stoi(g.element.empty() ? "0" : g.element))) + m.mark);
          else
            f[1] = m.type == 1 ? "** " + reports::trimmed(m.storey) + "階計 **" : "** 合計 **";
          f[2] = count;
        }
        if (i < m.concrete.size()) f[3] = orBlank(m.concrete[i].label), f[4] = quantity(m.concrete[i].quantity, "0.00;-0.00;");
        if (i < m.formwork.size()) f[5] = orBlank(m.formwork[i].label), f[6] = quantity(m.formwork[i].quantity, "0.00;-0.00;");
        if (i < m.bars.size()) {
          const Bar& b = m.bars[i];
          f[7] = orBlank(b.label);
          f[8] = b.size;
          f[9] = quantity(round(b.length, 2), "0.00;-0.00;");
          f[10] = unit == 2 ? " " : quantity(round(b.weight, threeDecimals ? 3 : 2), weightFormat);
        } else if (i == m.bars.size() && !m.bars.empty() && m.type != 0) {
          // Falls on the line right after the last bar, the extra one counted in lines(); a
          // subtotal or total without bars has no such line.
          f[8] = "** 計 **";
          f[10] = unit == 2 ? " " : quantity(round(barSum, 2), weightFormat);
        }
        if (i < m.joints.size()) {
          const Joint& j = m.joints[i];
          f[11] = orBlank(j.kind), f[12] = orBlank(j.label), f[13] = j.size, f[14] = quantity(j.quantity, "0.0;-0.0;");
        }
        out.line(f);
      }
    }
  }
  return true;
}

}  // namespace estimator::output::csv
