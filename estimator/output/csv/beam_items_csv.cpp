/*
 * Writes five beam and formwork reports through one routine, driven by a layout table more than by
 * branches. The report kind picks a query and a Form, which names the heading, the columns to read
 * and the group levels to subtotal. The rows are read whole first, since groups are found by
 * comparing rows by index; groupedLines then calls back for the rows and for closing groups, and
 * the sums gathered on the way go out on the subtotal lines.
 */
#include "estimator/output/csv/beam_items_csv.h"

#include "estimator/output/queries/side_item_queries.h"
#include "estimator/output/queries/stock_length_queries.h"
#include "estimator/output/queries/value_helpers.h"
#include "estimator/output/reports/grouped_lines.h"
#include "estimator/output/reports/report_support.h"

namespace estimator::output::csv {

using queries::NullToStr;
using queries::NullToVal;

namespace {

// One report's layout. The heading must be three longer than numbers, for the division, storey and
// mark fields written before them, and groups and labels must match in length, as both are indexed
// by the group level.
struct Form {
  std::vector<std::string> heading;
  std::vector<const char*> numbers;  // the columns after the mark, in file order
  std::vector<const char*> groups;   // code columns a subtotal closes, outermost first
  std::vector<const char*> labels;   // a label a group level
};

Form formOf(BeamItems which) {
  switch (which) {
    case BeamItems::HairpinSheet:
    case BeamItems::TrestleSheet:
      // No groups, so these two sheets get detail lines and no subtotals.
      return {{"区分", "階", "記号", "通り名", "梁巾", "梁成", "個数"}, {"通り名", "梁巾", "梁成", "個数"}, {}, {}};
    case BeamItems::HairpinTotal:
      return {{"区分", "階", "記号", "梁成", "個数"}, {"梁成", "個数"}, {"躯体区分コード", "階コード"}, {"( 合計 )", "( 計 )"}};
    case BeamItems::TrestleTotal:
      return {{"区分", "階", "記号", "梁巾", "梁成", "個数"}, {"梁巾", "梁成", "個数"}, {"躯体区分コード", "階コード"}, {"( 合計 )", "( 計 )"}};
    case BeamItems::HighPlaceTotal:
      break;
  }
  return {{"区分", "階", "部位記号", "通り名", "計算式", "数量"},
          {"通り名", "計算式", "数量"},
          {"躯体区分コード", "階コード", "部位コード"},
          {"( 合計 )", "( 階計 )", "( 部位計 )"}};
}

queries::Query queryOf(const queries::PrintSettings& s, BeamItems which) {
  switch (which) {
    case BeamItems::HairpinSheet: return queries::SQL_HairpinCalc(s, std::nullopt);
    case BeamItems::HairpinTotal: return queries::SQL_HairpinTotal(s, std::nullopt);
    case BeamItems::TrestleSheet: return queries::SQL_TrestleCalc(s, std::nullopt);
    case BeamItems::TrestleTotal: return queries::SQL_TrestleTotal(s, std::nullopt);
    case BeamItems::HighPlaceTotal: break;
  }
  return queries::SQL_KosyoTotal(s);
}

}  // namespace

bool writeBeamItemsCsv(platform::db::Connection& project, const shell::element_names::ElementNames& names,
                       const queries::PrintSettings& settings, BeamItems which, CsvFile& out) {
  const platform::db::Rows rows = queries::open(project, queryOf(settings, which));
  Fields field;
  if (rows.size() == 0) return false;
  const Form form = formOf(which);
  const bool highPlace = which == BeamItems::HighPlaceTotal;
  // a field after the mark: the high-place quantity in two decimals, texts as they are, numbers plain
  const auto number = [&](const platform::db::Rows::Row& r, const char* column) {
    // Grid line and formula are texts and must skip the number conversion.
    const std::string c = column;
    if (c == "通り名" || c == "計算式") return NullToStr(field(r, column));
    if (highPlace) return queries::Fmt_Val(field(r, column), "0.00");
    return plainNumber(numberOf(field(r, column)));
  };
  const auto sum = [&](double v) { return highPlace ? reports::fmt(v, "0.00") : plainNumber(v); };
  // the subtotal's label stands in the column before the sum, under the mark's fields
  const std::size_t width = form.heading.size();
  out.line(form.heading);
  reports::GroupSums<> sums(form.groups.size());
  const char* quantity = highPlace ? "数量" : "個数";
  const auto sameGroup = [&](std::size_t level, std::size_t a, std::size_t b) {
    return NullToStr(field(rows[a], form.groups[level])) == NullToStr(field(rows[b], form.groups[level]));
  };
  reports::groupedLines(
      rows.size(), form.groups.size(), sameGroup,
      [&](std::size_t i) {
        const auto r = rows[i];
        std::vector<std::string> f{NullToStr(field(r, "躯体区分名称")), NullToStr(field(r, "階垂直")),
                                   names.Bui_MojiByCode(static_cast<std::int16_t>(NullToVal(field(r, "部位コード")))) + NullToStr(field(r, "記号"))};
        for (const char* c : form.numbers) f.push_back(number(r, c));
        out.line(f);
        // Adds the row's value, not its printed text, so rounding doesn't pile up: two rows of
        // 1.004 print 1.00 each, their subtotal 2.01.
        sums.add(numberOf(field(r, quantity)));
      },
      [&](std::size_t level) {
        std::vector<std::string> f(width);
        // A HairpinTotal line has 5 fields, so its label is in field 3 and its sum in 4, counted
        // from 0. The high-place label keeps to 3, under 通り名, and leaves 計算式 empty before the sum
        // in 5.
        const std::size_t label = highPlace ? 3 : width - 2;
        f[label] = form.labels[level];
        f[width - 1] = sum(sums.take(level));
        out.line(f);
      });
  return true;
}

}  // namespace estimator::output::csv
