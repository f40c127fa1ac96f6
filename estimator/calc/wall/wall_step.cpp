#include "estimator/calc/wall/wall_step.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "estimator/calc/common/bar_rules.h"
#include "estimator/calc/common/element_step.h"
#include "estimator/calc/common/takeoff_rows.h"
#include "estimator/calc/wall/shaped_openings.h"
#include "estimator/calc/wall/wall_rows.h"
#include "estimator/calc/wall/wall_text.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::wall {

using platform::db::Rows;

namespace {

constexpr std::size_t kNoteLines = 20;
constexpr const char* kSheet = "W9";

std::string stored(const Rows::Row& r, const char* column, std::size_t nullWidth) {
  const auto& v = r[column];
  return platform::db::isNull(v) ? std::string(nullWidth, ' ') : platform::db::asText(v);
}

// A count, size or length of the take-off: blank 0, else a number within its width, rounded to
// the whole number (a half to the even one); anything else stops the step.
std::int64_t takeoffNumber(const std::string& text, const char* field, int width, const std::string& where) {
  const auto v = common::fieldNumber(text, field, 0, common::widthLimit(width), where);
  return v ? static_cast<std::int64_t>(std::nearbyint(*v)) : 0;
}

TakeoffRow readRow(const Rows::Row& r, const std::string& where) {
  TakeoffRow t;
  t.seq = fit(r["ＳＥＱ"], 4);
  t.mark = fit(r["記号"], 8);
  t.storey1 = fit(r["階１"], 2);
  t.storey2 = fit(r["階２"], 2);
  t.line = fit(r["通り名"], 12);
  t.opening = fit(r["建具記号"], 8);
  t.top = fit(r["接続上"], 1);
  t.bottom = fit(r["接続下"], 1);
  t.left = fit(r["接続左"], 1);
  t.right = fit(r["接続右"], 1);
  t.sign = fit(r["符号"], 1);
  t.places = fit(r["個所"], 2);
  t.faces = fit(r["面数"], 2);
  t.height = fit(r["階高"], 5);
  t.aboveKind = fit(r["直上階部位"], 1);
  t.aboveMark = fit(r["直上階記号寸法"], 8);
  t.belowKind = fit(r["直下階部位"], 2);
  t.belowMark = fit(r["直下階記号寸法"], 8);
  t.basement = fit(r["地下壁指示"], 1);
  t.face1 = fit(r["型枠面①"], 1);
  t.face2 = fit(r["型枠面②"], 1);
  t.totalStorey = fit(r["集計階"], 2);
  t.id = fit(r["ＩＤ"], 5);
  t.structure = fit(r["躯体区分"], 2);
  t.lowerKind = stored(r, "下取合部位", 2);
  t.lowerMark = stored(r, "下取合記号", 8);
  t.leftKind = stored(r, "左取合部位", 2);
  t.leftMark = stored(r, "左取合記号", 8);
  t.rightKind = stored(r, "右取合部位", 2);
  t.rightMark = stored(r, "右取合記号", 8);
  t.endTop = fit(r["型枠上"], 1);
  t.endLeft = fit(r["型枠左"], 1);
  t.endRight = fit(r["型枠右"], 1);
  t.meetsTop = stored(r, "接続躯体区分上", 2);
  t.meetsLeft = stored(r, "接続躯体区分左", 2);
  t.meetsRight = stored(r, "接続躯体区分右", 2);
  t.barInstruction = fit(r["縦筋指示"], 1);
  t.weldVertical = fit(r["溶接縦タイプ"], 1);
  t.weldHorizontal = fit(r["溶接横タイプ"], 1);
  t.corners = fit(r["コーナー個所"], 2);
  t.wire1Kind = fit(r["ワイヤ１種別"], 1);
  t.wire1Places = fit(r["ワイヤ１個所"], 1);
  t.wire2Kind = fit(r["ワイヤ２種別"], 1);
  t.wire2Places = fit(r["ワイヤ２個所"], 1);
  t.floorTop = fit(r["上床接続補強筋指示"], 1);
  t.floorBottom = fit(r["下床接続補強筋指示"], 1);
  t.slitCount = fit(r["スリット個所"], 2);
  t.slitAxialCount = fit(r["スリット軸補強横個所"], 2);
  static const char* const kSides[3][4] = {{"スリット個所左", "スリット左自計", "スリット左長さ", "スリット厚左"},
                                           {"スリット個所右", "スリット右自計", "スリット右長さ", "スリット厚右"},
                                           {"スリット個所下", "スリット下自計", "スリット下長さ", "スリット厚下"}};
  for (std::size_t k = 0; k < 3; ++k) {
    t.slitPlace[k] = fit(r[kSides[k][0]], 1);
    t.slitAuto[k] = fit(r[kSides[k][1]], 1);
    t.slitLength[k] = fit(r[kSides[k][2]], 6);
    t.slitThickness[k] = fit(r[kSides[k][3]], 2);
  }
  const std::string high = fit(r["高所分高さ"], 5);
  t.hasHighPlace = !shell::trimSpaces(high).empty();
  if (const auto h = common::fieldNumber(high, "高所分高さ", 0, common::widthLimit(5), where))
    t.highPlace = Currency::fromDouble(*h / 1000);
  t.placesN = static_cast<int>(takeoffNumber(t.places, "個所", 2, where));
  t.facesN = static_cast<int>(takeoffNumber(t.faces, "面数", 2, where));
  t.span = millimetres(takeoffNumber(fit(r["スパン"], 6), "スパン", 6, where));
  t.column = millimetres(takeoffNumber(fit(r["柱巾"], 4), "柱巾", 4, where));
  t.heightM = millimetres(takeoffNumber(t.height, "階高", 5, where));
  t.haunchDepth = millimetres(takeoffNumber(fit(r["ハンチ成"], 3), "ハンチ成", 3, where));
  t.haunchLength = millimetres(takeoffNumber(fit(r["ハンチ長さ"], 4), "ハンチ長さ", 4, where));
  // A mark of the member above or below reads as no size.
  t.above = millimetres(digitsNumber(t.aboveMark));
  t.below = millimetres(digitsNumber(t.belowMark));
  return t;
}

bool blankMark(const Rows::Row& r) { return shell::trimSpaces(r.text("記号")).empty(); }

// 階垂直 compared as two characters, untrimmed; nothing when no storey has the name.
std::optional<int> storeyCode(const WallRun& run, const std::string& name) {
  for (const StoreyEntry& s : run.storeyTable)
    if (s.vertical == name) return s.code;
  return std::nullopt;
}

int wallRowCount(const TakeoffRow& t) {
  if (!blank(t.opening) || !blank(t.sign)) return 0;
  const bool noPlaces = t.places == "  ", noFaces = t.faces == "  ";
  if (noPlaces && noFaces) return 1;
  if (noPlaces) return t.facesN;
  if (noFaces) return t.placesN;
  return t.placesN * t.facesN;
}

// The first row of a group: its values; false (the group listed) when the group cannot be
// calculated.
bool startGroup(WallRun& run, const TakeoffRow& first) {
  Group& g = run.group;
  g.mark = first.mark;
  g.seq = first.seq;
  g.line = first.line;
  g.totalStorey = first.totalStorey;
  g.id = first.id;
  g.wallCount = 0;
  const bool basement = first.basement == "B";
  if (!basement && first.basement != " ") {
    run.notes.push_back("記号 " + g.mark + " の地下壁指示「" + first.basement + "」は B か空白です（計算しません）");
    return false;
  }
  g.elementCode = basement ? 5 : 10;
  const auto from = storeyCode(run, first.storey1);
  const auto to = first.storey2 == "  " ? from : storeyCode(run, first.storey2);
  if (!from || !to) {
    run.notes.push_back("記号 " + g.mark + " の階「" + (from ? first.storey2 : first.storey1) + "」が階基準にありません（計算しません）");
    return false;
  }
  g.first = *from;
  g.last = *to;
  return true;
}

void resolveDepthAbove(WallRun& run, Element& e, const TakeoffRow& t) {
  const int up = run.storey + 1;
  auto beam = [&](int code, const std::string& mark) { return run.beamDepth(code, up, mark).value_or(Currency()); };
  auto slab = [&](const std::string& mark) { return run.slabThickness(mark, up).value_or(Currency()); };
  const std::string& kind = t.aboveKind;
  if (kind == "G") e.above = beam(7, t.aboveMark);
  else if (kind == "B") e.above = beam(8, t.aboveMark);
  else if (kind == "S") e.above = slab(t.aboveMark);
  else if (kind != " ") e.above = Currency();
  else if (!blank(t.aboveMark)) e.above = (t.top == "G" || t.top == "B" || t.top == "S") ? t.above : Currency();
  else if (const StoreyEntry* s = run.storeyAt(run.storey)) {
    auto member = [&](const std::string& memberKind, const std::string& mark, Currency size) {
      if (blank(memberKind)) return size;
      static const std::pair<const char*, int> kCodes[] = {{"G ", 7}, {"B ", 8}, {"FG", 3}, {"FB", 4}};
      for (const auto& [k, code] : kCodes)
        if (memberKind == k) return beam(code, mark);
      return Currency();
    };
    if (t.top == "G") e.above = member(s->girderKind, s->girderMark, s->girderSize);
    else if (t.top == "B") e.above = member(s->beamKind, s->beamMark, s->beamSize);
    else if (t.top == "S") e.above = (blank(s->slabMark) || s->slabMark == "       0") ? Currency() : slab(s->slabMark);
  }
}

void resolveDepthBelow(WallRun& run, Element& e, const TakeoffRow& t) {
  if (t.belowKind == "  ") {
    e.below = t.below;
    return;
  }
  static const std::pair<const char*, int> kCodes[] = {{"FG", 3}, {"FB", 4}, {"G ", 7}, {"B ", 8}};
  for (const auto& [k, code] : kCodes)
    if (t.belowKind == k) {
      // Only the two lowest storeys look a beam up (the first at storey 1).
      if (run.storey == 2 || run.storey == 3)
        e.below = run.beamDepth(code, run.storey == 2 ? 1 : 3, t.belowMark).value_or(Currency());
      return;
    }
}

void resolveBody(WallRun& run, Element& e, TakeoffRow& t) {
  if (t.faces == "  ") t.facesN = 1;
  common::requireDivisor(Currency::fromInt(t.facesN), "面数", run.where());
  e.length = round2((t.span - t.column).toDouble() / t.facesN);
  const StoreyEntry* s = run.storeyAt(run.storey);
  e.storeyHeight = blank(t.height) ? (s ? s->height : Currency()) : t.heightM;
  resolveDepthAbove(run, e, t);
  e.clearHeight = round2(e.storeyHeight - e.above);
  const Currency thickness = e.kind == Kind::Basement ? run.basement.thickness : run.wall.thickness;
  e.endAlongLength = round2(thickness * e.length);
  e.endAlongHeight = round2(thickness * e.clearHeight);
}

}  // namespace

