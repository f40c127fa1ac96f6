#pragma once
// Form_A02_01_Sub "杭拾い": the pile take-off. The list of take-off lines (grid TSS, nine
// columns) with its row commands; beside it the active line's four boxes and the picture of its
// mark's pile shape. Every box left writes the boxes into the active row. The screen writes
// 杭拾い in one transaction: when it closes and, while the simple check is on, whenever a row
// that passes the check is left. A save that fails keeps the screen, its list and lock 58.
#include <QLabel>
#include <optional>
#include <vector>

#include "estimator/earthwork/piles/pile_takeoff.h"
#include "estimator/lists/common/screens/row_list_face.h"
#include "estimator/project/screens/seq_seek.h"

class QGroupBox;

namespace estimator::earthwork::piles::screens {

class Form_A02_01_Sub : public lists::common::screens::RowListFace<kTakeoffColumns> {
  Q_OBJECT
 public:
  Form_A02_01_Sub(project::screens::ScreenContext& context, std::optional<shell::guide::GuideSettings> guide,
                  QWidget* parent = nullptr);

  // Row_Show / Row_Set: the active row into the boxes, and back.
  void showRow() override;
  void storeRow();
  bool save();
  // The shape whose picture shows ("" straight).
  const std::string& shownShape() const { return shape_; }
  bool loadFailed() const { return !loaded_; }
  // Runs the "印刷" of the screen when a print dialog is registered (empty: the button is hidden).
  static std::function<void(project::screens::ScreenContext&, int kind)>& printHook();

  QLabel* lblTSeq = nullptr;
  QLabel* SSPnl_Keijo = nullptr;
  QPushButton* cmdPrint = nullptr;

 protected:
  bool onLoad() override;
  bool closeRefused() override { return checkOn() && !markGiven(); }
  void storeActiveRow() override { storeRow(); }
  bool saveRows() override { return save(); }
  void listFocused() override {}
  void boxEntered(std::string_view) override {}
  void boxLeft(std::string_view control) override;
  void enterPressed(std::string_view control, bool backward) override;
  std::optional<char32_t> keyTaken(std::string_view control, char32_t typed) const override;
  void seqKey() override { SeqSerch(false); }
  QWidget* fieldBox(std::string_view item, std::string_view columns) const override;

 private:
  void setPicture(const std::string& mark);
  // False (shown, the mark box focused) when the row holds data without a mark.
  bool markGiven();
  std::string shape_;
};

// Opens the take-off for a user who holds lock 58 (the error list's jump); false when it did
// not load (it has said why and given the lock back).
bool showPileTakeoff(project::screens::ScreenContext& ctx, std::optional<shell::guide::GuideSettings> guide,
                     const project::screens::SeqSeek* seek);

}  // namespace estimator::earthwork::piles::screens
