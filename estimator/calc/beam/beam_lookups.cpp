/*
 * Gathers what the beam step looks up. The constructor reads joint types and slab thicknesses into
 * memory and takes over the concretes' flags, while columnTypes_ and beamTypes_ keep the
 * connection and make their readers at the first ask. The connection and the index cache must
 * therefore live as long as this object is asked.
 */
#include "estimator/calc/beam/beam_lookups.h"

#include "estimator/shell/lookups/chars.h"
#include "estimator/shell/lookups/project_conditions.h"

namespace estimator::calc::beam {

namespace readers = lists::index::readers;
using platform::db::asCurrency;
using platform::db::asInt;
using platform::db::asText;

BeamLookups::BeamLookups(platform::db::Connection& project, const readers::IndexCache* indexes,
                         const std::vector<shell::lookups::ConcreteRow>* concretes)
    : columnTypes_(project, indexes, readers::columnSizes().matching(readers::MarkMatch::Exact)),
      beamTypes_(project, indexes, readers::beamSizes().matching(readers::MarkMatch::Exact)) {
  // The project is read only when the caller gives no concretes. An empty list still counts as
  // given and leaves lightweight empty.
  const std::vector<shell::lookups::ConcreteRow> own = concretes ? std::vector<shell::lookups::ConcreteRow>{} : shell::lookups::readConcretes(project);
  for (const shell::lookups::ConcreteRow& r : concretes ? *concretes : own) lightweight.push_back({r.strength, r.lightweight});
  // Of two rows with the same element and diameter, emplace keeps the one read first.
  for (const auto r : project.query("SELECT 部位コード, 径, 継手タイプ FROM 部位径別継手設定 ORDER BY 部位コード, 径"))
    jointTypes_.emplace(std::make_pair(static_cast<int>(asInt(r[0])), static_cast<int>(asInt(r[1]))), static_cast<int>(asInt(r[2])));

  // This loop must stay before the void one: both append to the same vector, and its order is what
  // a search from the front follows.
  for (const auto r : project.query("SELECT 部位コード, 記号, 階コード１, 階コード２, コンクリート厚, 床種別コード FROM 床資料計算 "
                                    "ORDER BY 部位コード, 記号, 階コード１, 階コード２"))
    slabThicknesses.push_back({static_cast<int>(asInt(r[0])), asText(r[1]), static_cast<int>(asInt(r[2])),
                               static_cast<int>(asInt(r[3])), asCurrency(r[4]), static_cast<int>(asInt(r[5]))});
  const readers::VoidSlabIndex voids(project, readers::ReadOptions()
                                                  .select("部位コード, 階１コード, 階２コード, 記号, ボイド厚")
                                                  .ordered(readers::RowOrder::Mark));
  // A void's mark of 10 characters is stored, and must be searched, by its first 8.
  for (const auto r : voids.rows())
    slabThicknesses.push_back({static_cast<int>(r.integer("部位コード")), shell::lookups::leftChars(r.text("記号"), 8),
                               static_cast<int>(r.integer("階１コード")), static_cast<int>(r.integer("階２コード")),
                               asCurrency(r["ボイド厚"]), 0});
}

// A mark missing from its index is of type 1; a column's type is met whatever its element code.
int BeamLookups::columnType(int storey, std::string_view mark) const {
  // The first ask makes the reader, so an error in doing so comes out here and not in the
  // constructor.
  const auto r = columnTypes_->findAnyElement(storey, mark);
  return r ? static_cast<int>(asInt((*r)["柱種別コード"])) : 1;
}
int BeamLookups::beamType(int element, int storey, std::string_view mark) const {
  const auto r = beamTypes_->find(element, storey, mark);
  return r ? static_cast<int>(asInt((*r)["梁種別コード"])) : 1;
}

const int* BeamLookups::jointType(int element, int diameter) const {
  const auto it = jointTypes_.find({element, diameter});
  // The pointer leads into jointTypes_, which does not change after the constructor, so it is
  // valid as long as this object. nullptr stays distinct from a stored type 0.
  return it == jointTypes_.end() ? nullptr : &it->second;
}

}  // namespace estimator::calc::beam
