#pragma once
// Hand-made LHA members for tests of hostile archives: names and sizes no writer of ours makes.
#include <string>
#include <vector>

#include "platform/archive/lha.h"

namespace tests {

// A level-0 member as older writers make it: stored (-lh0-), the name as given, the time in the
// MS-DOS form (local clock time: the date in the high half, the time in two-second steps low).
inline std::vector<unsigned char> levelZeroMember(const std::string& name, const std::string& data,
                                                  unsigned long declared, unsigned long dosTime = 0) {
  std::vector<unsigned char> h{0, 0, '-', 'l', 'h', '0', '-'};
  auto put32 = [&](unsigned long x) {
    for (int i = 0; i < 4; ++i) h.push_back(static_cast<unsigned char>((x >> (8 * i)) & 0xFF));
  };
  put32(data.size());
  put32(declared);
  put32(dosTime);
  h.push_back(0x20);
  h.push_back(0);
  h.push_back(static_cast<unsigned char>(name.size()));
  h.insert(h.end(), name.begin(), name.end());
  const unsigned short crc = platform::archive::lhaCrc16(reinterpret_cast<const unsigned char*>(data.data()), data.size());
  h.push_back(static_cast<unsigned char>(crc & 0xFF));
  h.push_back(static_cast<unsigned char>(crc >> 8));
  h[0] = static_cast<unsigned char>(h.size() - 2);
  unsigned sum = 0;
  for (std::size_t i = 2; i < h.size(); ++i) sum += h[i];
  h[1] = static_cast<unsigned char>(sum & 0xFF);
  h.insert(h.end(), data.begin(), data.end());
  return h;
}

}  // namespace tests
