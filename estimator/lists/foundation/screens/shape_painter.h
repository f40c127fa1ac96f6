#pragma once
// Paints a foundation shape drawing (foundation_shape.h) into a box: the outlines in black, the
// dimension lines with their names in blue, the highlighted one in red and bold.
#include <QPainter>
#include <QPixmap>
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
  // A picture shown in place of the drawing (a face reading its pictures from a folder); a
  // null one shows the drawing again.
  void showPicture(const QPixmap& picture);
  int entry() const { return drawing_.entry; }
  const ShapeDrawing& drawing() const { return drawing_; }
  QSize sizeHint() const override { return {240, 200}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  ShapeDrawing drawing_;
  std::string highlight_;
  QPixmap picture_;
};

}  // namespace estimator::lists::foundation::screens
