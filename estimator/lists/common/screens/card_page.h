#pragma once
// The page of cards right of a list overview's mark list ("PicDsp"): a widget filled with the
// list's card colour that reports the mark of a card clicked. Each list draws its own cards.
#include <QColor>
#include <QWidget>

namespace estimator::lists::common::screens {

class ListCardPage : public QWidget {
  Q_OBJECT
 public:
  ListCardPage(QWidget* parent, const QColor& background);

 signals:
  // The mark (the list row) of the card clicked; not for a card past the last mark.
  void cardClicked(int mark);
};

}  // namespace estimator::lists::common::screens
