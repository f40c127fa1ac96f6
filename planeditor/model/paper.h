#pragma once
// Paper sizes and scales of the plan drawing, and the layout of a printed plan.
#include <optional>
#include <string>
#include <utility>

#include "platform/cad/document.h"

namespace planeditor::model {

// Width and height in millimetres of paper index 0 to 21 (A0-A4 and B0-B5 landscape, then the
// same upright); nullopt for any other index.
std::optional<std::pair<double, double>> paperSize(int index);
// The drawing factor of scale index 0 to 22; 0 for any other index.
double scaleValue(int index);
// The drawing area for the paper and scale: (0, 0) to (w × s, h × s) with the factor 1 / s.
// nullopt when either index is outside its table.
std::optional<platform::cad::DrawArea> drawAreaFor(int paperIndex, int scaleIndex);

// The title of a printed storey: "基礎伏図" for the storey "F", else the vertical name and
// the level name, each with its first "P" written "PH".
std::string floorTitle(const std::string& verticalName, const std::string& levelName);
// Paper millimetres per drawing unit when printing at 1 / scale.
double printFactor(double scale);

}  // namespace planeditor::model
