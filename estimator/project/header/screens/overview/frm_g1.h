#pragma once
// Frm_G1 ("物件概要１"): the project header. Every edit stays in the controls; closing checks the
// storey counts, the areas and the title and comment lines, then writes the row and, when the
// storey counts changed, rebuilds the storey table, in one transaction.
//
// States: loaded (the row in the controls, the loaded storey counts kept; lock 1 held by the
// opener) -> editing -> closing: a refused check shows its message, puts the focus on the field
// and keeps the page open with nothing written; empty areas are offered "1.00"; a save that
// fails shows the error and keeps the page open with the edits; a save that succeeds unloads
// it, which releases lock 1 and gives the frame "G1", 0. In a new project's start the page's
// unloading hands over to the next page of the start.
#include <QPushButton>
#include <QScrollArea>
#include <array>
#include <string>
#include <vector>

#include "estimator/project/header/overview_page1.h"
#include "estimator/project/header/screens/overview/overview_host.h"
#include "estimator/project/header/screens/overview/overview_page.h"
#include "estimator/project/screens/screen_context.h"
#include "ui/frame/screen.h"
#include "ui/grid/grid.h"
#include "ui/input/combo_box.h"
#include "ui/input/text_box.h"

namespace ui {
class FocusRing;
}

namespace estimator::project::header::screens::overview {

using ScreenContext = estimator::project::screens::ScreenContext;

inline constexpr int kOverview1Lock = 1;
inline constexpr const char* kOverview1Code = "G1";

class Frm_G1 : public ui::Screen, public OverviewPage {
  Q_OBJECT
 public:
  Frm_G1(ScreenContext& context, OverviewHost host, QWidget* parent = nullptr);
  ~Frm_G1() override;

  // The controls' state, and back.
  header::Overview1Form form() const;
  void setForm(const header::Overview1Form& form);
  // The storey counts the page loaded.
  const std::array<int, 3>& loadedCounts() const { return loaded_; }

  // Menseki_Default: every empty area box gets "1.00".
  void Menseki_Default();
  // Focus_Move: Enter on a field moves to the next one of the page's order, Shift+Enter back.
  void Focus_Move(QWidget* from, bool backwards);
  // The page's control of a field name of the checks ("Text1(0)", "K_MENSEKI").
  QWidget* field(const std::string& name) const;

  bool fillPage() override;
  bool storePage() override;
  void embedInTabs() override;

  // Called when the page has unloaded in a new project's start: the next page of the start.
  std::function<void()> onNewProjectClosed = {};

  ui::TextBox* K_NO_Y = nullptr;
  ui::TextBox* K_NO_M = nullptr;
  ui::TextBox* K_NO_D = nullptr;
  ui::TextBox* K_NO_MUNE = nullptr;
  ui::TextBox* KMEI = nullptr;
  ui::ComboBox* YOUTO = nullptr;
  ui::ComboBox* KOZO = nullptr;
  std::array<ui::TextBox*, 3> Text1{};
  ui::TextBox* K_MENSEKI = nullptr;
  ui::TextBox* Y_MENSEKI = nullptr;
  ui::TextBox* N_YOUSEKI = nullptr;
  ui::Grid* SS = nullptr;
  QPushButton* Com_EXIT = nullptr;  // 閉じる
  QScrollArea* Picture1 = nullptr;

 protected:
  bool onLoad() override;
  bool queryClose(CloseReason reason) override;
  void onUnload() override;
  void onActivate() override;

 private:
  ui::TextBox* box(const QString& name, int limit, QWidget* parent);
  void focusOn(const header::FieldRefusal& refusal);
  // The name keeps its first 80 bytes: when the box is left, and by the save, which a close
  // without a focus change (the close box, the program closing) reaches with the caret inside.
  void cutName();

  ScreenContext& ctx_;
  OverviewHost host_;
  ui::FocusRing* ring_ = nullptr;
  std::vector<std::string> usages_, structures_;
  std::array<int, 3> loaded_{};
};

}  // namespace estimator::project::header::screens::overview
