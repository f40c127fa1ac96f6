#pragma once
// frmDispCrossSectionAll: the section (断面図) or frame elevation (軸組図表示) of one grid line in a
// drawing of its own, with the kind boxes, 塗りつぶし, スリット設定, 実寸計測, 高所ﾎﾞｰﾀﾞｰ表示, 表示更新
// and 表示終了. A right click on a label opens the member's property screen; a left click on a
// storey label switches the plan to that storey. The plan's storey is put back when it closes.
#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/drawing_control.h"
#include "planeditor/model/editor_context.h"
#include "planeditor/views/elevation/elevation.h"
#include "platform/cad/document.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace platform::cad::view {
class DrawingView;
}
namespace planeditor::views::drawing {
class ViewControl;
}

namespace planeditor::shell::elevation {

class frmDispCrossSectionAll : public QDialog {
  Q_OBJECT
 public:
  struct Hooks {
    // The plan shows the storey (layers, member tree, levels).
    std::function<void(int floor)> switchFloor;
    // The member's property screen (true when the member was changed).
    std::function<bool(const std::string& group)> editProperty;
    // The measuring command's guide texts and result boxes; none: 実寸計測 does nothing.
    commands::CommandManager* manager = nullptr;
    commands::MessageBox* messages = nullptr;
  };

  frmDispCrossSectionAll(model::EditorContext& editor, Hooks hooks, QWidget* parent = nullptr);
  // The plan's storey becomes the one it was when the screen was made (or the one a storey
  // label switched to).
  ~frmDispCrossSectionAll() override;

  // 0 set up (the tables collected for the current storey unless initializeOnly), -1 failed.
  int SetInitialInf(platform::cad::ElementNo line, bool initializeOnly);
  // The section: 指定階 with both lists at the current storey, 高所ﾎﾞｰﾀﾞｰ表示 shown.
  void setSection();
  // Builds the drawing over the storey range of the frame (全階, or 指定階 from the first list's
  // storey to the second's) under the progress window.
  // Builds the chosen storeys and puts what was drawn in view.
  void UpdateView();
  // The storey range: 全階 (all true) or 指定階 from..to (indexes of the storey table).
  void setFloorRange(bool all, int from, int to);
  // 確定: the drawing built again over the range chosen.
  void floorChange();
  // Cancel was pressed during the last build.
  bool cancelled() const { return cancelled_; }

  // The drawing's events (drawing coordinates; shift 6 is Ctrl+Alt).
  void mouseDown(int button, int shift, double x, double y);
  void mouseUp(int button, int shift, double x, double y);
  void wheel(int delta16);
  void keyDown(int key, int shift);
  void keyUp(int key, int shift);

  void setKindShown(int box, bool on);
  void setPaint(bool on);
  void setSlitMode(bool on);
  void viewUpdate();     // 表示更新
  void startMeasure();   // 実寸計測
  void ToggleHighBorder();

  views::elevation::Elevation& elevation() { return *elevation_; }
  platform::cad::Document& drawing() { return drawing_; }
  platform::cad::view::DrawingView* view() const { return view_; }
  QPushButton* viewUpdateButton() const { return cmdViewUpdate_; }
  QPushButton* closeButton() const { return cmdOK_; }
  QPushButton* borderButton() const { return cmdBorder_; }
  QPushButton* measureButton() const { return cmdMeasure_; }
  QCheckBox* kindBox(int i) const { return ckSpDisp_[static_cast<std::size_t>(i)]; }
  QCheckBox* paintBox() const { return ckPaint_; }
  QCheckBox* slitBox() const { return chkSlitSet_; }
  QFrame* floorFrame() const { return frame1_; }
  QRadioButton* allFloorsOption() const { return optSelFloor_[0]; }
  QRadioButton* chosenFloorsOption() const { return optSelFloor_[1]; }
  QComboBox* floorList(int i) const { return cmbSelFloor_[static_cast<std::size_t>(i)]; }
  QPushButton* floorChangeButton() const { return cmdFlrChg_; }
  int savedFloor() const { return nSaveFloor_; }
  bool measuring() const { return bMeasuring_; }
  const std::vector<platform::cad::ElementNo>& borderElements() const { return border_; }
  // The floors drawn, lowest first.
  std::pair<int, int> floorRange() const { return {from_, to_}; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The build of UpdateView; what could not be drawn is told when tellNotDrawn.
  void rebuild(bool tellNotDrawn);
  void fitToDrawn();
  void refresh();
  void fillFloorLists();
  void floorOptionChanged();
  void zoom(double factor);
  void pan(double dx, double dy);
  // The drawing length nearest to the given one that is a whole number of pixels.
  double wholePixels(double length) const;
  void propertyEdit(double x, double y);
  void floorSwitch(double x, double y);
  void slitToggle(double x, double y);
  std::vector<platform::cad::ElementNo> pickAt(double x, double y, platform::cad::ElementType type,
                                               std::vector<int> layers);

  model::EditorContext& e_;
  Hooks hooks_;
  platform::cad::Document drawing_;
  std::optional<views::elevation::Elevation> elevation_;
  platform::cad::view::DrawingView* view_ = nullptr;
  std::unique_ptr<views::drawing::ViewControl> control_;
  std::array<QCheckBox*, 9> ckSpDisp_{};
  QCheckBox* ckPaint_ = nullptr;
  QCheckBox* chkSlitSet_ = nullptr;
  QPushButton* cmdMeasure_ = nullptr;
  QPushButton* cmdBorder_ = nullptr;
  QPushButton* cmdViewUpdate_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
  QFrame* frame1_ = nullptr;
  std::array<QRadioButton*, 2> optSelFloor_{};
  std::array<QComboBox*, 2> cmbSelFloor_{};
  QLabel* tilde_ = nullptr;
  QPushButton* cmdFlrChg_ = nullptr;
  platform::cad::ElementNo line_ = 0;
  int nSaveFloor_ = 0;
  int from_ = 0, to_ = 0;
  bool section_ = false;
  bool cancelled_ = false;
  bool bMeasuring_ = false;
  std::shared_ptr<commands::Command> measure_;
  double dragX_ = 0, dragY_ = 0;
  std::vector<platform::cad::ElementNo> border_;
  std::shared_ptr<model::StatusWindow> status_;
};

}  // namespace planeditor::shell::elevation
