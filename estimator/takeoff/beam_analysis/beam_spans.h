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
};

struct BeamSpans {
  std::vector<BeamSpan> spans;
  bool beamMissing = false;  // a beam mark was not found in 梁リスト索引
};

// Every span of every storey of its line's range, in table order.
BeamSpans readBeamSpans(platform::db::Connection& project);
// The spans of one storey by its name (the build-out's "GBTrans_Main" mode 1).
BeamSpans beamSpansOfStorey(platform::db::Connection& project, const std::string& storeyName);

}  // namespace estimator::takeoff::beam_analysis
