/*
 * Builds a progress box and shows it without blocking, so the caller can carry on with its own
 * work while the box stays on screen. The constructor lays out the bar above two text lines.
 * showWork then fills in the texts, sizes and centres the box, and forces a paint, because the
 * work that follows does not return to the event loop. Closing the box is left to the caller.
 */
#include "estimator/shell/dialogs/frm_repair_msg.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace estimator::shell::dialogs {

Frm_Repair_Msg::Frm_Repair_Msg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Frm_Repair_Msg"));
  setWindowTitle(QStringLiteral("実行中"));
  // A box that reports work in progress has nothing to close.
  setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
  Animation1 = new QProgressBar(this);
  Animation1->setObjectName(QStringLiteral("Animation1"));
  // An empty range (0 to 0) puts Qt's bar in its busy state, which moves without a progress value.
  Animation1->setRange(0, 0);
  Animation1->setTextVisible(false);
  Label1 = new QLabel(QStringLiteral("実行中"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setMinimumWidth(QFontMetrics(Label2->font()).horizontalAdvance(QString(40, QChar(0x3042))));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Animation1);
  layout->addWidget(Label1);
  layout->addWidget(Label2);
}

void Frm_Repair_Msg::showWork(const QString& caption, const QString& line1, const QString& line2) {
  setWindowTitle(caption);
  Label1->setText(line1);
  Label2->setText(line2);
  // The size must be settled before the move, because the centring below uses width() and
  // height().
  adjustSize();
  if (QScreen* s = parentWidget() && parentWidget()->screen() ? parentWidget()->screen() : QGuiApplication::primaryScreen()) {
    const QRect area = s->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  show();
  raise();
  // Painted now: the copy that follows keeps the event loop away for a while.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace estimator::shell::dialogs
