#pragma once
// Frm_G ("物件概要（簡易モード）"): the project overview of the simple input mode, the six overview
// pages as the tabs "概要１" … "概要６" of one child window. The tabs carry the pages themselves
// (Frm_G1 … Frm_G6 without their window buttons), so a tab checks, stores and shows exactly as
// its page does.
//
// The user holds one overview lock at a time, the current tab's (tab i: lock i + 1):
//
//   tab p filled under lock p+1 --choose tab n--> page p stored (refused: stays on p with its
//     edits and lock) -> lock p+1 released -> lock n+1 checked and taken in one step -> page n
//     filled under lock n+1
//   ... lock n+1 held by another user, or page n open in its own window -> tab n stays empty:
//     it holds no lock, stores nothing when left or closed and releases nothing
//
// A new project (the new-project flag set) refuses tabs "概要４"/"概要５" and the closing until
// tab "概要３" has been filled; filling it ticks the default materials and clears the flag.
// Leaving "概要２" sets the processing number back to 1; leaving "概要５" ends a new project's
// setup (processing number 3 back to 1). Closing stores the current tab, releases its lock and
// gives the frame "G" + (tab + 1), 0.
#include <QPushButton>
#include <array>

#include "estimator/project/header/screens/overview/overview_host.h"
#include "estimator/project/screens/screen_context.h"
#include "ui/frame/screen.h"

namespace ui {
class TabPages;
}

namespace estimator::project::header::screens::overview {

using ScreenContext = estimator::project::screens::ScreenContext;

class Frm_G1;
class Frm_G2;
class Frm_G3;
class Frm_G4;
class Frm_G5;
class Frm_G6;
class OverviewPage;

inline constexpr int kOverviewTabs = 6;

class Frm_G : public ui::Screen {
  Q_OBJECT
 public:
  Frm_G(ScreenContext& context, OverviewHost host, QWidget* parent = nullptr);
  ~Frm_G() override;

  // The tab change: `previous` is the tab that was current before the user's choice; the tab
  // control already shows the chosen one. The opener calls it once with 0 on an open project
  // (page 1 stored as loaded, lock 1 released and taken again, page 1 filled again).
  void SSTab1_Click(int previous);
  // The opener's part after showing the screen: a new project starts on page 1 with only its
  // tab usable, any other project runs the tab change from tab 0.
  void openFirst();

  int currentTab() const;
  // The tab whose page is filled under its lock; -1 while the current tab is empty.
  int heldTab() const { return held_; }
  // The text the frame's active-screen record keeps for the current tab ("0" … "5").
  QString activeTabIndex() const { return QString::number(activeTab_); }
  OverviewPage* page(int tab) const;

  ui::TabPages* SSTab1 = nullptr;
  std::array<QWidget*, kOverviewTabs> Picture1{};
  Frm_G1* page1 = nullptr;
  Frm_G2* page2 = nullptr;
  Frm_G3* page3 = nullptr;
  Frm_G4* page4 = nullptr;
  Frm_G5* page5 = nullptr;
  Frm_G6* page6 = nullptr;
  QPushButton* Command2 = nullptr;   // 列コピー (tab 概要４)
  QPushButton* Command3 = nullptr;   // 行コピー (tabs 概要４, 概要５)
  QPushButton* Com_Close = nullptr;  // 閉じる

 protected:
  bool onLoad() override;
  bool queryClose(CloseReason reason) override;
  void onUnload() override;
  void onActivate() override;

 private:
  // The page of `tab` stored, with the processing numbers that leaving 概要２ and 概要５ resets.
  bool storeTab(int tab);
  // The page of `tab` filled and shown with the copy buttons it uses; false when the fill failed.
  bool fillTab(int tab);
  // Selects `tab` without running the tab change.
  void select(int tab);
  // Only the container of `tab` usable; its page shown when it is filled.
  void enableOnly(int tab);
  void leaveEmpty(int tab);
  void processingBackToOne();
  void endNewProjectSetup();
  void copyRow();
  void copyColumn();

  ScreenContext& ctx_;
  OverviewHost host_;
  std::array<ui::Screen*, kOverviewTabs> screens_{};
  bool guard_ = false;
  int held_ = -1;
  int activeTab_ = 0;
};

}  // namespace estimator::project::header::screens::overview
