#pragma once
// The earthwork import of a plan data set into a new sheet: the data set's earthwork files
// checked, then the sheet taken, filled by the import and locked in one transaction (base 21),
// so an import that stops leaves no sheet and no half of one.
#include <filesystem>
#include <string>
#include <string_view>

#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"

namespace estimator::earthwork::groundwork {

inline constexpr const char* kNoEarthworkFilesText = "土工事ﾃﾞｰﾀﾌｧｲﾙが見つかりません";
inline constexpr const char* kFloorModeTwoImportText = "床資料外拾いの場合は、礎版データは作成できません。";

// Whether the folder holds any of "DK001.CSV" … "DK006.CSV" (letter case does not count).
bool hasEarthworkFiles(const std::filesystem::path& folder);

// The sheet named name from the plan data set `plan` below the server root: the key, or 0 when
// no key was free (the 20-sheet message) or the import stopped (it showed why). A plan name
// that is not a valid set name is refused by the import.
int createPlanImportSheet(platform::db::Connection& project, const std::filesystem::path& serverRoot, std::string_view plan,
                          const std::string& name, const std::string& loginUser, shell::UserPrompt& prompt,
                          platform::db::Connection* master);

}  // namespace estimator::earthwork::groundwork
