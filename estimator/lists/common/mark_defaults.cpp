/*
 * Appends to `out` a pair of control and default text for blank controls, leaving the texts
 * themselves unchanged. concreteAndFormworkDefaults comes first, because the concrete code it
 * returns is what gradeDefault needs for its lookup.
 */
#include "estimator/lists/common/mark_defaults.h"

#include "estimator/shell/field_text.h"

namespace estimator::lists::common {

std::string trimmedText(const MarkTexts& texts, std::string_view control) {
  const auto it = texts.find(control);
  return it == texts.end() ? std::string() : shell::trimSpaces(it->second);
}

std::string concreteAndFormworkDefaults(const MarkTexts& texts, const List_DefDisp& tables, std::string_view kind,
                                        const std::string& concreteControl, std::string_view storeyControl,
                                        const std::string& formworkControl, ShownDefaults& out) {
  std::string concrete = trimmedText(texts, concreteControl);
  if (concrete.empty()) {
    const std::string d = tables.Con_DefMeisyo(std::string(kind), tables.Kai_Idx(trimmedText(texts, storeyControl)));
    out.emplace_back(concreteControl, d);
    // The default is shown as the table gives it, but trimmed here so that a leading blank cannot
    // become the code. If it is empty, the code returned is "".
    concrete = shell::trimSpaces(d);
  }
  if (trimmedText(texts, formworkControl).empty()) out.emplace_back(formworkControl, tables.Kata_Meisyo("1"));
  return concrete.substr(0, 1);
}

void gradeDefault(const MarkTexts& texts, const List_DefDisp& tables, const std::string& concrete, const std::string& gradeControl,
                  std::string_view diameterControl, ShownDefaults& out) {
  if (!trimmedText(texts, gradeControl).empty()) return;
  const std::string diameter = trimmedText(texts, diameterControl);
  if (diameter.empty()) return;
  const auto n = shell::parseNumericText(diameter);
  // Only 0 to 255 is looked up; 300 still appends an entry, with an empty text.
  out.emplace_back(gradeControl, n && *n >= 0 && *n <= 255 ? tables.Zai_DefMeisyo(concrete, int(*n)) : "");
}

}  // namespace estimator::lists::common
