#pragma once
// The workstation's guide settings file "VODIRIDA.ini" in the system folder: the input mode,
// the simple-check setting, the preview zoom and the screen colours (section "画面"), and the
// guide and check texts of the input screens (sections beginning with "G" and "C"), in which
// "■" stands for a line break.
//
// Reading gives the value as the screens use it: NULs and trailing blanks removed, and in the
// "G" and "C" sections every "■" turned into a line break. A value that is missing (or empty)
// gives the section's default: "0" for "入力ﾓｰﾄﾞ" and "簡易ﾁｪｯｸ", the system colour of button faces
// "&H8000000F" for any other key outside the "G" and "C" sections, and the warning that the file
// could not be read for the "G" and "C" sections. The void list's three check texts are written
// into the file the first time one of them is found missing, so later reads find them.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/db/connection.h"

namespace estimator::shell::guide {

inline constexpr std::string_view kGuideFileName = "VODIRIDA.ini";
inline constexpr std::string_view kScreenSection = "画面";
inline constexpr std::string_view kInputModeKey = "入力ﾓｰﾄﾞ";
inline constexpr std::string_view kSimpleCheckKey = "簡易ﾁｪｯｸ";
inline constexpr std::string_view kButtonFaceColour = "&H8000000F";
inline constexpr std::string_view kZoomKey = "ズーム";
inline constexpr int kDefaultZoom = 85;
inline constexpr std::string_view kGuideMissingText =
    "警告：INIﾌｧｲﾙを読込む事が出来ませんでした．\r\n正しくインストールして下さい．";

class GuideSettings {
 public:
  // file: the full path of "VODIRIDA.ini" (the system folder of the workstation + the name).
  explicit GuideSettings(std::filesystem::path file) : file_(std::move(file)) {}
  const std::filesystem::path& file() const { return file_; }

  // Guide_Read.
  std::string Guide_Read(std::string_view section, std::string_view key) const;
  // Guide_Write: non-zero when the value was written, 0 when the file could not be written.
  int Guide_Write(std::string_view section, std::string_view key, std::string_view value) const;

  // GuideIniUpdate of the project manager: the guide texts that later releases added, each set
  // written once, when its guard key (section "C基礎ﾘｽﾄ" key "断面高さ③"; section "Gｽﾘｰﾌﾞﾘｽﾄ" key
  // "集計外構") is missing or empty. A key that cannot be written is passed over.
  // It first completes the screen section (completeScreenSection).
  void GuideIniUpdate() const;

  // Writes each entry of "画面" that every reader needs and the file lacks (or holds empty):
  // 入力ﾓｰﾄﾞ 0, 簡易ﾁｪｯｸ 1, ズーム 85, the defaults their readers take. A missing file is created;
  // entries that are there stay as they are. false when a missing entry could not be written
  // (the file or its folder cannot be read or written).
  bool completeScreenSection() const;

  // The simple check of the list screens (key "簡易ﾁｪｯｸ" of "画面"): only "0" switches it off; a
  // missing or empty key leaves it on. (Guide_Read's default "0" is the input mode's; the
  // simple check is meant to run until somebody switches it off.)
  bool SimpleCheck_On() const;
  // Frm_EasyCheck's close: "1" or "0"; false when the file could not be written.
  bool SimpleCheck_Set(bool on) const;

 private:
  std::filesystem::path file_;
};

// A colour of the settings as text ("&HC0FFC0" hexadecimal, or decimal): the colour number, or
// false when the text holds none. Colours are 0x00BBGGRR; a number with the top bit set is a
// system colour (0x8000000F the button face).
bool colourFromText(const std::string& text, unsigned& colour);

// The simple-mode screen colour n (1 to 8: keys "配色01" … "配色08" of "画面"): the colour
// 0x00BBGGRR, or false for a system colour, an unreadable text or a missing key, where the
// screen keeps its own colours.
bool screenColour(const GuideSettings& guide, int n, unsigned& colour);

// MDIFrm_MENU.Set_Zaisyu: the bar material code of a concrete strength and a bar diameter from
// the project's 物件概要５, or " " (one blank) for diameter 0, no row or a Null code. A database
// error reaches the caller.
std::string Set_Zaisyu(platform::db::Connection& project, std::string_view strength, int diameter);

}  // namespace estimator::shell::guide
