#pragma once
// The section lists read again while the plan is open (the estimating program may have changed
// sizes in "断面リスト.csv"), and every storey brought in line with them: members whose entry
// changed size are refitted and rebuilt, and the line members attached to them rebuilt so they
// meet them again.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/model/editor_context.h"
#include "platform/cad/element.h"
#include "platform/progress/progress_sink.h"

namespace planeditor::model::plan_files {

inline constexpr const char* kReloadFailed = "断面リスト/階情報のリロードに失敗しました";
inline constexpr const char* kReloadAsk1 = "リロードした断面リストに従い全図面更新を行いますか？";
inline constexpr const char* kReloadAsk2 = "(階数/部材数に比例し時間がかかります。不要であれば[いいえ]を選択してください)";
inline constexpr const char* kUpdateFailed = "全図面更新に失敗しました。";
inline constexpr const char* kReloadDone = "断面リスト/階情報のリロードを終了しました";
inline constexpr const char* kReloadFailedTitle = "断面リストリロード 不正";
inline constexpr const char* kReloadAskTitle = "断面リストリロード 確認";
inline constexpr const char* kUpdatingAll = "･･･全階更新中です･･･しばらくお待ちください";

// Reads the section lists of "断面リスト.csv" into new lists against the storeys in memory and,
// when the file read whole with every default ("無") entry, puts them in place of the old ones.
// False leaves the old lists as they were. With `Defaults::MayLack` a file that read whole but
// lacks a default entry is taken too (as the plan opens with it), and false only where it did
// not read. The files are read as one save of the set whole (model::readDataSet): where the set
// is being written, or holds a link, false with `refusal` (when given) saying so.
enum class Defaults { Required, MayLack };
bool reloadSectionLists(model::EditorContext& context, Defaults defaults = Defaults::Required, std::string* refusal = nullptr);

// --- Refits ----------------------------------------------------------------------------------------

// A rectangular member (isolated footing, column, set-back column) taking new sizes: the new
// offset of its centre from its grid point. Sizes are along the member's own axes before its turn;
// crosswise (footings and columns turned by more than 45° up to 135°, or more than 225° up to
// 315°) takes them for the other axis. On its grid point it aligns by its face code (0 to 8);
// turned by an angle that is no multiple of 90°, the corner nearest the grid point stays; otherwise
// per axis the face nearer the grid point stays.
struct RectRefit {
  std::array<double, 2> oldSize{};  // X, Y
  std::array<double, 2> newSize{};
  std::array<double, 2> offset{};   // the centre minus the grid point
  double angle = 0;                 // degrees
  int alignment = 0;
  bool crosswiseAllowed = true;     // false for set-back columns
};
std::array<double, 2> refitRectangle(const RectRefit& r);

// A line member (continuous footing, beam, wall, parapet) taking a new width at one end: the
// end's new offset from its grid point. cross is the unit cross direction of the member at the end
// (from its first grid point to its second plus 90°, or for a member on an arc from the arc's
// centre to the end's grid point). With its axis through the grid point (no offset across the
// member; along it the end may stop at a column's face) alignment 0 keeps the axis, 1 keeps the
// face at -old/2, 2 the face at +old/2; off it the face nearer the grid point stays.
std::array<double, 2> refitLineEnd(double oldWidth, double newWidth, std::array<double, 2> offset,
                                   std::array<double, 2> cross, int alignment);
// The cross direction of a straight member from its first to its second grid point.
std::array<double, 2> crossDirection(platform::cad::Point first, platform::cad::Point second);

// --- The update --------------------------------------------------------------------------------

// What the update does to a storey, for the message and the tests.
struct StoreyUpdate {
  bool ok = true;
  int refitted = 0;  // members refitted and rebuilt
  int attached = 0;  // attached line members rebuilt
};

// One storey (its index in the storey table): false when its mark layer is missing, a member's
// record cannot be read or a rebuild failed.
StoreyUpdate updateStorey(model::EditorContext& context, int floor);

// Every storey in storey-table order with the progress window; true when none failed (the
// others are still updated). The current storey is each storey in turn and the one shown before
// at the end; showStorey is told each time (it may show it).
bool updateAllStoreys(model::EditorContext& context, platform::progress::ProgressSink& progress,
                      const std::function<void(int)>& showStorey = {});

}  // namespace planeditor::model::plan_files
