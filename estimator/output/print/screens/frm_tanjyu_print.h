#pragma once
// Frm_Tanjyu_Print ("単重アンマッチリスト"): the unit-weight mismatch list drawn on the form page by
// page, in character columns and lines; "次頁" shows the next page or, after the last, closes the
// form; "中止" closes it. Closing gives the frame "ZZ", 0.
#include <QPushButton>
#include <vector>

#include "estimator/output/print/unit_weight_list.h"
#include "estimator/project/screens/screen_context.h"
#include "ui/frame/screen.h"

namespace estimator::output::print::screens {

class Frm_Tanjyu_Print : public ui::Screen {
  Q_OBJECT
 public:
  // The form is 15000 × 9600 twips: the list's left offset is 15000 / 256 − 23 characters and
  // its line limit 9600 / 128 − 13 lines.
  static constexpr int kWidthTwips = 15000;
  static constexpr int kHeightTwips = 9600;
  static int leftOffset() { return std::max(kWidthTwips / 256 - 23, 2); }
  static int lineLimit() { return kHeightTwips / 128 - 13; }

  Frm_Tanjyu_Print(project::screens::ScreenContext& context, const shell::element_names::ElementNames& names,
                   QWidget* parent = nullptr);

  // Command1_Click ("次頁").
  void nextPage();
  const std::vector<ListLine>& lines() const { return lines_; }
  int pageNumber() const { return list_.pageNumber(); }
  bool lastPageReached() const { return list_.lastPageReached(); }

  QPushButton* Command1 = nullptr;  // 次頁
  QPushButton* Command2 = nullptr;  // 中止

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool onLoad() override;
  void onUnload() override;

 private:
  project::screens::ScreenContext& ctx_;
  UnitWeightList list_;
  std::vector<ListLine> lines_;
};

}  // namespace estimator::output::print::screens
