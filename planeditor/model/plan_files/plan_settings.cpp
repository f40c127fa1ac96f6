/*
 * Moves the settings between PlanSettings and ini files through one table, built by keysOf, that
 * ties each section and key to a field, a read rule and a text form. Reading runs loadWhole and
 * then readKey for each entry; saving loads the old file, puts valueText of each entry into it and
 * writes it back. The master and plan files share the table, and the master flag changes just the
 * way the file is opened, the EnterKey default and whether BlineName is written. A missing plan
 * file is copied from the master file, so readSysSetting, which creates that one, has to run
 * before readCurSetting.
 */
#include "planeditor/model/plan_files/plan_settings.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>
#include <variant>

#include "planeditor/model/plan_files/file_io.h"
#include "platform/config/ini_file.h"
#include "platform/files/whole_file.h"
#include "platform/text/cp932.h"

namespace planeditor::model::plan_files {

namespace fs = std::filesystem;
using platform::config::IniDocument;

// Swaps red and blue, as the settings keep red in the lowest byte: 0xFF8000 has r 255, g 128, b 0
// and gives 255 + 128 × 256 = 33023. Bits above the lower 24 are dropped.
std::int32_t settingColor(std::uint32_t rgb) {
  const std::uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return static_cast<std::int32_t>(r | (g << 8) | (b << 16));
}

// The same swap backwards: 33023 gives 0xFF8000 again. The cast to unsigned comes first so that
// shifting a negative setting brings in no sign bits.
std::uint32_t rgbOfSetting(std::int32_t color) {
  const auto c = static_cast<std::uint32_t>(color);
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// Sets the colours alone; sizes, distances, switches and earthwork values keep the initialisers of
// their structs.
PlanSettings builtInPlanSettings(const std::array<std::uint32_t, 32>& palette) {
  PlanSettings s;
  // Does not check its index, so the loops below test for -1 before they call it.
  const auto entry = [&](int i) { return settingColor(palette[static_cast<std::size_t>(i)]); };
  // Colour-table entries of the line and fill defaults; -1 marks a default of colour 0.
  constexpr int line[17] = {3, 3, 6, 5, 1, 2, 4, 4, 5, 4, -1, 8, 15, 13, 9, 9, 8};
  // Each fill entry is the line entry of the same slot plus 8: 3 gives 11, 6 gives 14. The array
  // covers the first 11 slots of pCol; the variant fills in slots 11 to 23 stay 0.
  constexpr int fill[11] = {11, 11, 14, 13, 9, 10, 12, 12, 13, 12, -1};
  for (int i = 0; i < 17; ++i) s.draw.col[static_cast<std::size_t>(i)] = line[i] < 0 ? 0 : entry(line[i]);
  for (int i = 0; i < 11; ++i) s.draw.pCol[static_cast<std::size_t>(i)] = fill[i] < 0 ? 0 : entry(fill[i]);
  // The -1 works as above. soilFill has no such entry, which is why its loop calls entry without a
  // test; a -1 added there would index outside the palette.
  constexpr int soilLine[9] = {3, -1, 2, 2, 4, 8, 8, 8, 8};
  constexpr int soilFill[5] = {11, 11, 14, 13, 14};
  for (int i = 0; i < 9; ++i) s.draw.soilCol[static_cast<std::size_t>(i)] = soilLine[i] < 0 ? 0 : entry(soilLine[i]);
  for (int i = 0; i < 5; ++i) s.draw.soilPCol[static_cast<std::size_t>(i)] = entry(soilFill[i]);
  return s;
}

fs::path masterSettingsPath(const fs::path& systemFolder) { return systemFolder / kMasterSettingsFile; }
// The plan name is taken as UTF-8. Built from the plain string, the path would go through the
// platform's narrow encoding, which on Windows can garble Japanese names.
fs::path planSettingsPath(const fs::path& dataFolder, const std::string& planName) {
  return dataFolder / fs::u8path(planName + ".ini");
}

std::string fixed2(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

std::string shortestReal(double v) {
  // The value rounded to 15 significant digits, in the fewest digits that give it back, without
  // an exponent where the plain form is as short.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  // Reading the 15 digits back drops the noise of binary arithmetic: 0.1 + 0.2 prints as 0.3, is
  // read as the double nearest 0.3 and comes out as "0.3", not "0.30000000000000004".
  const double r = std::strtod(buf, nullptr);
  char out[64];
  // Without a precision argument to_chars gives the shortest text that reads back as r. That stays
  // far below 64 characters, so the error code needs no test.
  const auto res = std::to_chars(out, out + sizeof out, r);
  return std::string(out, res.ptr);
}

namespace {

// Switch: "1" on, anything else off. SwitchKept: "1" on, another number off, none kept.
enum class Rule { Keep, Switch, SwitchKept, Zero };
// How a field becomes text when saved. It is chosen apart from the Rule, which governs reading: a
// real field can be written as a whole number.
enum class Form { Integer, Real, Fixed2, Switch };

// One row of the key table. The field pointer leads into the PlanSettings given to keysOf, so a
// row is usable only while that object lives in the same place.
struct KeyRef {
  const char* section;
  std::string key;
  Rule rule;
  Form form;
  // The pointer's type also sets which numbers fit: readKey rounds for the two integer types and
  // checks their range.
  std::variant<std::int16_t*, std::int32_t*, double*> field;
  // The bounds are inclusive and count under Rule::Keep alone. Left at the int limits, they let
  // through whatever the field's type can hold.
  int min = std::numeric_limits<int>::min();
  int max = std::numeric_limits<int>::max();
  // Looked at when saving, not when reading: the key is taken from a plan file too if it stands
  // there.
  bool masterOnly = false;
};

// Member slots in the order the files list them.
constexpr const char* kMembers[11] = {"Foundation", "AreaFoundation", "RPressureFlr", "Floor", "Pillar", "Beam",
                                      "Wall",       "Wall_Op",        "Parapet",      "Stair", "Sleeve"};
// Slot in col, pCol and pDisp for each name above. The files' order differs from the slot order
// near the end: "Wall_Op" goes to slot 9, "Parapet" to 7 and "Stair" to 8. The two arrays have to
// change together.
constexpr int kMemberSlot[11] = {0, 1, 2, 3, 4, 5, 6, 9, 7, 8, 10};
constexpr const char* kLineOnly[6] = {"BaseLine", "SubLine", "Back", "Rubber", "Cursor", "Selelm"};
// Slots 11 to 16 of col, which together with the 11 member slots fill its 17 entries. They have no
// fill colour or switch.
constexpr int kLineOnlySlot[6] = {11, 16, 12, 13, 14, 15};
constexpr const char* kVariants[13] = {"P_FPC", "P_HPC", "P_SRC", "P_S",    "B_FPC", "B_HPC", "B_SRC",
                                       "B_S",   "F_FPC", "F_HPC", "F_DEKKI", "W_FPC", "W_HPC"};
// The first five names also serve the fill colours and fill switches, so their order fixes the
// meaning of soilPCol and soilPDisp.
constexpr const char* kSoilLine[9] = {"FndRoot", "AfndRoot", "BmLgRoot", "BmShRoot", "Plow",
                                      "Section", "RcData",   "AllRoot",  "Mstp"};
constexpr const char* kRootKinds[6] = {"Fnd", "AFnd", "BmLg", "BmSh", "BFlr", "EFlr"};

// Both reading and saving go through this list, so a new key needs just one row here. Fields
// without a row, such as xName, xStart or rubbleRows, are neither read nor written.
std::vector<KeyRef> keysOf(PlanSettings& s) {
  std::vector<KeyRef> k;
  auto& b = s.bline;
  auto& d = s.draw;
  auto& o = s.soil;
  k.push_back({"Draw", "Size", Rule::Keep, Form::Integer, &d.size, 0, 21});
  k.push_back({"Draw", "Scale", Rule::Keep, Form::Integer, &d.scale, 0, 22});
  k.push_back({"BaseLine", "DimOut", Rule::Keep, Form::Fixed2, &b.dimOut});
  k.push_back({"BaseLine", "DimDist", Rule::Keep, Form::Fixed2, &b.dimDist});
  k.push_back({"BaseLine", "AllDist", Rule::Keep, Form::Fixed2, &b.allDist});
  k.push_back({"BaseLine", "PointSize", Rule::Keep, Form::Integer, &b.pointSize, 0, 15});
  k.push_back({"BaseLine", "BlineType", Rule::Keep, Form::Integer, &b.lineType[0], 0, 11});
  k.push_back({"BaseLine", "SubBlineType", Rule::Keep, Form::Integer, &b.lineType[1], 0, 11});
  // The field is a double but has the Integer form, so 500 is written as "500" and a fraction
  // would be rounded away.
  KeyRef name{"BaseLine", "BlineName", Rule::Keep, Form::Integer, &b.blineName};
  name.masterOnly = true;
  k.push_back(name);
  for (int i = 0; i < 11; ++i)
    k.push_back({"DispCol", std::string("Col") + kMembers[i], Rule::Keep, Form::Integer, &d.col[kMemberSlot[i]]});
  for (int i = 0; i < 6; ++i)
    k.push_back({"DispCol", std::string("Col") + kLineOnly[i], Rule::Keep, Form::Integer, &d.col[kLineOnlySlot[i]]});
  for (int i = 0; i < 11; ++i)
    k.push_back({"DispCol", std::string("PCol") + kMembers[i], Rule::Keep, Form::Integer, &d.pCol[kMemberSlot[i]]});
  for (int i = 0; i < 13; ++i)
    k.push_back({"DispCol", std::string("PCol") + kVariants[i], Rule::Keep, Form::Integer,
                 &d.pCol[static_cast<std::size_t>(11 + i)]});
  // With Rule::Switch a missing key turns the fill off, unlike the earthwork switches below, whose
  // SwitchKept leaves them as they were.
  for (int i = 0; i < 11; ++i)
    k.push_back({"DispCol", std::string("Pdisp") + kMembers[i], Rule::Switch, Form::Switch, &d.pDisp[kMemberSlot[i]]});
  k.push_back({"FS", "LEVEL", Rule::Zero, Form::Integer, &d.fsLevel});
  k.push_back({"Stair", "TextSize", Rule::Zero, Form::Real, &d.stairTextSize});
  k.push_back({"KeyValue", "EnterKey", Rule::Zero, Form::Integer, &d.enterKey});
  for (int i = 0; i < 9; ++i)
    k.push_back({"DispSoilCol", std::string("Col") + kSoilLine[i], Rule::Keep, Form::Integer,
                 &d.soilCol[static_cast<std::size_t>(i)]});
  for (int i = 0; i < 5; ++i)
    k.push_back({"DispSoilCol", std::string("PCol") + kSoilLine[i], Rule::Keep, Form::Integer,
                 &d.soilPCol[static_cast<std::size_t>(i)]});
  for (int i = 0; i < 5; ++i)
    k.push_back({"DispSoilCol", std::string("Pdisp") + kSoilLine[i], Rule::SwitchKept, Form::Switch,
                 &d.soilPDisp[static_cast<std::size_t>(i)]});
  for (int i = 0; i < 8; ++i)
    k.push_back({"DispSoilCol", "DeepRGB" + std::to_string(i), Rule::Zero, Form::Integer,
                 &d.deepRgb[static_cast<std::size_t>(i)]});
  k.push_back({"DispSoilCol", "DeepRGBUse", Rule::Zero, Form::Integer, &d.deepRgbUse});
  k.push_back({"SoilStandInf", "SoilGlLine", Rule::Zero, Form::Real, &o.soilGlLine});
  for (int i = 0; i < 4; ++i)
    k.push_back({"SoilStandInf", "RootSizeH" + std::to_string(i + 1), Rule::Zero, Form::Real,
                 &o.rootSizeH[static_cast<std::size_t>(i)]});
  for (int i = 0; i < 3; ++i)
    k.push_back({"SoilStandInf", "RootSizeExt" + std::to_string(i + 1), Rule::Zero, Form::Real,
                 &o.rootSizeExt[static_cast<std::size_t>(i)]});
  for (int i = 0; i < 3; ++i)
    k.push_back({"SoilStandInf", "RootSizeAlpha" + std::to_string(i + 1), Rule::Zero, Form::Real,
                 &o.rootSizeAlpha[static_cast<std::size_t>(i)]});
  k.push_back({"SoilStandInf", "RootCalcUnit", Rule::Zero, Form::Integer, &o.rootCalcUnit});
  for (int i = 0; i < 6; ++i) {
    auto& row = o.rootStand[static_cast<std::size_t>(i)];
    // Makes keys such as "FndRtConcThk". Row i of rootStand belongs to name i of kRootKinds.
    const std::string p = std::string(kRootKinds[i]) + "Rt";
    k.push_back({"SoilStandInf", p + "ConcThk", Rule::Zero, Form::Real, &row.concThk});
    k.push_back({"SoilStandInf", p + "GrvThk", Rule::Zero, Form::Real, &row.grvThk});
    k.push_back({"SoilStandInf", p + "OSizeThk", Rule::Zero, Form::Real, &row.oSizeThk});
    k.push_back({"SoilStandInf", p + "ESizeThk", Rule::Zero, Form::Real, &row.eSizeThk});
    k.push_back({"SoilStandInf", p + "PalDiaThk", Rule::Zero, Form::Real, &row.palDiaThk});
    k.push_back({"SoilStandInf", p + "PalNumThk", Rule::Zero, Form::Integer, &row.palNumThk});
  }
  k.push_back({"SoilRup", "RupDEHABA", Rule::Zero, Form::Real, &o.rupDehaba});
  k.push_back({"SoilRup", "RupYOHABA", Rule::Zero, Form::Real, &o.rupYohaba});
  k.push_back({"SoilRup", "RupHENKEI", Rule::Zero, Form::Integer, &o.rupHenkei});
  return k;
}

// Plain decimal text: optional sign, digits with an optional fraction, optional exponent.
std::optional<double> numberOf(const std::string& text) {
  // The form is checked by hand because strtod alone would also take "inf", "nan", hexadecimal and
  // leading blanks, and would stop quietly at trailing text such as "12abc".
  std::size_t i = 0;
  const std::size_t n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  }
  // "5." and ".5" pass, as one digit on either side is enough; an empty text, a lone sign or "."
  // does not.
  if (digits == 0) return std::nullopt;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exp = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++exp;
    if (exp == 0) return std::nullopt;
  }
  if (i != n) return std::nullopt;
  const double v = std::strtod(text.c_str(), nullptr);
  // A well-formed text can still be too large: "1e999" becomes infinity and is refused here.
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

// The number as the field takes it; nullopt when it does not fit.
template <class T>
std::optional<T> fitted(double v) {
  if constexpr (std::is_same_v<T, double>) {
    return v;
  } else {
    const double r = std::nearbyint(v);  // halves to the even neighbour
    // The range is tested before the cast, since casting a double that the integer type cannot
    // hold is undefined. 40000 for a 16-bit field gives nullopt.
    if (r < std::numeric_limits<T>::min() || r > std::numeric_limits<T>::max()) return std::nullopt;
    return static_cast<T>(r);
  }
}

// A missing key, an error mark, a text that is no number and a number that does not fit all end as
// an empty v; the rule then decides what the field gets.
void readKey(const IniDocument& doc, const KeyRef& k, bool master) {
  std::optional<std::string> text = doc.find(k.section, k.key);
  if (text && text->compare(0, 9, "===ERR===") == 0) text.reset();
  const std::optional<double> number = text ? numberOf(*text) : std::nullopt;
  std::visit(
      [&](auto* field) {
        using T = std::remove_pointer_t<decltype(field)>;
        const std::optional<T> v = number ? fitted<T>(*number) : std::nullopt;
        switch (k.rule) {
          case Rule::Keep:
            // For Size, with bounds 0 to 21, "21" is taken while "22" or "abc" leaves the field as
            // it was.
            if (v && *v >= k.min && *v <= k.max) *field = *v;
            break;
          case Rule::Switch:
            *field = static_cast<T>(v && *v == 1 ? -1 : 0);
            break;
          case Rule::SwitchKept:
            if (v) *field = static_cast<T>(*v == 1 ? -1 : 0);
            break;
          case Rule::Zero:
            // The old value never survives this rule: without a usable number the field becomes 0,
            // or 2 for EnterKey in a plan file.
            if (v) *field = *v;
            else *field = static_cast<T>(!master && k.key == "EnterKey" ? 2 : 0);
            break;
        }
      },
      k.field);
}

// The reverse of readKey: a switch held as -1 is written as "1", which reads back as -1.
std::string valueText(const KeyRef& k) {
  return std::visit(
      [&](auto* field) -> std::string {
        switch (k.form) {
          case Form::Fixed2: return fixed2(static_cast<double>(*field));
          case Form::Switch: return *field != 0 ? "1" : "0";
          case Form::Real: return shortestReal(static_cast<double>(*field));
          case Form::Integer:
            // std::to_string would give a double six decimals ("500.000000"), so reals are rounded
            // and go through shortestReal.
            if constexpr (std::is_same_v<std::remove_pointer_t<decltype(field)>, double>)
              return shortestReal(std::nearbyint(*field));
            else
              return std::to_string(*field);
        }
        return {};
      },
      k.field);
}

// The whole file read as it stands; nullopt when it cannot be read. The plan's own file is a
// file of its data set, read as itself (readBytes: never through a link at its name); the
// master's is the system folder's, read wherever its name leads.
std::optional<IniDocument> loadWhole(const fs::path& file, bool master) {
  if (!master) {
    const std::optional<std::string> bytes = readBytes(file);
    if (!bytes) return std::nullopt;
    return IniDocument::fromBytes(*bytes);
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  // With an empty file this sets the fail bit of the string stream, not of the input, so the file
  // counts as read and gives an empty document.
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return IniDocument::fromBytes(bytes.str());
}

}  // namespace

// A file that cannot be read is treated as one without keys: Keep and SwitchKept fields stay,
// Switch fields go off and Zero fields take their default.
void readSettingsFile(const fs::path& file, PlanSettings& settings, bool master) {
  const auto doc = loadWhole(file, master);
  const IniDocument empty;
  for (const KeyRef& k : keysOf(settings)) readKey(doc ? *doc : empty, k, master);
}

std::optional<std::string> saveSettingsFile(const fs::path& file, const PlanSettings& settings, bool master) {
  std::error_code ec;
  IniDocument doc;
  if (fs::exists(file, ec)) {
    auto loaded = loadWhole(file, master);
    // A file that is there but cannot be read stops the saving; going on would replace it with the
    // table's keys alone and lose the others in it.
    if (!loaded) return std::string(kSettingsWriteFailed);
    doc = std::move(*loaded);
  }
  try {
    // keysOf needs fields it may point into for writing, and settings is const, so the rows point
    // into this copy.
    PlanSettings copy = settings;
    for (const KeyRef& k : keysOf(copy)) {
      if (k.masterOnly && !master) continue;
      doc.write(k.section, k.key, valueText(k));
    }
    platform::text::writeCp932File(file, doc.text());
  } catch (const std::exception&) {
    return std::string(kSettingsWriteFailed);
  }
  return std::nullopt;
}

// When the file is missing, master is written as it stands and not read back, so the caller has to
// fill it with the defaults beforehand.
std::optional<std::string> readSysSetting(const fs::path& systemFolder, PlanSettings& master) {
  const fs::path file = masterSettingsPath(systemFolder);
  std::error_code ec;
  if (!fs::exists(file, ec)) return saveSettingsFile(file, master, true);
  readSettingsFile(file, master, true);
  return std::nullopt;
}

// The byte copy carries over master keys that the table does not list. It is then read as a plan
// file, so a master without EnterKey still gives 2 here. When the copy fails, plan is left
// untouched.
std::optional<std::string> readCurSetting(const fs::path& systemFolder, const fs::path& dataFolder,
                                          const std::string& planName, PlanSettings& plan) {
  const fs::path file = planSettingsPath(dataFolder, planName);
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    // A byte copy of the master file, written whole.
    if (!platform::files::copyFileWhole(masterSettingsPath(systemFolder), file)) return std::string(kSettingsWriteFailed);
  }
  readSettingsFile(file, plan, false);
  return std::nullopt;
}

}  // namespace planeditor::model::plan_files
