#pragma once
// Frm_L10_H2 ("階段リスト一覧"): the stairs list's overview over the sheet Frm_L10, which stays
// loaded and hidden behind it: the marks as a list and four cards a page (number, SEQ, mark,
// storeys, the section sketch, the flight's tread, riser and thickness, the landing's thickness
// and both bar layers).
#include <optional>
#include <vector>

#include "estimator/lists/common/screens/card_page.h"
#include "estimator/lists/common/screens/list_overview.h"
#include "estimator/lists/stairs/stair_overview.h"

namespace estimator::lists::stairs::screens {

class Frm_L10;

// The four cards in two rows of two; a click on a card of the sheet reports its number.
class StairCardPage : public common::screens::ListCardPage {
  Q_OBJECT
 public:
  explicit StairCardPage(QWidget* parent = nullptr);
  void setCards(const std::vector<std::optional<StairCard>>* cards);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
  QRect cardRect(int k) const;  // card k, 0-3

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  const std::vector<std::optional<StairCard>>* cards_ = nullptr;
};

class Frm_L10_H2 : public common::screens::ListOverview {
  Q_OBJECT
 public:
  Frm_L10_H2(project::screens::ScreenContext& context, Frm_L10& sheet, QWidget* parent = nullptr);
  ~Frm_L10_H2() override;

  void Itiran() override;
  // Redraws the one card of the mark at the sheet's active row.
  void Itiran_Put();
  // The cards of the page, card 0 first; none past the sheet's last mark.
  const std::vector<std::optional<StairCard>>& cards() const { return cards_; }

  StairCardPage* PicDsp = nullptr;

 protected:
  std::vector<QStringList> listRows(const std::vector<std::u32string>& images) const override;

 private:
  std::optional<StairCard> cardAt(int firstRow);

  std::vector<std::optional<StairCard>> cards_;
};

}  // namespace estimator::lists::stairs::screens
