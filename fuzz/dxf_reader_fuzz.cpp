// libFuzzer harness of the DXF reader: each input is the bytes of one ".dxf" file.
#include "fuzz/read_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::readEveryWay(data, size, &platform::cad::drawings::dxf::readDxf, &platform::cad::drawings::dxf::readDxf);
  return 0;
}
