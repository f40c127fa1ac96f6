#pragma once
// A file handed to the desktop's document launcher, the program that finds what opens it
// ("xdg-open" on the PATH), whose own word says whether the file was opened: it ends with 0 once
// a program has the file, with anything else where it could not hand it on (3: no method
// available, no program for a file of its type; 4: the program failed). Where no desktop
// environment takes the file, xdg-open runs the program itself and ends only when the program
// does: a launcher still running when the wait is over has handed the file on, and is left to
// run (never ended by this program, not even when it closes).
#include <chrono>
#include <filesystem>

namespace ui {

// How long the launcher is waited for, the screen painted meanwhile but taking no input under the
// busy pointer. Its refusals come back as soon as it has looked the file's type up (well under a
// second); a desktop environment's opener ends as soon as it has started the program; only the
// launcher that runs the program itself takes the whole wait.
inline constexpr std::chrono::milliseconds kLauncherWait{3000};

// Whether the launcher opened the file (as above); false too where there is no launcher or it
// could not be started. Nothing is said: the caller says what the user can do instead.
bool openWithDesktop(const std::filesystem::path& file);

}  // namespace ui
