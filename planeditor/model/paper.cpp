/*
 * Looks up paper sizes and scale factors by index in two fixed tables and builds storey titles;
 * drawAreaFor joins both lookups and fails when either one does.
 */
#include "planeditor/model/paper.h"

namespace planeditor::model {

namespace {

constexpr std::pair<double, double> kLandscape[] = {{1189, 841}, {841, 594}, {594, 420}, {420, 297},
                                                    {297, 210},  {1456, 1030}, {1030, 728}, {728, 515},
                                                    {515, 364},  {364, 257},  {257, 182}};
constexpr double kScale[] = {0.001, 0.002, 1.0 / 300, 0.005, 0.01, 0.02, 1.0 / 30, 0.05, 0.1, 0.2, 0.5, 1,
                             2,     5,     10,        20,    30,   50,   100,      200,  300, 500, 1000};

// Changes the first "P" alone: "P1" gives "PH1", and a name without "P" comes back as it is.
std::string firstPAsPH(std::string s) {
  if (const auto p = s.find('P'); p != std::string::npos) s.replace(p, 1, "PH");
  return s;
}

}  // namespace

std::optional<std::pair<double, double>> paperSize(int index) {
  constexpr int n = static_cast<int>(std::size(kLandscape));
  if (index >= 0 && index < n) return kLandscape[index];
  // Upright sizes reuse the landscape rows with the sides swapped: index 12 is row 1, so 594 ×
  // 841.
  if (index >= n && index < 2 * n) return std::pair(kLandscape[index - n].second, kLandscape[index - n].first);
  return std::nullopt;
}

double scaleValue(int index) {
  return index >= 0 && index < static_cast<int>(std::size(kScale)) ? kScale[index] : 0;
}

std::optional<platform::cad::DrawArea> drawAreaFor(int paperIndex, int scaleIndex) {
  const auto paper = paperSize(paperIndex);
  const double s = scaleValue(scaleIndex);
  // No scale in the table is 0, so 0 can mark a bad index; the test also keeps 1 / s from dividing
  // by zero.
  if (!paper || s == 0) return std::nullopt;
  // Paper 3 at scale 4 (420 × 297 at 0.01) gives 4.2 × 2.97 with factor 100.
  return platform::cad::DrawArea{{0, 0, paper->first * s, paper->second * s}, 1 / s};
}

std::string floorTitle(const std::string& verticalName, const std::string& levelName) {
  if (verticalName == "F") return "基礎伏図";
  return firstPAsPH(verticalName) + "階柱壁 " + firstPAsPH(levelName) + "階床梁伏図";
}

double printFactor(double scale) { return scale > 0 ? 1 / scale : 0; }

}  // namespace planeditor::model
