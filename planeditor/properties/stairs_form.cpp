/*
 * Edits the step and landing rows of a stairs record through two parallel views: the record
 * itself, and cells_ and choices_, which hold what is shown. connectOf and dimensionOf map a grid
 * column to its record field, so display, input, merging and writing share one column layout.
 * showRows rebuilds the shown view from the record in setUp and mergeDone, while choose and edit
 * update both sides at once. In all of them landing = false means the steps and true the landings.
 */
#include "planeditor/properties/stairs_form.h"

#include "planeditor/properties/line_form.h"
#include "platform/text/width.h"

namespace planeditor::properties {

using namespace model::member;

namespace {

// The record's I2 of a connection column, or its text of a dimension column.
I2* connectOf(SpStairsInf& s, bool landing, int row, int col) {
  // Returns a pointer into the record, so callers read and write the field directly; null tells
  // them the column is no connection. Steps have one such column, 0, and landings two, 0 and 2.
  const auto r = static_cast<std::size_t>(row);
  if (!landing) return col == 0 ? &s.StepCon[r] : nullptr;
  if (col == 0) return &s.LandCon[r];
  if (col == 2) return &s.LandSide[r];
  return nullptr;
}
std::string* dimensionOf(SpStairsInf& s, bool landing, int row, int col) {
  // Covers the columns connectOf leaves out. On a landing column 2 is a connection, so LandVal2
  // sits in column 3, not 2.
  const auto r = static_cast<std::size_t>(row);
  if (!landing) {
    switch (col) {
      case 1: return &s.StepVal1[r];
      case 2: return &s.StepVal2[r];
      case 3: return &s.StepVal3[r];
      case 4: return &s.StepVal4[r];
      default: return nullptr;
    }
  }
  switch (col) {
    case 1: return &s.LandVal1[r];
    case 3: return &s.LandVal2[r];
    case 4: return &s.LandVal3[r];
    case 5: return &s.LandVal4[r];
    default: return nullptr;
  }
}
int columns(bool landing) { return landing ? 6 : 5; }
// A connection stored in 0 to 3 is set; -1 or 4 and above are not.
bool connectSet(I2 v) { return v >= 0 && v <= 3; }
// Text that boxNumber cannot read becomes empty; a number keeps its spelling as typed.
std::string shownNumber(const std::string& t) { return boxNumber(t) ? t : std::string(); }

}  // namespace

StairsForm::StairsForm(FormContext& c) : PropertyForm(c, kStairs, {kStairs}) {
  std::size_t i = 0;
  for (const auto& e : c.data.sections[static_cast<std::size_t>(sectionList_)]) {
    // Only this floor's entries advance i, which keeps the labels in step with items_.
    if (e.floorIdx != c.floor || i >= items_.size()) continue;
    items_[i++].text = e.kindCode + e.mark + " ";
  }
}

int StairsForm::choice(bool landing, int row, int col) const {
  return choices_[landing][static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}
std::string StairsForm::text(bool landing, int row, int col) const {
  return cells_[landing][static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void StairsForm::showRows() {
  SpStairsInf& s = stairs();
  for (const bool landing : {false, true})
    for (int r = 0; r < kStairsRows; ++r) {
      // Alone, a row of no connection is shown empty whatever it holds.
      const bool shown = areaMode() || connectSet(landing ? s.LandCon[static_cast<std::size_t>(r)]
                                                          : s.StepCon[static_cast<std::size_t>(r)]);
      auto& cells = cells_[landing][static_cast<std::size_t>(r)];
      auto& choices = choices_[landing][static_cast<std::size_t>(r)];
      for (int c = 0; c < columns(landing); ++c) {
        const auto k = static_cast<std::size_t>(c);
        // Every cell is reset before the row is judged, so a hidden row keeps nothing from an
        // earlier display.
        cells[k].clear();
        choices[k] = -1;
        if (!shown) continue;
        // A stored position outside the list shows as no choice (-1), but the record keeps its
        // value.
        if (const I2* v = connectOf(s, landing, r, c)) {
          choices[k] = *v >= 0 && *v < static_cast<int>(kStairsConnects.size()) ? *v : -1;
        } else if (std::string* t = dimensionOf(s, landing, r, c)) {
          // A stored text that is no number is shown empty and still posted as stored.
          cells[k] = shownNumber(*t);
          // For a stored "abc" the cell is empty, working still holds "abc" and initial becomes
          // empty.
          if (std::string* first = dimensionOf(initial.StairsEdit, landing, r, c); first && cells[k].empty())
            first->clear();
        }
      }
    }
}

bool StairsForm::setUp() {
  showRows();
  return true;
}

void StairsForm::choose(bool landing, int row, int col, int position) {
  if (row < 0 || row >= kStairsRows) return;
  // Dimension columns yield null here, so a call for one changes nothing.
  if (I2* v = connectOf(stairs(), landing, row, col)) {
    *v = static_cast<I2>(position);
    choices_[landing][static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = position;
  }
}

// Returns the text the cell has to show afterwards: a number as typed, empty for anything else or
// for a row out of range, and the input unchanged for a column that holds no dimension.
std::string StairsForm::edit(bool landing, int row, int col, const std::string& typed) {
  if (row < 0 || row >= kStairsRows) return {};
  std::string* t = dimensionOf(stairs(), landing, row, col);
  if (!t) return typed;
  *t = shownNumber(typed);
  cells_[landing][static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = *t;
  return *t;
}

std::optional<FormRefusal> StairsForm::confirmChecks() {
  if (areaMode()) return std::nullopt;
  // Looks at the shown cells, not the record, so dimensions hidden in a row without connection do
  // not demand one.
  const auto typed = [this](bool landing, int r) {
    for (int c = 1; c < columns(landing); ++c)
      if (!isConnectColumn(landing, c) && !text(landing, r, c).empty()) return true;
    return false;
  };
  // The first failing row decides the message, steps before landings. Dimensions in step row 2
  // without a connection name row 2, since the message counts from 1.
  for (int r = 0; r < kStairsRows; ++r)
    if (typed(false, r) && choice(false, r, 0) < 0)
      return FormRefusal{"段ｽﾗﾌﾞ　" + std::to_string(r + 1) + "行目の接続指示を入力してください。", false, true};
  for (int r = 0; r < kStairsRows; ++r) {
    if (!typed(true, r)) continue;
    // A landing row with dimensions needs both connections, the one in column 0 being asked for
    // first.
    if (choice(true, r, 0) < 0)
      return FormRefusal{"踊場ｽﾗﾌﾞ　" + std::to_string(r + 1) + "行目の短辺接続を入力してください。", false, true};
    if (choice(true, r, 2) < 0)
      return FormRefusal{"踊場ｽﾗﾌﾞ　" + std::to_string(r + 1) + "行目の長辺接続を入力してください。", false, true};
  }
  if (auto r = completeMisc(stairs().Zatu)) return r;
  const SpStairsInf& s = stairs();
  bool any = false;
  // Reads the record, and LandSide does not count: at least one StepCon or LandCon must be 0 to 3.
  for (std::size_t r = 0; r < kStairsRows; ++r) any = any || connectSet(s.StepCon[r]) || connectSet(s.LandCon[r]);
  if (!any) return FormRefusal{kNoStairsConnect, true};
  return std::nullopt;
}

void StairsForm::mergeMore(const SpEditInf& other, const MemberRead&) {
  SpStairsInf& w = stairs();
  // A copy, because connectOf and dimensionOf take a record they may change.
  SpStairsInf o = other.StairsEdit;
  for (const bool landing : {false, true})
    for (int r = 0; r < kStairsRows; ++r)
      for (int c = 0; c < columns(landing); ++c) {
        if (I2* v = connectOf(w, landing, r, c)) {
          // A connection that differs becomes -1 and stays so, as the test skips negative values:
          // 2, 3, 2 ends at -1.
          if (*v >= 0 && *v != *connectOf(o, landing, r, c)) *v = -1;
        } else if (std::string* t = dimensionOf(w, landing, r, c)) {
          // Texts with equal collation keys agree, and working keeps its own spelling. An emptied
          // text is never refilled by a later member.
          if (!t->empty() &&
              platform::text::collationKey(*t) != platform::text::collationKey(*dimensionOf(o, landing, r, c)))
            t->clear();
        }
      }
  mergeTotals(w, o);
}

// The merge touches only the record, so the shown cells must be rebuilt from it.
void StairsForm::mergeDone() { showRows(); }

bool StairsForm::lay(SpEditInf& member, int index) {
  if (!PropertyForm::lay(member, index)) return false;
  SpStairsInf& m = member.StairsEdit;
  SpStairsInf& w = stairs();
  for (const bool landing : {false, true})
    for (int r = 0; r < kStairsRows; ++r)
      for (int c = 0; c < columns(landing); ++c) {
        if (I2* v = connectOf(w, landing, r, c)) {
          // The -1 left by a disagreement is not written, so each member of an area keeps its own
          // connection.
          if (*v >= 0) *connectOf(m, landing, r, c) = *v;
        } else if (std::string* t = dimensionOf(w, landing, r, c)) {
          // Likewise an empty text leaves the member's own dimension in place.
          if (!t->empty()) *dimensionOf(m, landing, r, c) = *t;
        }
      }
  // The last argument tells applyTotals whether this is a lone member or one of several.
  applyTotals(m, w, areaCount() == 1);
  return true;
}

}  // namespace planeditor::properties
