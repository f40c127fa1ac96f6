/*
 * Draws the elevation or section of one grid line into a drawing of its own, and lets the user
 * view it, measure in it and act on its members. UpdateView runs rebuild, which takes the storey
 * range from the hidden lists, has elevation_ draw it, applies the kind boxes and fits the view;
 * the box handlers just switch what is already drawn. Clicks pass from mouseDown to a pick whose
 * hit carries the member group or storey index that leads back to the plan. SetInitialInf must
 * give the line before the first UpdateView. e_.curFlr is shared with the plan and set again from
 * nSaveFloor_ on destruction.
 */
#include "planeditor/shell/elevation/frm_disp_cross_section_all.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "planeditor/commands/measure_commands.h"
#include "planeditor/model/display_settings.h"
#include "planeditor/model/member/thickening.h"
#include "planeditor/properties/screens/qt_text.h"
#include "planeditor/shell/dialogs/frm_status.h"
#include "planeditor/views/drawing/view_control.h"
#include "platform/cad/geom.h"
#include "platform/cad/view/drawing_view.h"
#include "ui/services/message_service.h"

namespace planeditor::shell::elevation {

using planeditor::properties::screens::qt;

namespace ve = views::elevation;
namespace geom = platform::cad::geom;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::MaskKind;
using platform::cad::Point;
using platform::cad::Rect;

namespace {

// The position is the kind number shared by ckSpDisp_ and bSpDisp, so changing the order here
// would make a box switch another kind.
constexpr const char* kKindCaptions[9] = {"基礎", "連続基礎", "礎版", "床", "柱", "梁", "壁", "階段", "ﾊﾟﾗﾍﾟｯﾄ"};
// The opening size in pixels: the designed form (10905 × 6375 twips) with room for the kind
// boxes' captions and the buttons' row.
constexpr int kFormWidth = 780, kFormHeight = 460;
constexpr int kButtonWidth = 80, kButtonHeight = 24, kBoxWidth = 44;

// The pick box of a click: a few pixels of the drawing at its present zoom.
constexpr int kPickPixels = 5;

}  // namespace

frmDispCrossSectionAll::frmDispCrossSectionAll(model::EditorContext& editor, Hooks hooks, QWidget* parent)
    : QDialog(parent), e_(editor), hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("frmDispCrossSectionAll"));
  setWindowTitle(QStringLiteral("軸組図表示"));
  resize(kFormWidth, kFormHeight);
  // The storey the destructor returns the plan to; floorSwitch replaces it when the user moves to
  // another storey.
  nSaveFloor_ = e_.curFlr;
  elevation_.emplace(e_, drawing_);
  view_ = new platform::cad::view::DrawingView(this);
  view_->setObjectName(QStringLiteral("CADBuilder"));
  view_->setDocument(&drawing_);
  // Panning and zooming are done by the mouse, wheel and key handlers of this class.
  view_->setAutoNavigate(false);
  view_->setPanButton(0);
  // The plan's colour table is copied in with its background and selection entries: painted on
  // entry 0 (the footings' colour) the drawing's white level lines did not read.
  view_->setBackgroundColor(model::kColBack);
  view_->setSelectColor(model::kColSelelm);
  view_->setGeometry(8, 40, kFormWidth - 16, kFormHeight - 40 - kButtonHeight - 16);
  control_ = std::make_unique<views::drawing::ViewControl>(*view_);
  int left = 8;
  for (int i = 0; i < 9; ++i) {
    auto* box = new QCheckBox(QString::fromUtf8(kKindCaptions[i]), this);
    box->setObjectName(QStringLiteral("ckSpDisp(%1)").arg(i));
    box->setChecked(true);
    // Each box as wide as its caption needs; 階段 has no figures and stays hidden.
    const int w = std::max(kBoxWidth, box->sizeHint().width() + 4);
    box->setGeometry(left, 8, w, kButtonHeight);
    // left stays put for the hidden box, so the next box takes its place without a gap.
    if (i == 7) box->hide();
    else left += w + 2;
    // clicked reports the user's clicks alone, so the setChecked inside setKindShown does not
    // enter this handler again.
    connect(box, &QCheckBox::clicked, this, [this, i](bool on) { setKindShown(i, on); });
    ckSpDisp_[static_cast<std::size_t>(i)] = box;
  }
  ckPaint_ = new QCheckBox(QStringLiteral("塗りつぶし"), this);
  ckPaint_->setObjectName(QStringLiteral("ckPaint"));
  ckPaint_->setChecked(true);
  connect(ckPaint_, &QCheckBox::clicked, this, [this](bool on) { setPaint(on); });
  chkSlitSet_ = new QCheckBox(QStringLiteral("スリット設定"), this);
  chkSlitSet_->setObjectName(QStringLiteral("chkSlitSet"));
  connect(chkSlitSet_, &QCheckBox::clicked, this, [this](bool on) { setSlitMode(on); });
  auto button = [this](const char* caption, const char* name) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(QString::fromUtf8(name));
    // Otherwise Enter could press one of the dialog's buttons, while keyDown needs it for the
    // running measurement.
    b->setAutoDefault(false);
    return b;
  };
  cmdMeasure_ = button("実寸計測", "Command2");
  cmdBorder_ = button("高所ﾎﾞｰﾀﾞｰ表示", "Command1");
  cmdViewUpdate_ = button("表示更新", "cmdViewUpdate");
  cmdOK_ = button("表示終了", "cmdOK");
  // Both start disabled: 表示更新 waits for an edited property, 表示終了 for the end of the first rebuild.
  cmdViewUpdate_->setEnabled(false);
  cmdOK_->setEnabled(false);
  connect(cmdMeasure_, &QPushButton::clicked, this, [this] {
    startMeasure();
    view_->setFocus();
  });
  connect(cmdBorder_, &QPushButton::clicked, this, [this] { ToggleHighBorder(); });
  connect(cmdViewUpdate_, &QPushButton::clicked, this, [this] { viewUpdate(); });
  connect(cmdOK_, &QPushButton::clicked, this, [this] { accept(); });

  // The storey range: 全階, or 指定階 from one storey to another, drawn by 確定. The frame is
  // not shown: the command sets the range (every storey for the frame elevation, the plan's
  // storey for the section).
  frame1_ = new QFrame(this);
  frame1_->hide();
  frame1_->setObjectName(QStringLiteral("Frame1"));
  auto* row = new QHBoxLayout(frame1_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  auto* options = new QButtonGroup(frame1_);
  for (int i = 0; i < 2; ++i) {
    auto* o = new QRadioButton(i == 0 ? QStringLiteral("全階") : QStringLiteral("指定階"), frame1_);
    o->setObjectName(QStringLiteral("optSelFloor(%1)").arg(i));
    options->addButton(o, i);
    optSelFloor_[static_cast<std::size_t>(i)] = o;
  }
  for (int i = 0; i < 2; ++i) {
    auto* c = new QComboBox(frame1_);
    c->setObjectName(QStringLiteral("cmbSelFloor(%1)").arg(i));
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cmbSelFloor_[static_cast<std::size_t>(i)] = c;
  }
  tilde_ = new QLabel(QStringLiteral("～"), frame1_);
  cmdFlrChg_ = new QPushButton(QStringLiteral("確定"), frame1_);
  cmdFlrChg_->setObjectName(QStringLiteral("cmdFlrChg"));
  cmdFlrChg_->setAutoDefault(false);
  row->addWidget(optSelFloor_[0]);
  row->addWidget(optSelFloor_[1]);
  row->addWidget(cmbSelFloor_[0]);
  row->addWidget(tilde_);
  row->addWidget(cmbSelFloor_[1]);
  row->addWidget(cmdFlrChg_);
  optSelFloor_[0]->setChecked(true);
  fillFloorLists();
  floorOptionChanged();
  // idClicked does not fire when a button is checked from code, so the constructor and
  // setFloorRange call floorOptionChanged themselves.
  connect(options, &QButtonGroup::idClicked, this, [this](int) { floorOptionChanged(); });
  connect(cmdFlrChg_, &QPushButton::clicked, this, [this] { floorChange(); });
  using platform::cad::view::DrawingView;
  connect(view_, &DrawingView::mousePress, this, [this](int b, int s, double x, double y) { mouseDown(b, s, x, y); });
  connect(view_, &DrawingView::mouseRelease, this, [this](int b, int s, double x, double y) { mouseUp(b, s, x, y); });
  connect(view_, &DrawingView::wheelTurned, this, [this](int d) { wheel(d); });
  connect(view_, &DrawingView::keyDown, this, [this](int k, int s) { keyDown(k, s); });
  connect(view_, &DrawingView::keyUp, this, [this](int k, int s) { keyUp(k, s); });
  status_ = dialogs::frmStatusWindow(this);
}

