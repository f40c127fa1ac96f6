#pragma once
// The stairs sections the overview's cards draw (and the dialog may): the plain stairs in
// section, or the "L" stairs (a flight, the landing, the turned flight in elevation); the flight
// slab with one or two bar lines, the landing slab with its bar dots.
#include <QPainter>
#include <QRect>
#include <QWidget>

namespace estimator::lists::stairs::screens {

struct StairSketch {
  bool lShape = false;
  bool flightSingle = false;   // one bar line in the flight slab
  bool landingSingle = false;  // four landing dots halfway, else eight in two rows
};

// The sketch fitted into `area`, drawn in twips (the dots' offset is in twips).
void paintStairSketch(QPainter& p, const QRect& area, const StairSketch& s);

// The sketch as a widget of the one-mark dialog.
class StairSketchView : public QWidget {
 public:
  explicit StairSketchView(QWidget* parent = nullptr) : QWidget(parent) {}
  void setSketch(const StairSketch& s) {
    sketch_ = s;
    update();
  }
  const StairSketch& sketch() const { return sketch_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  StairSketch sketch_;
};

}  // namespace estimator::lists::stairs::screens
