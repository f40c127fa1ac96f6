#pragma once
// Frm_L1_H2 ("基礎リスト一覧"): the foundation list's overview: the marks of the sheet Frm_L1,
// which stays loaded and hidden behind it, as a list and twelve cards a page (number, SEQ,
// mark, floors, the shape drawing, the base bars of both directions).
#include <QWidget>
#include <optional>
#include <vector>

#include "estimator/lists/common/screens/card_page.h"
#include "estimator/lists/common/screens/list_overview.h"
#include "estimator/lists/foundation/foundation_overview.h"

namespace estimator::lists::foundation::screens {

class Frm_L1;

// The twelve cards of a page; a click on a card with a mark reports its number.
class FoundationCardPage : public common::screens::ListCardPage {
  Q_OBJECT
 public:
  explicit FoundationCardPage(QWidget* parent = nullptr);
  void setCards(const std::vector<std::optional<FoundationCard>>* cards);
  QSize sizeHint() const override;
  QRect cardRect(int k) const;  // card k, 0-11


 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  const std::vector<std::optional<FoundationCard>>* cards_ = nullptr;
};

class Frm_L1_H2 : public common::screens::ListOverview {
  Q_OBJECT
 public:
  Frm_L1_H2(project::screens::ScreenContext& context, Frm_L1& sheet, QWidget* parent = nullptr);
  ~Frm_L1_H2() override;

  void Itiran() override;
  // The cards of the page, card 0 first; none past the sheet's last mark.
  const std::vector<std::optional<FoundationCard>>& cards() const { return cards_; }

  FoundationCardPage* PicDsp = nullptr;

 protected:
  std::vector<QStringList> listRows(const std::vector<std::u32string>& images) const override;

 private:
  std::vector<std::optional<FoundationCard>> cards_;
};

}  // namespace estimator::lists::foundation::screens
