/*
 * Reads and writes the guide settings file and supplies a default wherever a value is missing or
 * the file cannot be read. Each call opens the file through its own IniFile and nothing is cached,
 * so a change shows at the next read. File errors are caught here and become defaults or result
 * codes. GuideIniUpdate fills in missing entries, and screenColour builds on Guide_Read and its
 * defaults.
 */
#include "estimator/shell/guide/guide_settings.h"

#include <cstdlib>

#include <utility>
#include <vector>

#include "estimator/shell/lookups/bar_materials.h"
#include "platform/config/ini_file.h"
#include "platform/db/value.h"

namespace estimator::shell::guide {

namespace {

// The members are views, so an entry must be made from string literals or other text that outlives
// the static sets.
struct GuideText {
  std::string_view section, key, text;
};

// The void list's check texts, written when the section is read and one of them is missing.
constexpr GuideText kVoidListTexts[] = {
    {"Cﾎﾞｲﾄﾞﾘｽﾄ", "記号", "記号を入力して下さい.■■このままこの作業を実行しますか？"},
    {"Cﾎﾞｲﾄﾞﾘｽﾄ", "階(1)", "階基準の範囲内の階を入力して下さい.■このまま移動しますか？"},
    {"Cﾎﾞｲﾄﾞﾘｽﾄ", "厚", "厚の数値が適切でありません.■■このままこの作業を実行しますか？"},
};

// The texts added by later releases, in two sets with their guard keys last.
const std::vector<GuideText>& firstSet() {
  // The guard key of this set stands last: if writing is cut short before it, the next
  // GuideIniUpdate finds it missing and writes the set again.
  static const std::vector<GuideText> set = {
      kVoidListTexts[0],
      kVoidListTexts[1],
      kVoidListTexts[2],
      {"G床ﾘｽﾄ", "メッシュ材種", "ワイヤーメッシュの材種コードを選択。"},
      {"G雑拾い", "部位",
       "集計先の部位（F,FS,FG,FB,BW,C,G,B,S,SS,D,W,K,P,Z,ZZ）■または、外構コード（80～99）を入力。■**(ｱｽﾀﾘｽｸ)を２つ入力するとコメント行扱い。"},
      {"G雑拾い", "真数長さ", "鉄筋真数長さを入力。"},
      {"G雑拾い", "真数ピッチ", "鉄筋真数ﾋﾟｯﾁを入力。"},
      {"C基礎ﾘｽﾄ", "断面高さ③", "高さ③の数値が適切でありません.■■このままこの作業を実行しますか？"},
  };
  return set;
}

const std::vector<GuideText>& secondSet() {
  static const std::vector<GuideText> set = {
      {"G床ﾘｽﾄ", "床種別",
       "床種別を入力。■1：RC ■2：F-デッキ■3：トラス筋デッキ ■4：合成デッキ ■5：オムニア板 ■6：フルPC ■7：置スラブ■無入力時はRC"},
      {"G床ﾘｽﾄ", "かかり代",
       "かかり代の値を入力。■※F-デッキ、トラス筋デッキ、合成デッキ、オムニア板の場合のみ入力。■無入力時は\"計算条件設定\" かかり代の設定値。"},
      {"Gｽﾘｰﾌﾞﾘｽﾄ", "集計外構", "集計先の外構コードを入力。"},
      {"G柱ﾘｽﾄ", "柱種別", "柱種別を入力。■1：RC ■2：フルPC■3：ハーフPC ■4：SRC ■5：S■無入力時はRC"},
      {"G梁ﾘｽﾄ", "梁種別", "梁種別を入力。■1：RC ■2：フルPC ■3：ハーフPC■4：SRC ■5：S■無入力時はRC"},
      {"G壁ﾘｽﾄ", "壁種別", "壁種別を入力。■1：RC ■2：フルPC■3：ハーフPC■無入力時はRC"},
      {"G壁ﾘｽﾄ", "PC厚", "ハーフPCの場合にPC部分の厚を入力。厚は全体の厚。"},
  };
  return set;
}

void eraseAll(std::string& s, std::string_view what, std::string_view with) {
  // The search resumes behind the inserted text, so a replacement is not scanned again. With the
  // line break, "a■■b" becomes "a", two line breaks and "b".
  for (std::size_t p = 0; (p = s.find(what, p)) != std::string::npos; p += with.size()) s.replace(p, what.size(), with);
}

void trimTrailingBlanks(std::string& s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
}

bool isTextSection(std::string_view section) { return !section.empty() && (section[0] == 'C' || section[0] == 'G'); }

}  // namespace

std::string GuideSettings::Guide_Read(std::string_view section, std::string_view key) const {
  const platform::config::IniFile ini(file_);
  std::string value;
  try {
    value = ini.readString(section, key, "");
  } catch (const std::exception&) {
    // A failed read is handled like a missing value and takes the same defaults below.
    value.clear();
  }
  // Emptiness is tested before the cleaning, so a value holding nothing but blanks or NULs comes
  // back as "" and not as the default.
  if (!value.empty()) {
    std::erase(value, '\0');
    trimTrailingBlanks(value);
    if (isTextSection(section)) {
      eraseAll(value, "■", "\r\n");
      trimTrailingBlanks(value);
    }
    return value;
  }
  // Any missing or empty key of this section triggers the repair, not just one of the three. The
  // present call still returns the warning; the texts written here serve later reads.
  if (section == "Cﾎﾞｲﾄﾞﾘｽﾄ") {
    // Only the texts that are missing: a text the company reworded stays.
    for (const GuideText& t : kVoidListTexts) {
      // Each entry has its own try, so a failure on one does not keep the others from being
      // written.
      try {
        const auto v = ini.find(t.section, t.key);
        if (!v || v->empty()) ini.write(t.section, t.key, t.text);
      } catch (const std::exception&) {
      }
    }
  }
  if (!isTextSection(section)) {
    if (key == kInputModeKey || key == kSimpleCheckKey) return "0";
    return std::string(kButtonFaceColour);
  }
  return std::string(kGuideMissingText);
}

int GuideSettings::Guide_Write(std::string_view section, std::string_view key, std::string_view value) const {
  try {
    platform::config::IniFile(file_).write(section, key, value);
    return 1;
  } catch (const std::exception&) {
    return 0;
  }
}

bool GuideSettings::SimpleCheck_On() const {
  std::string value;
  try {
    // Reads the file directly because Guide_Read would turn a missing key into "0", which means
    // off here. An unreadable file also leaves the check on.
    value = platform::config::IniFile(file_).readString(kScreenSection, kSimpleCheckKey, "");
  } catch (const std::exception&) {
    return true;
  }
  std::erase(value, '\0');
  trimTrailingBlanks(value);
  return value != "0";
}

bool GuideSettings::SimpleCheck_Set(bool on) const {
  return Guide_Write(kScreenSection, kSimpleCheckKey, on ? "1" : "0") != 0;
}

bool GuideSettings::completeScreenSection() const {
  // A fresh installation has no file, or one the guide texts alone created: every print then
  // warned about the zoom although nothing was wrong.
  const std::string zoom = std::to_string(kDefaultZoom);
  // The array holds views, so zoom must be a named string that lives as long as the loop; a
  // temporary would leave its view dangling.
  const std::pair<std::string_view, std::string_view> defaults[] = {{kInputModeKey, "0"}, {kSimpleCheckKey, "1"}, {kZoomKey, zoom}};
  const platform::config::IniFile ini(file_, platform::config::IniMode::CheckFile);
  try {
    const platform::config::IniDocument doc = ini.load();
    for (const auto& [key, value] : defaults) {
      const auto v = doc.find(kScreenSection, key);
      // The first failed write ends the loop and gives false; entries written before it stay.
      if (!v || v->empty()) ini.write(kScreenSection, key, value);
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void GuideSettings::GuideIniUpdate() const {
  // The result is ignored: the guide texts are attempted even if the screen section could not be
  // completed.
  completeScreenSection();
  const platform::config::IniFile ini(file_);
  auto missing = [&](std::string_view section, std::string_view key) {
    try {
      const auto v = ini.find(section, key);
      return !v || v->empty();
    } catch (const std::exception&) {
      // An unreadable guard counts as missing, so the set is attempted anyway.
      return true;
    }
  };
  // Writes the whole set without looking at what is there, so entries already present are
  // overwritten when the guard is missing.
  auto writeAll = [&](const std::vector<GuideText>& set) {
    for (const GuideText& t : set) {
      try {
        ini.write(t.section, t.key, t.text);
      } catch (const std::exception&) {
      }
    }
  };
  if (missing("C基礎ﾘｽﾄ", "断面高さ③")) writeAll(firstSet());
  if (missing("Gｽﾘｰﾌﾞﾘｽﾄ", "集計外構")) writeAll(secondSet());
}

// Diameter 0 is answered without a query; otherwise the lookup's result is passed on unchanged.
std::string Set_Zaisyu(platform::db::Connection& project, std::string_view strength, int diameter) {
  // The strength as the table's key compares it, a Null code as no row.
  if (diameter == 0) return " ";
  return lookups::BarMaterials(project, lookups::MaterialMatch::Collated).find(strength, diameter);
}

// Assigns colour only on success, so a caller's preset survives a false result. "&HC0FFC0" gives
// 0xC0FFC0: blue C0, green FF, red C0.
bool colourFromText(const std::string& text, unsigned& colour) {
  std::string t = text;
  while (!t.empty() && t.front() == ' ') t.erase(0, 1);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  if (t.empty()) return false;
  char* end = nullptr;
  unsigned long v = 0;
  if (t.size() > 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h')) {
    v = std::strtoul(t.c_str() + 2, &end, 16);
    if (end == t.c_str() + 2) return false;
  } else {
    v = std::strtoul(t.c_str(), &end, 10);
    if (end == t.c_str()) return false;
  }
  // The parse must end at the end of the text, so "12x" is refused, and the number must fit 32
  // bits even where unsigned long is wider.
  if (*end != '\0' || v > 0xFFFFFFFFul) return false;
  colour = static_cast<unsigned>(v);
  return true;
}

bool screenColour(const GuideSettings& guide, int n, unsigned& colour) {
  // The range keeps n to one digit, which the key below relies on: 3 gives "配色03".
  if (n < 1 || n > 8) return false;
  const std::string key = std::string("配色0") + char('0' + n);
  unsigned c = 0;
  // A missing key arrives as Guide_Read's default "&H8000000F", whose top bit is set, so the
  // system colour test rejects it as well.
  if (!colourFromText(guide.Guide_Read(kScreenSection, key), c) || (c & 0x80000000u)) return false;
  colour = c;
  return true;
}

}  // namespace estimator::shell::guide
