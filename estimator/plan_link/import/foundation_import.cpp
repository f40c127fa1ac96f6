/*
 * Turns the footing lines of the plan into fixed-width rows for 基礎拾い. readFoundations loads the
 * isolated and continuous lines into the run, and importFoundations then converts both kinds into
 * one list, isolated first, and appends it to the table. Isolated footings with equal values are
 * counted together on one row, while each continuous footing gets its own row, with its centre
 * length adjusted for what it meets at its ends. The section and member lists of the run are only
 * read here, so they must be filled beforehand.
 */
#include "estimator/plan_link/import/foundation_import.h"

#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "estimator/plan_link/import/member_items.h"
#include "estimator/plan_link/import/result_readers.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"
#include "estimator/shell/sjis_text.h"

namespace estimator::plan_link::import {

using shell::isBlankText;
using shell::trimRight;
using shell::trimSpaces;

// Names and widths stand in the order of the B9 enum, because a row is handed to the insert by
// position. A column added or moved here needs the same change in the enum.
const std::vector<FixedColumn>& b9Columns() {
  static const std::vector<FixedColumn> kColumns = {
      {"ＳＥＱ", 4}, {"区分Ｂ９", 2}, {"記号", 8}, {"階", 2}, {"通り名", 12}, {"台数", 3}, {"左端部タイプ", 1},
      {"左端部記号寸法", 8}, {"左端部底差", 3}, {"芯寸法", 5}, {"右端部タイプ", 1}, {"右端部記号寸法", 8}, {"右端部底差", 3},
      {"型枠種別１", 1}, {"型枠種別２", 1}, {"型枠種別３", 1}, {"型枠種別４", 1}, {"型枠種別５", 1}, {"型枠種別６", 1},
      {"型枠種別７", 1}, {"型枠種別８", 1}, {"左端部小口型枠種別", 1}, {"右端部小口型枠種別", 1}, {"集計階", 2}, {"ＩＤ", 5},
      {"左端部小口型枠躯体区分", 2}, {"右端部小口型枠躯体区分", 2}, {"躯体区分", 2}, {"勾配基礎短辺", 5}, {"勾配基礎長辺", 5},
      {"梁巾", 5}, {"左端部梁巾", 5}, {"右端部梁巾", 5},
  };
  return kColumns;
}

namespace b9_import {

// kForm1 to kForm8 are eight consecutive slots, 13 to 20, which lets the loops step through them
// by adding to kForm1.
enum B9 : std::size_t {
  kSeq, kKubun, kKigou, kKai, kTori, kDaisu, kLType, kLSun, kLSoko, kShin, kRType, kRSun, kRSoko, kForm1, kForm8 = kForm1 + 7,
  kLKoguchi, kRKoguchi, kSumKai, kId, kLKutai, kRKutai, kKutai, kSlopeShort, kSlopeLong, kHaba, kLHaba, kRHaba
};
// Ties the enum to the row width only; it can't notice two columns in a different order.
static_assert(kRHaba + 1 == kB9FieldCount);

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
// Field numbers of a text record count from 1, so k must be at least 1: 0 would wrap to a huge
// index.
const std::string& f(const TextRecord& r, int k) { return r[static_cast<std::size_t>(k - 1)]; }

// 集計階: the given storey, else "F " when the footings go on F; blank when it is 0 or the
// footing's own storey. Continuous rows right-align any given storey but F.
std::string summaryStorey(const ImportRun& run, const std::string& field, const std::string& storey, bool continuous) {
  const std::string t = trimSpaces(field);
  const std::string own = trimSpaces(storey);
  std::string v;
  if (!t.empty()) {
    const std::string two = shell::Left_B(t, 2);
    v = !continuous || two == "F" ? leftIn(two, 2) : rightIn(two, 2);
  } else if (!run.options.foundationsOnF) {
    v = blanks(2);
  } else if (own != "F") {
    v = "F ";
  }
  // Comes after every branch, so a given storey is dropped too when it adds nothing: a footing on
  // 2 with summing storey 2 gets blanks.
  if (trimSpaces(v) == "0" || trimSpaces(v) == own) v = blanks(2);
  return v;
}

// Fills what both kinds of footing share. The storey has to be set before the summing storey,
// which is compared with it. sumField is the record field of the summing storey, 18 for isolated
// lines and 23 for continuous ones.
B9Row newRow(const ImportRun& run, const TextRecord& r, int sumField, bool continuous) {
  B9Row b;
  b[kSeq] = blanks(4);
  b[kKubun] = "B9";
  b[kDaisu] = "  1";
  b[kKigou] = leftIn(trimRight(f(r, 4)), 8);
  b[kKai] = storeyText(f(r, 5));
  b[kSumKai] = summaryStorey(run, f(r, sumField), b[kKai], continuous);
  b[kLSoko] = b[kRSoko] = blanks(3);
  b[kSlopeShort] = b[kSlopeLong] = blanks(5);
  return b;
}

// The stored values a later footing must equal, field for field, to be counted on this row.
std::string mergeKey(const B9Row& b) {
  // The parts and their order must match the overload for a footing line, or nothing would merge.
  // The tab keeps neighbouring values from running together.
  std::string k = trimSpaces(b[kKai]) + '\t' + trimRight(b[kKigou]);
  for (std::size_t i = kForm1; i <= kForm8; ++i) k += '\t' + trimSpaces(b[i]);
  for (const std::size_t i : {std::size_t{kSumKai}, std::size_t{kKutai}, std::size_t{kSlopeShort}, std::size_t{kSlopeLong}}) k += '\t' + trimSpaces(b[i]);
  return k;
}

// The same of a footing line, its fields as read.
std::string mergeKey(const TextRecord& r, const std::string& shortSide, const std::string& longSide) {
  std::string k = f(r, 5) + '\t' + f(r, 4);
  for (int i = 10; i <= 17; ++i) k += '\t' + f(r, i);
  return k + '\t' + f(r, 18) + '\t' + f(r, 19) + '\t' + shortSide + '\t' + longSide;
}

}  // namespace b9_import

namespace b9_import {

void isolated(const ImportRun& run, std::vector<B9Row>& rows) {
  // The rows of each stored key, in the order they were opened. Rows that did not merge can
  // still share a stored key (a summing storey made "F", a form kind cut to one letter), so a
  // footing goes to the first of them that holds fewer than 255.
  std::unordered_map<std::string, std::vector<std::size_t>> open;
  for (const auto& r : run.kiso) {
    const std::string& a = f(r, 21);
    const std::string& c = f(r, 22);
    std::string shortSide = a, longSide = a;
    // Orders the two sides so that 500 and 800 give the same key as 800 and 500. When only one is
    // given, it serves as both.
    if (!a.empty() && !c.empty()) (a < c ? longSide : shortSide) = c;
    else if (a.empty()) shortSide = longSide = c;

    const std::string key = mergeKey(r, shortSide, longSide);
    bool counted = false;
    if (const auto it = open.find(key); it != open.end())
      for (const std::size_t j : it->second) {
        std::string& daisu = rows[j][kDaisu];
        const long count = std::strtol(daisu.c_str(), nullptr, 10);
        // 255 is the most one row holds: 256 equal footings become a row of 255 and a row of 1. A
        // full row is passed over, and if no row has room a new one is opened below.
        if (count < 255) {
          daisu = rightIn(std::to_string(count + 1), 3);
          counted = true;
          break;
        }
      }
    if (counted) continue;

    B9Row b = newRow(run, r, 18, false);
    b[kTori] = blanks(12);
    b[kLType] = b[kRType] = b[kLKoguchi] = b[kRKoguchi] = " ";
    b[kLSun] = b[kRSun] = blanks(8);
    b[kShin] = blanks(5);
    for (int i = 0; i < 8; ++i) {
      const std::string t = trimSpaces(f(r, 10 + i));
      b[kForm1 + static_cast<std::size_t>(i)] = t.empty() ? " " : t.substr(0, 1);
    }
    // The ＩＤ is not part of the key, so a merged row keeps that of the footing that opened it.
    const std::string id = trimSpaces(f(r, 1));
    b[kId] = id.empty() ? blanks(5) : rightIn(id, 5);
    b[kLKutai] = b[kRKutai] = blanks(2);
    const std::string kutai = trimSpaces(f(r, 19));
    b[kKutai] = kutai.empty() ? blanks(2) : rightIn(kutai, 2);
    // The same ordering as for the key, now on trimmed text; a single given side again fills both
    // columns.
    const std::string ta = trimSpaces(a), tc = trimSpaces(c);
    const bool aFirst = ta <= tc;
    const std::string s = aFirst ? (ta.empty() ? tc : ta) : (tc.empty() ? ta : tc);
    const std::string l = aFirst ? (tc.empty() ? ta : tc) : (ta.empty() ? tc : ta);
    b[kSlopeShort] = s.empty() ? blanks(5) : rightIn(s, 5);
    b[kSlopeLong] = l.empty() ? blanks(5) : rightIn(l, 5);
    b[kHaba] = b[kLHaba] = b[kRHaba] = blanks(5);

    // Must run before the push: rows.size() is then the index of the new row, and b still has its
    // values. Indexes stay good when the vector grows, where pointers would not.
    open[mergeKey(b)].push_back(rows.size());
    rows.push_back(std::move(b));
  }
}

// A code of 1 to 4 decides the type; otherwise the letter of the line is taken, or one blank.
std::string endType(const std::string& code, const std::string& letter) {
  const std::string c = trimSpaces(code);
  if (c == "1") return "E";
  if (c == "2") return "D";
  if (c == "3") return "C";
  if (c == "4") return "F";
  const std::string l = trimSpaces(letter);
  return l.empty() ? " " : l;
}

// For type F the result is a length, right-aligned and 0 when not given, which is later taken off
// the centre length. For other types it is a mark: the given one, then that of the footing met,
// then the footing's own if the end has a type.
std::string endSize(const std::string& given, const std::string& metMark, const std::string& type, const std::string& ownMark) {
  const std::string g = trimSpaces(given);
  if (!g.empty()) return type != "F" ? leftIn(g, 8) : rightIn(g, 8);
  if (type == "F") return "       0";
  if (!trimSpaces(metMark).empty()) return metMark;
  return !isBlankText(type) ? ownMark : blanks(8);
}

// A value on the line wins over the one looked up through the member met. 1 is stored as blank, as
// insert does for the row's own 躯体区分.
std::string endFaceKutai(const MemberItems& members, const std::string& given, const std::string& metId) {
  std::string v = !trimSpaces(given).empty() ? rightIn(given, 2) : rightIn(members.kubun("F2", trimSpaces(metId)), 2);
  return trimSpaces(v) == "1" ? blanks(2) : v;
}

void continuous(const ImportRun& run, std::vector<B9Row>& rows, shell::UserPrompt& prompt) {
  const MemberItems members(run.members);
  // Half the base width of the continuous footing met at a corner or tee.
  const auto sectionWidth = [&](const std::string& mark, const std::string& storey) -> const std::string* {
    // The first section matching both mark and storey wins. The pointer leads to its full width,
    // which the caller halves; null means no match, and the length then stays as it is.
    for (const auto& d : run.footingSections)
      if (trimSpaces(d.Mark) == mark && trimSpaces(d.Floor) == storey) return &d.Value[1];
    return nullptr;
  };
  for (const auto& r : run.renzokuKiso) {
    B9Row b = newRow(run, r, 23, true);
    b[kTori] = f(r, 8) + " " + f(r, 9);
    b[kLType] = endType(f(r, 15), f(r, 11));
    b[kRType] = endType(f(r, 16), f(r, 12));
    b[kLSun] = endSize(f(r, 17), f(r, 13), b[kLType], b[kKigou]);
    b[kRSun] = endSize(f(r, 18), f(r, 14), b[kRType], b[kKigou]);

    // The column has five places. A longer length is left blank and reported, but the row is still
    // imported.
    if (leadingValue(f(r, 10)) <= 99999) {
      b[kShin] = Fmt_Num(f(r, 10), 5);
    } else {
      b[kShin] = blanks(5);
      prompt.show({"基礎長ｵｰﾊﾞｰﾌﾛｰ", "連続基礎長が 99999以上です.  階：" + f(r, 5) + " 記号：" + f(r, 4), shell::PromptIcon::Critical});
    }

    for (int i = 0; i < 2; ++i) {
      const std::string t = trimSpaces(f(r, 19 + i));
      b[kForm1 + static_cast<std::size_t>(i)] = t.empty() ? " " : t;
    }
    for (std::size_t i = kForm1 + 2; i <= kForm8; ++i) b[i] = " ";
    const std::string lk = trimSpaces(f(r, 21)), rk = trimSpaces(f(r, 22));
    b[kLKoguchi] = lk.empty() ? " " : lk;
    b[kRKoguchi] = rk.empty() ? " " : rk;
    b[kId] = trimSpaces(f(r, 1)).empty() ? blanks(5) : rightIn(f(r, 1), 5);
    b[kKutai] = isBlankText(f(r, 24)) ? blanks(2) : rightIn(f(r, 24), 2);
    b[kLKutai] = endFaceKutai(members, f(r, 27), f(r, 25));
    b[kRKutai] = endFaceKutai(members, f(r, 28), f(r, 26));

    // the centre length from the centre of a met footing, or less the given end length
    const std::string storey = trimSpaces(b[kKai]);
    for (const std::size_t side : {std::size_t{kLType}, std::size_t{kRType}}) {
      const std::string& type = b[side];
      if (type != "C" && type != "D") continue;
      const std::string& sun = b[side == kLType ? kLSun : kRSun];
      // A blank size means the footing's own mark is looked up. With a centre length of 3000 and a
      // met width of 1200, the end adds 600 and gives 3600; a second such end gives 4200.
      const std::string key = isBlankText(sun) ? trimSpaces(b[kKigou]) : trimSpaces(sun);
      if (const std::string* w = sectionWidth(key, storey))
        b[kShin] = plainNumber(leadingValue(b[kShin]) + shell::Marume(leadingValue(*w) / 2, 0, shell::kRoundHalfUp));
    }
    for (const std::size_t side : {std::size_t{kLType}, std::size_t{kRType}}) {
      if (b[side] != "F") continue;
      std::string& sun = b[side == kLType ? kLSun : kRSun];
      // An end length of 250 turns 4000 into 3750. Text that isn't a number becomes 0 and leaves
      // the length alone.
      if (const auto v = shell::parseNumericText(trimSpaces(sun))) b[kShin] = plainNumber(leadingValue(b[kShin]) - *v);
      else sun = "       0";
    }
    // The steps above rewrite the length as a plain number, so it is aligned to its column again
    // once both ends are done.
    b[kShin] = rightIn(trimSpaces(b[kShin]), 5);

    const std::string haba = trimSpaces(f(r, 30));
    b[kHaba] = haba.empty() ? blanks(5) : rightIn(haba, 5);
    // An end of type F takes no beam width, so its field stays the empty string it started as.
    if (b[kLType] != "F") b[kLHaba] = rightIn(members.item("F2", trimSpaces(f(r, 25)), "梁巾"), 5);
    if (b[kRType] != "F") b[kRHaba] = rightIn(members.item("F2", trimSpaces(f(r, 26)), "梁巾"), 5);
    rows.push_back(std::move(b));
  }
}

int insert(platform::db::Connection& conn, const std::vector<B9Row>& rows) {
  std::vector<std::vector<std::string>> texts;
  texts.reserve(rows.size());
  for (const auto& r : rows) {
    texts.emplace_back(r.begin(), r.end());
    // Blanks the 1 only in the copies being written. Merging saw the value as read, so footings
    // with 1 and with blank stay on separate rows.
    const std::string k = trimSpaces(r[kKutai]);
    if (k.empty() || k == "1") texts.back()[kKutai] = blanks(2);
  }
  return appendFixedRows(conn, "基礎拾い", b9Columns(), texts);
}

}  // namespace b9_import

void Conv_CSV_B9(const ImportRun& run, std::vector<B9Row>& rows) { b9_import::isolated(run, rows); }
void Conv_CSV_B9Renzoku(const ImportRun& run, std::vector<B9Row>& rows, shell::UserPrompt& prompt) {
  b9_import::continuous(run, rows, prompt);
}
int Ins_B9(platform::db::Connection& conn, const std::vector<B9Row>& rows) { return b9_import::insert(conn, rows); }

// Has to run before importFoundations, which takes its lines from these two lists.
void readFoundations(ImportRun& run, shell::UserPrompt& prompt) {
  run.kiso = Read_CSV_Kiso(run.setFolder, run.setName, prompt);
  run.renzokuKiso = Read_CSV_RenzokuKiso(run.setFolder, run.setName, prompt);
}

void importFoundations(platform::db::Connection& conn, ImportRun& run, bool, shell::UserPrompt& prompt) {
  std::vector<B9Row> rows;
  Conv_CSV_B9(run, rows);
  Conv_CSV_B9Renzoku(run, rows, prompt);
  Ins_B9(conn, rows);
}

}  // namespace estimator::plan_link::import
