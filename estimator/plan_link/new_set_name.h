#pragma once
// The name of a new plan data set as the data-set dialog takes it: the refusals in the order the
// dialog checks them, the characters its name box drops as typed and the ones it strips from a
// pasted text.
#include <filesystem>
#include <string>
#include <string_view>

#include "estimator/shell/user_prompt.h"

namespace estimator::plan_link {

struct NameRefusal {
  std::string text;  // "" when the name may be taken
  shell::PromptIcon icon = shell::PromptIcon::None;
};

// A new set's name holding a control character or a byte that is no UTF-8.
inline constexpr const char* kControlInSetName = "伏図データ名に制御文字（タブ、改行など）は使えません。";

// A new set's name too long for the names it and its work take on the disk, with the most a name
// may hold (plan_sets/set_name_room.h).
std::string tooLongSetNameText(const std::string& most);

// The first refusal of a new name (untrimmed as typed) in the root.
NameRefusal newSetNameRefusal(const std::filesystem::path& root, std::string_view name);

// A typed character the name box drops.
bool droppedNameKey(char32_t c);
// The text without the characters a name may not hold.
std::string cleanedNameText(std::string_view text);

}  // namespace estimator::plan_link
