/*
 * Shows the stock length master as bands of a limit and a rounding step, with a minimum and a
 * maximum below them, and saves it on closing. The values stay text on this side: showForm() puts
 * a StockLengthForm into the boxes and form() reads one back, while the functions that read, tidy,
 * check and save work on that form. Leaving a box tidies its text through eventFilter() and
 * leaveBox(). checkEdits() does the same for the box that still has the focus before it tests the
 * whole form.
 */
#include "estimator/masters/screens/stock_length_screen.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/masters/grid_masters.h"
#include "ui/input/focus_ring.h"
#include "ui/services/message_service.h"

namespace estimator::masters::screens {

namespace {
using estimator::shell::window_helpers::qt;
}  // namespace

StockLengthScreen::StockLengthScreen(standards::screens::MasterConnections masters, QWidget* parent)
    : ui::EditScreen(QStringLiteral("Frm_TS_MS"), parent), masters_(std::move(masters)) {
  setWindowTitle(QStringLiteral("ＲＣ定尺マスターメンテナンス"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* title = new QLabel(QStringLiteral("ＲＣ定尺マスターメンテナンス"), this);
  QFont big = title->font();
  big.setPointSizeF(big.pointSizeF() * 1.4);
  big.setBold(true);
  title->setFont(big);
  top->addWidget(title);
  top->addStretch(1);
  Com_EXIT = new QPushButton(QStringLiteral("閉じる"), this);
  Com_EXIT->setObjectName(QStringLiteral("Com_EXIT"));
  Com_EXIT->setAutoDefault(false);
  Com_EXIT->setMinimumWidth(96);
  top->addWidget(Com_EXIT);
  layout->addLayout(top);

  // Only digits and the full stop can be typed.
  auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), this);
  // Every input box is made here, because the event filter installed on it is what brings its
  // focus changes to eventFilter(). A box made without it would never have its text tidied on
  // leaving.
  const auto box = [&](const QString& name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setValidator(digits);
    e->setAlignment(Qt::AlignRight);
    e->setMaxLength(7);
    e->setFixedWidth(90);
    e->installEventFilter(this);
    return e;
  };
  auto* bands = new QGroupBox(QStringLiteral("定尺換算値設定"), this);
  auto* grid = new QGridLayout(bands);
  for (int i = 0; i < kStockBands; ++i) {
    if (i == 0) {
      grid->addWidget(new QLabel(QStringLiteral("0.00ｍ"), bands), i, 0, Qt::AlignRight);
    } else {
      Label11[static_cast<std::size_t>(i - 1)] = new QLabel(bands);
      Label11[static_cast<std::size_t>(i - 1)]->setObjectName(QStringLiteral("Label11(%1)").arg(i - 1));
      grid->addWidget(Label11[static_cast<std::size_t>(i - 1)], i, 0, Qt::AlignRight);
    }
    grid->addWidget(new QLabel(QStringLiteral("＜ 鉄筋実長 ≦"), bands), i, 1);
    Text1[static_cast<std::size_t>(i)] = box(QStringLiteral("Text1(%1)").arg(i));
    grid->addWidget(Text1[static_cast<std::size_t>(i)], i, 2);
    grid->addWidget(new QLabel(QStringLiteral("ｍ  →"), bands), i, 3);
    Text2[static_cast<std::size_t>(i)] = box(QStringLiteral("Text2(%1)").arg(i));
    grid->addWidget(Text2[static_cast<std::size_t>(i)], i, 4);
    grid->addWidget(new QLabel(QStringLiteral("ｍ単位切上げ"), bands), i, 5);
  }
  grid->setColumnStretch(6, 1);
  layout->addWidget(bands);
  auto* range = new QGroupBox(QStringLiteral("鉄筋編集範囲設定"), this);
  auto* row = new QHBoxLayout(range);
  Text3 = box(QStringLiteral("Text3"));
  Text4 = box(QStringLiteral("Text4"));
  row->addWidget(Text3);
  row->addWidget(new QLabel(QStringLiteral("ｍ ≦ 鉄筋編集長さ ≦"), range));
  row->addWidget(Text4);
  row->addWidget(new QLabel(QStringLiteral("ｍ"), range));
  row->addStretch(1);
  layout->addWidget(range);
  layout->addStretch(1);
  resize(640, 420);
  // Only after all the boxes exist, since cycle() collects the member pointers as they stand. The
  // order is limit then step, band by band, with the minimum and maximum last.
  const std::vector<QLineEdit*> boxes = cycle();
  ui::FocusRing::serveOrder({boxes.begin(), boxes.end()});
  connect(Com_EXIT, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
}

StockLengthScreen::~StockLengthScreen() = default;

std::vector<QLineEdit*> StockLengthScreen::cycle() const {
  std::vector<QLineEdit*> all;
  for (int i = 0; i < kStockBands; ++i) {
    all.push_back(Text1[static_cast<std::size_t>(i)]);
    all.push_back(Text2[static_cast<std::size_t>(i)]);
  }
  all.push_back(Text3);
  all.push_back(Text4);
  return all;
}

// Takes the text exactly as typed; nothing is converted or tidied here.
StockLengthForm StockLengthScreen::form() const {
  StockLengthForm f;
  for (int i = 0; i < kStockBands; ++i) {
    f.limits[static_cast<std::size_t>(i)] = Text1[static_cast<std::size_t>(i)]->text().toStdString();
    f.steps[static_cast<std::size_t>(i)] = Text2[static_cast<std::size_t>(i)]->text().toStdString();
  }
  f.minimum = Text3->text().toStdString();
  f.maximum = Text4->text().toStdString();
  return f;
}

void StockLengthScreen::showForm(const StockLengthForm& f) {
  for (int i = 0; i < kStockBands; ++i) {
    Text1[static_cast<std::size_t>(i)]->setText(qt(f.limits[static_cast<std::size_t>(i)]));
    Text2[static_cast<std::size_t>(i)]->setText(qt(f.steps[static_cast<std::size_t>(i)]));
    // The last limit has no label, as no band starts after it.
    if (i < kStockBands - 1) Label11[static_cast<std::size_t>(i)]->setText(qt(f.limits[static_cast<std::size_t>(i)]) + QStringLiteral("ｍ"));
  }
  Text3->setText(qt(f.minimum));
  Text4->setText(qt(f.maximum));
}

// box.line is the band's index from 0 and counts only for a limit or a step.
QLineEdit* StockLengthScreen::boxOf(const StockBox& box) const {
  switch (box.kind) {
    case StockBox::Limit: return Text1[static_cast<std::size_t>(box.line)];
    case StockBox::Step: return Text2[static_cast<std::size_t>(box.line)];
    case StockBox::Minimum: return Text3;
    case StockBox::Maximum: return Text4;
  }
  return Text3;
}

// A limit goes through leaveLimit() with the whole form, because it can change the limits after it
// too. Any other box is tidied on its own by lengthText().
void StockLengthScreen::leaveBox(QLineEdit* box) {
  for (int i = 0; i < kStockBands; ++i)
    if (box == Text1[static_cast<std::size_t>(i)]) {
      StockLengthForm f = form();
      leaveLimit(f, i);
      // Only the limits change: the line's own and, for the open limit, those after it.
      for (int j = i; j < kStockBands; ++j) {
        // Box and label are rewritten together, so the next band's lower bound never shows an old
        // limit.
        Text1[static_cast<std::size_t>(j)]->setText(qt(f.limits[static_cast<std::size_t>(j)]));
        if (j < kStockBands - 1) Label11[static_cast<std::size_t>(j)]->setText(qt(f.limits[static_cast<std::size_t>(j)]) + QStringLiteral("ｍ"));
      }
      return;
    }
  box->setText(qt(lengthText(box->text().toStdString())));
}

bool StockLengthScreen::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box && event->type() == QEvent::FocusIn) {
    // Queued so that it runs after the mouse press that gave the focus; selecting at once would be
    // undone when that press places the cursor.
    QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
  } else if (box && event->type() == QEvent::FocusOut) {
    leaveBox(box);
  }
  return ui::Screen::eventFilter(watched, event);
}

