// Where and whether the 3D view draws its texts: the turn that makes a text face along its facing
// vector, the labels of one plane that would cover one another stacked so that each can be read,
// and the size a text shows on the screen once the view is turned. No GL, no state.
#pragma once

#include <span>
#include <vector>

#include "view3d/scene/geometry.h"
#include "view3d/scene/scene.h"

namespace view3d::scene {

// The turn of a text: its characters lie in its frame's x (along the text) and y (up the
// characters), facing along z. Row-major: row 0 is the text's x axis in the scene, row 1 its y,
// row 2 its z. A text facing along y follows its baseline.
Matrix4 textTurn(const DrawItem& text);

// The anchor each of the texts is drawn at, in their order. A label stays at its own anchor
// unless labels facing one way in one plane would cover one another (two members' faces in one
// plane, their marks at one place): those are drawn one above the other, in the order they were
// added, centred where their anchors are on average, a quarter of a character apart, so that
// each can be read. Free texts stay where they are. turns, when given, holds textTurn of each of
// the texts (worked out once for drawing as well).
std::vector<Point3> textAnchors(const std::vector<DrawItem>& items, std::span<const size_t> texts,
                                std::span<const Matrix4> turns = {});

// How large the text's characters show on the screen, in pixels, turned by the view's rotation
// (the parallel view shows pixelsPerUnit pixels a unit): the smaller of a character's height and
// width as seen. 0 when the text stands edge-on, and when a face's label faces away from the eye
// (its face is then culled); a free text (a grid name) shows from behind too, as its solid glyphs
// do.
double shownTextPixels(const DrawItem& text, const Matrix4& turn, const Matrix4& view, double pixelsPerUnit);

}  // namespace view3d::scene
