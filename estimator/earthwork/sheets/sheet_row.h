#pragma once
// One row of a hand take-off sheet as the editor's grid and the generators hold it: the entry
// fields as texts (from/to as typed, digits), the two outputs of the calculation, and the
// row's unit, element, account and bottom rule.
#include <optional>
#include <string>

namespace estimator::earthwork::sheets {

struct SheetRow {
  std::string memo;       // メモ (a memo beginning with a non-blank marks a heading)
  std::string formula;    // 計算式
  std::string from, to;   // 合計指示Ｓ / 合計指示Ｅ, "" when none
  std::string symbol;     // メモリ記号: "", "=X", "=XY" or "->"
  std::string attribute;  // 属性: a running-total group
  std::optional<double> result;     // 計算結果 (rows that define a memory symbol)
  std::optional<double> lineTotal;  // 行計
  std::string unit;                 // 単位
  int element = 0;                  // 部位コード 0..6 (F FG FB FS S Z)
  int account = 0;                  // 科目コード, 0 none
  bool bottomRule = false;          // 下罫線指示
  std::optional<int> pageBreak;     // 改頁指示 (generators write 0; nothing reads it)

  // True when the row holds nothing a save would keep.
  bool empty() const;
};

}  // namespace estimator::earthwork::sheets
