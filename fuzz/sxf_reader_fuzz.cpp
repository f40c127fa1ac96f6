// libFuzzer harness of the SXF reader: each input is the bytes of one ".sfc" file.
#include "fuzz/read_checks.h"
#include "platform/cad/drawings/sxf/sxf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::readEveryWay(data, size, &platform::cad::drawings::sxf::readSxf, &platform::cad::drawings::sxf::readSxf);
  return 0;
}
