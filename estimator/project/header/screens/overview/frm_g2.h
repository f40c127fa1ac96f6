#pragma once
// Frm_G2 ("物件概要２"): the names of the five calculation standards, the standard the project
// follows and the three measuring flags. Closing writes the names and flags (one transaction)
// and, when another standard is chosen and the user confirms, changes the standard: the check
// that no screen of the project is open and the mark of the change in one step, the shared lock
// table's processing number 4, the standards copy under the progress window, and only after a
// successful copy the new number. On every path of the change the mark is removed, the frame
// enabled again and the processing number set back to 1.
//
// States: loaded (lock 2 held, the loaded standard kept) -> closing (names and flags written; a
// failed write keeps the page with its edits; the change of standard, if any, whatever its
// outcome) -> unloaded (processing number 1, lock 2 released, "G2", 0).
#include <QCheckBox>
#include <QPushButton>
#include <array>

#include "estimator/project/header/overview_page2.h"
#include "estimator/project/header/screens/overview/overview_host.h"
#include "estimator/project/header/screens/overview/overview_page.h"
#include "estimator/project/screens/screen_context.h"
#include "ui/frame/screen.h"
#include "ui/input/text_box.h"
#include "ui/widgets/option_group.h"

namespace estimator::project::header::screens::overview {

using ScreenContext = estimator::project::screens::ScreenContext;

inline constexpr int kOverview2Lock = 2;
inline constexpr const char* kOverview2Code = "G2";
inline constexpr int kStandardChangeProcessing = 4;

class Frm_G2 : public ui::Screen, public OverviewPage {
  Q_OBJECT
 public:
  Frm_G2(ScreenContext& context, OverviewHost host, QWidget* parent = nullptr);
  ~Frm_G2() override;

  header::Overview2Form form() const;
  void setForm(const header::Overview2Form& form);
  int loadedStandard() const { return loaded_; }

  bool fillPage() override;
  // On the combined screen's tab: true when the names and flags are written and the standard is
  // the one loaded or its change completed; a declined, refused or failed change keeps the tab.
  bool storePage() override;
  void embedInTabs() override;

  ui::OptionGroup* Option1 = nullptr;        // standards 0-4
  std::array<ui::TextBox*, 5> imText1{};     // their names
  QCheckBox* Chk_CON = nullptr;              // コンクリート計測
  QCheckBox* Chk_KATA = nullptr;             // 型枠計測
  QCheckBox* Chk_T = nullptr;                // 鉄筋計測
  QPushButton* Com_EXIT = nullptr;           // 閉じる

 protected:
  bool onLoad() override;
  bool queryClose(CloseReason reason) override;
  void onUnload() override;
  void onActivate() override;

 private:
  enum class Stored { WriteFailed, Done, StandardKept };
  // The names and flags written, then the change of standard when another is chosen and the
  // user agrees.
  Stored store();
  // The change of standard to `standard`, after the user's Yes; shows its outcome; true when
  // the new standard is in place.
  bool changeStandard(int standard);
  void backToProcessingOne();

  ScreenContext& ctx_;
  OverviewHost host_;
  int loaded_ = 0;
};

}  // namespace estimator::project::header::screens::overview
