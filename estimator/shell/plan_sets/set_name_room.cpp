#include "estimator/shell/plan_sets/set_name_room.h"

#include <algorithm>

#include "estimator/shell/plan_sets/set_work.h"
#include "platform/files/file_set.h"
#include "platform/files/name_limit.h"
#include "platform/files/whole_file.h"

namespace estimator::shell::plan_sets {

std::size_t longestSetName(const std::filesystem::path& root) {
  // The longest ending the program puts after a set's name.
  std::size_t most = kLongestSetFileEnd.size() + std::string_view(".new").size();
  for (const SetWork kind : {SetWork::Copy, SetWork::Restore, SetWork::Output, SetWork::TakeOver, SetWork::Rename})
    most = std::max(most, workEnd(kind).size() + kOwnerRecordEnd.size());
  most = std::max({most, workEnd(SetWork::Rename).size() + kRenameNoteEnd.size(), kSetAsideEnd.size(),
                   platform::files::kSwapNoticeEnd.size()});
  most += platform::files::kTemporaryEndMost;
  const std::size_t limit = platform::files::fileNameLimit(root);
  return limit > most ? limit - most : 0;
}

std::string setNameTooLong(const std::filesystem::path& root, std::string_view name) {
  const std::size_t most = longestSetName(root);
  if (name.size() <= most) return "";
  return "全角・半角カナ" + std::to_string(most / 3) + "文字（半角英数字" + std::to_string(most) + "文字）";
}

}  // namespace estimator::shell::plan_sets
