#pragma once
// The run over the member kinds: each kind's calculation in the run order, the body of its
// result file, the miscellaneous take-off text of all kinds and the failure list. Nothing is
// written here; the command writes the files as one set.
#include <functional>
#include <string>
#include <vector>

#include "planeditor/calc/kind_calculation.h"

namespace planeditor::calc {

struct KindFile {
  int kind = 0;
  std::string suffix;  // "_基礎.csv"…, after the plan name
  std::string body;    // the kind's lines and one more CR LF
};

struct RunOutput {
  std::vector<KindFile> files;  // in the run order; kinds without a calculation are left out
  std::string misc;             // the whole of "雑入力.CSV"
  std::vector<bool> failed = std::vector<bool>(kKindCount + 1, false);  // by kind
  // The failed kinds in the order of the list, then every member whose line could not be built.
  std::string failureText;
};

// The kinds in the order they run (6 runs with 5), their progress texts and file suffixes.
struct KindStep {
  int kind;
  const char* progress;
  const char* suffix;
};
inline constexpr KindStep kRunOrder[] = {
    {model::member::kFoundation, "独立基礎", "_基礎.csv"},
    {model::member::kAreaFoundation, "連続基礎", "_連続基礎.csv"},
    {model::member::kBaseFloor, "礎版", "_礎版.csv"},
    {model::member::kFloor, "床", "_床.csv"},
    {model::member::kPillar, "柱", "_柱.csv"},
    {model::member::kSBPillar, "", ""},
    {model::member::kBeam, "梁", "_梁.csv"},
    {model::member::kWall, "壁", "_壁.csv"},
    {model::member::kParapet, "ﾊﾟﾗﾍﾟｯﾄ", "_ﾊﾟﾗﾍﾟｯﾄ.csv"},
    {model::member::kStairs, "階段", "_階段.csv"}};

// The line naming a member whose line could not be built.
std::string memberFailureLine(const LineFailure& f);

using KindProgress = std::function<void(int percent, const std::string& text)>;
// Each kind gets a calculation of its own (made by the factory, makeKindCalculation by default).
RunOutput outputAllKinds(CalcRun& run, const KindProgress& progress = {},
                         const std::function<std::unique_ptr<KindCalculation>(int)>& make = makeKindCalculation);

}  // namespace planeditor::calc
