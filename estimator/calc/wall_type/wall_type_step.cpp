/*
 * Turns the take-off rows of sheet WZ into calculated wall lines. Rows are gathered in run.line
 * until the next header row or the end of the sheet, because a line can be worked only once its
 * last row is known. The line is then calculated storey by storey and row by row. The row writers
 * take no arguments but the run: they find their row through run.storey, run.index and run.wall,
 * so these must be set before a writer is called. Unknown storeys and fittings leave rows out with
 * a note, while an unreadable number stops the step.
 */
#include "estimator/calc/wall_type/wall_type_step.h"

#include <cmath>

#include "estimator/calc/common/bar_rules.h"
#include "estimator/calc/common/element_step.h"
#include "estimator/calc/wall_type/wall_type_bars.h"
#include "estimator/calc/wall/wall_text.h"
#include "estimator/shell/field_text.h"
#include "estimator/takeoff/wall_type/wz_record.h"

namespace estimator::calc::wall_type {

using takeoff::wall_type::WzKind;
using takeoff::wall_type::WzRow;
using wall::fitText;
using wall::millimetres;

namespace {

constexpr std::size_t kNoteLines = 20;
constexpr const char* kSheet = "WZ";

// A count or size of the take-off: blank 0, else a whole number within its width (a half to the
// even one); anything else stops the step.
std::int64_t number(const std::string& text, const char* field, int width, const std::string& where) {
  const auto v = common::fieldNumber(text, field, 0, common::widthLimit(width), where);
  // nearbyint follows the rounding mode, by default a half to the even number: 2.5 gives 2 and 3.5
  // gives 4.
  return v ? static_cast<std::int64_t>(std::nearbyint(*v)) : 0;
}

// The first test that holds decides, so a row with both a 記号 and a "-" is a wall, not an opening.
// A row with none of these marks, even an otherwise blank one, falls through to OpeningBars.
RowKind kindOf(const Entry& e) {
  if (e.t == "T") return RowKind::Header;
  if (!isBlank(e.mark)) return RowKind::Wall;
  if (!isBlank(e.fitting)) return RowKind::Fitting;
  if (e.correction == "-") return RowKind::SizedOpening;
  if (e.correction == "C") return RowKind::Horizontal;
  if (e.correction == "V") return RowKind::Vertical;
  if (e.correction == "R") return RowKind::Corner;
  return RowKind::OpeningBars;
}

// The texts are cut or padded to their widths first, since kindOf and the later blank tests
// compare them as stored. The numbers follow; where only names the place in the message if one of
// them can't be read.
Entry readEntry(const WzRow& row, const std::string& where) {
  auto text = [&](const char* column, std::size_t width) { return fitText(row.value(column), width); };
  Entry e;
  e.seq = text("ＳＥＱ", 4);
  e.t = text("Ｔ", 1);
  e.line = text("通り名", 12);
  e.storey1 = text("階１", 2);
  e.storey2 = text("階２", 2);
  e.mark = text("記号", 8);
  e.fitting = text("建具記号", 8);
  e.multiple = text("通り倍数", 2);
  e.places = text("個所", 2);
  e.correction = text("補正指示", 1);
  e.leftType = text("左端部タイプ", 1);
  e.rightType = text("右端部タイプ", 1);
  e.aboveFlag = text("直上接続指示", 1);
  e.aboveKind = text("直上接続部位", 1);
  e.aboveMark = text("直上接続記号寸法", 8);
  e.aboveJoin = text("直上接続取合", 1);
  e.belowKind = text("直下接続部位", 2);
  e.belowMark = text("直下接続記号寸法", 8);
  e.shape = text("形状", 1);
  e.grade = text("材種", 1);
  e.weldVertical = text("溶接縦筋", 1);
  e.weldHorizontal = text("溶接横筋", 1);
  e.wire1 = text("ワイヤー種別１", 1);
  e.wire2 = text("ワイヤー種別２", 1);
  e.leftEndKind = text("左端部小口型枠種別", 1);
  e.rightEndKind = text("右端部小口型枠種別", 1);
  e.id = text("ＩＤ", 5);
  e.calc = text("計算指示", 1);
  e.diameterText = text("径", 2);
  e.lengthText = text("長さ", 4);
  e.anchorText = text("定着長さ", 3);
  e.lapText = text("継手長さ", 3);
  e.lapCountText = text("継手個所", 2);
  e.pitchText = text("ピッチ", 3);
  e.countText = text("本数", 2);
  e.kind = kindOf(e);
  e.diameter = static_cast<int>(number(e.diameterText, "径", 2, where));
  // One raw unit is a ten-thousandth of a metre, so a centimetre is 100 of them: 250 gives raw
  // 25000, which is 2.5 m.
  e.length = Currency::fromRaw(number(e.lengthText, "長さ", 4, where) * 100);  // centimetres
  e.lapCount = static_cast<int>(number(e.lapCountText, "継手個所", 2, where));
  e.pitch = millimetres(number(e.pitchText, "ピッチ", 3, where));
  e.count = static_cast<int>(number(e.countText, "本数", 2, where));
  e.multipleN = static_cast<int>(number(e.multiple, "通り倍数", 2, where));
  // A blank 個所 counts as one place, but a typed 0 stays 0. A blank 通り倍数 gives 0 here, and
  // calculateLine puts 1 in its place for the header.
  e.placesN = isBlank(e.places) ? 1 : static_cast<int>(number(e.places, "個所", 2, where));
  e.left = millimetres(number(text("左端部寸法", 4), "左端部寸法", 4, where));
  e.span = millimetres(number(text("スパン", 5), "スパン", 5, where));
  e.right = millimetres(number(text("右端部寸法", 4), "右端部寸法", 4, where));
  const std::string height = text("階高", 5);
  // Kept apart from the number because a blank 階高 and a typed 0 both give a height of 0.
  e.hasHeight = !isBlank(height);
  e.height = millimetres(number(height, "階高", 5, where));
  e.wirePlaces1 = static_cast<int>(number(text("ワイヤー個所１", 1), "ワイヤー個所１", 1, where));
  e.wirePlaces2 = static_cast<int>(number(text("ワイヤー個所２", 1), "ワイヤー個所２", 1, where));
  return e;
}

// A structure class: blank the default; not a whole number the default, listed.
std::int64_t structureClass(WallTypeRun& run, const Entry& e, const char* column, const std::string& text, std::int64_t fallback) {
  if (isBlank(text)) return fallback;
  if (const auto v = wall::wholeText(text)) return *v;
  run.notes.push_back("通り名 " + shell::trimRight(e.line) + " の" + column + "「" + text + "」は整数ではありません（空白とします）");
  run.skip(kSheet, e.seq, kNotWhole);
  return fallback;
}

struct Line {
  int first = 0, last = 0;
  bool skipped = false;
};

// The header's storeys and classes; a storey name the table lacks leaves the line out.
Line startLine(WallTypeRun& run, Entry& h, const WzRow& row) {
  Line l;
  const auto from = run.storeyCode(h.storey1);
  // A blank 階２ makes a line of one storey, so an unknown 階１ then fails both tests and is the name
  // shown in the note.
  const auto to = isBlank(h.storey2) ? from : run.storeyCode(h.storey2);
  if (!from || !to) {
    run.notes.push_back("通り名 " + shell::trimRight(h.line) + " の階「" + (from ? h.storey2 : h.storey1) +
                        "」が階基準にありません（計算しません）");
    l.skipped = true;
    return l;
  }
  l.first = *from;
  l.last = *to;
  if (!isBlank(h.id) && !wall::wholeText(h.id)) {
    run.notes.push_back("通り名 " + shell::trimRight(h.line) + " のＩＤ「" + h.id + "」は整数ではありません（空白とします）");
    run.skip(kSheet, h.seq, kNotWhole);
    // Blanked in the entry itself, so that the rest of the step meets the ＩＤ as blank and not as
    // the bad text.
    h.id = std::string(5, ' ');
  }
  // This class must be settled first, as it is the fallback for both sides: with 躯体区分 2 and a
  // blank 接続躯体区分左, the left side gets 2 as well.
  h.structure = structureClass(run, h, "躯体区分", fitText(row.value("躯体区分"), 2), 1);
  h.structureLeft = structureClass(run, h, "接続躯体区分左", fitText(row.value("接続躯体区分左"), 2), h.structure);
  h.structureRight = structureClass(run, h, "接続躯体区分右", fitText(row.value("接続躯体区分右"), 2), h.structure);
  return l;
}

// Gives false only when the user cancels. If 階２ lies below 階１ the loop has no storey to run and
// nothing is calculated.
bool calculateLine(WallTypeRun& run, const Line& l, platform::progress::ProgressSink& progress) {
  const Entry& h = run.header();
  run.lineMultiple = isBlank(h.multiple) ? 1 : h.multipleN;
  // The loop counters are the run's own fields, which is how the writers learn their storey and
  // row. Rows start at 1 because entry 0 is the header.
  for (run.storey = l.first; run.storey <= l.last; ++run.storey)
    for (run.index = 1; run.index < run.line.size(); ++run.index) {
      // Each element row's line, redrawn: a click on "中止" is seen before the row is worked.
      progress.item("階ｺｰﾄﾞ：" + std::to_string(run.storey) + " 記号：" + run.row().mark + " 通り名：" + h.line);
      progress.letEventsThrough();
      if (progress.cancelled()) return false;
      // Must come before the switch: the wall record and sizes belong to the current storey, and
      // the writers below use them.
      run.readWallList();
      const Entry& e = run.row();
      switch (e.kind) {
        case RowKind::Wall:
          if (run.measures.concrete == 1) Concrete_Add(run);
          if (run.measures.formwork == 1) {
            Katawaku_Add(run);
            Koguchi_Rows(run);
          }
          wallBars(run);
          break;
        case RowKind::Fitting:
        // An opening passes through the same concrete and formwork writers as a wall, but has no
        // end formwork.
        case RowKind::SizedOpening:
          if (run.measures.concrete == 1) Concrete_Add(run);
          if (run.measures.formwork == 1) Katawaku_Add(run);
          openingBars(run);
          break;
        case RowKind::Horizontal: YokoHokyou_Keisan(run); break;
        case RowKind::Vertical: TateHokyou_Keisan(run); break;
        case RowKind::Corner: Corner_Keisan(run); break;
        case RowKind::OpeningBars: KaikouHokyou_Keisan(run); break;
        case RowKind::Header: break;
      }
    }
  return true;
}

}  // namespace

void Kabesiki_Keisan(WallTypeRun& run, platform::progress::ProgressSink& progress) {
  const std::vector<WzRow> rows = takeoff::wall_type::readWz(run.project);
  progress.begin("壁式計算 処理", 100, true);
  progress.setValue(0);
  std::size_t n = 0;
  // Comment rows are left out of the count as they are in the loop below, so the bar ends at
  // exactly 100. With 8 rows the third shows 37. Returning on 0 also keeps the division by n from
  // failing.
  for (const WzRow& r : rows) n += r.kind != WzKind::Comment;
  if (n == 0) return;
  // The settings and lists the lines read, each caption redrawn.
  for (const char* reading : {"概要２", "概要４", "概要６", "階基準", "壁基準", "建具開口ﾘｽﾄ"}) {
    progress.item(reading);
    progress.letEventsThrough();
  }
  Line line;
  // The last opening's size, for the opening-bar rows after it; 0 × 0 before any.
  Currency lastH, lastW;
  // True when there is nothing to calculate or the line was worked to its end; false only after a
  // cancel, which ends the whole step.
  auto flush = [&] { return run.line.empty() || line.skipped || calculateLine(run, line, progress); };
  std::size_t read = 0;
  // Rows of the line read so far, a row left out included: the second gives the line's mark.
  std::size_t entries = 0;
  for (const WzRow& r : rows) {
    if (r.kind == WzKind::Comment) continue;
    // The first row opens a line whatever its kind, so rows ahead of the first header still have
    // one to belong to.
    const bool starts = read == 0 || r.kind == WzKind::LineHeader;
    if (starts) {
      // The finished line is calculated before anything is reset, as flush still needs the old
      // run.line, run.mark and storeys in line.
      if (!flush()) return;
      run.line.clear();
      entries = 0;
      run.mark.clear();
    }
    const int storey = starts ? run.storeyCode(fitText(r.value("階１"), 2)).value_or(0) : line.first;
    // A fault names the line's mark, or its name before the mark is known.
    const std::string what = starts ? fitText(r.value("通り名"), 12) : entries == 1 ? fitText(r.value("記号"), 8) : run.mark;
    // Rows of a skipped line are read too, so an unreadable number in one of them still stops the
    // step.
    Entry e = readEntry(r, common::markAndStorey(shell::trimRight(what), storey));
    ++read;
    progress.setValue(static_cast<int>(read * 100 / n));
    progress.letEventsThrough();
    if (progress.cancelled()) return;
    if (starts) line = startLine(run, e, r);
    // The header and every later row of the line are listed one by one, until the next header
    // replaces line.
    if (line.skipped) {
      run.skip(kSheet, e.seq, kUnknownStorey);
      continue;
    }
    if (++entries == 2) run.mark = e.mark;
    switch (e.kind) {
      case RowKind::Fitting:
        if (const auto size = run.openingSize(e.fitting)) {
          std::tie(lastH, lastW) = *size;
        } else {
          run.notes.push_back("建具記号 " + shell::trimRight(e.fitting) + " が建具開口リストにありません（開口を計算しません）");
          run.skip(kSheet, e.seq, kUnknownFitting);
          // The bars of this opening must not take an earlier opening's size.
          lastH = lastW = Currency();
          continue;
        }
        break;
      case RowKind::SizedOpening:
        lastH = e.height;
        lastW = e.span;
        break;
      default:
        break;
    }
    // The size is copied into each row, because lastH and lastW will have moved on to later
    // openings by the time flush works the line.
    if (e.kind == RowKind::Fitting || e.kind == RowKind::SizedOpening || e.kind == RowKind::OpeningBars) {
      e.openingH = lastH;
      e.openingW = lastW;
    }
    run.line.push_back(std::move(e));
  }
  // No header follows the last line, so it is calculated here.
  flush();
}

void runWallTypeStep(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                     const shell::run::RunCaches& caches, const shell::KizamiBand& band, const common::SkipWriter& writeSkipped) {
  common::runElementStep(project, prompt, [&] {
    // The run is built inside the step, so nothing of it outlives the call. The three pointers go
    // in before the calculation, which would otherwise work with blank bar names, 0 settings and
    // no length steps.
    WallTypeRun run(project, &caches.conditions, &caches.shared.get<lists::index::readers::IndexCache>());
    run.barNames = &caches.tekkinMeisyo;
    run.anchorage = &caches.teichaku;
    run.band = &band;
    Kabesiki_Keisan(run, progress);
    // Kabesiki_Keisan returns normally after a cancel, so the rows listed up to then are still
    // handed over.
    if (writeSkipped) writeSkipped(project, run.skipped);
    return common::notesText(run.notes, kNoteLines);
  });
}

}  // namespace estimator::calc::wall_type
