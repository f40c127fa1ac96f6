#pragma once
// The exchange files that carry a project or the masters to another version of the system and
// back: one LHA archive holding one CP932 text of table sections.
//
//   tag line, empty line, then per database ("<name>" lines in master files) its sections:
//   "[table]", and when the table has rows the quoted column names, the type codes and one
//   line of encoded values per row.
//
// The mode (2 to 9) fixes the target version: even modes a project, odd modes the masters; 2/3
// version 6.0, 4/5 version 6.5, 6/7 version 7.0, 8/9 the next version.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"

namespace estimator::project::exchange {

struct ModeInfo {
  int mode = 0;
  bool project = true;
  std::string_view extension;   // ".Q70" …
  std::string_view exportTag;   // the first line this system writes
  std::string_view importTag;   // the first line this system reads (projects; masters: the M form)
  std::string_view exportCaption;
  std::string_view importCaption;
  std::string_view fileType;    // the dialogs' file-type entry
};
// Throws std::out_of_range for a mode outside 2..9.
const ModeInfo& modeInfo(int mode);
bool validMode(int mode);

// How an import of a project or of the masters ends, for its screen: loaded; failed once the
// loading began (the screen closes, as after a load); refused before anything was made (no file,
// a name that cannot be taken, an archive that does not open: the screen stays for another try).
inline constexpr int kImportLoaded = 0;
inline constexpr int kImportFailed = 1;
inline constexpr int kImportRefused = 2;

// The type codes the files carry, one per column.
enum TypeCode : int {
  kSmallInt = 2, kInt = 3, kReal = 4, kFloat = 5, kMoney = 6, kBit = 11, kTinyInt = 17, kBigInt = 20,
  kBinary = 128, kChar = 129, kNChar = 130, kNumeric = 131, kDateTime = 135, kVarChar = 200, kText = 201,
  kNVarChar = 202, kNText = 203,
};
// The code of a declared column type ("varchar(20)" → 200); nothing for a type the format has
// no code for.
std::optional<int> typeCodeOf(std::string_view declaredType);
// The defined size of a text type ("varchar(20)" → 20); 0 when it has none.
int declaredWidth(std::string_view declaredType);
bool quotedType(int code);   // 135, 200, 202: written between double quotes
bool textType(int code);     // every text type, quoted or not

// The tables a mode leaves out of every database (compared as stored).
const std::vector<std::string>& excludedTables(int mode);
bool excludedTable(int mode, std::string_view table);

// A database's tables in the order the files hold them (the text collation, then by bytes).
std::vector<std::string> sortedTables(std::vector<std::string> names);

// One value as a row line holds it.
std::string encodeValue(const platform::db::Value& value, int typeCode);
// "2020-09-30 09:05:03" / "2020/09/30 09:05:03" → "2020/09/30 9:05:03"; "2020/09/30" at
// midnight; a text that is no date-time stays as it is.
std::string dateTimeText(std::string_view stored);

// --- Names ---------------------------------------------------------------------------------

inline constexpr int kNameBytes = 84;
// The name cut to 84 CP932 bytes, never in the middle of a double-byte character.
std::string shortenName(std::string_view name, int bytes = kNameBytes);
// Without a folder part and without its last extension ("abc.Q80" → "abc").
std::string removeExtension(std::string_view fileName);
// A typed export name without its last extension ("abc.Q80" → "abc"): a folder part stays, for
// the name check to refuse ("../x" is refused, never taken as x).
std::string typedNameWithoutExtension(std::string_view typed);
// The characters a name may not hold, and the refusal naming them.
inline constexpr std::string_view kForbiddenNameChars = "\\/:,;*?\"<>|";
bool nameHasForbidden(std::string_view name);
std::string forbiddenNameMessage();

// --- Reading -------------------------------------------------------------------------------

enum class LineKind { Other = 0, Table = 1, Database = 2 };
// By the line's first byte: "[" a section, "<" a database line; name is the line without its
// first and last character.
LineKind lineKind(std::string_view line, std::string* name = nullptr);
// The fields of a line: a double quote toggles quoting (and stays in the field), a comma outside
// quotes ends a field; a back-quote reads as a double quote. An empty line has no fields.
std::vector<std::string> splitRow(std::string_view line);
// The type-code line: whole numbers; nothing when a field is no whole number.
std::optional<std::vector<int>> splitTypes(std::string_view line);
// A field's text: quoted types lose their quotes (fewer than three characters: empty); others
// stay; "Null" stays "Null".
std::string valueText(std::string_view field, int typeCode);

// The text cut to at most `bytes` CP932 bytes without splitting a character.
std::string cutToBytes(std::string_view text, int bytes);

}  // namespace estimator::project::exchange
