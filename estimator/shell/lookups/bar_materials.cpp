#include "estimator/shell/lookups/bar_materials.h"

#include "estimator/shell/lookups/chars.h"
#include "platform/text/width.h"

namespace estimator::shell::lookups {

BarMaterials::BarMaterials(platform::db::Connection& project, MaterialMatch match) : match_(match) {
  for (const auto& r : project.query("SELECT コンクリート強度, 径, 材種コード FROM 物件概要５ ORDER BY コンクリート強度, 径, rowid"))
    if (!platform::db::isNull(r["材種コード"]))
      materials_.try_emplace({key(r.text("コンクリート強度")), r.integer("径")}, r.text("材種コード"));
}

std::string BarMaterials::key(std::string_view strength) const {
  switch (match_) {
    case MaterialMatch::Collated: return platform::text::collationKey(strength);
    case MaterialMatch::FirstCharacter: return fixedChars(strength, 1);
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
  if (diameter == 0) return " ";
  return code(strength, diameter).value_or(" ");
}

}  // namespace estimator::shell::lookups
