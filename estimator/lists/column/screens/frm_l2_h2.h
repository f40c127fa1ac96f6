#pragma once
// Frm_L2_H2 ("柱リスト一覧"): the column list's overview. The marks of the coding sheet Frm_L2,
// which stays loaded and hidden behind it, as a list on the left (one row a mark) and ten
// section cards a page on the right. Every change runs the sheet's own command on the mark's
// rows and redraws from the sheet; only the sheet writes the table. "表入力" goes back to the
// sheet (and records that choice); "閉じる" closes the overview and then the sheet, whose
// close saves and gives lock 15 back.
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <optional>
#include <vector>

#include "estimator/lists/column/column_overview.h"
#include "estimator/lists/common/screens/card_page.h"
#include "estimator/lists/common/screens/list_overview.h"
#include "estimator/project/screens/screen_context.h"

namespace estimator::lists::column::screens {

class Frm_L2;
class CardPage;

class Frm_L2_H2 : public common::screens::ListOverview {
  Q_OBJECT
 public:
  Frm_L2_H2(project::screens::ScreenContext& context, Frm_L2& sheet, QWidget* parent = nullptr);
  ~Frm_L2_H2() override;

  // Redraws the page of cards that holds sheet row Srow.
  void Itiran() override;

  // The cards of the page, card 1 first; none past the sheet's last mark.
  const std::vector<std::optional<ColumnCard>>& cards() const { return cards_; }

  CardPage* PicDsp = nullptr;

 protected:
  std::vector<QStringList> listRows(const std::vector<std::u32string>& images) const override;

 private:
  std::vector<std::optional<ColumnCard>> cards_;
};

// The ten cards of a page: their captions and sections; a click on a card with a mark reports
// its number.
class CardPage : public common::screens::ListCardPage {
  Q_OBJECT
 public:
  explicit CardPage(QWidget* parent = nullptr);
  void setCards(const std::vector<std::optional<ColumnCard>>* cards);
  QSize sizeHint() const override;
  // The rectangle of card k (1-10).
  QRect cardRect(int k) const;


 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  const std::vector<std::optional<ColumnCard>>* cards_ = nullptr;
};

}  // namespace estimator::lists::column::screens
