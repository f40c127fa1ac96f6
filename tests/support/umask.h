#pragma once
// The umask a test runs a writer under, given back when it goes.
#include <sys/stat.h>

namespace tests {

class Umask {
 public:
  explicit Umask(mode_t mask) : was_(::umask(mask)) {}
  ~Umask() { ::umask(was_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t was_;
};

}  // namespace tests
