#include <optional>
#include <string>
#include <vector>

#include "estimator/calc/column/column_steps.h"
#include "estimator/calc/column/work_group.h"
#include "estimator/calc/common/takeoff_rows.h"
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
  // The take-off is read a piece at a time (a tall building's is tens of MB held whole); its
  // last row's ＳＥＱ sizes the progress first.
  const std::string from = " FROM 柱拾い WHERE NOT (Ｔ = '*' AND substr(記号, 1, 1) = '*')";
  const auto lastRow = ctx.project.query("SELECT ＳＥＱ" + from + " ORDER BY キー DESC LIMIT 1");
  int barMax = 0;
  if (!lastRow.empty()) {
    barMax = static_cast<int>(shell::parseNumericText(asText(lastRow[0][0])).value_or(0));
    progress.begin("柱計算", barMax, true);
  }
  platform::db::Statement takeoff = ctx.project.prepare("SELECT *" + from + " ORDER BY キー");
  const Rows columns = takeoff.noRows();
  const auto tColumn = static_cast<std::size_t>(columns.columnIndex("Ｔ"));
  WorkGroupBuilder builder(ctx, indexes);
  std::vector<WorkRow> rows;
  bool anyLine = false;
  // The header of the line being read, kept past its piece of the take-off: its 台数 is read at
  // the line's first row, whose storey names its fault.
  struct Header {
    std::string mark;
    Value count;
    LineHeader line;
    bool started = false;
  };
  std::optional<Header> header;
  // Rows before the first header belong to no line: left out, said and listed as the beam step does.
  std::size_t headless = 0;
  const auto finishLine = [&]() -> bool {
    if (!header) return true;
    if (!header->started) builder.startLine(header->line);
    builder.finish(rows);
    if (progress.cancelled()) return false;
    if (rows.empty()) return true;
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
    return true;
  };
  int key = 1;
  const bool read = common::forEachTakeoffRow(takeoff, [&](const Rows::Row& r, std::size_t) {
    if (asText(r[tColumn]) == "T") {
      if (!finishLine()) return false;
      if (!header && headless > 0) ctx.notes.push_back("見出し行のない柱の行 " + std::to_string(headless) + " 行は計算しません");
      progress.setValue(static_cast<int>(shell::parseNumericText(r.text("ＳＥＱ")).value_or(0)));
      rows.clear();
      anyLine = true;
      ctx.lineName = r.text("記号") + r.text("通り名２");
      ctx.proofSeq = rightAligned(r.text("ＳＥＱ"), 4);
      // A line without rows writes nothing, so its count is read at its first row.
      header = Header{r.text("記号"), r["台数"], {1, shell::Blank_Sp(r["間柱"]), shell::Blank_Sp(r["プレート柱脚"]), shell::Blank_Sp(r["プレート柱頭"])}};
      ctx.count = 1;
      ctx.stud = header->line.stud;
      key = 1;
      return true;
    }
    if (!header) {
      ctx.skip("C9", r.text("ＳＥＱ"), "C90910");
      ++headless;
      return true;
    }
    if (!header->started) {
      // The header has no storey of its own: its fault is named at the line's first storey.
      ctx.count = lineCount(header->count, common::markAndStorey(header->mark, ctx.storeys.Kai_No(r.text("階１"))));
      header->line.count = ctx.count;
      builder.startLine(header->line);
      header->started = true;
    }
    builder.addTakeoffRow(r, rows, key);
    return true;
  });
  if (read) {
    if (!header && headless > 0) ctx.notes.push_back("見出し行のない柱の行 " + std::to_string(headless) + " 行は計算しません");
    finishLine();
  }
  if (anyLine) keepWorkRows(ctx.project, rows);
  progress.setValue(barMax);
}

}  // namespace estimator::calc::column
