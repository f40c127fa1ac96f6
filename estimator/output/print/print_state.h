#pragma once
// The one print state of the program: the choices of the print settings dialog that are not
// stored (output, batch, page-number position, footer switches), the settings loaded from
// 印刷情報 at the start of every run, the batch's order and page numbers, the cancel flag and
// the viewer zoom. The builders, the viewers and the runs read and write it; it lives as long as
// the program (the program's context owns it).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "estimator/output/print/report_codes.h"

namespace estimator::output::print {

enum class OutputKind : std::uint8_t { Printer = 0, Screen = 1 };

// A range of elements and storeys of one report (two lines), with its first page number.
struct ElementRange {
  int range = 0;  // 1: the range applies
  int element1 = 0, from1 = 0, to1 = 0;
  int element2 = 0, from2 = 0, to2 = 0;
  int firstPage = 0;
};

// The settings read from 印刷情報 by Prt_Read. Element values are element codes (converted from
// the stored display order), except the exterior ones, which are taken as stored.
struct PrintSettings {
  std::string dateText;
  std::array<bool, kReportCount> flags{};
  int floorSymbolType = 0;  // 階記号集計タイプ
  ElementRange floorSymbol;  // 階記号…
  int rebarFormula = 0, workRate = 0, workRate2 = 0, calcId = 0;
  ElementRange calculation;  // 計算書…
  int proofRange = 0, proofKind = 0, proofFrom = 1, proofTo = 9999;
  int stockBits = 0;  // 予備数字８: 8 range, 4 大集計, 2 部位別, 1 階別
  int divisionRange = 0, divisionFrom = 1, divisionTo = 99;
  int pcOption = 0, divisionSplit = 0, divisionTotal = 0;
  ElementRange signFloor;  // 記号別階別… (no storeys)
  ElementRange exteriorCalculation;  // 外構計算書…
  int exteriorDivisionRange = 0, exteriorDivisionFrom = 1, exteriorDivisionTo = 99;
  int undergroundSplit = 0;  // 地上地下基礎別
};

struct PrintState {
  // set by the dialog's OK
  std::uint8_t batch = 0;  // 1: one batch ("一式印刷")
  OutputKind output = OutputKind::Screen;
  std::uint8_t pageNumberPosition = 1;  // 1 右上, 2 右下, 3 中下
  // The print settings dialog of the hand take-off and pile reports (Frm_GyoSelect): 1 when
  // its last OK printed the date, which ticks its date box the next time.
  std::uint8_t datePrintSwitch = 0;
  std::uint8_t fileNamePrint = 0;       // 255 on
  std::uint8_t ruledLines = 0;          // 255 on
  // the batch
  std::vector<int> printOrder;  // report codes
  std::int32_t firstPageNo = 1;
  std::int32_t runningPageNo = 1;
  std::int32_t batchPageCount = 0;
  bool batchViewerOpen = false;
  // the page-range dialog
  std::int32_t fromPage = 1, toPage = 1;
  bool pageSelectCancelled = false;
  // the run
  bool cancel = false;
  // Ticked reports the run left out (no builder, results of a run that did not finish, or a
  // report of a batch that failed).
  std::vector<int> leftOut;
  int zoom = 85;
  std::string title;
  int divisionCount = 0;
  int rebarTotalUnit = 0;  // 計算情報.鉄筋集計単位
  int linesPerPage = 0, columnsPerPage = 0;
  bool builderEnd = false;
  std::string projectFileName;  // the project's file name (the database name without its prefix)
  PrintSettings settings;
};

}  // namespace estimator::output::print
