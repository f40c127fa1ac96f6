/*
 * Lets the user choose the elements to import from a plan and what is kept of their present
 * take-off rows, then runs the import. Loaded previews are cached by the address of their
 * ClearingElement, and shown_ points to the one in the grid. Ticks made by hand exist only in the
 * grid until keepTicks copies them, so actions that leave or change the preview pass through
 * hidePreview or keepTicks first. The import calls back to clear the old rows, choosing a mode per
 * element. Previews it did not use up are dropped when the dialog is cancelled or destroyed.
 */
#include "estimator/takeoff/plan_import/screens/frm_cad_list.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "estimator/plan_link/import/import_run.h"
#include "estimator/plan_link/screens/frm_cad_help.h"
#include "estimator/plan_link/screens/frm_cad_list_sub.h"
#include "estimator/plan_link/screens/frm_cad_list_sub2.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "ui/grid/grid.h"
#include "ui/services/message_service.h"

namespace estimator::takeoff::plan_import::screens {

namespace imp = plan_link::import;
using plan_link::screens::Frm_CAD_HELP;
using plan_link::screens::Frm_CAD_List_Sub;

namespace {

// In the order of the import flags: index i here, in the widget arrays and in the flag string
// stands for flag i + 1.
constexpr const char* kCaptions[] = {"基礎", "柱", "梁", "床", "壁", "階段", "ﾊﾟﾗ", "増打"};
constexpr std::size_t kFloor = imp::kFlagYuka - 1;
constexpr std::size_t kThickening = imp::kFlagMashiuchi - 1;
constexpr int kFirstCell = 3;  // the tick and the row number come first

// Restores the cursor on each way out of its scope, exceptions included. Override cursors stack in
// Qt, so each set needs its own restore.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The import's steps go from 0 to 100; a deletion through a preview's rows counts the rows.
class DialogProgress : public imp::ImportProgress, public ClearingProgress {
 public:
  // One object serves both the import and the clearing it calls back for, so the two share a label
  // and a bar.
  DialogProgress(QLabel* label, QProgressBar* bar) : label_(label), bar_(bar) {}
  void status(const std::string& text) override {
    label_->setText(QString::fromStdString(text));
    // The work runs on the interface's own thread, so the label and bar repaint only when events
    // are let through. Clicks come through as well, which is why setBusy disables the controls
    // beforehand.
    QApplication::processEvents();
  }
  void progress(int value) override { show(value, 100); }
  void deleting(const std::string& text) override { status(text); }
  void rows(int done, int total) override { show(done, total); }

 private:
  void show(int value, int maximum) {
    // The maximum switches between 100 and the number of preview rows. A maximum of 0, which Qt
    // shows as a bar without end, does not arise, because clearElement reports rows only for a
    // preview that has some.
    if (bar_->maximum() != maximum) bar_->setRange(0, maximum);
    bar_->setValue(value);
    QApplication::processEvents();
  }

