#pragma once
// Frm_L14_H2 ("パラペットリスト一覧"): the parapet list's overview over the sheet Frm_L14, which
// stays loaded and hidden behind it: the marks as a list and ten cards a page (number, SEQ,
// mark, storeys, the section by shape, the thickness, the height and the outer vertical bars).
#include <optional>
#include <vector>

#include "estimator/lists/common/screens/card_overview.h"
#include "estimator/lists/parapet/parapet_overview.h"

namespace estimator::lists::parapet::screens {

class Frm_L14;

// The ten cards in two rows of five, the legend left of each row.
class ParapetCardPage : public common::screens::CardsOf<ParapetCard> {
 public:
  explicit ParapetCardPage(QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
  QRect cardRect(int k) const override;  // card k, 0-9

 protected:
  void paintEvent(QPaintEvent*) override;
};

class Frm_L14_H2
    : public common::screens::TwoRowCardOverview<ParapetCard, ParapetCardPage, kParapetCardsPerPage, parapetCard> {
  Q_OBJECT
 public:
  Frm_L14_H2(project::screens::ScreenContext& context, Frm_L14& sheet, QWidget* parent = nullptr);
  ~Frm_L14_H2() override;

 protected:
  std::vector<QStringList> listRows(const std::vector<std::u32string>& images) const override;
};

}  // namespace estimator::lists::parapet::screens
