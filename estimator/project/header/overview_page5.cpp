/*
 * Loads a matrix of bar material codes by concrete strength slot and bar diameter, prepares its
 * texts and colours, and writes codes back. readOverview5 sets the diameter list first, because
 * the columns of the codes are indexed by it, then fills names and ticks and leaves the codes to
 * placeBarMaterialCodes. For a bulk edit, checkBulk has to pass before bulkCodes turns an end
 * index and two codes into one code per diameter, which writeBarMaterials then stores in one
 * transaction.
 */
#include "estimator/project/header/overview_page5.h"

#include <algorithm>

#include "estimator/project/header/overview_page3.h"
#include "estimator/project/shared_lock_table.h"
#include "estimator/shell/field_text.h"
#include "platform/db/transaction_scope.h"

namespace estimator::project::header {

std::vector<int> projectDiameters(bool international) {
  if (international) return {kInternationalDiameters.begin(), kInternationalDiameters.end()};
  return {kStandardDiameters.begin(), kStandardDiameters.end()};
}

// Chr_Num gives a one-based slot number, hence n - 1 for the array. The range test comes first, so
// a code without a slot yields an empty name instead of an index outside the array.
std::string BarMaterialMatrix::materialName(std::string_view code) const {
  const int n = Chr_Num(code);
  return n >= 1 && n <= kMaterialSlots ? materialNames[std::size_t(n - 1)] : std::string();
}

BarMaterialMatrix readOverview5(platform::db::Connection& project, bool international) {
  BarMaterialMatrix m;
  m.diameters = projectDiameters(international);
  m.codes.assign(kMaterialSlots, std::vector<std::string>(m.diameters.size()));
  for (const auto r : project.query("SELECT 材種コード, 変更名称, 選択区分 FROM 物件概要３鉄筋 ORDER BY 材種コード")) {
    const int n = Chr_Num(platform::db::asText(r[0]));
    // Skipped before the number is used as an index. A slot that gets no row keeps its empty name
    // and counts as not ticked.
    if (n < 1 || n > kMaterialSlots) continue;
    m.materialNames[std::size_t(n - 1)] = platform::db::asText(r[1]);
    m.materialUsed[std::size_t(n - 1)] = platform::db::asInt(r[2]) == 1;
  }
  for (const auto r : project.query("SELECT コンクリート強度, 変更名称, 選択区分 FROM 物件概要３コンクリート ORDER BY コンクリート強度")) {
    const int n = Chr_Num(platform::db::asText(r[0]));
    if (n < 1 || n > kMaterialSlots) continue;
    m.strengthNames[std::size_t(n - 1)] = platform::db::asText(r[1]);
    m.strengthUsed[std::size_t(n - 1)] = platform::db::asInt(r[2]) == 1;
  }
  placeBarMaterialCodes(m, {&project, "物件概要５"});
  return m;
}

void placeBarMaterialCodes(BarMaterialMatrix& m, const BarMaterialTable& table) {
  // Drops whatever codes the matrix held, so a repeated call leaves no stale cells. m.diameters
  // must be set before this, as it gives the number of columns.
  m.codes.assign(kMaterialSlots, std::vector<std::string>(m.diameters.size()));
  for (const auto r : table.db->query("SELECT コンクリート強度, 径, 材種コード FROM " + table.table + " ORDER BY コンクリート強度, 径")) {
    const int strength = Chr_Num(platform::db::asText(r[0]));
    // The fallback -1 is no bar size, so a row that gets it fails the search and is passed over
    // below.
    const auto d = std::find(m.diameters.begin(), m.diameters.end(), int(platform::db::asInt(r[1], -1)));
    const std::string code = shell::trimSpaces(platform::db::asText(r[2]));
    // All tests come before the indexing. A row for strength slot 3 and the second diameter of the
    // list lands in codes[2][1].
    if (strength < 1 || strength > kMaterialSlots || d == m.diameters.end() || Chr_Num(code) == 0) continue;
    m.codes[std::size_t(strength - 1)][std::size_t(d - m.diameters.begin())] = code;
  }
}

Rgb materialColour(std::string_view code) {
  static constexpr std::array<Rgb, 20> kColours{{{255, 0, 0},   {255, 0, 255}, {128, 128, 0}, {128, 0, 128}, {0, 0, 255},
                                                 {0, 0, 128},   {0, 128, 0},   {0, 128, 128}, {128, 0, 0},   {192, 0, 0},
                                                 {192, 0, 192}, {55, 55, 0},   {55, 0, 55},   {0, 0, 192},   {0, 0, 55},
                                                 {0, 55, 0},    {0, 55, 55},   {55, 0, 0},    {255, 255, 0}, {0, 0, 0}}};
  // Only a single character that is not a lowercase letter is looked up; anything else, the empty
  // code included, gets 0 and ends up grey. "K" is 20 and takes the last entry, black, while "L"
  // is 21 and is grey.
  const bool upper = code.size() == 1 && !(code[0] >= 'a' && code[0] <= 'z');
  const int n = upper ? Chr_Num(code) : 0;
  return n >= 1 && n <= int(kColours.size()) ? kColours[std::size_t(n - 1)] : Rgb{192, 192, 192};
}

// Slots that are not ticked are left out without renumbering, so a position in the list is not a
// slot number; use the choice's code to identify the material.
std::vector<MaterialChoice> materialChoices(const BarMaterialMatrix& m) {
  std::vector<MaterialChoice> out;
  for (int n = 1; n <= kMaterialSlots; ++n)
    if (m.materialUsed[std::size_t(n - 1)]) out.push_back({Num_Chr(n), Num_Chr(n) + ". " + m.materialNames[std::size_t(n - 1)]});
  return out;
}

namespace {

std::string shownNumber(int d) {
  static constexpr std::array<const char*, 10> kWide{"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  return d >= 0 && d <= 9 ? std::string(kWide[std::size_t(d)]) : std::to_string(d);
}

}  // namespace

std::string secondRangeStart(const std::vector<int>& diameters, int endIndex) {
  // The next index must still lie in the list: with 15 diameters, index 13 gives the last one,
  // while 14 or a negative index gives an empty text.
  if (endIndex < 0 || endIndex + 1 >= int(diameters.size())) return {};
  return shownNumber(diameters[std::size_t(endIndex + 1)]);
}

std::string rangeEndItem(int diameter) { return " " + shownNumber(diameter); }

std::optional<BulkRefusal> checkBulk(const std::vector<int>& diameters, int endIndex, const std::string& firstCode,
                                     const std::string& secondCode) {
  if (endIndex < 0 || endIndex >= int(diameters.size())) return BulkRefusal{"径が入力不正です", BulkField::RangeEnd};
  if (firstCode.empty()) return BulkRefusal{"材種が入力不正です", BulkField::FirstMaterial};
  // With 15 diameters, an end index of 14 leaves nothing for the second range and its code may be
  // empty; with 13 one diameter remains and needs a material.
  if (endIndex + 1 < int(diameters.size()) && secondCode.empty())
    return BulkRefusal{"材種が入力不正です", BulkField::SecondMaterial};
  return std::nullopt;
}

std::vector<std::string> bulkCodes(const std::vector<int>& diameters, int endIndex, const std::string& firstCode,
                                   const std::string& secondCode) {
  std::vector<std::string> codes;
  // With an end index of 2, entries 0 to 2 get the first code and the rest the second. A negative
  // index would give every diameter the second code, which is why checkBulk refuses it beforehand.
  for (std::size_t i = 0; i < diameters.size(); ++i) codes.push_back(int(i) <= endIndex ? firstCode : secondCode);
  return codes;
}

void writeBarMaterials(const BarMaterialTable& t, std::string_view strengthCode, const std::vector<int>& diameters,
                       const std::vector<std::string>& codes, EmptyCode empty) {
  // The commit after the loop is the last step, so an exception from any update leaves the scope
  // with nothing committed.
  platform::db::TransactionScope tx(*t.db, platform::db::TxMode::Immediate);
  platform::db::Statement update =
      t.db->prepare("UPDATE " + t.table + " SET 材種コード = ?1 WHERE コンクリート強度 = ?2 AND 径 = ?3");
  for (std::size_t i = 0; i < diameters.size() && i < codes.size(); ++i) {
    if (codes[i].empty() && empty == EmptyCode::PassOver) continue;
    update.bindAll({platform::db::val(codes[i]), platform::db::val(std::string(strengthCode)), platform::db::val(diameters[i])});
    update.execute();
    // The one prepared statement serves every diameter, so it is reset before the next values are
    // bound.
    update.reset();
  }
  tx.commit();
}

// Updates an existing cell only; a strength and diameter without a row are not added. The code is
// written as given, so an empty one leaves the cell without a material.
void writeBarMaterial(const BarMaterialTable& t, std::string_view strengthCode, int diameter, std::string_view code) {
  t.db->exec("UPDATE " + t.table + " SET 材種コード = ?1 WHERE コンクリート強度 = ?2 AND 径 = ?3",
             {platform::db::val(std::string(code)), platform::db::val(std::string(strengthCode)), platform::db::val(diameter)});
}

void endNewProjectSetup(platform::db::Connection& basicInfo, const std::string& loginUser, shell::UserPrompt& prompt) {
  const auto rows = basicInfo.query("SELECT 処理番号 FROM 排他共通 WHERE ユーザー名 = ?", {platform::db::val(loginUser)});
  // Acts on exactly 3. A user without a row, or with another number, is left alone, so the call
  // does no harm when page 5 closes outside a first setup.
  if (rows.empty() || platform::db::asInt(rows[0][0]) != 3) return;
  SharedLockTable(basicInfo, loginUser, prompt).HaitaCommon_SetShori(1, "");
}

}  // namespace estimator::project::header
