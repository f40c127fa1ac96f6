/*
 * Reads the login server's database at a steady interval and logs failures without showing them.
 * load, setPeriod and setTicking each change one setting and then go through restart, the one
 * place that starts the timer. Each timeout runs tick, which hands an exception's text to
 * logFailure.
 */
#include "estimator/app/startup/keep_alive.h"

#include <cmath>
#include <ctime>

#include "estimator/project/basic_info_connection.h"
#include "estimator/shell/field_text.h"
#include "platform/config/ini_file.h"

namespace estimator::app::startup {

namespace {

constexpr std::string_view kPeriodSection = "周期";
constexpr std::string_view kPeriodKey = "ﾁｪｯｸﾐﾘ秒";
constexpr std::string_view kErrorLogSection = "ErrorLOG";

std::tm localNow() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  ::localtime_r(&t, &tm);
  return tm;
}

}  // namespace

// "1500.5" gives 1500 and "1501.5" gives 1502; "-1", "60001" and text that is no number give
// 60000.
int keepAlivePeriod(std::string_view text) {
  const std::optional<double> v = shell::parseNumericText(text);
  if (!v || *v < 0 || *v > kDefaultKeepAlivePeriod) return kDefaultKeepAlivePeriod;
  return static_cast<int>(std::nearbyint(*v));  // the default rounding mode: halves to even
}

// tm counts years from 1900 and months from 0, so tm_year 99 with tm_mon 0 starts the key
// "199901". Zero padding keeps it at 14 digits.
std::string errorLogKey(const std::tm& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                t.tm_min, t.tm_sec);
  return buf;
}

KeepAlive::KeepAlive(std::filesystem::path settingsFile, ServerOfLogin server, QObject* parent)
    : QObject(parent), file_(std::move(settingsFile)), server_(std::move(server)), clock_(localNow) {
  connect(&timer_, &QTimer::timeout, this, &KeepAlive::tick);
}

void KeepAlive::load() {
  // Set before the file is touched, so an exception below leaves the default in force.
  period_ = kDefaultKeepAlivePeriod;
  try {
    platform::config::IniFile ini(file_);
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) ini.write(kPeriodSection, kPeriodKey, "60000");
    period_ = keepAlivePeriod(ini.readString(kPeriodSection, kPeriodKey, "60000"));
  } catch (const std::exception&) {
    // The settings file is a convenience of this workstation: without it the default holds.
  }
  restart();
}

void KeepAlive::setPeriod(int milliseconds) {
  period_ = milliseconds;
  restart();
}

void KeepAlive::setTicking(bool on) {
  enabled_ = on;
  restart();
}

// Both conditions are checked on every change, so a period set while ticking is off is kept and
// takes effect when it is switched on again.
void KeepAlive::restart() {
  timer_.stop();
  if (enabled_ && period_ > 0) timer_.start(period_);  // a period of 0 gives no ticks at all
}

void KeepAlive::tick() {
  const std::optional<std::filesystem::path> root = server_ ? server_() : std::nullopt;
  if (!root || root->empty()) return;
  try {
    estimator::project::BasicInfoConnection basic(*root);
    // The rows are not used; the query itself is the purpose, and the connection ends with this
    // block.
    basic.conn().query("SELECT * FROM 基本情報");
  } catch (const std::exception& e) {
    logFailure(e.what());
  }
}

void KeepAlive::logFailure(const std::string& description) {
  std::string value = description;
  // An INI value takes one line, so a break in the message would cut it short; "\r\n" becomes two
  // spaces.
  for (char& c : value)
    if (c == '\r' || c == '\n') c = ' ';
  try {
    platform::config::IniFile(file_).write(kErrorLogSection, errorLogKey(clock_()), value);
  } catch (const std::exception&) {
    // Nowhere left to say it; the user is never shown a keep-alive failure.
  }
}

}  // namespace estimator::app::startup
