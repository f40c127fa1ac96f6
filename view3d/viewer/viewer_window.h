// The window of zav3d-view: the 3D view control, a panel of the plan 3D screen's display options
// (member kinds, grid lines, fill, labels, storeys, fit) and a status line naming the face the
// user right-clicked. Mouse, wheel and keys act through the 3D screens' interaction rules.
#pragma once

#include <QMainWindow>

#include <array>
#include <vector>

#include "view3d/interaction/interaction.h"
#include "view3d/viewer/scene_file.h"
#include "view3d/zav3d_ctrl.h"

class QCheckBox;
class QListWidget;
class QLabel;

namespace view3d::viewer {

class ViewerWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit ViewerWindow(QWidget* parent = nullptr);

  view3d::Zav3DCtrl& view() { return *view_; }
  // Clears the view, adds the records and lists their storeys; false with `error` when refused.
  bool load(const std::vector<SceneRecord>& records, std::string& error);
  QString statusText() const;

  QCheckBox* kindBox(size_t i) const { return kinds_[i]; }
  QCheckBox* gridBox() const { return grid_; }
  QCheckBox* fillBox() const { return fill_; }
  QCheckBox* labelBox() const { return labels_; }
  QListWidget* storeyList() const { return storeys_; }

  // Sends the masks of the ticked kinds and storeys to the view and redraws.
  void applyDisplayMask();

 private:
  void onButtonDown(int16_t button, int32_t x, int32_t y, int16_t keyState);
  void onButtonUp(int16_t button, int32_t x, int32_t y, int16_t keyState);
  void onWheel(int16_t delta, int16_t button, int16_t keyState);
  void onKeyDown(int16_t& code, int16_t shift);

  view3d::Zav3DCtrl* view_ = nullptr;
  std::array<QCheckBox*, 11> kinds_{};
  QCheckBox* grid_ = nullptr;
  QCheckBox* fill_ = nullptr;
  QCheckBox* labels_ = nullptr;
  QListWidget* storeys_ = nullptr;
  QLabel* status_ = nullptr;
  double leftX_ = 0, leftY_ = 0, middleX_ = 0, middleY_ = 0;
  view3d::interaction::LightPresets presets_{view3d::interaction::Screen::Plan};
};

}  // namespace view3d::viewer
