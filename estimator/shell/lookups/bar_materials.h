#pragma once
// 物件概要５ read once: the bar material of a concrete strength and a diameter. The table's key
// is the pair, the strength compared by the text collation, so a pair has one row; how a reader
// compares the strength it asks with is its own (its stored results depend on it) and named:
//   Exact           the strength byte for byte, as stored
//   Collated        as the text collation compares (case and width folded, trailing blanks ignored)
//   FirstCharacter  the first character of the strength, byte for byte
//   Trimmed         the strength with its blanks trimmed at both ends, byte for byte
// and so is what a Null code gives:
//   NoCode  as no row (code() gives nothing, find() " ")
//   Empty   the code "" (code() gives "")
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::shell::lookups {

enum class MaterialMatch { Exact, Collated, FirstCharacter, Trimmed };
enum class NullCode { NoCode, Empty };

// One row of 物件概要５ as stored.
struct BarMaterialRow {
  std::string strength;             // コンクリート強度
  std::int64_t diameter = 0;        // 径 (a text that is no number reads as the engine's CAST reads it)
  std::string diameterText;         // 径 as text, for a reader that refuses a text that is no diameter
  std::optional<std::string> code;  // 材種コード; none for a Null
};

// Every row of 物件概要５ in key order (the strength as the collation orders it, then the
// diameter); the one reading of the table's rows for the calculation, checks, lists and earthwork.
std::vector<BarMaterialRow> readBarMaterialRows(platform::db::Connection& project);

class BarMaterials {
 public:
  BarMaterials() = default;  // no rows
  explicit BarMaterials(platform::db::Connection& project, MaterialMatch match = MaterialMatch::Exact,
                        NullCode nulls = NullCode::NoCode);
  explicit BarMaterials(const std::vector<BarMaterialRow>& rows, MaterialMatch match = MaterialMatch::Exact,
                        NullCode nulls = NullCode::NoCode);
  // The material code; none for no row (or a Null code under NullCode::NoCode).
  std::optional<std::string> code(std::string_view strength, int diameter) const;
  // The code, " " for diameter 0 or no row (a Null code as code() gives it).
  std::string find(std::string_view strength, int diameter) const;

 private:
  std::string key(std::string_view strength) const;
  MaterialMatch match_ = MaterialMatch::Exact;
  std::map<std::pair<std::string, std::int64_t>, std::string> materials_;
};

}  // namespace estimator::shell::lookups