  QLabel* label_;
  QProgressBar* bar_;
};

}  // namespace

Frm_CAD_List::Frm_CAD_List(platform::db::Connection& project, std::filesystem::path setFolder, const QString& setName, QWidget* parent)
    : QDialog(parent), project_(project), setFolder_(std::move(setFolder)), setName_(setName) {
  setObjectName(QStringLiteral("Frm_CAD_List"));
  setWindowTitle(QStringLiteral("伏図データ取込 [") + setName + "]");
  Label3 = new QLabel(QStringLiteral("伏図から取り込む部位と条件を選択して下さい．"), this);
  Lbl_FdNm = new QLabel(setName, this);

  auto* elements = new QGridLayout;
  for (std::size_t i = 0; i < kElements; ++i) {
    Check1[i] = new QCheckBox(QString::fromUtf8(kCaptions[i]), this);
    Check1[i]->setChecked(true);
    Check1[i]->setMinimumWidth(60);
    Frame1[i] = new QWidget(this);
    // Radio buttons exclude each other within one parent, so each element's pair needs its own
    // Frame1.
    clearAll[i] = new QRadioButton(QStringLiteral("拾いデータをすべてクリアして取り込み"), Frame1[i]);
    keepProtected[i] = new QRadioButton(QStringLiteral("保護データを残して取り込み"), Frame1[i]);
    keepProtected[i]->setChecked(true);
    ComBui[i] = new QPushButton(QStringLiteral("指示"), Frame1[i]);
    auto* row = new QHBoxLayout(Frame1[i]);
    row->setContentsMargins(0, 0, 0, 0);
    auto* options = new QVBoxLayout;
    options->setSpacing(0);
    options->addWidget(clearAll[i]);
    options->addWidget(keepProtected[i]);
    row->addLayout(options, 1);
    row->addWidget(ComBui[i]);
    notImported[i] = new QLabel(QStringLiteral("伏図から取り込みしない"), this);
    notImported[i]->setVisible(false);
    // As tall as the options it stands in for: unticking a kind moves no row under the mouse.
    notImported[i]->setMinimumHeight(Frame1[i]->sizeHint().height());
    auto* cell = new QHBoxLayout;
    cell->addWidget(Frame1[i], 1);
    cell->addWidget(notImported[i], 1);
    elements->addWidget(Check1[i], static_cast<int>(i), 0);
    elements->addLayout(cell, static_cast<int>(i), 1);
    // clicked comes only from the user, not from setChecked. Code that sets a check box itself
    // therefore calls checkClicked afterwards.
    connect(Check1[i], &QCheckBox::clicked, this, [this, i] { checkClicked(i); });
    connect(clearAll[i], &QRadioButton::clicked, this, [this] { hidePreview(); });
    connect(keepProtected[i], &QRadioButton::clicked, this, [this] { hidePreview(); });
    connect(ComBui[i], &QPushButton::clicked, this, [this, i] { showPreview(i); });
  }

  SSPanel1 = new QWidget(this);
  Label2 = new QLabel(QStringLiteral("残したいデータをチェックして下さい."), SSPanel1);
  const char* ticks[] = {"全選択", "全解除", "▲", "▼"};
  auto* tickRow = new QHBoxLayout;
  tickRow->addWidget(Label2, 1);
  for (int b = 0; b < 4; ++b) {
    ComChk[static_cast<std::size_t>(b)] = new QPushButton(QString::fromUtf8(ticks[b]), SSPanel1);
    tickRow->addWidget(ComChk[static_cast<std::size_t>(b)]);
    // The button's number is the command tick understands: 0 all, 1 none, 2 upwards, 3 downwards.
    connect(ComChk[static_cast<std::size_t>(b)], &QPushButton::clicked, this, [this, b] { tick(b); });
  }
  previewGrid = new ui::Grid(SSPanel1);
  previewGrid->setObjectName(QStringLiteral("previewGrid"));
  auto* panel = new QVBoxLayout(SSPanel1);
  panel->setContentsMargins(0, 0, 0, 0);
  panel->addLayout(tickRow);
  panel->addWidget(previewGrid, 1);
  SSPanel1->setMinimumWidth(560);
  SSPanel1->setVisible(false);

  Command1 = new QPushButton(QStringLiteral("実行"), this);
  Command2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  Command3 = new QPushButton(QStringLiteral("ｵﾌﾟｼｮﾝ"), this);
  Command4 = new QPushButton(QStringLiteral("注意事項"), this);
  Command5 = new QPushButton(QStringLiteral("条件設定"), this);
  connect(Command1, &QPushButton::clicked, this, [this] { run(); });
  connect(Command2, &QPushButton::clicked, this, [this] { reject(); });
  connect(Command3, &QPushButton::clicked, this, [this] { openConditions(); });
  // The preview is hidden first so that its ticks are stored before another dialog opens.
  connect(Command5, &QPushButton::clicked, this, [this] {
    hidePreview();
    plan_link::screens::openThickeningConditions(this, plan_link::screens::projectStandards(project_), shell::ui_bridge::messagePrompt());
  });
  connect(Command4, &QPushButton::clicked, this, [this] {
    Frm_CAD_HELP help(this);
    help.exec();
  });
  Lbl_Run = new QLabel(this);
  PBar1 = new QProgressBar(this);
  PBar1->setRange(0, 100);
  Lbl_Run->setVisible(false);
  PBar1->setVisible(false);

  auto* left = new QVBoxLayout;
  auto* title = new QHBoxLayout;
  title->addWidget(Label3, 1);
  title->addWidget(Lbl_FdNm);
  left->addLayout(title);
  left->addLayout(elements);
  left->addStretch(1);
  left->addWidget(Lbl_Run);
  left->addWidget(PBar1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command3, Command5, Command4}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  left->addLayout(buttons);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addWidget(SSPanel1, 1);

  // If the options cannot be read, the error is shown and the dialog still opens, with floorDest_
  // at its initial value.
  try {
    floorDest_ = imp::Option_Read(project_).floorDest;
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
}

// Needed after accept as well: previews of elements that were not imported still fill their work
// tables then. After reject the map is already empty and nothing happens.
Frm_CAD_List::~Frm_CAD_List() { dropPreviews(); }

// Returns an entry of the static table, so its address can serve as a key. For the floor, the
// entry changes with floorDest_.
const ClearingElement& Frm_CAD_List::element(std::size_t i) const {
  return clearingElement(static_cast<int>(i) + 1, floorDest_);
}

// The ticks have to be read before shown_ is cleared, because keepTicks does nothing without it.
// The loaded rows stay cached.
void Frm_CAD_List::hidePreview() {
  keepTicks();
  SSPanel1->setVisible(false);
  shown_ = nullptr;
}

void Frm_CAD_List::keepTicks() {
  if (!shown_) return;
  auto& rows = previews_[shown_];
  // Grid rows count from 1 and the tick is in column 1, so rows[0] is read from grid row 1.
  for (std::size_t r = 0; r < rows.size(); ++r) rows[r].keep = previewGrid->text(static_cast<int>(r) + 1, 1) == "1";
}

void Frm_CAD_List::checkClicked(std::size_t i) {
  hidePreview();
  const bool on = Check1[i]->isChecked();
  Frame1[i]->setVisible(on);
  notImported[i]->setVisible(!on);
  // The tie between floor and thickening below holds only for floors taken one by one.
  if (floorDest_ != 0) return;
  // floors one by one leave their build-up rows to the thickening step
  if (i == kFloor && on && !Check1[kThickening]->isChecked()) {
    // Ticking the floor ticks the thickening too. The call that follows updates its frame and ends
    // there, since a ticked thickening meets neither condition.
    Check1[kThickening]->setChecked(true);
    checkClicked(kThickening);
  } else if (i == kThickening && !on && Check1[kFloor]->isChecked()) {
    // Unticking the thickening while the floor is ticked is taken back: the box is set again, and
    // the second call brings its options back into view.
    ui::info(QStringLiteral("床一本拾い取込時は増打取込も選択してください。"));
    Check1[kThickening]->setChecked(true);
    checkClicked(kThickening);
  }
}

void Frm_CAD_List::showPreview(std::size_t i) {
  hidePreview();
  // This has to stay a reference: its address is the key in previews_, and a copy would never be
  // found again.
  const auto& e = element(i);
  // Loaded once. Pressing the button again shows the cached rows with the ticks they had.
  if (!previews_.count(&e)) {
    try {
      // Asked before loading, so a refusal comes before any work table is filled.
      if (e.previewRefusal)
        if (const auto refusal = e.previewRefusal(project_)) {
          ui::messages().show({QString(), QString::fromStdString(*refusal), ui::Icon::Critical});
          return;
        }
    } catch (const std::exception& ex) {
      shell::ui_bridge::dbError(ex);
      return;
    }
    WaitCursor wait;
    setBusy(true);
    try {
      // The right side is evaluated before the entry is made, so a load that throws leaves no
      // entry. The count test below relies on that to tell failure from an empty result.
      previews_[&e] = loadPreview(project_, e);
    } catch (const std::exception& ex) {
      shell::ui_bridge::dbError(ex);
    }
    setBusy(false);
    if (!previews_.count(&e)) return;
  }
  const auto& rows = previews_[&e];
  // An empty result stays cached, so pressing again repeats the message without another load.
  if (rows.empty()) {
    ui::info(QString::fromUtf8(e.noData));
    return;
  }
  const auto headings = previewHeadings(e);
  const bool kinds = e.tables.size() > 1;
  // The tick and the number take two columns, then come the headings and, for two tables, the
  // kind: the slab data has 2 + 5 + 1 = 8.
  const int columns = kFirstCell - 1 + static_cast<int>(headings.size()) + (kinds ? 1 : 0);
  previewGrid->setColumnCount(columns);
  previewGrid->setRowCount(static_cast<int>(rows.size()));
  ui::CellStyle check;
  check.kind = ui::CellKind::Check;
  // Only the tick column can be edited; the text columns after it are locked.
  previewGrid->setColumnStyle(1, check);
  ui::CellStyle text;
  text.kind = ui::CellKind::Text;
  text.locked = true;
  text.maxLength = 0;
  text.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  for (int c = 2; c <= columns; ++c) previewGrid->setColumnStyle(c, text);
  previewGrid->setHeaderText(1, QStringLiteral("残す"));
  previewGrid->setHeaderText(2, QStringLiteral("No"));
  previewGrid->setColumnWidthChars(1, 4);
  previewGrid->setColumnWidthChars(2, 5);
  int c = kFirstCell;
  // The kind takes the first cell column, and the shared counter moves the headings one to the
  // right. The rows below are filled by the same rule.
  if (kinds) previewGrid->setHeaderText(c++, QStringLiteral("種類"));
  for (const auto& h : headings) {
    previewGrid->setHeaderText(c, QString::fromStdString(h));
    previewGrid->setColumnWidthChars(c++, h == "ＳＥＱ" ? 5 : 10);
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int row = static_cast<int>(r) + 1;
    // The texts "1" and "0" are what keepTicks reads back from the grid.
    previewGrid->setText(row, 1, rows[r].keep ? QStringLiteral("1") : QStringLiteral("0"));
    previewGrid->setText(row, 2, QString::number(row));
    int cell = kFirstCell;
    if (kinds) previewGrid->setText(row, cell++, rows[r].table == "礎版拾い" ? QStringLiteral("礎版") : QStringLiteral("ｽﾗﾌﾞ"));
    for (const auto& v : rows[r].cells) previewGrid->setText(row, cell++, QString::fromStdString(v));
  }
  // Set only once the grid is filled. After an early return above nothing counts as shown, so
  // keepTicks cannot read another element's ticks into these rows.
  shown_ = &e;
  SSPanel1->setVisible(true);
}

void Frm_CAD_List::tick(int button) {
  if (!shown_) return;
  // Ticks made by hand are fetched first: tickUp and tickDown stop at them, and writing the column
  // back would otherwise lose them.
  keepTicks();
  auto& rows = previews_[shown_];
  // The grid's row counts from 1 and the tick functions expect an index from 0.
  const int active = previewGrid->activeCell().row - 1;
  if (button == 0 || button == 1)
    for (auto& r : rows) r.keep = button == 0;
  else if (button == 2)
    tickUp(rows, active);
  else if (button == 3)
    tickDown(rows, active);
  for (std::size_t r = 0; r < rows.size(); ++r) previewGrid->setText(static_cast<int>(r) + 1, 1, rows[r].keep ? "1" : "0");
}

void Frm_CAD_List::openConditions() {
  hidePreview();
  Frm_CAD_List_Sub sub(project_, this);
  sub.exec();
  // Called however the sub-dialog was closed; its own flag tells whether the destination changed.
  conditionsClosed(sub.floorDest(), sub.floorDestChanged());
}

void Frm_CAD_List::conditionsClosed(int floorDest, bool changed) {
  // The old preview has to be found and dropped before floorDest_ changes, because element() would
  // afterwards return the other floor entry and the old work tables would stay filled.
  if (changed && floorDest != floorDest_) {
    // the floor preview is read again from the other destination's tables
    const auto& old = element(kFloor);
    if (previews_.count(&old)) {
      discardPreview(project_, old);
      previews_.erase(&old);
    }
    floorDest_ = floorDest;
  }
  // Checked even when nothing changed. A switch to floors one by one can leave the floor ticked
  // without the thickening, which checkClicked would not have allowed in that setting.
  if (floorDest_ == 0 && Check1[kFloor]->isChecked() && !Check1[kThickening]->isChecked()) {
    Check1[kThickening]->setChecked(true);
    checkClicked(kThickening);
  }
}

void Frm_CAD_List::setBusy(bool busy) {
  // Disabling the buttons does not stop Esc or the window's close button, so reject looks at this
  // flag.
  busy_ = busy;
  for (QWidget* w : {static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command2), static_cast<QWidget*>(Command3),
                     static_cast<QWidget*>(Command4), static_cast<QWidget*>(Command5), SSPanel1})
    w->setEnabled(!busy);
  for (std::size_t i = 0; i < kElements; ++i) {
    Check1[i]->setEnabled(!busy);
    Frame1[i]->setEnabled(!busy);
  }
}

void Frm_CAD_List::run() {
  hidePreview();
  if (ui::messages().show({QString(), QStringLiteral("指定した条件で拾いデータを自動作成します。よろしいですか？"), ui::Icon::Information,
                           ui::Buttons::YesNo}) != ui::Answer::Yes)
    return;
  // One character per element in flag order: columns and walls alone give "01001000".
  std::string flags;
  for (QCheckBox* c : Check1) flags += c->isChecked() ? '1' : '0';
  if (flags == "00000000") {
    ui::info(QStringLiteral("取込みする部位を１つ以上チェックして下さい."));
    return;
  }
  WaitCursor wait;
  setBusy(true);
  Lbl_Run->setVisible(true);
  PBar1->setVisible(true);
  DialogProgress progress(Lbl_Run, PBar1);
  progress.status("伏図データ取込み中");
  progress.progress(0);

  imp::ImportRequest request;
  request.setFolder = setFolder_;
  request.setName = setName_.toStdString();
  request.flags = flags;
  // Goes by the flags handed to it, not by the check boxes. The captured progress object lives
  // until run returns.
  request.clearRows = [this, &progress](platform::db::Connection& conn, const std::string& chosen) {
    for (std::size_t i = 0; i < kElements; ++i) {
      if (!imp::flagOn(chosen, static_cast<int>(i) + 1)) continue;
      const auto& e = element(i);
      const auto loaded = previews_.find(&e);
      // Clearing everything wins over a loaded preview. With the other option, a preview that was
      // loaded makes its ticks decide, even if it is hidden by now; without one, the protected
      // rows are kept.
      const ClearMode mode = clearAll[i]->isChecked()         ? ClearMode::All
                             : loaded != previews_.end()     ? ClearMode::KeepTicked
                                                             : ClearMode::KeepProtected;
      // In this mode clearElement does not touch the work tables, so those filled by the preview
      // are emptied here.
      if (mode == ClearMode::All && loaded != previews_.end()) discardPreview(conn, e);
      clearElement(conn, e, mode, loaded != previews_.end() ? loaded->second : std::vector<PreviewRow>{}, &progress);
    }
  };
  outcome_ = imp::CadData_In(project_, request, shell::ui_bridge::messagePrompt(), progress);
  // Only previews of imported elements are forgotten. The others, and all of them if the import
  // did not finish, stay in the map so that the destructor still empties their work tables.
  if (outcome_.done) {
    // the work tables the import rebuilt from are empty now
    for (auto it = previews_.begin(); it != previews_.end();)
      it = imp::flagOn(outcome_.flags, it->first->flag) ? previews_.erase(it) : std::next(it);
  }
  Lbl_Run->setVisible(false);
  PBar1->setVisible(false);
  setBusy(false);
  if (outcome_.done) ui::info(QStringLiteral("伏図データ取込み終了"));
  // The dialog closes whether or not the import finished; only the closing message depends on it.
  accept();
}

// Each preview has its own try, so one failure does not keep the rest from being emptied. The
// destructor also calls this, and a database exception must not leave it.
void Frm_CAD_List::dropPreviews() {
  for (const auto& [e, rows] : previews_) {
    try {
      discardPreview(project_, *e);
    } catch (const std::exception& ex) {
      shell::ui_bridge::dbError(ex);
    }
  }
  previews_.clear();
}

void Frm_CAD_List::reject() {
  // Events are processed while loading and importing, so a close request can arrive in the middle
  // of the work; it is ignored until setBusy(false).
  if (busy_) return;
  dropPreviews();
  QDialog::reject();
}

}  // namespace estimator::takeoff::plan_import::screens
