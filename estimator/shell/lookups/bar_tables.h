#pragma once
// The project tables the bars of a build-out read: anchorage rules (物件概要４), bar grades by
// concrete strength and diameter (物件概要５), stock lengths (物件概要６) and the storeys' concrete
// strengths (階基準). Both the take-off's beam build-out and the plan import's build-out read them
// once per run, so nothing of an earlier run decides a result.
#include <string>
#include <string_view>
#include <vector>

#include "estimator/shell/lookups/anchorage.h"
#include "estimator/shell/lookups/bar_materials.h"
#include "platform/db/connection.h"

namespace estimator::shell::lookups {

struct BarTables {
  TeichakuCache anchorage;  // 物件概要４
  // 物件概要５ by strength as stored and diameter, a Null code as "".
  BarMaterials materials;
  int smallDiameter = 0;                  // 物件概要６.径小
  double smallStock = 0, largeStock = 0;  // 鉄筋小, 鉄筋大 (m); an empty table gives 0: no joints
  struct Storey {
    std::string name;  // 階水平, 階垂直 where that is blank
    int key;
    std::string concreteH, concreteV;
  };
  std::vector<Storey> storeys;  // 階基準 in キー order

  // 材種コード of the strength and diameter, "0" when no row has them.
  std::string materialOf(std::string_view strength, int diameter) const;
  const Storey* storey(std::string_view name) const;  // the first of that name
};
BarTables loadBarTables(platform::db::Connection& project);

// The diameter `steps` (1 or 2) sizes below d, never below 16; "  " outside the series.
std::string Size_Down(std::string_view diameter, int steps, bool international);

}  // namespace estimator::shell::lookups
