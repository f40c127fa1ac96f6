#pragma once
// 物件概要５ read once: the bar material of a concrete strength and a diameter. The table's key
// is the pair, the strength compared by the text collation, so a pair has one row; how a step
// compares the strength it asks with is its own (its stored results depend on it) and named:
//   Exact           the strength byte for byte
//   Collated        as the text collation compares (case and width folded, trailing blanks ignored)
//   FirstCharacter  the first character of the strength, byte for byte
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/db/connection.h"

namespace estimator::shell::lookups {

enum class MaterialMatch { Exact, Collated, FirstCharacter };

class BarMaterials {
 public:
  explicit BarMaterials(platform::db::Connection& project, MaterialMatch match = MaterialMatch::Exact);
  // The material code; none for no row or a Null code.
  std::optional<std::string> code(std::string_view strength, int diameter) const;
  // The code, " " for diameter 0, no row or a Null code.
  std::string find(std::string_view strength, int diameter) const;

 private:
  std::string key(std::string_view strength) const;
  MaterialMatch match_;
  std::map<std::pair<std::string, std::int64_t>, std::string> materials_;
};

}  // namespace estimator::shell::lookups
