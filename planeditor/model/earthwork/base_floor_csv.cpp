/*
 * Finds one slab's main line in a tab-separated CP932 file and copies four of its numbers. The
 * return value tells whether reading went well, while found tells whether the slab was there. The
 * first matching line ends the search.
 */
#include "planeditor/model/earthwork/base_floor_csv.h"

#include <limits>
#include <optional>

#include "planeditor/model/start_files.h"
#include "platform/files/disk/whole_file.h"
#include "platform/text/cp932.h"

namespace planeditor::model::earthwork {

bool readBaseFloorCsv(const std::filesystem::path& path, I4 slabId, const std::string& symbol, BaseFloorSizes& out) {
  out.values[0] = out.values[1] = 0;
  out.badFields.clear();
  out.found = false;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;
  std::vector<std::string> lines;
  try {
    // A file of the data set: a link at its name is never followed, nor what is no file waited on.
    const std::optional<std::string> bytes = platform::files::disk::readFileNoFollow(path, std::numeric_limits<std::size_t>::max());
    if (!bytes) return false;
    lines = platform::text::cp932LinesOf(*bytes, path);
  } catch (const std::exception&) {
    return false;
  }
  // Zero-based field numbers; position i also picks the name in kNames and the slot in out.values.
  static constexpr std::array<int, 4> kFields{14, 15, 59, 60};
  static constexpr std::array<const char*, 4> kNames{"X", "Y", "59", "60"};
  for (const auto& line : lines) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;  // the calculation's closing blank line
    // Checked before the slab filter, so a bad first field on another slab's earlier line also
    // fails the read.
    const auto id = numericValue(tabField(line, 0));
    if (!id) return false;
    if (*id != slabId || tabField(line, 1) != "0" || tabField(line, 2) != "FS" || tabField(line, 3) != symbol)
      continue;
    bool sizeBad = false;
    for (std::size_t i = 0; i < kFields.size(); ++i) {
      const std::string text = tabField(line, kFields[i]);
      const auto v = numericValue(text);
      // An empty field counts as 0 and is not reported as bad.
      const bool blank = text.find_first_not_of(' ') == std::string::npos;
      out.values[i] = v ? *v : 0;
      if (!v && !blank) {
        out.badFields += out.badFields.empty() ? kNames[i] : std::string(", ") + kNames[i];
        sizeBad = sizeBad || i < 2;
      }
    }
    // X and Y stand or fall together: X "abc" with Y "3000" gives 0 and 0, with badFields "X". A
    // bad field 59 leaves both sizes alone.
    if (sizeBad) out.values[0] = out.values[1] = 0;
    out.found = true;
    return true;
  }
  return true;
}

}  // namespace planeditor::model::earthwork
