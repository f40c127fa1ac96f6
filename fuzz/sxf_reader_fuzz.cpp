// libFuzzer harness of the SXF reader: each input is the bytes of one ".sfc" file.
#include <cstddef>
#include <cstdint>

#include "fuzz/read_checks.h"
#include "platform/cad/dxf/sxf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace dxf = platform::cad::dxf;
  using Into = dxf::DxfRead (*)(std::string_view, platform::cad::Document&, const dxf::DxfLimits&, dxf::DxfDetail*);
  using ToSink = dxf::DxfRead (*)(std::string_view, const dxf::DxfSink&, dxf::DxfDetail&, const dxf::DxfLimits&);
  fuzz::readEveryWay({reinterpret_cast<const char*>(data), size}, static_cast<Into>(&dxf::readSxf),
                     static_cast<ToSink>(&dxf::readSxf));
  return 0;
}