bool StockLengthScreen::onLoad() {
  try {
    master_.emplace(masters_.standards());
    showForm(readStockLengths(*master_));
  } catch (const std::exception& e) {
    // Leaves no connection open behind a failed load, whether opening or reading failed.
    master_.reset();
    ui::messages().show({ui::kErrorTitle, qt(e.what()), ui::Icon::Critical});
    setLoadFailed(true);
    return false;
  }
  return true;
}

bool StockLengthScreen::checkEdits() {
  // Closing without leaving the box, by the window's own close button for instance, brings no
  // FocusOut, so its text is tidied here before the check. With the focus on a button the cast
  // gives null and nothing is done.
  if (QWidget* f = focusWidget(); auto* box = qobject_cast<QLineEdit*>(f)) leaveBox(box);
  if (const auto refusal = checkStockLengths(form())) {
    // boxOf() turns the refused position into its widget, so that the refusal names the box it
    // concerns.
    refuse({qt(refusal->text), boxOf(refusal->box)});
    return false;
  }
  return true;
}

// Reads the boxes once more; checkEdits() has to come first, as it tidies the last box and tests
// the values.
void StockLengthScreen::writeEdits() { saveStockLengths(*master_, form()); }

void StockLengthScreen::onUnload() { master_.reset(); }

}  // namespace estimator::masters::screens