// The measurement refers to drawing_ and control_, so it is cancelled here, before the members are
// destroyed.
frmDispCrossSectionAll::~frmDispCrossSectionAll() {
  if (measure_) measure_->eventAction(commands::Event::cancel());
  e_.curFlr = nSaveFloor_;
}

int frmDispCrossSectionAll::SetInitialInf(ElementNo line, bool initializeOnly) {
  if (line == 0) return -1;
  auto& v = *elevation_;
  v.initialize();
  const auto& area = drawing_.drawArea();
  view_->setDrawArea(area.area, area.factor);
  view_->setViewArea(area.area);
  v.viewArea = view_->viewArea();
  if (!initializeOnly) {
    bool exist = false;
    if (!v.SetOnblnSpart(line, exist)) return -1;
  }
  line_ = line;
  fillFloorLists();
  return 0;
}

void frmDispCrossSectionAll::fillFloorLists() {
  // One item per storey, lowest first; both lists at the first.
  for (auto* c : cmbSelFloor_) {
    c->clear();
    for (const auto& f : e_.data.floors) c->addItem(qt(f.vertName + "階/" + f.floorName + "G"));
    c->setCurrentIndex(c->count() > 0 ? 0 : -1);
  }
}

void frmDispCrossSectionAll::floorOptionChanged() {
  // The lists choose only for 指定階.
  const bool chosen = optSelFloor_[1]->isChecked();
  for (auto* c : cmbSelFloor_) c->setEnabled(chosen);
  tilde_->setEnabled(chosen);
}

