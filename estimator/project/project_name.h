#pragma once
// The name of a new project as the new-project dialog takes it, and the new name of a project
// copied or renamed (one rule, one set of messages). The name becomes the database
// "Q80_" + name and its file "Q80_" + name + ".mdf", so it holds no blank and none of the
// characters a file name or the catalogue cannot carry.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files/name_limit.h"
#include "platform/text/utf8.h"

namespace estimator::project {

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

// True when the name holds a control character (C0, DEL or C1: NUL, tab, line feed, U+0085 ...)
// or a byte that is no UTF-8: no file name nor register row carries one as typed.
using platform::text::holdsControl;

// The register keeps a project name in 80 Shift-JIS bytes.
inline constexpr int kRegisterNameBytes = 80;

// Why a name cannot be a project's name beyond blanks and the characters above; the rules
// come in this order.
enum class NameProblem {
  None,
  Control,        // a control character (NUL, tab, line feed, U+0001 ...) or a broken UTF-8 byte
  TooWide,        // over kRegisterNameBytes
  TooLongForFile, // "Q80_" + name + ".mdf-journal" longer than the folder's file-name limit
  TemplateName,   // the empty template's own name, in any letter case or width
};
// fileNameMax: the longest file name (bytes) of the project folder's file system.
NameProblem nameProblem(std::string_view name, std::size_t fileNameMax);
// The message that refuses a name for the problem ("" for None).
std::string nameProblemText(NameProblem problem);
// The file-name limit of the file system holding `folder` (or its nearest existing parent);
// 255 when it cannot be asked.
using platform::files::fileNameLimit;

}  // namespace estimator::project
