#pragma once
// The process's local time zone for the life of the object (a POSIX TZ text such as "JST-9"),
// the one before put back when it goes.
#include <time.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace tests {

class LocalTimeZone {
 public:
  explicit LocalTimeZone(const char* zone) {
    if (const char* z = std::getenv("TZ")) old_ = z;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~LocalTimeZone() {
    if (old_) ::setenv("TZ", old_->c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
  }
  LocalTimeZone(const LocalTimeZone&) = delete;
  LocalTimeZone& operator=(const LocalTimeZone&) = delete;

 private:
  std::optional<std::string> old_;
};

}  // namespace tests
