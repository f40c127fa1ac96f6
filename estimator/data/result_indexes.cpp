#include "estimator/data/result_indexes.h"
#include "platform/db/transaction_scope.h"

#include <optional>
#include <string>

namespace estimator::data {

namespace {

// The order's own columns, and the division so that a sheet run by division skips the other
// divisions' rows in the index; the PC division and the kind last, so that what the mark totals
// ask of the divisions is read from the index alone.
constexpr const char* kSheetIndexColumns = "(部位コード, 階コード, 拾い用紙番号, プルーフＳＥＱ, 連番, 通り名称, 躯体区分コード, PC区分コード, 部材コード)";

}  // namespace

// The index is measured once when it is made (ANALYZE of this index alone): without a measure the
// engine takes an element for about ten rows and joins the storeys of each row by scanning them,
// where for thousands of rows it builds a lookup first. The measure is the shape of the table
// (rows per element and storey), which a new calculation hardly changes.
bool sheetIndexReady(platform::db::Connection& project) {
  // Only the embedded engine's reports read by parts through the index (readByParts); on the
  // server the report's own statement runs, and building the index there compares the text
  // type's keys of every row (a quarter of the server's whole run at 1/4 of the bench building)
  // and slows every later write of 計算.
  if (project.onServer()) return false;
  try {
    if (!project.query("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?1", {std::string(kSheetIndex)}).empty()) return true;
    platform::db::TransactionScope tx(project, platform::db::TxMode::Deferred);
    project.exec(std::string("CREATE INDEX IF NOT EXISTS ") + kSheetIndex + " ON 計算 " + kSheetIndexColumns);
    project.exec(std::string("ANALYZE ") + kSheetIndex);
    tx.commit();
    return true;
  } catch (const platform::db::Error&) {
    return false;
  }
}


}  // namespace estimator::data
