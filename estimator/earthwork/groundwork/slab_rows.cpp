// The rows of the footing slabs (D) and the ground slabs (E), from the take-off table of the
// floor-calculation mode: a main row per take-off row with both sizes, then its added and
// deducted parts.
#include <vector>

#include "estimator/earthwork/groundwork/groundwork.h"
#include "estimator/earthwork/groundwork/row_helpers.h"
#include "estimator/shell/field_text.h"

namespace estimator::earthwork::groundwork {

namespace db = platform::db;
using shell::trimRight;
using shell::trimSpaces;

// An added or deducted part of a take-off row: its two size columns and its count.
struct SlabPart {
  const char* x;
  const char* y;
  const char* count;
  const char* sign;
  int decimals;
  bool storeyMultiplier;
};

enum class SlabFilter { Every, FootingSlab, GroundSlabOfFloors, GroundSlab };

struct GroundworkRun::SlabSource {
  const char* table;
  SlabFilter filter;
  const char* prefix;  // of the mark in the memo
  int decimals;        // of the main row
  int marginPart;      // the standard whose margin widens the "X" edges (0: none)
  bool storeyMultiplier;
  std::vector<SlabPart> parts;
  Symbol symbol;
};

void GroundworkRun::slabRows(const SlabSource& source) {
  const db::Rows rows = db_.query(std::string("SELECT * FROM ") + source.table + " ORDER BY キー");
  const bool floors = source.filter == SlabFilter::FootingSlab || source.filter == SlabFilter::GroundSlabOfFloors;
  const Currency margin = source.marginPart ? this->margin(source.marginPart) : Currency();
  std::string carriedMark, carriedPart, multiplier;
  for (const auto& row : rows) {
    auto text = [&](const char* column) { return db::asText(row[column]); };
    const std::string ownMark = trimSpaces(text("記号"));
    if (!ownMark.empty()) {
      carriedMark = trimRight(text("記号"));
      if (floors) carriedPart = trimSpaces(text("部位"));
    }
    bool taken = true;
    switch (source.filter) {
      case SlabFilter::Every: break;
      case SlabFilter::FootingSlab: taken = carriedPart == "T"; break;
      case SlabFilter::GroundSlabOfFloors: taken = carriedPart.empty() && CG_JigyoSlabFind(carriedMark) == 1; break;
      case SlabFilter::GroundSlab: taken = CG_JigyoSlabFind(carriedMark) == 1; break;
    }
    if (!taken) continue;

    const std::string xs = trimSpaces(text("Ｘ方向")), ys = trimSpaces(text("Ｙ方向"));
    if (!xs.empty() && !ys.empty()) {
      if (source.storeyMultiplier) {
        const std::string upper = trimSpaces(text("階２"));
        if (!upper.empty()) {
          const int count = CG_KaiFind(upper) - CG_KaiFind(trimSpaces(text("階１"))) + 1;
          multiplier = count > 1 ? "*" + std::to_string(count) : std::string();
        } else if (!ownMark.empty()) {
          multiplier.clear();
        }
      }
      SheetRow r;
      if (!ownMark.empty()) r.memo = "    " + text("場所名") + std::string(8, ' ') + source.prefix + text("記号");
      const auto x = wholeNumber(xs, 999999), y = wholeNumber(ys, 999999);
      if (!x || !y) {
        r.formula = std::string(kNotMeasured);
      } else {
        int nx = 0, ny = 0;
        if (source.marginPart) {
          nx = (trimSpaces(text("Ｘ１定着指示")) == "X") + (trimSpaces(text("Ｘ２定着指示")) == "X");
          ny = (trimSpaces(text("Ｙ１定着指示")) == "X") + (trimSpaces(text("Ｙ２定着指示")) == "X");
        }
        r.formula = (trimSpaces(text("符号")).empty() ? "" : "-") + termText(metres(*x) + margin * nx, source.decimals) +
                    "*" + termText(metres(*y) + margin * ny, source.decimals) + countSuffix(text("個所")) + multiplier;
      }
      dataRow(source.symbol, std::move(r));
    }
    for (const SlabPart& part : source.parts) {
      const std::string px = trimSpaces(text(part.x)), py = trimSpaces(text(part.y));
      if (px.empty() || py.empty()) continue;
      SheetRow r;
      const auto x = wholeNumber(px, 999999), y = wholeNumber(py, 999999);
      r.formula = !x || !y ? std::string(kNotMeasured)
                           : part.sign + termText(metres(*x), part.decimals) + "*" + termText(metres(*y), part.decimals) +
                                 countSuffix(text(part.count)) + (part.storeyMultiplier ? multiplier : "");
      add(std::move(r));
    }
  }
}

// Footing slabs of 礎版拾い: the parts under beams are added, the footings in the slab deducted.
void GroundworkRun::CG_SobanGyo1() {
  slabRows({"礎版拾い",
            SlabFilter::Every,
            "FS",
            3,
            0,
            false,
            {{"梁下１巾", "梁下１長さ", "梁下１個所", "", 2, false},
             {"梁下２巾", "梁下２長さ", "梁下２個所", "", 2, false},
             {"基礎１Ｘ方向", "基礎１Ｙ方向", "基礎１個所", "-", 2, false},
             {"基礎２Ｘ方向", "基礎２Ｙ方向", "基礎２個所", "-", 2, false}},
            D});
}

// Footing slabs of the floors one by one (部位 "T"), widened at their "X" edges.
void GroundworkRun::CG_SobanGyo3() {
  slabRows({"床１本拾い", SlabFilter::FootingSlab, "FS", 3, kFootingSlabs, true,
            {{"基礎Ｘ方向", "基礎Ｙ方向", "基礎個所", "-", 2, true}}, D});
}

// Ground slabs of スラブ拾い: the parts of beams and columns are added.
void GroundworkRun::CG_DomaGyo1() {
  slabRows({"スラブ拾い",
            SlabFilter::GroundSlab,
            "S",
            2,
            0,
            true,
            {{"梁１巾", "梁１長さ", "梁１個所", "", 3, false},
             {"梁２巾", "梁２長さ", "梁２個所", "", 2, false},
             {"柱１巾", "柱１長さ", "柱１個所", "", 2, false},
             {"柱２巾", "柱２長さ", "柱２個所", "", 2, false}},
            E});
}

// Ground slabs of the floors one by one (a blank 部位 under a ground-slab mark).
void GroundworkRun::CG_DomaGyo3() {
  slabRows({"床１本拾い", SlabFilter::GroundSlabOfFloors, "S", 3, kGroundSlabs, true, {}, E});
}

}  // namespace estimator::earthwork::groundwork
