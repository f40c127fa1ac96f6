#pragma once
// One typed character (or another step on a sheet) timed with the repaint it posts: the key
// press and release, then the posted events (the sheet's update requests and the paint they
// bring) processed until none is left. The sheet's viewport must have been painted, or the time covers no repaint.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <chrono>

#include "ui/testing/typing.h"

namespace bench {

class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* w) : w_(w) { w_->installEventFilter(this); }
  ~PaintCounter() override { w_->removeEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }

 private:
  QWidget* w_;
};

struct TypedCharacter {
  double ms = 0;
  bool repainted = false;
};

// Runs the step, then the posted events (the view's update requests and the paint they bring)
// until none is left: the step's time with its repaint.
template <class Step>
inline TypedCharacter withRepaint(QAbstractScrollArea* view, Step&& step) {
  PaintCounter counter(view->viewport());
  const auto start = std::chrono::steady_clock::now();
  step();
  // Until idle: a paint may post further updates (the row heights, the scroll bars).
  for (int round = 0; round < 8; ++round) {
    const int before = counter.paints;
    QApplication::sendPostedEvents();
    QApplication::processEvents(QEventLoop::AllEvents);
    if (round > 0 && counter.paints == before) break;
  }
  TypedCharacter out;
  out.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  out.repainted = counter.paints > 0;
  return out;
}

inline TypedCharacter typeWithRepaint(const QString& ch, QAbstractScrollArea* view) {
  return withRepaint(view, [&] { ui::typeText(ch, view); });
}

}  // namespace bench
