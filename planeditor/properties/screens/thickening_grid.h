#pragma once
// The four faces' thickening of a beam in a grid (vasMStrike): the rows "側面(左)", "側面(右)",
// "底", "上面"; the columns the face, "厚", the side it is measured from, "はなれ" and "長さ", and
// on the beam's own screen "自動". The beam screen edits it; the earthwork beam root shows it.
#include "planeditor/model/member/records.h"

class QWidget;

namespace ui {
class Grid;
}

namespace planeditor::properties::screens {

// Thickening grid columns.
inline constexpr int kThickeningThick = 2, kThickeningSide = 3, kThickeningDistance = 4, kThickeningLength = 5,
                     kThickeningAuto = 6;

// withAuto: the "自動" button column; readOnly: every cell locked (a grid that only shows).
ui::Grid* thickeningGrid(QWidget* parent, bool withAuto, bool readOnly = false);
// The beam's faces into the grid: a present face its thickness, side ("右から" for a side set,
// else "左から"), offset and length; an absent face empty.
void showThickening(ui::Grid& grid, const model::member::SpBeamInf& beam);

}  // namespace planeditor::properties::screens
