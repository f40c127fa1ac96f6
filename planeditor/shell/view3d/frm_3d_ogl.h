#pragma once
// "3D図": the whole building of the plan, every storey at once, in the 3D view control. The
// screen opens modeless over the main window, which stays disabled while it is open; it builds
// its scene with the progress window (Cancel closes the screen), shows and hides member kinds
// and storeys, grid lines, fills and labels, turns, moves and zooms the view, and opens a
// member's property screen on a right click, after which 表示更新 builds the scene again.
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "planeditor/model/editor_context.h"
#include "planeditor/views/view3d/plane_store.h"
#include "view3d/interaction/interaction.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace ui {
class Grid;
}
namespace view3d {
class Zav3DCtrl;
}

namespace planeditor::shell::view3d {

struct Frm3DHooks {
  // SetFormEnabled of the main window: false while the screen is open.
  std::function<void(bool)> setMainEnabled;
  // A message with an OK button (the members the scene left out).
  std::function<void(const std::string&)> inform;
  // The member's property screen by its group name; true when a change was confirmed.
  std::function<bool(const std::string& group)> editByName;
};

class frm3D_OGL : public QWidget {
  Q_OBJECT

 public:
  frm3D_OGL(model::EditorContext& context, Frm3DHooks hooks, QWidget* owner = nullptr);
  ~frm3D_OGL() override;

  // Clears the view and builds the scene again; fit fits the view to it. False (the screen
  // hidden) when the build was cancelled.
  bool RefreshView(bool fit);
  // The right click at a window point of the view.
  void pickAt(int x, int y);
  // The planes of the ticked kinds and storeys.
  std::vector<views::view3d::SpPlaneInf> shownPlanes() const;
  // 線画表示: the shown planes as a line drawing from the view's angles, over this screen.
  void openEyeView();

  ::view3d::Zav3DCtrl* control() const { return view_; }
  ui::Grid* floorGrid() const { return floors_; }
  QCheckBox* kindBox(int i) const { return kinds_[static_cast<std::size_t>(i)]; }
  QPushButton* updateButton() const { return update_; }
  QPushButton* closeButton() const { return close_; }
  QPushButton* eyeViewButton() const { return eye_; }
  QRadioButton* gridShown() const { return gridOn_; }
  const views::view3d::PlaneStore& store() const { return store_; }

 private:
  void fillFloorGrid();
  void firstBuild();
  void applyDisplayMask();
  void setControlsEnabled(bool enabled);
  void onButtonDown(int16_t button, int32_t x, int32_t y, int16_t shift);
  void onButtonUp(int16_t button, int32_t x, int32_t y, int16_t shift);

  model::EditorContext& context_;
  Frm3DHooks hooks_;
  views::view3d::PlaneStore store_;
  ::view3d::Zav3DCtrl* view_ = nullptr;
  ui::Grid* floors_ = nullptr;
  std::array<QCheckBox*, 11> kinds_{};
  QRadioButton* gridOn_ = nullptr;
  QRadioButton* paintOn_ = nullptr;
  QRadioButton* markOn_ = nullptr;
  QPushButton* fit_ = nullptr;
  QPushButton* update_ = nullptr;
  QPushButton* close_ = nullptr;
  QPushButton* eye_ = nullptr;
  double leftX_ = 0, leftY_ = 0, middleX_ = 0, middleY_ = 0;
  ::view3d::interaction::LightPresets presets_{::view3d::interaction::Screen::Plan};
};

}  // namespace planeditor::shell::view3d
