#pragma once
// The result files of footings, continuous footings, beams, floors and footing slabs as text
// records, nothing interpreted. They take only the set's folder and name, so an import of
// something other than the take-off rows can read them too.
#include <filesystem>
#include <string>
#include <vector>

#include "estimator/plan_link/import/import_tables.h"
#include "estimator/shell/user_prompt.h"

namespace estimator::plan_link::import {

inline constexpr std::size_t kKisoFields = 22;
inline constexpr std::size_t kRenzokuKisoFields = 30;
inline constexpr std::size_t kHariFields = 182;
inline constexpr std::size_t kYukaFields = 86;

// "<set><suffix>" made n fields a line; a missing file is told ("… が見つかりません．") and gives
// no record. A file that cannot be read throws ResultFileError naming it.
std::vector<TextRecord> readResultSet(const std::filesystem::path& setFolder, const std::string& setName, const char* suffix,
                                      std::size_t n, shell::UserPrompt& prompt);

std::vector<TextRecord> Read_CSV_Kiso(const std::filesystem::path& setFolder, const std::string& setName, shell::UserPrompt& prompt);
std::vector<TextRecord> Read_CSV_RenzokuKiso(const std::filesystem::path& setFolder, const std::string& setName,
                                             shell::UserPrompt& prompt);
std::vector<TextRecord> Read_CSV_Hari(const std::filesystem::path& setFolder, const std::string& setName, shell::UserPrompt& prompt);
std::vector<TextRecord> Read_CSV_Yuka(const std::filesystem::path& setFolder, const std::string& setName, shell::UserPrompt& prompt);
// In the floor record's layout: field 61 (the continuous footings' overlap) is not kept, so
// from field 62 on a field sits where the floor file has the field of the same meaning.
std::vector<TextRecord> Read_CSV_Syoban(const std::filesystem::path& setFolder, const std::string& setName,
                                        shell::UserPrompt& prompt);

}  // namespace estimator::plan_link::import
