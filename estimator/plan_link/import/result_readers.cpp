/*
 * Reads a set's result files into text records whose field count is fixed per kind of file. The
 * readers by kind supply suffix and count, and readResultSet finds the file, tells the user if
 * there is none and leaves the splitting to readFields. Only the footing slab reader reshapes its
 * records afterwards.
 */
#include "estimator/plan_link/import/result_readers.h"

namespace estimator::plan_link::import {

// An empty result means either a missing file, already told to the user, or one with no non-blank
// line; callers can't tell the two apart from the return value.
std::vector<TextRecord> readResultSet(const std::filesystem::path& setFolder, const std::string& setName, const char* suffix,
                                      std::size_t n, shell::UserPrompt& prompt) {
  const auto file = resultFile(setFolder, setName, suffix);
  if (file.empty()) {
    prompt.show({"", "伏図ﾃﾞｰﾀﾌｧｲﾙ [" + setName + suffix + "] が見つかりません．", shell::PromptIcon::Critical});
    return {};
  }
  return readFields(file, n);
}

std::vector<TextRecord> Read_CSV_Kiso(const std::filesystem::path& setFolder, const std::string& setName, shell::UserPrompt& prompt) {
  return readResultSet(setFolder, setName, "_基礎.CSV", kKisoFields, prompt);
}

std::vector<TextRecord> Read_CSV_RenzokuKiso(const std::filesystem::path& setFolder, const std::string& setName,
                                             shell::UserPrompt& prompt) {
  return readResultSet(setFolder, setName, "_連続基礎.CSV", kRenzokuKisoFields, prompt);
}

std::vector<TextRecord> Read_CSV_Hari(const std::filesystem::path& setFolder, const std::string& setName, shell::UserPrompt& prompt) {
  return readResultSet(setFolder, setName, "_梁.CSV", kHariFields, prompt);
}

std::vector<TextRecord> Read_CSV_Yuka(const std::filesystem::path& setFolder, const std::string& setName, shell::UserPrompt& prompt) {
  return readResultSet(setFolder, setName, "_床.CSV", kYukaFields, prompt);
}

std::vector<TextRecord> Read_CSV_Syoban(const std::filesystem::path& setFolder, const std::string& setName,
                                        shell::UserPrompt& prompt) {
  constexpr std::size_t kSkipped = 61;  // 1-based
  auto records = readResultSet(setFolder, setName, "_礎版.CSV", 75, prompt);
  for (auto& r : records) {
    // Erasing must come before resizing: of 75 fields 74 remain, old field 62 becomes field 61,
    // and the resize adds 12 empty fields at the end to reach 86.
    r.erase(r.begin() + static_cast<std::ptrdiff_t>(kSkipped - 1));
    r.resize(kYukaFields);
  }
  return records;
}

}  // namespace estimator::plan_link::import
