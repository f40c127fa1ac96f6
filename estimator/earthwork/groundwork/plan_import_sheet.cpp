/*
 * Tests whether a folder holds earthwork files, and runs the import of a plan data set inside the
 * shared sheet creation. The two functions do not call each other: the caller tests the folder
 * first and then asks for the sheet.
 */
#include "estimator/earthwork/groundwork/plan_import_sheet.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>

#include "estimator/earthwork/groundwork/sheet_create.h"
#include "estimator/earthwork/plan_import/footing_rows.h"

namespace estimator::earthwork::groundwork {

bool hasEarthworkFiles(const std::filesystem::path& folder) {
  static constexpr std::array<std::string_view, 6> kFiles = {"DK001.CSV", "DK002.CSV", "DK003.CSV",
                                                             "DK004.CSV", "DK005.CSV", "DK006.CSV"};
  std::error_code ec;
  // A folder that is missing or cannot be read sets ec instead of throwing, so the loop ends and
  // the answer is false. An error from is_regular_file skips just that entry, because
  // increment(ec) sets ec anew before the loop tests it.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string n = it->path().filename().string();
    // toupper needs a value in the range of unsigned char; a byte above 127 in a Japanese file
    // name could be negative as a plain char.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (std::find(kFiles.begin(), kFiles.end(), n) != kFiles.end()) return true;
  }
  return false;
}

int createPlanImportSheet(platform::db::Connection& project, const std::filesystem::path& serverRoot, std::string_view plan,
                          const std::string& name, const std::string& loginUser, shell::UserPrompt& prompt,
                          platform::db::Connection* master) {
  return createSheet(project, name, kPlanImportOrderBase, loginUser, prompt, [&](sheets::SheetKey key) {
    // The import needs the key of the sheet it fills, so it runs as a callback once createSheet
    // has one to hand over.
    return plan_import::DK_CadIn_Main(project, prompt, serverRoot, key.value(), plan, master);
  });
}

}  // namespace estimator::earthwork::groundwork
