#pragma once
// The two typing maps of the wall-type sheet WZ. A line header ("T" in cell 3) types 通り名,
// 階１, 階２ and 通り倍数 in cells 4-25 and goes on by Enter to the connection kinds at 104-109;
// every other line (comment lines too) types 記号, 建具記号, 個所 and 補正指示 there and goes from
// its ＩＤ to the next line. Both are cut from the sheet's one map, which lists the two sets over
// the same cells.
#include "estimator/shell/records/record_layout.h"

namespace estimator::takeoff::screens {

const shell::records::RecordLine& wzHeaderLine();
const shell::records::RecordLine& wzElementLine();

}  // namespace estimator::takeoff::screens