// from and to are indices into e_.data.floors, as the lists hold one item per storey in that
// order. With all set they are ignored and the lists keep their choice. Nothing is redrawn until
// UpdateView.
void frmDispCrossSectionAll::setFloorRange(bool all, int from, int to) {
  optSelFloor_[all ? 0 : 1]->setChecked(true);
  if (!all) {
    cmbSelFloor_[0]->setCurrentIndex(from);
    cmbSelFloor_[1]->setCurrentIndex(to);
  }
  floorOptionChanged();
}

// Fixes the range to the storey current at the moment of the call, so it must run before
// UpdateView. section_ also decides whether rebuild shows the border button.
void frmDispCrossSectionAll::setSection() {
  section_ = true;
  setWindowTitle(QStringLiteral("断面図"));
  setFloorRange(false, e_.curFlr, e_.curFlr);
}

void frmDispCrossSectionAll::floorChange() {
  UpdateView();
  view_->setFocus();
}

void frmDispCrossSectionAll::UpdateView() { rebuild(true); }

// Builds the whole drawing anew in a fixed order: range, build with all kinds on, kind boxes, fit,
// redraw. tellNotDrawn is false when the same storeys are merely drawn again and the user has
// already seen the message.
void frmDispCrossSectionAll::rebuild(bool tellNotDrawn) {
  auto& v = *elevation_;
  // The storey range of the frame; a first storey above the second draws the storeys between
  // them all the same, lowest first.
  const int last = static_cast<int>(e_.data.floors.size()) - 1;
  const bool all = optSelFloor_[0]->isChecked();
  if (all) {
    from_ = 0, to_ = std::max(0, last);
  } else {
    // A list with nothing chosen gives -1, which becomes storey 0. Choices 3 and 1 give from_ 1
    // and to_ 3. Without storeys last is -1 and both ends become 0.
    const int a = std::clamp(cmbSelFloor_[0]->currentIndex(), 0, std::max(0, last));
    const int b = std::clamp(cmbSelFloor_[1]->currentIndex(), 0, std::max(0, last));
    from_ = std::min(a, b), to_ = std::max(a, b);
  }
  v.allFloors = all;
  // The lock state found here is put back at the end, so a caller such as viewUpdate that locked
  // the view beforehand keeps it locked throughout.
  const bool lock = view_->drawLock();
  view_->setDrawLock(true);
  setEnabled(false);
  // The build runs with all ten flags on, so its result does not depend on the boxes; these are
  // applied afterwards through RefreshDisplay.
  for (int i = 0; i < 9; ++i) v.bSpDisp[static_cast<std::size_t>(i)] = true;
  v.bSpDisp[9] = true;
  // Texts and dimension offsets are sized for the view as the drawing opens in it, whatever part
  // of the drawing is in view now: readable there, and the same after zooming.
  v.viewArea = drawing_.drawArea().area;
  v.viewPixelsWide = view_->width();
  v.viewPixelsHigh = view_->height();
  // This just forgets the element numbers. The border counts as off from here on, which is why
  // slitToggle notes beforehand whether it was shown.
  border_.clear();
  const auto result = v.build(line_, from_, to_, status_.get());
  cancelled_ = result.cancelled;
  // The range goes back to the lists only after a full build: storeys 1 to 3 need a storeysDrawn
  // of 3. A range chosen the wrong way round then reads lowest first.
  if (!cancelled_ && result.storeysDrawn == to_ - from_ + 1 && last >= 0) {
    cmbSelFloor_[0]->setCurrentIndex(from_);
    cmbSelFloor_[1]->setCurrentIndex(to_);
  }
  for (int i = 0; i < 9; ++i) v.bSpDisp[static_cast<std::size_t>(i)] = ckSpDisp_[static_cast<std::size_t>(i)]->isChecked();
  // 階段 has no box the user can reach, so its flag stays on; flag 9 has no box at all and keeps the
  // value set above.
  v.bSpDisp[7] = true;
  v.paint = ckPaint_->isChecked();
  v.RefreshDisplay();
  // fitToDrawn measures visible elements, so it has to follow RefreshDisplay.
  fitToDrawn();
  setEnabled(true);
  cmdOK_->setEnabled(true);
  cmdBorder_->setVisible(section_);
  view_->setDrawLock(lock);
  view_->reDraw();
  // What could not be drawn is told once, after the whole build.
  if (tellNotDrawn && !v.notDrawn().empty()) {
    std::string text = "次の部位は表示できませんでした。\n";
    // At most 20 names are listed: of 23, the last line counts the remaining 3.
    const std::size_t shown = std::min<std::size_t>(v.notDrawn().size(), 20);
    for (std::size_t i = 0; i < shown; ++i) text += v.notDrawn()[i] + "\n";
    if (shown < v.notDrawn().size()) text += "ほか " + std::to_string(v.notDrawn().size() - shown) + " 件";
    ui::messages().show({windowTitle(), qt(text), ui::Icon::Exclamation});
  }
}

