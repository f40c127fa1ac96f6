/*
 * Works out the formwork height above the border and the panel zone depths from plain numbers,
 * without touching the tables.
 */
#include "planeditor/calc/pillar_heights.h"

#include <algorithm>
#include <cmath>

#include "platform/cad/geom.h"

namespace planeditor::calc {

double columnHighFormwork(double height, double border) {
  if (height < border) return 0;
  return platform::cad::geom::roundOff(height - border, 0);
}

double sbColumnHighFormwork(double height, double border, double slopedLength, double baseHeight) {
  if (height < border) return 0;
  // The divisor is above zero here, since base < border <= height. Height 5000, border 3500, base
  // 1000 and length 4100 give 4100 × 1500 / 4000 = 1537.5, rounded to 1538.
  const double v = baseHeight >= border ? (baseHeight - border) + slopedLength
                                        : slopedLength * (height - border) / (height - baseHeight);
  return platform::cad::geom::roundOff(v, 0);
}

double panelDepthAll(const std::vector<FramingBeam>& beams) {
  if (beams.empty()) return 0;
  double top = beams.front().level, bottom = beams.front().level - beams.front().depth;
  for (const FramingBeam& b : beams) {
    top = std::max(top, b.level);
    bottom = std::min(bottom, b.level - b.depth);
  }
  return std::abs(std::min(bottom, 0.0) - std::min(top, 0.0));
}

double panelDepthOverlap(const std::vector<FramingBeam>& beams) {
  if (beams.empty()) return 0;
  double top = beams.front().level, bottom = beams.front().level - beams.front().depth;
  int count = 1;
  for (std::size_t i = 1; i < beams.size(); ++i) {
    const double e = beams[i].level, low = beams[i].level - beams[i].depth;
    // Beams that only touch the band do not count. Each one that overlaps narrows it for those
    // after: -100 to -700, then -300 to -600, leaves 300.
    if ((e < top || low < top) && (e > bottom || low > bottom)) {
      top = std::min(top, e);
      bottom = std::max(bottom, low);
      ++count;
    }
  }
  if (count == 1) return 0;
  return std::abs(std::min(bottom, 0.0) - std::min(top, 0.0));
}

}  // namespace planeditor::calc
