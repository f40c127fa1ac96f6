#pragma once
// The beam build-out settings 梁フカシ基準: four named settings (キー 1-4) and a pointer row (キー 0)
// whose 主筋名称 holds the number of the setting in force. Each setting is one row of texts, option
// numbers and flags; the texts the settings screen masks are stored right-aligned to their widths
// (a longer text whole), the bar names and the stirrup length factors as typed. A store replaces
// its row in one transaction with every value bound.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::takeoff::buildout {

// How a column is stored.
enum class SettingKind {
  Text,      // as typed
  Aligned,   // right-aligned with spaces to `width`
  Option,    // an option number
  Fixed,     // a constant text ("19" or empty)
};

struct SettingColumn {
  const char* name;
  SettingKind kind;
  int width;          // Aligned: the width; Fixed: unused
  const char* fixed;  // Fixed: the text
};
// The columns of a setting in their stored order (キー aside).
const std::vector<SettingColumn>& settingColumns();

// One setting: a value per column of settingColumns() (texts as typed, options and flags as
// their numbers in text).
struct HukashiSetting {
  std::vector<std::string> values;

  const std::string& value(std::string_view column) const;
  void set(std::string_view column, std::string value);
  int option(std::string_view column) const;  // an option or flag; 0 when blank or not a number
};

// A column's value as stored: a text as typed, aligned to its width, an option as its number
// (0 when blank or no number), a fixed column its text.
platform::db::Value storedSettingValue(const SettingColumn& column, const std::string& typed);

// The setting of a number (1-4), nullopt when its row is missing.
std::optional<HukashiSetting> Load_Settei(platform::db::Connection& project, int number);
// Replaces the setting's row: texts aligned as their column says, the fixed texts written.
void Save_Settei(platform::db::Connection& project, int number, const HukashiSetting& setting);
// The number of the setting in force as the pointer row says: 1 without a pointer row, and when
// it names no setting (not a whole number, 0) or one without its row (shell::lookups'
// beamBuildoutSettingInForce, the plan import's reading too).
int defaultSettingNumber(platform::db::Connection& project);
// The pointer row replaced by one naming `number`, in one transaction.
void setDefaultSetting(platform::db::Connection& project, int number);
// The setting the generator uses: the one in force, setting 1 when its row is missing; nullopt
// when that is missing too. Read anew on every call.
std::optional<HukashiSetting> settingInForce(platform::db::Connection& project);

// A pitch or 最小フカシ厚 as the OK checks read it: a number as the screens take one
// (shell::parseNumericText: blanks about it, a sign, decimals, group commas, an exponent;
// full-width digits are no number) converted to a whole number as a conversion to one rounds,
// halves to even ("150.5" 150, "1.5" 2); 0 when blank, no number or beyond a whole number. The
// checks refuse what reads 0. The build-out rows take the same number as it is (a pitch of 150.5
// divides by 150.5), so every positive number the checks take makes a count.
int settingWhole(std::string_view text);

// The OK checks: the first failing one's message and the column of the input to go to.
struct SettingRefusal {
  std::string message;
  std::string column;
};
std::optional<SettingRefusal> checkSetting(const HukashiSetting& setting);

}  // namespace estimator::takeoff::buildout
