#pragma once
// The version line of the About box and the keep-alive period its maintenance key shows and
// sets (kept in "DB_ACCESS_LOG.ini", section "周期", key "ﾁｪｯｸﾐﾘ秒").
#include <string>
#include <string_view>

namespace estimator::shell::dialogs {

inline constexpr int kDefaultPeriodMilliseconds = 60000;
inline constexpr std::string_view kAccessLogFile = "DB_ACCESS_LOG.ini";
inline constexpr std::string_view kPeriodSection = "周期";
inline constexpr std::string_view kPeriodKey = "ﾁｪｯｸﾐﾘ秒";

// "8.0.0019" for version 8.0, revision 19.
std::string versionText(int major, int minor, int revision);
// "製品ﾊﾞｰｼﾞｮﾝ  " + versionText.
std::string versionLine(int major, int minor, int revision);
// The stored period in milliseconds: a number from 0 to 60000 (halves to even), else 60000.
int storedPeriod(std::string_view text);
// The period the box's value in seconds sets: 1000 × value (halves to even); below 1 or above
// 65534 milliseconds, 60000.
int periodOfSeconds(double seconds);

}  // namespace estimator::shell::dialogs
