#include "estimator/checks/check_text.h"
#include "estimator/checks/initial_check.h"

#include <cstdio>
#include <map>
#include <tuple>

#include "estimator/checks/mark_index.h"
#include "estimator/checks/settings.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "platform/text/width.h"

namespace estimator::checks {

using platform::db::Connection;

namespace {

std::string seq4(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%4d", n);
  return buf;
}

void fillStoreyLists(const std::vector<shell::lookups::StoreyRow>& rows, StoreyLists& lists) {
  using shell::lookups::StoreyColumn;
  lists = {};
  for (const shell::lookups::StoreyRow& row : rows) {
    if (!isBlank(row.vertical())) lists.vertical.push_back(row.vertical());
    lists.horizontal.push_back(row.horizontalName());
    lists.verticalConcrete.push_back(row.text(StoreyColumn::ConcreteVertical));
    lists.horizontalConcrete.push_back(row.text(StoreyColumn::ConcreteHorizontal));
  }
  if (lists.vertical.empty()) lists.vertical.emplace_back();
}

// Reports every index row that shares element, storey and mark (case and width aside) with
// another, once per list row and code. The records are in that order, so the rows sharing a key
// are next to each other. False when the user cancelled.
bool duplicateMarks(CheckContext& ctx) {
  const MarkTables& marks = ctx.state.marks;
  const std::size_t n = marks.total();
  std::size_t seen = 0;
  return marks.each([&](const MarkEntry& r, bool repeated) {
    ctx.Progress_Set(static_cast<int>(70 + 30 * ++seen / n), kInitialCheckCaption);
    if (ctx.cancelled()) return false;
    if (!repeated) return true;
    const std::string code = duplicateMarkCode(r.部位コード, r.階コード);
    if (code.empty()) return true;
    const std::string_view category = marks.区分(r);
    const int seq = static_cast<int>(marks.ＳＥＱ(r).floorWhole());
    if (!ctx.errors.written(category, seq, effectiveCode(category, code))) ctx.add(category, seq4(seq), code);
    return true;
  });
}

// An anchorage type of 0 in any chosen combination of concrete strength and bar material.
void anchorageTypes(CheckContext& ctx) {
  bool zero[4] = {false, false, false, false};
  for (auto row : ctx.project.query(
           "SELECT Ｓ１タイプ, Ｓ２タイプ, Ｓ３タイプ, Ｓ４タイプ FROM 物件概要４ "
           "WHERE コンクリート強度 IN (SELECT コンクリート強度 FROM 物件概要３コンクリート WHERE 選択区分 = 1) "
           "AND 材種コード IN (SELECT 材種コード FROM 物件概要３鉄筋 WHERE 選択区分 = 1)"))
    for (std::size_t i = 0; i < 4; ++i)
      if (!platform::db::isNull(row[i]) && platform::db::asInt(row[i]) == 0) zero[i] = true;
  static const char* const codes[] = {"A00010", "A00020", "A00030", "A00040"};
  for (std::size_t i = 0; i < 4; ++i)
    if (zero[i]) ctx.add(" ", "    ", codes[i]);
}

}  // namespace

std::string duplicateMarkCode(int code, int storey) {
  switch (code) {
    case 1: return "B10010";
    case 2: return "S10010";
    case 3: return "G10010";
    case 4: return "G10020";
    case 5: return "W30010";
    case 6: return "C10330";
    case 7: return "G10030";
    case 8: return "G10040";
    case 9: return "S10020";
    case 10: return storey != 0 ? "W10010" : "W50010";
    case 11: return "X10010";
    case 13: return "S40490";
    case 14: return "R10010";
    case 99: return "G50010";
    default: break;
  }
  if (code >= 21 && code <= 35) return "Z10820";
  return "";
}

void Syoki_Check(CheckContext& ctx) {
  Connection& db = ctx.project;
  ctx.Progress_Set(51, kInitialCheckCaption);
  db.exec("DELETE FROM 記号リスト索引");
  db.exec("DELETE FROM エラーリスト");
  ctx.Progress_Set(52, kInitialCheckCaption);
  if (ctx.cancelled()) return;
  const std::vector<shell::lookups::StoreyRow> storeys = shell::lookups::readStoreys(db);
  if (storeys.empty()) return;  // the storey-table check reports the empty table
  ctx.Progress_Set(53, kInitialCheckCaption);
  if (ctx.cancelled()) return;
  fillStoreyLists(storeys, ctx.state.storeys);
  ctx.Progress_Set(55, kInitialCheckCaption);
  if (ctx.cancelled()) return;

  // The tables take the index as it is built, nothing before it; a cancel before it is whole
  // leaves them empty.
  MarkTables& marks = ctx.state.marks;
  marks.reset();
  long count = 0;
  for (const auto& list : indexedLists()) {
    if (list.testsStop && ctx.cancelled()) return marks.reset();
    ctx.Progress_Set(list.progress, kInitialCheckCaption);
    count += buildMarkIndex(ctx, list.list);
  }
  ctx.Progress_Set(68, kInitialCheckCaption);
  if (ctx.cancelled()) return marks.reset();

  if (count > 0) {
    ctx.Progress_Set(70, kInitialCheckCaption);
    marks.putInIndexOrder();
    if (!duplicateMarks(ctx)) return;
  }
  anchorageTypes(ctx);
}

void Syoki_Main(CheckContext& ctx, bool international) {
  Syoki_Syori(ctx, international);
  if (ctx.cancelled()) return;
  Syoki_Check(ctx);
}

}  // namespace estimator::checks
