#pragma once
// The span boxes of the beam figure screen as the user types and chooses in them: which
// characters each span column takes, and the code lists of the settings pages (formwork kinds,
// structure divisions, reduction kinds, PC parts, plates) with the entry a stored value shows
// and the value an entry stores.
#include <string>
#include <string_view>
#include <vector>

#include "estimator/takeoff/figure/figure_codec.h"
#include "platform/db/connection.h"

namespace estimator::takeoff::beam_figure {

// The characters a span column's box takes. A mark-or-dimension column (…記号寸法) takes digits
// while its instruction is blank, any single-byte character otherwise.
figure::KeyRule spanKeys(std::string_view column, bool instructionBlank);
// The characters a box of the line header takes, by its name: the line name any single-byte
// character (raised), the storeys digits and B F P R, 集計階 digits and F B P; the other boxes as
// the span column they give their value to (a size while the line's instruction before it is
// blank, else any single-byte character).
figure::KeyRule headerKeys(std::string_view box, bool instructionBlank);

enum class SettingList {
  Formwork,         // " ", the kinds: 型枠側面①, 型枠側面②
  FormworkOrNone,   // " ", "0:なし", the kinds: 型枠底
  FormworkNoBlank,  // the kinds only: 基礎 and 柱梁 小口種別
  Reduction,        // 減分小口種別
  Division,         // " ", the structure divisions: 接続区分, 躯体区分
  PcPart,           // ＰＣ部位
  Plate,            // プレ左上 …
};

struct CodeEntry {
  std::string value;  // as stored in the span column
  std::string text;   // as listed
};

// The project's lists: the chosen formwork kinds (型枠種別 order) and the chosen structure
// divisions with a name (躯体区分コード order), each entry "code:name".
struct SettingCodes {
  std::vector<CodeEntry> formwork;
  std::vector<CodeEntry> divisions;
};
SettingCodes readSettingCodes(platform::db::Connection& project);

std::vector<CodeEntry> settingEntries(SettingList list, const SettingCodes& codes);
// The entry a stored value shows; -1 for none.
int settingIndex(SettingList list, const std::vector<CodeEntry>& entries, std::string_view stored);

}  // namespace estimator::takeoff::beam_figure
