#include "estimator/calc/beam/beam_lookups.h"

#include "estimator/shell/lookups/chars.h"

namespace estimator::calc::beam {

using platform::db::asCurrency;
using platform::db::asInt;
using platform::db::asText;

namespace {

std::string trimmedRight(std::string_view s) {
  std::string t(s);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

void readTypes(platform::db::Connection& project, const char* sql, std::map<std::pair<int, std::string>, int>& into) {
  for (const auto r : project.query(sql))
    into.emplace(std::make_pair(static_cast<int>(asInt(r[0])), trimmedRight(asText(r[1]))), static_cast<int>(asInt(r[2])));
}

int typeOf(const std::map<std::pair<int, std::string>, int>& types, int storey, std::string_view mark) {
  const auto it = types.find({storey, trimmedRight(mark)});
  return it == types.end() ? 1 : it->second;
}

}  // namespace

BeamLookups::BeamLookups(platform::db::Connection& project) {
  for (const auto r : project.query("SELECT コンクリート強度, 軽量 FROM 物件概要３コンクリート ORDER BY コンクリート強度"))
    lightweight.push_back({asText(r[0]), static_cast<int>(asInt(r[1]))});
  for (const auto r : project.query("SELECT コンクリート強度, 材種コード, La径倍, Lb径倍 FROM 物件概要４ ORDER BY コンクリート強度, 材種コード"))
    anchorageMultiples.push_back({asText(r[0]), asText(r[1]), static_cast<int>(asInt(r[2])), static_cast<int>(asInt(r[3]))});
  // Ordered as the linear scan would meet them: the first entry of a storey and mark wins.
  readTypes(project, "SELECT 階コード, 記号, 柱種別コード FROM 柱リスト索引 ORDER BY 部位コード, 階コード, 記号, rowid", columnTypes_);
  for (const auto r : project.query("SELECT 部位コード, 階コード, 記号, 梁種別コード FROM 梁リスト索引 ORDER BY 部位コード, 階コード, 記号, rowid"))
    beamTypes_.emplace(std::make_tuple(static_cast<int>(asInt(r[0])), static_cast<int>(asInt(r[1])), trimmedRight(asText(r[2]))),
                       static_cast<int>(asInt(r[3])));
  for (const auto r : project.query("SELECT 部位コード, 径, 継手タイプ FROM 部位径別継手設定 ORDER BY 部位コード, 径"))
    jointTypes_.emplace(std::make_pair(static_cast<int>(asInt(r[0])), static_cast<int>(asInt(r[1]))), static_cast<int>(asInt(r[2])));

  for (const auto r : project.query("SELECT 部位コード, 記号, 階コード１, 階コード２, コンクリート厚, 床種別コード FROM 床資料計算 "
                                    "ORDER BY 部位コード, 記号, 階コード１, 階コード２"))
    slabThicknesses.push_back({static_cast<int>(asInt(r[0])), asText(r[1]), static_cast<int>(asInt(r[2])),
                               static_cast<int>(asInt(r[3])), asCurrency(r[4]), static_cast<int>(asInt(r[5]))});
  for (const auto r : project.query("SELECT 部位コード, 記号, 階１コード, 階２コード, ボイド厚 FROM ボイドリスト索引 "
                                    "ORDER BY 部位コード, 記号, 階１コード"))
    slabThicknesses.push_back({static_cast<int>(asInt(r[0])), shell::lookups::leftChars(asText(r[1]), 8),
                               static_cast<int>(asInt(r[2])), static_cast<int>(asInt(r[3])), asCurrency(r[4]), 0});
}

int BeamLookups::columnType(int storey, std::string_view mark) const { return typeOf(columnTypes_, storey, mark); }
int BeamLookups::beamType(int element, int storey, std::string_view mark) const {
  const auto it = beamTypes_.find({element, storey, trimmedRight(mark)});
  return it == beamTypes_.end() ? 1 : it->second;
}

const int* BeamLookups::jointType(int element, int diameter) const {
  const auto it = jointTypes_.find({element, diameter});
  return it == jointTypes_.end() ? nullptr : &it->second;
}

}  // namespace estimator::calc::beam
