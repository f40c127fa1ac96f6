#pragma once
// Frm_L6_H2 ("礎版ﾊﾝﾁ一覧"): the footing-slab haunch list's overview: the rows of the sheet
// Frm_L6, which stays loaded and hidden behind it, as a list and ten cards a page (number, SEQ,
// mark, storeys, the haunch drawn with its 高さ and 底辺, the bars of both sides).
#include <QWidget>
#include <optional>
#include <vector>

#include "estimator/lists/common/screens/card_page.h"
#include "estimator/lists/common/screens/list_overview.h"
#include "estimator/lists/foundation/slab_haunch_faces.h"

namespace estimator::lists::foundation::screens {

class Frm_L6;

// Paints the haunch: the slab, the haunch under its edge, 高さ and 底辺 with their values.
void paintHaunch(QPainter& p, const QRectF& box, const QString& height, const QString& base);

class HaunchCardPage : public common::screens::ListCardPage {
  Q_OBJECT
 public:
  explicit HaunchCardPage(QWidget* parent = nullptr);
  void setCards(const std::vector<std::optional<HaunchCard>>* cards);
  QSize sizeHint() const override;
  QRect cardRect(int k) const;  // card k, 0-9


 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  const std::vector<std::optional<HaunchCard>>* cards_ = nullptr;
};

class Frm_L6_H2 : public common::screens::ListOverview {
  Q_OBJECT
 public:
  Frm_L6_H2(project::screens::ScreenContext& context, Frm_L6& sheet, QWidget* parent = nullptr);
  ~Frm_L6_H2() override;

  void Itiran() override;
  const std::vector<std::optional<HaunchCard>>& cards() const { return cards_; }

  HaunchCardPage* PicDsp = nullptr;

 protected:
  std::vector<QStringList> listRows(const std::vector<std::u32string>& images) const override;

 private:
  std::vector<std::optional<HaunchCard>> cards_;
};

}  // namespace estimator::lists::foundation::screens
