#pragma once
// Frm_G3 ("物件概要３"): the project's materials in five grids, rebar, concrete, formwork,
// welding and wire mesh. Every edit stays in the grids; closing checks them (page 5's use of an
// unticked rebar grade only warns) and writes the five lists in one transaction.
//
// States: loaded (lock 3 held by the opener; in a new project's start the default materials
// ticked) -> editing -> closing: a refused check shows its message, puts the cursor on the cell
// and keeps the page with nothing written; a failed save shows the error and keeps the page
// with its edits; a save that succeeds unloads it, which releases lock 3, gives the frame "G3", 0
// and, in a new project's start, hands over to page 5.
//
// Its buttons open the per-diameter, productivity, element-name, structure-division,
// international and exterior-works dialogs; the element names are a screen of the masters,
// reached by the frame's command (the button is hidden where the frame offers no commands).
#include <QPushButton>
#include <array>

#include "estimator/project/header/material_tables.h"
#include "estimator/project/header/overview_page3.h"
#include "estimator/project/header/overview_rebar_values.h"
#include "estimator/project/header/screens/overview/overview_host.h"
#include "estimator/project/header/screens/overview/overview_page.h"
#include "estimator/project/screens/screen_context.h"
#include "ui/frame/screen.h"
#include "ui/grid/grid.h"

namespace estimator::project::header::screens::overview {

using ScreenContext = estimator::project::screens::ScreenContext;

inline constexpr int kOverview3Lock = 3;
inline constexpr const char* kOverview3Code = "G3";

class Frm_G3 : public ui::Screen, public OverviewPage {
  Q_OBJECT
 public:
  Frm_G3(ScreenContext& context, OverviewHost host, QWidget* parent = nullptr);
  ~Frm_G3() override;

  header::Overview3Form form() const;
  void setForm(const header::Overview3Form& form);
  // A "設定" button: the rebar rows checked and their ticks and names stored, then the dialog of
  // the per-diameter values.
  void rebarValues(header::RebarValueKind kind);
  ui::Grid* grid(header::MaterialGrid g) const;

  // Checks and writes the page; false when a check refused or the save failed (shown).
  bool Gaiyou3_Save();

  // On the combined screen's tab a new project's defaults are ticked once: the fill clears the
  // new-project flag, and the cursor goes to the rebar grid.
  bool fillPage() override;
  bool storePage() override { return Gaiyou3_Save(); }
  // The buttons take the tab's names: 歩掛設定 "Command4" ... 外構名設定 "Command8".
  void embedInTabs() override;

  // Called when the page has unloaded in a new project's start: the next page of the start.
  std::function<void()> onNewProjectClosed = {};

  ui::Grid* vaSpread1 = nullptr;  // rebar
  ui::Grid* vaSpread2 = nullptr;  // concrete
  ui::Grid* vaSpread3 = nullptr;  // formwork
  ui::Grid* vaSpread4 = nullptr;  // wire mesh
  ui::Grid* vaSpread5 = nullptr;  // welding
  std::array<QPushButton*, 3> Command1{};  // 設定: loss rates, hooks, unit weights
  QPushButton* Command2 = nullptr;         // 歩掛設定
  QPushButton* Command3 = nullptr;         // 部位名設定
  QPushButton* Command4 = nullptr;         // 躯体区分名設定
  QPushButton* Command5 = nullptr;         // 国際鉄筋径設定
  QPushButton* Command6 = nullptr;         // 外構名設定
  QPushButton* Com_Close = nullptr;        // 閉じる

  // Display's cursor: welding at column 3, row 1; rebar at column 4, row 1 with the focus.
  void placeCursor();

 protected:
  bool onLoad() override;
  bool queryClose(CloseReason reason) override;
  void onUnload() override;
  void onActivate() override;

 private:
  ui::Grid* makeGrid(const QString& name, int rows, int cols);
  void goTo(const header::MaterialCell& cell);
  header::MaterialGrid gridOf(const ui::Grid* g) const;

  ScreenContext& ctx_;
  OverviewHost host_;
};

}  // namespace estimator::project::header::screens::overview
