#pragma once
// The plan editor's settings: how the plan is drawn (sheet, scale, colours, fills), how grid
// and auxiliary lines are drawn and dimensioned, input defaults, the earthwork drawing's colours
// and the earthwork standards. Two instances: the master settings ("Dozedod基準.INI" in the
// system folder), which new plans start from, and the plan's own (plan name + ".ini" in the
// data folder), which the estimating program also reads for its earthwork import.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace planeditor::model::plan_files {

inline constexpr const char* kMasterSettingsFile = "Dozedod基準.INI";
inline constexpr const char* kSettingsWriteFailed = "設定ファイルの保存に失敗しました";

struct BlineSetting {
  std::string xName = "X";
  std::int16_t xStart = 1;
  std::string yName = "Y";
  std::int16_t yStart = 1;
  double dimOut = 70;
  double dimDist = 15;
  double allDist = 25;
  std::int16_t pointSize = 3;
  std::array<std::int16_t, 2> lineType{7, 7};  // grid lines, auxiliary lines
  double blineName = 500;
  friend bool operator==(const BlineSetting&, const BlineSetting&) = default;
};

// Colours are red + 256 × green + 65536 × blue; switches -1 on, 0 off.
struct DrawSetting {
  std::int16_t size = 0;
  std::int16_t scale = 17;
  std::array<std::int32_t, 17> col{};
  std::array<std::int32_t, 24> pCol{};
  std::array<std::int16_t, 11> pDisp{};
  std::int16_t fsLevel = 0;
  double stairTextSize = 800;
  // [DispSoilCol] line colours of the earthwork parts (root kinds, skimming, section, structure,
  // overall excavation, retaining line); the earthwork drawing's background, rubber band, cursor
  // and selection are the plan's (col 12 to 15).
  std::array<std::int32_t, 9> soilCol{};
  std::array<std::int32_t, 5> soilPCol{};
  // The earthwork fill switches of kinds 30 to 34, on unless a settings file switches a kind off:
  // the picks inside an outline find a part by its fill.
  std::array<std::int16_t, 5> soilPDisp{-1, -1, -1, -1, -1};
  std::array<std::int32_t, 8> deepRgb{};
  std::int16_t deepRgbUse = 0;
  std::int16_t enterKey = 0;
  friend bool operator==(const DrawSetting&, const DrawSetting&) = default;
};

struct RootStandRow {
  double concThk = 0, grvThk = 0, oSizeThk = 0, eSizeThk = 0, palDiaThk = 0;
  std::int16_t palNumThk = 0;
  friend bool operator==(const RootStandRow&, const RootStandRow&) = default;
};

struct RubbleRow {
  std::string kindCode;
  std::string mark;
  double value = 0;
  friend bool operator==(const RubbleRow&, const RubbleRow&) = default;
};

struct SoilStandSetting {
  double soilGlLine = 0;
  std::array<double, 4> rootSizeH{};
  std::array<double, 3> rootSizeExt{};
  std::array<double, 3> rootSizeAlpha{};
  std::int16_t rootCalcUnit = 0;
  double rupDehaba = 0;
  double rupYohaba = 0;
  std::int16_t rupHenkei = 0;
  std::vector<RubbleRow> rubbleRows;
  std::array<RootStandRow, 6> rootStand{};  // Fnd, AFnd, BmLg, BmSh, BFlr, EFlr
  friend bool operator==(const SoilStandSetting&, const SoilStandSetting&) = default;
};

struct PlanSettings {
  BlineSetting bline;
  DrawSetting draw;
  SoilStandSetting soil;
  friend bool operator==(const PlanSettings&, const PlanSettings&) = default;
};

// A palette entry (0xRRGGBB) as a settings colour, and back.
std::int32_t settingColor(std::uint32_t rgb);
std::uint32_t rgbOfSetting(std::int32_t color);

// The built-in defaults; colours given as colour-table entries are read from the palette.
PlanSettings builtInPlanSettings(const std::array<std::uint32_t, 32>& palette);

// The two instances.
struct SettingsPair {
  PlanSettings master;  // SysSetting
  PlanSettings plan;    // CurSetting
};

std::filesystem::path masterSettingsPath(const std::filesystem::path& systemFolder);
std::filesystem::path planSettingsPath(const std::filesystem::path& dataFolder, const std::string& planName);

// Reads every key of the file into the instance by the keep / switch / zero rules. master false:
// a missing "EnterKey" gives 2 (no key) instead of 0.
void readSettingsFile(const std::filesystem::path& file, PlanSettings& settings, bool master);
// Writes every key (the master file also "BlineName") into the file, whole: the new text goes to
// a temporary file that replaces the old one, so a failed write leaves the old file. The message
// when it failed.
std::optional<std::string> saveSettingsFile(const std::filesystem::path& file, const PlanSettings& settings,
                                            bool master);

// At start: the master file is read, or written from the defaults when it is missing; a missing
// plan file is first made a byte copy of the master file. Errors of either file are given back
// (the instance keeps what it had).
std::optional<std::string> readSysSetting(const std::filesystem::path& systemFolder, PlanSettings& master);
std::optional<std::string> readCurSetting(const std::filesystem::path& systemFolder,
                                          const std::filesystem::path& dataFolder, const std::string& planName,
                                          PlanSettings& plan);

// The value texts as written: "##0.00" for the dimension distances, shortest decimal for other
// reals (at most 15 significant digits).
std::string fixed2(double v);
std::string shortestReal(double v);

}  // namespace planeditor::model::plan_files
