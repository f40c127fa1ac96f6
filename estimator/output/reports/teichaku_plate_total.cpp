/*
 * Counts anchor plates per floor and element and prints them with subtotals below ground, above
 * ground and overall. All the work on the data is done in prepare: loadPart turns the rows of one
 * division and filter into blocks of floors, and closeFloors turns each block into finished lines.
 * The run then only walks part_ and line_ through parts_, so it can be repeated without a new
 * query. detail ends the page after each block, which lets pageHeader caption a whole page from
 * the line about to be printed.
 */
#include "estimator/output/reports/teichaku_plate_total.h"

#include <map>

#include "estimator/output/print/page_frame.h"
#include "estimator/output/queries/side_item_queries.h"
#include "estimator/output/reports/layout_text.h"
#include "estimator/output/reports/report_steps.h"
#include "estimator/output/reports/report_text.h"

namespace estimator::output::reports {

using queries::NullToStr;
using queries::NullToVal;

namespace {

// Of the numbered count fields only 3, 4, 6, 7 and 8 exist, with 16 for the line total; detail
// relies on this when it skips numbers that have no field.
const std::string& teichakuPlateTotalText() {
  static const std::string text = R"(# 定着プレート集計表: floors down, the five elements with anchor plates and the line total across
layout 定着プレート集計表
paper A4 landscape
width 15421
lines 37
margin bottom 907
margin left 1134
margin right 283
margin top 411
)" +
    pageHeaderSection(1460) +
    R"(text PH_fld躯体区分 0 480 6750 225 size=9
text PH_fld変更名称 0 760 4000 225 size=9
text PH_fld単位 4000 760 2750 225 size=9 align=right
text PH_fld見出し 0 1000 700 200 size=9 hidden
line PH_LH_Top 0 1000 6750 1000 style=solid weight=1
line PH_LH_Bttm 0 1440 6750 1440 style=solid weight=1
line Line1 0 1000 0 1440 style=solid weight=1
line Line2 735 1000 735 1440 style=solid weight=1
line PH_LV7 5400 1000 5400 1440 style=solid weight=1
line Line3 6750 1000 6750 1440 style=solid weight=1
text Label1 20 1110 700 225 size=9 align=center text=階
text PH_fldName1 735 1110 880 225 size=9 align=center text=基礎大梁
text PH_fldName2 1615 1110 880 225 size=9 align=center text=基礎小梁
text PH_fldName3 2495 1110 880 225 size=9 align=center text=　 柱 　
text PH_fldName4 3375 1110 880 225 size=9 align=center text=大　　梁
text PH_fldName5 4255 1110 880 225 size=9 align=center text=小　　梁
text Label43 5415 1110 1320 225 size=9 align=center text=合　　計
section Detail 454
text DT_fld見出し 200 30 300 200 size=9
text DT_fld合計 20 30 700 200 size=9
text DT_fldDat3 735 30 830 200 size=9 align=right
text DT_fldDat4 1615 30 830 200 size=9 align=right
text DT_fldDat6 2495 30 830 200 size=9 align=right
text DT_fldDat7 3375 30 830 200 size=9 align=right
text DT_fldDat8 4255 30 830 200 size=9 align=right
text DT_fldDat16 5415 30 1185 200 size=9 align=right
line DT_LVLeft 0 0 0 454 style=solid weight=1
line DT_LV0 735 0 735 454 style=solid weight=1
line DT_LV7 5400 0 5400 454 style=solid weight=1
line DT_LV9 6750 0 6750 454 style=solid weight=1
line DT_LH_Bttm 0 452 6750 452 style=solid weight=1 hidden
)" +
    pageFooterSection();
  return text;
}