// The view on what was drawn, with a margin: the drawing area is the whole sheet, where the frame
// would stand in a corner with its foundation below the view's edge. The callers that keep the
// user's view set it again afterwards.
void frmDispCrossSectionAll::fitToDrawn() {
  std::optional<Rect> box;
  const auto& layers = drawing_.header().layers;
  for (const auto& [no, e] : drawing_.elementMap()) {
    // Hidden elements must not stretch the box, or the view would open on empty space.
    if (!e.visible || e.type == platform::cad::ElementType::Group) continue;
    if (!layers[static_cast<std::size_t>(std::clamp(e.layer, 0, platform::cad::kLayerCount - 1))].visible) continue;
    const auto x = platform::cad::extentOf(e);
    if (!x) continue;
    box = box ? Rect{std::min(box->x1, x->x1), std::min(box->y1, x->y1), std::max(box->x2, x->x2), std::max(box->y2, x->y2)} : *x;
  }
  // With nothing visible, or a box without width or height such as a lone level line, there is no
  // area to fit and the view stays as it is.
  if (!box || box->x2 <= box->x1 || box->y2 <= box->y1) return;
  // Five percent on each side: a box of 10000 by 4000 gets margins of 500 and 200.
  const double mx = (box->x2 - box->x1) * 0.05, my = (box->y2 - box->y1) * 0.05;
  view_->setViewArea({box->x1 - mx, box->y1 - my, box->x2 + mx, box->y2 + my});
}

// Applies changed flags to the drawing as it stands, without a new build, so the user's view area
// is kept.
void frmDispCrossSectionAll::refresh() {
  elevation_->RefreshDisplay();
  view_->reDraw();
}

