/*
 * Runs the 3D window of both the plan and the earthwork screen, with screen_ choosing where they
 * differ. The constructor only builds the controls; a timer then starts firstBuild, which goes
 * through RefreshView to the virtual buildScene. There the planes go from the drawing into store_
 * and from store_ to the view control. Ticks and options change masks or modes on the view without
 * a new build, while a confirmed edit after a right click enables 表示更新, which builds again. store_
 * keeps the planes after the handover, and the line drawing takes its planes from it.
 */
#include "planeditor/shell/view3d/frm_3d_ogl.h"

#include <algorithm>
#include <map>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "planeditor/model/member/group_names.h"
#include "planeditor/shell/view3d/control_view.h"
#include "planeditor/shell/view3d/frm_3d_eye_view.h"
#include "planeditor/views/view3d/handover.h"
#include "planeditor/views/view3d/plane_colour.h"
#include "planeditor/views/view3d/scene_build.h"
#include "platform/keys/virtual_keys.h"
#include "ui/grid/grid.h"
#include "view3d/zav3d_ctrl.h"

namespace planeditor::shell::view3d {

namespace v3 = views::view3d;
namespace vi = ::view3d::interaction;
namespace mm = model::member;

namespace {

// The option pair of a frame: "表示" and "非表示", 表示 chosen.
QRadioButton* optionPair(QWidget* parent, QVBoxLayout* into, const QString& title, const std::function<void()>& changed) {
  // The group makes the two buttons exclusive, so the returned 表示 button alone tells the state:
  // unchecked means 非表示. buttonClicked is not raised by setChecked, so setting an option from code
  // does not run changed.
  auto* box = new QGroupBox(title, parent);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(6, 2, 6, 2);
  auto* on = new QRadioButton(QStringLiteral("表示"), box);
  auto* off = new QRadioButton(QStringLiteral("非表示"), box);
  on->setChecked(true);
  auto* group = new QButtonGroup(box);
  group->addButton(on);
  group->addButton(off);
  row->addWidget(on);
  row->addWidget(off);
  QObject::connect(group, &QButtonGroup::buttonClicked, box, [changed](QAbstractButton*) { changed(); });
  into->addWidget(box);
  return on;
}

// The limit counts different lines, after alike ones have been merged.
constexpr std::size_t kShownSkipped = 20;

}  // namespace

frm3D_OGL::frm3D_OGL(model::EditorContext& context, Frm3DHooks hooks, QWidget* owner)
    : frm3D_OGL(context, std::move(hooks), owner, vi::Screen::Plan) {}

// Nothing is built in here: buildScene and typeMask are virtual, and a call from this constructor
// would reach the plan versions even when the earthwork screen is being made.
frm3D_OGL::frm3D_OGL(model::EditorContext& context, Frm3DHooks hooks, QWidget* owner, vi::Screen screen)
    : QWidget(owner, Qt::Window), context_(context), hooks_(std::move(hooks)), screen_(screen), presets_(screen) {
  const bool earthwork = screen_ == vi::Screen::Earthwork;
  setObjectName(earthwork ? QStringLiteral("frm3D_DK_OGL") : QStringLiteral("frm3D_OGL"));
  setWindowTitle(QStringLiteral("3D図"));
  setAttribute(Qt::WA_DeleteOnClose);
  // The destructor undoes this under the same screen condition; the two must stay a pair or the
  // main window is left disabled.
  if (!earthwork && hooks_.setMainEnabled) hooks_.setMainEnabled(false);

  auto* layout = new QVBoxLayout(this);
  auto* panel = new QHBoxLayout;
  layout->addLayout(panel);

  floors_ = new ui::Grid(this);
  floors_->setObjectName(QStringLiteral("vasFloorInf"));
  floors_->setColumnCount(4);
  const char* const heads[] = {"階", "階高", "配置", "3D"};
  for (int c = 1; c <= 4; ++c) floors_->setHeaderText(c, QString::fromUtf8(heads[c - 1]));
  ui::CellStyle text;
  text.kind = ui::CellKind::Text;
  text.maxLength = 0;
  text.locked = true;
  for (int c = 1; c <= 3; ++c) floors_->setColumnStyle(c, text);
  ui::CellStyle tick;
  tick.kind = ui::CellKind::Check;
  floors_->setColumnStyle(4, tick);
  floors_->setColumnWidthChars(1, 12);
  floors_->setColumnWidthChars(2, 7);
  floors_->setColumnWidthChars(3, 5);
  floors_->setColumnWidthChars(4, 3);
  floors_->setFixedSize(300, 150);
  panel->addWidget(floors_);
  connect(floors_, &ui::Grid::cellEdited, this, [this](int, int c) {
    if (c == 4) applyDisplayMask();
  });

  auto* kindsBox = new QGroupBox(QStringLiteral("3D化部位指定"), this);
  auto* kindsGrid = new QGridLayout(kindsBox);
  // The order of the captions matters: the box at index i becomes entry i of the ticks that
  // typeMask hands on. Boxes stand four to a row, so index 5 is in the second row, second column.
  const std::vector<const char*> captions = earthwork ? std::vector<const char*>(vi::kEarthworkKinds.begin(), vi::kEarthworkKinds.end())
                                                     : std::vector<const char*>(vi::kPlanKinds.begin(), vi::kPlanKinds.end());
  kinds_.resize(captions.size());
  for (std::size_t i = 0; i < kinds_.size(); ++i) {
    kinds_[i] = new QCheckBox(QString::fromUtf8(captions[i]), kindsBox);
    kinds_[i]->setObjectName(QStringLiteral("ckEldisp%1").arg(i));
    kinds_[i]->setChecked(true);
    kindsGrid->addWidget(kinds_[i], static_cast<int>(i / 4), static_cast<int>(i % 4));
    connect(kinds_[i], &QCheckBox::clicked, this, [this] { applyDisplayMask(); });
  }
  panel->addWidget(kindsBox);

  auto* options = new QVBoxLayout;
  gridOn_ = optionPair(this, options, QStringLiteral("通り芯"), [this] { applyDisplayMask(); });
  // view_ is still null at this point; the lambdas of the options read it at the click, when the
  // constructor has long set it.
  paintOn_ = optionPair(this, options, QStringLiteral("塗り潰し"), [this] {
    view_->Set3DMode(paintOn_->isChecked() ? 1 : 0);
    view_->ReDraw();
  });
  if (earthwork)
    thirdOn_ = optionPair(this, options, QStringLiteral("GLLine"), [this] { applyDisplayMask(); });
  else
    thirdOn_ = optionPair(this, options, QStringLiteral("部材記号"), [this] { view_->SetMarkDispMode(thirdOn_->isChecked() ? 1 : 0); });
  panel->addLayout(options);

  auto* buttons = new QVBoxLayout;
  fit_ = new QPushButton(QStringLiteral("全表示"), this);
  fit_->setToolTip(QStringLiteral("全表示"));
  update_ = new QPushButton(QStringLiteral("表示更新"), this);
  update_->setToolTip(QStringLiteral("表示更新"));
  update_->setEnabled(false);
  eye_ = new QPushButton(QStringLiteral("線画表示"), this);
  eye_->setToolTip(QStringLiteral("線画表示"));
  eye_->setVisible(!earthwork);  // the line drawing belongs to the plan screen
  close_ = new QPushButton(QStringLiteral("終了(X)"), this);
  close_->setToolTip(QStringLiteral("終了"));
  for (QPushButton* b : {fit_, update_, eye_, close_}) buttons->addWidget(b);
  buttons->addStretch();
  panel->addLayout(buttons);
  panel->addStretch();
  connect(fit_, &QPushButton::clicked, this, [this] { view_->ZoomFit(); });
  // A failed build closes the plan screen, while the earthwork screen stays open. The button is
  // turned off after RefreshView, because RefreshView gives it back the enabled state it had at
  // the click.
  connect(update_, &QPushButton::clicked, this, [this] {
    if (!RefreshView(false) && screen_ == vi::Screen::Plan) {
      close();
      return;
    }
    update_->setEnabled(false);
  });
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  connect(eye_, &QPushButton::clicked, this, &frm3D_OGL::openEyeView);

  view_ = new ::view3d::Zav3DCtrl(this);
  view_->setObjectName(QString::fromUtf8(::view3d::Zav3DCtrl::kName));
  view_->setMinimumSize(200, 150);
  // The dark ground of the plan drawing, so that the grid lines and names show in the plan's
  // own grid colour.
  view_->SetBackColor(0x000000);
  layout->addWidget(view_, 1);
  connect(view_, &::view3d::Zav3DCtrl::OnButtonDown, this, &frm3D_OGL::onButtonDown);
  connect(view_, &::view3d::Zav3DCtrl::OnButtonUp, this, &frm3D_OGL::onButtonUp);
  connect(view_, &::view3d::Zav3DCtrl::OnMouseWheel, this,
          [this](int16_t delta, int16_t, int16_t) { vi::writeArea(*view_, vi::zoomByWheel(vi::readArea(*view_), delta)); });
  connect(view_, &::view3d::Zav3DCtrl::KeyDown, this, [this](int16_t& code, int16_t) { ViewKeyAction(code); });
  // findChildren sees only what exists now, so this has to follow the making of all controls. The
  // view and its children are left out because their keys already arrive through KeyDown and would
  // act twice.
  if (earthwork) {
    vi::setEarthworkLights(*view_);
    // The screen sees the keys before its boxes and buttons do (the view raises its own).
    for (QWidget* w : findChildren<QWidget*>())
      if (w != view_ && !view_->isAncestorOf(w)) w->installEventFilter(this);
  }

  fillFloorGrid();
  // Within the screen's working area, from its top left corner.
  const QRect area = (owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen())->availableGeometry();
  resize(std::min(1200, area.width() - 20), std::min(760, area.height() - 40));
  move(area.topLeft());
  // The delay lets the constructor of a derived screen end and the event loop run before the long
  // build. With this as the context object, the call is dropped if the screen is destroyed first.
  QTimer::singleShot(100, this, [this] { firstBuild(); });
  // The hourglass until the first build has ended.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // Override cursors stack up in Qt, so each set needs exactly one restore; the flag records that
  // one is owed.
  waiting_ = true;
}

// endWait matters here when the screen is closed before the first build has run. The main window
// is enabled before it is activated, as a disabled window cannot take input.
frm3D_OGL::~frm3D_OGL() {
  endWait();
  if (screen_ == vi::Screen::Plan && hooks_.setMainEnabled) hooks_.setMainEnabled(true);
  if (QWidget* main = parentWidget()) {
    main->raise();
    main->activateWindow();
  }
}

// Rows run from the last floor down: with three floors, row 1 shows floors[2] and row 3 shows
// floors[0]. applyDisplayMask passes the ticks on in this row order. The grid is filled once, at
// construction.
void frm3D_OGL::fillFloorGrid() {
  const auto& floors = context_.data.floors;
  const int n = static_cast<int>(floors.size());
  floors_->setRowCount(n);
  for (int r = 1; r <= n; ++r) {
    const auto& f = floors[static_cast<std::size_t>(n - r)];
    const auto layer = context_.plan.layerElements(f.markLayerNo);
    floors_->setText(r, 1, QString::fromStdString(f.vertName + "階/" + f.floorName + "G"));
    floors_->setText(r, 2, QString::number(f.height));
    floors_->setText(r, 3, layer.empty() ? QStringLiteral("---") : QStringLiteral("有り"));
    floors_->setText(r, 4, QStringLiteral("1"));
  }
}

// The hourglass is taken down before a failed plan build closes the screen.
void frm3D_OGL::firstBuild() {
  const bool built = RefreshView(true);
  endWait();
  if (!built && screen_ == vi::Screen::Plan) close();
}

// Both firstBuild and the destructor call this; the second call finds the flag cleared and does
// nothing.
void frm3D_OGL::endWait() {
  if (!waiting_) return;
  waiting_ = false;
  QGuiApplication::restoreOverrideCursor();
}

// When a key has acted, focus moves to the view, so the next keys go straight to it.
bool frm3D_OGL::ViewKeyAction(int code) {
  if (!vi::viewKeyAction(*view_, code, presets_)) return false;
  view_->setFocus();
  return true;
}

// A key that acted is swallowed, so an arrow turns into a view action and does not also move the
// cell in the grid. Other keys go on to the widget as usual.
bool frm3D_OGL::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (ViewKeyAction(platform::keys::virtualKeyCode(key->key(), key->modifiers() & Qt::KeypadModifier))) return true;
  }
  return QWidget::eventFilter(watched, event);
}

