#pragma once
// The earthwork property screens: one window over the earthwork form, its boxes the fields of
// the part's kind laid out from its box table, the adjustment grid, the colour buttons and the
// quantity frame. Its questions and messages go through the message service, the fill colour
// through the dialog service.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "planeditor/model/editor_context.h"
#include "planeditor/model/member/soil_screens.h"
#include "planeditor/properties/earthwork/soil_property_form.h"
#include "planeditor/properties/screens/property_screen.h"

class QComboBox;
class QLabel;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace ui {
class Grid;
}

namespace platform::cad {
class Document;
namespace view {
class DrawingView;
}
}  // namespace platform::cad

namespace planeditor::properties::earthwork::screens {

// The boxes of a screen kind's fields, in the order of its field list (soilFieldsOf): each a row
// of the fields frame (block 1) under its caption, the footing slab's height in the quantity
// frame (block 2) with its unit; the skimming's floor and footing-slab mark combos and the ids
// beside them first. Then the quantities and the boxes of the frames the kind has beside the
// fields: the adjustment grid, the colour buttons, the preview and a beam root's beam.
std::vector<properties::screens::ScreenBox> soilBoxes(int partKind, int screenKind);

// The window is the property screens' (PropertyWindow): the part's id in its head, the frames
// laid out from the kind's table in its body, "選択数：" before its buttons.
class SoilEditScreen : public properties::screens::PropertyWindow, public model::member::SoilPropertyScreen {
 public:
  // notify sends the dialog's notice to the running command.
  SoilEditScreen(model::EditorContext& editor, int partKind, std::function<void()> notify, QWidget* parent = nullptr);
  ~SoilEditScreen() override;

  bool SetInitialInf(const std::string& groupName) override;
  bool SetInitialAreaInf(const std::vector<std::string>& groups) override;
  bool GetEditAreaInf(int index) override;
  void SetAlRtValFocus(bool focus) override { focusAllRoot_ = focus; }
  void showModal() override;

  // The screen filled as its first activation fills it (the tests show it without a modal loop).
  void fill();
  void confirm() override;
  SoilPropertyForm& form() { return form_; }
  QLineEdit* box(SoilField f) const;
  // The check box of a check field (soilCheckField); nullptr for other fields.
  QCheckBox* check(SoilField f) const;
  QString quantityText() const;
  // The depth the margin questions compute margins for: a footing root's GL; a beam root's beam
  // bottom (the beam's depth − GL + its bottom thickening's text, in force or not).
  double marginDepth() const;
  // The beam root's frame "基礎梁情報": the beam's mark, width and depth (lblBsSpinf(0) to (2)),
  // the part's id, and the beam's thickening, shown only; the continuous-footing root's
  // "連続基礎情報": the footing's mark, width and height and the part's id; the isolated-footing
  // root's "独立基礎情報": the footing's mark, X, Y and height (lblBsSpinf(0) to (3)) and the
  // part's id (nullptr for other kinds and labels).
  QLabel* beamInfo(int i) const { return beamInfo_[static_cast<std::size_t>(i)]; }
  ui::Grid* thickening() const { return vasMStrike_; }
  // The footing root's preview sheet (empty when nothing is drawn).
  const platform::cad::Document& previewSheet() const { return *sheet_; }

 private:
  std::optional<model::earthwork::SoilSpartInf> read(const std::string& group) const;
  void build();
  // The boxes, grid, labels, colours and quantities from the form, as after a margin question;
  // fill() adds what only the first showing does.
  void refill();
  bool askMargins(const QString& question, double depth);
  // The preview of a footing or beam root: its member and excavation as the part was read.
  void drawPreview(const model::earthwork::SoilSpartInf& part, const std::string& group);
  double plowSlabThickness(const model::earthwork::SoilPlowInf& plow) const;
  void showColours();
  void leaveDepth();
  void leaveAllRoot();
  void recompute();
  // The beam under a beam root: its list entry's depth and its bottom thickening (0 without a
  // beam or an entry).
  struct BeamFigures {
    double depth = 0, bottomText = 0;
    bool bottomInForce = false;
  };
  BeamFigures beamFigures() const;
  // The beam member the part belongs to, as its record holds it; nullopt when the member is not
  // a beam or cannot be read.
  std::optional<model::member::SpBeamInf> rootBeam() const;
  void fillBeamFrame();
  void fillFootingFrame();
  void chooseLineColour();
  void chooseFillColour();
  void fillMarks();

  model::EditorContext& editor_;
  int partKind_;
  std::function<void()> notify_;
  SoilPropertyForm form_;
  std::string group_;
  bool focusAllRoot_ = false;
  bool filling_ = false;
  std::vector<std::pair<SoilField, QLineEdit*>> boxes_;
  std::vector<std::pair<SoilField, QCheckBox*>> checks_;
  QTableWidget* grid_ = nullptr;
  QLabel* lblID_ = nullptr;
  QLabel* lblBUIREC_ = nullptr;
  QLabel* lblFlrMark_ = nullptr;
  QLabel* lblSum_ = nullptr;
  std::array<QLabel*, 4> beamInfo_{};
  // The overall excavation's area, perimeter and volume.
  std::array<QLabel*, 3> figures_{};
  // The number and unit beside each margin box, greyed with it.
  std::array<std::vector<QLabel*>, 4> marginLabels_;
  ui::Grid* vasMStrike_ = nullptr;
  // The skimming's floor (0) and footing-slab (1) mark combos, the items behind them and the
  // linked parts' ids beside them.
  std::array<QComboBox*, 2> marks_{};
  std::array<QLabel*, 2> markIds_{};
  std::array<std::vector<SoilMarkItem>, 2> markItems_;
  QPushButton* cmdSum_ = nullptr;
  QPushButton* lineColour_ = nullptr;
  QPushButton* fillColour_ = nullptr;
  std::unique_ptr<platform::cad::Document> sheet_;
  platform::cad::view::DrawingView* preview_ = nullptr;
  double footingAngle_ = 0;  // the footing root's footing as placed, degrees
  // A skimming's plan lengths (mm), taken once at opening; 0 when they cannot be had.
  double plowX_ = 0, plowY_ = 0;
};

// Every earthwork kind's screen into the editor's registry.
void registerSoilScreens(model::EditorContext& editor, QWidget* parent, std::function<void()> notify);

}  // namespace planeditor::properties::earthwork::screens