// Numbers outside 0 to 8 are ignored, as they have no box. The box is set too, so that a call from
// code and the next rebuild agree with the flag.
void frmDispCrossSectionAll::setKindShown(int box, bool on) {
  if (box < 0 || box > 8) return;
  ckSpDisp_[static_cast<std::size_t>(box)]->setChecked(on);
  elevation_->bSpDisp[static_cast<std::size_t>(box)] = on;
  refresh();
  view_->setFocus();
}

void frmDispCrossSectionAll::setPaint(bool on) {
  ckPaint_->setChecked(on);
  elevation_->paint = on;
  refresh();
  view_->setFocus();
}

// The box itself is the mode: mouseDown reads it at each click with button 1.
void frmDispCrossSectionAll::setSlitMode(bool on) { chkSlitSet_->setChecked(on); }

// rebuild ends by fitting the view, so the user's area is saved and set again. The outer lock
// spans both steps, so the fitted view in between is not painted.
void frmDispCrossSectionAll::viewUpdate() {
  const Rect area = view_->viewArea();
  view_->setDrawLock(true);
  UpdateView();
  view_->setViewArea(area);
  view_->setDrawLock(false);
  view_->reDraw();
  cmdViewUpdate_->setEnabled(false);
}

void frmDispCrossSectionAll::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const int w = width(), h = height();
  // Below this size the places would overlap or turn negative, so the last layout is kept.
  if (w < 200 || h < 120) return;
  view_->setGeometry(8, 40, w - 16, h - 40 - kButtonHeight - 16);
  const int paintWidth = ckPaint_->sizeHint().width() + 4, slitWidth = chkSlitSet_->sizeHint().width() + 4;
  const int paintLeft = w - 8 - paintWidth;
  ckPaint_->setGeometry(paintLeft, 8, paintWidth, kButtonHeight);
  chkSlitSet_->setGeometry(paintLeft - 8 - slitWidth, 8, slitWidth, kButtonHeight);
  const int top = h - kButtonHeight - 8;
  // The row is laid from the right, each button placed from the x of the one before, so this order
  // matters. At a width of 780 the first three start at 692, 604 and 516.
  cmdOK_->setGeometry(w - 8 - kButtonWidth, top, kButtonWidth, kButtonHeight);
  cmdViewUpdate_->setGeometry(cmdOK_->x() - 8 - kButtonWidth, top, kButtonWidth, kButtonHeight);
  cmdMeasure_->setGeometry(cmdViewUpdate_->x() - 8 - kButtonWidth, top, kButtonWidth, kButtonHeight);
  const int borderWidth = std::max(110, cmdBorder_->sizeHint().width());
  cmdBorder_->setGeometry(cmdMeasure_->x() - 8 - borderWidth, top, borderWidth, kButtonHeight);
}

// Finds the elements of one type on the given layers around a point. The empty rectangle at the
// click is widened by the pick distance, converted to drawing units. The hits are copied before
// clearSelect empties the selection, and the mask is cleared so that it does not limit later
// selections.
std::vector<ElementNo> frmDispCrossSectionAll::pickAt(double x, double y, ElementType type, std::vector<int> layers) {
  drawing_.clearElementMask();
  drawing_.setElementMask(MaskKind::Types, {static_cast<int>(type)});
  drawing_.setElementMask(MaskKind::Layers, std::move(layers));
  drawing_.maskedSelect(Rect{x, y, x, y}, kPickPixels * view_->pickUnit(), false);
  std::vector<ElementNo> hit = drawing_.selectElements();
  drawing_.clearElementMask();
  drawing_.clearSelect();
  return hit;
}

void frmDispCrossSectionAll::mouseDown(int button, int shift, double x, double y) {
  view_->setFocus();
  // bMeasuring_ stays on after a measurement has finished, until key 27, so measure_ has to be
  // tested as well; without a command the click has its ordinary meaning.
  if (bMeasuring_ && measure_) {
    if (button == 3) {
      dragX_ = x, dragY_ = y;
    } else {
      // A true return means the command has ended and is dropped. Button 3 does not reach it, so
      // the user can pan while measuring.
      if (measure_->eventAction(commands::Event::click(static_cast<short>(button), x, y, "0"))) measure_.reset();
    }
    view_->setDrawLock(false);
    return;
  }
  if (button == 3) {
    dragX_ = x, dragY_ = y;
  } else if (button == 1) {
    if (chkSlitSet_->isChecked()) slitToggle(x, y);
    else floorSwitch(x, y);
  } else if (button == 2) {
    propertyEdit(x, y);
  }
  view_->setDrawLock(false);
}

