#pragma once
// One calculation per member kind: each walks the storeys in storey order and its entries in
// table order, builds each member's lines of the kind's result file and the member's block of
// miscellaneous take-off input. A member that cannot be completed is shown to the user, who may
// stop the kind; a line that cannot be built stays blank in the file (readers skip blank lines)
// and the member is named in the run's failures, so it never vanishes in silence.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/calc/calc_tables.h"
#include "planeditor/model/grid/grid_model.h"
#include "planeditor/model/start/start_data.h"
#include "platform/cad/document.h"

namespace planeditor::calc {

// Member kinds of the run, in the numbering of the member model.
inline constexpr int kKindCount = 10;

// What the run asks the user; the command gives message boxes, tests give answers.
class CalcQuestions {
 public:
  virtual ~CalcQuestions() = default;
  // A member of the kind on the storey (1-based position) is badly placed; true stops the kind.
  virtual bool stopAfterBadPlacement(int kind, int floorPosition, const std::string& xLabel,
                                     const std::string& yLabel) = 0;
};

// A member whose line could not be built.
struct LineFailure {
  int kind = 0;
  int floorPosition = 0;  // 1-based
  std::string xLabel, yLabel;
  std::int32_t id = 0;
  friend bool operator==(const LineFailure&, const LineFailure&) = default;
};

struct CalcRun {
  tbl::CalcTables& tables;
  const model::start::StartData& data;
  const model::grid::GridModel& grid;
  const platform::cad::Document& drawing;  // only read
  CalcQuestions& questions;
  std::vector<LineFailure> lineFailures;
  // The ground line of the plan's earthwork settings (0 when not set).
  double groundLine = 0;
  // The border value of high formwork (master lists).
  double border() const { return data.masters.borderValue; }
};

class KindCalculation {
 public:
  virtual ~KindCalculation() = default;
  // Builds the kind's lines into result (emptied first; the set-back column calculation appends
  // to what the column calculation left) and its miscellaneous blocks into misc. False when the
  // user stopped the kind or an error ended it; the result then holds nothing of this kind.
  virtual bool run(CalcRun& run, std::string& result, std::string& misc) = 0;
};

// The calculation of a kind (1 to 10, 6 the set-back columns); nullptr for a kind without one yet.
std::unique_ptr<KindCalculation> makeKindCalculation(int kind);

// The text of a kind in the bad-placement message ("層目の基礎ﾃﾞｰﾀに不正な…").
std::string badPlacementText(int kind);
// The kind's failure line, e.g. "梁　失敗しました。".
std::string failureLine(int kind);
// The kinds of the failure list in the order it names them.
inline constexpr int kFailureOrder[] = {model::member::kFoundation, model::member::kAreaFoundation,
                                        model::member::kPillar,     model::member::kSBPillar,
                                        model::member::kBeam,       model::member::kWall,
                                        model::member::kFloor,      model::member::kBaseFloor,
                                        model::member::kParapet,    model::member::kStairs};
// The failure lines of the failed kinds in that order, joined by CR LF.
std::string failureList(const std::vector<bool>& failed);

// The member's miscellaneous take-off block (10 lines of 34 tab-ended fields, CR LF between
// them) when its grid has a non-blank cell; empty otherwise.
std::string miscBlock(std::int32_t id, const model::start::FloorInf& floor, const model::member::SpZatuInf& zatu,
                      const std::string& sumKai);
// Appends the block to the text, CR LF first when the text is not empty.
void appendMisc(std::string& misc, const std::string& block);

// The entry of a section list; nullptr for an index outside it.
const model::start::SectionEntry* sectionAt(const model::start::StartData& data, int list, int index);
double sizeAt(const model::start::SectionEntry& s, std::size_t i);  // 0 beyond the sizes given
// The code of the formwork master entry; empty for no choice, 999 ("型枠無し") or an index
// beyond the list.
std::string formCode(const model::start::StartData& data, int index);
// 0 on a Y grid line, 1 on an X grid line, 2 on any other line.
int lineDirection(const tbl::CalcTables& tables, int line);

// A result line: every value followed by a tab.
struct LineFields {
  std::string text;
  void add(const std::string& v) {
    text += v;
    text += '\t';
  }
  void empty(int n) {
    for (int i = 0; i < n; ++i) add({});
  }
};

// The values every member's line begins with: its id, "0", the kind code, its symbol and the
// storey's code and name.
void memberHead(LineFields& f, const CalcRun& run, int floor, std::int32_t id, const std::string& code,
                const std::string& symbol);
// A line member's: those, then its line direction, its two labels and its length in whole
// millimetres (half away from zero).
void lineMemberHead(LineFields& f, const CalcRun& run, int floor, const tbl::SpartCalcHeader& h,
                    const std::string& code, const std::string& symbol, double length);

// Numbers as the result files write them: whole numbers without a point, others shortest.
std::string numberText(double v);
// A member id as the result files write it: empty when 0 or less.
std::string idText(std::int32_t id);
// The point of an intersection of the table.
platform::cad::Point crospAt(const CalcRun& run, int crosp);

// Nothing after a member's line.
struct NoTrailer {
  template <class Entry>
  std::string operator()(int, const Entry&) const {
    return {};
  }
};

// The common walk of a kind over storeys and entries. complete(floor, index) completes the entry
// and stores it back, false when it is badly placed; line(floor, entry) builds its line, nullopt
// when it cannot be built (the line stays blank and the member is named); after(floor, entry)
// gives the lines that follow it, each ended by CR LF, written whether its line was built or not.
template <class Entry, class Complete, class Line, class After = NoTrailer>
bool walkKind(CalcRun& run, int kind, std::vector<Entry> tbl::FloorSpartTable::*list, Complete complete, Line line,
              std::string& result, std::string& misc, After after = {}) {
  std::string lines;
  for (std::size_t f = 0; f < run.data.floors.size(); ++f) {
    tbl::FloorSpartTable* t = run.tables.floor(static_cast<int>(f));
    if (!t) return false;
    const int floor = static_cast<int>(f);
    for (std::size_t i = 0; i < (t->*list).size(); ++i) {
      const bool completed = complete(floor, static_cast<int>(i));
      const Entry& e = (t->*list)[i];
      if (!completed) {
        if (run.questions.stopAfterBadPlacement(kind, floor + 1, e.h.xLabel, e.h.yLabel)) return false;
      } else {
        const std::optional<std::string> built = line(floor, e);
        if (!built) run.lineFailures.push_back({kind, floor + 1, e.h.xLabel, e.h.yLabel, e.h.id});
        lines += built.value_or(std::string());
        lines += "\r\n";
        lines += after(floor, e);
      }
      appendMisc(misc, miscBlock(e.h.id, run.data.floors[f], e.rec.Zatu, e.rec.SumKai));
    }
  }
  result = std::move(lines);
  return true;
}

}  // namespace planeditor::calc
