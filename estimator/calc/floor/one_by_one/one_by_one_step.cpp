/*
 * Reads the floor take-off in key order, gathers each marked line with the unmarked ones after it
 * into a record, and calculates that record for each storey of its range. At a storey the floor or
 * void list row is found first, then the pieces become spans and strips with running totals, and
 * concrete, formwork, bars and mesh are worked out from those. All of this passes through the
 * run's single record, which is emptied between records and partly reset between storeys.
 * Cancelling is checked between pieces and storeys and ends the reading.
 */
#include "estimator/calc/floor/one_by_one/one_by_one_step.h"

#include "estimator/calc/common/element_step.h"
#include "estimator/calc/common/takeoff_rows.h"
#include "estimator/calc/floor/one_by_one/one_by_one_steps.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::floor::one_by_one {

using platform::db::asCurrency;
using platform::db::asInt;
using platform::db::asText;
using result::exactProduct;

namespace {

constexpr std::size_t kNoteLines = 20;

std::string field(const Rows::Row& r, std::string_view column, std::size_t width) {
  return fixedWidth(asText(r[column]), width);
}

Piece readPiece(const Rows::Row& r) {
  Piece p;
  p.seq = field(r, "ＳＥＱ", 4);
  p.part = field(r, "部位", 1);
  p.mark = field(r, "記号", 8);
  p.place = field(r, "場所名", 12);
  p.sign = field(r, "符号", 1);
  p.x = field(r, "Ｘ方向", 6);
  p.y = field(r, "Ｙ方向", 6);
  p.count = field(r, "個所", 2);
  // Follows the order of the Edge enum, so edges[X1] holds the Ｘ１ columns. The column name is kept
  // with the edge for use in a fault's message.
  for (std::size_t e = 0; e < 4; ++e) {
    const std::string n(kEdgeNames[e]);
    p.edges[e] = {field(r, n + "定着指示", 1), field(r, n + "部位", 2), field(r, n + "寸法記号", 8),
                  field(r, n + "隣接床有無", 1), n + "寸法記号"};
  }
  p.openingGrade = field(r, "開口材種", 1);
  p.openingDiameter = field(r, "開口径", 2);
  p.openingX = field(r, "開口Ｘ本数", 1);
  p.openingY = field(r, "開口Ｙ本数", 1);
  p.openingDiagonal = field(r, "開口斜本数", 1);
  p.footX = field(r, "基礎Ｘ方向", 4);
  p.footY = field(r, "基礎Ｙ方向", 4);
  p.footCount = field(r, "基礎個所", 2);
  // The next four are not cut or filled to a width; just a Null is replaced by blanks.
  p.formBottom = platform::db::isNull(r["型枠底"]) ? " " : asText(r["型枠底"]);
  p.formTop = platform::db::isNull(r["型枠上"]) ? " " : asText(r["型枠上"]);
  p.formSide = platform::db::isNull(r["型枠横"]) ? " " : asText(r["型枠横"]);
  p.id = platform::db::isNull(r["ＩＤ"]) ? "     " : asText(r["ＩＤ"]);
  p.highX = field(r, "高所分底Ｘ", 5);
  p.highY = field(r, "高所分底Ｙ", 5);
  p.highThickness = field(r, "高所分側面厚さ", 5);
  p.highLength = field(r, "高所分側面長さ", 5);
  p.swap = field(r, "短長逆転", 1);
  p.structure = field(r, "躯体区分", 2);
  return p;
}

// A length of the take-off in mm as m; blank 0.
Currency metres(const OneByOneRun& run, const std::string& text, std::string_view name, int width) {
  // Checks that the text is a number within its field's width. The length itself is then parsed as
  // Currency from the text, so it does not pass through a double: "4500" gives 4.5.
  const auto mm = common::fieldNumber(shell::trimSpaces(text), name, 0, common::widthLimit(width), [&] { return run.where(); });
  return mm ? Currency::parse(shell::trimSpaces(text)) / Currency::fromInt(1000) : Currency();
}

// A count of the take-off: blank or 0 counts 1.
std::int64_t countOf(const OneByOneRun& run, const std::string& text, std::string_view name) {
  const auto n = common::fieldNumber(shell::trimSpaces(text), name, 0, common::widthLimit(2), [&] { return run.where(); });
  if (!n || *n == 0) return 1;
  // Two characters leave room for a fraction such as ".5", which stops the step here instead of
  // being cut to 0.
  if (*n != static_cast<double>(static_cast<std::int64_t>(*n)))
    throw OneByOneError(std::string(name) + "「" + shell::trimSpaces(text) + "」が整数ではありません（" + run.where() + "）");
  return static_cast<std::int64_t>(*n);
}

// Needs the record's floor row; Cal_YukaIppon leaves before the pieces are added when there is
// none.
Currency floorMoney(const OneByOneRun& run, std::string_view column) { return asCurrency((*run.record.floor)[column]); }

// The span entry of a dimensioned piece, completed for an ordinary slab with its edges.
void addPiece(OneByOneRun& run, const Piece& p) {
  Record& rec = run.record;
  const bool opening = shell::trimSpaces(p.sign) == "-";
  // Both lengths are needed for a span. A piece with one of them blank adds no span and no count,
  // but its footing below is still read.
  const bool dimensioned = !shell::isBlankText(p.x) && !shell::isBlankText(p.y);
  if (dimensioned) {
    Span s;
    s.sign = p.sign;
    s.opening = opening;
    s.x = metres(run, p.x, "Ｘ方向", 6);
    // Negating X alone makes each area with it negative, so openings subtract when areas are
    // summed: 2.0 by 1.5 with a count of 2 gives -6.0.
    if (opening) s.x = -s.x;
    s.y = metres(run, p.y, "Ｙ方向", 6);
    s.count = countOf(run, p.count, "個所");
    s.area = exactProduct({s.x, s.y, s.count});
    for (std::size_t e = 0; e < 4; ++e) s.instruction[e] = p.edges[e].instruction;
    // A void slab has no 床資料計算 row to give a floor kind or bearing, so its span keeps the net
    // sizes alone.
    if (!rec.isVoid) {
      const int kind = static_cast<int>(asInt((*rec.floor)["床種別コード"]));
      const Currency bearing = floorMoney(run, "かかり代");
      std::array<Currency, 4> w{}, b{};
      for (std::size_t e = 0; e < 4; ++e) {
        // Pass 0 is asked for whatever passes follow, so floor kind 5 gets the support width here,
        // not the bearing.
        w[e] = Get_UkeNobi(run, p.edges[e], kind, bearing, 0);
        b[e] = Get_KakariNobi(run, p.edges[e], kind, bearing);
      }
      // An opening has no supports to reach onto and keeps its net size. A slab 4.0 long with 0.15
      // at both ends becomes 4.3.
      s.xw = opening ? s.x : s.x + w[X1] + w[X2];
      s.yw = opening ? s.y : s.y + w[Y1] + w[Y2];
      s.aw = exactProduct({s.xw, s.yw, s.count});
      // The area of one piece, where aw above is multiplied by the count.
      s.uw = exactProduct({s.xw, s.yw});
      s.xb = opening ? s.x : s.x + b[X1] + b[X2];
      s.yb = opening ? s.y : s.y + b[Y1] + b[Y2];
      s.ab = exactProduct({s.xb, s.yb, s.count});
      s.hx = metres(run, p.highX, "高所分底Ｘ", 5);
      s.hy = metres(run, p.highY, "高所分底Ｙ", 5);
      s.ha = exactProduct({s.hx, s.hy, s.count});
      s.ht = metres(run, p.highThickness, "高所分側面厚さ", 5);
      s.hl = metres(run, p.highLength, "高所分側面長さ", 5);
      s.hs = exactProduct({s.ht, s.hl, s.count});
      for (std::size_t e = 0; e < 4; ++e) s.noNeighbour[e] = p.edges[e].adjacent != "1";
      if ((kind == 3 || kind == 4) && run.stripConcrete == 1) {
        Strip st;
        st.count = s.count;
        bool any = false;
        for (std::size_t e = 0; e < 4; ++e) {
          st.width[e] = Get_GenatsuHen(run, p.edges[e], bearing);
          // Flags a negative width too, but the strip is kept further down just when at least one
          // edge has a positive one.
          st.flag[e] = st.width[e] != Currency();
          any = any || st.width[e] > Currency();
        }
        if (any) {
          // The strip of an opening is still added, with its lengths and areas left at 0.
          if (!opening)
            for (std::size_t e = 0; e < 4; ++e)
              if (st.flag[e]) {
                // An X edge runs along Y, so its strip is as long as the Y span.
                st.length[e] = (e == X1 || e == X2) ? s.y : s.x;
                st.area[e] = exactProduct({st.width[e], st.length[e], st.count});
              }
          rec.strips.push_back(st);
        }
      }
      if ((kind == 1 || kind == 7) && !opening) {
        const Currency shortSpan = s.x <= s.y ? s.x : s.y, longSpan = s.x <= s.y ? s.y : s.x;
        const bool shortDepth = floorMoney(run, "短辺ハンチ成") > Currency(), longDepth = floorMoney(run, "長辺ハンチ成") > Currency();
        // With haunches on both sides the short run stops at the long-side haunches: a short span
        // of 4.0 and a haunch length of 0.5 give 4.0 - 1.0 = 3.0. The long run keeps its full
        // span.
        if (shortDepth && longDepth) s.shortRun = shortSpan - floorMoney(run, "長辺ハンチ長さ") * std::int64_t{2};
        else if (shortDepth) s.shortRun = shortSpan;
        if (longDepth) s.longRun = longSpan;
      }
      for (std::size_t e = 0; e < 4; ++e) {
        // The flags gather over the pieces of the record, so one supported edge on one piece sets
        // them for the whole storey.
        rec.supportFlag = rec.supportFlag || w[e] > Currency();
        rec.bearingFlag = rec.bearingFlag || b[e] > Currency();
      }
      // Get_KakariNobi gives 0 for kinds 1 and 7, so their bearing flag can come just from the
      // support flag.
      if ((kind == 1 || kind == 7) && rec.supportFlag) rec.bearingFlag = true;
      rec.shortHaunch += s.shortRun;
      rec.longHaunch += s.longRun;
    }
    // No cap: the multiplier counts every piece.
    if (!opening) rec.multiplier += s.count;
    rec.spans.push_back(std::move(s));
  }
  // Stands outside the test for dimensions, so a line that carries nothing but a footing still
  // counts for a mat slab.
  if (rec.source == 2 && !shell::isBlankText(p.footX) && !shell::isBlankText(p.footY))
    rec.foundation += exactProduct({metres(run, p.footX, "基礎Ｘ方向", 4), metres(run, p.footY, "基礎Ｙ方向", 4),
                                    countOf(run, p.footCount, "基礎個所")});
}

// Leaves one note for the record at this storey, but lists each of its take-off lines as skipped.
void missing(OneByOneRun& run, const std::vector<Piece>& lines, std::string_view code, const char* what) {
  run.notes.push_back("部位コード " + std::to_string(run.record.source) + "  記号 " + run.record.mark + "  階コード " +
                      std::to_string(run.storey) + what);
  for (const Piece& p : lines) run.skip("S7", p.seq, code);
}

void barPasses(OneByOneRun& run, OneByOneRebar& rebar) {
  const Record& rec = run.record;
  // Pieces are numbered from 1 for the bar passes, and this state is built anew at each call, so
  // nothing in it carries over from one pass to the next.
  RebarRecord r{run, rec, run.storey, 1, rec.pass, std::nullopt, " ", std::nullopt};
  if (rec.isVoid) {
    // For a void slab the record's floor row already is the list row, so it is not searched again.
    r.listRow = rec.floor;
    rebar.Read_VoidList(r);
    for (r.pieceIndex = 1; r.pieceIndex <= r.pieceCount(); ++r.pieceIndex) rebar.Void_Tekkin(r);
    return;
  }
  // Taking the first piece needs at least one. The record's own line is always among them, since
  // the copying loop does not check for cancelling before it.
  r.listRow = run.slabList(rec.source, rec.pieces.front().mark, run.storey);
  if (r.listRow) r.swe = fixedWidth(shell::Blank_Sp((*r.listRow)["SWE"]), 1);
  if (rec.source == 2) r.haunchRow = run.haunch(rec.source, run.storey, rec.pieces.front().mark);
  rebar.Read_YukaList(r);
  for (r.pieceIndex = 1; r.pieceIndex <= r.pieceCount(); ++r.pieceIndex) {
    // The choice is made once for the record from its list row. Without a row swe stays blank and
    // Yuka_Tekkin is used.
    if (r.swe == "X") rebar.Kaikou_Tekkin(r);
    else rebar.Yuka_Tekkin(r);
  }
}

// One record at the run's storey; `lines` are its take-off lines.
void Cal_YukaIppon(OneByOneRun& run, const std::vector<Piece>& lines, platform::progress::ProgressSink& progress,
                   OneByOneRebar* rebar) {
  Record& rec = run.record;
  progress.item("階ｺｰﾄﾞ:" + std::to_string(run.storey) + " 記号:" + rec.mark + " 場所名:" + rec.place);
  progress.letEventsThrough();  // the line redrawn, and a click on "中止" seen before the pieces are read
  rec.pieces.clear();
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k > 0 && progress.cancelled()) break;  // the record is calculated with the pieces read
    rec.pieces.push_back(lines[k]);
  }
  // The record lives on from storey to storey, so what addPiece adds to must be emptied here, or
  // the second storey would carry the spans and totals of the first as well.
  rec.spans.clear();
  rec.strips.clear();
  rec.multiplier = 0;
  rec.foundation = Currency();
  rec.supportFlag = rec.bearingFlag = false;
  rec.shortHaunch = rec.longHaunch = Currency();
  rec.pass = 0;
  // The void test and the void list are searched with the mark filled to 8 characters, the floor
  // data with the mark as read.
  const std::string mark8 = fixedWidth(rec.mark, 8);
  rec.isVoid = run.markIsVoid(rec.source, mark8, run.storey);
  rec.floor = rec.isVoid ? run.voidList(rec.source, mark8, run.storey) : run.floorData(rec.source, rec.mark, run.storey);
  if (!rec.floor) {
    if (rec.isVoid) missing(run, rec.pieces, kNoVoidList, "のボイドリストデータがありません");
    else missing(run, rec.pieces, kNoFloorData, "の床資料データがありません");
    // Must leave before setRowValues and addPiece, as addPiece reads the floor row without testing
    // it.
    return;
  }
  run.setRowValues();
  for (const Piece& p : rec.pieces) addPiece(run, p);

  if (rec.isVoid) {
    voidSlab(run);
    // A void slab is done in one go, without the passes or the mesh of an ordinary slab.
    if (run.measures.rebar == 1 && rebar) barPasses(run, *rebar);
    return;
  }
  const auto kind = asInt((*rec.floor)["床種別コード"]);
  // Kind 5 is calculated twice, cast in place and then precast; kind 6 is precast alone, and the
  // rest stay with pass 0.
  std::vector<int> passes{0};
  if (kind == 5) passes = {0, 1};
  else if (kind == 6) passes = {1};
  for (int pass : passes) {
    rec.pass = pass;
    // Comes first in the pass because the formwork takes the area it returns.
    const Currency area = slabConcrete(run);
    if (run.measures.formwork == 1) slabFormwork(run, area);
    if (run.measures.rebar == 1 && rebar) barPasses(run, *rebar);
    slabMesh(run);
  }
}

