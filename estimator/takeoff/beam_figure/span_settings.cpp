/*
 * Decides which characters the boxes of a beam span and of its line header accept, and supplies
 * the code lists behind the settings. headerKeys maps a box name to a span column and lets
 * spanKeys answer, so both share one set of rules. For the lists, readSettingCodes loads the
 * project's codes, settingEntries builds the entries of one list from them, and settingIndex finds
 * the entry for a stored value. settingIndex relies on the entry order settingEntries produces,
 * above all on a blank entry at index 0 where the list has one.
 */
#include "estimator/takeoff/beam_figure/span_settings.h"

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/combo_data.h"
#include "estimator/takeoff/figure/code_lists.h"

namespace estimator::takeoff::beam_figure {

namespace {
const std::string kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Matches by prefix, so a column with something after the listed name still falls under its rule.
bool in(std::string_view column, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names)
    if (column.starts_with(n)) return true;
  return false;
}
}  // namespace

figure::KeyRule spanKeys(std::string_view column, bool instructionBlank) {
  using figure::KeyRule;
  // The two suffix tests come first because these columns share their beginnings with one another:
  // 左端部記号寸法 and 左端部指示 differ only at the end.
  if (column.ends_with("記号寸法")) return instructionBlank ? figure::digitKeys() : figure::anyKeys(false);
  if (column.ends_with("指示") && in(column, {"左端部", "右端部", "梁間柱巾"})) return figure::keysOf("CDLMRU");
  if (in(column, {"記号", "スリーブ記号", "スラブ記号厚", "礎版記号厚", "ＰＣ記号"})) return figure::anyKeys(false);
  if (in(column, {"左端Ｈ", "左端Ｉ", "左端Ｊ", "左端Ｋ", "右端Ｈ", "右端Ｉ", "右端Ｊ", "右端Ｋ"})) return figure::keysOf(".", true);
  if (in(column, {"カットオフ左", "カットオフ右", "ＩＤ", "フカシ厚"})) {
    KeyRule k = figure::keysOf("/", true);
    k.blank = false;
    return k;
  }
  if (in(column, {"カットオフ余長"})) return figure::keysOf(kLetters, true);
  // The earlier スラブ記号厚 test does not catch this column, since that text is not at its start.
  if (in(column, {"ハーフPC用スラブ記号厚"})) {
    KeyRule k = figure::keysOf(kLetters + "abcdefghijklmnopqrstuvwxyz", true);
    // Both letter cases are listed as accepted, so upper is cleared for this column.
    k.upper = false;
    return k;
  }
  // 梁数, スパン長, プレ柱巾, 柱梁接続ＰＣ, トップコン厚, ジョイント巾, 高所分: digits.
  return figure::digitKeys();
}

figure::KeyRule headerKeys(std::string_view box, bool instructionBlank) {
  if (box == "imTMei") return figure::anyKeys(true);
  if (box.starts_with("imTKai")) return figure::keysOf("BFPR", true);
  if (box == "imShukei") return figure::keysOf("FBP", true);
  static const std::pair<std::string_view, std::string_view> columns[] = {
      {"imTBSuu", "梁数"},          {"imTHSuu", "梁数"},           {"imSupanT", "スパン長"},
      {"imHashiraHabaKsT", "梁間柱巾指示"}, {"imHashiraHabaKT", "梁間柱巾記号寸法"}, {"ImSKKT", "スラブ記号厚"},
      {"ImFSKKT", "礎版記号厚"},     {"imTanbuKsT", "左端部指示"},   {"imTanbuKT", "左端部記号寸法"},
      {"imTanbuL", "左端Ｈ"},        {"imTanbuR", "右端Ｈ"}};
  // No name in the table is the beginning of another, so the order of the rows does not matter. A
  // box starting with imTanbuKT, for instance, is answered as 左端部記号寸法: digits while the
  // instruction is blank.
  for (const auto& [name, column] : columns)
    if (box.starts_with(name)) return spanKeys(column, instructionBlank);
  return figure::noKeys();
}

