/*
 * Writes three CSV reports: the wall slit sheet, the wall slit totals and the end formwork table.
 * The sheet is written straight from its query, a line a row. The totals reuse the matrices the
 * printed report prepares and lay them out in fields. The end formwork table opens its rows first
 * and walks them with one index through nested runs of equal keys, so it depends on the order in
 * which the query delivers them. Each returns false before writing anything when it has no rows.
 */
#include "estimator/output/csv/wall_slits_csv.h"

#include "estimator/output/csv/report_state.h"
#include "estimator/output/print/print_run.h"
#include "estimator/output/queries/side_item_queries.h"
#include "estimator/output/queries/stock_length_queries.h"
#include "estimator/output/queries/value_helpers.h"
#include "estimator/output/reports/report_support.h"
#include "estimator/output/reports/report_text.h"
#include "estimator/output/reports/wall_slit_total.h"

namespace estimator::output::csv {

using queries::NullToStr;
using queries::NullToVal;

namespace {

constexpr const char* kCell = "0.00;-0.00; ";

// 階垂直, else 階水平, else "**" (each as stored when it is not blank)
std::string storeyName(const std::string& vertical, const std::string& horizontal) {
  // The blank test uses the trimmed text, but the name is returned with its blanks: a vertical
  // name of two blanks and a horizontal "2F" give "2F".
  return !reports::trimmed(vertical).empty() ? vertical : !reports::trimmed(horizontal).empty() ? horizontal : "**";
}

}  // namespace

bool writeWallSlitSheetCsv(platform::db::Connection& project, const queries::PrintSettings& settings, CsvFile& out) {
  Fields field;
  bool any = false;
  std::string lastStorey, lastDivision;
  queries::each(project, queries::SQL_WallSlit("壁スリット計算書", settings, std::nullopt), [&](const platform::db::RowView& r) {
    // The heading waits for the first row, so an empty result leaves the output untouched.
    if (!any) out.line({"区分", "階", "記号", "通り名", "垂直水平", "長さ", "個所", "計(m)", "壁厚", "スリット厚", "ID"});
    const std::string storey = NullToStr(field(r, "階コード")), division = NullToStr(field(r, "躯体区分コード"));
    // Must be worked out before any and the last codes are updated below. The codes are compared,
    // not the names, and the first row never counts as repeated.
    const bool repeated = any && storey == lastStorey && division == lastDivision;
    any = true;
    lastStorey = storey;
    lastDivision = division;
    // With 記号印刷 "1" the mark is printed as stored; otherwise it gets a prefix by element code, so
    // mark "1" becomes "BW 1" for code 5 and "W 1" for others.
    const std::string mark =
        NullToStr(field(r, "記号印刷")) == "1" ? NullToStr(field(r, "記号")) : (NullToVal(field(r, "部位コード")) == 5 ? "BW " : "W ") + NullToStr(field(r, "記号"));
    const double direction = NullToVal(field(r, "垂直水平"));
    const auto length = field(r, "長さ"), places = field(r, "個所");
    // An ID of 0 stands for none and leaves the field empty.
    const std::string id = NullToVal(field(r, "ＩＤコード")) == 0 ? std::string() : NullToStr(field(r, "ＩＤコード"));
    // On a repeated storey only the storey field is emptied; the division name stays on each line.
    // The metre total needs both length and places: 2.5 at 3 places gives 7.50, and a null in
    // either leaves it empty.
    out.line({NullToStr(field(r, "躯体区分名称")), repeated ? std::string() : storeyName(NullToStr(field(r, "階垂直")), NullToStr(field(r, "階水平"))), mark,
              NullToStr(field(r, "通り名")), direction == 0 ? "垂直" : direction == 1 ? "水平" : "", queries::Fmt_Val(length, "0.00"),
              plainNumber(NullToVal(places)),
              platform::db::isNull(length) || platform::db::isNull(places)
                  ? std::string()
                  : reports::fmt(queries::money(length).toDouble() * NullToVal(places), "0.00"),
              NullToStr(field(r, "壁厚")), NullToStr(field(r, "スリット厚")), id});
    return true;
  });
  return any;
}

bool writeWallSlitTotalCsv(platform::db::Connection& project, const shell::element_names::ElementNames& names,
                           const queries::PrintSettings& settings, CsvFile& out) {
  using Report = reports::WallSlitTotalReport;
  print::PrintState state = reportState(project, settings);
  print::PrintJob job{project, state, names};
  Report report;
  // prepare does the querying and adding up; the matrices are read only after it succeeds.
  if (!report.prepare(job)) return false;
  for (const Report::Matrix& m : report.matrices()) {
    // Field 0 of each line holds the row's caption, so column c of the matrix lands in field c + 1
    // throughout.
    const std::size_t width = m.columns.size() + 1;
    // An unnamed division still gets its line, empty, so the layout keeps the same number of
    // lines.
    out.line({m.unnamed ? std::string() : m.caption});
    std::vector<std::string> direction(width), wall(width), slit(width);
    wall[0] = "階＼壁厚";
    slit[0] = "階＼スリット厚";
    std::size_t lastVertical = 0;  // the field of the last vertical column, 0 when none
    for (std::size_t c = 0; c < m.columns.size(); ++c) {
      const Report::Group& g = m.groups[m.columns[c].group];
      // Direction and wall thickness are written just where they change, the slit thickness over
      // each column. A change of direction also repeats the wall thickness, even if the figure is
      // the same.
      const bool newDirection = c == 0 || m.groups[m.columns[c - 1].group].vertical != g.vertical;
      if (newDirection) direction[c + 1] = g.vertical ? "垂直" : "水平";
      const bool newWall = c == 0 || newDirection || m.columns[c - 1].group != m.columns[c].group;
      if (newWall) wall[c + 1] = g.wall;
      slit[c + 1] = m.columns[c].slit;
      if (g.vertical) lastVertical = c + 1;
    }
    out.line(direction);
    out.line(wall);
    out.line(slit);
    for (std::size_t f = 0; f < m.floors.size(); ++f) {
      std::vector<std::string> line{m.floors[f]};
      for (double v : m.cells[f]) line.push_back(reports::fmt(v, kCell));
      out.line(line);
    }
    out.emptyLine();
    std::vector<std::string> columns(width), groups(width), directions(width);
    columns[0] = "小　計";
    groups[0] = "中　計";
    directions[0] = "合　計";
    for (std::size_t c = 0; c < m.columns.size(); ++c) columns[c + 1] = reports::fmt(m.columns[c].total, kCell);
    // A group's total stands under its last column. The pointer difference is the group's index;
    // comparing it with the group of that column skips a group that has no column of its own.
    for (const Report::Group& g : m.groups)
      if (!m.columns.empty() && m.columns[g.lastColumn].group == static_cast<std::size_t>(&g - m.groups.data()))
        groups[g.lastColumn + 1] = reports::fmt(g.total, kCell);
    // This places the totals on the footing that vertical columns precede horizontal ones. With
    // two vertical columns and one horizontal, width is 4 and lastVertical 2: the vertical total
    // goes to field 2, the horizontal one to field 3. With three vertical columns 3 + 1 < 4 fails
    // and no horizontal total is written.
    if (lastVertical > 0) directions[lastVertical] = reports::fmt(m.vertical, kCell);
    // the horizontal total under the last column, when there are horizontal columns
    if (lastVertical + 1 < width) directions[width - 1] = reports::fmt(m.horizontal, kCell);
    out.line(columns);
    out.line(groups);
    out.line(directions);
  }
  return true;
}

bool writeEndFormworkCsv(platform::db::Connection& project, const shell::element_names::ElementNames& names,
                         const queries::PrintSettings& settings, CsvFile& out) {
  const auto outline = project.query("SELECT 減分型枠接続 FROM 物件概要６ LIMIT 1");
  // Used here for the column heading alone, 0 when the table has no row; the excess areas come
  // from the query.
  const double threshold = outline.empty() ? 0 : NullToVal(outline[0][0]);
  queries::MaterialNames materials;
  reports::loadMaterialNames(project, materials);
  // under 総合計 too a block holds one division's rows: a group never adds up two divisions
  const auto rows = queries::open(project, queries::SQL_SmallFrame("小口型枠集計", settings, queries::GrandTotalOrder::ByDivision));
  if (rows.size() == 0) return false;
  // a name of blanks is a name: headed as the other reports head it, by the selected divisions' count
  const int divisionCount = reportState(project, settings).divisionCount;
  Fields field;
  // The keys are kept as text and compared for equality only; division joins two codes with a bar,
  // so that 1 and 23 cannot be mistaken for 12 and 3.
  struct Keys {
    std::string division, element, storey, connected, kind;
  };
  const auto keysOf = [&](std::size_t i) {
    const auto r = rows[i];
    // the division printed (999 for 総合計) and the one the row comes from
    return Keys{NullToStr(field(r, "集計躯体区分コード")) + "|" + NullToStr(field(r, "躯体区分コード")), NullToStr(field(r, "集計先部位コード")),
                NullToStr(field(r, "階コード")), NullToStr(field(r, "接続部位コード")), NullToStr(field(r, "型枠種別"))};
  };
  // Checked before asking for the element's storey setting; a code that is not in the names takes
  // 0 and so shows the vertical storey name.
  const auto known = [&](int code) {
    for (const auto& e : names.entries())
      if (e.code == code) return true;
    return false;
  };
  std::size_t i = 0;
  // Both inner loops advance the same index. A block's keys are taken from the current row, so
  // each pass consumes at least one row and the loop ends.
  while (i < rows.size()) {
    // a block: one division and receiving element
    const Keys block = keysOf(i);
    const auto head = rows[i];
    const std::string divisionName = NullToStr(field(head, "躯体区分名称"));
    out.line({divisionName.empty() ? std::string() : queries::Kbn_Title(divisionName, -1, divisionCount)});
    const int element = static_cast<int>(NullToVal(field(head, "集計先部位コード")));
    out.line({withoutBlanks(names.Bui_NameByCode(static_cast<std::int16_t>(element)))});
    out.line({"階", "接続部位", "型枠種別", "記号", "通り名", reports::fmt(threshold, "0.0") + "㎡超面積", "個所", "倍数", "面積(㎡)"});
    const int vh = known(element) ? names.Bui_VHByCode(static_cast<std::int16_t>(element)) : 0;
    // Kept across the groups of a block, so a storey or connection that continues after a "(計)"
    // line is not printed again; a new block starts afresh.
    std::string lastStorey = "0", lastConnected = "0", lastKind;
    while (i < rows.size() && keysOf(i).division == block.division && keysOf(i).element == block.element) {
      const Keys group = keysOf(i);
      double sum = 0;
      // One run of equal keys, added up into sum. If the same keys came back later in the block,
      // they would form a second run with its own "(計)".
      for (; i < rows.size(); ++i) {
        const Keys k = keysOf(i);
        if (k.division != group.division || k.element != group.element || k.storey != group.storey || k.connected != group.connected ||
            k.kind != group.kind)
          break;
        const auto r = rows[i];
        // Each level includes the one above: a new storey prints the connection and the kind again
        // even when their codes are unchanged.
        const bool newStorey = k.storey != lastStorey;
        const bool newConnected = newStorey || k.connected != lastConnected;
        const bool newKind = newConnected || k.kind != lastKind;
        const std::string vertical = NullToStr(field(r, "階垂直")), horizontal = NullToStr(field(r, "階水平"));
        // Setting 0 takes the vertical name, 1 the horizontal one or the vertical if that is
        // blank, and any other value shows "**".
        const std::string storey = vh == 0 ? vertical : vh == 1 ? (reports::trimmed(horizontal).empty() ? vertical : horizontal) : "**";
        const std::string letters =
            reports::trimmed(names.Bui_MojiByCode(static_cast<std::int16_t>(NullToVal(field(r, "接続部位コード")))));
        out.line({newStorey ? storey : " ", newConnected ? "*" + letters : " ", newKind ? materials.Zaisyu_Name("型枠", field(r, "型枠種別")) : " ",
                  letters + NullToStr(field(r, "記号")), NullToStr(field(r, "通り名称")), queries::Fmt_Val(field(r, "超面積"), "0.00"), plainNumber(NullToVal(field(r, "個所"))),
                  plainNumber(NullToVal(field(r, "倍数"))), queries::Fmt_Val(field(r, "合計面積"), "0.00")});
        // Adds the stored area, not the two-decimal text on the line, so the printed figures may
        // not add up to the last digit.
        sum += queries::money(field(r, "合計面積")).toDouble();
        lastStorey = k.storey;
        lastConnected = k.connected;
        lastKind = k.kind;
      }
      // Seven blanks put "(計)" in the eighth field and the sum in the ninth, under the area.
      out.line({" ", " ", " ", " ", " ", " ", " ", "(計)", reports::fmt(sum, "0.00")});
    }
    if (i < rows.size()) out.emptyLine();
  }
  return true;
}

}  // namespace estimator::output::csv
