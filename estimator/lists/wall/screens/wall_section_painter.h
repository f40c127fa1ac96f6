#pragma once
// The wall's section as the cards and the one-mark dialog draw it: the two faces of the wall,
// its bar layers with five bars each at sixths of their height (one layer midway for single
// bars; a staggered first layer raised, with ties across), and the precast part of a full- or
// half-PC wall as a grey band on the outer face.
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QWidget>

#include "estimator/lists/wall/wall_overview.h"

namespace estimator::lists::wall::screens {

void paintWallSection(QPainter& p, const QRect& box, BarLayers layers, bool ties, int precast);
// The precast part alone (2 full PC, 3 half PC; nothing for any other kind).
void paintWallKind(QPainter& p, const QRect& box, int precast);

// The dialog's sketch: the layers of its ＳＷＴ box and the precast kind of its 壁種別 box.
class WallSectionView : public QWidget {
  Q_OBJECT
 public:
  explicit WallSectionView(QWidget* parent = nullptr);
  void setSection(BarLayers layers, int precast);
  // A picture shown in place of the sketch (a face reading its pictures from a folder); a null
  // one shows the sketch again.
  void showPicture(const QPixmap& picture);
  BarLayers layers() const { return layers_; }
  int precast() const { return precast_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  BarLayers layers_ = BarLayers::Double;
  int precast_ = 0;
  QPixmap picture_;
};

}  // namespace estimator::lists::wall::screens
