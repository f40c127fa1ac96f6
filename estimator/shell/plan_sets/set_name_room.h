#pragma once
// How long the name of a new plan data set may be. A set's name becomes the names of its folder,
// of the work beside it (the work folder, its owner record and a rename's note) and of the files
// the plan editor writes in it ("<set>_ﾊﾟﾗﾍﾟｯﾄ.csv" the longest, swapped in as "….new"), each
// made whole under a temporary name first (platform/files/whole_file.h). The longest of these
// must fit the root's file-name limit, else a command fails half-way naming a file of its own
// work, or a set is made that the plan editor cannot write into. The limit counts bytes: a
// full-width character takes three, a half-width letter or digit one.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace estimator::shell::plan_sets {

// The plan editor's longest file of a set, after the set's name.
inline constexpr std::string_view kLongestSetFileEnd = "_ﾊﾟﾗﾍﾟｯﾄ.csv";

// The most bytes a new set's name may hold in root.
std::size_t longestSetName(const std::filesystem::path& root);
// "" when a new set in root may take the name, else the most a name may hold in the user's
// words, as full-width characters or half-width kana (three bytes each) and as half-width letters
// and digits: "全角・半角カナ64文字（半角英数字192文字）".
std::string setNameTooLong(const std::filesystem::path& root, std::string_view name);

}  // namespace estimator::shell::plan_sets