// Text that is not a number counts as 0; the value just moves the progress bar.
int seqNumber(const std::string& seq) {
  return static_cast<int>(shell::parseNumericText(shell::trimSpaces(seq)).value_or(0));
}

// The first line's fields of a record, kept while its continuation lines are read.
struct Head {
  std::string mark, seq, place, part, formBottom, formTop, formSide, totalStorey, id, groundSlab, from, to, structure;
};

// The values are matched to Head by position and are all strings, so a changed order would compile
// and put texts in the wrong fields. Keep both lists alike.
Head readHead(const Rows::Row& r) {
  return {asText(r["記号"]), asText(r["ＳＥＱ"]), asText(r["場所名"]), asText(r["部位"]), asText(r["型枠底"]),
          asText(r["型枠上"]), asText(r["型枠横"]), asText(r["集計階"]), asText(r["ＩＤ"]), asText(r["構造土間"]),
          asText(r["階１"]), asText(r["階２"]), asText(r["躯体区分"])};
}

// One record over its storeys; false when the run was cancelled.
bool calculateRecord(OneByOneRun& run, const Head& first, const std::vector<Piece>& lines,
                     platform::progress::ProgressSink& progress, OneByOneRebar* rebar) {
  run.barDirection = " ";
  Record& rec = run.record;
  // Clears everything of the previous record, including the values that Cal_YukaIppon does not
  // reset between storeys.
  rec = Record{};
  rec.mark = first.mark;
  rec.seq = first.seq;
  rec.place = first.place;
  rec.source = shell::isBlankText(first.part) ? 9 : 2;
  rec.formBottom = shell::trimSpaces(first.formBottom);
  rec.formTop = shell::trimSpaces(first.formTop);
  rec.formSide = shell::trimSpaces(first.formSide);
  rec.totalStorey = first.totalStorey;
  rec.id = first.id;
  rec.groundSlab = first.groundSlab;
  const int from = run.storeys.Kai_No(first.from);
  // A blank 階２ means the single storey 階１.
  const int last = shell::isBlankText(first.to) ? from : run.storeys.Kai_No(first.to);
  // Set before the next field is read, so that a fault in 躯体区分 names this record's storey and not
  // the last one's.
  run.storey = from;
  const std::string structure = shell::trimSpaces(first.structure);
  rec.structure = structure.empty()
                      ? 1
                      : static_cast<std::int64_t>(*common::fieldNumber(structure, "躯体区分", 0, common::widthLimit(2), [&] { return run.where(); }));
  progress.setValue(seqNumber(first.seq));
  // An empty storey range (階２ before 階１, or not a storey) passes the record over.
  for (int s = from; s <= last; ++s) {
    if (progress.cancelled()) return false;
    run.storey = s;
    Cal_YukaIppon(run, lines, progress, rebar);
  }
  return true;
}

}  // namespace