void Kabe_DataSet(WallRun& run) {
  const std::size_t i = run.index;
  TakeoffRow& t = run.group.rows[i];
  if (i == 0) {
    const TakeoffRow& first = run.group.rows[0];
    const bool base = first.basement == "B";
    const int code = base ? 5 : 10;
    const auto rec = run.wallRecord(code, run.storey, first.mark);
    if (!rec) {
      run.noteMissing(code, first.mark, run.storey);
      run.skip(kSheet, first.seq, kNoListRow);
    }
    (base ? run.basement : run.wall) = rec.value_or(WallRecord{});
  }
  Element& e = run.elements[i];
  e = Element{};
  if (t.basement == "B") {
    e.kind = Kind::Basement;
    resolveBody(run, e, t);
    resolveDepthBelow(run, e, t);
  } else if (t.basement != " ") {
    return;
  } else if (t.sign == " " && t.span > Currency()) {
    e.kind = Kind::Wall;
    run.wallElement = static_cast<int>(i);
    resolveBody(run, e, t);
    run.wallFoundationDepth = Currency();
    if ((t.lowerKind == "FG" || t.lowerKind == "FB") && run.storey != 1) {
      const auto depth = run.beamDepth(t.lowerKind == "FG" ? 3 : 4, run.storey == 2 ? 1 : run.storey, t.lowerMark);
      if (depth) e.foundationDepth = run.wallFoundationDepth = *depth;
    }
  } else {
    e.kind = Kind::Opening;
    if (!blank(t.opening)) {
      for (const WallRun::Opening& o : run.openings)
        if (o.mark == t.opening) {
          e.width = round2(o.w);
          e.height = round2(o.h);
          e.a = round2(o.a);
          e.b = round2(o.b);
          e.shape = o.shape;
          if (!blank(o.shape)) e.kind = Kind::Shaped;
          break;
        }
    } else {
      e.width = round2(t.span);
      e.height = round2(t.heightM);
    }
    e.foundationDepth = run.wallFoundationDepth;
    for (std::size_t k = i; k-- > 0;)
      if (run.elements[k].kind != Kind::Opening && run.elements[k].kind != Kind::Shaped &&
          !unknownBasementLetter(run.group.rows[k])) {
        e.host = static_cast<int>(k);
        break;
      }
  }
}

