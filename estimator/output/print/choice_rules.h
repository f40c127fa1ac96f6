#pragma once
// The report choice rules of the print settings dialog, as plain state: which report boxes and
// range boxes are ticked and enabled after a click on a report box, the output choice (Excel
// keeps only its reports), "ｵｰﾙ選択" and "ｵｰﾙ解除". The dialog applies the result to its boxes.
#include <array>

#include "estimator/output/print/report_codes.h"

namespace estimator::output::print {

// The range boxes of the dialog that the rules touch.
enum RangeBox {
  kProofRange,        // B_P1_1 (code 5)
  kFloorSymbolRange,  // B_P11_1 (code 18)
  kCalculationRange,  // B_P12_1 (code 19)
  kDivisionRange,     // B_P13_1 (tab 本体)
  kSignFloorRange,    // B_P14_1 (code 31)
  kExteriorRange,     // B_P15_1 (code 37)
  kStockRange,        // B_P16_1 (code 23)
  kExteriorDivisionRange,  // B_P17_1 (tab 外構)
  kRangeBoxCount
};

struct ReportChoice {
  std::array<bool, kReportCount> ticked{};
  std::array<bool, kReportCount> enabled{};
  std::array<bool, kRangeBoxCount> rangeTicked{};
  std::array<bool, kRangeBoxCount> rangeEnabled{};   // the range box itself
  std::array<bool, kRangeBoxCount> groupEnabled{};   // the controls and labels of its group
  bool excel = false;
  // Boxes without a builder stay disabled whatever the rules say.
  std::array<bool, kReportCount> built{};
};

// Codes that stay usable with the output "Excel".
bool isExcelReport(int code);
// The report box of a range box (-1 for the two division ranges).
int reportOfRange(RangeBox box);

// A click on report box `code` after its tick changed to `ticked`.
void clickReport(ReportChoice& c, int code, bool ticked);
// A click on a range box.
void clickRange(ReportChoice& c, RangeBox box, bool ticked);
// The output options: Excel or not (Excel_Enable).
void chooseExcel(ReportChoice& c, bool excel);
void selectAll(ReportChoice& c);  // "ｵｰﾙ選択"
void clearAll(ReportChoice& c);   // "ｵｰﾙ解除"
// Every box and group enabled as the ticks say (the dialog's opening).
void settle(ReportChoice& c);

}  // namespace estimator::output::print
