#pragma once
// The name of a new project as the new-project dialog takes it. The name becomes the database
// "Q80_" + name and its file "Q80_" + name + ".mdf", so it holds no blank and none of the
// characters a file name or the catalogue cannot carry.
#include <string>
#include <string_view>

namespace estimator::project::new_project {

// Keys the name box refuses as they are typed: blank, ", ', *, ",", ".", /, :, ;, <, >, ?, \, |
// and the no-break space.
bool refusedNameKey(char32_t c);

// What the name box removes at once from its text (typed or pasted): \ / : , ; * ? " < > | '
// . [ and ]. Blanks stay (the OK button refuses them with a message).
std::string removeRefusedNameCharacters(std::string_view text);

// The converter's proposal cleaned for the name box: the characters above and every blank
// removed (Name_Strip).
std::string Name_Strip(std::string_view text);

// The project name of the typed text: leading blanks removed.
std::string projectNameOf(std::string_view typed);

// True when the name holds a half-width or full-width blank.
bool holdsBlank(std::string_view name);

}  // namespace estimator::project::new_project
