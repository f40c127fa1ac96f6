/*
 * Measures how much of a beam's elevation lies above the border height, taking three cases in
 * turn: level, sloped and wholly above, and sloped across the border. Only the last needs polygon
 * clipping.
 */
#include "planeditor/calc/beam_heights.h"

#include <cmath>

#include "platform/cad/geom.h"
#include "platform/cad/polygon_ops.h"

namespace planeditor::calc {

namespace {

double round0(double v) { return platform::cad::geom::roundOff(v, 0); }

// Outer outlines count, holes (clockwise) take away.
double netArea(const platform::cad::PolygonSet& set) {
  double sum = 0;
  for (const auto& p : set)
    for (std::size_t i = 0; i < p.size(); ++i) {
      const auto& a = p[i];
      const auto& b = p[(i + 1) % p.size()];
      sum += a.x * b.y - b.x * a.y;
    }
  return sum / 2;
}

}  // namespace

BeamHighFormwork beamHighFormwork(const BeamHeightInput& in, double border) {
  const bool foundation = in.beamClass == 0 || in.beamClass == 2;
  const double base = foundation ? in.depth : in.storeyHeight;
  const double h1 = base + in.level1, h2 = base + in.level2;
  const double d = in.depth, w = in.width, l = in.length, b = border;
  BeamHighFormwork r;
  if (h1 < b && h2 < b) return r;
  if (std::abs(h1 - h2) < 1) {
    r.sideLength = round0(l);
    // A top at 4000 with depth 700 has its bottom at 3300: a border of 3500 leaves 500 of each
    // side, doubled to 1000, and no bottom.
    if (b > h1 - d) {
      r.sideHeight = round0(h1 - b);
    } else {
      r.sideHeight = d;
      r.bottomLength = round0(l);
      r.bottomWidth = w;
    }
    r.sideHeight *= 2;
  } else {
    const double rise = std::abs(h1 - h2);
    const double sloped = std::sqrt(l * l + rise * rise);
    if (h1 - d > b && h2 - d > b) {
      r.sideLength = round0(sloped);
      r.sideHeight = round0(d) * 2;
      r.bottomLength = round0(sloped);
      r.bottomWidth = round0(w);
    } else {
      using platform::cad::Point;
      const platform::cad::PolygonSet elevation{{Point{0, h1}, {l, h2}, {l, h2 - d}, {0, h1 - d}}};
      // Reaches 1 past both beam ends, so its upright edges never coincide with the elevation's.
      const platform::cad::PolygonSet band{{Point{-1, b}, {l + 1, b}, {l + 1, -b}, {-1, -b}}};
      const double area = std::abs(
          netArea(platform::cad::polygonBoolean(elevation, band, platform::cad::BooleanOp::Difference)));
      // Rounded before doubling for the two faces: an area of 1234000 gives 1234, then 2468.
      r.sideLength = round0(area / 1000) * 2;
      r.sideHeight = 1000;
      if (h1 - d > b || h2 - d > b) {
        double h = h1 - d - b;
        if (h < 0) h = h2 - d - b;
        // The bottom climbs by rise over its sloped length, so h / rise is the share above the
        // border: 5000 long, rise 3000 and h 1500 give 2500. The level case has already taken a
        // rise below 1, so the divisor is never 0.
        r.bottomLength = round0(sloped * h / rise);
        r.bottomWidth = round0(w);
      }
    }
  }
  if (foundation) r.bottomLength = r.bottomWidth = 0;
  return r;
}

}  // namespace planeditor::calc
