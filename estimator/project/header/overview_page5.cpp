#include "estimator/project/header/overview_page5.h"

#include <algorithm>

#include "estimator/project/header/overview_page3.h"
#include "estimator/project/shared_lock_table.h"
#include "estimator/shell/field_text.h"

namespace estimator::project::header {

std::vector<int> projectDiameters(bool international) {
  if (international) return {kInternationalDiameters.begin(), kInternationalDiameters.end()};
  return {kStandardDiameters.begin(), kStandardDiameters.end()};
}

std::string BarMaterialMatrix::materialName(std::string_view code) const {
  const int n = Chr_Num(code);
  return n >= 1 && n <= kMaterialSlots ? materialNames[std::size_t(n - 1)] : std::string();
}

BarMaterialMatrix readOverview5(platform::db::Connection& project, bool international) {
  BarMaterialMatrix m;
  m.diameters = projectDiameters(international);
  m.codes.assign(kMaterialSlots, std::vector<std::string>(m.diameters.size()));
  for (const auto r : project.query("SELECT 材種コード, 変更名称 FROM 物件概要３鉄筋 ORDER BY 材種コード")) {
    const int n = Chr_Num(platform::db::asText(r[0]));
    if (n >= 1 && n <= kMaterialSlots) m.materialNames[std::size_t(n - 1)] = platform::db::asText(r[1]);
  }
  for (const auto r : project.query("SELECT コンクリート強度, 変更名称, 選択区分 FROM 物件概要３コンクリート ORDER BY コンクリート強度")) {
    const int n = Chr_Num(platform::db::asText(r[0]));
    if (n < 1 || n > kMaterialSlots) continue;
    m.strengthNames[std::size_t(n - 1)] = platform::db::asText(r[1]);
    m.strengthUsed[std::size_t(n - 1)] = platform::db::asInt(r[2]) == 1;
  }
  for (const auto r : project.query("SELECT コンクリート強度, 径, 材種コード FROM 物件概要５ ORDER BY コンクリート強度, 径")) {
    const int strength = Chr_Num(platform::db::asText(r[0]));
    const auto d = std::find(m.diameters.begin(), m.diameters.end(), int(platform::db::asInt(r[1], -1)));
    const std::string code = shell::trimSpaces(platform::db::asText(r[2]));
    if (strength < 1 || strength > kMaterialSlots || d == m.diameters.end() || Chr_Num(code) == 0) continue;
    m.codes[std::size_t(strength - 1)][std::size_t(d - m.diameters.begin())] = code;
  }
  return m;
}

Rgb materialColour(std::string_view code) {
  static constexpr std::array<Rgb, 20> kColours{{{255, 0, 0},   {255, 0, 255}, {128, 128, 0}, {128, 0, 128}, {0, 0, 255},
                                                 {0, 0, 128},   {0, 128, 0},   {0, 128, 128}, {128, 0, 0},   {192, 0, 0},
                                                 {192, 0, 192}, {55, 55, 0},   {55, 0, 55},   {0, 0, 192},   {0, 0, 55},
                                                 {0, 55, 0},    {0, 55, 55},   {55, 0, 0},    {255, 255, 0}, {0, 0, 0}}};
  const bool upper = code.size() == 1 && !(code[0] >= 'a' && code[0] <= 'z');
  const int n = upper ? Chr_Num(code) : 0;
  return n >= 1 && n <= int(kColours.size()) ? kColours[std::size_t(n - 1)] : Rgb{192, 192, 192};
}

void endNewProjectSetup(platform::db::Connection& basicInfo, const std::string& loginUser, shell::UserPrompt& prompt) {
  const auto rows = basicInfo.query("SELECT 処理番号 FROM 排他共通 WHERE ユーザー名 = ?", {platform::db::val(loginUser)});
  if (rows.empty() || platform::db::asInt(rows[0][0]) != 3) return;
  SharedLockTable(basicInfo, loginUser, prompt).HaitaCommon_SetShori(1, "");
}

}  // namespace estimator::project::header