// The area moves by the press point minus the release point: pressed at x 500 and released at 300
// it moves by +200, and the picture follows the pointer.
void frmDispCrossSectionAll::mouseUp(int button, int shift, double x, double y) {
  view_->setFocus();
  // A drag pans only when it moved both ways: a slip along one axis is no drag.
  if (button == 3 && shift == 0 && std::abs(dragX_ - x) > 1 && std::abs(dragY_ - y) > 1) pan(dragX_ - x, dragY_ - y);
}

// Bit 0x8000 is the sign of the 16-bit delta: -120 is 0xFF88 and zooms out, 120 is 0x0078 and
// zooms in. Going through keyDown gives the wheel the same steps as the keys.
void frmDispCrossSectionAll::wheel(int delta16) { keyDown((delta16 & 0x8000) ? 109 : 107, 0); }

// The middle of the view stays where it is and factor scales the area, so a value below 1 enlarges
// the picture: 0.8 turns a width of 1000 into 800.
void frmDispCrossSectionAll::zoom(double factor) {
  const Rect a = view_->viewArea();
  const double cx = (a.x1 + a.x2) / 2, cy = (a.y1 + a.y2) / 2;
  const double hw = (a.x2 - a.x1) * factor / 2, hh = (a.y2 - a.y1) * factor / 2;
  view_->setViewArea({cx - hw, cy - hh, cx + hw, cy + hh});
  view_->reDraw();
}

double frmDispCrossSectionAll::wholePixels(double length) const {
  // A step of whole pixels lets the view move the picture it has (a tenth of 688 pixels is
  // 68.8): at most half a pixel off the tenth.
  const double scale = view_->viewport().scale();
  if (!(scale > 0) || !std::isfinite(scale)) return length;
  // At a scale of 0.05 a length of 1376 is 68.8 pixels, rounded to 69, which gives 1380. A length
  // that rounds to no pixel is returned unchanged, so that a key press still moves the view.
  const double pixels = std::round(length * scale);
  return pixels == 0 ? length : pixels / scale;
}

void frmDispCrossSectionAll::pan(double dx, double dy) {
  // The same scale: the view moves the picture it has and paints only what came into view.
  const Rect a = view_->viewArea();
  view_->setViewArea({a.x1 + dx, a.y1 + dy, a.x2 + dx, a.y2 + dy});
}

// Takes key codes from the view and, through wheel, from the mouse wheel. The measuring command
// gets its events here as it does in mouseDown, and is dropped when eventAction returns true.
void frmDispCrossSectionAll::keyDown(int key, int shift) {
  if (shift == 6 && key == 80) return startMeasure();
  if (shift == 6 && key == 66) return ToggleHighBorder();
  const Rect a = view_->viewArea();
  const double w = a.x2 - a.x1, h = a.y2 - a.y1;
  switch (key) {
    case 13:
      if (measure_ && measure_->eventAction(commands::Event::notice(commands::kEnter))) measure_.reset();
      break;
    case 17:
      if (measure_) view_->setAutoSnap(true);
      break;
    case 27:
      // The command hears of the cancel before it is released. Snap and the measuring state are
      // reset even when no command is left.
      if (measure_) {
        measure_->eventAction(commands::Event::cancel());
        measure_.reset();
      }
      view_->setAutoSnap(false);
      bMeasuring_ = false;
      break;
    case 33:
    case 107: zoom(0.8); break;
    case 34:
    case 109: zoom(1.2); break;
    // Each arrow moves the area by about a tenth of its size; y grows upwards in the drawing, so
    // going up adds to it.
    case 37: pan(-wholePixels(w / 10), 0); break;
    case 38: pan(0, wholePixels(h / 10)); break;
    case 39: pan(wholePixels(w / 10), 0); break;
    case 40: pan(0, -wholePixels(h / 10)); break;
    case 112: view_->reDraw(); break;
    default: break;
  }
  view_->setFocus();
}

void frmDispCrossSectionAll::keyUp(int key, int) {
  if (key == 17 && measure_) view_->setAutoSnap(false);
}

