/*
 * Finds the longest ending put after a set's name, and measures a proposed name against the bytes
 * that leaves.
 */
#include "estimator/shell/plan_sets/set_name_room.h"

#include <algorithm>

#include "estimator/shell/plan_sets/set_work.h"
#include "platform/files/file_set.h"
#include "platform/files/name_limit.h"
#include "platform/files/whole_file.h"

namespace estimator::shell::plan_sets {

std::size_t longestSetName(const std::filesystem::path& root) {
  // The longest ending the program puts after a set's name.
  std::size_t most = kLongestSetFileEnd.size() + platform::files::kNewFileEnd.size();
  // The record's ending follows the work folder's, so their lengths add up; a new kind of work
  // must join this list.
  for (const SetWork kind : {SetWork::Copy, SetWork::Restore, SetWork::Output, SetWork::TakeOver, SetWork::Rename})
    most = std::max(most, workEnd(kind).size() + kOwnerRecordEnd.size());
  most = std::max({most, workEnd(SetWork::Rename).size() + kRenameNoteEnd.size(), kSetAsideEnd.size(),
                   platform::files::kSwapNoticeEnd.size()});
  return platform::files::nameRoom(root, most);
}

std::string setNameTooLong(const std::filesystem::path& root, std::string_view name) {
  const std::size_t most = longestSetName(root);
  // Bytes count, not characters: with room for 192, 64 full-width characters pass and 65 (195
  // bytes) are refused.
  if (name.size() <= most) return "";
  return platform::files::mostNameText(most);
}

}  // namespace estimator::shell::plan_sets
