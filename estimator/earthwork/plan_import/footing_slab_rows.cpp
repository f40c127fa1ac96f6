// The footing-slab rows of a bedding pass: per slab of the earthwork its area (widened by the
// excavation margin on its free edges), less the footings standing in it and its openings, in
// the order of the slab's lines in the plan's footing-slab file.
#include <cmath>
#include <optional>
#include <unordered_map>

#include "estimator/earthwork/plan_import/bedding_group.h"
#include "estimator/earthwork/plan_import/member_rows.h"
#include "estimator/earthwork/plan_import/term_text.h"
#include "estimator/earthwork/plan_import/work_tables.h"
#include "estimator/shell/field_text.h"

namespace estimator::earthwork::plan_import {

namespace {

double slabFixed4(double v) { return std::nearbyint(v * 10000) / 10000; }

// The slab's edges (1, 2) and (3, 4) that no member, joint or anchorage closes; none when a
// slab flag says every edge is closed.
std::pair<int, int> freeSlabEdges(const std::vector<std::string>& rec) {
  auto trimmed = [&](std::size_t i) { return shell::trimSpaces(recordField(rec, i)); };
  if (trimmed(13) == "1" || trimmed(32) == "1" || trimmed(36) == "1") return {0, 0};
  auto free = [&](std::size_t joint, std::size_t member) { return trimmed(joint).empty() && trimmed(member).empty() ? 1 : 0; };
  return {free(24, 17) + free(26, 19), free(28, 21) + free(30, 23)};
}

}  // namespace

void DK_Chigyou_SyobanRows(EarthworkImport& run) {
  const auto& lines = run.planRecords().footingSlabs;
  std::unordered_map<std::string, std::vector<std::size_t>> byId;
  for (std::size_t i = 0; i < lines.size(); ++i) byId[shell::trimSpaces(recordField(lines[i], 0))].push_back(i);

  GroupRows g(run, kFootingSlabs);
  std::vector<std::string> bad;
  for (FileLine& slab : run.footingSlabs()) {
    const auto found = byId.find(shell::trimSpaces(slab.field(1)));
    if (found == byId.end()) continue;
    std::string mark;
    for (std::size_t i : found->second)
      if (shell::trimSpaces(recordField(lines[i], 1)) == "0") {
        mark = shell::trimSpaces(recordField(lines[i], 3));
        break;
      }
    const double thickness = g.thickness(std::strtod(slab.field(4).c_str(), nullptr), std::strtod(slab.field(5).c_str(), nullptr));
    const double margin = std::nearbyint(std::strtod(slab.field(6).c_str(), nullptr)) / 1000;
    for (std::size_t i : found->second) {
      const auto& rec = lines[i];
      const std::string kind = shell::trimSpaces(recordField(rec, 1));
      if (kind == "0") slab.link = static_cast<int>(i + 1);
      if (kind != "0" && kind != "1" && kind != "9") continue;
      const std::size_t first = kind == "0" ? 14 : kind == "1" ? 57 : 50;
      // Sizes in whole millimetres; a size that is no number drops its line, named.
      std::optional<double> a, b;
      for (auto [n, v] : {std::pair{first, &a}, std::pair{first + 1, &b}}) {
        if (const auto x = strictNumber(recordField(rec, n))) {
          *v = std::nearbyint(*x) / 1000;
          continue;
        }
        bad.push_back("礎版 FS" + mark + " (ID " + shell::trimSpaces(slab.field(1)) + ") 項目" + std::to_string(n) +
                      " が数値ではありません：" + recordField(rec, n));
        break;
      }
      if (!a || !b) continue;
      std::string memo, formula;
      if (kind == "0") {
        const auto [d, e] = freeSlabEdges(rec);
        memo = "    " + gridText(recordField(rec, 7), recordField(rec, 8), true) + "  FS" + shell::trimSpaces(recordField(rec, 3));
        formula = DK_TermText(slabFixed4(*a + margin * d), 3) + "*" + DK_TermText(slabFixed4(*b + margin * e), 3);
      } else if (kind == "1") {
        if (slabFixed4(*a) == 0 && slabFixed4(*b) == 0) continue;
        formula = "-" + DK_TermText(*a, 2) + "*" + DK_TermText(*b, 2);
      } else {
        formula = "-" + DK_TermText(*a, 3) + "*" + DK_TermText(*b, 3);
      }
      if (!g.member(std::move(memo), std::move(formula), thickness)) return;
    }
  }
  // Both passes meet the same lines: they are told once.
  if (!bad.empty() && run.concretePass())
    run.prompt().show({"ｴﾗｰﾒｯｾｰｼﾞ", "礎版の寸法が数値でない行を飛ばしました。\n" + gatheredNotice(bad), shell::PromptIcon::Exclamation});
}

}  // namespace estimator::earthwork::plan_import
