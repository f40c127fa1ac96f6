#pragma once
// The small tables the beam step copies into memory at the start of every run, so that no span
// runs a query: the lightweight flags of the concrete strengths, the joint types by element and
// diameter, and the slab thicknesses (floor data first, then the voids); and the column and beam
// types of the list indexes, read whole at the first ask. The La/Lb multiples come with the
// run's anchorage settings (TeichakuCache).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "estimator/lists/index/readers/index_reader.h"
#include "estimator/shell/lookups/project_conditions.h"
#include "platform/db/connection.h"
#include "platform/numeric/currency.h"

namespace estimator::calc::beam {

using platform::numeric::Currency;

struct LightweightEntry {
  std::string strength;  // コンクリート強度
  int lightweight = 0;   // 軽量
};

struct SlabThickness {
  int element = 0;       // 部位コード: 9 slab, 2 footing slab (floor data); the void's own code
  std::string mark;      // 記号 (a void's first 8 characters)
  int firstStorey = 0, lastStorey = 0;
  Currency thickness;    // コンクリート厚 or ボイド厚, 0 for Null
  int floorKind = 0;     // 床種別コード (0 for voids)
};

// A reader of a list index (the run's shared one, or else its own) made when it is first asked:
// most beams ask nothing of the column index and few of the beam types (precast ends, end
// instructions), and reading them at the start held the column index in the run's cache from
// this step on (some 35 MB at the whole bench building) for no ask at all.
template <class Table>
class LazyIndex {
 public:
  LazyIndex(platform::db::Connection& project, const lists::index::readers::IndexCache* indexes,
            const lists::index::readers::ReadOptions& options)
      : project_(project), indexes_(indexes), options_(options) {}
  auto operator->() const {
    if (!reader_) reader_ = lists::index::readers::sharedIndex<Table>(indexes_, project_, options_);
    return reader_.get();
  }

 private:
  platform::db::Connection& project_;
  const lists::index::readers::IndexCache* indexes_;
  lists::index::readers::ReadOptions options_;  // its texts are the code's own literals
  mutable decltype(lists::index::readers::sharedIndex<Table>(indexes_, project_, options_)) reader_;
};

class BeamLookups {
 public:
  // Reads its small tables; a read error reaches the caller. The column and beam types are
  // read from the list indexes at the first ask (indexes: the run's shared ones; none: its own).
  // The lightweight flags come from the run's concretes (none: read from the project).
  explicit BeamLookups(platform::db::Connection& project, const lists::index::readers::IndexCache* indexes = nullptr,
                       const std::vector<shell::lookups::ConcreteRow>* concretes = nullptr);

  // HashiraSyubetu_Get: 柱種別コード of the first column index entry of the storey whose mark
  // equals the mark (trailing blanks ignored, element code not compared); 1 (RC) when none.
  int columnType(int storey, std::string_view mark) const;
  // HariSyubetu_Get: 梁種別コード of the first beam index entry of the element, storey and mark
  // (trailing blanks ignored); 1 (RC) when none.
  int beamType(int element, int storey, std::string_view mark) const;
  // 継手タイプ of an element code and diameter; nothing when the project sets none.
  const int* jointType(int element, int diameter) const;

  std::vector<LightweightEntry> lightweight;
  std::vector<SlabThickness> slabThicknesses;

 private:
  // 柱種別コード and 梁種別コード, the marks compared exactly (trailing blanks ignored)
  LazyIndex<lists::index::readers::ColumnTable> columnTypes_;
  LazyIndex<lists::index::readers::BeamTable> beamTypes_;
  std::map<std::pair<int, int>, int> jointTypes_;
};

}  // namespace estimator::calc::beam
