/*
 * Edits a working copy of the category settings: the session holds the storeys and the drawing,
 * and the plan gets the result only when the OK button commits it. The storey table picks which
 * storey the session builds into the drawing, and its two check columns feed the copy between
 * storeys. Clicks and keys of the drawing go to one running selection command, held in selection_,
 * and every way of ending it passes through release(). loading_ mutes the table's handlers while
 * code, not the user, changes cells.
 */
#include "planeditor/shell/kubun/frm_kubun_setting.h"

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "planeditor/views/drawing/view_control.h"
#include "platform/cad/view/drawing_view.h"
#include "platform/cad/view/viewport.h"

namespace planeditor::shell::kubun {

using commands::kubun::KubunSession;

namespace {

// Columns 0 to 2 hold text and pick the storey when clicked; these two hold the check boxes, which
// the cellClicked handler leaves out by its c <= 2 test.
constexpr int kCopyFrom = 3;
constexpr int kCopyTo = 4;

// The item has no owner until setItem hands it to the table, which then deletes it.
QTableWidgetItem* cell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

// The check state has to be set even though it is unchecked: Qt draws a check box only for an item
// that has a state.
QTableWidgetItem* box() {
  auto* item = new QTableWidgetItem;
  item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
  item->setCheckState(Qt::Unchecked);
  return item;
}

}  // namespace

// The connections come last, so filling the table and building the first storey here run none of
// the handlers.
frmKubunSetting::frmKubunSetting(model::EditorContext& editor, commands::MessageBox& messages,
                                 std::function<commands::kubun::KubunIdAnswer(const std::string&)> askKubunId,
                                 std::optional<platform::cad::Rect> planView, QWidget* parent)
    : QDialog(parent), session_(editor), messages_(messages), ask_(std::move(askKubunId)), planView_(planView) {
  setObjectName(QStringLiteral("frmKubunSetting"));
  setWindowTitle(QStringLiteral("区分基本設定"));
  auto* outer = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  vasFloorInf = new QTableWidget(0, 5, this);
  vasFloorInf->setObjectName(QStringLiteral("vasFloorInf"));
  vasFloorInf->setHorizontalHeaderLabels({QStringLiteral("階"), QStringLiteral("階高"), QStringLiteral("配置"),
                                          QStringLiteral("ｺﾋﾟｰ元"), QStringLiteral("ｺﾋﾟｰ先")});
  vasFloorInf->verticalHeader()->hide();
  vasFloorInf->setSelectionMode(QAbstractItemView::NoSelection);
  vasFloorInf->setColumnWidth(0, 90);
  vasFloorInf->setColumnWidth(1, 60);
  vasFloorInf->setColumnWidth(2, 44);
  vasFloorInf->setColumnWidth(3, 52);
  vasFloorInf->setColumnWidth(4, 52);
  // The columns add up to 90 + 60 + 44 + 52 + 52 = 298 pixels, which leaves 22 of the fixed width
  // beyond them. Widening a column means widening this too.
  vasFloorInf->setFixedWidth(320);
  left->addWidget(vasFloorInf, 1);
  cmdCommand0 = new QPushButton(QStringLiteral("区分設定"), this);
  cmdCommand0->setObjectName(QStringLiteral("cmdCommand_0"));
  cmdCopyData = new QPushButton(QStringLiteral("コピー実行"), this);
  cmdCopyData->setObjectName(QStringLiteral("cmdCopyData"));
  cmdViewEdit0 = new QPushButton(QStringLiteral("全表示"), this);
  cmdViewEdit0->setObjectName(QStringLiteral("cmdViewEdit_0"));
  cmdOK = new QPushButton(QStringLiteral("確定"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdCancel = new QPushButton(QStringLiteral("取消"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  auto* row1 = new QHBoxLayout;
  row1->addWidget(cmdCommand0);
  row1->addWidget(cmdCopyData);
  row1->addWidget(cmdViewEdit0);
  left->addLayout(row1);
  auto* row2 = new QHBoxLayout;
  row2->addWidget(cmdOK);
  row2->addWidget(cmdCancel);
  left->addLayout(row2);
  outer->addLayout(left);
  auto* right = new QVBoxLayout;
  CB = new platform::cad::view::DrawingView(this);
  CB->setObjectName(QStringLiteral("CB"));
  CB->setMinimumSize(560, 420);
  right->addWidget(CB, 1);
  lblGuid = new QLineEdit(this);
  lblGuid->setObjectName(QStringLiteral("lblGuid"));
  lblGuid->setReadOnly(true);
  right->addWidget(lblGuid);
  outer->addLayout(right, 1);
  resize(1000, 640);

  control_ = std::make_unique<views::drawing::ViewControl>(*CB);
  // The view is given the address of the session's drawing, so what the session builds later shows
  // after a reDraw(), without setting the document again.
  CB->setDocument(&session_.drawing());
  // The labels are black (31): the light entry 27 behind them.
  CB->setBackgroundColor(27);
  CB->setDrawArea(session_.drawing().drawArea().area, session_.drawing().drawArea().factor);
  // The window pans by the middle button itself: only a drag that moved both ways is one.
  CB->setPanButton(0);

  fillFloors();
  // Built from the plan's view area, then shown whole.
  takePlanView();
  session_.build();
  CB->zoomFit();
  CB->reDraw();
  setGuide(commands::kubun::kKubunIdle);
  loading_ = false;

  // A click on a check box column must not switch the storey, or ticking a copy target would
  // change the drawing.
  connect(vasFloorInf, &QTableWidget::cellClicked, this, [this](int r, int c) {
    if (c <= 2) selectRow(r);
  });
  connect(vasFloorInf, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // At most one storey to copy from.
    if (loading_ || item->column() != kCopyFrom || item->checkState() != Qt::Checked) return;
    // Clearing the other boxes emits itemChanged again for each one that changes; with loading_
    // set those nested calls return at once. With row 0 ticked and row 2 ticked next, row 0 is
    // cleared and row 2 stays.
    loading_ = true;
    for (int r = 0; r < vasFloorInf->rowCount(); ++r)
      if (r != item->row()) vasFloorInf->item(r, kCopyFrom)->setCheckState(Qt::Unchecked);
    loading_ = false;
  });
  connect(cmdCommand0, &QPushButton::clicked, this, [this] { startSelection(); });
  connect(cmdCopyData, &QPushButton::clicked, this, [this] { copyData(); });
  connect(cmdViewEdit0, &QPushButton::clicked, this, [this] {
    CB->zoomFit();
    CB->reDraw();
  });
  // The running selection is cancelled before the commit, so no command is still at work on the
  // session when its table is taken over.
  connect(cmdOK, &QPushButton::clicked, this, [this] {
    release();
    session_.commit();
    accept();
  });
  // Nothing is committed here, so the session's changes go with the window. A close that skips
  // this button still ends the selection, through the destructor.
  connect(cmdCancel, &QPushButton::clicked, this, [this] {
    release();
    reject();
  });
  // Button 3 only marks the start of a pan; drawingClick() ignores it, so panning does not disturb
  // a running selection.
  connect(CB, &platform::cad::view::DrawingView::mousePress, this, [this](int button, int, double x, double y) {
    if (button == 3) panFrom_ = platform::cad::Point{x, y};
    drawingClick(button, x, y);
  });
  connect(CB, &platform::cad::view::DrawingView::mouseRelease, this, [this](int button, int shift, double x, double y) {
    if (button != 3 || !panFrom_) return;
    const platform::cad::Point from = *panFrom_;
    // The start is cleared before the tests, so a drag that is turned down leaves nothing behind
    // for the next release.
    panFrom_.reset();
    // Both distances must exceed 1. From (100, 100), a release at (150, 100.5) does nothing, while
    // one at (150, 130) pans. A held modifier key stops the pan too.
    if (shift != 0 || std::abs(x - from.x) <= 1 || std::abs(y - from.y) <= 1) return;
    CB->setViewArea(platform::cad::view::pannedArea(CB->viewArea(), from, {x, y}));
    CB->reDraw();
  });
  connect(CB, &platform::cad::view::DrawingView::keyDown, this, [this](int vk, int) { drawingKey(vk); });
  connect(CB, &platform::cad::view::DrawingView::wheelTurned, this, [this](int delta16) {
    CB->navigateWheel(delta16);
    CB->setFocus();
  });
}

// Cancels the selection while the session, the view control and the guide box it uses still exist;
// destroying the member alone would send it no cancel. The body also has to stand here, where
// ViewControl is a complete type, because the header only declares it.
frmKubunSetting::~frmKubunSetting() { release(); }

// Without a plan view the drawing keeps the area it has.
void frmKubunSetting::takePlanView() {
  if (planView_) CB->setViewArea(*planView_);
}

// Rows run from the top storey down, storeys from the bottom up. With 5 rows, row 0 is storey 4
// and row 4 is storey 0; the same subtraction serves both ways.
int frmKubunSetting::floorOfRow(int row) const { return vasFloorInf->rowCount() - 1 - row; }
int frmKubunSetting::rowOfFloor(int floor) const { return vasFloorInf->rowCount() - 1 - floor; }

// Restores the earlier value of loading_ instead of clearing it, so the call from the constructor
// leaves it true. New items replace the old ones, which unticks the copy boxes.
void frmKubunSetting::fillFloors() {
  const bool was = loading_;
  loading_ = true;
  const auto rows = session_.rows();
  // The row count must be set first, because rowOfFloor() computes from it.
  vasFloorInf->setRowCount(static_cast<int>(rows.size()));
  for (int f = 0; f < static_cast<int>(rows.size()); ++f) {
    const auto& r = rows[static_cast<std::size_t>(f)];
    const int row = rowOfFloor(f);
    vasFloorInf->setItem(row, 0, cell(QString::fromStdString(r.name)));
    vasFloorInf->setItem(row, 1, cell(QString::number(r.height)));
    vasFloorInf->setItem(row, 2, cell(r.placed ? QStringLiteral("有り") : QStringLiteral("---")));
    vasFloorInf->setItem(row, kCopyFrom, box());
    vasFloorInf->setItem(row, kCopyTo, box());
  }
  markFloorRow();
  loading_ = was;
}

// Colours the three text columns only. setBackground() emits itemChanged, but the handler drops
// these columns.
void frmKubunSetting::markFloorRow() {
  for (int r = 0; r < vasFloorInf->rowCount(); ++r)
    for (int c = 0; c < 3; ++c)
      if (auto* item = vasFloorInf->item(r, c))
        item->setBackground(floorOfRow(r) == session_.floor() ? QColor(255, 150, 255) : QColor(Qt::white));
}

// The view area is put back before setFloor(), since the storey's drawing is built from the area
// in view at that time.
void frmKubunSetting::selectRow(int row) {
  if (loading_ || row < 0 || row >= vasFloorInf->rowCount()) return;
  // A running category-ID selection goes on over the new storey's labels: the labels picked on
  // the storey left go with its drawing.
  takePlanView();
  session_.setFloor(floorOfRow(row));
  markFloorRow();
  CB->reDraw();
}

// Reads the check boxes from the top row down, so targets lists the highest storey first. The
// boxes stay ticked after the copy.
void frmKubunSetting::copyData() {
  std::optional<int> source;
  std::vector<int> targets;
  for (int r = 0; r < vasFloorInf->rowCount(); ++r) {
    if (!source && vasFloorInf->item(r, kCopyFrom)->checkState() == Qt::Checked) source = floorOfRow(r);
    if (vasFloorInf->item(r, kCopyTo)->checkState() == Qt::Checked) targets.push_back(floorOfRow(r));
  }
  switch (session_.copyFloors(source, targets)) {
    case KubunSession::Copy::NoSource: messages_.inform("コピー元を指定してください"); return;
    case KubunSession::Copy::NoTarget: messages_.inform("コピー先を指定してください"); return;
    case KubunSession::Copy::Copied: break;
  }
  // The window's storey built again comes back to the plan's view area.
  if (std::find(targets.begin(), targets.end(), session_.floor()) != targets.end()) takePlanView();
  CB->reDraw();
  messages_.informNotice("区分設定の階コピーを行いました");
}

// Ends a selection still running first, so at most one exists and pressing the button again starts
// over. The focus then moves to the drawing so that Enter and Esc reach it.
void frmKubunSetting::startSelection() {
  release();
  selection_ = std::make_unique<commands::kubun::KubunIdSetCommand>(
      session_, *control_, messages_, [this](const std::string& g) { setGuide(g); }, ask_);
  selection_->execute();
  CB->setFocus();
}

void frmKubunSetting::drawingClick(int button, double x, double y) {
  if (!selection_ || (button != 1 && button != 2)) return;
  // A true result means the command has finished. release() then sends it a cancel as well, as it
  // does for any other ending.
  if (selection_->eventAction(commands::Event::click(static_cast<short>(button), x, y))) release();
}

// Enter acts as a right click; it has no position, so 0, 0 is passed. With no selection running,
// Enter and Esc change nothing in the drawing.
void frmKubunSetting::drawingKey(int vk) {
  if (vk == 13) {
    drawingClick(2, 0, 0);
  } else if (vk == 27) {
    release();
  } else if (CB->navigateKey(vk)) {
    CB->reDraw();
  }
  CB->setFocus();
}

void frmKubunSetting::release() {
  if (!selection_) return;
  // Moving the pointer out first makes selecting() false and a nested release() return at once,
  // while the command itself lives until the end of this function.
  auto ended = std::move(selection_);
  ended->eventAction(commands::Event::cancel());
  setGuide(commands::kubun::kKubunIdle);
}

void frmKubunSetting::setGuide(const std::string& text) { lblGuid->setText(QString::fromStdString(text)); }

}  // namespace planeditor::shell::kubun
