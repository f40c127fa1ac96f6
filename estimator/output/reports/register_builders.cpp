/*
 * Ties each report code from 0 to 37 to a function that builds its report. Registration creates no
 * report itself: a function makes a new object whenever it is called and hands over its ownership.
 * Several classes serve more than one code and are told apart by a constructor argument, so the
 * pairing of code and argument made here decides which form, item or grouping is printed. No code
 * appears twice, so the calls do not depend on their order.
 */
#include "estimator/output/reports/register_builders.h"

#include "estimator/output/reports/article_outline.h"
#include "estimator/output/reports/beam_item_total.h"
#include "estimator/output/reports/calc_sheet_report.h"
#include "estimator/output/reports/comparison.h"
#include "estimator/output/reports/data_lists.h"
#include "estimator/output/reports/exterior_total.h"
#include "estimator/output/reports/fix_measure.h"
#include "estimator/output/reports/floor_part_total.h"
#include "estimator/output/reports/floor_symbol.h"
#include "estimator/output/reports/floor_total.h"
#include "estimator/output/reports/kosyo_total.h"
#include "estimator/output/reports/kutai_material_total.h"
#include "estimator/output/reports/list_reports.h"
#include "estimator/output/reports/part_floor_total.h"
#include "estimator/output/reports/part_standard.h"
#include "estimator/output/reports/proof_list.h"
#include "estimator/output/reports/part_floor_sign_check.h"
#include "estimator/output/reports/part_total.h"
#include "estimator/output/reports/pc_calculate.h"
#include "estimator/output/reports/sign_floor_total.h"
#include "estimator/output/reports/small_frame.h"
#include "estimator/output/reports/structure_pc_ratio.h"
#include "estimator/output/reports/structure_ratio.h"
#include "estimator/output/reports/teichaku_plate_total.h"
#include "estimator/output/reports/wall_slit_sheet.h"
#include "estimator/output/reports/wall_slit_total.h"

namespace estimator::output::reports {

// The pair lists give a report code and its variant. variant is captured by value because the
// function outlives the loop variable, and c is the code handed over when the function is called,
// which tells the report which of its two codes it was made for.
void registerBuilders(print::BuilderRegistry& builders) {
  // the ordinary form and the stock-length form of the same report
  for (const auto& [code, variant] : {std::pair{6, 0}, std::pair{20, 1}})
    builders.add(code, [variant](int c) { return std::make_unique<PartTotalReport>(c, variant); });
  // The same scheme as above: code 8 builds variant 0 and code 21 variant 1.
  for (const auto& [code, variant] : {std::pair{8, 0}, std::pair{21, 1}})
    builders.add(code, [variant](int c) { return std::make_unique<FloorTotalReport>(c, variant); });
  for (const auto& [code, variant] : {std::pair{10, 0}, std::pair{22, 1}})
    builders.add(code, [variant](int c) { return std::make_unique<PartFloorTotalReport>(c, variant); });
  // From here on the class, with a fixed argument where it takes one, settles the report, so the
  // code passed in is ignored.
  builders.add(24, [](int) { return std::make_unique<FloorPartTotalReport>(); });
  builders.add(23, [](int) { return std::make_unique<FixMeasureReport>(); });
  builders.add(13, [](int) { return std::make_unique<SmallFrameReport>(); });
  builders.add(30, [](int) { return std::make_unique<KosyoTotalReport>(); });
  // Shares its class with code 9; only the grouping differs, by element here and by floor there.
  builders.add(7, [](int) { return std::make_unique<ComparisonReport>(ComparisonReport::By::Element); });
  builders.add(31, [](int) { return std::make_unique<SignFloorTotalReport>(); });
  builders.add(17, [](int) { return std::make_unique<TeichakuPlateTotalReport>(); });
  // For both beam items the total has the code just above its sheet: 28 and 29 for Trestle, 26 and
  // 27 for Hairpin. The Item argument has to agree within such a pair.
  builders.add(29, [](int) { return std::make_unique<BeamItemTotalReport>(BeamItemTotalReport::Item::Trestle); });
  builders.add(27, [](int) { return std::make_unique<BeamItemTotalReport>(BeamItemTotalReport::Item::Hairpin); });
  builders.add(4, [](int) { return std::make_unique<PartFloorSignCheckReport>(); });
  builders.add(15, [](int) { return std::make_unique<WallSlitTotalReport>(); });
  // Codes 32 and 33 build one class, and exchanging their arguments would swap the two printouts
  // without a compile error.
  builders.add(32, [](int) { return std::make_unique<StructureRatioReport>(StructureRatioReport::By::Overall); });
  builders.add(33, [](int) { return std::make_unique<StructureRatioReport>(StructureRatioReport::By::Floor); });
  builders.add(35, [](int) { return std::make_unique<KutaiMaterialTotalReport>(); });
  builders.add(18, [](int) { return std::make_unique<FloorSymbolReport>(); });
  builders.add(34, [](int) { return std::make_unique<StructurePcRatioReport>(); });
  builders.add(25, [](int) { return std::make_unique<PcCalculateReport>(); });
  builders.add(36, [](int) { return std::make_unique<ExteriorTotalReport>(); });
  builders.add(9, [](int) { return std::make_unique<ComparisonReport>(ComparisonReport::By::Floor); });
  builders.add(3, [](int) { return std::make_unique<StoreyCompositionReport>(); });
  builders.add(2, [](int) { return std::make_unique<ErrorListReport>(); });
  // The flag is the sole difference between codes 19 and 37, so a change in CalcSheetReport can
  // reach both.
  builders.add(19, [](int) { return std::make_unique<CalcSheetReport>(false); });
  builders.add(37, [](int) { return std::make_unique<CalcSheetReport>(true); });
  builders.add(11, [](int) { return std::make_unique<DataListReport>(DataListReport::Kind::Floor); });
  builders.add(12, [](int) { return std::make_unique<DataListReport>(DataListReport::Kind::Rough); });
  builders.add(14, [](int) { return std::make_unique<WallSlitSheetReport>(); });
  builders.add(16, [](int) { return std::make_unique<TeichakuPlateSheetReport>(); });
  builders.add(26, [](int) { return std::make_unique<BeamItemSheetReport>(BeamItemSheetReport::Item::Hairpin); });
  builders.add(28, [](int) { return std::make_unique<BeamItemSheetReport>(BeamItemSheetReport::Item::Trestle); });
  // 0 is an ordinary report code here, so it cannot double as a mark for no report.
  builders.add(0, [](int) { return std::make_unique<ArticleOutlineReport>(); });
  builders.add(1, [](int) { return std::make_unique<PartStandardReport>(); });
  builders.add(5, [](int) { return std::make_unique<ProofListReport>(); });
}

}  // namespace estimator::output::reports
