#pragma once
// The wall lists' overviews, twins on the list overview: Frm_L7_H2 ("壁リスト一覧") over the sheet
// Frm_L7 and Frm_L8_H2 ("地下壁リスト一覧") over Frm_L8, which stay loaded and hidden behind them:
// the marks as a list and ten cards a page (number, SEQ, mark, storeys, the section with its
// bar layers, the thickness, the four main-bar texts, and on the wall list the picture of a
// full- or half-PC wall).
#include <QWidget>
#include <optional>
#include <vector>

#include "estimator/lists/common/screens/card_page.h"
#include "estimator/lists/common/screens/list_overview.h"
#include "estimator/lists/wall/wall_overview.h"

namespace estimator::lists::wall::screens {

// The ten cards of a page in two rows of five, the legend left of each row; a click on a card
// with a mark reports its number.
class WallCardPage : public common::screens::ListCardPage {
  Q_OBJECT
 public:
  WallCardPage(const WallListKind& kind, QWidget* parent = nullptr);
  void setCards(const std::vector<std::optional<WallCard>>* cards);
  QSize sizeHint() const override;
  QRect cardRect(int k) const;  // card k, 0-9

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  const WallListKind& kind_;
  const std::vector<std::optional<WallCard>>* cards_ = nullptr;
};

class WallOverview : public common::screens::ListOverview {
  Q_OBJECT
 public:
  WallOverview(project::screens::ScreenContext& context, common::screens::ListSheet& sheet, const WallListKind& kind,
               const char* form, const char* caption, QWidget* parent = nullptr);
  ~WallOverview() override;

  void Itiran() override;
  // The cards of the page, card 0 first; none past the sheet's last mark.
  const std::vector<std::optional<WallCard>>& cards() const { return cards_; }

  WallCardPage* PicDsp = nullptr;

 protected:
  std::vector<QStringList> listRows(const std::vector<std::u32string>& images) const override;

 private:
  const WallListKind& kind_;
  std::vector<std::optional<WallCard>> cards_;
};

class Frm_L7;
class Frm_L8;

class Frm_L7_H2 : public WallOverview {
  Q_OBJECT
 public:
  Frm_L7_H2(project::screens::ScreenContext& context, Frm_L7& sheet, QWidget* parent = nullptr);
};

class Frm_L8_H2 : public WallOverview {
  Q_OBJECT
 public:
  Frm_L8_H2(project::screens::ScreenContext& context, Frm_L8& sheet, QWidget* parent = nullptr);
};

}  // namespace estimator::lists::wall::screens
