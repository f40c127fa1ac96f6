#pragma once
// The widths a beam end rests on (ShijiHaba_Get) and the slab thickness row of a slab mark
// (YukaAtsu_Find), both from tables the run holds in memory.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "estimator/calc/beam/beam_lookups.h"
#include "estimator/calc/beam/beam_section.h"
#include "estimator/lists/index/readers/index_reader.h"
#include "platform/db/connection.h"

namespace estimator::calc::beam {

class SupportWidths {
 public:
  // The column sections of 柱リスト索引 are read at the first column asked for; the beam widths
  // come from the section index.
  SupportWidths(platform::db::Connection& project, const SectionIndex& beams,
                const lists::index::readers::IndexCache* indexes = nullptr);

  // The width of the member an end rests on, named by an end letter and an 8-character mark, for
  // a beam at storey k: a column mark ("C…") is looked up on the storey below (storey 1 for 1),
  // L, M, R giving its 断面短辺 and U, C, D its 断面長辺; a beam mark ("G…", "B…", "FG…", "FB…")
  // gives its 梁巾 at storey k whatever the letter. 0 when no row matches; nothing when the
  // letter does not fit a column or the mark names neither (every caller takes that as 0).
  std::optional<Currency> width(std::string_view letter, std::string_view mark, int k) const;

 private:
  const SectionIndex& beams_;
  LazyIndex<lists::index::readers::ColumnTable> columns_;  // 断面短辺, 断面長辺 of the columns (部位コード 6)
};

// The first slab thickness row of a kind (9 slab, 2 footing slab) and mark whose storey
// range covers low to high; its position in the table, or nothing.
std::optional<std::size_t> YukaAtsu_Find(const BeamLookups& lookups, int element, std::string_view mark, int low, int high);

}  // namespace estimator::calc::beam
