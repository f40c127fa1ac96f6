#pragma once
// What the plan data-set chooser (Frm_CAD_In) lists and proposes, without its window.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace estimator::shell::plan_sets {

// The plan editor's own settings file in the plan data root: never offered as a data set.
inline constexpr std::string_view kPlanEditorSettingsFile = "Dozedod基準.INI";

struct ChooserMode {
  std::string caption;
  std::string label;
};
// The caption and label of a mode (0 import, 1 copy source, 2 delete, 3 compressed save,
// 4 section-list output, 5 rename source); other modes: "伏図データ入力" / "取込元".
ChooserMode chooserMode(int mode);

// The entries of the plan data root, sorted by name: every entry but ".", "..", the plan
// editor's settings file, a link (no set, whatever it names) and the work beside the sets
// (set_work.h isWorkEntry: work folders and sets set aside while their owner record stands, the
// records, temporary files; a missing root gives none).
std::vector<std::string> chooserEntries(const std::filesystem::path& root);

// The entry to preselect (index), or nothing: in modes 0 and 4 the last used data set, else
// (or when it is not listed) the open project's name (projectDbName without its prefix),
// both compared without regard to letter case.
std::optional<std::size_t> chooserPreselect(const std::vector<std::string>& entries, int mode,
                                            std::string_view lastDataSet, std::string_view projectDbName);

// The file of that name in the folder, its letter case ignored (nothing when absent): the two
// programs' hand-over files are named without regard to case.
std::filesystem::path findNoCase(const std::filesystem::path& folder, const std::string& name);

// The local date of a file's last change, "yyyy/mm/dd" ("" when it cannot be read).
std::string fileDateText(const std::filesystem::path& file);

// The date shown for a data set ("yyyy/mm/dd"): of its drawing (name + ".dav"), else of
// "断面リスト.csv", else "" (the names in any letter case).
std::string dataSetDate(const std::filesystem::path& root, const std::string& name);

// Why OK refuses a choice ("" when it may close): nothing chosen, or in mode 4 a set that still
// holds "追加リスト.csv" (in any letter case).
std::string chooserRefusal(const std::filesystem::path& root, int mode, std::string_view chosen);

}  // namespace estimator::shell::plan_sets
