/*
 * Turns a column's kind, with the phase for kind 3, into the two division codes kept in the run,
 * and reads that kind from a work row.
 */
#include "estimator/calc/column/column_steps.h"

namespace estimator::calc::column {

void Set_PCKubun(ColumnRun& ctx, int kind, int phase) {
  int division = -1, sub = -1;
  switch (kind) {
    case 1:
    case 4:
      division = 0;
      sub = 0;
      break;
    case 2:
      division = 1;
      sub = 2;
      break;
    case 3:
      division = phase == 0 ? 1 : 0;
      sub = phase == 0 ? 3 : 1;
      break;
    // Kind 5 passes columnKind but has no case here, so both codes stay -1.
    default:
      break;
  }
  ctx.pcDivision = division;
  ctx.pcSubDivision = sub;
}

int columnKind(const WorkRow& row) {
  // A null code counts as kind 1.
  if (row.isNull(work("柱種別コード"))) return 1;
  const std::int64_t kind = row.integer(work("柱種別コード"));
  if (kind < 1 || kind > 5)
    throw ColumnError("柱種別コード " + std::to_string(kind) + " は 1～5 ではありません（記号 " + row.text(work("記号")) +
                      "  階コード " + std::to_string(row.integer(work("階"))) + "）");
  return static_cast<int>(kind);
}

}  // namespace estimator::calc::column
