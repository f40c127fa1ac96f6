// The concrete below ground level of footing slabs (GE), of slabs on ground (GF) and of the
// walls standing on foundation beams (GG).
#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include "estimator/earthwork/plan_import/exact_lengths.h"
#include "estimator/earthwork/plan_import/member_rows.h"
#include "estimator/earthwork/plan_import/row_texts.h"
#include "estimator/earthwork/plan_import/term_text.h"
#include "estimator/earthwork/plan_import/work_tables.h"
#include "estimator/lists/index/readers/index_reader.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"

namespace estimator::earthwork::plan_import {

namespace {

// The plan records of a kind by trimmed member id, in file order.
std::unordered_map<std::string, std::vector<const std::vector<std::string>*>> recordsById(
    const std::vector<std::vector<std::string>>& records) {
  // The map holds pointers into the records passed in, so that vector must outlive it and must not
  // grow meanwhile. The order within one id matters: the footing slab step takes a deduction's
  // thickness from the main record met before it.
  std::unordered_map<std::string, std::vector<const std::vector<std::string>*>> out;
  for (const auto& r : records) out[shell::trimSpaces(recordField(r, 0))].push_back(&r);
  return out;
}

// A size field of a plan record in whole millimetres (halves to even), in metres. A size that is
// no number stops the step, naming the record: a row without it would give a wrong volume.
double sizeMetres(const std::vector<std::string>& rec, std::size_t i, const char* kind) {
  const std::string& text = recordField(rec, i);
  const auto v = strictNumber(text);
  // The message counts fields from 1 while i counts from 0, so a bad text at index 14 is reported
  // as 項目15.
  if (!v)
    throw std::runtime_error(std::string(kind) + shell::trimSpaces(recordField(rec, 3)) + " 階：" +
                             shell::trimSpaces(recordField(rec, 5)) + " 項目" + std::to_string(i + 1) +
                             " が数値ではありません：" + text);
  // With the default rounding mode 1234.5 gives 1234 and so 1.234 m, while 1235.5 gives 1236 and
  // so 1.236 m.
  return std::nearbyint(*v) / 1000;
}

std::string size3(double metres) { return DK_TermText(metres, 3); }

// The heading of a group before its first member row.
struct GroupHeading {
  EarthworkImport& run;
  const char* text;
  bool done = false;
  // The first call writes the heading and later ones do nothing, so a step can call this for each
  // record it uses, and a step that uses none leaves no heading.
  void write() {
    if (!done) run.headingRow(text);
    done = true;
  }
};

// Numbers handed to belowGlRow. They follow on from 2 and 3, which the foundation beam rows use.
constexpr int kGroupGE = 4, kGroupGF = 5, kGroupGG = 6;

}  // namespace

// Each slab line is matched by trimmed id to its plan records. Kind 0 gives the slab's own row;
// kinds 1 and 9 give rows with a leading minus that take volume out at the slab's thickness.
void DK_GLConSyoban(EarthworkImport& run) {
  const auto byId = recordsById(run.planRecords().footingSlabs);
  GroupHeading heading{run, "  礎版"};
  auto row = [&](std::string memo, std::string formula) {
    SheetRow r;
    r.memo = std::move(memo);
    r.formula = std::move(formula);
    run.belowGlRow(kGroupGE, std::move(r));
  };
  for (const FileLine& slab : run.footingSlabs()) {
    const auto found = byId.find(shell::trimSpaces(slab.field(1)));
    if (found == byId.end()) continue;
    // Stays set over the following records of the same id, so a deduction looks up its thickness
    // with the mark and storey of the last kind 0 record before it.
    const std::vector<std::string>* main = nullptr;
    for (const auto* rec : found->second) {
      const std::string kind = shell::trimSpaces(recordField(*rec, 1));
      if (kind == "0") main = rec;
      if (kind != "0" && kind != "1" && kind != "9") continue;
      // Stays 0 when there is no main record or no list entry for it; the row is then still
      // written and comes to no volume.
      double thickness = 0;
      if (main)
        if (const SlabData* d = run.findSlabData(2, run.floorIndex(shell::trimSpaces(recordField(*main, 5))),
                                                 shell::trimRight(recordField(*main, 3))))
          thickness = d->concreteRatio;
      const std::string t = twoDecimals(shell::Marume(thickness, 2, 0));
      heading.write();
      if (kind == "0") {
        row("    " + gridText(shell::trimSpaces(recordField(*rec, 7)), recordField(*rec, 8), true) + "  FS" +
                shell::trimSpaces(recordField(*rec, 3)),
            size3(sizeMetres(*rec, 14, "礎版 FS")) + "*" + size3(sizeMetres(*rec, 15, "礎版 FS")) + "*" + t);
      } else if (kind == "1") {
        // A footing standing in the slab takes its own volume out; one of no size takes nothing.
        const double e = sizeMetres(*rec, 57, "礎版 FS"), f = sizeMetres(*rec, 58, "礎版 FS");
        // Dropped only when both sizes are 0. With just one of them 0 the row is written and its
        // product is 0.
        if (e != 0 || f != 0) row("", "-" + DK_TermText(e, 2) + "*" + DK_TermText(f, 2) + "*" + t);
      } else {
        // Only kind 9 gets here, since the check above lets through 0, 1 and 9. Its sizes come
        // from other fields than those of kind 1, and its row is written whatever they are.
        row("", "-" + size3(sizeMetres(*rec, 50, "礎版 FS")) + "*" + size3(sizeMetres(*rec, 51, "礎版 FS")) + "*" + t);
      }
    }
  }
}

// Counts only the part of a slab that lies below ground level, which is the list thickness less
// the line's third field: 0.15 and 0.05 leave 0.10 as the row's last factor. Records of another
// kind than 0, or whose mark has a bed kind other than 1, are passed over.
void DK_GLConDoma(EarthworkImport& run) {
  const auto slabs = run.sectionSlabs();
  const auto byId = recordsById(run.planRecords().floors);
  GroupHeading heading{run, "  土間"};
  for (const FileLine& l : run.slabsOnGround()) {
    const auto found = byId.find(shell::trimSpaces(l.field(1)));
    if (found == byId.end()) continue;
    for (const auto* rec : found->second) {
      const std::string& mark = recordField(*rec, 3);
      if (shell::trimSpaces(recordField(*rec, 1)) != "0" || run.slabBedKind(mark) != 1) continue;
      const double t = EarthworkImport::slabListThickness(slabs, mark, recordField(*rec, 5));
      // A blank or unreadable field gives 0, and the whole slab thickness then counts as below
      // ground level.
      const double g = std::strtod(l.field(3).c_str(), nullptr);
      // Only a slab reaching below ground level; a bottom exactly at it has nothing below.
      if (!(exactLength(g) - exactLength(t) < Currency())) continue;
      // Must stay ahead of sizeMetres, which stops the whole step on a bad size: a record with a
      // blank size is merely passed over.
      if (shell::trimSpaces(recordField(*rec, 14)).empty() || shell::trimSpaces(recordField(*rec, 15)).empty()) continue;
      const std::string x = size3(sizeMetres(*rec, 14, "土間 S")), y = size3(sizeMetres(*rec, 15, "土間 S"));
      heading.write();
      SheetRow r;
      const std::string m = shell::trimSpaces(mark);
      if (!m.empty()) r.memo = "    " + gridText(recordField(*rec, 7), recordField(*rec, 8), false) + "  S" + m;
      // The difference is taken in exact lengths and rounded afterwards, so the binary residue of
      // two doubles cannot tip a half in the second decimal.
      r.formula = x + "*" + y + "*" + twoDecimals(shell::Marume((exactLength(t) - exactLength(g)).toDouble(), 2, 0));
      run.belowGlRow(kGroupGF, std::move(r));
    }
  }
}

// Puts both wall lists into one vector, told apart by element: 10 for the wall index, 5 for the
// basement wall index. DK_GLConKabe looks walls up by the same two numbers.
std::vector<WallThickness> DK_ReadKabeIdx(platform::db::Connection& project) {
  std::vector<WallThickness> out;
  const auto options = lists::index::readers::ReadOptions{}.select("部位コード, 階コード, 記号, 厚").matching(lists::index::readers::MarkMatch::Exact);
  auto add = [&](const lists::index::readers::IndexReader& index, int element) {
    for (std::size_t i = 0; i < index.rows().size(); ++i) {
      const auto r = index.rows()[i];
      // Only trailing blanks are cut. A mark may keep leading ones, and DK_FindKabe compares marks
      // exactly.
      out.push_back({element, static_cast<int>(platform::db::asInt(r["階コード"], 0)), shell::trimRight(r.text("記号")),
                     columnValue(r, "厚")});
    }
  };
  add(lists::index::readers::WallIndex(project, options), 10);
  add(lists::index::readers::BasementWallIndex(project, options), 5);
  return out;
}

// The first match wins, and null means none. The pointer leads into the vector passed in, so it
// holds only while that vector is unchanged.
const WallThickness* DK_FindKabe(const std::vector<WallThickness>& walls, int element, int storey, std::string_view mark) {
  for (const WallThickness& w : walls)
    if (w.element == element && w.storey == storey && w.mark == mark) return &w;
  return nullptr;
}

void DK_GLConKabe(EarthworkImport& run, const std::vector<WallThickness>& walls) {
  GroupHeading heading{run, "  壁"};
  auto four = [](const std::string& s) { return shell::trimSpaces(leadingChars(s, 4)); };
  for (const auto rec : run.project().query("SELECT * FROM 土工事基礎梁ＣＳＶ WHERE データ区分 = 0 ORDER BY キー")) {
    const double top = columnValue(rec, "ＧＬ梁天端"), thickening = columnValue(rec, "増打上厚") / 1000;
    // The reader pads the mark to its width: a beam without a wall holds blanks.
    const std::string wall = rec.text("壁記号");
    // A wall on a beam whose top, with its thickening, lies below ground level.
    if (!(exactSum(top, thickening) < Currency()) || shell::isBlankText(wall)) continue;
    heading.write();
    const std::string s = shell::trimRight(wall);
    int element = 10;
    std::string mark = leadingChars(s, 8);
    // The prefix chooses the list and is cut off before the lookup: "BW20" becomes element 5 with
    // mark "20", "W15" element 10 with mark "15". A mark with neither prefix is looked up whole as
    // element 10.
    if (s.rfind("BW", 0) == 0) {
      element = 5;
      mark = leadingChars(std::string_view(s).substr(2), 8);
    } else if (s.rfind("W", 0) == 0) {
      mark = leadingChars(std::string_view(s).substr(1), 8);
    }
    // At least 2, so that the storey below, which is tried as well, never falls under 1.
    const int storey = std::max(2, run.floorIndex(shell::trimSpaces(rec.text("階"))));
    // An all-blank mark makes find_first_not_of return npos; the min turns that into the mark's
    // length, so substr gives an empty text where npos would throw.
    const std::string left = mark.substr(std::min(mark.size(), mark.find_first_not_of(' ')));
    const WallThickness* found = nullptr;
    // The mark as written is tried on the storey and the one below before the mark without leading
    // blanks gets its turn; the first hit is kept.
    const std::pair<int, const std::string*> tries[] = {{storey, &mark}, {storey - 1, &mark}, {storey, &left}, {storey - 1, &left}};
    for (const auto& [c, m] : tries)
      if (!found) found = DK_FindKabe(walls, element, c, *m);
    // The user is told, but the row is still written below with a thickness of 0, so the beam
    // stays visible on the sheet.
    if (!found)
      run.prompt().show({"", "壁リストがありません。 階ｺｰﾄﾞ：" + rec.text("階") + " 記号：" + wall, shell::PromptIcon::Exclamation});
    SheetRow r;
    r.memo = "    " + padGrid(four(rec.text("通り名")) + " " + four(rec.text("左端通り名")) + " " + four(rec.text("右端通り名"))) +
             "  " + wall;
    // A top at -0.50 with a thickening of 0.05 leaves a wall height of 0.45. The check above has
    // made sure that this difference is above 0.
    r.formula = DK_TermText((exactLength(std::fabs(top)) - exactLength(thickening)).toDouble(), 3) + "*" +
                DK_TermText(found ? found->thickness : 0.0, 3) + "*" + DK_TermText(columnValue(rec, "梁長"), 2);
    run.belowGlRow(kGroupGG, std::move(r));
  }
}

}  // namespace estimator::earthwork::plan_import
