/*
 * Builds a fixed-size frameless window, shows it centred and turns its first close into a single
 * finished signal.
 */
#include "estimator/app/startup/splash.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>


namespace estimator::app::startup {

namespace {

QLabel* line(const QString& text, int pointSize, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  QFont f = l->font();
  f.setPointSize(pointSize);
  l->setFont(f);
  l->setAlignment(Qt::AlignCenter);
  return l;
}

}  // namespace

Splash::Splash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName("Top_Menu");
  setWindowTitle("Top Menu");
  // Closing only hides the window; the object lives on until its owner deletes it.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(0, 64, 128));
  p.setColor(QPalette::WindowText, Qt::white);
  setPalette(p);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(40, 30, 40, 30);
  layout->addWidget(line("[ＲＣ数量積算システム]", 20, this));
  layout->addWidget(line("Ver.8.0", 12, this));
  layout->addWidget(line("建築積算システム", 14, this));
  layout->addSpacing(16);
  layout->addWidget(line("Vudadi", 9, this));
  // The layout's hint can only enlarge 480 by 260: a hint of 500 by 200 gives 500 by 260.
  setFixedSize(sizeHint().expandedTo(QSize(480, 260)));
}

void Splash::start() {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect g = screen->availableGeometry();
    // On an available area 1920 wide that starts at 0, a window 480 wide goes to x = 720.
    move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
  }
  show();
  // A monotonic clock: a start just before midnight still closes after two seconds.
  QTimer::singleShot(kSplashMilliseconds, this, &QWidget::close);
}

void Splash::closeEvent(QCloseEvent* event) {
  event->accept();
  // After a close by hand the timer still calls close, which brings another close event; the flag
  // keeps finished from going out twice.
  if (finished_) return;
  finished_ = true;
  emit finished();
}

}  // namespace estimator::app::startup
