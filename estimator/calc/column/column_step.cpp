#include <string>
#include <vector>

#include "estimator/calc/column/column_steps.h"
#include "estimator/calc/column/work_group.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::column {

namespace {

using platform::db::asText;

std::string rightAligned(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// 台数 of a line header (two characters): 1 when blank or 0; a text that is not a number or does
// not fit stops the step (it would wrap or stand in for a count no one typed).
int lineCount(const Value& v, const std::string& where) {
  const auto n = common::fieldNumber(asText(v), "台数", 0, common::widthLimit(2), where);
  if (!n || *n == 0) return 1;
  return static_cast<int>(*n);
}

// Leaves the rows of the line last expanded in 柱計算ワーク, as the run leaves them.
void keepWorkRows(platform::db::Connection& project, const std::vector<WorkRow>& rows) {
  project.exec("DELETE FROM 柱計算ワーク");
  std::string cols, params;
  for (std::size_t i = 0; i < kWorkColumns; ++i) {
    cols += (i ? ", " : "") + std::string(kWorkColumnNames[i]);
    params += (i ? ", ?" : "?") + std::to_string(i + 1);
  }
  auto insert = project.prepare("INSERT INTO 柱計算ワーク (" + cols + ") VALUES (" + params + ")");
  for (const WorkRow& r : rows) {
    for (std::size_t i = 0; i < kWorkColumns; ++i) insert.bind(static_cast<int>(i + 1), r[i]);
    insert.execute();
  }
}

void stepRow(ColumnRun& ctx) {
  const WorkRow& w = *ctx.row;
  const int kind = columnKind(w);
  for (int phase = kind == 3 ? 0 : 1; phase <= 1; ++phase) {
    ctx.phase = phase;
    Set_PCKubun(ctx, kind, phase);
    if (ctx.measures.concrete == 1 && kind != 5) Concrete_Keisan(ctx);
    if (ctx.measures.formwork == 1 && kind != 5) Katawaku_Keisan(ctx);
    if (phase == 1 && w.integer(work("高所分高さ")) > 0 && kind != 5) Kousyo_Keisan(ctx);
    Hasei_Add(ctx);
    if (ctx.measures.rebar == 1 && kind != 5) Tekkin_Keisan(ctx);
  }
}

}  // namespace

void Hashira_Keisan(ColumnRun& ctx, platform::progress::ProgressSink& progress) {
  const ListIndexes indexes(ctx.project, ctx.indexes);
  const auto takeoff =
      ctx.project.query("SELECT * FROM 柱拾い WHERE NOT (Ｔ = '*' AND substr(記号, 1, 1) = '*') ORDER BY キー");
  int barMax = 0;
  if (!takeoff.empty()) {
    barMax = static_cast<int>(shell::parseNumericText(takeoff[takeoff.size() - 1].text("ＳＥＱ")).value_or(0));
    progress.begin("柱計算", barMax, true);
  }
  WorkGroupBuilder builder(ctx, indexes);
  std::vector<WorkRow> rows;
  bool anyLine = false;
  std::size_t i = 0;
  const std::size_t n = takeoff.size();
  const auto tColumn = static_cast<std::size_t>(takeoff.columnIndex("Ｔ"));
  auto isHeader = [&](std::size_t k) { return asText(takeoff[k][tColumn]) == "T"; };
  // Rows before the first header belong to no line: left out, said and listed as the beam step does.
  std::size_t headless = 0;
  for (; i < n && !isHeader(i); ++i, ++headless) ctx.skip("C9", takeoff[i].text("ＳＥＱ"), "C90910");
  if (headless > 0) ctx.notes.push_back("見出し行のない柱の行 " + std::to_string(headless) + " 行は計算しません");
  while (i < n) {
    while (i < n && !isHeader(i)) ++i;
    if (i == n) break;
    const auto header = takeoff[i++];
    progress.setValue(static_cast<int>(shell::parseNumericText(header.text("ＳＥＱ")).value_or(0)));
    rows.clear();
    anyLine = true;
    ctx.lineName = header.text("記号") + header.text("通り名２");
    ctx.proofSeq = rightAligned(header.text("ＳＥＱ"), 4);
    // The header has no storey of its own: its fault is named at the line's first storey. A line
    // without rows writes nothing, so its count is not read.
    const bool hasRows = i < n && !isHeader(i);
    ctx.count = hasRows ? lineCount(header["台数"], common::markAndStorey(header.text("記号"), ctx.storeys.Kai_No(takeoff[i].text("階１"))))
                        : 1;
    ctx.stud = shell::Blank_Sp(header["間柱"]);
    builder.startLine({ctx.count, ctx.stud, shell::Blank_Sp(header["プレート柱脚"]), shell::Blank_Sp(header["プレート柱頭"])});
    int key = 1;
    while (i < n && !isHeader(i)) builder.addTakeoffRow(takeoff[i++], rows, key);
    builder.finish(rows);
    if (progress.cancelled()) break;
    if (rows.empty()) continue;
    ctx.lowestStorey = static_cast<int>(rows.front().integer(work("階")));
    for (std::size_t r = 0; r < rows.size(); ++r) {
      ctx.row = &rows[r];
      ctx.rowToSave = &rows[r];
      ctx.nextRow = r + 1 < rows.size() ? &rows[r + 1] : nullptr;
      ctx.previousRow = r > 0 ? &rows[r - 1] : nullptr;
      progress.item("階ｺｰﾄﾞ:" + std::to_string(rows[r].integer(work("階"))) + " 記号:" + rows[r].text(work("記号")) +
                    " 通り名:" + ctx.lineName);
      stepRow(ctx);
    }
    ctx.row = ctx.nextRow = ctx.previousRow = nullptr;
    ctx.rowToSave = nullptr;
  }
  if (anyLine) keepWorkRows(ctx.project, rows);
  progress.setValue(barMax);
}

}  // namespace estimator::calc::column
