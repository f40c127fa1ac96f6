/*
 * Answers what the section list and the floor list say about a mark at a storey. The free
 * functions scan the tables they are handed on each call, whereas FloorTypes::load groups the
 * floor list by mark beforehand, so its queries need only a map lookup. load sorts the entries of
 * a mark by descending storey key, and type relies on that order to stop at the first entry that
 * fits. A non-blank part bypasses the map in the queries, matching load, which leaves such rows
 * out.
 */
#include "estimator/plan_link/import/section_lookups.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/storey_cache.h"

namespace estimator::plan_link::import {

using shell::trimRight;
using shell::trimSpaces;

std::string Kai_PrevName(const std::vector<KaiNameRec>& names, std::string_view name) {
  if (name.empty()) return {};
  // The comparison is exact, which is why Get_ListSyubetu trims the storey first; among duplicate
  // names the first decides.
  for (std::size_t m = 0; m < names.size(); ++m)
    if (names[m].KaiName == name) return names[m == 0 ? 0 : m - 1].KaiName;
  return {};
}

std::string Get_ListSyubetu(const std::vector<KubunRec>& table, const std::vector<KaiNameRec>& names, std::string_view kind,
                            std::string_view mark, std::string_view storey) {
  if (trimSpaces(kind) == "C") return Kubun_TypeCode(table, kind, mark, Kai_PrevName(names, trimSpaces(storey)));
  return Kubun_TypeCodeG(table, kind, mark, storey);
}

bool Chk_SyukeiBuiD(const std::vector<KubunRec>& table, std::string_view mark, std::string_view storey) {
  const std::string m = trimSpaces(mark), s = trimSpaces(storey);
  // The first row matching storey, mark and kind decides; later duplicates are not looked at.
  for (const auto& r : table)
    if (trimSpaces(r.Floor) == s && trimSpaces(r.Mark) == m && trimSpaces(r.Kind) == "S") return trimSpaces(r.SumBui) == "D";
  return false;
}

FloorTypes FloorTypes::load(platform::db::Connection& conn, const std::vector<KaiInfoRec>& storeys) {
  FloorTypes out;
  out.storeys_ = storeys;
  // Without the table the map stays empty, and the queries answer 1, false and one blank.
  if (!conn.tableExists("床一般リスト")) return out;
  // a storey row is named by its vertical and by its horizontal name
  std::vector<std::pair<std::string, long long>> names;
  for (const auto& s : shell::lookups::readStoreys(conn)) {
    for (const std::string* name : {&s.vertical(), &s.horizontalColumn()}) {
      const std::string n = trimSpaces(*name);
      if (!n.empty()) names.emplace_back(n, s.key);
    }
  }
  for (const auto& r : conn.query("SELECT 部位, 記号, 階１, 床種別, 片持指示, 集計部位 FROM 床一般リスト ORDER BY キー")) {
    const auto text = [&](std::size_t c) { return platform::db::isNull(r[c]) ? std::string() : platform::db::asText(r[c]); };
    if (!trimSpaces(text(0)).empty()) continue;
    // Only the first row of a mark, by キー, sets the cantilever flag and summary part; later rows
    // just add entries. Leading blanks remain part of the map key.
    auto [it, fresh] = out.marks_.try_emplace(trimRight(text(1)));
    if (fresh) {
      it->second.cantilever = !trimSpaces(text(4)).empty();
      it->second.summaryPart = trimSpaces(text(5));
    }
    const std::string storey = trimSpaces(text(2));
    bool any = false;
    for (const auto& [n, key] : names)
      if (n == storey) {
        it->second.entries.push_back({true, key, text(3)});
        any = true;
      }
    // A row whose storey name is unknown stays without a key, so it can still answer as the only
    // entry of its mark.
    if (!any) it->second.entries.push_back({false, 0, text(3)});
  }
  for (auto& [mark, m] : out.marks_)
    std::stable_sort(m.entries.begin(), m.entries.end(), [](const Entry& a, const Entry& b) {
      if (a.keyed != b.keyed) return a.keyed;
      return a.keyed && a.key > b.key;
    });
  return out;
}

int FloorTypes::type(std::string_view part, std::string_view mark, std::string_view storey) const {
  if (!trimSpaces(part).empty() || trimSpaces(mark).empty()) return 1;
  const auto it = marks_.find(trimRight(mark));
  if (it == marks_.end() || it->second.entries.empty()) return 1;
  const auto& entries = it->second.entries;
  const std::string s = trimSpaces(storey);
  // k stays 0 for a mark with a single entry, which therefore applies at every storey. An unknown
  // storey also leaves it 0 and takes the front entry, the one with the highest key.
  long long k = 0;
  if (entries.size() >= 2) {
    if (s.empty()) {
      k = 0;  // the storey table's empty first element
    } else if (s == "PR" || s == "R") {
      for (const auto& e : storeys_)
        if (trimSpaces(e.KaiName) == s) {
          k = e.Key + 1;  // the roof lies on the row after the storey it tops
          break;
        }
    } else {
      for (const auto& e : storeys_)
        if (trimSpaces(e.KaiV) == s) {
          k = e.Key;
          break;
        }
    }
  }
  if (k == 1) k = 2;  // the lowest row counts as the first storey above it
  const Entry* found = &entries.front();
  if (k > 0) {
    found = nullptr;
    // Keys descend, so the first hit is the nearest row at or below the storey: with entries at 5
    // and 2, k = 4 gives the entry at 2.
    for (const auto& e : entries)
      if (e.keyed && e.key <= k) {
        found = &e;
        break;
      }
    if (!found) return 1;
  }
  const std::string t = trimSpaces(found->type);
  if (t.empty()) return 1;
  const auto v = shell::parseNumericText(t);
  // Rounding precedes the range check, so 255.4 passes as 255 while 255.6 throws.
  const double whole = v ? std::nearbyint(*v) : -1;
  if (!v || whole < 0 || whole > 255) throw std::range_error("床種別 が 0～255 の数値ではありません。(記号 " + trimSpaces(mark) + ")");
  return static_cast<int>(whole);
}

bool FloorTypes::cantilever(std::string_view part, std::string_view mark) const {
  if (!trimSpaces(part).empty()) return false;
  const auto it = marks_.find(trimRight(mark));
  return it != marks_.end() && it->second.cantilever;
}

std::string FloorTypes::summaryPart(std::string_view part, std::string_view mark) const {
  if (!trimSpaces(part).empty()) return " ";
  const auto it = marks_.find(trimRight(mark));
  return it == marks_.end() || it->second.summaryPart.empty() ? " " : it->second.summaryPart;
}

}  // namespace estimator::plan_link::import
