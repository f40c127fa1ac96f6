#pragma once
// The input rules of the coding sheets' fields, by table and column, for what reaches the tables
// by another road than the sheets (the OCR input): the characters each field's cells take, as
// the sheets' typing filters take them. A column no sheet types has no rule.
#include "estimator/project/manager/screens/manager_commands.h"

namespace estimator::app::wiring {

// "" when the value keeps the rule of its field (or the field has none), else what the field
// takes in words ("数字・空白"). Columns compare without regard to character width.
project::manager::screens::ManagerCommands::FieldRule sheetFieldRule();

}  // namespace estimator::app::wiring
