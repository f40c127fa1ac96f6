#pragma once
// The parapet sections the overview's cards and the one-mark dialog draw, by card type
// (parapet_overview.h): the wall with its chins, the outer and inner vertical bar lines (the
// inner one left out for a single layer) and the horizontal bar line; shape D is a horizontal
// member with its horizontal bar line only.
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QWidget>

namespace estimator::lists::parapet::screens {

// `instruction` (the vertical-bar instruction 1-3, 0: none) bends the bars' ends: 1 straight,
// 2 across the section, 3 across and back down; for shape D the horizontal bar's end.
void paintParapetSection(QPainter& p, const QRect& area, int type, bool single, int instruction = 0);
// The section on white in `area`; with an instruction its name ("2 高+巾") under the section.
void paintParapetPicture(QPainter& p, const QRect& area, int type, bool single, int instruction);

// The section as a widget (the one-mark dialog's, the simple face's); a picture given is shown
// in its place, fitted.
class ParapetSectionView : public QWidget {
 public:
  explicit ParapetSectionView(QWidget* parent = nullptr) : QWidget(parent) {}
  void setSection(int type, bool single, int instruction = 0) {
    type_ = type;
    single_ = single;
    instruction_ = instruction;
    picture_ = QPixmap();
    update();
  }
  void showPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
  }
  int type() const { return type_; }
  bool single() const { return single_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int type_ = 1;
  bool single_ = false;
  int instruction_ = 0;
  QPixmap picture_;  // null: drawn
};

}  // namespace estimator::lists::parapet::screens