void YukaIppon_Keisan(OneByOneRun& run, platform::progress::ProgressSink& progress, OneByOneRebar* rebar) {
  // The take-off is read a piece at a time (a tall building's is tens of MB held whole); its
  // last line's ＳＥＱ sizes the progress first.
  const std::string rows = " FROM 床１本拾い WHERE NOT (部位 = '*' AND substr(記号, 1, 1) = '*')";
  const auto lastLine = run.project.query("SELECT ＳＥＱ" + rows + " ORDER BY キー DESC LIMIT 1");
  if (!lastLine.empty()) {
    progress.begin("床一本計算", seqNumber(asText(lastLine[0][0])), true);
    progress.setValue(0);
  }
  platform::db::Statement takeoff = run.project.prepare("SELECT *" + rows + " ORDER BY キー");
  std::optional<Head> head;
  std::vector<Piece> lines;  // the record's lines, read once for all its storeys
  // The callback returns false once a record was cancelled, which ends the reading; an empty
  // take-off is not read and does not count as cancelled.
  const bool cancelled = !lastLine.empty() && !common::forEachTakeoffRow(takeoff, [&](const Rows::Row& r, std::size_t) {
    if (!shell::isBlankText(asText(r["記号"]))) {
      // A marked line closes the record before it. With marks S1, blank, blank, S2, the record S1
      // is calculated with three lines when S2 is read, and head and lines are replaced after
      // that.
      if (head && !calculateRecord(run, *head, lines, progress, rebar)) return false;
      head = readHead(r);
      lines.clear();
    }
    // Continuation lines before any record are passed over.
    if (head) lines.push_back(readPiece(r));
    return true;
  });
  // No marked line follows the last record, so it is calculated here, unless the run was
  // cancelled.
  if (head && !cancelled) calculateRecord(run, *head, lines, progress, rebar);
  // A full bar whatever its maximum: an empty take-off set up no bar of its own and leaves the
  // run's. The percentage also lets the window redraw.
  progress.setPercent(100);
  run.record = Record{};
  run.storey = 0;
}

void runOneByOneStep(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                     const shell::run::RunCaches& caches, const common::SkipWriter& writeSkipped, const RebarFactory& rebar) {
  common::runElementStep(project, prompt, [&] {
    // The settings the run reads first, each caption redrawn.
    for (const char* reading : {"概要３鉄筋ﾃｰﾌﾞﾙ", "概要６", "床基準"}) {
      progress.item(reading);
      progress.letEventsThrough();
    }
    // Built inside the step, so a fault while the settings are read reaches runElementStep like
    // one from the calculation.
    OneByOneRun run(project, caches.storey, &caches.conditions, &caches.shared.get<lists::index::readers::IndexCache>());
    // Without a factory there are no bars, and the passes test for the null pointer. Declared
    // after the run, the object is destroyed before the run it was made from.
    std::unique_ptr<OneByOneRebar> bars = rebar ? rebar(run) : nullptr;
    YukaIppon_Keisan(run, progress, bars.get());
    // Reached after a cancel as well, since YukaIppon_Keisan returns normally; the lines skipped
    // up to then are still listed.
    if (writeSkipped) writeSkipped(project, run.skipped);
    return common::notesText(run.notes, kNoteLines);
  });
}

}  // namespace estimator::calc::floor::one_by_one
