/*
 * Builds the matrix from two databases: the names master gives the captions of materials and
 * strengths, and the standard-values master gives the codes, from the table the international flag
 * selects. The same flag picks the diameters, so the two have to be chosen together.
 */
#include "estimator/masters/bar_material_master.h"

#include "estimator/project/header/overview_page3.h"
#include "estimator/shell/field_text.h"

namespace estimator::masters {

namespace ph = project::header;

ph::BarMaterialMatrix readBarMaterialMaster(platform::db::Connection& standardValues, platform::db::Connection& names,
                                            bool international) {
  ph::BarMaterialMatrix m;
  m.diameters = ph::projectDiameters(international);
  for (const auto r : names.query("SELECT 材種コード, 変更名称 FROM 鉄筋名称 ORDER BY 材種コード")) {
    const int n = ph::Chr_Num(shell::trimSpaces(r.text("材種コード")));
    // Codes count from 1 and the arrays from 0: code 1 lands in slot 0, and a code outside the
    // slots is skipped rather than written past the array.
    if (n < 1 || n > ph::kMaterialSlots) continue;
    m.materialNames[std::size_t(n - 1)] = r.text("変更名称");
    m.materialUsed[std::size_t(n - 1)] = true;
  }
  for (const auto r : names.query("SELECT コンクリート強度, 変更名称 FROM コンクリート名称 ORDER BY コンクリート強度")) {
    const int n = ph::Chr_Num(shell::trimSpaces(r.text("コンクリート強度")));
    if (n < 1 || n > ph::kMaterialSlots) continue;
    m.strengthNames[std::size_t(n - 1)] = r.text("変更名称");
  }
  // The master edits every strength, named or not.
  m.strengthUsed.fill(true);
  ph::placeBarMaterialCodes(m, {&standardValues, barMaterialTable(international)});
  return m;
}

}  // namespace estimator::masters
