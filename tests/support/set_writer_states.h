#pragma once
// The writers a reader of a set of files (platform/files/file_set.h) may find named in the set's
// record, each as the record's first line, and whether the reader finishes the set and reads it:
// only a writer of this computer that has ended, or one an earlier version did not name; a writer
// at work, one of another computer and a record that is no whole one leave the set unread.
#include <string>
#include <vector>

#include "platform/files/owner_record.h"
#include "tests/support/kill_run.h"

namespace tests {

struct SetWriterState {
  const char* what;
  std::string firstLine;  // the record's, without its line end
  bool read;
};

inline std::vector<SetWriterState> setWriterStates(const char* way = "forward") {
  const platform::files::Owner me = platform::files::thisOwner();
  const std::string ended = std::to_string(endedProcessId()), w(way);
  return {
      {"a writer at work", w + "\t" + std::to_string(me.pid) + "\t" + me.computer, false},
      {"a writer of another computer", w + "\t" + ended + "\telsewhere", false},
      {"a record that is no whole one", w + "\tnobody", false},
      {"a writer that has ended", w + "\t" + ended + "\t" + me.computer, true},
      {"an earlier version's writer", w, true},
  };
}

}  // namespace tests
