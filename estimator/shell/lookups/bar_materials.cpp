/*
 * Reads the strength, diameter and material code rows and answers lookups from a map held in
 * memory. The constructor and code() both pass the strength through key(), so stored and asked
 * strengths are folded the same way. find() is code() with a blank as its fallback.
 */
#include "estimator/shell/lookups/bar_materials.h"

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/chars.h"
#include "platform/text/width.h"

namespace estimator::shell::lookups {

std::vector<BarMaterialRow> readBarMaterialRows(platform::db::Connection& project) {
  std::vector<BarMaterialRow> rows;
  for (const auto& r : project.query("SELECT コンクリート強度, 径, 材種コード FROM 物件概要５ ORDER BY コンクリート強度, 径, rowid"))
    rows.push_back({r.text("コンクリート強度"), r.integer("径"), r.text("径"), platform::db::asOptionalText(r["材種コード"])});
  return rows;
}

BarMaterials::BarMaterials(platform::db::Connection& project, MaterialMatch match, NullCode nulls)
    : BarMaterials(readBarMaterialRows(project), match, nulls) {}

BarMaterials::BarMaterials(const std::vector<BarMaterialRow>& rows, MaterialMatch match, NullCode nulls) : match_(match) {
  // try_emplace keeps the first row when strengths fold to one key: under FirstCharacter "24" and
  // "27" at diameter 13 both become "2", and the row that comes first wins. A Null row skipped
  // here does not take the key, so a later row still can.
  for (const BarMaterialRow& r : rows)
    if (r.code || nulls == NullCode::Empty) materials_.try_emplace({key(r.strength), r.diameter}, r.code.value_or(""));
}

std::string BarMaterials::key(std::string_view strength) const {
  switch (match_) {
    case MaterialMatch::Collated: return platform::text::collationKey(strength);
    case MaterialMatch::FirstCharacter: return fixedChars(strength, 1);
    case MaterialMatch::Trimmed: return trimSpaces(strength);
    case MaterialMatch::Exact: break;
  }
  return std::string(strength);
}

std::optional<std::string> BarMaterials::code(std::string_view strength, int diameter) const {
  const auto it = materials_.find({key(strength), diameter});
  if (it == materials_.end()) return std::nullopt;
  return it->second;
}

std::string BarMaterials::find(std::string_view strength, int diameter) const {
  // Answered before the lookup, so a row stored with diameter 0 is not reached through find().
  if (diameter == 0) return " ";
  return code(strength, diameter).value_or(" ");
}

}  // namespace estimator::shell::lookups
