/*
 * Shows the storeys of another plan beside those of the current one and adds the members of the
 * ticked storeys to the current plan. The dialog draws the other plan's Document, reached through
 * the session: selecting a row sets shownFloor_, ShowUnionFloor switches the layers to that storey
 * and FillUnionSpart builds its coloured fills anew. copyData hands the ticked storeys to
 * session_.copy and, on success, has FormInitialize read the rows again. Both tables list the
 * highest storey first, so rows and storey indexes are converted by floorOfRow and rowOfFloor. The
 * registration at the end supplies the command with the file chooser and this dialog.
 */
#include "planeditor/shell/dialogs/plan_union_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <set>

#include "planeditor/commands/floor_commands.h"
#include "planeditor/model/member/records.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "planeditor/model/plan_files/plan_settings.h"
#include "planeditor/model/plan_layers.h"
#include "platform/cad/view/drawing_view.h"
#include "ui/services/dialog_service.h"

namespace planeditor::shell::dialogs {

namespace mm = model::member;
namespace pf = model::plan_files;
using platform::cad::Document;
using platform::cad::ElementNo;
using platform::cad::Rect;

namespace {

const QColor kRowMark(255, 150, 255);
// Background of a tick cell that cannot be used. selectRow paints only columns 0 to 2, so this
// grey survives a change of row.
const QColor kLocked(200, 200, 200);

// The fill slot of the settings for a member kind; -1 for kinds without a fill.
int fillSlot(int kind) {
  // The slot is an index into the fill colours pCol, and kinds may share one: kPillar and
  // kSBPillar both use 4. A kind given a slot here also needs a place in kBackOrder, or its fills
  // are never sent to the back.
  switch (kind) {
    case mm::kFoundation: return 0;
    case mm::kAreaFoundation: return 1;
    case mm::kBaseFloor: return 2;
    case mm::kFloor: return 3;
    case mm::kPillar:
    case mm::kSBPillar: return 4;
    case mm::kBeam: return 5;
    case mm::kWall: return 6;
    case mm::kParapet: return 7;
    case mm::kStairs: return 8;
    case mm::kOpenWallSize:
    case mm::kOpenWallFits: return 9;
    case mm::kSleeve: return 10;
    default: return -1;
  }
}

// The order the fills are sent to the back in, so that floors and footing slabs lie lowest.
constexpr int kBackOrder[] = {mm::kStairs,     mm::kPillar,     mm::kSBPillar,       mm::kOpenWallSize,
                               mm::kOpenWallFits, mm::kWall,     mm::kParapet,        mm::kSleeve,
                               mm::kBeam,       mm::kFoundation, mm::kAreaFoundation, mm::kBaseFloor,
                               mm::kFloor};

// Table items are editable by default, so the flag is taken away unless asked for.
QTableWidgetItem* cell(const QString& text, bool editable = false) {
  auto* item = new QTableWidgetItem(text);
  if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

}  // namespace

frmFileUnion::frmFileUnion(commands::file::UnionSession& session, QWidget* owner)
    : QDialog(owner), session_(session) {
  setWindowTitle(QStringLiteral("伏図加算"));
  setObjectName(QStringLiteral("frmFileUnion"));
  auto* outer = new QVBoxLayout(this);
  top_ = new QWidget(this);
  auto* row = new QHBoxLayout(top_);
  row->setContentsMargins(0, 0, 0, 0);
  auto* from = new QVBoxLayout;
  from->addWidget(new QLabel(QStringLiteral("コピー元："), top_));
  // Column 3 holds the tick boxes. The target table has only the first and third kind of column,
  // but the same storey in the same row, so selectRow can use one row number for both.
  vasFloorInf_ = new QTableWidget(0, 4, top_);
  vasFloorInf_->setObjectName(QStringLiteral("vasFloorInf"));
  vasFloorInf_->setHorizontalHeaderLabels({QStringLiteral("階"), QStringLiteral("階高"), QStringLiteral("部材"),
                                           QStringLiteral("加算")});
  from->addWidget(vasFloorInf_);
  row->addLayout(from, 3);
  cmdCopyData_ = new QPushButton(QStringLiteral("→"), top_);
  cmdCopyData_->setObjectName(QStringLiteral("cmdCopyData"));
  cmdCopyData_->setToolTip(QStringLiteral("加算"));
  row->addWidget(cmdCopyData_);
  auto* to = new QVBoxLayout;
  to->addWidget(new QLabel(QStringLiteral("コピー先："), top_));
  vaStd_ = new QTableWidget(0, 2, top_);
  vaStd_->setObjectName(QStringLiteral("vaStd"));
  vaStd_->setHorizontalHeaderLabels({QStringLiteral("階"), QStringLiteral("部材")});
  to->addWidget(vaStd_);
  row->addLayout(to, 2);
  auto* buttons = new QVBoxLayout;
  cmdViewEdit_ = new QPushButton(QStringLiteral("全表示"), top_);
  cmdViewEdit_->setObjectName(QStringLiteral("cmdViewEdit"));
  cmdViewEdit_->setToolTip(QStringLiteral("全表示"));
  cmdCancel_ = new QPushButton(QStringLiteral("取消"), top_);
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel_->setToolTip(QStringLiteral("取消"));
  buttons->addWidget(cmdViewEdit_);
  buttons->addWidget(cmdCancel_);
  buttons->addStretch();
  row->addLayout(buttons);
  for (QTableWidget* t : {vasFloorInf_, vaStd_}) {
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    t->setMinimumHeight(120);
  }
  outer->addWidget(top_);
  cb_ = new platform::cad::view::DrawingView(this);
  cb_->setObjectName(QStringLiteral("CB"));
  cb_->setMinimumSize(480, 300);
  outer->addWidget(cb_, 1);
  // The status box is in no layout and floats over the other widgets, which is why resizeEvent and
  // copyData centre it by hand. It fills its own background so that the drawing does not show
  // through.
  picStatus_ = new QWidget(this);
  picStatus_->setObjectName(QStringLiteral("picStatus"));
  auto* status = new QVBoxLayout(picStatus_);
  lblStatus_ = new QLabel(picStatus_);
  progressBar_ = new QProgressBar(picStatus_);
  progressBar_->setRange(0, 100);
  status->addWidget(lblStatus_);
  status->addWidget(progressBar_);
  picStatus_->setAutoFillBackground(true);
  picStatus_->hide();
  vasFloorInf_->setColumnWidth(0, 110);
  vasFloorInf_->setColumnWidth(1, 70);
  vasFloorInf_->setColumnWidth(2, 60);
  vaStd_->setColumnWidth(0, 110);
  resize(900, 660);

  // Needs cb_, and FormInitialize below needs the tables and the view, so both run after all
  // widgets exist.
  setUpControl();
  // cellClicked comes from the mouse only, so the setCurrentCell calls inside selectRow do not
  // lead back here.
  connect(vasFloorInf_, &QTableWidget::cellClicked, this, [this](int r, int) { selectRow(r); });
  connect(cmdCopyData_, &QPushButton::clicked, this, [this] { copyData(); });
  connect(cmdViewEdit_, &QPushButton::clicked, this, [this] {
    cb_->zoomFit();
    cb_->reDraw();
  });
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(cb_, &platform::cad::view::DrawingView::keyDown, this, [this](int key, int) { UnionViewKey(key); });
  // The wheel is mapped to the zoom keys. A negative delta may arrive as a 16-bit word: -120 is
  // then 0xFF88, whose bit 0x8000 is set, giving 109 (zoom out), while 120 is 0x0078 and gives 107
  // (zoom in).
  connect(cb_, &platform::cad::view::DrawingView::wheelTurned, this,
          [this](int delta) { UnionViewKey((delta & 0x8000) != 0 || delta < 0 ? 109 : 107); });
  // Over the drawing the pointer is the plain one (also where the running command shows the busy
  // pointer) and the keys go to the view.
  connect(cb_, &platform::cad::view::DrawingView::mouseMove, this, [this](int, int, double, double) {
    // Changes the top override cursor in place and pushes none, so the code that set the busy
    // pointer can still restore it with its own single call.
    if (QApplication::overrideCursor()) QApplication::changeOverrideCursor(Qt::ArrowCursor);
    cb_->setCursor(Qt::ArrowCursor);
    cb_->setFocus();
  });
  FormInitialize();
  cb_->zoomFit();
}

void frmFileUnion::setUpControl() {
  Document& d = session_.planUnion().source().drawing;
  // The colours are those the plan view shows (the plan settings' line colours on the view's
  // background), so both drawings read alike; the other plan's file is not touched.
  const auto& colors = session_.planUnion().context().dispSet.colors;
  // The first 16 palette entries follow the plan settings; 31, 28 and 27 are given fixed colours
  // below.
  for (int i = 0; i < 16; ++i) d.showPaletteColor(i, colors[static_cast<std::size_t>(i)]);
  d.showPaletteColor(31, 0x000000);
  d.showPaletteColor(28, 0xFF00FF);
  d.showPaletteColor(27, 0xC0C0FF);
  d.setLayerFlags("通り芯層", false, true, true);
  d.setLayerFlags("任意通り芯層", false, true, true);
  d.setLayerFlags("通り芯交点層", false, true, true);
  d.setLayerFlags("画層区切層", false, false, true);
  // The view draws the session's own Document, so the layer and fill changes made by the methods
  // below show at the next redraw.
  cb_->setDocument(&d);
  cb_->setBackgroundColor(model::kColBack);
  cb_->setDrawArea(d.drawArea().area, d.drawArea().factor);
  cb_->setPanButton(3);
}

void frmFileUnion::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (picStatus_ && picStatus_->isVisible()) {
    picStatus_->adjustSize();
    picStatus_->move((width() - picStatus_->width()) / 2, (height() - picStatus_->height()) / 2);
  }
}

// Row 0 is the highest storey: with 5 rows, row 0 is storey 4 and row 4 is storey 0. The same
// formula works both ways.
int frmFileUnion::floorOfRow(int row) const { return vasFloorInf_->rowCount() - 1 - row; }
int frmFileUnion::rowOfFloor(int floor) const { return vasFloorInf_->rowCount() - 1 - floor; }

// Runs when the dialog is built and again after a copy. Every cell is made anew, so all ticks are
// cleared. While initialising_ is set, selectRow only marks the row, and the storey is drawn once
// at the end.
void frmFileUnion::FormInitialize() {
  initialising_ = true;
  const auto rows = session_.planUnion().floorRows();
  vasFloorInf_->setRowCount(static_cast<int>(rows.size()));
  vaStd_->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const pf::UnionFloorRow& f = rows[static_cast<std::size_t>(r)];
    vasFloorInf_->setItem(r, 0, cell(QString::fromStdString(f.text)));
    vasFloorInf_->setItem(r, 1, cell(QString::number(f.height)));
    vasFloorInf_->setItem(r, 2, cell(f.sourceHas ? QStringLiteral("有り") : QStringLiteral("---")));
    auto* box = cell(QString());
    if (f.sourceHas) {
      box->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      // A check state has to be set for the item to show a box at all; the flag alone is not
      // enough.
      box->setCheckState(Qt::Unchecked);
    } else {
      // A storey without members in the other plan cannot be ticked.
      box->setFlags(Qt::ItemIsSelectable);
      // No check state is set on this item, so it reads as unchecked and copyData passes over it;
      // tick() refuses it because it is not user checkable.
      box->setBackground(kLocked);
    }
    vasFloorInf_->setItem(r, 3, box);
    vaStd_->setItem(r, 0, cell(QString::fromStdString(f.text)));
    vaStd_->setItem(r, 1, cell(f.targetHas ? QStringLiteral("有り") : QStringLiteral("---")));
  }
  const int current = session_.planUnion().context().curFlr;
  // The test for rows comes first because with none the upper bound would be -1, below the lower
  // bound 0, which std::clamp does not allow.
  if (!rows.empty()) selectRow(rowOfFloor(std::clamp(current, 0, static_cast<int>(rows.size()) - 1)));
  initialising_ = false;
  shownFloor_ = current;
  ShowUnionFloor();
}

