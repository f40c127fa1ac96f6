/*
 * Builds the viewer's window and turns its controls and the view's input signals into calls on the
 * 3D view. Ticks of kinds, grid lines and storeys meet in applyDisplayMask, which rebuilds both
 * masks from the widgets, so the widgets are the only record of what is ticked. Mouse, wheel and
 * key slots pass through the interaction rules, and the angle and area stay in the view; the
 * window keeps only the press points and the light presets. The storey list is empty until load
 * fills it.
 */
#include "view3d/viewer/viewer_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace view3d::viewer {

namespace rules = view3d::interaction;

ViewerWindow::ViewerWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("zav3d-view"));
  auto* central = new QWidget(this);
  auto* row = new QHBoxLayout(central);
  auto* panel = new QVBoxLayout;
  auto* kindsBox = new QGroupBox(QStringLiteral("3D化部位指定"));
  auto* kindsLayout = new QVBoxLayout(kindsBox);
  for (size_t i = 0; i < kinds_.size(); ++i) {
    kinds_[i] = new QCheckBox(QString::fromUtf8(rules::kPlanKinds[i]));
    // Ticked before connecting: applyDisplayMask reads widgets that are still null at this point.
    kinds_[i]->setChecked(true);
    kindsLayout->addWidget(kinds_[i]);
    connect(kinds_[i], &QCheckBox::toggled, this, [this] { applyDisplayMask(); });
  }
  panel->addWidget(kindsBox);
  grid_ = new QCheckBox(QStringLiteral("通り芯"));
  fill_ = new QCheckBox(QStringLiteral("塗り潰し"));
  labels_ = new QCheckBox(QStringLiteral("部材記号"));
  for (QCheckBox* b : {grid_, fill_, labels_}) {
    b->setChecked(true);
    panel->addWidget(b);
  }
  connect(grid_, &QCheckBox::toggled, this, [this] { applyDisplayMask(); });
  connect(fill_, &QCheckBox::toggled, this, [this](bool on) {
    view_->Set3DMode(on ? 1 : 0);
    // Set3DMode only stores the mode, so the redraw is asked for here; SetMarkDispMode below
    // schedules its own frame.
    view_->ReDraw();
  });
  connect(labels_, &QCheckBox::toggled, this, [this](bool on) { view_->SetMarkDispMode(on ? 1 : 0); });
  panel->addWidget(new QLabel(QStringLiteral("階")));
  storeys_ = new QListWidget;
  storeys_->setMaximumHeight(120);
  connect(storeys_, &QListWidget::itemChanged, this, [this] { applyDisplayMask(); });
  panel->addWidget(storeys_);
  auto* fit = new QPushButton(QStringLiteral("全表示"));
  fit->setToolTip(QStringLiteral("全表示"));
  connect(fit, &QPushButton::clicked, this, [this] { view_->ZoomFit(); });
  panel->addWidget(fit);
  panel->addStretch();
  // The panel's widgets get their parent, and so their owner, when the panel joins this row.
  row->addLayout(panel);

  view_ = new view3d::Zav3DCtrl;
  view_->setMinimumSize(200, 150);
  row->addWidget(view_, 1);
  setCentralWidget(central);
  status_ = new QLabel;
  statusBar()->addWidget(status_, 1);

  connect(view_, &view3d::Zav3DCtrl::OnButtonDown, this, &ViewerWindow::onButtonDown);
  connect(view_, &view3d::Zav3DCtrl::OnButtonUp, this, &ViewerWindow::onButtonUp);
  connect(view_, &view3d::Zav3DCtrl::OnMouseWheel, this, &ViewerWindow::onWheel);
  // Only key codes act: typed characters that share a code with an arrow key or F5 do nothing.
  connect(view_, &view3d::Zav3DCtrl::KeyDown, this, &ViewerWindow::onKeyDown);
}

bool ViewerWindow::load(const std::vector<SceneRecord>& records, std::string& error) {
  view_->Clear();
  const bool ok = addRecords(*view_, records, [](const std::string& s) { return QString::fromStdString(s); }, error);
  std::set<int16_t> floors;
  for (const SceneRecord& r : records)
    if (r.floor != rules::kGridStorey && r.floor >= 0) floors.insert(r.floor);
  // One row per storey up to the highest floor, gaps included: floors 0 and 2 give n = 3 and the
  // rows 3階, 2階, 1階, top storey first.
  const int n = floors.empty() ? 0 : *floors.rbegin() + 1;
  // The items are already in the list when their flags and ticks are set, so without the block
  // each would run applyDisplayMask on a half-built list.
  const QSignalBlocker block(storeys_);
  storeys_->clear();
  for (int r = 1; r <= n; ++r) {
    auto* item = new QListWidgetItem(QStringLiteral("%1階").arg(n - r + 1), storeys_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
  }
  view_->ReDraw();
  return ok;
}

QString ViewerWindow::statusText() const { return status_->text(); }

void ViewerWindow::applyDisplayMask() {
  std::array<bool, 11> ticked{};
  for (size_t i = 0; i < kinds_.size(); ++i) ticked[i] = kinds_[i]->isChecked();
  std::vector<bool> rows;
  for (int r = 0; r < storeys_->count(); ++r) rows.push_back(storeys_->item(r)->checkState() == Qt::Checked);
  rules::applyMasks(*view_, rules::planTypeMask(ticked, grid_->isChecked()), rules::storeyMask(rows));
  view_->ReDraw();
}

void ViewerWindow::onButtonDown(int16_t button, int32_t x, int32_t y, int16_t) {
  if (button == 1) {
    leftX_ = x;
    leftY_ = y;
  } else if (button == 3) {
    middleX_ = x;
    middleY_ = y;
    view_->setFocus();
  } else if (button == 2) {
    int16_t type = 0, floor = 0;
    int32_t id = 0;
    // 0 means a face was hit; any other result blanks the status line.
    if (view_->SelectObject(x, y, type, id, floor) == 0)
      status_->setText(QStringLiteral("部材 %1  ID %2  階 %3").arg(type).arg(id).arg(floor));
    else
      status_->setText(QString());
  }
}

void ViewerWindow::onButtonUp(int16_t button, int32_t x, int32_t y, int16_t) {
  if (button == 1) {
    // The turn is made once, on release, from the press point kept by onButtonDown; moves in
    // between are not followed.
    rules::turnView(*view_, leftX_, leftY_, x, y);
  } else if (button == 3) {
    rules::writeArea(*view_, rules::panByDrag(rules::readArea(*view_), middleX_, middleY_, x, y));
  }
}

void ViewerWindow::onWheel(int16_t delta, int16_t, int16_t) {
  rules::writeArea(*view_, rules::zoomByWheel(rules::readArea(*view_), delta));
}

// The code comes by reference from the signal, so this slot needs a direct connection, as within
// one thread.
void ViewerWindow::onKeyDown(int16_t& code, int16_t) {
  if (rules::viewKeyAction(*view_, code, presets_)) view_->setFocus();
}

}  // namespace view3d::viewer