// The loop enables every child alike, including 表示更新, which has to stay off while no edit is
// waiting; its own state is put back from the "wanted" property.
void frm3D_OGL::setControlsEnabled(bool enabled) {
  for (QWidget* w : findChildren<QWidget*>()) w->setEnabled(enabled);
  if (enabled) update_->setEnabled(update_->property("wanted").toBool());
}

// The state of 表示更新 must be saved before the controls are disabled, since isEnabled would then be
// false. The view and the store are both emptied first, so planes of the former build do not mix
// with the new ones.
bool frm3D_OGL::RefreshView(bool fit) {
  update_->setProperty("wanted", update_->isEnabled());
  setControlsEnabled(false);
  view_->Clear();
  store_ = v3::PlaneStore{};
  const bool ok = buildScene(fit);
  setControlsEnabled(true);
  return ok;
}

// On failure the screen is hidden and nothing has yet been handed to the view, which RefreshView
// left cleared.
bool frm3D_OGL::buildScene(bool fit) {
  const v3::SceneSource source{context_.plan, context_.data, {}, {}};
  const v3::SceneBuild built = v3::InitializeFrameData(source, store_, context_.status.get());
  if (!built.ok) {
    hide();
    return false;
  }
  ControlView adapter{*view_};
  const auto handed = v3::Show3DViewOGL(adapter, store_, [this](int kind, int listIdx) {
    return v3::GetPlaneColor(context_, kind, listIdx);
  });
  // Grid lines are added before the fit so that they are part of the scene it sees.
  v3::AddGridLines(adapter, context_.plan);
  if (fit) view_->ZoomFit();
  show();
  raise();
  activateWindow();
  view_->ReDraw();
  // Told last, when the scene is already on screen behind the message.
  tellLeftOut(built.frames.skipped, handed.refused);
  return true;
}