bool PCKubun_Hantei(WallRun& run) {
  PassValues& p = run.passValues;
  if (run.element().kind == Kind::Basement) {
    if (run.pass != 0) return false;
    p.thickness = run.basement.thickness;
    p.pc = p.pcSub = 0;
    return true;
  }
  const WallRecord& w = run.wall;
  if (w.wallType == 3) {
    if (run.pass == 0) p = {w.thickness - w.pcThickness, 1, 0, 1};
    else p = {w.pcThickness, 2, 1, 3};
    return true;
  }
  if (w.wallType == 2) {
    if (run.pass == 0) return false;
    p = {w.thickness, 2, 1, 2};
    return true;
  }
  if (run.pass != 0) return false;
  p = {w.thickness, 2, 0, 0};
  return true;
}

namespace {

class Throttle {
 public:
  bool due() {
    const auto now = std::chrono::steady_clock::now();
    if (now - last_ < std::chrono::milliseconds(100)) return false;
    last_ = now;
    return true;
  }

 private:
  std::chrono::steady_clock::time_point last_{};
};

// Returns false when the user stopped the step.
bool calculateGroup(WallRun& run, platform::progress::ProgressSink& progress, Throttle& throttle) {
  Group& g = run.group;
  g.number = ++run.groupsCalculated;
  run.elements.assign(g.rows.size(), Element{});
  // An opening reads the wall before it in its own group only.
  run.wallFoundationDepth = Currency();
  run.wallElement = -1;
  bool listedHostless = false;
  for (run.storey = g.first; run.storey <= g.last; ++run.storey)
    for (run.pass = 0; run.pass <= 1; ++run.pass)
      for (run.index = 0; run.index < g.rows.size(); ++run.index) {
        if (throttle.due()) {
          progress.item("階ｺｰﾄﾞ：" + std::to_string(run.storey) + " 記号：" + run.row().mark + " 通り名：" + g.line);
          progress.letEventsThrough();
        }
        // The last group is tested too: a stop there once went on to its end.
        if (progress.cancelled()) return false;
        Kabe_DataSet(run);
        const Element& e = run.element();
        if ((e.kind == Kind::Opening || e.kind == Kind::Shaped) && e.host < 0 && !listedHostless) {
          listedHostless = true;
          run.notes.push_back("記号 " + g.mark + " の開口 " + run.row().seq + " の前に壁がありません（型枠面は空白）");
          run.skip(kSheet, run.row().seq, kNoHostWall);
        }
        if (!PCKubun_Hantei(run)) continue;
        const PassValues& p = run.passValues;
        // A shape other than 1 to 13 writes nothing.
        const int shape = e.kind == Kind::Shaped ? shapeNumber(e.shape).value_or(0) : 0;
        if (run.measures.concrete == 1 && p.thickness != Currency()) {
          if (e.kind != Kind::Shaped) Kabe_Con(run);
          else if (shape > 0) Kaikou_Con_Keijou(run, shape);
        }
        const bool precastPart = p.pc == 1 && p.pcSub == 3;
        if (run.measures.formwork == 1) {
          if (e.kind != Kind::Shaped) Kabe_Katawaku(run);
          else if (shape > 0) Kaikou_Katawaku_Keijou(run, shape);
          if (!precastPart && e.kind == Kind::Wall) Kabe_Koguchi(run, run.wall.thickness);
          if (!precastPart && e.kind == Kind::Basement) Kabe_Koguchi(run, run.basement.thickness);
        }
        if (!precastPart && run.bodyBars) run.bodyBars(run);
      }
  return true;
}

}  // namespace

