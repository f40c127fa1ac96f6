#pragma once
// The beam spans of the beam take-off 梁拾い, storey by storey: each line (a line header "T" and
// the span lines under it; comment lines left out) over its storey range, each span's clear
// length being its span length less the parts of the end members and supports it does not take.
// The members come from the list indexes 柱リスト索引 (columns, sought one storey down) and
// 梁リスト索引 (beams); a beam mark missing from the index gives width 0 and is reported. Span
// lines before the first line header belong to no line and are passed over. Lengths are metres
// with four decimals.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/numeric/currency.h"

namespace estimator::takeoff::beam_analysis {

using platform::numeric::Currency;

struct BeamSpan {
  int storey = 0;            // storey code
  std::string storeyName;    // 階水平, or 階垂直 when that is blank
  std::string kind;          // 部位 (2): "G ", "B ", "FG", "FB"
  std::string mark;          // 記号 (10)
  std::string lineMultiplier;  // the line header's 通り倍数 as written (2)
  Currency width;            // 梁巾 from the beam index
  Currency length;           // the clear length
  Currency beams;            // 梁数 (blank: 1)
  int count = 0;             // 本数: beams (0 counts as 1) times the span's and the line's multipliers
  std::string mainBarDiameter;  // 主筋１径 as digits
  int webBarDiameter = 0;
  int stirrupDiameter = 0;
  int stirrupPitch = 0;
  std::string stirrupMaterial;
  std::string line;          // the header's 部位 and 記号 (12)
  std::string division;      // 躯体区分 (Null: " 1")
  char leftType = 'A', rightType = 'A';  // 端部タイプ左, 右 (blank: A)
  Currency leftEnd, rightEnd;  // 左端Ｉ, 右端Ｉ; a blank one of a D or E end: the header's
};

struct BeamSpans {
  std::vector<BeamSpan> spans;
  bool beamMissing = false;  // a beam mark was not found in 梁リスト索引
};

// Every span of every storey of its line's range, in table order.
BeamSpans readBeamSpans(platform::db::Connection& project);
// The spans of one storey by its name (the build-out's "GBTrans_Main" mode 1).
BeamSpans beamSpansOfStorey(platform::db::Connection& project, const std::string& storeyName);

// The kind code of a span's 部位: FG 3, FB 4, G 7, B 8, any other 0.
int beamKindCode(std::string_view kind);

// 梁分析計算 replaced by every span of every storey (キー from 1; 梁巾 to three decimals, 梁長 to
// two, half up), in one transaction with bound values: a failure leaves the table as it was.
// Gives the spans written.
BeamSpans writeBeamAnalysis(platform::db::Connection& project);
// 梁分析集計 replaced by 梁分析計算's totals by storey, kind and mark (the least width, the sums of
// length and count; 階 the storey's 階水平, or 階垂直 where that is blank), in one transaction.
void writeBeamAnalysisTotals(platform::db::Connection& project);

// A span of the ground-work list: foundation girders and beams at every storey, and, with
// `withStoreyOneBeams` (土工事オプション.ＧＢ選択指示 not 0), the girders and beams of storey code 1.
struct GroundSpan {
  BeamSpan span;
  int lineMultiplier = 1;  // the header's 通り倍数 as a whole number, 1 when blank
};
// Throws std::runtime_error naming 通り倍数, the line and the storey when a header's multiplier
// is not a whole number.
std::vector<GroundSpan> groundWorkSpans(platform::db::Connection& project, bool withStoreyOneBeams);

}  // namespace estimator::takeoff::beam_analysis