void frm3D_OGL::tellLeftOut(std::vector<std::string> left, int refused) {
  if (refused > 0) left.push_back("表示できない面 " + std::to_string(refused) + " 面");
  if (left.empty() || !hooks_.inform) return;
  // One line for every member of a mark left out alike (six columns of one mark in their
  // footings), with how many, in the order they first came.
  std::vector<std::pair<std::string, int>> lines;
  // Maps each text to its place in lines. For A, B, A the first A goes in at 0 and B at 1; the
  // second A finds 0 and raises that count to 2.
  std::map<std::string, std::size_t> at;
  for (const std::string& l : left) {
    const auto [it, fresh] = at.emplace(l, lines.size());
    if (fresh)
      lines.emplace_back(l, 1);
    else
      ++lines[it->second].second;
  }
  std::string text = "次の部位は3D図に表示されていません。";
  for (std::size_t i = 0; i < lines.size() && i < kShownSkipped; ++i)
    text += "\n" + lines[i].first + (lines[i].second > 1 ? "（" + std::to_string(lines[i].second) + " 件）" : "");
  // With 23 different lines, 20 are listed and the rest is told as 3; this counts lines, not
  // members.
  if (lines.size() > kShownSkipped) text += "\nほか " + std::to_string(lines.size() - kShownSkipped) + " 件";
  hooks_.inform(text);
}

