/*
 * Three dialogs that pass their results to the print run through the PrintState they hold by
 * reference, so the state must outlive them. The page range and the batch order dialogs run
 * modally through their Display functions and write their choices when confirmed. The progress
 * dialog is shown while the run goes on working; it gets its clicks only when M_Start or page lets
 * events through, and answers with the cancel flag that the run tests between pages.
 */
#include "estimator/output/print/screens/print_dialogs.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "ui/services/message_service.h"
#include "ui/services/progress_window.h"

namespace estimator::output::print::screens {

// --- Frm_PageSelect ---------------------------------------------------------------------------

Frm_PageSelect::Frm_PageSelect(PrintState& state, PrinterSetup setup, PagesOf pages, QWidget* parent)
    : QDialog(parent), state_(state), setup_(std::move(setup)) {
  setObjectName(QStringLiteral("Frm_PageSelect"));
  setWindowTitle(QStringLiteral("印刷"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  // Cancelled until confirm says otherwise, so the cancel button, Esc and closing the window need
  // no handling of their own.
  state_.pageSelectCancelled = true;
  auto* top = new QVBoxLayout(this);
  auto* box = new QGroupBox(QStringLiteral("印刷範囲"), this);
  auto* grid = new QVBoxLayout(box);
  Option1[0] = new QRadioButton(QStringLiteral("すべて"), box);
  Option1[1] = new QRadioButton(QStringLiteral("範囲指定"), box);
  grid->addWidget(Option1[0]);
  auto* row = new QHBoxLayout;
  row->addWidget(Option1[1]);
  Pstart = new QSpinBox(box);
  Pend = new QSpinBox(box);
  const int last = pages == PagesOf::Batch ? state_.batchPageCount : state_.toPage;
  // The caller sets fromPage and toPage before opening: with 1 and 12 for a report, both boxes run
  // from 1 to 12. std::max keeps the range valid when the end lies below the start.
  Pstart->setRange(state_.fromPage, std::max(state_.fromPage, state_.toPage));
  Pstart->setValue(state_.fromPage);
  Pend->setRange(state_.fromPage, std::max(state_.fromPage, last));
  Pend->setValue(last);
  row->addWidget(Pstart);
  row->addWidget(new QLabel(QStringLiteral("ページ目から"), box));
  row->addWidget(Pend);
  row->addWidget(new QLabel(QStringLiteral("ページ目まで"), box));
  grid->addLayout(row);
  top->addWidget(box);
  auto* buttons = new QHBoxLayout;
  OKButton = new QPushButton(QStringLiteral("ＯＫ"), this);
  CancelButton = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  buttons->addStretch();
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  top->addLayout(buttons);
  // Set before the connections below, as are the spin box values, so that filling the dialog does
  // not itself switch it to "範囲指定".
  choose(false);
  connect(Option1[0], &QRadioButton::clicked, this, [this] { choose(false); });
  connect(Option1[1], &QRadioButton::clicked, this, [this] { choose(true); });
  connect(Pstart, &QSpinBox::valueChanged, this, [this] { choose(true); });
  connect(Pend, &QSpinBox::valueChanged, this, [this] { choose(true); });
  connect(OKButton, &QPushButton::clicked, this, &Frm_PageSelect::confirm);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void Frm_PageSelect::choose(bool range) {
  // The radio buttons are connected by clicked, which setChecked does not emit, so this cannot
  // call choose again.
  Option1[range ? 1 : 0]->setChecked(true);
  Pstart->setEnabled(range);
  Pend->setEnabled(range);
}

void Frm_PageSelect::confirm() {
  if (Option1[1]->isChecked()) {
    // The ends may be entered in either order: 9 to 4 is stored as 4 to 9.
    state_.fromPage = std::min(Pstart->value(), Pend->value());
    state_.toPage = std::max(Pstart->value(), Pend->value());
  }
  // An empty setup function skips this step. The cancelled flag is still set here, so leaving the
  // dialog after a refused setup counts as cancelled.
  if (setup_ && !setup_(this)) return;  // the print setup cancelled: the page dialog stays
  state_.pageSelectCancelled = false;
  accept();
}

bool Frm_PageSelect::Display(PrintState& state, PrinterSetup setup, PagesOf pages, QWidget* parent) {
  Frm_PageSelect dialog(state, std::move(setup), pages, parent);
  dialog.exec();
  // The answer comes from the flag, not from exec; the constructor sets it anew for each call, so
  // an earlier result cannot leak in.
  return !state.pageSelectCancelled;
}

// --- Frm_PrintNo ------------------------------------------------------------------------------

Frm_PrintNo::Frm_PrintNo(PrintState& state, const std::array<bool, kReportCount>& ticked, QWidget* parent)
    : QDialog(parent), state_(state) {
  setObjectName(QStringLiteral("Frm_PrintNo"));
  setWindowTitle(QStringLiteral("印刷順設定"));
  auto* top = new QHBoxLayout(this);
  SS = new QTableWidget(0, 2, this);
  SS->setHorizontalHeaderLabels({QStringLiteral("帳票"), QStringLiteral("コード")});
  SS->setColumnHidden(1, true);
  SS->horizontalHeader()->setStretchLastSection(true);
  SS->setSelectionBehavior(QAbstractItemView::SelectRows);
  SS->setSelectionMode(QAbstractItemView::SingleSelection);
  SS->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SS->setMinimumSize(300, 360);
  // Rows follow the default order, not the order of ticking, and a ticked code that the default
  // order lacks gets no row. The hidden second column carries the code, which codes() reads back.
  for (int code : defaultBatchOrder()) {
    if (!ticked[static_cast<std::size_t>(code)]) continue;
    const int r = SS->rowCount();
    SS->insertRow(r);
    SS->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(printOrderCaption(code))));
    SS->setItem(r, 1, new QTableWidgetItem(QString::number(code)));
  }
  SS->setColumnWidth(0, 280);
  // A current row lets the arrows work at once. In an empty table currentRow is -1, which move
  // refuses.
  if (SS->rowCount() > 0) SS->setCurrentCell(0, 0);
  top->addWidget(SS);
  auto* side = new QVBoxLayout;
  up = new QPushButton(QStringLiteral("↑"), this);
  down = new QPushButton(QStringLiteral("↓"), this);
  side->addWidget(up);
  side->addWidget(down);
  side->addSpacing(20);
  side->addWidget(new QLabel(QStringLiteral("頁初期値"), this));
  imNumber1 = new QSpinBox(this);
  imNumber1->setRange(1, 9999);
  imNumber1->setValue(1);
  side->addWidget(imNumber1);
  side->addStretch();
  PRT_OK = new QPushButton(QStringLiteral("Ｏ Ｋ"), this);
  CANCEL = new QPushButton(QStringLiteral("キャンセル"), this);
  side->addWidget(PRT_OK);
  side->addWidget(CANCEL);
  top->addLayout(side);
  connect(up, &QPushButton::clicked, this, &Frm_PrintNo::moveUp);
  connect(down, &QPushButton::clicked, this, &Frm_PrintNo::moveDown);
  connect(PRT_OK, &QPushButton::clicked, this, &Frm_PrintNo::confirm);
  connect(CANCEL, &QPushButton::clicked, this, &QDialog::reject);
}

// Swaps the current row with its neighbour and keeps the moved report current, so repeated clicks
// carry it on. From row 2, move(-1) exchanges rows 2 and 1 and selects row 1; at either end
// nothing happens.
void Frm_PrintNo::move(int by) {
  const int r = SS->currentRow();
  const int to = r + by;
  if (r < 0 || to < 0 || to >= SS->rowCount()) return;
  SS->setUpdatesEnabled(false);
  for (int c = 0; c < 2; ++c) {
    // Items are taken out before they are set again, because the table owns its items and setItem
    // would delete one still in the target cell. Both columns move, or a caption would part from
    // its code.
    QTableWidgetItem* a = SS->takeItem(r, c);
    QTableWidgetItem* b = SS->takeItem(to, c);
    SS->setItem(r, c, b);
    SS->setItem(to, c, a);
  }
  SS->setCurrentCell(to, 0);
  SS->setUpdatesEnabled(true);
}

void Frm_PrintNo::moveUp() { move(-1); }
void Frm_PrintNo::moveDown() { move(1); }

// The print order is the table's rows from top to bottom.
std::vector<int> Frm_PrintNo::codes() const {
  std::vector<int> out;
  for (int r = 0; r < SS->rowCount(); ++r) out.push_back(SS->item(r, 1)->text().toInt());
  return out;
}

// The state is written only here, so cancelling keeps the earlier order and first page number. A
// table without rows stores an empty order.
void Frm_PrintNo::confirm() {
  state_.firstPageNo = imNumber1->value();
  state_.printOrder = codes();
  accept();
}

int Frm_PrintNo::Display(PrintState& state, const std::array<bool, kReportCount>& ticked, QWidget* parent) {
  Frm_PrintNo dialog(state, ticked, parent);
  // Zero means confirmed, so the result must not be read as a truth value for success.
  return dialog.exec() == QDialog::Accepted ? 0 : 1;
}

// --- Frm_ActProgress --------------------------------------------------------------------------

Frm_ActProgress::Frm_ActProgress(PrintState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint),
      state_(state) {
  // On top: the frame's modeless screens must not cover the pages' progress.
  setObjectName(QStringLiteral("Frm_ActProgress"));
  setWindowTitle(QStringLiteral("メッセージ"));
  auto* top = new QVBoxLayout(this);
  // Supplies bar, which M_Start and page use without a null check.
  top->addWidget(ui::progressGaugeFrame(this, bar));
  line1 = new QLabel(this);
  line1->setObjectName(QStringLiteral("Label6"));
  line2 = new QLabel(this);
  line2->setObjectName(QStringLiteral("Label5"));
  stopButton = new QPushButton(QStringLiteral("中止"), this);
  stopButton->setObjectName(QStringLiteral("Command1"));
  top->addWidget(line1);
  top->addWidget(line2);
  top->addWidget(stopButton, 0, Qt::AlignHCenter);
  setMinimumWidth(360);
  connect(stopButton, &QPushButton::clicked, this, &Frm_ActProgress::stop);
}

// May be called repeatedly on one dialog: a single report starts it with maximum 0 while
// formatting, then again with the page count. It leaves the cancel flag as it is.
void Frm_ActProgress::M_Start(const QString& caption, int maximum, bool stop) {
  line1->setText(caption);
  line2->clear();
  // At least 1, because Qt shows a range of 0 to 0 as a moving busy bar; with maximum 0 the bar
  // just stays empty.
  bar->setRange(0, std::max(1, maximum));
  bar->setValue(0);
  stopButton->setVisible(stop);
  stopButton->setEnabled(true);
  // The new report's name shows before its first page is made.
  QApplication::processEvents();
}

void Frm_ActProgress::page(int number) {
  line2->clear();
  // A number past the maximum leaves the bar where it stands: with 12 pages, 13 changes nothing.
  if (number >= 0 && number <= bar->maximum()) bar->setValue(number);
  // A click on "中止" is handled inside this call, so callers test the cancel flag right after page
  // returns.
  QApplication::processEvents();
}

void Frm_ActProgress::stop() {
  // Reached from within processEvents, so the run waits here until the question is answered.
  const ui::Answer a = ui::messages().show(
      {ui::kConfirmTitle, QStringLiteral("処理を中止しますか"), ui::Icon::None, ui::Buttons::YesNo});
  state_.cancel = a == ui::Answer::Yes;
  stopButton->setEnabled(!state_.cancel);
}

}  // namespace estimator::output::print::screens
