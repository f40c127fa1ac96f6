#pragma once
// What every fuzz input must keep, whatever its bytes: a read that ends (the sanitizers watch
// the memory and the arithmetic on the way), elements with finite numbers only, a message that
// holds no NUL (it would cut the message where a screen shows it), and a refusal that adds
// nothing. A broken promise aborts, so libFuzzer keeps the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/cad/document.h"
#include "platform/cad/drawings/dxf/dxf_reader.h"

namespace fuzz {

namespace dxf = platform::cad::dxf;

// Limits small enough that one input cannot take more than some hundred MB.
inline dxf::DxfLimits fuzzLimits() {
  dxf::DxfLimits limits;
  limits.maxElements = 20'000;
  limits.maxVertices = 20'000;
  limits.maxLayers = 1'000;
  return limits;
}

inline void require(bool ok) {
  if (!ok) std::abort();
}

inline void checkRead(const dxf::DxfRead& r, const platform::cad::Document& doc) {
  require(r.error.find('\0') == std::string::npos);
  require(r.elements == doc.elementCount());
  for (const auto& [no, e] : doc.elementMap()) require(platform::cad::isFinite(e));
}

using ReadInto = dxf::DxfRead (*)(std::string_view, platform::cad::Document&, const dxf::DxfLimits&, dxf::DxfDetail*);
using ReadToSink = dxf::DxfRead (*)(std::string_view, const dxf::DxfSink&, dxf::DxfDetail&, const dxf::DxfLimits&);

// The three reads the program makes: into a drawing as the viewer does (with detail), into a
// drawing without detail, and to a sink as the reference import does.
inline void readEveryWay(const std::uint8_t* data, std::size_t size, ReadInto into, ReadToSink toSink) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const dxf::DxfLimits limits = fuzzLimits();
  for (const bool withDetail : {true, false}) {
    platform::cad::Document doc;
    dxf::DxfDetail detail;
    checkRead(into(bytes, doc, limits, withDetail ? &detail : nullptr), doc);
  }
  dxf::DxfDetail detail;
  std::size_t handed = 0;
  const dxf::DxfRead r = toSink(
      bytes,
      [&](platform::cad::Element&& e, const dxf::DxfSource& s) {
        require(platform::cad::isFinite(e));
        require(s.layer < detail.layers.size() && s.lineType < detail.lineTypes.size());
        ++handed;
      },
      detail, limits);
  require(r.error.find('\0') == std::string::npos);
  require(handed <= limits.maxElements);
}

}  // namespace fuzz
