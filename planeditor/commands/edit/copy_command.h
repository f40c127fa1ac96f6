#pragma once
// Member copy (84): a picked member of the current storey copied to further places of it, one
// copy per accepted click. Each copy takes the source's whole record, bound anew at its target:
// its own id and group, its own intersections or lines, its section entry looked up again.
// Footings and columns go to a free intersection, line members span the clicked line between
// the nearest supports, slabs, wall openings and sleeves are placed by their placement commands
// driven here and then given the source's record, slab openings go into the slab under the
// click, stairs where clicked. Set-back columns are not copied. Enter ends a source, cancel the
// command; the copies' fills are painted again when it ends.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "planeditor/commands/command.h"
#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/edit/edit_support.h"
#include "planeditor/commands/place/line_supports.h"
#include "planeditor/commands/place/placement_command.h"
#include "planeditor/commands/place/slab_command.h"
#include "planeditor/model/member/edit_record.h"

namespace planeditor::commands::edit {

inline constexpr const char* kCopyName = "部材コピー";
inline constexpr const char* kCopyInfoTitle = "部材コピー 確認";
inline constexpr const char* kCopySourceGuide = "コピーする部位を指定してください";
inline constexpr const char* kCopyNoPlace = "指定位置には配置できません";
inline constexpr const char* kCopyNoSetBack = "SB柱はコピーできません";
inline constexpr const char* kCopyFailed = "部材コピーに失敗しました";

// What carries a copied line member of the kind at an intersection.
place::SupportRule copySupportRule(int kind);

// A member of the kind already spans part of the line between the two intersections (or the
// stretch cannot be read).
bool stretchTaken(const place::SupportSearch& s, int kind, platform::cad::ElementNo line,
                  platform::cad::ElementNo from, platform::cad::ElementNo to);

// The line part of a line member's kind in the edit record; null for other kinds.
model::member::SpLineInf* linePart(model::member::SpEditInf& e, int kind);

class CopyCommand : public Command {
 public:
  CopyCommand(CommandManager& manager, place::PlaceServices& services,
              std::shared_ptr<const place::SlabCommandHooks> slabHooks);
  bool execute() override;

  // The groups of the copies made since the command started.
  const std::vector<std::string>& copies() const { return copies_; }

 protected:
  bool onClick(short button, double x, double y, const std::string& text) override;
  bool onText(const std::string& text, short button) override;
  bool stepBack() override;
  void beep() override { s_.messages.beep(); }
  void finish() override { endSource(true); }

 private:
  enum Step { kSource, kTargets };
  platform::cad::Document& plan() { return s_.context.plan; }
  void readKind();
  void pickSource(double x, double y);
  void showSource(bool highlighted);
  void copyTo(double x, double y);
  void copyToPoint(double x, double y);
  void copyToLine(double x, double y);
  void copyByPlacement(double x, double y);
  void copyIntoSlab(double x, double y);
  // The grid or auxiliary line under the click (the click moved onto it); 0 when none.
  platform::cad::ElementNo lineAt(platform::cad::Point& at);
  bool listIndex();
  // rewrite: the placement command made the member, which takes the source's record.
  void write(bool rewrite);
  // Back to picking a source; with end the command's end.
  void endSource(bool end);

  CommandManager& manager_;
  place::PlaceServices& s_;
  std::shared_ptr<const place::SlabCommandHooks> slabHooks_;
  MarkLayerState marks_;
  model::member::I2 target_ = 0;
  int kind_ = 0;  // the source's
  std::string source_;
  model::member::SpEditInf sourceRecord_;
  model::member::SpEditInf copy_;
  std::vector<std::string> copies_;
  // On while a driven placement runs: the frame notices it causes are not ours.
  bool placing_ = false;
};

}  // namespace planeditor::commands::edit
