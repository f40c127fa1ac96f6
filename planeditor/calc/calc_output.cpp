#include "planeditor/calc/calc_output.h"

#include <exception>

namespace planeditor::calc {

namespace mm = model::member;

std::string memberFailureLine(const LineFailure& f) {
  std::string kind = failureLine(f.kind);
  kind = kind.substr(0, kind.find("　"));
  return kind + "　" + std::to_string(f.floorPosition) + "層目　通り名 X : " + f.xLabel + "　通り名 Y : " + f.yLabel +
         "　ID : " + std::to_string(f.id);
}

RunOutput outputAllKinds(CalcRun& run, const KindProgress& progress,
                         const std::function<std::unique_ptr<KindCalculation>(int)>& make) {
  RunOutput out;
  const std::size_t failuresBefore = run.lineFailures.size();
  auto appendMiscFile = [&out](const std::string& text) {
    if (text.empty()) return;
    out.misc += text;
    out.misc += "\r\n";
  };
  // Runs one calculation; false sets the kind's flag.
  auto runKind = [&](int kind, std::string& result, std::string& misc) {
    const std::size_t before = run.lineFailures.size();
    std::unique_ptr<KindCalculation> calc = make(kind);
    if (!calc) return false;
    // An internal error ends only this kind: the lines it gathered are dropped (the set-back
    // columns keep what the columns left), the blocks it appended stay, the other kinds still run.
    const std::string left = result;
    bool ok = false;
    try {
      ok = calc->run(run, result, misc);
    } catch (const std::exception&) {
      result = left;
    }
    if (!ok) out.failed[static_cast<std::size_t>(kind)] = true;
    // A member left without its line fails its kind too, though the file keeps its shape.
    for (std::size_t i = before; i < run.lineFailures.size(); ++i)
      out.failed[static_cast<std::size_t>(run.lineFailures[i].kind)] = true;
    return true;
  };
  for (const KindStep& step : kRunOrder) {
    if (progress)
      progress(10 * step.kind, step.kind == mm::kSBPillar ? std::string("柱") : std::string(step.progress));
    if (step.kind == mm::kSBPillar) continue;
    std::string result, misc;
    bool ran = false;
    if (step.kind == mm::kPillar) {
      std::string sbMisc;
      const bool columns = runKind(mm::kPillar, result, misc);
      const bool setBack = runKind(mm::kSBPillar, result, sbMisc);
      ran = columns || setBack;
      if (ran) misc = misc + "\r\n" + sbMisc;
    } else {
      ran = runKind(step.kind, result, misc);
    }
    if (!ran) continue;
    out.files.push_back({step.kind, step.suffix, result + "\r\n"});
    appendMiscFile(misc);
  }
  out.failureText = failureList(out.failed);
  for (std::size_t i = failuresBefore; i < run.lineFailures.size(); ++i) {
    if (!out.failureText.empty()) out.failureText += "\r\n";
    out.failureText += memberFailureLine(run.lineFailures[i]);
  }
  return out;
}

}  // namespace planeditor::calc