std::vector<int16_t> frm3D_OGL::typeMask() const {
  // Entries without a box stay false, and the double bound in the loop keeps both arrays in range
  // if the number of boxes changes.
  std::array<bool, 11> ticked{};
  for (std::size_t i = 0; i < kinds_.size() && i < ticked.size(); ++i) ticked[i] = kinds_[i]->isChecked();
  return vi::planTypeMask(ticked, gridOn_->isChecked());
}

// Reads every tick again and sends both masks together, so any control may call it without saying
// what changed. A ticked storey is a cell with the text "1", as fillFloorGrid writes it.
void frm3D_OGL::applyDisplayMask() {
  std::vector<bool> rows;
  for (int r = 1; r <= floors_->rowCount(); ++r) rows.push_back(floors_->text(r, 4) == QStringLiteral("1"));
  vi::applyMasks(*view_, typeMask(), vi::storeyMask(rows));
  view_->ReDraw();
}

// Filters by the masks the view holds, not by the boxes, so the result matches what the view was
// last told to show. Planes with a linkPlane other than 0 are left out.
std::vector<v3::SpPlaneInf> frm3D_OGL::shownPlanes() const {
  const auto& scene = view_->scene();
  // An empty mask means no filter, so every value passes.
  const auto shown = [](const std::vector<int16_t>& mask, int v) {
    return mask.empty() || std::find(mask.begin(), mask.end(), v) != mask.end();
  };
  std::vector<v3::SpPlaneInf> planes;
  for (const int f : store_.GetFloorAry()) {
    if (!shown(scene.floorMask(), f)) continue;
    for (const v3::SpPlaneInf& p : store_.GetFloorPlanes(f))
      if (p.linkPlane == 0 && shown(scene.typeMask(), p.kind)) planes.push_back(p);
  }
  return planes;
}

