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

namespace drawings = platform::cad::drawings;

// Limits small enough that one input cannot take more than some hundred MB.
inline drawings::DrawingLimits fuzzLimits() {
  drawings::DrawingLimits limits;
  limits.maxElements = 20'000;
  limits.maxVertices = 20'000;
  limits.maxLayers = 1'000;
  return limits;
}

inline void require(bool ok) {
  if (!ok) std::abort();
}

inline void checkRead(const drawings::DrawingRead& r, const platform::cad::Document& doc) {
  require(r.error.find('\0') == std::string::npos);
  require(r.elements == doc.elementCount());
  for (const auto& [no, e] : doc.elementMap()) require(platform::cad::isFinite(e));
}

using ReadInto = drawings::DrawingRead (*)(std::string_view, platform::cad::Document&, const drawings::DrawingLimits&, drawings::DrawingDetail*);
using ReadToSink = drawings::DrawingRead (*)(std::string_view, const drawings::DrawingSink&, drawings::DrawingDetail&, const drawings::DrawingLimits&);

// The three reads the program makes: into a drawing as the viewer does (with detail), into a
// drawing without detail, and to a sink as the reference import does.
inline void readEveryWay(const std::uint8_t* data, std::size_t size, ReadInto into, ReadToSink toSink) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const drawings::DrawingLimits limits = fuzzLimits();
  for (const bool withDetail : {true, false}) {
    platform::cad::Document doc;
    drawings::DrawingDetail detail;
    checkRead(into(bytes, doc, limits, withDetail ? &detail : nullptr), doc);
  }
  drawings::DrawingDetail detail;
  std::size_t handed = 0;
  const drawings::DrawingRead r = toSink(
      bytes,
      [&](platform::cad::Element&& e, const drawings::DrawingSource& s) {
        require(platform::cad::isFinite(e));
        require(s.layer < detail.layers.size() && s.lineType < detail.lineTypes.size());
        ++handed;
      },
      detail, limits);
  require(r.error.find('\0') == std::string::npos);
  require(handed <= limits.maxElements);
}

}  // namespace fuzz