SettingCodes readSettingCodes(platform::db::Connection& project) {
  SettingCodes codes;
  shell::lookups::ComboPairs forms;
  forms.load(project);
  for (const auto& p : forms.pairs()) codes.formwork.push_back({p.code, p.text});
  // the same divisions as the other figure screens: a name of blanks, ideographic ones too, is none
  for (const auto& d : figure::divisionChoices(project)) codes.divisions.push_back({d.code, d.text});
  return codes;
}

std::vector<CodeEntry> settingEntries(SettingList list, const SettingCodes& codes) {
  std::vector<CodeEntry> out;
  switch (list) {
    case SettingList::Formwork:
    case SettingList::FormworkOrNone:
      out.push_back({" ", " "});
      if (list == SettingList::FormworkOrNone) out.push_back({"0", "0:なし"});
      // The formwork lists differ only in what precedes the kinds, so all three end in the same
      // insertion.
      [[fallthrough]];
    case SettingList::FormworkNoBlank:
      out.insert(out.end(), codes.formwork.begin(), codes.formwork.end());
      break;
    case SettingList::Reduction:
      out = {{"  ", "  :自動　　"}, {"C ", "C :柱　　　"}, {"FG", "FG:基礎大梁"},
             {"FB", "FB:基礎小梁"}, {"G ", "G :大梁"},    {"B ", "B :小梁"}};
      break;
    case SettingList::Division:
      out.push_back({"  ", " "});
      // Codes are stored right-aligned to two characters, as the column holds them.
      for (const CodeEntry& d : codes.divisions) out.push_back({figure::storeText(d.value, 2, figure::Store::Right), d.text});
      break;
    case SettingList::PcPart:
      out = {{"  ", "  "}, {"C ", "C"}, {"G ", "G"}, {"B ", "B"}};
      break;
    case SettingList::Plate:
      out = {{" ", " :なし"}, {"1", "1:あり"}};
      break;
  }
  return out;
}

int settingIndex(SettingList list, const std::vector<CodeEntry>& entries, std::string_view stored) {
  // Both sides are compared without their padding, so a stored "C" finds the entry "C ".
  const std::string v = shell::trimSpaces(stored);
  const auto find = [&](const std::string& wanted) {
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (shell::trimSpaces(entries[i].value) == wanted) return int(i);
    return -1;
  };
  switch (list) {
    case SettingList::Formwork:
    case SettingList::FormworkOrNone: {
      // Blank and unknown differ here: a blank value selects no entry at all, an unknown code
      // selects entry 0.
      if (v.empty()) return -1;
      // A code not among the project's kinds shows the blank entry; the column keeps it.
      const int i = find(v);
      return i < 0 ? 0 : i;
    }
    case SettingList::FormworkNoBlank:
      // This list has no blank entry, so a blank value shows the first kind, and an unknown code
      // shows none.
      return v.empty() ? (entries.empty() ? -1 : 0) : find(v);
    case SettingList::Reduction: {
      // A blank value trims to the same empty text as the first entry and finds index 0 by itself;
      // an unknown one is sent there too.
      const int i = find(v);
      return i < 0 ? 0 : i;
    }
    case SettingList::Division:
      // Only up to nine digits go on to the numeric comparison.
      if (v.empty() || v.size() > 9 || v.find_first_not_of("0123456789") != std::string::npos) return -1;
      // Codes are compared as numbers, so "01" finds " 1". The search starts at 1 because
      // std::stoll would throw on the blank entry 0.
      for (std::size_t i = 1; i < entries.size(); ++i)
        if (std::stoll(shell::trimSpaces(entries[i].value)) == std::stoll(v)) return int(i);
      return -1;
    case SettingList::PcPart:
      return find(v);
    case SettingList::Plate:
      // Presence alone decides: whatever non-blank text is stored shows the second entry.
      return v.empty() ? 0 : 1;
  }
  return -1;
}

}  // namespace estimator::takeoff::beam_figure
