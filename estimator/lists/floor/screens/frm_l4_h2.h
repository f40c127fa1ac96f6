#pragma once
// Frm_L4_H2 ("床一般リスト一覧"): the general floor list's overview: the marks of the sheet Frm_L4,
// which stays loaded and hidden behind it, as a list and nine cards a page (number, SEQ, mark,
// storeys, the section picture with its bars, slab-kind overlay and thicknesses, the bar
// pattern).
#include <QRectF>
#include <QWidget>
#include <optional>
#include <vector>

#include "estimator/lists/common/screens/card_page.h"
#include "estimator/lists/common/screens/list_overview.h"
#include "estimator/lists/floor/floor_overview.h"

class QPainter;

namespace estimator::lists::floor::screens {

class Frm_L4;

// The nine cards of a page; a click on a card with a mark reports its number.
class FloorCardPage : public common::screens::ListCardPage {
  Q_OBJECT
 public:
  explicit FloorCardPage(QWidget* parent = nullptr);
  void setCards(const std::vector<std::optional<FloorCard>>* cards);
  QSize sizeHint() const override;
  QRect cardRect(int k) const;  // card k, 0-8
  // Where card k draws its section picture, the thickness mark and text (厚), and a
  // cantilever's bracket and second thickness (厚２); an empty rect for what is not shown.
  struct Section {
    QRectF picture, mark, thickness, bracket, thickness2;
  };
  Section section(int k, const FloorCard& c) const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  void paintSection(QPainter& p, int k, const FloorCard& c) const;
  const std::vector<std::optional<FloorCard>>* cards_ = nullptr;
};

class Frm_L4_H2 : public common::screens::ListOverview {
  Q_OBJECT
 public:
  Frm_L4_H2(project::screens::ScreenContext& context, Frm_L4& sheet, QWidget* parent = nullptr);
  ~Frm_L4_H2() override;

  void Itiran() override;
  // Redraws only the card of the mark on the sheet's cursor row; the slot (1-9) it drew.
  int Itiran_Put();
  // The cards of the page, card 0 first; none past the sheet's last mark.
  const std::vector<std::optional<FloorCard>>& cards() const { return cards_; }

  FloorCardPage* PicDsp = nullptr;

 protected:
  std::vector<QStringList> listRows(const std::vector<std::u32string>& images) const override;

 private:
  std::vector<std::optional<FloorCard>> cards_;
};

}  // namespace estimator::lists::floor::screens
