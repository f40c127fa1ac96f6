#pragma once
// Area copy (86): members gathered by a rectangle (wholly inside) and picks are copied in grid
// terms from a base to a target intersection: every intersection they use is counted in grid
// lines from the base and lands as many grid lines from the target, so members take the
// target's spacing. Openings and sleeves follow their copied hosts; a member whose place is
// taken or whose intersections, host or line are missing at the target is left out. A slab
// counts by the corners of its outline and is bound again to the lines between their landings.
// Writes that fail are reported once at the end, naming the members. The progress window stays
// up over the main window, which takes no input meanwhile, while the members are copied.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "planeditor/commands/edit/gathering_command.h"
#include "planeditor/model/member/edit_record.h"
#include "planeditor/model/member/placement.h"

namespace planeditor::commands::edit {

inline constexpr const char* kAreaCopyName = "範囲選択部材コピー";
inline constexpr const char* kAreaCopyGuide = "コピーする部位を指定してください";
// The gathered step names the intersections the copy is made between.
inline constexpr const char* kAreaCopyGatherGuide = "選択追加または除外する交点を指定してください(右ボタン:選択終了)";
inline constexpr const char* kAreaCopyBaseGuide = "コピー基準の交点を指定してください";
inline constexpr const char* kAreaCopyTargetGuide = "コピー先の交点を指定してください(Enter:コピー終了)";
inline constexpr const char* kAreaCopyGridOnly = "コピー基準点は、基準芯交点を指定してください";
inline constexpr const char* kAreaCopyFailed = "範囲選択部材コピーに失敗しました";
inline constexpr const char* kAreaCopyFailedTitle = "範囲選択部材コピー 不正";

// The search kinds of the ticked kinds: 0 every kind, a column also set-back columns, either
// wall opening both; nothing ticked searches none.
std::vector<model::member::I2> areaCopyKinds(const std::vector<int>& checked);

class AreaCopyCommand : public GatheringCommand {
 public:
  AreaCopyCommand(CommandManager& manager, place::PlaceServices& services);
  bool execute() override;

 protected:
  bool onClick(short button, double x, double y, const std::string& text) override;
  bool onText(const std::string& text, short button) override;
  bool stepBack() override;
  void finish() override;
  std::vector<model::member::I2> kinds() const override { return areaCopyKinds(s_.frame.checkedSpKinds()); }
  void firstClick(short button, double x, double y) override;
  void confirm() override { toBase(); }
  void restart() override;

 private:
  enum { kBase = kFurtherCorner + 1, kTarget };
  // An intersection of the copy: its grid position from the base, its offset from the grid
  // intersection it is tied to (0 for grid intersections) and where it lands.
  struct TablePoint {
    model::member::CrospInf source;
    int col = 0, row = 0;
    double dx = 0, dy = 0;
    model::member::I4 target = 0;
  };

  platform::cad::Document& plan() { return s_.context.plan; }
  void toBase();
  // The grid intersection at the click; nullopt (after telling why, or a beep) when none.
  std::optional<model::member::CrospInf> pickIntersection(double x, double y);
  void run(const model::member::CrospInf& base, const model::member::CrospInf& target);
  void buildTable(const model::member::CrospInf& base, const std::vector<model::member::SpPickInf>& members);
  void addPoint(model::member::I4 id);
  bool placeTargets(const model::member::CrospInf& target);
  // The auxiliary line of the kind between the two landing points, unless one lies there.
  void copyAuxLine(int lineKind, model::member::I4 from, model::member::I4 to);
  const TablePoint* entry(model::member::I4 id) const;
  // The corners of a selected slab's outline, found once while the table is built; null when
  // they could not be.
  const std::vector<model::member::I4>* slabCornersOf(const std::string& group) const;
  model::member::I4 targetOf(model::member::I4 id) const;
  // The member copied, or left out (false) with nothing written.
  void copyMember(const model::member::SpPickInf& member);
  void endCommand(bool end);

  model::member::CrospInf base_;
  std::vector<TablePoint> table_;
  std::map<std::pair<int, model::member::I4>, model::member::I4> copiedIds_;
  std::vector<std::pair<int, model::member::SpEditInf>> relink_;
  std::map<std::string, std::vector<model::member::I4>> corners_;
  std::vector<std::string> copies_;
  std::vector<std::string> failed_;
};

}  // namespace planeditor::commands::edit
