#pragma once
// The benchmarks' memory readings of their own process (Linux /proc).
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

// The process's resident memory in KB: now, or its peak since the last reset (VmRSS, VmHWM);
// -1 when it cannot be read.
inline long residentKb(const char* field) {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long kb = -1;
  const std::size_t n = std::strlen(field);
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, field, n) == 0 && line[n] == ':') kb = std::atol(line + n + 1);
  std::fclose(f);
  return kb;
}

// The same in MB.
inline long residentMb(const char* field) {
  const long kb = residentKb(field);
  return kb < 0 ? -1 : kb / 1024;
}

// Starts the peak again from what is resident now, so that a step's own peak can be read.
inline bool resetPeak() {
  std::FILE* f = std::fopen("/proc/self/clear_refs", "w");
  if (!f) return false;
  const bool ok = std::fputs("5", f) >= 0;
  return std::fclose(f) == 0 && ok;
}

}  // namespace bench