// Marks the row in both tables and shows its storey. A row out of range is ignored.
void frmFileUnion::selectRow(int row) {
  if (row < 0 || row >= vasFloorInf_->rowCount()) return;
  // Stops before column 3 so that the tick cells keep their own background; vaStd_ has only two
  // columns, hence the smaller of the two limits.
  for (QTableWidget* t : {vasFloorInf_, vaStd_})
    for (int r = 0; r < t->rowCount(); ++r)
      for (int c = 0; c < std::min(3, t->columnCount()); ++c)
        if (QTableWidgetItem* item = t->item(r, c)) item->setBackground(r == row ? kRowMark : QColor(Qt::white));
  vasFloorInf_->setCurrentCell(row, 0);
  vaStd_->setCurrentCell(row, 0);
  if (initialising_) return;
  shownFloor_ = floorOfRow(row);
  ShowUnionFloor();
}

// First hides all storey layers, then turns on the two of shownFloor_. A storey index out of
// range, or layers that do not match, leave every storey hidden.
void frmFileUnion::ShowUnionFloor() {
  model::EditorContext& context = session_.planUnion().context();
  Document& d = session_.planUnion().source().drawing;
  const auto divider = d.layerInfo(std::string(model::kSeparatorLayer));
  const auto reference = d.layerInfo(std::string("参照層"));
  // The storey layers lie strictly between these two: with the divider at 20 and the reference
  // layer at 30, layers 21 to 29 are switched off. Without either one nothing is hidden.
  if (divider && reference)
    for (int n = divider->number + 1; n < reference->number; ++n)
      if (const auto info = d.layerInfo(n)) d.setLayerInfo(n, info->name, false, false, info->usable);
  d.setLayerFlags("通り芯層", false, true, true);
  const auto& floors = context.data.floors;
  if (shownFloor_ >= 0 && static_cast<std::size_t>(shownFloor_) < floors.size()) {
    // The storey list belongs to the current plan, but its layer numbers are looked up in the
    // other plan's drawing. They are used only if the names there agree as well: a storey "2F"
    // needs "2F_mark層" at its number and "2F_element層" at the next one, upper and lower case being
    // equal.
    const model::start::FloorInf& f = floors[static_cast<std::size_t>(shownFloor_)];
    const auto mark = d.layerInfo(f.markLayerNo);
    const auto element = d.layerInfo(f.markLayerNo + 1);
    const auto same = [](const std::string& a, const std::string& b) {
      return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
    };
    if (mark && element && same(mark->name, f.floorName + "_mark層") && same(element->name, f.floorName + "_element層")) {
      d.setLayerInfo(mark->number, mark->name, true, true, mark->usable);
      d.setLayerInfo(element->number, element->name, false, true, element->usable);
      context.frame.resetSectionChoices();
      cb_->zoomFit();
    }
  }
  // The fills depend on shownFloor_ and are made after the layers have been switched.
  FillUnionSpart();
  cb_->reDraw();
}

