/*
 * Lists a run's steps as labels and uses each label's enabled state as the record of whether its
 * step is done, so no separate list has to be kept in line.
 */
#include "ui/services/steps_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace ui {

StepsWindow::StepsWindow(const QString& title, const QStringList& captions, int rows, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setWindowTitle(title);
  auto* grid = new QGridLayout(this);
  // The layout below divides by rows, so zero must not reach it.
  if (rows < 1) rows = 1;
  for (int i = 0; i < captions.size(); ++i) {
    auto* l = new QLabel(captions[i], this);
    l->setObjectName(QStringLiteral("Label1_%1").arg(i));
    // Fills column by column: with 9 rows, index 10 lands in row 1 of column 1.
    grid->addWidget(l, i % rows, i / rows);
    labels_.push_back(l);
  }
}

// An index out of range gives nullptr, which stepDone() ignores and isDone() reports as not done.
QLabel* StepsWindow::label(int index) const {
  return index >= 0 && index < count() ? labels_[size_t(index)] : nullptr;
}

void StepsWindow::stepDone(int index) {
  if (QLabel* l = label(index)) l->setEnabled(false);  // a disabled label is drawn grey
}

bool StepsWindow::isDone(int index) const {
  const QLabel* l = label(index);
  return l && !l->isEnabled();
}

void StepsWindow::showForRun() {
  if (dismissed_) return;
  if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().topLeft());
  show();
}

void StepsWindow::closeEvent(QCloseEvent* event) {
  dismissed_ = true;
  hide();
  event->ignore();  // the run still owns the window
}

}  // namespace ui
