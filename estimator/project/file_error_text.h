#pragma once
// What a failed file operation tells the user: the file's own name (never its full path) and
// the cause in plain words, for the second line of a message box under the message of the
// command that failed.
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files/file_error.h"

namespace estimator::project {

// "「Q80_x.mdf」を操作する権限がありません。" and the like (platform/files).
using platform::files::fileErrorText;
// The same for a file system exception; a project's file another user swapped as it was placed
// (DataFileMoved, project_files.h), a database that stays busy or a server that cannot be reached
// in plain words too; any other exception gives its own text.
std::string fileErrorText(const std::exception& e);
// What follows where a run took another user's file off a name it acts on and could not give it
// back, the name taken again meanwhile: that the file waits elsewhere until the name is free.
std::string keptAsideText(std::string_view name);
// The same for a failure to write the record a run keeps beside a project's data file
// (project_files.h writePlacingRecord), said of the folder the record is written in: the record's
// name is the program's own, not one the user knows.
std::string recordFailureText(const std::exception& e, const std::filesystem::path& folder);

}  // namespace estimator::project
