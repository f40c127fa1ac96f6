#pragma once
// The 3D view control as the plan 3D view's hand-over templates take it (Show3DViewOGL,
// AddGridLines): texts as UTF-8.
#include <QString>
#include <cstdint>
#include <span>
#include <string>

#include "view3d/zav3d_ctrl.h"

namespace planeditor::shell::view3d {

struct ControlView {
  ::view3d::Zav3DCtrl& c;
  int16_t AddPlane(uint32_t colour, int16_t floor, int16_t type, int32_t id, int32_t count, std::span<const double> x,
                   std::span<const double> y, std::span<const double> z, std::span<const double> normal,
                   uint32_t textColour, double h, double w, const std::string& text) {
    return c.AddPlane(colour, floor, type, id, count, x, y, z, normal, textColour, h, w, QString::fromStdString(text));
  }
  int16_t AddLine(uint32_t colour, int16_t floor, int16_t type, int32_t id, double x1, double y1, double z1, double x2,
                  double y2, double z2) {
    return c.AddLine(colour, floor, type, id, x1, y1, z1, x2, y2, z2);
  }
  int16_t AddTextString(uint32_t colour, int16_t floor, int16_t type, int32_t id, double h, double w, double x, double y,
                        double z, std::span<const double> direction, const std::string& text) {
    return c.AddTextString(colour, floor, type, id, h, w, x, y, z, direction, QString::fromStdString(text));
  }
};

}  // namespace planeditor::shell::view3d