// Replaces all fills of the fill layer with those of the shown storey. Returning early for a
// missing fill layer happens before the lock and the batch are set, so nothing has to be undone
// there.
void frmFileUnion::FillUnionSpart() {
  model::EditorContext& context = session_.planUnion().context();
  Document& d = session_.planUnion().source().drawing;
  const auto fill = d.layerInfo(std::string(model::kFillLayer));
  if (!fill) return;
  // The earlier lock state is kept and put back at the end, so a caller that has already locked
  // the view keeps its lock.
  const bool locked = cb_->drawLock();
  cb_->setDrawLock(true);
  d.beginBatch();
  // The numbers are collected first and removed together, so the layer is not changed while it is
  // being walked.
  std::vector<ElementNo> old;
  for (const ElementNo no : d.layerElements(fill->number))
    if (const auto* e = d.element(no); e && e->type == platform::cad::ElementType::Fill) old.push_back(no);
  d.remove(old);
  const auto& floors = context.data.floors;
  std::map<int, std::vector<ElementNo>> byKind;
  if (shownFloor_ >= 0 && static_cast<std::size_t>(shownFloor_) < floors.size()) {
    const int mark = floors[static_cast<std::size_t>(shownFloor_)].markLayerNo;
    const auto& pCol = pf::planSettings(context).plan.draw.pCol;
    // Making fills changes the current layer to the fill layer; this number is used to set it back
    // after the loop.
    const int current = d.currentLayer();
    std::set<std::string> groups;
    // Each member is found by a text on the mark layer, which carries the member's group and, in
    // its first user value, the kind.
    for (const ElementNo no : d.layerElements(mark)) {
      const auto* text = d.element(no);
      if (!text || text->type != platform::cad::ElementType::Text || text->group.empty()) continue;
      // A group with several texts gets one fill only; the first text met decides the kind.
      if (!groups.insert(text->group).second) continue;
      const int kind = text->userArea.i2(0);
      const int slot = fillSlot(kind);
      if (slot < 0) continue;
      std::vector<const platform::cad::Element*> edges;
      // The outline is made of the group's elements on the element layer, one above the mark
      // layer. Elements with heads are left out.
      for (const ElementNo m : d.groupElements(text->group))
        if (const auto* e = d.element(m); e && e->layer == mark + 1 && e->heads.empty()) edges.push_back(e);
      // The fill is given its edges in the order of their tags. The sort is stable, so edges with
      // equal tags stay in the order the group lists them.
      std::stable_sort(edges.begin(), edges.end(), [](auto* a, auto* b) { return a->tag < b->tag; });
      std::vector<ElementNo> numbers;
      for (const auto* e : edges) numbers.push_back(e->no);
      if (numbers.empty()) continue;
      d.setLayerInfo(fill->number, fill->name, true, fill->visible, fill->usable);
      // The fill is made while the member's group is current, so that it joins that group. The
      // group is cleared right after the call, before the test for 0, so that a fill that was not
      // made leaves no group set.
      d.setCurrentGroup(text->group);
      const ElementNo made = d.fillElementsRgb(numbers, pf::rgbOfSetting(pCol[static_cast<std::size_t>(slot)]), 1);
      d.setCurrentGroup({});
      if (made == 0) continue;
      // The kind is stored in the same user value as on the member's text.
      d.setUserI2(made, 0, static_cast<std::int16_t>(kind));
      byKind[kind].push_back(made);
    }
    if (const auto back = d.layerInfo(current)) d.setLayerInfo(current, back->name, true, back->visible, back->usable);
  }
  // Each fill goes beneath those sent before it, so the last kind in the list, kFloor, ends up
  // lowest. Kinds without fills give an empty list.
  for (const int kind : kBackOrder)
    for (const ElementNo no : byKind[kind]) d.zOrder(no, 2);
  d.endBatch(true);
  cb_->setDrawLock(locked);
  d.setLayerFlags(model::kFillLayer, false, true, true);
}