// Characters of a UTF-8 text (the bytes that do not continue a character).
std::size_t characterCount(const std::string& s) {
  // "Ｂ階計" has 9 bytes but counts as 3 characters.
  std::size_t n = 0;
  for (const unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

using Counts = std::array<double, 16>;
using Line = TeichakuPlateTotalReport::Line;
// The index is the element code; entry 0 stays unused.
void add(Counts& to, const Counts& from) {
  for (std::size_t i = 0; i < to.size(); ++i) to[i] += from[i];
}

// A floor line of a block before the subtotals are placed: its storey code, name and ground class.
struct FloorLine {
  int code = 0;
  std::string name;
  int ground = 1;
  Counts counts{};
};

// The lines of a run of floors (a block, or a combined block): the floor lines with "Ｂ階計" and
// "地下計" after the floors below ground, "地上計" after those above, and "合　計".
void closeFloors(const std::vector<FloorLine>& floors, const Line& head, std::vector<Line>& out) {
  Counts part{}, basement{}, block{};
  const auto subtotal = [&](const char* label, Counts& sum) {
    Line l = head;
    l.label = label;
    l.subtotal = true;
    l.counts = sum;
    out.push_back(std::move(l));
    // The sum is cleared once written, so part has to be added to block before its own subtotal is
    // made.
    sum = Counts{};
  };
  for (std::size_t i = 0; i < floors.size(); ++i) {
    const FloorLine& f = floors[i];
    Line l = head;
    l.label = queries::Str_Pad(platform::db::Value{f.name}, 2, 1);
    l.counts = f.counts;
    out.push_back(std::move(l));
    add(part, f.counts);
    if (f.ground == 0 && trimmed(f.name) != "F") add(basement, f.counts);
    const bool partEnds = i + 1 >= floors.size() || (floors[i + 1].ground == 0) != (f.ground == 0);
    if (!partEnds) continue;
    if (f.ground == 0) {
      if (trimmed(f.name) != "F") subtotal("Ｂ階計", basement);
      add(block, part);
      subtotal("地下計", part);
      // With no floors above ground the grand total follows "地下計" directly.
      if (i + 1 < floors.size()) continue;  // the floors above ground follow
    } else {
      add(block, part);
      subtotal("地上計", part);
    }
    subtotal("合　計", block);
    // No "Ｂ階計" is written when the run below ground ends with "F", so basement may still hold
    // counts here.
    basement = Counts{};
  }
}

}  // namespace

const char* teichakuPlateTotalLayout() { return teichakuPlateTotalText().c_str(); }

TeichakuPlateTotalReport::TeichakuPlateTotalReport() : BuilderBase(core::parseLayout(teichakuPlateTotalText(), "定着プレート集計表")) {}

bool TeichakuPlateTotalReport::prepare(print::PrintJob& job) {
  job_ = &job;
  parts_.clear();
  // The material names and the rebar flag must be loaded before the cursor opens, because loadPart
  // uses them for the headings.
  loadMaterialNames(job.project, materials_);
  international_ = internationalRebar(job.project);
  BlockCursor cursor;
  cursor.reset(loadDivisions(job.project, job.state.settings));
  const auto load = [&](const queries::ReportFilter& f) { return loadPart(f, cursor.division()); };
  // The body is empty because load itself appends the parts.
  for (bool found = cursor.open(load); found; found = cursor.next(load)) {
  }
  return !parts_.empty();
}

bool TeichakuPlateTotalReport::loadPart(const queries::ReportFilter& f, const Division& d) {
  const auto rows =
      queries::open(job_->project, queries::SQL_TeichakuPlateTotal("定着プレート集計-1", querySettings(job_->state.settings), f));
  // A part is made only when there are rows, so it has at least one line; pageHeader and detail
  // index its lines without a test on the strength of this.
  if (rows.empty()) return false;
  Part part;
  part.caption = queries::Kbn_Title(d.name, f.pc, job_->state.divisionCount);
  part.divisionName = d.name;
  part.pc = f.pc;
  // The blocks: consecutive rows of one kind, size and material; their floors in row order.
  struct Block {
    Line head;
    // Compared in place of the printed name, which is empty for a material without one and could
    // merge two different codes.
    std::string materialCode;
    std::vector<FloorLine> floors;
  };
  std::vector<Block> blocks;
  for (const auto r : rows) {
    Line head;
    head.kind = static_cast<int>(NullToVal(r["部材コード"]));
    queries::SizeFields size{r["部材コード"], r["鉄筋タイプ"], r["鉄筋径"], r["ガス圧径小"], r["ガス圧径大"], r["溶接径"],
                             r["機械式鉄筋タイプ"], r["機械式径小"], r["機械式径大"], {}, {}, {}};
    head.size = queries::Tugite_Name(size, international_);
    const std::string name = materials_.Zaisyu_Name("鉄筋", r["材種コード"]);
    head.material = name.empty() ? "" : "(" + name + ")";
    const std::string materialCode = NullToStr(r["材種コード"]);
    if (blocks.empty() || blocks.back().head.kind != head.kind || blocks.back().head.size != head.size ||
        blocks.back().materialCode != materialCode)
      blocks.push_back({head, materialCode, {}});
    // Taken only after the push above, which may move the blocks and would leave an earlier
    // reference dangling.
    auto& floors = blocks.back().floors;
    const int code = static_cast<int>(NullToVal(r["階コード"]));
    const int ground = NullToVal(r["地下地上区分"]) == 0 ? 0 : 1;
    if (floors.empty() || floors.back().code != code || floors.back().ground != ground)
      floors.push_back({code, NullToStr(r["階垂直"]), ground, {}});
    const int element = static_cast<int>(NullToVal(r["部位コード"]));
    // Rows of the same floor and element add up. Codes outside 1 to 15 are passed over, which
    // keeps the index within the 16 entries.
    if (element >= 1 && element <= 15) floors.back().counts[static_cast<std::size_t>(element)] += queries::money(r["計"]).toDouble();
  }
  for (std::size_t b = 0; b < blocks.size();) {
    // the blocks of one material kind, then their combined block when there are two or more
    std::size_t e = b;
    // Floors of the combined block are merged by storey code and come out in ascending code order,
    // whereas the single blocks keep the order of their rows.
    std::map<int, FloorLine> store;
    while (e < blocks.size() && blocks[e].head.kind == blocks[b].head.kind) {
      closeFloors(blocks[e].floors, blocks[e].head, part.lines);
      for (const FloorLine& f : blocks[e].floors) {
        FloorLine& s = store[f.code];
        s.code = f.code;
        s.name = f.name;
        s.ground = f.ground;
        add(s.counts, f.counts);
      }
      ++e;
    }
    // A kind with a single block gets no combined one, which would only repeat it. Two blocks with
    // 3 and 4 places on a floor give 7 there.
    if (e - b > 1) {
      std::vector<FloorLine> floors;
      for (auto& [code, f] : store) floors.push_back(f);
      Line head = blocks[e - 1].head;
      head.combined = true;
      closeFloors(floors, head, part.lines);
    }
    b = e;
  }
  parts_.push_back(std::move(part));
  return true;
}

void TeichakuPlateTotalReport::reportStart(core::ReportRun&) {
  counters_.start();
  part_ = line_ = 0;
}

void TeichakuPlateTotalReport::pageHeader(core::ReportRun& run) {
  print::PrintState& state = job_->state;
  if (cancelRun(run, state)) return;
  if (counters_.dataEnd || part_ >= parts_.size()) return;
  print::Set_Header(run, state, "定着プレート集計表", counters_.shown(state));
  const Part& p = parts_[part_];
  const Line& l = p.lines[line_];
  std::string caption;
  // Tested first, because a combined line still carries the kind, size and material of the last
  // block it was made from.
  if (l.combined)
    caption = "( 合　計 )";
  else if (l.kind == 3 || l.kind == 5 || l.kind == 8)
    caption = l.material + " " + l.size;
  else if (l.kind == 4 || l.kind == 7)
    caption = "(" + l.size + ")";
  else
    caption = l.material;
  run.text("PH_fld変更名称").text = caption;
  run.text("PH_fld単位").text = "( 単位 = か所 )";
  run.text("PH_fld躯体区分").text = p.caption;
}

void TeichakuPlateTotalReport::detail(core::ReportRun& run) {
  core::SectionState& section = run.detail();
  section.clearTexts();
  if (cancelRun(run, job_->state)) return;
  section.newPage = core::kNewPageNone;
  if (counters_.dataEnd || part_ >= parts_.size()) return;
  const Part& p = parts_[part_];
  const Line& l = p.lines[line_];
  // A subtotal is two units high, 2 * 227 = 454, and its text sits lower. Height, text tops and
  // line ends are set on every call, since the section keeps them from the line before; the
  // verticals must reach the new height to join the next line.
  const int height = l.subtotal ? 454 : 227;
  const int top = l.subtotal ? 144 : 30;
  section.height() = height;
  for (const auto& t : section.section().texts) section.text(t.name).top = top;
  auto& bottom = run.line("DT_LH_Bttm");
  bottom.y1 = bottom.y2 = height - 2;
  bottom.visible = l.subtotal || job_->state.ruledLines != 0;
  for (const auto& ln : section.section().lines)
    if (ln.name.rfind("DT_LV", 0) == 0) section.line(ln.name).y2 = height - 2;
  // Counts height units, not lines, in step with the heights above.
  counters_.lineNo += l.subtotal ? 2 : 1;
  // Short labels (floor names) in the narrow field, the longer ones in the wide field.
  const bool shortLabel = characterCount(l.label) < 3;
  run.text(shortLabel ? "DT_fld見出し" : "DT_fld合計").text = l.label;
  // The total takes in all codes from 1 to 15, whether or not the layout has a column for them. A
  // count of 0 leaves its cell blank.
  double sum = 0;
  for (int e = 1; e <= 15; ++e) {
    const double v = l.counts[static_cast<std::size_t>(e)];
    sum += v;
    const std::string name = "DT_fldDat" + std::to_string(e);
    if (v != 0 && section.hasControl(name)) run.text(name).text = fmt(v, "0");
  }
  run.text("DT_fldDat16").text = fmt(sum, "0");
  run.placeLine();

  // The end of a block is recognised by its label, so this text must stay the same as the one
  // closeFloors writes.
  const bool blockEnd = l.label == "合　計";
  if (++line_ >= p.lines.size()) {
    line_ = 0;
    nextGroup(section, counters_, part_, parts_.size());  // every part on pages of its own
    return;
  }
  if (blockEnd) {
    section.newPage = core::kNewPageAfter;
    return;
  }
  // line_ has moved on, so the page break is decided by what the next line needs: one unit for a
  // floor, two for a subtotal.
  const Line& next = p.lines[line_];
  if (!next.subtotal) {
    // A rule sets the "F" floor off from the floors after it.
    if (trimmed(l.label) == "F" && trimmed(next.label) != "F") bottom.visible = true;
    if (counters_.lineNo + 1 > kUnitsPerPage) {
      bottom.visible = true;
      section.newPage = core::kNewPageAfter;
    }
  } else {
    // The rule above a subtotal is drawn as the bottom rule of the line before it. With a single
    // unit left on the page, the subtotal goes to the next page whole.
    bottom.visible = true;
    if (counters_.lineNo + 2 > kUnitsPerPage) section.newPage = core::kNewPageAfter;
  }
}

}  // namespace estimator::output::reports
