/*
 * Keeps one constant table of the printable reports and answers lookups, orders and names from it.
 * The other functions reach a report through reportCode, which uses the code as the index into the
 * table, so row position and code must agree. The table and the batch order are built once, on
 * first use, and handed out by reference; the one-by-one order and the texts are made anew at each
 * call.
 */
#include "estimator/output/print/report_codes.h"

#include <algorithm>

namespace estimator::output::print {

// Row n must hold code n, because reportCode indexes without searching. A row left out would still
// compile and leave an empty last entry with code 0. The flag rule differs by row: a stored 2
// ticks 計算書 (not 0) but not ＰＣ集計表 (must be 1).
const std::array<ReportCode, kReportCount>& reportCodes() {
  // code, caption, flag column, flag is 1, place, batch caption, frame, exterior, excel
  static const std::array<ReportCode, kReportCount> table{{
      {0, "物件概要", "物件概要", false, 1, "　物件概要印刷", "", false, false},
      {1, "部位別基準リスト", "部位別基準", false, 2, "　部位別基準リスト印刷", "", false, false},
      {2, "エラーリスト", "エラーリスト", false, 3, "　エラーリスト印刷", "", false, false},
      {3, "階構成表", "階構成表", false, 4, "　階構成表印刷", "", false, false},
      {4, "記号別チェックリスト", "予備数字９", false, 5, "　部位階記号別チェック表印刷", "", false, false},
      {5, "プルーフリスト", "プルーフリスト", false, 6, "　プルーフリスト印刷", "", false, false},
      {6, "部位別集計表", "部位別集計表", false, 7, "　部位別集計表印刷", "", false, true},
      {7, "部位別比較表", "部位別比較表", false, 8, "　部位別比較表印刷", "", false, false},
      {8, "階別集計表", "階別集計表", false, 9, "　階別集計表印刷", "", false, true},
      {9, "階別比較表", "階別比較表", false, 10, "　階別比較表印刷", "", false, false},
      {10, "部位階別集計表", "部位階別集計表", false, 11, "　部位階別集計表印刷", "", false, true},
      {11, "床資料リスト", "床資料リスト", false, 13, "　床資料リスト印刷", "", false, false},
      {12, "雑資料リスト", "雑資料リスト", false, 14, "　雑資料リスト印刷", "", false, false},
      {13, "小口型枠集計表", "小口型枠集計表", false, 15, "　小口型枠集計表印刷", "", false, false},
      {14, "壁スリット計算書", "予備数字２", false, 16, "　壁スリット計算書印刷", "", false, false},
      {15, "壁スリット集計表", "予備数字３", false, 17, "　壁スリット集計表印刷", "", false, false},
      {16, "定着プレート計算書", "予備文字１", true, 18, "　定着プレート計算書印刷", "", false, false},
      {17, "定着プレート集計表", "予備文字２", true, 19, "　定着プレート集計表印刷", "", false, false},
      {18, "階記号別集計表", "階記号別集計表", false, 21, "　階記号別集計表印刷", "", false, false},
      {19, "計算書", "計算書", false, 22, "　計算書印刷", "", false, true},
      {20, "部位別集計表", "予備数字１", false, 35, "　部位別集計表(定尺)印刷", "定尺", false, true},
      {21, "階別集計表", "予備数字６", false, 36, "　階別集計表(定尺)印刷", "定尺", false, true},
      {22, "部位階別集計表", "予備数字７", false, 37, "　部位階別集計表(定尺)印刷", "定尺", false, true},
      {23, "定尺集計表", "定尺集計表", false, 38, "　定尺集計表印刷", "定尺", false, false},
      {24, "階別部位別集計表", "階別部位別集計表", true, 12, "階別部位別集計表", "", false, true},
      {25, "ＰＣ集計表", "ＰＣ集計表", true, 20, "ＰＣ集計表", "", false, true},
      {26, "SRCかんざし筋計算書", "かんざし筋計算書", true, 23, "SRCかんざし筋計算書", "", false, false},
      {27, "SRCかんざし筋集計表", "かんざし筋集計表", true, 24, "SRCかんざし筋集計表", "", false, false},
      {28, "鉄筋架台計算書", "鉄筋架台計算書", true, 25, "鉄筋架台計算書", "", false, false},
      {29, "鉄筋架台集計表", "鉄筋架台集計表", true, 26, "鉄筋架台集計表", "", false, false},
      {30, "高所型枠集計表", "高所型枠集計表", true, 27, "高所型枠集計表", "", false, false},
      {31, "記号別階別集計表", "記号別階別集計表", true, 28, "記号別階別集計表", "", false, false},
      {32, "総合構造比率表(総合)", "総合構造比率表", true, 29, "総合構造比率表(総合)", "", false, true},
      {33, "総合構造比率表(階別)", "階別総合構造比率表", true, 30, "総合構造比率表(階別)", "", false, true},
      {34, "総合構造比率表(ＰＣ歩掛)", "ＰＣ歩掛総合構造比率表", true, 31, "総合構造比率表(ＰＣ歩掛)", "", false, true},
      {35, "ＲＣ躯体材料別集計表", "躯体材料別集計表", true, 32, "躯体材料別集計表", "", false, true},
      {36, "外構集計表", "外構集計表", true, 33, "外構集計表", "", true, true},
      {37, "外構計算書", "外構計算書", true, 34, "外構計算書", "", true, true},
  }};
  return table;
}

// The range check comes before the index, so -1 and 38 give nullptr and callers must test for it.
const ReportCode* reportCode(int code) {
  if (code < 0 || code >= kReportCount) return nullptr;
  return &reportCodes()[static_cast<std::size_t>(code)];
}

std::vector<int> eachOrder() {
  std::vector<int> codes;
  for (const ReportCode& r : reportCodes()) codes.push_back(r.code);
  // The places are all different, so the unstable sort still gives one fixed order: code 24 (place
  // 12) lands between 10 and 11. The pointers need no test since the codes come from the table
  // itself.
  std::sort(codes.begin(), codes.end(), [](int a, int b) { return reportCode(a)->place < reportCode(b)->place; });
  return codes;
}

// Differs from eachOrder in one stretch: here 20 to 23 come before 31, there they come last.
const std::vector<int>& defaultBatchOrder() {
  static const std::vector<int> order{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 24, 11, 12, 13, 14, 15, 16, 17,
                                      25, 18, 19, 26, 27, 28, 29, 30, 20, 21, 22, 23, 31, 32, 33, 34, 35, 36, 37};
  return order;
}

std::string printOrderCaption(int code) {
  const ReportCode* r = reportCode(code);
  if (!r) return {};
  std::string s(r->caption);
  // Codes 6 and 20 share the caption 部位別集計表; the suffix tells their rows apart.
  if (code >= 20 && code <= 23) s += "（定尺）";
  return s;
}

std::string reportName(int code) {
  const ReportCode* r = reportCode(code);
  if (!r) return {};
  std::string s(r->caption);
  // Code 23 is left out because its caption already begins with 定尺; 20 becomes 部位別集計表定尺.
  if (code >= 20 && code <= 22) s += "定尺";
  return s;
}

}  // namespace estimator::output::print
