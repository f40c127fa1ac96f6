#pragma once
// The hidden pieces a save writes beside its file (the sheets' folder, the package before it is
// renamed into place, the template before it is linked) carry a tag naming the process that
// made them: "<process id>-<computer>-<random>", the computer as eight hex digits of its name.
// A save that ends in any way removes its own; a process killed outright cannot, so each save
// first sweeps its folder of those whose process, on this computer, has ended.
//
// A piece is removed only when its name starts with "." and holds a tag, it is a file or folder
// of this user (not a link: nothing is followed), its computer is this one and its process has
// ended. A piece of a running save, of another computer or of an older build (whose names hold
// no such tag) is left alone.
#include <filesystem>
#include <string>

namespace platform::office {

// A fresh tag of this process.
std::string leftoverTag();

// Removes the leftovers of ended processes in folder; returns how many it removed.
int sweepLeftovers(const std::filesystem::path& folder);

}  // namespace platform::office
