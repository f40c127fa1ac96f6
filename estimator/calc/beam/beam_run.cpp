/*
 * Streams the take-off rows in key order, gathers a header with its span rows into the shared
 * BeamRun, and calculates that line when the next header or the end of the rows is reached. For a
 * storey of the line, the widths and sections are loaded first, then the span steps run span by
 * span. The steps and the row writers find their place through the run's kaiCode, span, tori,
 * sections and geometry, so these must be set before a writer or resultRow is called. Cancelling
 * travels back as false through calculateLine, the row callback and Hari_Keisan.
 */
#include "estimator/calc/beam/beam_run.h"

#include <algorithm>
#include <cstdint>

#include "estimator/calc/common/takeoff_rows.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/chars.h"

namespace estimator::calc::beam {

using platform::db::asInt;
using platform::db::asText;
using platform::db::Rows;
using result::col;

namespace {

// A count of the header (通り倍数, 梁数) for a storey: 1 when blank, else its whole number.
int headerCount(const std::string& text, std::string_view field, const std::string& where) {
  // Fields are padded to their width, so an empty or Null cell arrives here as exactly two spaces.
  // A written zero is not blank and goes through checkedCount.
  return text == "  " ? 1 : checkedCount(text, field, where);
}

// Without a Ｔ column the position is -1 and no row counts as a header, so all rows end up as spans
// without a line and are noted by finishLine.
bool isHeader(const Rows::Row& r, int tColumn) {
  return tColumn >= 0 && asText(r[static_cast<std::size_t>(tColumn)]) == "T";
}

// The step's title and its bar at 0, shown while the settings are still to be read.
void openStep(platform::progress::ProgressSink& progress) {
  progress.begin("梁計算 処理", 100, true);
  progress.setPercent(0);
}

// Hands the pointer through so that the phase can be opened inside the constructor's initializer
// list: the argument is evaluated before BeamSettings::load starts and reports its tables. A null
// pointer passes unchanged.
platform::progress::ProgressSink* opened(platform::progress::ProgressSink* progress) {
  if (progress) openStep(*progress);
  return progress;
}

}  // namespace

// Members are built in the order the class declares them, not in the order written here. The
// settings need the conditions of the base class, and the supports need the section index, so
// moving those declarations would hand over unbuilt objects. The next numbers of the two bar
// tables are read once here and then counted in memory.
BeamRun::BeamRun(platform::db::Connection& db, const shell::lookups::ProjectConditions* given,
                 const lists::index::readers::IndexCache* indexes, platform::progress::ProgressSink* progress)
    : ElementRun(db, given, false),
      settings(BeamSettings::load(db, conditions, opened(progress))),
      standards(BeamStandards::load(db, progress)),
      lookups(db, indexes, &conditions.concretes),
      sectionIndex(db),
      supports(db, sectionIndex, indexes),
      elementNames(conditions.elementNames),
      grout_(db),
      stands_(db.prepare("INSERT INTO 鉄筋架台計算 (連番, 階コード, 部位コード, 記号, 通り名, 梁巾, 梁成, 個数, 躯体区分コード) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)")),
      hairpins_(db.prepare("INSERT INTO かんざし筋計算 (連番, 階コード, 部位コード, 記号, 通り名, 梁巾, 梁成, 個数, 躯体区分コード) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)")),
      highPlace_(db),
      derived_(db),
      endFormwork_(db),
      nextStand_(result::nextSequence(db, "鉄筋架台計算")),
      nextHairpin_(result::nextSequence(db, "かんざし筋計算")),
      openedOn_(progress) {}

// When the span loop of a storey has run out, span equals spans.size() and the text is empty.
std::string BeamRun::where() const {
  if (span >= spans.size()) return {};
  return common::markAndStorey(spans[span].text(HariSpan::field("記号")), kaiCode);
}

namespace {

// An unknown 部位 is stored as Null rather than as element 0.
platform::db::Value spanElement(const HariSpan& s) {
  const int element = beamElementCode(s.text(HariSpan::field("部位")));
  return element ? platform::db::Value(std::int64_t{element}) : platform::db::Value();
}

}  // namespace

void BeamRun::writeBarCount(bool stands, std::int64_t count) {
  const HariSpan& s = currentSpan();
  const HariDanmen& d = currentSection();
  auto& st = stands ? stands_ : hairpins_;
  auto& next = stands ? nextStand_ : nextHairpin_;
  const Currency thousand = Currency::fromInt(1000);
  st.bindAll({next, std::int64_t{kaiCode}, spanElement(s), s.text(HariSpan::field("記号")), tori.lineName(),
              (d.money(HariDanmen::field("梁巾")) * thousand).floorWhole(), (d.money(HariDanmen::field("梁成")) * thousand).floorWhole(),
              count, std::int64_t{structureValue(s.text(HariSpan::field("躯体区分")))}});
  st.execute();
  // The number moves on after the row is written, and each table has its own counter.
  ++next;
}

// Storey and mark come from the caller because the row belongs to the slab that loses the area,
// which need not share the beam's storey or mark. The structure division is still that of the
// current span.
void BeamRun::writeDerived(int code, int storey, const std::string& mark, Currency area) {
  using result::kDerived;
  result::DerivedWriter::Row r;
  r[kDerived.col("躯体区分コード")] = std::int64_t{structureValue(currentSpan().text(HariSpan::field("躯体区分")))};
  r[kDerived.col("PC区分コード")] = std::int64_t{0};
  r[kDerived.col("派生コード")] = std::int64_t{code};
  r[kDerived.col("階コード")] = std::int64_t{storey};
  r[kDerived.col("記号")] = mark;
  r[kDerived.col("断面積")] = area;
  derived_.write(r);
}

void BeamRun::writeEndFormwork(int target, int storey, int connecting, const std::string& kind, Currency area, int structure) {
  using result::kEndFormwork;
  const HariSpan& s = currentSpan();
  // The beam count is taken from the geometry, so the geometry step must have run for this span
  // first.
  const std::int64_t places = currentGeometry().beams, multiple = tori.lineMultiple;
  result::EndFormworkWriter::Row r;
  r[kEndFormwork.col("集計先部位コード")] = std::int64_t{target};
  r[kEndFormwork.col("階コード")] = std::int64_t{storey};
  r[kEndFormwork.col("接続部位コード")] = std::int64_t{connecting};
  // A blank kind is written as kind 1.
  r[kEndFormwork.col("型枠種別")] = kind == " " ? std::string("1") : kind;
  r[kEndFormwork.col("通り名称")] = tori.lineName();
  r[kEndFormwork.col("プルーフＳＥＱ")] = tori.text(HariTori::field("ＳＥＱ"));
  r[kEndFormwork.col("超面積")] = area;
  r[kEndFormwork.col("個所")] = places;
  r[kEndFormwork.col("倍数")] = multiple;
  // The area passed in is that of one end: 0.5 with a multiplier of 2 and 3 beams gives 0.5 × 6 =
  // 3.0.
  r[kEndFormwork.col("合計面積")] = area * Currency::fromInt(multiple * places);
  r[kEndFormwork.col("記号")] = s.text(HariSpan::field("記号"));
  r[kEndFormwork.col("躯体区分コード")] = std::int64_t{structure};
  r[kEndFormwork.col("PC区分コード")] = std::int64_t{0};
  r[kEndFormwork.col("PC区分コードサブ")] = std::int64_t{0};
  endFormwork_.write(r);
}

void BeamRun::writeHighPlace(Currency quantity, const std::string& formula) {
  using result::kHighPlace;
  const HariSpan& s = currentSpan();
  result::HighPlaceWriter::Row r;
  r[kHighPlace.col("部位コード")] = spanElement(s);
  r[kHighPlace.col("階コード")] = std::int64_t{kaiCode};
  r[kHighPlace.col("記号")] = s.text(HariSpan::field("記号"));
  r[kHighPlace.col("通り名")] = tori.lineName();
  r[kHighPlace.col("数量")] = quantity;
  r[kHighPlace.col("躯体区分コード")] = std::int64_t{structureValue(s.text(HariSpan::field("躯体区分")))};
  r[kHighPlace.col("型枠フラグ")] = std::int64_t{0};
  r[kHighPlace.col("計算式")] = formula;
  highPlace_.write(r);
}

// Structure, element and mark are the caller's, so the row can be booked on something other than
// the current span; the storey and line name are always the run's.
void BeamRun::writeGrout(int structure, const platform::db::Value& element, const std::string& mark, Currency x, Currency y,
                         Currency area, int faces, std::int64_t id) {
  using result::kGrout;
  result::GroutWriter::Row r;
  r[kGrout.col("躯体区分コード")] = std::int64_t{structure};
  r[kGrout.col("部位コード")] = element;
  r[kGrout.col("階コード")] = std::int64_t{kaiCode};
  r[kGrout.col("記号")] = mark;
  r[kGrout.col("通り名")] = tori.lineName();
  r[kGrout.col("Ｘ寸法")] = x;
  r[kGrout.col("Ｙ寸法")] = y;
  r[kGrout.col("面積")] = area;
  r[kGrout.col("グラウト厚")] = std::int64_t{0};
  r[kGrout.col("個所")] = std::int64_t{faces};
  r[kGrout.col("数量")] = std::int64_t{0};
  r[kGrout.col("ＩＤコード")] = id;
  grout_.write(r);
}

// Runs again at each storey, since an invalid count is reported with the storey it was met at. It
// builds its own place text because the span index does not belong to this storey yet.
void BeamRun::setUpLineForStorey() {
  const std::string at = common::markAndStorey(tori.text(HariTori::field("記号")), kaiCode);
  tori.lineMultiple = headerCount(tori.text(HariTori::field("通り倍数")), "通り倍数", at);
  tori.beamCount = headerCount(tori.text(HariTori::field("梁数")), "梁数", at);
  // A blank instruction keeps the value that load took from the text. With an instruction the
  // looked-up width replaces it, and a width that is not found becomes 0. The text itself stays,
  // so the next storey looks up the same mark.
  const auto end = [this](std::size_t instruction, std::size_t mark) {
    const std::string& letter = tori.text(instruction);
    if (letter == " ") return;
    tori.setValue(mark, supports.width(letter, tori.text(mark), kaiCode2).value_or(Currency()));
  };
  end(HariTori::field("左端部指示"), HariTori::field("左端部記号寸法"));
  end(HariTori::field("右端部指示"), HariTori::field("右端部記号寸法"));
}

int BeamRun::totalStoreyCode() const {
  // The name is looked up by its two characters, as the line's own storeys are: a blank before a
  // digit is part of it.
  const std::string& name = tori.text(HariTori::field("集計階"));
  return shell::trimSpaces(name).empty() ? 0 : settings.storeyCode(name);
}

// Horizontal elements are booked one storey lower, but never below 1: at storey 3 they go to 2, at
// storey 1 they stay, while a vertical element at 3 stays at 3. The element is the section's
// 集計部位コード, which may differ from the span's own 部位.
int BeamRun::rowStorey(int* origin) const {
  const int element = static_cast<int>(currentSection().integer(HariDanmen::field("集計部位コード")));
  const bool vertical = elementNames.Bui_VHByCode(static_cast<std::int16_t>(element)) != 0;
  int storey = vertical || kaiCode < 2 ? kaiCode : kaiCode - 1;
  // The origin is taken before the two overrides below, so it keeps the storey the beam was
  // calculated at, with the horizontal shift applied.
  if (origin) *origin = storey;
  // A named 集計階 replaces the storey and gets the same shift: storey 5 gives 4 for a horizontal
  // element.
  if (const int s = totalStoreyCode(); s > 0) storey = vertical || s < 2 ? s : s - 1;
  // This comes last so that it wins over 集計階: elements 3 and 4, the codes of FG and FB, go to
  // storey 1 unless the setting keeps them on their own storey.
  if (settings.foundationOnOwnStorey == 0 && (element == 3 || element == 4)) storey = 1;
  return storey;
}

result::ResultRow BeamRun::resultRow() const {
  const HariSpan& s = currentSpan();
  const HariDanmen& d = currentSection();
  const int element = static_cast<int>(d.integer(HariDanmen::field("集計部位コード")));
  result::ResultRow r;
  const int kind = beamElementCode(s.text(HariSpan::field("部位")));
  // For an unknown 部位 the column is left unset instead of holding 0.
  if (kind != 0) r[col("集計元部位コード")] = std::int64_t{kind};
  r[col("部位コード")] = std::int64_t{element};
  int origin = 0;
  r[col("階コード")] = std::int64_t{rowStorey(&origin)};
  r[col("階コード元")] = std::int64_t{origin};
  r[col("垂直水平指示")] = std::int64_t{elementNames.Bui_VHByCode(static_cast<std::int16_t>(element))};
  r[col("記号")] = s.text(HariSpan::field("記号"));
  r[col("プルーフＳＥＱ")] = s.text(HariSpan::field("ＳＥＱ"));
  r[col("通り名称")] = tori.lineName();
  r[col("通り連数")] = std::int64_t{tori.beamCount};
  const std::string& spanBeams = s.text(HariSpan::field("梁数"));
  // The line's multiplier and the span's own beam count are multiplied, so 2 and 3 give 6. The
  // header's beam count is not part of it and stands apart in 通り連数.
  r[col("通り倍数")] = std::int64_t{tori.lineMultiple * (spanBeams == "  " ? 1 : checkedCount(spanBeams, "梁数", where()))};
  // Named once, at compile time: looking the names up row by row was a fifth of the step.
  static constexpr auto kZeroColumns = result::columns(
      {"コンクリート識別", "コンクリート高さ", "コンクリート巾", "コンクリート長さ", "コンクリート個所", "コンクリート倍数",
       "コンクリート数量", "型枠識別", "型枠巾", "型枠長さ", "型枠個所", "型枠倍数", "型枠数量", "鉄筋タイプ", "鉄筋径",
       "鉄筋長さ", "定着長さ", "継手長さ", "継手箇所", "鉄筋合計長さ", "鉄筋本数", "鉄筋個所", "鉄筋倍数", "鉄筋数量",
       "鉄筋重量", "定尺換算長さ", "ガス圧径小", "ガス圧径大", "ガス圧本数１", "ガス圧本数２", "ガス圧個所", "ガス圧倍数",
       "ガス圧数量", "溶接径", "溶接本数１", "溶接本数２", "溶接個所", "溶接倍数", "溶接数量", "ワイヤー本数１",
       "ワイヤー本数２", "ワイヤー個所", "ワイヤー倍数", "ワイヤー数量", "資料拾い", "PC区分コード", "PC区分コードサブ"});
  static constexpr auto kBlankColumns = result::columns({"コンクリート強度", "型枠種別", "材種コード", "溶接コード", "ワイヤーコード"});
  for (const std::size_t c : kZeroColumns) r[c] = std::int64_t{0};
  for (const std::size_t c : kBlankColumns) r[c] = std::string(" ");
  r[col("鉄筋名称")] = std::string(14, ' ');
  r[col("メモ")] = std::string(8, ' ');
  r[col("拾い用紙番号")] = std::int64_t{3};
  r[col("記号印刷")] = d.text(HariDanmen::field("記号印刷"));
  const std::string id = shell::trimSpaces(s.text(HariSpan::field("ＩＤ")));
  // A text can be numeric and still no plain whole number, so decimal, grouped and exponent forms
  // are kept out: "12" is stored as 12, while "1.5" and "1E3" leave the column unset.
  if (!id.empty() && shell::isNumericText(id) && id.find_first_of(".,eEdD") == std::string::npos)
    r[col("ＩＤコード")] = static_cast<std::int64_t>(shell::parseNumericText(id).value_or(0));
  r[col("躯体区分コード")] = std::int64_t{structureValue(s.text(HariSpan::field("躯体区分")))};
  return r;
}

std::string beamRunMessage(const std::vector<std::string>& notes) {
  if (notes.empty()) return {};
  std::string text;
  const std::size_t shown = notes.size() < 20 ? notes.size() : 20;
  for (std::size_t i = 0; i < shown; ++i) text += (i ? "\n" : "") + notes[i];
  // With 23 notes the text ends in 他 3 件; with exactly 20 there is no such line.
  if (notes.size() > shown) text += "\n他 " + std::to_string(notes.size() - shown) + " 件";
  return text;
}

namespace {

// Runs every storey of the gathered line; false when the user cancelled.
bool calculateLine(BeamRun& run, platform::progress::ProgressSink& progress, const SpanSteps& steps) {
  const BeamSettings& s = run.settings;
  // The step is tested as well as its gate, because calling an empty std::function throws.
  const auto gate = [&run](const SpanStep& step, bool open) {
    if (open && step) step(run);
  };
  // Sized once per line, outside the storey loop, so heights stay from one storey to the next
  // until a step overwrites them. Geometry and layout are reset at each storey.
  run.endHeights.assign(run.spans.size(), BeamRun::EndHeights{});
  for (run.kaiCode = run.kaiCode1; run.kaiCode <= run.kaiCode2; ++run.kaiCode) {
    progress.item("階ｺｰﾄﾞ：" + std::to_string(run.kaiCode) + " 記号：" + std::string(8, ' ') + " 通り名：" + run.tori.lineName());
    run.setUpLineForStorey();
    run.sections.clear();
    for (std::size_t i = 0; i < run.spans.size(); ++i) {
      if (progress.cancelled()) return false;
      const HariSpan& span = run.spans[i];
      const int element = beamElementCode(span.text(HariSpan::field("部位")));
      // A section is added even when none was found, which keeps sections[i] matched to spans[i].
      // Such a span is noted, but its steps still run on the default values. All sections are
      // loaded before the first step, so a step can look at neighbouring spans.
      run.sections.push_back(run.sectionIndex.find(element, run.kaiCode, span.text(HariSpan::field("記号"))));
      if (!run.sections.back().found())
        run.notes.push_back("部位コード " + std::to_string(element) + "  記号 " + span.text(HariSpan::field("記号")) + "  階コード " +
                            std::to_string(run.kaiCode) + " のリストがありません");
      if (!run.sections.back().found()) run.skip("G9", span.text(HariSpan::field("ＳＥＱ")), "G91500");
    }
    run.geometry.assign(run.spans.size(), SpanGeometry{});
    run.layout.assign(run.spans.size(), SpanLayout{});
    // The loop counts in run.span itself, since currentSpan, currentSection, currentGeometry and
    // where all read it.
    for (run.span = 0; run.span < run.spans.size(); ++run.span) {
      progress.item("階ｺｰﾄﾞ：" + std::to_string(run.kaiCode) + " 記号：" + run.currentSpan().text(HariSpan::field("記号")) +
                    " 通り名：" + run.tori.lineName());
      if (progress.cancelled()) return false;
      // The order matters: later steps read the geometry, and the formwork step uses the end
      // heights the concrete step leaves behind.
      gate(steps.geometry, true);
      gate(steps.concrete, true);
      gate(steps.formwork, run.measures.formwork == 1);
      gate(steps.derived, run.floorMode == 2);
      gate(steps.endFormwork, run.measures.formwork == 1);
      gate(steps.rebar, run.measures.rebar == 1);
      gate(steps.rebarStands, s.rebarStands == 1);
      gate(steps.hairpins, s.hairpins == 1);
      gate(steps.highPlace, true);
    }
  }
  return true;
}

}  // namespace

bool Hari_Keisan(BeamRun& run, platform::progress::ProgressSink& progress, const SpanSteps& steps) {
  // The take-off is read a piece at a time, counted first for the progress: a line is all the
  // step needs of it at once.
  const std::string from = "FROM 梁拾い WHERE NOT (IFNULL(Ｔ, '') = '*' AND substr(IFNULL(部位, ''), 1, 1) = '*')";
  const auto count = static_cast<std::size_t>(asInt(run.project.query("SELECT count(*) " + from)[0][0]));
  // A header must come before its spans; rowid keeps rows with an equal key in a fixed order.
  platform::db::Statement takeoff = run.project.prepare("SELECT * " + from + " ORDER BY キー, rowid");
  const Rows columns = takeoff.noRows();
  const auto headerPositions = HariTori::positions(columns);
  const auto spanPositions = HariSpan::positions(columns);
  const int tColumn = columns.columnIndex("Ｔ");
  // A run built with this same window has opened the phase already, and a second begin would start
  // it again.
  if (run.openedOn() != &progress) openStep(progress);

  // A line is calculated once its span rows are gathered: when the next header row is read, or
  // after the last row. Lines whose storeys the storey table does not name are left out and
  // noted, as are span rows before the first header.
  bool haveLine = false, lineValid = false;
  // Returns false only on cancelling. Rows without a header and lines with unknown storeys are
  // noted and skipped, and reading goes on.
  const auto finishLine = [&]() -> bool {
    if (!haveLine) {
      if (!run.spans.empty())
        run.notes.push_back("見出し行のない梁の行 " + std::to_string(run.spans.size()) + " 行は計算しません");
      for (const HariSpan& s : run.spans) run.skip("G9", s.text(HariSpan::field("ＳＥＱ")), "G91510");
      return true;
    }
    if (!lineValid) {
      run.notes.push_back("通り名 " + run.tori.lineName() + " の階 「" + run.tori.text(HariTori::field("階１")) + "」「" +
                          run.tori.text(HariTori::field("階２")) + "」 が階基準にありません");
      run.skip("G9", run.tori.text(HariTori::field("ＳＥＱ")), "G91520");
      for (const HariSpan& s : run.spans) run.skip("G9", s.text(HariSpan::field("ＳＥＱ")), "G91520");
      return true;
    }
    return calculateLine(run, progress, steps);
  };

  const bool read = common::forEachTakeoffRow(takeoff, [&](const Rows::Row& r, std::size_t i) {
    if (isHeader(r, tColumn)) {
      // The gathered line has to be calculated before the next statements clear its spans and
      // overwrite its header.
      if (!finishLine()) return false;
      run.spans.clear();
      run.tori.load(r, headerPositions);
      haveLine = true;
      run.kaiCode1 = run.settings.storeyCode(run.tori.text(HariTori::field("階１")));
      const std::string& last = run.tori.text(HariTori::field("階２"));
      // A blank 階２ means a line of one storey. A name the table does not know fails the test for
      // codes above 0 below.
      run.kaiCode2 = last == "  " ? run.kaiCode1 : run.settings.storeyCode(last);
      lineValid = run.kaiCode1 > 0 && run.kaiCode2 > 0;
    } else {
      HariSpan span;
      span.load(r, spanPositions);
      run.spans.push_back(std::move(span));
    }
    // Counted in rows read: the third of 200 gives 300 / 200 = 1 percent. The division is reached
    // only inside a row, so an empty take-off never divides by 0.
    progress.setPercent(static_cast<int>((i + 1) * 100 / count));
    return !progress.cancelled();
  });
  if (!read) return false;
  // The last line has no header after it to set off its calculation.
  return finishLine();
}

}  // namespace estimator::calc::beam
