#pragma once
// The layouts of the report builders, as layout texts (platform/report/core/layout.h).
namespace estimator::output::reports::layouts {

const char* partTotal();       // 部位別集計表 and its stock-length form
const char* floorTotal();      // 階別集計表 and its stock-length form
const char* partFloorTotal();  // 部位階別集計表 and its stock-length form
const char* floorPartTotal();  // 階別部位別集計表
const char* fixMeasure();      // 定尺集計表
const char* smallFrame();      // 小口型枠集計表
const char* kosyoTotal();      // 高所型枠集計表
const char* storeyComposition();  // 階構成表
const char* errorList();       // エラーリスト
const char* calcSheet();       // 計算書
const char* exteriorCalcSheet();  // 外構計算書
const char* formulaCalcSheet();   // 計算書 with the bars' length breakdown
const char* exteriorFormulaCalcSheet();  // 外構計算書 with the same
const char* floorData();         // 床資料リスト
const char* floorFormulaData();  // 床資料リスト with the bar formulas
const char* roughData();         // 雑資料リスト
const char* roughFormulaData();  // 雑資料リスト with the bar formulas
const char* wallSlitSheet();     // 壁スリット計算書
const char* hairpinSheet();      // ＳＲＣかんざし筋計算書
const char* trestleSheet();      // 鉄筋架台計算書
const char* teichakuPlateSheet();  // 定着プレート計算書
const char* rebarNameList();     // 計算書鉄筋名称 (run by itself, not by the print run)
const char* earthworkItemTotal();  // 科目別集計表 (the same)
const char* articleOutline();    // 物件概要: six kinds of sub-page, one a page
const char* proofList();         // プルーフリスト
const char* pileProofList();     // プルーフリスト of the pile list or take-off (run by itself; self_run_sheets_layout.cpp)
const char* handTakeoffSheet();  // 手拾い計算書 (run by itself; the same file)
const char* partStandard();      // 部位別基準リスト: eight standards pages (part_standard_layout.cpp)

}  // namespace estimator::output::reports::layouts
