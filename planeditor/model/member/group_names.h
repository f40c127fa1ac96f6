#pragma once
// A member's identity: its group name (kind, id and section), the ids handed out per kind, the
// lookup of a member's main figure by kind and id, the member summary read from a figure, the
// member's entry in the section lists and the offset shift when it takes another storey's entry.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "planeditor/model/member/current_records.h"
#include "planeditor/model/start/start_data.h"
#include "platform/cad/document.h"

namespace planeditor::model::member {

// The member summary a figure gives.
struct SpartInf {
  platform::cad::ElementNo ElmNo = 0;
  I2 SpKind = 0;
  I4 SpId = 0;
  std::string KindCode;
  std::string Symbol;
  I2 LineKind = 0;
  I4 LineNo = 0;
  std::array<I2, 2> EndSpKind{};
  std::array<I4, 2> PointNo{};
  std::array<double, 2> PosX{};
  std::array<double, 2> PosY{};
  double Angle = 0;
  I2 Reverse = 0;
  I2 LineReverse = 0;
  friend bool operator==(const SpartInf&, const SpartInf&) = default;
};

void ClearSpartInf(SpartInf& s);

// The section list a kind takes its entries from (columns and set-back columns share one);
// nullopt for 11, 13, 14 and kinds outside 1 to 15.
std::optional<int> spSectionList(int kind);

// "kind#id#code#symbol" from the entry at the index of the kind's list; "11#id#開口";
// "13#id#", "14#id#". False and an empty name for a kind outside 1 to 15 or an index outside the
// list.
bool MakeSpGroupName(const start::StartData& data, int kind, I4 id, int listIdx, std::string& name);

// The prefix every group of the member begins with: "kind#id#".
std::string spNamePrefix(int kind, I4 id);

// Kind and id of a group name, and the names of the groups nested in the member's group: those
// that begin with the member's name (its sub-groups) and the others. False when kind or id
// cannot be read (a name of three characters or fewer, a kind or id that is no whole number,
// an empty id).
bool SplitSpGroupName(const platform::cad::Document& drawing, const std::string& name, int& kind, I4& id,
                      std::vector<std::string>* subGroups = nullptr, std::vector<std::string>* others = nullptr);

// The groups of a drawing by their "kind#id#" prefix, in the drawing's order, asked of the
// drawing again once it changed. Lookups through it answer as a walk over every group would.
class SpGroupIndex {
 public:
  // The group heads whose names begin with the prefix.
  const std::vector<platform::cad::ElementNo>& heads(const platform::cad::Document& drawing, int kind, I4 id);
  // The heads of every group whose name begins with "kind#".
  const std::vector<platform::cad::ElementNo>& kindHeads(const platform::cad::Document& drawing, int kind);

 private:
  void refresh(const platform::cad::Document& drawing);
  const platform::cad::Document* drawing_ = nullptr;
  std::uint64_t serial_ = 0;
  std::size_t count_ = 0;
  std::unordered_map<std::string, std::vector<platform::cad::ElementNo>> byPrefix_;
  std::unordered_map<int, std::vector<platform::cad::ElementNo>> byKind_;
  bool kindsRead_ = false;
};

// Finds the member's group (the first group, in the drawing's order, whose name begins with
// "kind#id#" and that holds figures). True when it exists; element is its main figure (the first
// of a type that stands for the kind), 0 when none qualifies.
bool SearchSpElmNo(const platform::cad::Document& drawing, I4 id, int kind, platform::cad::ElementNo& element,
                   SpGroupIndex* index = nullptr);

// Does the figure type stand for a member of the kind (its main figure)?
bool isMainFigureType(int kind, platform::cad::ElementType type);

// Reads the member of the figure (element 0: of the kind and id) into the summary. True when a
// member was read and is complete; otherwise the summary is cleared. The current record of the
// kind is the same afterwards as before.
bool GetSpartInf(const platform::cad::Document& drawing, SpProperty& property, platform::cad::ElementNo element,
                 I4 id, int kind, SpartInf& out, SpGroupIndex* index = nullptr);

// The index of the member's entry in its kind's list on the storey; -999 for the symbol "未".
// Without a match the storey's "無" entry stands in (for kinds 1, 3 to 8 the last "無" met on
// the way, whatever its storey). False and -1 when neither is found.
bool SpListSearch(const start::StartData& data, int kind, int floor, const std::string& kindCode, const std::string& symbol,
                  int& listIdx);

// The highest id among the kind's groups plus 1 (1 when there is none); 0 when an id text is no
// whole number or the next id would not fit in 32 bits.
I4 GetNewSpId(const platform::cad::Document& drawing, int kind);

// The offset change of a member taking the entry of another storey, so that the face it is
// aligned to stays where it was. False when either entry is not found; "未" leaves the shifts.
bool GetSectionShift(const start::StartData& data, int kind, int sourceFloor, const std::string& kindCode,
                     const std::string& symbol, int targetFloor, int faceCode, double& shiftX, double& shiftY);

// One id counter per kind for the run. 0: not seeded yet; the first id of a kind comes from the
// drawing, the next ones from the counter.
class SpIdCounters {
 public:
  // The id a new member of the kind takes; 0 when none can be given.
  I4 next(const platform::cad::Document& drawing, int kind) const;
  // The counter takes the id once it is used.
  void commit(int kind, I4 id);
  I4 counter(int kind) const { return isSpKind(kind) ? counters_[static_cast<std::size_t>(kind - 1)] : 0; }

 private:
  std::array<I4, kSpKindCount> counters_{};
};

}  // namespace planeditor::model::member
