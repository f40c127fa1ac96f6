#pragma once
// The slope window's reading of a slab outline: its edges as the two pairs that can carry the
// two slope levels, and where the labels "SL①±" and "SL②±" of each pair stand.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/cad/document.h"

namespace planeditor::properties {

struct SlopeLine {
  platform::cad::Point a, b;
};

struct SlopeOutline {
  std::vector<SlopeLine> lines;  // the lines kept, in the order read
  // Per frame the indices of its edges in lines: 0 the horizontal edges (upper first), 1 the
  // vertical ones (left first); a triangle has one of each.
  std::array<std::vector<std::size_t>, 2> pairs;
  // Per frame where SL① and SL② stand.
  std::array<std::array<platform::cad::Point, 2>, 2> labels{};
};

// A rectangle of horizontal and vertical edges, or a right triangle of one horizontal, one
// vertical and one sloped edge; nullopt for anything else.
std::optional<SlopeOutline> slopeOutline(const std::vector<SlopeLine>& lines);
// The same over the line figures of the slab's group, in their order.
std::optional<SlopeOutline> slopeOutline(const platform::cad::Document& d, const std::string& group);

// The frame of the one edge passing within tolerance of the point; nullopt off every edge, on
// the sloped one or where two edges meet.
std::optional<int> slopeFrameAt(const SlopeOutline& o, platform::cad::Point p, double tolerance);

}  // namespace planeditor::properties