// Zooms or moves the visible area. Zooming keeps the centre: for x from 0 to 100, factor 0.8 gives
// 10 to 90 (closer) and 1.2 gives -10 to 110. The keys 37 to 40 shift the area by a tenth of its
// size, so 37 turns 0 to 100 into -10 to 90. Other keys return without a redraw.
void frmFileUnion::UnionViewKey(int keyCode) {
  Rect a = cb_->viewArea();
  const double w = a.x2 - a.x1, h = a.y2 - a.y1;
  const double cx = (a.x1 + a.x2) / 2, cy = (a.y1 + a.y2) / 2;
  const auto scaled = [&](double f) { return Rect{cx - w * f / 2, cy - h * f / 2, cx + w * f / 2, cy + h * f / 2}; };
  switch (keyCode) {
    case 33:
    case 107: a = scaled(0.8); break;
    case 34:
    case 109: a = scaled(1.2); break;
    case 37: a = {a.x1 - w / 10, a.y1, a.x2 - w / 10, a.y2}; break;
    case 39: a = {a.x1 + w / 10, a.y1, a.x2 + w / 10, a.y2}; break;
    case 38: a = {a.x1, a.y1 + h / 10, a.x2, a.y2 + h / 10}; break;
    case 40: a = {a.x1, a.y1 - h / 10, a.x2, a.y2 - h / 10}; break;
    default: return;
  }
  cb_->setViewArea(a);
  cb_->reDraw();
  cb_->setFocus();
}