// Does nothing without a manager and a message box. The command works on this screen's drawing and
// view control, not on the plan's. When execute returns true there is nothing left to follow and
// it is dropped at once.
void frmDispCrossSectionAll::startMeasure() {
  if (!hooks_.manager || !hooks_.messages) return;
  bMeasuring_ = true;
  measure_ = std::make_shared<commands::DistanceAreaCommand>(*hooks_.manager, drawing_, *control_, *hooks_.messages, false);
  if (measure_->execute()) measure_.reset();
}

// Opens the property screen of the member whose text was clicked; the text's group is the name
// handed to the hook. Layers of kinds switched off are left out of the pick, so a hidden text
// cannot be hit. The stair layer has no box and is added regardless.
void frmDispCrossSectionAll::propertyEdit(double x, double y) {
  const auto& on = elevation_->bSpDisp;
  std::vector<int> layers;
  auto add = [&](bool shown, std::initializer_list<int> ls) {
    if (shown) layers.insert(layers.end(), ls);
  };
  add(on[0], {ve::kLayFoundation});
  add(on[1], {ve::kLayAreaFnd});
  add(on[2], {ve::kLayBaseFloor});
  add(on[3], {ve::kLayFloor});
  add(on[4], {ve::kLayPillar, ve::kLaySBPillar});
  add(on[5], {ve::kLayBeam, ve::kLaySleeve});
  add(on[6], {ve::kLayWall, ve::kLayWallOpen});
  add(on[8], {ve::kLayParapet});
  layers.push_back(ve::kLayStair);
  const auto hit = pickAt(x, y, ElementType::Text, layers);
  if (hit.empty()) return;
  const Element* t = drawing_.element(hit.front());
  if (!t || t->group.empty() || !hooks_.editProperty) return;
  // The plan's storey is made current again before the member is edited.
  e_.curFlr = nSaveFloor_;
  // A changed member is not redrawn at once; the user asks for that with 表示更新.
  if (hooks_.editProperty(t->group)) cmdViewUpdate_->setEnabled(true);
}

void frmDispCrossSectionAll::floorSwitch(double x, double y) {
  const auto hit = pickAt(x, y, ElementType::Text, {ve::kLayBaseline, ve::kLayBslineTxt});
  for (const ElementNo no : hit) {
    const Element* t = drawing_.element(no);
    // A storey label has 1 at position 0 of its user area and its storey index at position 2;
    // other texts on these layers are passed over. The first label found decides, whatever the
    // answer.
    if (!t || t->userArea.i2(0) != 1) continue;
    const int f = t->userArea.i2(2);
    if (f < 0 || f >= static_cast<int>(e_.data.floors.size())) return;
    const auto& fl = e_.data.floors[static_cast<std::size_t>(f)];
    const std::string text = "[" + fl.vertName + "階/" + fl.floorName + "G] へ階切替を行います。宜しいですか？";
    if (ui::messages().show({windowTitle(), qt(text), ui::Icon::Question, ui::Buttons::OkCancel}) != ui::Answer::Ok)
      return;
    // Without this the destructor would set the plan back to the old storey.
    nSaveFloor_ = f;
    // curFlr must be set before the hook runs, since the hook given by showElevation ignores its
    // argument.
    e_.curFlr = f;
    e_.plan.clearSelect();
    if (hooks_.switchFloor) hooks_.switchFloor(f);
    accept();
    return;
  }
}

