#pragma once
// What the one-mark dialogs' "基準値表示" shows beside blank controls, built from the cache of one
// press (List_DefDisp): the storey's concrete, formwork kind 1, and the grade of a given
// diameter under that concrete.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "estimator/lists/common/list_defaults.h"
#include "estimator/lists/common/mark_fields.h"

namespace estimator::lists::common {

// The panels' texts by control.
using ShownDefaults = std::vector<std::pair<std::string, std::string>>;

// A control's text trimmed; "" for a control the texts lack.
std::string trimmedText(const MarkTexts& texts, std::string_view control);

// Beside a blank concrete control the concrete of member kind `kind` at the storey of
// `storeyControl`, beside a blank formwork control kind 1. The concrete code (its first
// character) the grades are looked up under: the control's, else the default's.
std::string concreteAndFormworkDefaults(const MarkTexts& texts, const List_DefDisp& tables, std::string_view kind,
                                        const std::string& concreteControl, std::string_view storeyControl,
                                        const std::string& formworkControl, ShownDefaults& out);

// Beside a blank grade whose diameter is given, the grade of that diameter under `concrete`
// ("" for a diameter that is no number).
void gradeDefault(const MarkTexts& texts, const List_DefDisp& tables, const std::string& concrete, const std::string& gradeControl,
                  std::string_view diameterControl, ShownDefaults& out);

}  // namespace estimator::lists::common
