#pragma once
// 物件概要５ read once: the bar material of a concrete strength and a diameter, the first row of a
// pair winning, the strength compared exactly (" " for diameter 0, no row or a Null code).
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "platform/db/connection.h"

namespace estimator::calc::common {

class BarMaterials {
 public:
  explicit BarMaterials(platform::db::Connection& project) {
    for (const auto& r : project.query("SELECT コンクリート強度, 径, 材種コード FROM 物件概要５ ORDER BY コンクリート強度, 径"))
      materials_.try_emplace({r.text("コンクリート強度"), r.integer("径")}, platform::db::asText(r["材種コード"], " "));
  }
  std::string find(const std::string& strength, int diameter) const {
    if (diameter == 0) return " ";
    const auto it = materials_.find({strength, diameter});
    return it == materials_.end() ? " " : it->second;
  }

 private:
  std::map<std::pair<std::string, std::int64_t>, std::string> materials_;
};

}  // namespace estimator::calc::common
