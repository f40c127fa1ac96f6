#pragma once
// No file descriptor left to this process, for a test of what a step says when it cannot open
// one, and the limit given back as soon as that step has failed. Only the soft limit is lowered,
// so it can be raised again: the sanitizers' runtime checks memory it reports on through a pipe,
// and a check made while no descriptor is left would itself be reported as a finding.
#include <sys/resource.h>
#include <unistd.h>

namespace tests {

class NoDescriptorsLeft {
 public:
  NoDescriptorsLeft() {
    ::getrlimit(RLIMIT_NOFILE, &kept_);
    const int lowest = ::dup(0);
    ::close(lowest);
    const rlimit few{static_cast<rlim_t>(lowest), kept_.rlim_max};
    lowered_ = ::setrlimit(RLIMIT_NOFILE, &few) == 0;
  }
  ~NoDescriptorsLeft() { giveBack(); }
  NoDescriptorsLeft(const NoDescriptorsLeft&) = delete;
  NoDescriptorsLeft& operator=(const NoDescriptorsLeft&) = delete;

  bool lowered() const { return lowered_; }
  void giveBack() {
    if (lowered_) ::setrlimit(RLIMIT_NOFILE, &kept_);
    lowered_ = false;
  }

 private:
  rlimit kept_{};
  bool lowered_ = false;
};

}  // namespace tests
