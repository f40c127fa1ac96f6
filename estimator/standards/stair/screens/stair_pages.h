#pragma once
// The stair standards pages (階段基準; project Frm_KDK_Mn, master Frm_KDM_Mn, one class for both):
// the group pages 段スラブ鉄筋設定, 踊り場スラブ鉄筋設定 and 補強筋設定 (M1-M3, every box one
// anchorage or joint group through the one-end type picker) and the choice pages 上蓋型枠計算 and
// ｲﾅｽﾞﾏ筋定着数設定 (M4, M5: a stored 1 shows the first option, any other value the second).
#include <vector>

#include "estimator/standards/screens/choice_page.h"
#include "estimator/standards/screens/standards_page.h"
#include "estimator/standards/stair/stair_standards.h"

namespace estimator::standards::stair::screens {

// A cell of a group page's grid: a header (text), a group's box (field >= 0) or a filler box
// (filler >= 0, its Text1 number), at row and column, over `span` columns.
struct StairCell {
  const char* text;
  int row, column;
  int field = -1;
  int filler = -1;
  int span = 1;
  bool title = false;  // a block's title, not a yellow header cell
};

struct StairGroupsDef {
  const char* form;
  const char* masterForm;
  const char* caption;
  StairGroupPage groups;
  std::vector<StairCell> cells;
};
const StairGroupsDef& stepSlabPage();
const StairGroupsDef& landingSlabPage();
const StairGroupsDef& reinforcingPage();

class StairGroupsPage : public standards::screens::StandardsPage {
  Q_OBJECT
 public:
  StairGroupsPage(const StairGroupsDef& def, standards::screens::PageHost host, QWidget* parent = nullptr);
  std::vector<ui::TextBox*> Text1;    // the groups' boxes by field index
  std::vector<ui::TextBox*> fillers;  // black, disabled, no value
  const TypeGroup& group(int index) const { return groups_.at(static_cast<std::size_t>(index)); }
  void pickGroup(int index);

 protected:
  void loadPage(platform::db::Connection& db, const StandardsTarget& target) override;
  std::optional<Refusal> checkPage() override { return std::nullopt; }
  void savePage(StandardsSave& save) override;

 private:
  const std::vector<StairGroup>& defs_;
  std::vector<TypeGroup> groups_;
  bool summed_ = false;
};

const standards::screens::ChoicePageDef& topCoverPage();
const standards::screens::ChoicePageDef& lightningAnchoragePage();

}  // namespace estimator::standards::stair::screens
