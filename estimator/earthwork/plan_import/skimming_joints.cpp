// The joints of a skimming outline with cut-outs: its four corners and the middles of its four
// sides, each an X and a Y length on the skimming row.
#include <array>

#include "estimator/earthwork/plan_import/member_rows.h"
#include "estimator/earthwork/plan_import/term_text.h"
#include "estimator/shell/rounding.h"

namespace estimator::earthwork::plan_import {

std::vector<std::string> DK_SukitoriCorner(EarthworkImport& run, const platform::db::Rows::Row& row,
                                           const std::string& x, const std::string& y, const std::string& h,
                                           std::string& formula) {
  static const std::array<const char*, 8> places = {"左下", "右下", "左上", "右上", "上中", "右中", "下中", "左中"};
  const ImportOptions& o = run.options();
  const bool round = o.detailed == 0 && o.rounding != 0;
  auto value = [&](const std::string& column) {
    const auto& v = row[column];
    const double d = platform::db::isNull(v) ? 0.0 : platform::db::asDouble(v);
    return round ? shell::Marume(d, 2, 0) : d;
  };
  std::vector<std::string> joints;
  for (const char* p : places) {
    const double jx = value(std::string(p) + "Ｘ取り合い"), jy = value(std::string(p) + "Ｙ取り合い");
    // A side of 0 or less is no cut-out.
    if (jx > 0 && jy > 0) joints.push_back(DK_TermText(jx) + "*" + DK_TermText(jy));
  }
  if (joints.size() > 4) {
    // Many joints would overflow the row: the row keeps the whole area, two rows subtract them.
    formula = x + "*" + y + "*" + h;
    std::vector<std::string> groups(2);
    for (std::size_t i = 0; i < joints.size(); ++i) {
      std::string& g = groups[i < 4 ? 0 : 1];
      g += (g.empty() ? "" : "+") + joints[i];
    }
    return groups;
  }
  std::string terms;
  for (const std::string& j : joints) terms += "-" + j;
  formula = "(" + x + "*" + y + terms + ")*" + h;
  return {};
}

}  // namespace estimator::earthwork::plan_import
