#pragma once
// The placement frames of the main window as widgets: every frame of the placement, editing
// and earthwork commands with its option arrays, section combos and size boxes, laid out from
// the placement frame's view. Clicks go back to the placement frame, which tells the command.
#include <array>
#include <QObject>
#include <QPointer>
#include <QString>
#include <map>
#include <optional>
#include <vector>
#include <vector>

#include "planeditor/commands/place/placement_command.h"
#include "planeditor/model/editor_context.h"
#include "planeditor/model/placement_frame.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace planeditor::shell {

class frmmain;

class PlacementFrames : public QObject {
  Q_OBJECT
 public:
  // The frames are made inside parent (the member tree's column); spPart is the member frame
  // the window made already.
  PlacementFrames(model::EditorContext& context, model::PlacementFrame& frame, QWidget* parent, QGroupBox* spPart);

  // Lays the frame of the code out and fills its section lists (the combo of the member kind).
  void setPutFrame(int code, int runningCommand);
  // The section lists of the current frame's member kind, the remembered choice selected.
  void setSpListCombo();
  // The list index of the entry chosen in the frame's combo for the kind; nullopt when the kind
  // is not the current frame's or nothing matches.
  std::optional<int> getSpListIdx(int kind) const;

  // The member kinds of the ticked boxes of the area copy's frame (chkSpType), in box order;
  // the single kind 0 for "全部位".
  std::vector<int> checkedSpKinds() const;
  // The opening sizes as the boxes stand (wall openings 11, slab openings 13 and 14), confirmed
  // or not: both boxes must hold 1 or more, else {0, 0}; a box that holds no number is set to 0.
  std::array<double, 2> openSizes(int kind);

  QGroupBox* frame(model::FrameGroup group) const;
  QAbstractButton* option(const QString& indexedName) const;
  QComboBox* sectionCombo() const { return cmbSpPart_; }
  QComboBox* fittingCombo() const { return cmbOfitsPart_; }
  QLineEdit* levelBox() const { return txtGL_; }

 private:
  QRadioButton* radio(QWidget* parent, const QString& array, int index, const QString& caption, int change);
  void apply(const model::FrameView& v);
  void enableFitsControls();

  model::EditorContext& context_;
  model::PlacementFrame& frame_;
  std::map<model::FrameGroup, QGroupBox*> frames_;
  std::map<QString, QAbstractButton*> options_;
  QGroupBox* adFrmSet_ = nullptr;
  QWidget* opPosi_ = nullptr;
  QLabel* lblGL_ = nullptr;
  QLineEdit* txtGL_ = nullptr;
  QComboBox* cmbSpPart_ = nullptr;
  QComboBox* cmbSpCk_ = nullptr;
  QComboBox* cmbOfitsPart_ = nullptr;
  QLineEdit* txtFitsSize_[2] = {};
  QLabel* fitsTimes_ = nullptr;
  QPushButton* fitsOk_ = nullptr;
  QLineEdit* txtOpnSize_[2] = {};
  bool applying_ = false;
  bool tickingKinds_ = false;
};

// The member placement commands' view of the window's placement frames: the frame shown, the
// section, level, type, face, sizes, position, target kinds and envelope chosen in it.
void connectPlaceFrame(frmmain& window, commands::place::FunctionPlaceFrame& frame);

}  // namespace planeditor::shell
