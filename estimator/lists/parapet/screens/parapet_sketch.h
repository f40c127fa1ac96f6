#pragma once
// The parapet sections the overview's cards and the one-mark dialog draw, by card type
// (parapet_overview.h): the wall with its chins, the outer and inner vertical bar lines (the
// inner one left out for a single layer) and the horizontal bar line; shape D is a horizontal
// member with its horizontal bar line only.
#include <QPainter>
#include <QRect>
#include <QWidget>

namespace estimator::lists::parapet::screens {

void paintParapetSection(QPainter& p, const QRect& area, int type, bool single);

// The section as a widget of the one-mark dialog.
class ParapetSectionView : public QWidget {
 public:
  explicit ParapetSectionView(QWidget* parent = nullptr) : QWidget(parent) {}
  void setSection(int type, bool single) {
    type_ = type;
    single_ = single;
    update();
  }
  int type() const { return type_; }
  bool single() const { return single_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int type_ = 1;
  bool single_ = false;
};

}  // namespace estimator::lists::parapet::screens
