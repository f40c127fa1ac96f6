/*
 * Turns the register's project rows into what the project list shows: a folder tree, the rows of
 * one folder with their in-use mark, their sort order, search hits, colours and remarks. Rows are
 * read from DATATBL joined with the lock table, then sorted in memory by a column and direction
 * that SortState tracks and the ini file keeps between runs. The functions hold no state of their
 * own; the connection, ini file and rows come from the caller. A restored SortState holds reversed
 * directions, so it is meant to be followed by a click on its last column.
 */
#include "estimator/project/project_list.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>

#include "estimator/project/project_register.h"
#include "estimator/shell/field_text.h"
#include "platform/text/width.h"

namespace estimator::project {

using platform::db::Value;

namespace {

// A folder's parts below the data folder ("工区\\A\\" gives 工区, A); none for a folder outside it.
std::optional<std::vector<std::string>> partsBelow(std::string_view folder, std::string_view dataDir) {
  // The prefix is compared without regard to ASCII case, while the parts keep their spelling. A
  // folder equal to dataDir gives an empty list rather than nullopt, and doubled or trailing
  // backslashes add no empty part.
  if (folder.size() < dataDir.size()) return std::nullopt;
  const std::string head = platform::text::asciiUpper(folder.substr(0, dataDir.size()));
  if (head != platform::text::asciiUpper(dataDir)) return std::nullopt;
  std::vector<std::string> parts;
  std::string part;
  for (char c : folder.substr(dataDir.size())) {
    if (c == '\\') {
      if (!part.empty()) parts.push_back(std::move(part));
      // The moved-from string has an unspecified value, so it is cleared before the next part is
      // collected.
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  return parts;
}

}  // namespace

FolderTree serverFolderTree(platform::db::Connection& basicInfo, const platform::db::Catalogue& catalogue,
                            std::string_view dataDir, const std::vector<std::string>& kept) {
  // The kept folders join those of the register and the catalogue, so a folder that holds no
  // project still gets its node.
  std::vector<std::string> folders = kept;
  for (auto r : basicInfo.query("SELECT DISTINCT 物件フォルダ FROM DATATBL WHERE 物件フォルダ IS NOT NULL"))
    folders.push_back(platform::db::asText(r[0]));
  for (const platform::db::CatalogueEntry& e : catalogue.entries())
    if (e.kind == platform::db::FolderKind::Current) folders.push_back(e.folder);
  // Each folder's parts as collation keys and texts: sorted, a parent comes before its children
  // and siblings in name order.
  using Key = std::vector<std::pair<std::string, std::string>>;
  std::vector<Key> keys;
  for (const std::string& f : folders) {
    const auto parts = partsBelow(f, dataDir);
    if (!parts) continue;
    Key k;
    for (const std::string& p : *parts) {
      k.emplace_back(platform::text::collationKey(p), p);
      // Pushing the growing key at each step records the ancestors: "工区\A\" under the data folder
      // yields the keys {工区} and {工区, A}, even when no project sits directly in 工区.
      keys.push_back(k);  // every ancestor is a node too
    }
  }
  // Many projects share a folder and many folders share ancestors, so duplicates must go or the
  // tree would show a node twice. The text stored beside each collation key keeps apart names that
  // collate alike.
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  FolderTree tree = FolderTree::read({});
  std::vector<std::pair<Key, int>> made;  // the nodes added, by their key
  for (const Key& k : keys) {
    // A one-part key hangs directly below DATA. For a longer one the key minus its last part is
    // looked up among the nodes made so far; it is there because a shorter prefix sorts first. The
    // same order makes tree.add hand out indexes depth-first.
    int parent = kDataNode;
    if (k.size() > 1) {
      const Key up(k.begin(), k.end() - 1);
      for (const auto& [key, index] : made)
        if (key == up) parent = index;
    }
    made.emplace_back(k, tree.add(parent, k.back().second));
  }
  return tree;
}

const std::string& ProjectListRow::column(int col) const {
  // Static because the function returns a reference, which must stay valid after the call for a
  // column outside 1 to 4.
  static const std::string empty;
  switch (col) {
    case 1: return number;
    case 2: return name;
    case 3: return date;
    case 4: return state;
  }
  return empty;
}

std::vector<ProjectListRow> BukkenList_Query(platform::db::Connection& db, std::string_view folder,
                                             const SessionLiveness& live) {
  return BukkenList_Query(db, folder, live, {});
}

std::vector<ProjectListRow> BukkenList_Query(platform::db::Connection& db, std::string_view folder,
                                             const SessionLiveness& live, const ProjectListFilter& filter) {
  // One row per project and lock row naming it (none: a Null user); the project is in use when
  // any of those users counts. The folder's rows in either spelling (sameFolder).
  const FolderSpellings spelt = folderSpellings(folder);
  // Blank lock names are excluded from the join so that they pair with no project. An empty filter
  // text switches its condition off. The order by name and rowid keeps the rows of one project
  // adjacent, which the grouping below relies on.
  const auto rows = db.query(
      "SELECT d.rowid, d.物件名, d.物件管理番号, d.更新日付, h.rowid IS NOT NULL, ifnull(h.ユーザー名, '') "
      "FROM DATATBL d LEFT JOIN 排他共通 h "
      "  ON trim(ifnull(h.物件ファイル名, '')) <> '' AND h.物件ファイル名 = 'Q80_' || d.物件名 "
      "  OR trim(ifnull(h.参照ファイル名, '')) <> '' AND h.参照ファイル名 = 'Q80_' || d.物件名 "
      "WHERE (d.物件フォルダ = ?1 OR d.物件フォルダ = ?5) "
      "  AND (?2 = '' OR d.物件管理番号 LIKE ?2 || '%') AND (?3 = '' OR d.更新日付 >= ?3) "
      "  AND (?4 = '' OR d.更新日付 <= ?4) "
      "ORDER BY d.物件名, d.rowid",
      {Value(spelt.withSep), Value(filter.numberPrefix), Value(filter.from), Value(filter.to), Value(spelt.withoutSep)});
  std::vector<ProjectListRow> out;
  out.reserve(rows.size());
  std::optional<std::int64_t> current;
  for (auto r : rows) {
    const std::int64_t id = platform::db::asInt(r[0]);
    // A project named by two lock rows arrives twice but gets one list entry. The empty optional
    // differs from any id, so the first row always opens an entry.
    if (current != id) {
      out.push_back({platform::db::asText(r[2]), platform::db::asText(r[1]), platform::db::asText(r[3]), ""});
      current = id;
    }
    const bool held = platform::db::asInt(r[4]) != 0;
    // The row of a user whose program has ended holds nothing.
    if (held && (!live || live(shell::trimSpaces(platform::db::asText(r[5]))))) out.back().state = kInUseMark;
  }
  return out;
}

// --- sort ----------------------------------------------------------------------------------------

bool SortState::click(int col) {
  if (col < 1 || col > 4) return false;
  int& o = orders[col - 1];
  // Order 1 is ascending and 2 descending. Only the clicked column flips; the others keep their
  // direction for their next click.
  o = o == 1 ? 2 : 1;
  lastColumn = col;
  return true;
}

std::string SortState::sortText() const {
  std::string s;
  for (int o : orders) s += std::to_string(o);
  return s;
}

// Each stored direction is loaded reversed because the replayed click flips it again. With the
// defaults "1121" and "3" the orders become 2, 2, 1, 2, and click(3) turns the third back to 2, so
// the list is sorted by date, descending.
SortState SortState::beforeReplay(const std::optional<std::string>& sort, const std::optional<std::string>& click) {
  const std::string sortText = sort.value_or("1121");
  const std::string clickText = click.value_or("3");
  const bool fourDigits = sortText.size() == 4 && std::all_of(sortText.begin(), sortText.end(), [](char c) {
                            // The cast is needed because isdigit is undefined for negative char
                            // values, which bytes of non-ASCII text can have.
                            return std::isdigit(static_cast<unsigned char>(c));
                          });
  const std::optional<double> column = shell::parseNumericText(clickText);
  SortState s;
  if (!fourDigits || !column) return s;  // 2, 2, 1, 2 and column 3
  for (int i = 0; i < 4; ++i) s.orders[i] = sortText[i] == '1' ? 2 : 1;
  // The stored column is a whole number; a fraction rounds as an integer variable takes it.
  const double c = std::nearbyint(*column);
  // The limit keeps the conversion to int in range. Column 0 is one that click and sortProjectRows
  // both ignore.
  s.lastColumn = c > 1e6 || c < -1e6 ? 0 : static_cast<int>(c);
  return s;
}

void sortProjectRows(std::vector<ProjectListRow>& rows, int col, int order) {
  if (col < 1 || col > 4) return;
  // The stable sort leaves rows with equal cells in their previous order, so an earlier sort by
  // another column survives as the secondary order.
  std::stable_sort(rows.begin(), rows.end(), [&](const ProjectListRow& a, const ProjectListRow& b) {
    const std::string ka = platform::text::collationKey(a.column(col));
    const std::string kb = platform::text::collationKey(b.column(col));
    // The raw text decides only between cells whose collation keys are equal, which keeps the
    // result definite for spellings that collate alike.
    const int c = ka != kb ? (ka < kb ? -1 : 1) : a.column(col).compare(b.column(col));
    // Descending uses a strict comparison too; negating the ascending one would make equal rows
    // compare as less and break the sort's precondition.
    return order == 2 ? c > 0 : c < 0;
  });
}

SortState readSortState(const platform::config::IniFile& ini) {
  auto value = [&](std::string_view key) -> std::optional<std::string> {
    try {
      auto v = ini.find(kMainMenuSection, key);
      // An empty entry counts as missing, so the default for that key applies. A read that throws
      // is treated the same way, and each key falls back separately.
      if (v && v->empty()) return std::nullopt;
      return v;
    } catch (const std::exception&) {
      return std::nullopt;
    }
  };
  return SortState::beforeReplay(value("SORT"), value("CLICK"));
}

bool writeSortState(const platform::config::IniFile& ini, const SortState& s) {
  try {
    // SORT goes first, so a false result can mean that SORT is already stored while CLICK is not.
    ini.write(kMainMenuSection, "SORT", s.sortText());
    ini.write(kMainMenuSection, "CLICK", s.clickText());
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// --- search ----------------------------------------------------------------------------------------

int BukkenListRowSelect(const std::vector<std::string>& names, int rowCount, int mode, std::string_view text,
                        int startRow) {
  // Rows are numbered from 1 and 0 means no match, so a caller can go on searching from the
  // returned row plus one. Mode 1 looks for the text as given anywhere in the name; other modes
  // compare whole names, ignoring trailing spaces. Rows beyond the names count as empty names.
  const std::string wanted = shell::trimRight(text);
  for (int r = std::max(startRow, 1); r <= rowCount; ++r) {
    const std::string name = r <= static_cast<int>(names.size()) ? names[r - 1] : std::string();
    const bool match = mode == 1 ? name.find(text) != std::string::npos : shell::trimRight(name) == wanted;
    if (match) return r;
  }
  return 0;
}

// --- colours and remarks ---------------------------------------------------------------------------

std::vector<std::optional<std::int64_t>> BukkenColorRead(platform::db::Connection& db, std::string_view folder,
                                                         const std::vector<std::string>& names) {
  struct Reg {
    std::string name;
    std::optional<std::int64_t> colour;
  };
  std::vector<Reg> regs;
  const FolderSpellings spelt = folderSpellings(folder);
  for (auto r : db.query("SELECT 物件名, 背景色 FROM DATATBL WHERE 物件フォルダ = ?1 OR 物件フォルダ = ?2 ORDER BY 物件名",
                         {Value(spelt.withSep), Value(spelt.withoutSep)}))
    regs.push_back({shell::trimRight(platform::db::asText(r[0])),
                    platform::db::isNull(r[1]) ? std::nullopt : std::optional<std::int64_t>(platform::db::asInt(r[1]))});
  // The result has one entry per requested name, in the same order, so callers can pair them by
  // position.
  std::vector<std::optional<std::int64_t>> out;
  for (const std::string& n : names) {
    std::optional<std::int64_t> colour;
    // A blank name gets no colour. Register rows without a colour are passed over, so a later row
    // of the same name can still supply one.
    const std::string key = shell::trimRight(n);
    if (!key.empty())
      for (const Reg& g : regs)
        if (g.colour && g.name == key) {
          colour = g.colour;
          break;
        }
    out.push_back(colour);
  }
  return out;
}

std::optional<std::string> Biko_Read(platform::db::Connection& db, std::string_view name) {
  // The name alone selects the row, whatever its folder. Nullopt means that no project of that
  // name is registered.
  auto rows = db.query("SELECT 備考 FROM DATATBL WHERE 物件名 = ?1", {Value(std::string(name))});
  if (rows.empty()) return std::nullopt;
  return platform::db::asText(rows[0][0]);
}

void Biko_Write(platform::db::Connection& db, std::string_view name, std::string_view remarks) {
  // Writes to every row bearing the name; an unregistered name changes nothing and raises no error
  // here.
  db.exec("UPDATE DATATBL SET 備考 = ?1 WHERE 物件名 = ?2", {Value(std::string(remarks)), Value(std::string(name))});
}

void BukkenColor_Write(platform::db::Connection& db, std::string_view name, std::int64_t colour) {
  db.exec("UPDATE DATATBL SET 背景色 = ?1 WHERE 物件名 = ?2", {Value(colour), Value(std::string(name))});
}

bool reserveProject(SharedLockTable& locks, int number, std::string_view name) {
  // The name is passed both by itself and as the only entry of the list, and the lock table's
  // answer is returned unchanged.
  return locks.HaitaCommon_Take(number, name, {std::string(name)});
}

}  // namespace estimator::project
