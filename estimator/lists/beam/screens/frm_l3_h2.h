#pragma once
// Frm_L3_H2 ("梁リスト一覧"): the beam list's overview: the marks of the sheet Frm_L3, which stays
// loaded and hidden behind it, as a list and four section cards a page (number, SEQ, mark,
// storeys, the arrangement of the span, the three zones' sections with their bars, the size, the
// bar and stirrup texts).
#include <QWidget>
#include <optional>
#include <vector>

#include "estimator/lists/beam/beam_overview.h"
#include "estimator/lists/common/screens/card_page.h"
#include "estimator/lists/common/screens/list_overview.h"

namespace estimator::lists::beam::screens {

class Frm_L3;

// The four cards of a page; a click on a card with a mark reports its number.
class BeamCardPage : public common::screens::ListCardPage {
  Q_OBJECT
 public:
  explicit BeamCardPage(QWidget* parent = nullptr);
  void setCards(const std::vector<std::optional<BeamCard>>* cards);
  QSize sizeHint() const override;
  QRect cardRect(int k) const;  // card k, 0-3
  // The section picture of zone `zone` of card k as drawn now (its left edge follows the
  // arrangement).
  QRect pictureRect(int k, int zone) const;


 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  const std::vector<std::optional<BeamCard>>* cards_ = nullptr;
};

class Frm_L3_H2 : public common::screens::ListOverview {
  Q_OBJECT
 public:
  Frm_L3_H2(project::screens::ScreenContext& context, Frm_L3& sheet, QWidget* parent = nullptr);
  ~Frm_L3_H2() override;

  void Itiran() override;
  const std::vector<std::optional<BeamCard>>& cards() const { return cards_; }

  BeamCardPage* PicDsp = nullptr;

 protected:
  std::vector<QStringList> listRows(const std::vector<std::u32string>& images) const override;

 private:
  std::vector<std::optional<BeamCard>> cards_;
};

}  // namespace estimator::lists::beam::screens
