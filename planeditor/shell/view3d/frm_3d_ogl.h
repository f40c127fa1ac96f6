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
  // The key action of the screen (arrows and F5) for a host key code; true when it acted.
  bool ViewKeyAction(int code);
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
  int kindCount() const { return static_cast<int>(kinds_.size()); }
  QPushButton* eyeViewButton() const { return eye_; }
  QRadioButton* gridShown() const { return gridOn_; }
  QRadioButton* paintShown() const { return paintOn_; }
  const views::view3d::PlaneStore& store() const { return store_; }

 protected:
  // The earthwork screen: its own kinds, the GLLine option in place of the labels, its lights
  // and keys, the main window left enabled.
  frm3D_OGL(model::EditorContext& context, Frm3DHooks hooks, QWidget* owner, ::view3d::interaction::Screen screen);
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The earthwork build: the earthwork drawing's current floor, its pits and ground block.
  virtual bool buildScene(bool fit);
  virtual std::vector<int16_t> typeMask() const;
  // The group name of the member a right click hit (its plane's kind, id and storey); empty for
  // a plane with no property screen.
  virtual std::string pickedGroup(int16_t type, int32_t id, int16_t floor) const;
  // The member of that kind and id on the drawing, named by its section entry (or as drawn).
  std::string memberGroupOf(const platform::cad::Document& drawing, model::member::SpGroupIndex* index, int16_t type,
                            int32_t id, int16_t floor) const;
  // The third option: 部材記号 on the plan screen, GLLine on the earthwork one.
  QRadioButton* thirdOn_ = nullptr;
  // What the last build left out, told in one message: alike lines once, with their count.
  void tellLeftOut(std::vector<std::string> left, int refused);

 private:
  void fillFloorGrid();
  void firstBuild();
  void endWait();
  void applyDisplayMask();
  void setControlsEnabled(bool enabled);
  void onButtonDown(int16_t button, int32_t x, int32_t y, int16_t shift);
  void onButtonUp(int16_t button, int32_t x, int32_t y, int16_t shift);

  model::EditorContext& context_;
  Frm3DHooks hooks_;
  views::view3d::PlaneStore store_;
  ::view3d::Zav3DCtrl* view_ = nullptr;
  ui::Grid* floors_ = nullptr;
  ::view3d::interaction::Screen screen_;
  std::vector<QCheckBox*> kinds_;
  QRadioButton* gridOn_ = nullptr;
  QRadioButton* paintOn_ = nullptr;
  QPushButton* fit_ = nullptr;
  QPushButton* update_ = nullptr;
  QPushButton* close_ = nullptr;
  QPushButton* eye_ = nullptr;
  double leftX_ = 0, leftY_ = 0, middleX_ = 0, middleY_ = 0;
  bool waiting_ = false;  // the hourglass of the first build is up
  ::view3d::interaction::LightPresets presets_;

 protected:
  model::EditorContext& context() const { return context_; }
  views::view3d::PlaneStore& storeRef() { return store_; }
  const std::vector<QCheckBox*>& kinds() const { return kinds_; }
};

}  // namespace planeditor::shell::view3d
