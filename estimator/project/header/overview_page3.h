#pragma once
// Overview page 3: the project's materials. Five lists: 35 rebar grades, 35 concrete strengths
// and 35 formwork kinds (ticked when the project uses them), four welding kinds and six wire
// meshes (always in use), each with its standard name and the name the project gives it.
//
// Codes: slots 1 to 35 are "1" to "9", then "A" to "Z"; welding "A" to "D"; wire meshes 1 to 6.
// Saving places every row by its code, never by its position, in one transaction.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::project::header {

// The one-character code of slot n (1-35): "1" ... "9", "A" ... "Z"; "" outside.
std::string Num_Chr(int n);
// The slot of a code: "1"-"9" give 1-9, "A"-"Z" 10-35 (lower case alike); 0 for anything else.
int Chr_Num(std::string_view code);

enum class MaterialGrid { Rebar, Concrete, Formwork, Welding, Wire };
inline constexpr int kWeldingRows = 4;
inline constexpr int kWireRows = 6;
// The changed names' limit in characters, and the stored form of a blank one.
inline constexpr int kMaterialNameChars = 16;

struct MaterialRow {
  std::string code;       // as shown
  bool ticked = false;    // 選択区分 1
  std::string standard;   // 標準名称
  std::string changed;    // 変更名称 as typed
  int rebarClass = -1;    // rebar: 0 丸鋼, 1 異形, -1 none chosen
  bool light = false;     // concrete: 軽量
  bool stored = false;    // the table has the row
};

struct Overview3Form {
  std::vector<MaterialRow> rebar, concrete, formwork, welding, wire;
  std::vector<MaterialRow>& rows(MaterialGrid g);
  const std::vector<MaterialRow>& rows(MaterialGrid g) const;
};

// The five lists from their tables by code; slots the tables lack keep only their code.
Overview3Form readOverview3(platform::db::Connection& project);
// A new project starts with rebar 3, 4 and 5, concrete 12 and formwork 1 ticked.
void tickNewProjectDefaults(Overview3Form& form);

// A refused check: the message and the cell the cursor goes to (row and column of the grid).
struct MaterialRefusal {
  MaterialGrid grid;
  int row, col;
  std::string message;
};
struct Overview3Check {
  std::vector<std::string> warnings;  // shown before the refusal; they stop nothing
  std::optional<MaterialRefusal> refusal;
};

// The rebar rows only: a ticked row needs a name, one row must be ticked.
std::optional<MaterialRefusal> checkRebar(const Overview3Form& form);
// Every list, in the page's order. Warns of each rebar grade page 5 gives a ticked strength
// while the grade is not ticked.
Overview3Check checkOverview3(platform::db::Connection& project, const Overview3Form& form);

// The stored form of a changed name: trimmed, 16 blanks when blank.
std::string storedMaterialName(std::string_view typed);

// Writes the five lists (missing rebar and formwork rows added). One transaction.
void saveOverview3(platform::db::Connection& project, const Overview3Form& form);
// Writes the rebar names and ticks only (before the per-diameter dialogs). One transaction.
void saveRebarSelection(platform::db::Connection& project, const Overview3Form& form);

// Enter and Shift+Enter on the page: the cell the cursor goes to from a cell of a grid (columns
// as the grids have them: rebar 1-5, concrete 1-5, formwork 1-4, welding 1-3, wire 1-2). Enter
// cycles through all five grids.
struct MaterialCell {
  MaterialGrid grid;
  int row, col;
  friend bool operator==(const MaterialCell&, const MaterialCell&) = default;
};
MaterialCell materialEnterMove(MaterialCell from, bool shift);

}  // namespace estimator::project::header
