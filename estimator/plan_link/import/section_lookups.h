#pragma once
// The section and floor-list lookups of the beam and floor conversions. 床一般リスト is read
// once per import into FloorTypes: a conversion asks it for every slab and its neighbours.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "estimator/plan_link/import/import_tables.h"
#include "platform/db/connection.h"

namespace estimator::plan_link::import {

// The display name one storey row back (the first row's own); empty when the name is none.
std::string Kai_PrevName(const std::vector<KaiNameRec>& names, std::string_view name);

// The type code the section list gives a mark at a storey ("1" when none): footing beams are
// always "1", a column is listed under the storey one row back.
std::string Get_ListSyubetu(const std::vector<KubunRec>& table, const std::vector<KaiNameRec>& names, std::string_view kind,
                            std::string_view mark, std::string_view storey);

// Whether the section list gives the slab the summary part "D".
bool Chk_SyukeiBuiD(const std::vector<KubunRec>& table, std::string_view mark, std::string_view storey);

class FloorTypes {
 public:
  FloorTypes() = default;
  // 床一般リスト against the storey rows of 階基準 and the import's storey table.
  static FloorTypes load(platform::db::Connection& conn, const std::vector<KaiInfoRec>& storeys);

  // Get_YukaSyubetu: the 床種別 of a slab mark at a storey, a list row applying from its storey
  // upwards until the mark's next row; 1 for a footing slab (a part given), a blank mark or a
  // mark not listed. A 床種別 that is no whole number from 0 to 255 throws std::range_error.
  int type(std::string_view part, std::string_view mark, std::string_view storey) const;
  // Chk_Katamochi: the mark's first row marks a cantilever.
  bool cantilever(std::string_view part, std::string_view mark) const;
  // The 集計部位 of the mark's first row, trimmed; one blank for a footing slab or a mark not listed.
  std::string summaryPart(std::string_view part, std::string_view mark) const;

 private:
  struct Entry {
    bool keyed = false;
    long long key = 0;
    std::string type;
  };
  struct Mark {
    std::vector<Entry> entries;  // by storey key, highest first, unknown storeys last
    bool cantilever = false;
    std::string summaryPart;
  };
  std::unordered_map<std::string, Mark> marks_;  // of ordinary slabs, by the mark without trailing blanks
  std::vector<KaiInfoRec> storeys_;
};

}  // namespace estimator::plan_link::import
