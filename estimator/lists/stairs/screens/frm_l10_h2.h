#pragma once
// Frm_L10_H2 ("階段リスト一覧"): the stairs list's overview over the sheet Frm_L10, which stays
// loaded and hidden behind it: the marks as a list and four cards a page (number, SEQ, mark,
// storeys, the section sketch, the flight's tread, riser and thickness, the landing's thickness
// and both bar layers).
#include <optional>
#include <vector>

#include "estimator/lists/common/screens/card_overview.h"
#include "estimator/lists/stairs/stair_overview.h"

namespace estimator::lists::stairs::screens {

class Frm_L10;

// The four cards in two rows of two.
class StairCardPage : public common::screens::CardsOf<StairCard> {
 public:
  explicit StairCardPage(QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
  QRect cardRect(int k) const override;  // card k, 0-3

 protected:
  void paintEvent(QPaintEvent*) override;
};

class Frm_L10_H2 : public common::screens::TwoRowCardOverview<StairCard, StairCardPage, kStairCardsPerPage, stairCard> {
  Q_OBJECT
 public:
  Frm_L10_H2(project::screens::ScreenContext& context, Frm_L10& sheet, QWidget* parent = nullptr);
  ~Frm_L10_H2() override;

 protected:
  std::vector<QStringList> listRows(const std::vector<std::u32string>& images) const override;
};

}  // namespace estimator::lists::stairs::screens
