#pragma once
// Footing slab (52, "礎版配置") and floor (57, "床配置") placement. A slab is bounded by grid or
// auxiliary lines; the user clicks inside a bay of the supporting members (type 0), draws a
// rectangle over several bays (1), picks the bounding lines and ends with the right button (2),
// or, for floors, gives a free rectangle whose missing sides become auxiliary lines (3). The bays
// are worked out once when the command starts. It keeps a loop of its own beside the placer
// (placement_command.h): the bounding-line picks end with the right button and Backspace takes
// back one line at a time, and the bays live for the command's life.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/commands/place/placement_command.h"
#include "planeditor/model/member/slab_areas.h"
#include "planeditor/model/status_window.h"
#include "platform/progress/progress_sink.h"

namespace planeditor::commands::place {

// What the slab placements ask of the window beyond the shared services.
struct SlabCommandHooks {
  // The progress window shown while the bays are worked out; unset: the editor's own progress
  // window (frmStatus) when the context has one, else none.
  std::function<platform::progress::ProgressSink&()> progress;
  // The free area's distance dialog, opened with the click's offsets from the first corner: the
  // texts of its X and Y boxes after "確定", nullopt after "取消". Unset: the offsets as given.
  std::function<std::optional<std::array<std::string, 2>>(double dx, double dy)> askFreeCorner;
  // The slab builder; unset: MakeSpart.
  std::function<int(model::member::BuildContext&, int, model::member::SpPutInf&)> make;
};

// A bounding line of the next slab.
struct BoundLine {
  platform::cad::ElementNo ElmNo = 0;
  model::member::I2 LineKind = 0;
  model::member::I2 ElmType = 0;  // 2 straight, 4 arc
  friend bool operator==(const BoundLine&, const BoundLine&) = default;
};

inline constexpr const char* kNoSlabPlace = "指定位置には部位を配置できる個所がありません";
inline constexpr const char* kFreeLineOverlap = "重複する芯が作成される可能性がある為、部位配置出来ません";
inline constexpr const char* kFreeFloorOverlap = "重複床は配置出来ません";

// The slab type of a list of bounding lines: three lines 2 (3 with an arc); four lines 0, 1 with
// an auxiliary line parallel to the grid, 3 with another auxiliary line or an arc; else 3.
model::member::I2 slabTypeOf(const std::vector<BoundLine>& lines);

// The editor's progress window as a progress sink for the bay preparation.
std::unique_ptr<platform::progress::ProgressSink> statusProgress(model::StatusWindow& window);

// The bounding lines of a bay of the closed-loop search, round it (a line met again at once is
// listed once).
std::vector<BoundLine> loopBoundLines(const model::member::SlabNetwork& net, int bay);
// The bays of the closed-loop search not yet used whose segments' ends (and an arc's middle node)
// lie inside the polygon, in order.
std::vector<int> loopsInPolygon(const model::member::SlabNetwork& net, const std::vector<platform::cad::Point>& polygon);

class SlabCommand : public Command {
 public:
  SlabCommand(CommandManager& manager, PlaceServices& services, int kind, SlabCommandHooks hooks);
  ~SlabCommand() override;
  bool execute() override;

  // 1 when another command drives this one: one slab in the bay at its click, whatever type the
  // frame shows.
  int g_nPutType = 0;
  // The group of the slab it made last; empty until one is made.
  std::string newGroup;

  const model::member::SlabNetwork& network() const { return net_; }
  const std::vector<BoundLine>& boundLines() const { return bound_; }

 protected:
  bool onClick(short button, double x, double y, const std::string& text) override;
  bool stepBack() override;
  bool onText(const std::string& text, short button) override;
  void finish() override;

 private:
  struct Outcome {
    bool ok = true;
    int beep = -1;  // -1 a failure still to be reported; 0 told or quiet
  };
  std::string name() const { return kind_ == model::member::kBaseFloor ? "礎版" : "床"; }
  std::string infoTitle() const { return name() + "配置 確認"; }
  std::string readyGuide() const;
  void cmdEnd(bool end);
  void failed();
  void informExists();

  Outcome putInOneArea(double x, double y);
  Outcome putInArea(double x, double y);
  bool pickBline(double x, double y);
  Outcome putOnLines();
  Outcome putFreeArea(platform::cad::Point c1, platform::cad::Point c2);
  // 0 built, 1 a slab already there, below 0 failed (beep -1 unless told).
  int makeFlrSpart(std::vector<BoundLine> lines, int& beep);
  std::vector<BoundLine> bayLines(int bay) const;
  std::vector<BoundLine> getPolyBlines(const std::vector<platform::cad::Point>& polygon) const;
  bool isSameBline(platform::cad::ElementNo a, platform::cad::ElementNo b) const;
  std::optional<platform::cad::ElementNo> crossPointAt(platform::cad::Point p);
  // The free area's second corner: an intersection at the click, or the distance dialog.
  std::optional<platform::cad::Point> freeSecondCorner(double x, double y);

  CommandManager& manager_;
  PlaceServices& s_;
  const int kind_;
  SlabCommandHooks hooks_;
  platform::progress::NullProgress noProgress_;
  model::member::SlabNetwork net_;
  int clicks_ = 0;
  platform::cad::Point first_{};
  int putType_ = 0;
  int listIdx_ = 0;
  std::vector<BoundLine> bound_;
};

// Registers 52 and 57 (again, with the window's hooks, when the window has them).
// With the context's slab hooks (unset: the defaults of each hook).
void registerSlabCommands(CommandContext& context);

}  // namespace planeditor::commands::place
