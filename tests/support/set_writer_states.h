#pragma once
// The writers a reader of a set of files (platform/files/file_set.h) may find named in the set's
// record, each as the record's first line, and whether the reader finishes the set and reads it:
// only a writer of this computer that has ended, or one an earlier version did not name; a writer
// at work, one of another computer and a record that is no whole one leave the set unread. A
// record that is no whole one is damaged: the reader says so and names the record to take away.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/owner_record.h"
#include "tests/support/kill_run.h"

namespace tests {

struct SetWriterState {
  const char* what;
  std::string firstLine;  // the record's, without its line end
  bool read;
  bool damaged = false;
};

// What a reader says of a damaged record after its own words.
inline std::string damagedRecordWords(const std::filesystem::path& folder) {
  return "書き込みの記録「" + (folder / "FILESET.SWP").string() + "」が壊れています。このファイルを取り除くと使えるようになります。";
}

inline std::vector<SetWriterState> setWriterStates(const char* way = "forward") {
  const platform::files::Owner me = platform::files::thisOwner();
  const std::string ended = std::to_string(endedProcessId()), w(way);
  return {
      {"a writer at work", w + "\t" + std::to_string(me.pid) + "\t" + me.computer, false},
      {"a writer of another computer", w + "\t" + ended + "\telsewhere", false},
      {"a record that is no whole one", w + "\tnobody", false, true},
      {"a record of no known way", "garbled", false, true},
      {"a writer that has ended", w + "\t" + ended + "\t" + me.computer, true},
      {"an earlier version's writer", w, true},
  };
}

}  // namespace tests