// Switches the slit on the clicked edge of a wall. The edge nearest to the click is found first,
// then an edge facing it, and their positions tell the side: 0 left, 1 right, 2 bottom. A click
// that leads to no wall or usable edge beeps and changes nothing.
void frmDispCrossSectionAll::slitToggle(double x, double y) {
  const auto hit = pickAt(x, y, ElementType::Polygon, {ve::kLayWall});
  if (hit.empty()) return QApplication::beep();
  const Element* w = drawing_.element(hit.front());
  if (!w || w->group.empty() || w->points.size() < 2) return QApplication::beep();
  std::vector<Point> pts(w->points.begin(),
                         w->points.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(w->points.size(), 10)));
  const std::string group = w->group;
  // The clicked edge: the nearest whose foot from the click lies on it.
  int clicked = -1;
  double best = 0;
  for (std::size_t k = 0; k + 1 < pts.size(); ++k) {
    const auto f = geom::footOnLine(pts[k], pts[k + 1], {x, y});
    // Feet beyond the ends are skipped, or an edge whose extension passes near the click could
    // win.
    if (!f || !f->onSegment) continue;
    const double d = geom::dist({x, y}, f->point);
    if (clicked < 0 || d < best) clicked = static_cast<int>(k), best = d;
  }
  if (clicked < 0) return QApplication::beep();
  // Edges count as horizontal when their ends differ by less than 1 in y.
  auto horizontal = [&](std::size_t k) { return std::abs(pts[k].y - pts[k + 1].y) < 1; };
  auto slanted = [&](std::size_t k) {
    // Opposite directions count as one: 272 degrees folds to 92, 2 off the vertical and so
    // slanted, while 270 folds to 90 and is not.
    double d = geom::getVectAngle(pts[k], pts[k + 1]);
    if (d >= 180) d -= 180;
    return std::abs(d - 90) > 1;
  };
  const auto c = static_cast<std::size_t>(clicked);
  int other = -1;
  for (std::size_t k = 0; k + 1 < pts.size() && other < 0; ++k) {
    if (k == c || horizontal(k) != horizontal(c)) continue;
    // For a slanted edge, a candidate that starts within 1 of the x of either of its ends is
    // passed over, so that an edge joined to it is not taken for the facing one.
    if (!horizontal(c) && slanted(c) &&
        (std::abs(pts[k].x - pts[c].x) <= 1 || std::abs(pts[k].x - pts[c + 1].x) <= 1))
      continue;
    other = static_cast<int>(k);
  }
  if (other < 0) return;
  const auto o = static_cast<std::size_t>(other);
  int side = -1;
  // The start points are compared: a clicked edge at y 0 with the other at 3000 is the bottom,
  // side 2. For upright edges a greater x of the other means the left side was clicked.
  if (horizontal(c)) {
    if (pts[o].y > pts[c].y) side = 2;
    else return QApplication::beep();  // the top edge carries no slit
  } else {
    side = pts[o].x > pts[c].x ? 0 : 1;
  }
  if (!ve::ToggleWallSlit(e_.plan, e_.spProperty, group, side)) return QApplication::beep();
  // The wall is drawn again with the rest, where the view stands; the border lines, which only
  // 高所ﾎﾞｰﾀﾞｰ表示 removes, are put back.
  const Rect area = view_->viewArea();
  // The rebuild may leave another storey current, so the present one is kept and put back.
  const int floor = e_.curFlr;
  const bool border = !border_.empty();
  // The build told what it could not draw; drawn again, the storeys are as they were.
  rebuild(false);
  e_.curFlr = floor;
  if (border && border_.empty()) ToggleHighBorder();
  // Set last, because rebuild has just fitted the view to the drawing.
  view_->setViewArea(area);
  view_->reDraw();
}

// border_ holds the element numbers of the lines and texts on show, so an empty list means the
// border is off. The range is the one of the last rebuild.
void frmDispCrossSectionAll::ToggleHighBorder() {
  if (border_.empty()) {
    const auto& floors = e_.data.floors;
    const double border = e_.data.masters.borderValue;
    const double lowest = floors.empty() ? 0 : floors.front().height;
    // The saved attributes come back with popAttr, so the border's colour and text size do not
    // carry over to what is drawn next.
    drawing_.pushAttr();
    auto& a = drawing_.attributes();
    a.lineColor = 10;
    a.lineType = 0;
    a.lineWidth = 2;
    a.textHeight = a.textWidth = elevation_->textSizes().label;
    a.textPosition = 5;
    a.textColor = 10;
    for (int f = from_; f <= to_ && f < static_cast<int>(floors.size()); ++f) {
      double base = 0;
      for (int k = 0; k < f; ++k) base += floors[static_cast<std::size_t>(k)].height;
      // y 0 lies at the top of the first storey's height. With heights 500 and 3000 and a border
      // of 2000, storey 0 gets 0 + 2000 - 500 = 1500 and storey 1 gets 500 + 2000 - 500 = 2000.
      const double y = base + border - lowest;
      border_.push_back(drawing_.addLine({0, y}, {elevation_->tDispBln.dBlnLength, y}));
      border_.push_back(drawing_.addText({0, y}, model::member::plusText(border)));
    }
    drawing_.popAttr();
  } else {
    drawing_.remove(border_);
    border_.clear();
  }
  view_->reDraw();
}

}  // namespace planeditor::shell::elevation
