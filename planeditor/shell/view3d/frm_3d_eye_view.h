#pragma once
// "3D線画": the scene of the 3D screen as a line drawing of its own, drawn in software from the
// eye angles (the 3D view's angles when it opens): the planes facing the eye, far ones first,
// each outlined and, with 塗り潰し, painted in its member colour, so that near planes cover far
// ones. 面分割 divides planes where members cross before they are ordered. Page Up/Down, the
// numeric plus and minus and the wheel zoom, the arrows move the view.
#include <QDialog>
#include <functional>
#include <vector>

#include "planeditor/views/view3d/eye_view.h"
#include "platform/cad/document.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace platform::cad::view {
class DrawingView;
}

namespace planeditor::shell::view3d {

class frm3DEyeView : public QDialog {
  Q_OBJECT

 public:
  // colourOf: the paint colour of a plane, 0xRRGGBB.
  frm3DEyeView(std::vector<views::view3d::SpPlaneInf> planes, const views::view3d::EyeAngles& eye,
               std::function<std::uint32_t(const views::view3d::SpPlaneInf&)> colourOf, QWidget* parent = nullptr);

  // Draws the planes again from the angles of the boxes; fits the view when fit is set.
  void redraw(bool fit);
  views::view3d::EyeAngles eye() const;
  void setEye(const views::view3d::EyeAngles& eye);

  platform::cad::Document& drawing() { return drawing_; }
  platform::cad::view::DrawingView* view() const { return view_; }
  const views::view3d::EyeDrawCount& lastDraw() const { return last_; }
  QCheckBox* paintBox() const { return paint_; }
  QCheckBox* divideBox() const { return divide_; }
  QPushButton* updateButton() const { return update_; }
  QPushButton* closeButton() const { return close_; }

 private:
  std::vector<views::view3d::SpPlaneInf> planes_;
  std::function<std::uint32_t(const views::view3d::SpPlaneInf&)> colourOf_;
  platform::cad::Document drawing_;
  platform::cad::view::DrawingView* view_ = nullptr;
  QDoubleSpinBox* angles_[3] = {};
  QCheckBox* paint_ = nullptr;
  QCheckBox* divide_ = nullptr;
  QPushButton* update_ = nullptr;
  QPushButton* fit_ = nullptr;
  QPushButton* close_ = nullptr;
  QLabel* count_ = nullptr;
  views::view3d::EyeDrawCount last_;
};

}  // namespace planeditor::shell::view3d