void frm3D_OGL::openEyeView() {
  double ax = 0, ay = 0, az = 0;
  view_->GetViewAngle(ax, ay, az);
  // The lambda captures this screen; the dialog is its child and so is deleted with it at the
  // latest. A plane with plusSolid 1 is painted red whatever its kind.
  auto colourOf = [this](const v3::SpPlaneInf& p) {
    return v3::toViewColour(p.plusSolid == 1 ? v3::kRed : v3::GetPlaneColor(context_, p.kind, p.listIdx));
  };
  auto* eye = new frm3DEyeView(shownPlanes(), v3::eyeFromViewAngles(ax, ay, az), colourOf, this);
  eye->setWindowModality(Qt::WindowModal);
  eye->show();
}

// Reads the member from the drawing, looks up its section entry by floor, kind code and symbol,
// and makes the group name from that entry. The result is empty when the member cannot be read, or
// when the name cannot be made and no group on the drawing has its prefix.
std::string frm3D_OGL::memberGroupOf(const platform::cad::Document& drawing, mm::SpGroupIndex* index, int16_t type,
                                     int32_t id, int16_t floor) const {
  mm::SpProperty scratch;
  mm::SpartInf s;
  std::string name;
  if (!mm::GetSpartInf(drawing, scratch, 0, id, type, s, index)) return name;
  int idx = -1;
  mm::SpListSearch(context_.data, type, floor, s.KindCode, s.Symbol, idx);
  if (!mm::MakeSpGroupName(context_.data, type, id, idx, name)) {
    // A member without its section entry: its own group, as drawn.
    name.clear();
    std::vector<platform::cad::ElementNo> heads = drawing.groupHeads(mm::spNamePrefix(type, id));
    if (!heads.empty()) name = drawing.element(heads.front())->heads;
  }
  return name;
}

std::string frm3D_OGL::pickedGroup(int16_t type, int32_t id, int16_t floor) const {
  return memberGroupOf(context_.plan, &context_.spIndex, type, id, floor);
}

// SelectObject returns 0 for a hit. 表示更新 is enabled only when the property screen reports a
// confirmed change; the scene keeps its old shape until that button is pressed. The selection is
// cleared whether or not anything was hit.
void frm3D_OGL::pickAt(int x, int y) {
  int16_t type = 0, floor = 0;
  int32_t id = 0;
  if (view_->SelectObject(x, y, type, id, floor) == 0) {
    const std::string name = pickedGroup(type, id, floor);
    if (!name.empty() && hooks_.editByName && hooks_.editByName(name)) update_->setEnabled(true);
  }
  view_->ClearSelect();
}

// Buttons 1 and 3 only note where the drag starts, each in its own pair of fields, so that one
// does not overwrite the other. Button 2 picks at once, on the press.
void frm3D_OGL::onButtonDown(int16_t button, int32_t x, int32_t y, int16_t) {
  if (button == 1) {
    leftX_ = x, leftY_ = y;
  } else if (button == 3) {
    middleX_ = x, middleY_ = y;
    view_->setFocus();
  } else if (button == 2) {
    pickAt(x, y);
  }
}

// The view turns or moves once, on release, by the whole way from the noted start point to here;
// nothing follows the mouse during the drag.
void frm3D_OGL::onButtonUp(int16_t button, int32_t x, int32_t y, int16_t) {
  if (button == 1) vi::turnView(*view_, leftX_, leftY_, x, y);
  else if (button == 3) vi::writeArea(*view_, vi::panByDrag(vi::readArea(*view_), middleX_, middleY_, x, y));
}

}  // namespace planeditor::shell::view3d
