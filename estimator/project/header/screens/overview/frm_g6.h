#pragma once
// Frm_G6 ("物件概要６"): the general joint rule and the deduction thresholds. Every edit stays in
// the controls; closing checks the fields and writes the row.
//
// States: loaded (lock 6 held) -> editing -> closing: a refused check shows its message, puts
// the focus on the field and keeps the page with nothing written; a failed save shows the
// error and keeps the page with its edits; a save that succeeds unloads it, which releases
// lock 6 and gives the frame "G6", 0.
#include <QLabel>
#include <QPushButton>

#include "estimator/project/header/overview_page6.h"
#include "estimator/project/header/screens/overview/overview_host.h"
#include "estimator/project/header/screens/overview/overview_page.h"
#include "estimator/project/screens/screen_context.h"
#include "ui/frame/screen.h"
#include "ui/input/combo_box.h"
#include "ui/input/text_box.h"

namespace ui {
class FocusRing;
}

namespace estimator::project::header::screens::overview {

using ScreenContext = estimator::project::screens::ScreenContext;

inline constexpr int kOverview6Lock = 6;
inline constexpr const char* kOverview6Code = "G6";

class Frm_G6 : public ui::Screen, public OverviewPage {
  Q_OBJECT
 public:
  Frm_G6(ScreenContext& context, OverviewHost host, QWidget* parent = nullptr);
  ~Frm_G6() override;

  header::Overview6Form form() const;
  void setForm(const header::Overview6Form& form);
  QWidget* field(const std::string& name) const;

  bool fillPage() override;
  bool storePage() override;
  void embedInTabs() override;

  ui::ComboBox* Combo1 = nullptr;  // 径小
  QLabel* Label20 = nullptr;       // 径大, the successor
  ui::TextBox* G6_1_2 = nullptr;   // 鉄筋小
  ui::TextBox* G6_1_4 = nullptr;   // 鉄筋大
  ui::TextBox* G6_2_1 = nullptr;   // 減分コンクリート２
  ui::TextBox* G6_2_21 = nullptr;  // 減分型枠開口
  ui::TextBox* G6_2_22 = nullptr;  // 減分型枠接続
  ui::TextBox* G6_3_1 = nullptr;   // 減分鉄筋
  QPushButton* Com_Close = nullptr;

 protected:
  bool onLoad() override;
  bool queryClose(CloseReason reason) override;
  void onUnload() override;
  void onActivate() override;

 private:
  ui::TextBox* box(const QString& name, int limit);
  void showSuccessor();

  ScreenContext& ctx_;
  OverviewHost host_;
  bool international_ = false;
  ui::FocusRing* ring_ = nullptr;
};

}  // namespace estimator::project::header::screens::overview
