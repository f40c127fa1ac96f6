#pragma once
// An exchange file of this version as the other version answers it: the one member's text with
// another tag line, packed again as the file `into` names (its member named after that file).
#include <filesystem>
#include <string>
#include <vector>

#include "platform/archive/lha.h"
#include "platform/text/cp932.h"
#include "platform/text/utf8_path.h"

namespace tests {

inline std::filesystem::path retaggedExchangeFile(const std::filesystem::path& file, const std::string& tag,
                                                  const std::filesystem::path& into) {
  namespace fs = std::filesystem;
  const fs::path work = into.parent_path() / (into.filename().string() + ".retag");
  fs::remove_all(work);
  fs::create_directories(work);
  platform::archive::lhaExtractFlat(file, work);
  const fs::path text = fs::directory_iterator(work)->path();
  std::vector<std::string> lines = platform::text::readCp932Lines(text);
  lines.at(0) = tag;
  fs::remove(text);
  const std::string member = platform::text::utf8Text(into.stem()) + ".CSV";
  platform::text::writeCp932Lines(work / platform::text::utf8Path(member), lines);
  fs::remove(into);
  platform::archive::lhaCreate(into, {{work / platform::text::utf8Path(member), member}});
  fs::remove_all(work);
  return into;
}

}  // namespace tests