void Kabe_Keisan(WallRun& run, platform::progress::ProgressSink& progress) {
  // The take-off is read a piece at a time (a tall building's is tens of MB held whole), counted
  // first for the progress.
  const std::string rows = "FROM 壁拾い WHERE 記号 IS NULL OR substr(記号, 1, 2) <> '**'";
  const auto n = static_cast<std::size_t>(platform::db::asInt(run.project.query("SELECT count(*) " + rows)[0][0]));
  platform::db::Statement takeoff = run.project.prepare("SELECT * " + rows + " ORDER BY キー");
  Throttle throttle;
  bool skipping = false;
  auto flush = [&] {
    if (run.group.rows.empty() || skipping) return true;
    return calculateGroup(run, progress, throttle);
  };
  const bool read = common::forEachTakeoffRow(takeoff, [&](const Rows::Row& r, std::size_t k) {
    const bool starts = k == 0 || !blankMark(r);
    if (starts) {
      if (!flush()) return false;
      run.group.rows.clear();
    }
    const std::string mark = starts ? fit(r["記号"], 8) : run.group.mark;
    // The storey of a fault is the group's first.
    const std::optional<int> from = starts ? storeyCode(run, fit(r["階１"], 2)) : std::optional<int>(run.group.first);
    TakeoffRow t = readRow(r, common::markAndStorey(shell::trimRight(mark), from.value_or(0)));
    progress.setPercent(static_cast<int>((k + 1) * 100 / n));
    if (progress.cancelled()) return false;
    if (starts) {
      skipping = !startGroup(run, t);
      if (!skipping && !blank(t.id) && !wholeText(t.id)) {
        run.notes.push_back("記号 " + t.mark + " のＩＤ「" + t.id + "」は整数ではありません（空白とします）");
        run.skip(kSheet, t.seq, kNotWhole);
      }
    }
    if (skipping) {
      run.skip(kSheet, t.seq, kGroupSkipped);
      return true;
    }
    if (!starts) {
      if (run.group.rows.front().basement == "B") t.basement = "B";
      t.structure = run.group.rows.front().structure;
    }
    if (starts && !blank(t.structure) && !wholeText(t.structure)) {
      run.notes.push_back("記号 " + t.mark + " の躯体区分「" + t.structure + "」は整数ではありません（空白とします）");
      run.skip(kSheet, t.seq, kNotWhole);
    }
    run.group.wallCount = std::min(255, run.group.wallCount + wallRowCount(t));
    run.group.rows.push_back(std::move(t));
    return true;
  });
  if (!read) return;
  flush();
}

void runWallStep(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                 const shell::run::RunCaches& caches, const common::SkipWriter& writeSkipped, const WallBodyBars& bodyBars) {
  common::runElementStep(project, prompt, [&] {
    WallRun run(project, caches.storey, &caches.conditions, &caches.shared.get<lists::index::readers::IndexCache>(), &progress);
    run.bodyBars = bodyBars;
    run.anchorage = &caches.teichaku;
    Kabe_Keisan(run, progress);
    if (writeSkipped) writeSkipped(project, run.skipped);
    return common::notesText(run.notes, kNoteLines);
  });
}

}  // namespace estimator::calc::wall