// Sets the tick of a storey by its index. False means that the storey has no row or that its box
// is locked; nothing is changed then.
bool frmFileUnion::tick(int floor, bool on) {
  QTableWidgetItem* box = vasFloorInf_->item(rowOfFloor(floor), 3);
  if (!box || !(box->flags() & Qt::ItemIsUserCheckable)) return false;
  box->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  return true;
}

void frmFileUnion::SetUnionEnabled(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{vasFloorInf_, cmdCopyData_, cmdViewEdit_, cmdCancel_})
    w->setEnabled(on);
}

void frmFileUnion::copyData() {
  std::vector<int> floors;
  // The rows are read from the top, so the storeys are passed highest first: ticks in rows 1 and 3
  // of 5 give storeys 3 and 1.
  for (int r = 0; r < vasFloorInf_->rowCount(); ++r)
    if (QTableWidgetItem* box = vasFloorInf_->item(r, 3); box && box->checkState() == Qt::Checked)
      floors.push_back(floorOfRow(r));
  // Kept because FormInitialize moves the mark back to the current storey.
  const int activeRow = vasFloorInf_->currentRow();
  progressSeen_.clear();
  bool started = false;
  const bool done = session_.copy(floors, [&](const std::string& label, int percent) {
    // The status box appears with the first progress report, so a copy that ends without reporting
    // never shows it or disables the controls.
    if (!started) {
      started = true;
      SetUnionEnabled(false);
      picStatus_->show();
      picStatus_->raise();
      picStatus_->adjustSize();
      picStatus_->resize(std::max(picStatus_->width(), 420), picStatus_->height());
      // Centred by hand: in a dialog 900 wide, a box of 420 starts at 240.
      picStatus_->move((width() - picStatus_->width()) / 2, (height() - picStatus_->height()) / 2);
    }
    if (!label.empty()) lblStatus_->setText(QString::fromStdString(label));
    progressBar_->setValue(percent);
    progressSeen_.push_back(percent);
    // The copy runs on this thread, so events are handled here to repaint the box. User input is
    // left out, so no click can start a second copy inside this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  // If the copy did not go through, the rows and the ticks stay as they are, so the user can start
  // it again.
  if (done) {
    FormInitialize();
    if (activeRow >= 0) selectRow(activeRow);
  }
  // Runs on both outcomes, so the controls are usable again after a copy that did not go through.
  SetUnionEnabled(true);
  picStatus_->hide();
}

void registerPlanUnionDialog(commands::CommandContext& commandContext, QWidget* window) {
  // The hooks capture this reference and the window pointer, so both must outlive the registered
  // command.
  model::EditorContext& context = commandContext.editor;
  commands::file::UnionHooks hooks;
  hooks.choosePlan = [window](const std::string& title, const std::string& filter,
                              const std::string& folder) -> std::optional<std::string> {
    const QString path = ui::dialogs().openFile({QString::fromStdString(title), QString::fromStdString(folder), QString(),
                                                 QString::fromStdString(filter), window});
    // An empty path means that no file was chosen and is passed on as nullopt.
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
  };
  hooks.showDialog = [window](commands::file::UnionSession& session) {
    ui::dialogs().run<int>(QStringLiteral("frmFileUnion"), [&] {
      // The dialog lives only for this call, while the session belongs to the caller and is still
      // there afterwards.
      frmFileUnion dialog(session, window);
      return dialog.exec();
    });
  };
  hooks.floorShown = [&context] { commands::chgCurFloor(context); };
  commandContext.planUnion = std::make_shared<const commands::file::UnionHooks>(std::move(hooks));
  commands::file::registerUnionCommand(commandContext);
}

}  // namespace planeditor::shell::dialogs
