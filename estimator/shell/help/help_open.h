#pragma once
// Help_Open: the PDF manual of the screen in front, from the workstation's system folder; the
// general manual when no screen (or one without a manual of its own) is in front. The file is
// handed to the desktop's document opener; a manual that is not there is said
// ("マニュアル「…」が見つかりません。") instead of opening nothing without a word.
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

// activeForm: the form name of the main frame's active child window, "" when there is none.
// Returns the file asked for; false when it is missing (said) or the opener failed.
bool Help_Open(const std::filesystem::path& systemFolder, std::string_view activeForm, const DocumentOpener& open,
               UserPrompt& prompt);

}  // namespace estimator::shell::help
