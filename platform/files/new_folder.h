#pragma once
// A folder a write sequence makes to fill and then rename into place (a work folder beside a
// set, a new set's own folder) in a folder other users may write to: made only where nothing
// stood, so that a folder or a link someone planted at the name meanwhile is a failure, never a
// place the files then go to.
#include <filesystem>

namespace platform::files {

// Makes the folder at path (its parent must be there). Throws std::filesystem::filesystem_error
// with EEXIST when anything (a folder, a file, a link) is already at the name.
void makeNewFolder(const std::filesystem::path& path);

// Whether path is a folder itself: not a link to one, nor anything else.
bool isRealFolder(const std::filesystem::path& path);

}  // namespace platform::files
