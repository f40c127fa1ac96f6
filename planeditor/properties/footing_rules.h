#pragma once
// The footing screen's rules that need no widget: which formwork faces a section shape has,
// the outline its preview draws with numbered faces, and the nine places against the column
// standing on the same intersection.
#include <optional>
#include <string>
#include <vector>

#include "planeditor/model/start/start_data.h"
#include "planeditor/properties/offsets.h"
#include "platform/cad/element.h"

namespace planeditor::properties {

// The formwork rows (faces ① on) a footing shape uses: 1, 2: 4; 3: 3; 5: 5; 7 to 9: 6;
// 4, 6, 10 and any other: all 8.
int formworkFaceCount(int shape);

// The preview's outline of the section about the origin, as the footing is built: edge i runs
// from point i to point i + 1 (the last back to the first) and carries face number i + 1. Empty
// for shapes 4 and 6, a shape 8 whose cut corners do not fit, and unknown shapes.
std::vector<platform::cad::Point> previewOutline(const model::start::SectionEntry& footing);
// "①" … "⑧".
std::string faceNumber(int face);

// The column on the footing's intersection: its sizes along the footing's axes (a round column
// both its diameter) and its face distances from the intersection.
struct ColumnFaces {
  double sizeX = 0, sizeY = 0;
  double left = 0, bottom = 0;  // cl, cb
};
// The column's face distances when its axes are the plan's (the footing at a multiple of 90°).
ColumnFaces squareColumnFaces(double sizeX, double sizeY, double centreX, double centreY);

// What one of the nine places sets: one box of each pair (0 the negative side, 1 the positive)
// and its value, rounded. Nullopt for "未選択" (0) and numbers outside 1 to 9.
struct PlaceBoxes {
  int xBox = 0;
  double x = 0;
  int yBox = 0;
  double y = 0;
};
std::optional<PlaceBoxes> columnPlace(int n, const ColumnFaces& column, Sizes footing);
// The distances of box 0 of both pairs that a place gives a footing of the sizes.
FaceDistances placeDistances(const PlaceBoxes& p, Sizes footing);

}  // namespace planeditor::properties
