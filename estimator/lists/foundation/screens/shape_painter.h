#pragma once
// Paints a foundation shape drawing (foundation_shape.h) into a box: the outlines in black, the
// dimension lines with their names in blue, the highlighted one in red and bold.
#include <QPainter>
#include <QRectF>
#include <QWidget>
#include <string>

#include "estimator/lists/foundation/foundation_shape.h"

namespace estimator::lists::foundation::screens {

void paintFoundationShape(QPainter& p, const QRectF& box, const ShapeDrawing& drawing, const std::string& highlight = {},
                          bool labels = true);

// A widget showing one shape (the dialog's drawing, a shape button's face).
class FoundationShapeView : public QWidget {
  Q_OBJECT
 public:
  explicit FoundationShapeView(QWidget* parent = nullptr);
  void setEntry(int entry);
  void setHighlight(const std::string& dimension);
  int entry() const { return drawing_.entry; }
  const ShapeDrawing& drawing() const { return drawing_; }
  QSize sizeHint() const override { return {240, 200}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  ShapeDrawing drawing_;
  std::string highlight_;
};

}  // namespace estimator::lists::foundation::screens
