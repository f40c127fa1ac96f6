#pragma once
// Help_Open: the PDF manual of the screen in front, from the workstation's system folder; the
// general manual when no screen (or one without a manual of its own) is in front. The general
// manual is made from the user guides when the program is built (help/manual) and installed
// there when the program starts (installManuals); the screens' own manuals are not made. The file is
// handed to the desktop's document opener; a manual that is not there is said
// ("マニュアル「…」が見つかりません。") instead of opening nothing without a word, and so is one the
// desktop cannot open (no program for a PDF), with the file's full path.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "estimator/shell/user_prompt.h"

namespace estimator::shell::help {

inline constexpr std::string_view kGeneralManual = "操作マニュアル.pdf";

// The manual of a form ("Frm_L1_H222" → "基礎リスト.pdf"); the general manual for "" and for a
// form without one of its own.
std::string manualFileOf(std::string_view activeForm);

// Opens the file; false when the desktop could not.
using DocumentOpener = std::function<bool(const std::filesystem::path&)>;

// A file handed to the desktop (a manual, a workbook just written): where it could not be opened
// (no program for it on the desktop, or no opener), couldNot is said under title with the file's
// full path on the next line, so that it can be opened by hand. False then.
bool openOrSayWhere(const std::filesystem::path& file, const DocumentOpener& open, UserPrompt& prompt,
                    const std::string& title, const std::string& couldNot);

// The manuals the program comes with (the PDF files of `shipped`, the folder beside the program
// the build makes them in) put into the system folder where Help_Open looks: each one the folder
// lacks or holds in an older copy; a newer copy there (an office's own) stays. A link at a
// manual's name is replaced, never written through. How many were put; error names a manual
// that could not be (the others are still put).
int installManuals(const std::filesystem::path& shipped, const std::filesystem::path& systemFolder,
                   std::string* error = nullptr);

// activeForm: the form name of the main frame's active child window, "" when there is none.
// Returns the file asked for; false when it is missing or the opener failed (each said).
bool Help_Open(const std::filesystem::path& systemFolder, std::string_view activeForm, const DocumentOpener& open,
               UserPrompt& prompt);

}  // namespace estimator::shell::help
