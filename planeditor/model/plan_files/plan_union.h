#pragma once
// Plan union ("伏図加算"): the other plan data set of the same building is read and checked
// against the open plan (storeys, section lists, grid), then its auxiliary lines and points and
// the members of the storeys the user ticks are added to the open plan. The other data set is
// only read: its files are never written, except that what a killed writer left in it is finished
// before it is read (start_args.h settleDataSet).
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/model/editor_context.h"
#include "planeditor/model/grid/grid_model.h"
#include "planeditor/model/grid/grid_ops.h"
#include "planeditor/model/grid/grid_union.h"
#include "platform/cad/document.h"

namespace planeditor::model::plan_files {

inline constexpr const char* kUnionTitle = "伏図加算";
inline constexpr const char* kUnionGuide = "伏図合算を行う物件を選択してください";
inline constexpr const char* kUnionNoFile = "図面ファイルがありません。伏図加算を中断しました";
inline constexpr const char* kUnionOwnDrawing = "現在作業中の図面は選択できません。";
inline constexpr const char* kUnionFloors = "階情報が一致しません。伏図加算を中断しました";
inline constexpr const char* kUnionBadDrawing = "図面ファイルが不正です。伏図加算を中断しました";
inline constexpr const char* kUnionGridCount = "基準芯数が一致しません。伏図加算を中断しました";
inline constexpr const char* kUnionXSpan = "X基準芯のスパン長が一致しません。伏図加算を中断しました";
inline constexpr const char* kUnionYSpan = "Y基準芯のスパン長が一致しません。伏図加算を中断しました";
inline constexpr const char* kUnionNoStorey = "伏図加算対象の階を指定してください";
inline constexpr const char* kUnionConfirm = "伏図加算を行います。よろしいですか？";
inline constexpr const char* kUnionDone = "指定階の伏図加算を行いました";
// What the refusal of a data set whose writer is at work says the union cannot do.
inline constexpr const char* kUnionCannot = "伏図加算できません";
// A wall opening or sleeve that could not be placed, as its placement tells it.
std::string unionRefusedTitle(int kind);
std::string unionRefusedText(int kind);
inline constexpr const char* kUnionStoreyStopped = "次の階は読めない部材があり、その前までを加算しました";

using SectionLists = std::array<std::vector<model::start::SectionEntry>, model::start::kSectionListCount>;

// The other plan as the checks read it, kept while the union dialog is open.
struct UnionSource {
  std::filesystem::path folder;
  std::vector<model::start::FloorInf> floors;  // vertName, floorName, height
  SectionLists sections;
  model::grid::GridModel grid;  // its X and Y lines
  platform::cad::Document drawing;
};

// The chosen drawing is the open plan's own (the same path, letter case ignored).
bool isOwnDrawing(const std::filesystem::path& chosen, const std::filesystem::path& own);

// "階情報.csv" of the folder: fields 1 to 3 of each line; reading stops at the first line whose
// third field is no number. True only when the whole file was read.
bool readUnionFloors(const std::filesystem::path& folder, std::vector<model::start::FloorInf>& floors);

// "断面リスト.csv" of the folder by the rules the open plan's list is read by, the storeys looked
// up in the open plan's storey table. True only when every default ("無") entry was found.
bool spListLoad(const std::filesystem::path& folder, const std::vector<model::start::FloorInf>& currentFloors,
                SectionLists& lists);

// The first difference as its message; nullopt when the other plan fits.
std::optional<std::string> compareUnionFloors(const std::vector<model::start::FloorInf>& other,
                                              const std::vector<model::start::FloorInf>& current);
std::optional<std::string> compareUnionSections(const SectionLists& other, const SectionLists& current);
// The X and Y lines at the start of a drawing's document area; false when the area ends inside
// them.
bool readUnionGrid(const platform::cad::ByteArea& area, model::grid::GridModel& grid);
std::optional<std::string> compareUnionGrid(const model::grid::GridModel& other, const model::grid::GridModel& current);

// Every check, in order, on the chosen drawing, once its data set is settled as the editor's start
// settles its own (a set whose writer is at work refused, kUnionCannot): source set when the union may go on; otherwise
// the message to show (empty: the command ends without one). Nothing of the open plan changes.
struct UnionCheck {
  std::unique_ptr<UnionSource> source;
  std::string message;
};
UnionCheck checkUnionPlan(model::EditorContext& context, const std::filesystem::path& chosen);

// One storey's row of the dialog: its text and whether its mark layer holds anything.
struct UnionFloorRow {
  int floor = 0;
  std::string text;  // VertName + "階/" + FloorName + "G"
  double height = 0;
  bool sourceHas = false;
  bool targetHas = false;
};

// What one union added.
struct UnionReport {
  bool linesOk = true;
  int lines = 0;
  int points = 0;
  int members = 0;
  std::vector<int> failedFloors;  // storeys whose copy stopped at a member that could not be read
  // The wall openings and sleeves (their kinds, in order) the placement refused; each is told as
  // its placement tells it.
  std::vector<int> refused;
};

// The open union: the checked other plan and the open plan it adds to.
class PlanUnion {
 public:
  // join: the direct join of two target lines (the join command's).
  PlanUnion(model::EditorContext& context, std::unique_ptr<UnionSource> source, model::grid::JoinLinesFn join);

  UnionSource& source() { return *source_; }
  model::EditorContext& context() { return context_; }
  // The storeys, the highest first.
  std::vector<UnionFloorRow> floorRows() const;

  // The lines and points, then the members of each storey (highest first as given). progress
  // gets the label and the percentage before each step. A storey whose copy stops keeps the
  // members it added (unionSpart) and is named in the report; the next storey goes on.
  UnionReport run(const std::vector<int>& floors,
                  const std::function<void(const std::string& label, int percent)>& progress = {});

 private:
  model::EditorContext& context_;
  std::unique_ptr<UnionSource> source_;
  model::grid::JoinLinesFn join_;
};

// The members of one storey of the source added to the target (the open plan, its grid
// operations and storey table). A member that cannot be read ends the storey: the members added
// before it stay, the one it was adding leaves nothing, and `stopped` is set. The kinds of the
// wall openings and sleeves the placement refused go to `refused`.
int unionSpart(int floor, UnionSource& source, model::grid::GridOps& sourceOps, model::EditorContext& context,
               model::grid::GridOps& targetOps, bool* stopped = nullptr, std::vector<int>* refused = nullptr);

// The storey's label while its members are added.
std::string unionFloorLabel(const model::start::FloorInf& floor);

}  // namespace planeditor::model::plan_files
