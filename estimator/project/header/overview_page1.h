#pragma once
// Overview page 1: the project header row of 物件概要１ as the page shows it (work number, name,
// use and structure as positions in their master lists, the storey counts, the three areas and
// the five title and comment lines), the checks its closing runs, and the save.
//
// The page edits texts; the checks decide what is stored. Saving writes the row and, when a
// storey count differs from the count the page loaded, rebuilds 階基準 from the new counts, both
// in one transaction: a failure leaves the row and the storey table as they were.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::project::header {

// A refused check: the message, the control the focus goes to and, for the grid, the row (1-5).
// A question (the empty areas) asks Yes/No: Yes fills the empty areas and checks again, No keeps
// the page open on the field.
struct FieldRefusal {
  std::string field;    // "Text1(0)", "K_MENSEKI", "SS" ...
  std::string message;  // the message box text
  int row = 0;          // grid row, 1-based; 0 for a field
  bool question = false;
};

inline constexpr int kOverviewLines = 5;

struct Overview1Form {
  std::string year, month, day, building;  // 工事NO年, 月, 日, 棟 as typed
  std::string name;                        // 工事名称
  int usage = -1;                          // position in the use list; -1 none chosen
  int structure = -1;                      // position in the structure list
  std::array<std::string, 3> storeys;      // basement, general, penthouse box texts
  std::array<std::string, 3> areas;        // 建築面積, 延床面積, 延容積 box texts
  std::array<std::string, kOverviewLines> titles, comments;
};

// The three area boxes by name, in check order.
inline constexpr std::array<const char*, 3> kAreaFields{"K_MENSEKI", "Y_MENSEKI", "N_YOUSEKI"};
inline constexpr std::array<const char*, 3> kStoreyFields{"Text1(0)", "Text1(1)", "Text1(2)"};

// A list of the use or structure master: an entry of ten blanks, then every name (trimmed, a
// lone blank as empty) in code order.
std::vector<std::string> overviewMasterList(platform::db::Connection& master, std::string_view table);
inline std::vector<std::string> usageList(platform::db::Connection& master) { return overviewMasterList(master, "用途ﾏｽﾀｰ"); }
inline std::vector<std::string> structureList(platform::db::Connection& master) {
  return overviewMasterList(master, "構造ﾏｽﾀｰ");
}

// How many entries of such a list its drop-down shows: up to the last one with a name (the
// master keeps blank names for its unused codes), and at least up to `chosen`, the position
// stored in the project, so that a stored blank entry is shown and kept.
std::size_t shownEntries(const std::vector<std::string>& list, int chosen);

// The page filled from the first 物件概要１ row: texts trimmed; a stored code 0-99 inside the list
// selects that entry; a Null count shows "0"; areas shown with two decimals (Null: empty). With
// `newProjectName` the name is that text (a new project's file name) instead of the stored one.
// No row: std::runtime_error (the page could store nothing).
Overview1Form readOverview1(platform::db::Connection& project, std::size_t usageEntries, std::size_t structureEntries,
                            const std::optional<std::string>& newProjectName = std::nullopt);

// The count a storey box stands for: its number when that is at least 0, else 0.
int storeyCount(std::string_view text);
std::array<int, 3> storeyCounts(const Overview1Form& form);

// The text an area box shows for a number ("####0.00" and its longer siblings: two decimals).
std::string areaText(double value);

// The first failed check in the page's order; nothing when the page may be saved.
std::optional<FieldRefusal> checkOverview1(const Overview1Form& form);

// Menseki_Default: every empty area box gets "1.00".
void Menseki_Default(Overview1Form& form);

// Writes the row (キー 1) from a checked form, with the list entries' texts as names (no choice:
// the blank first entry), and rebuilds 階基準 when the counts differ from `loadedCounts`. One
// transaction; throws on failure with nothing changed, also when the project has no header row.
void saveOverview1(platform::db::Connection& project, const Overview1Form& form, const std::vector<std::string>& usages,
                   const std::vector<std::string>& structures, const std::array<int, 3>& loadedCounts);

// The whole-width digit of n (1-9): "１" ... "９".
std::string fullWidthDigit(int n);

}  // namespace estimator::project::header
