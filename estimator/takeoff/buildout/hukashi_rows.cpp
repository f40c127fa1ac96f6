/*
 * Turns a build-out on a beam into work rows: a first row with the concrete, formwork and main
 * bars, then rows for stirrups, web bars and gas-pressure joints. A single typed row passes
 * through Check_InputRow, which validates it and looks the beam up, and then Make_Hukashi;
 * Make_AllHukashi does the same work for a list of beams, such as beamOfSpan fills from analysed
 * spans. Both drive a Writer, whose methods fill cells from the beam, the setting and the
 * thickness, with Calc_Joint working out laps and joints. Beam sizes are held in metres while the
 * cells are in millimetres. An option type that is blank or unknown leaves its cell empty.
 */
#include "estimator/takeoff/buildout/hukashi_rows.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "estimator/lists/index/readers/index_reader.h"
#include "estimator/project/header/overview_records.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/rounding.h"
#include "estimator/takeoff/buildout/cell_text.h"
#include "estimator/takeoff/beam_analysis/beam_spans.h"

namespace estimator::takeoff::buildout {

namespace db = platform::db;
using shell::kRoundDown;
using shell::kRoundHalfUp;
using shell::kRoundUp;
using shell::Marume;

namespace {

// A text's number: 0 when it is not numeric.
double valueOf(std::string_view s) { return shell::parseNumericText(shell::trimSpaces(s)).value_or(0.0); }

// The cast drops any fraction, so callers round first where that matters.
std::string wholeText(double v) { return std::to_string(static_cast<long long>(v)); }
// A number as text: whole numbers without a point, others with the decimals they need.
std::string numberText(double v) {
  if (v == std::trunc(v)) return wholeText(v);
  // std::to_string writes six decimals, so 12.5 arrives as "12.500000" and is cut back to "12.5".
  std::string t = std::to_string(v);
  while (t.back() == '0') t.pop_back();
  return t;
}
// Half up to a whole number, right-aligned.
std::string mmText(double v, std::size_t width) { return alignRight(wholeText(Marume(v, 0, kRoundHalfUp)), width); }
// On lengths in metres this rounds to the millimetre.
double round3(double v) { return Marume(v, 3, kRoundHalfUp); }
double roundUp(double v) { return Marume(v, 0, kRoundUp); }
double roundDown(double v) { return Marume(v, 0, kRoundDown); }

// A type or flag column as text: -1 when blank or not a whole number (no option then applies).
int typeOf(const HukashiSetting& s, std::string_view column) {
  const std::string t = shell::trimSpaces(s.value(column));
  if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoi(t);
}

WorkRow emptyRow(const std::string& code) {
  WorkRow r;
  // Every column must exist before at() is used, since it indexes without a bounds check.
  r.cells.assign(misc::kMiscColumns, std::string());
  r.cells[0] = code;
  return r;
}
// Column numbers start at 1 and cells at 0, so the code in cells[0] is column 1.
std::string& at(WorkRow& r, int c) { return r.cells[std::size_t(c - 1)]; }
const std::string& at(const WorkRow& r, int c) { return r.cells[std::size_t(c - 1)]; }

void blankHead(WorkRow& r) {
  // Relies on the column numbers from Part to FormTimes being consecutive.
  for (int c = col::Part; c <= col::FormTimes; ++c) at(r, c) = " ";
}

void putJoint(WorkRow& r, const Joint& j) {
  at(r, col::Lap) = j.lap;
  // The count is in tenths, right-aligned to three characters: " 20" splits into " 2" joints and
  // "0" tenths.
  at(r, col::Joints) = j.count.substr(0, std::min<std::size_t>(2, j.count.size()));
  at(r, col::JointTenths) = j.count.size() > 2 ? j.count.substr(2) : std::string();
}

// The row kinds of one beam.
class Writer {
 public:
  // Only references are kept, so the run and the beam must outlive the Writer.
  Writer(const BuildoutRun& run, const HukashiBeam& beam) : run_(run), beam_(beam) {}

  double widthMm() const { return beam_.width.toDouble() * 1000; }
  double depthMm() const { return beam_.depth.toDouble() * 1000; }
  double lengthMm() const { return beam_.length.toDouble() * 1000; }
  // The thickness is the typed concrete W for a side build-out and the concrete H otherwise.
  double t() const { return valueOf(run_.thickness); }
  bool side() const { return run_.kind == 'S'; }
  const std::string& v(const char* column) const { return run_.setting.value(column); }

  // The concrete and formwork cells of an overall row.
  void overallHead(WorkRow& r) const {
    at(r, col::Part) = beam_.kind;
    // At most seven bytes of the mark are kept so that the type letter still fits in the
    // eight-byte cell: "G1" becomes "G1U" and five blanks.
    at(r, col::Mark) = alignLeft(shell::trimRight(shell::Left_B(beam_.mark, 7)) + "U", 8);
    at(r, col::Storey1) = run_.storey;
    at(r, col::Storey2) = "  ";
    at(r, col::Place) = beam_.placeName;
    at(r, col::Division) = beam_.division;
    at(r, col::Multiplier) = beam_.multiplier;
    at(r, col::Strength) = shell::Left_B(run_.strength, 1);
    at(r, col::ConcreteSign) = " ";
    at(r, col::ConcreteH) = run_.thickness;
    at(r, col::ConcreteW) = mmText(widthMm(), 5);
    at(r, col::ConcreteL) = mmText(lengthMm(), 5);
    at(r, col::ConcreteTimes) = alignRight(beam_.places, 2);
    at(r, col::FormKind) = " ";
    at(r, col::FormSign) = " ";
    // Formwork covers both side faces in one width: a thickness of 70 gives 140.
    at(r, col::FormW) = mmText(2 * t(), 5);
    at(r, col::FormL) = mmText(lengthMm(), 5);
    at(r, col::FormTimes) = alignRight(beam_.places, 2);
  }

  // The concrete and formwork cells the user did not type on a single row.
  void singleHead(WorkRow& r) const {
    // For a build-out above or below, the beam supplies the width, and the formwork is twice the
    // typed height along the typed length.
    if (!side()) {
      at(r, col::ConcreteW) = mmText(widthMm(), 5);
      at(r, col::FormW) = mmText(2 * valueOf(at(r, col::ConcreteH)), 5);
      at(r, col::FormL) = at(r, col::ConcreteL);
      return;
    }
    // On a side build-out the typed W is the thickness, so the missing concrete size is the beam's
    // depth.
    at(r, col::ConcreteH) = mmText(depthMm(), 4);
    const std::string part = shell::trimSpaces(at(r, col::Part));
    // G and B get blank formwork cells; FG and FB, the other parts Check_InputRow admits, repeat
    // the concrete's W and L.
    if (part == "G" || part == "B") {
      at(r, col::FormW) = "     ";
      at(r, col::FormL) = "     ";
    } else {
      at(r, col::FormW) = at(r, col::ConcreteW);
      at(r, col::FormL) = at(r, col::ConcreteL);
    }
  }

  void barHead(WorkRow& r, const char* name) const {
    at(r, col::BarKind) = " ";
    at(r, col::BarName) = alignLeft(v(name), 3);
    at(r, col::Spiral) = " ";
    at(r, col::Material) = " ";
    at(r, col::Dia2) = "  ";
    at(r, col::BarSign) = " ";
  }

  Joint mainBars(WorkRow& r) const {
    barHead(r, "主筋名称");
    std::string d;
    switch (typeOf(run_.setting, "主筋径タイプ")) {
      case 0: d = beam_.mainBarDiameter; break;
      case 1: d = Size_Down(beam_.mainBarDiameter, 1, run_.tables.international); break;
      case 2: d = Size_Down(beam_.mainBarDiameter, 2, run_.tables.international); break;
      case 3: d = v("主筋固定径"); break;
      default: break;
    }
    at(r, col::Dia1) = d;
    at(r, col::BarLength) = mmText(lengthMm(), 5);
    at(r, col::Anchorage) = v("主筋定着");
    // The length is read back from the cell, so the joints are worked out from the rounded
    // millimetres the row shows.
    Joint j = Calc_Joint(run_, d, valueOf(at(r, col::BarLength)), v("主筋定着"));
    putJoint(r, j);
    // The setting's own lap length replaces the computed one only where there is a joint count.
    // With gas-pressure joints the count is blank, so the lap stays blank too.
    if (!shell::isBlankText(j.count) && !shell::isBlankText(v("主筋継手長さ"))) at(r, col::Lap) = v("主筋継手長さ");
    std::string count;
    switch (typeOf(run_.setting, "主筋真数タイプ")) {
      case 0: count = alignRight(shell::trimSpaces(v("主筋真数固定本数")), 3); break;
      case 1:
        // A width equal to the limit already takes the larger number.
        count = alignRight(shell::trimSpaces(widthMm() < valueOf(v("主筋真数梁巾")) ? v("主筋真数小本数") : v("主筋真数大本数")), 3);
        break;
      case 2:
        // Bars stand at both ends of the spacing, hence the + 1: a width of 400 at pitch 150 gives
        // 3 + 1 = 4. A side build-out counts across its thickness and doubles the result: 100 at
        // pitch 200 gives 2 × (1 + 1) = 4. Without a positive pitch the count stays empty.
        if (const double p = valueOf(v("主筋真数ピッチ")); p > 0)
          count = alignRight(wholeText(side() ? 2 * (roundUp(t() / p) + 1) : roundUp(widthMm() / p) + 1), 3);
        break;
      default: break;
    }
    at(r, col::Count) = count;
    at(r, col::Places) = alignRight(beam_.places, 2);
    return j;
  }

  Joint stirrups(WorkRow& r) const {
    // The concrete and formwork belong to the first row alone, so the head of a bar row is
    // blanked.
    blankHead(r);
    barHead(r, "ＳＴ名称");
    std::string d;
    switch (typeOf(run_.setting, "ＳＴ径タイプ")) {
      case 0: d = std::to_string(beam_.stirrupDiameter); break;
      case 1: d = v("ＳＴ固定径"); break;
      default: break;
    }
    at(r, col::Dia1) = d;
    std::string length;
    switch (typeOf(run_.setting, "ＳＴ長さタイプ")) {
      // Type 0 spans the beam plus the thickness twice: a width of 400 with a thickness of 70
      // gives 540. A side build-out measures along the depth instead.
      case 0: length = mmText((side() ? depthMm() : widthMm()) + 2 * t(), 5); break;
      case 1: length = mmText(t(), 5); break;
      case 2: length = mmText(2 * t(), 5); break;
      case 3: {
        const std::string k = shell::trimSpaces(v("ＳＴ長さ１")), a = shell::trimSpaces(v("ＳＴ長さ２"));
        const double kk = shell::isNumericText(k) ? valueOf(k) : 0;
        const double aa = shell::isNumericText(a) ? std::nearbyint(valueOf(a)) : 0;
        // The diameter multiple is rounded to hundredths of a metre before the extra millimetres
        // are added: diameter 13 times 12 is 0.156, rounded to 0.16, and 50 more gives 210.
        length = mmText((Marume(valueOf(d) * kk / 1000, 2, kRoundHalfUp) + aa / 1000) * 1000, 5);
        break;
      }
      default: break;
    }
    at(r, col::BarLength) = length;
    at(r, col::Anchorage) = v("ＳＴ定着");
    Joint j = Calc_Joint(run_, d, valueOf(length), v("ＳＴ定着"));
    putJoint(r, j);
    if (!shell::isBlankText(j.count) && !shell::isBlankText(v("ＳＴ継手長さ"))) at(r, col::Lap) = v("ＳＴ継手長さ");
    std::string count;
    switch (typeOf(run_.setting, "ＳＴ真数タイプ")) {
      case 0:
        // A length of 6000 at pitch 200 gives 30 + 1 = 31 stirrups. A beam without a pitch holds 0
        // here, and the test keeps it out of the division.
        if (beam_.stirrupPitch >= 1) count = alignRight(wholeText(roundUp(lengthMm() / beam_.stirrupPitch) + 1), 3);
        break;
      case 1:
        if (const double p = valueOf(v("ＳＴ真数ピッチ")); p > 0) count = alignRight(wholeText(roundUp(lengthMm() / p) + 1), 3);
        break;
      default: break;
    }
    at(r, col::Count) = count;
    at(r, col::Places) = alignRight(beam_.places, 2);
    return j;
  }

  // nullopt: no web bars.
  std::optional<Joint> webBars(WorkRow& r) const {
    double c = 0;
    switch (typeOf(run_.setting, "腹筋真数タイプ")) {
      case 0: c = valueOf(v("腹筋真数固定本数")); break;
      case 1:
        // Rounded down with no bar added at the ends: a depth of 700 at pitch 300 gives 2 on a
        // side build-out. Otherwise the thickness counts on two sides, so 100 at pitch 300 gives
        // 0.
        if (const double p = valueOf(v("腹筋真数ピッチ")); p > 0) c = side() ? roundDown(depthMm() / p) : 2 * roundDown(t() / p);
        break;
      default: break;
    }
    // Returning before a cell is written lets barRows drop the row.
    if (c == 0) return std::nullopt;
    blankHead(r);
    barHead(r, "腹筋名称");
    std::string d;
    switch (typeOf(run_.setting, "腹筋径タイプ")) {
      case 0: d = std::to_string(beam_.webBarDiameter); break;
      case 1: d = v("腹筋固定径"); break;
      default: break;
    }
    at(r, col::Dia1) = d;
    at(r, col::BarLength) = mmText(lengthMm(), 5);
    at(r, col::Anchorage) = v("腹筋定着");
    const Joint j = Calc_Joint(run_, d, valueOf(at(r, col::BarLength)), v("腹筋定着"));
    // Unlike the main bars and stirrups, web bars show a joint only when the setting also names a
    // lap; otherwise all three joint cells stay blank.
    at(r, col::Lap) = "    ";
    at(r, col::Joints) = "  ";
    at(r, col::JointTenths) = " ";
    if (!shell::isBlankText(j.count) && !shell::isBlankText(v("腹筋継手"))) {
      putJoint(r, j);
      at(r, col::Lap) = v("腹筋継手");
    }
    at(r, col::Count) = alignRight(wholeText(c), 3);
    at(r, col::Places) = alignRight(beam_.places, 2);
    return j;
  }

  static WorkRow gasRow(const WorkRow& bar, const Joint& j, const std::string& code) {
    WorkRow r = emptyRow(code);
    blankHead(r);
    at(r, col::BarKind) = "G";
    at(r, col::BarName) = "   ";
    at(r, col::Spiral) = " ";
    at(r, col::Material) = " ";
    at(r, col::BarSign) = " ";
    // Diameter, count and places are copied from the bar row, so that row must be complete before
    // this is called.
    at(r, col::Dia1) = at(bar, col::Dia1);
    at(r, col::Dia2) = "  ";
    at(r, col::BarLength) = "     ";
    at(r, col::Anchorage) = "    ";
    at(r, col::Lap) = "    ";
    // Padding to three characters guarantees that both cuts below find their positions.
    const std::string gas = alignRight(j.gas, 3);
    at(r, col::Joints) = gas.substr(0, 2);
    at(r, col::JointTenths) = gas.substr(2, 1);
    at(r, col::Count) = at(bar, col::Count);
    at(r, col::Places) = at(bar, col::Places);
    return r;
  }

  // The bar rows after the first: stirrups, web bars and the gas-pressure rows.
  void barRows(std::vector<WorkRow>& out, const Joint& main, const std::string& code) const {
    // out.back() must be the first row carrying the main bars, so the caller pushes it before
    // calling barRows. Each gas row directly follows the bars it belongs to.
    if (main.gasRow) out.push_back(gasRow(out.back(), main, code));
    WorkRow st = emptyRow(code);
    const Joint sj = stirrups(st);
    out.push_back(st);
    if (sj.gasRow) out.push_back(gasRow(st, sj, code));
    WorkRow web = emptyRow(code);
    if (const std::optional<Joint> wj = webBars(web)) {
      out.push_back(web);
      if (wj->gasRow) out.push_back(gasRow(web, *wj, code));
    }
  }

 private:
  const BuildoutRun& run_;
  const HukashiBeam& beam_;
};

// 記号's kind letter rules, in their order.
std::optional<std::string> markRefusal(const std::string& mark) {
  // The empty test must come first, because the later ones read the last character.
  if (mark.empty()) return "記号を入力してください";
  if (mark.size() > 1 && mark[mark.size() - 2] == ' ') return "記号の後ろから２文字目はスペースは入力できません";
  if (std::string_view("UDS").find(mark.back()) == std::string_view::npos)
    return "記号の最後の文字は、'U' 'D' 'S' のいずれかを入力してください";
  // Reached only by a lone U, D or S: a type letter with no mark in front of it. Another single
  // character is already refused for its letter.
  if (mark.size() < 2) return "記号は２文字以上 [記号＋フカシタイプ記号] 入力してください";
  return std::nullopt;
}

// Not usable as a size: not numeric, ending in a blank, or 0.
bool unusable(const std::string& s) { return !shell::isNumericText(s) || s.back() == ' ' || valueOf(s) == 0; }

}  // namespace

BuildoutTables loadBuildoutTables(db::Connection& project) {
  BuildoutTables t;
  // Assigns the shared bar tables into the base part of the result; the rebar flag is then added
  // on top.
  static_cast<shell::lookups::BarTables&>(t) = shell::lookups::loadBarTables(project);
  t.international = project::header::readInternationalRebar(project);
  return t;
}

// Returns metres. The code is read in turn as a multiple of the diameter ("35D" at diameter 16 is
// 0.56), as a table reference ending in S and a digit, or as plain millimetres ("400" is 0.4). A
// code of no such form adds nothing.
double anchorageLength(const BuildoutRun& run, std::string_view code, int d) {
  if (code.empty()) return 0;
  if (code.back() == 'D') {
    // The whole number in front of the D: "100D" is a hundred diameters.
    return round3(valueOf(code.substr(0, code.size() - 1)) * d / 1000.0);
  }
  if (code.size() >= 2 && code[code.size() - 2] == 'S') {
    std::string strength = run.strength;
    // A strength given for the run wins; the storey's concrete strength is used only when that is
    // blank.
    if (shell::isBlankText(strength))
      if (const BuildoutTables::Storey* s = run.tables.storey(run.storey)) strength = s->concreteH;
    const std::string material = run.tables.materialOf(strength, d);
    const std::string multiplier = shell::trimSpaces(code.substr(0, code.size() - 2));
    // The number before the S multiplies the table's length: "2S3" takes the third setting twice,
    // and "S3" takes it once.
    const double k = multiplier.empty() ? 1 : std::nearbyint(valueOf(multiplier));
    const char j = code.back();
    const shell::lookups::TeichakuEntry* e = run.tables.anchorage.find(strength, material);
    // A digit outside 1 to 4, or a strength and material the table lacks, gives a length of 0
    // instead of an error.
    if (j < '1' || j > '4' || !e) return 0;
    const shell::lookups::TeichakuSetting& s = e->settings[std::size_t(j - '1')];
    switch (s.type) {
      // The setting's type picks the rule: a multiple of the diameter, a fixed length, or the
      // longer of the two. With a multiple of 40, diameter 16 and k = 2, type 2 gives 0.64 × 2 =
      // 1.28.
      case 2: return round3(round3(d * s.multiple.toDouble() / 1000.0) * k);
      case 3: return round3(k * s.length.toDouble());
      case 4: return std::max(round3(d * s.andMultiple.toDouble() / 1000.0), round3(s.andLength.toDouble())) * k;
      default: return 0;
    }
  }
  if (shell::isNumericText(shell::trimSpaces(code))) return round3(valueOf(code) / 1000.0);
  return 0;
}

Joint Calc_Joint(const BuildoutRun& run, std::string_view diameter, double lengthMm, std::string_view anchorage) {
  Joint j;
  // Without a diameter there is nothing to work out, and the joint is returned as constructed,
  // without a gas row.
  if (shell::isBlankText(diameter)) return j;
  const std::string a = shell::isBlankText(anchorage) ? std::string("    ") : std::string(anchorage);
  const int d = int(valueOf(diameter));
  const double total = round3(lengthMm / 1000.0) + anchorageLength(run, a, d);
  const double stock = d > run.tables.smallDiameter ? run.tables.largeStock : run.tables.smallStock;
  // One joint for each full stock length in bar plus anchorage: with a stock of 6, a total of 9.56
  // gives 1 and a total of exactly 12 gives 2. A stock of 0 gives none.
  const double u = stock > 0 ? roundDown(total / stock) : 0;
  const std::string tens = u > 0 ? alignRight(wholeText(u * 10), 3) : "   ";
  // The main bars' joint flag governs stirrups and web bars as well, since they come through here
  // too. Above diameter 18 the count moves to the gas field and the lap and count are blanked, so
  // the bar's own row shows no joint and gasRow carries it.
  if (typeOf(run.setting, "主筋継手フラグ") == 1 && d > 18) {
    j.gas = tens;
    j.lap = "    ";
    j.count = "   ";
    j.gasRow = u > 0;
    return j;
  }
  j.count = tens;
  j.lap = tens != "   " ? "  S1" : "    ";
  return j;
}

// Stops at the first problem and returns its message; the beam list is queried only once the typed
// cells have passed.
std::variant<BuildoutInput, InputRefusal> Check_InputRow(db::Connection& project, const BuildoutTables& tables,
                                                         const WorkRow& typed) {
  const auto cell = [&](int c) {
    const std::string& t = at(typed, c);
    // An empty cell becomes one blank, so the checks that read a text's last character always have
    // one.
    return t.empty() ? std::string(" ") : t;
  };
  std::string storey = shell::trimSpaces(cell(col::Storey1));
  // Numeric storeys are right-aligned and others left-aligned, so "1" becomes " 1" while "B1"
  // stays as it is. The tables are searched with this form.
  storey = shell::isNumericText(storey) ? alignRight(storey, 2) : alignLeft(storey, 2);
  if (shell::isBlankText(storey)) return InputRefusal{"階１を入力してください"};
  // Padding lets a typed "G" match the key "G ".
  const std::string part = alignLeft(cell(col::Part), 2);
  static const std::map<std::string, int> kinds = {{"FG", 3}, {"FB", 4}, {"G ", 7}, {"B ", 8}};
  const auto kind = kinds.find(part);
  if (kind == kinds.end()) return InputRefusal{"部位記号は、'FG' 'FB' 'G ' 'B 'のいずれかを入力してください"};
  const std::string mark = shell::trimSpaces(cell(col::Mark));
  if (auto refusal = markRefusal(mark)) return InputRefusal{*refusal};
  BuildoutInput in;
  in.kind = mark.back();
  const bool side = in.kind == 'S';
  // The thickness has to be typed, and it is W on a side build-out and H otherwise; the other size
  // comes from the beam.
  const int sizeCol = side ? col::ConcreteW : col::ConcreteH;
  const std::string sizeName = side ? "コンクリートＷ" : "コンクリートＨ";
  for (const auto& [c, name] : {std::pair{sizeCol, sizeName}, std::pair{int(col::ConcreteL), std::string("コンクリートＬ")}}) {
    if (shell::isBlankText(cell(c))) return InputRefusal{name + "を入力してください"};
    if (unusable(cell(c))) return InputRefusal{name + "の入力値が不正です"};
  }
  // An unknown storey is not refused here: the lookup goes on with key 0, and the strength stays
  // empty.
  const BuildoutTables::Storey* s = tables.storey(storey);
  // The type letter is not part of the beam's mark, so "G1U" is looked up as "G1".
  const db::Rows rows = lists::index::readers::BeamIndex::lookup(
      project, "梁巾, 梁成, 主筋１径, 腹筋１径, スター中央径, スター中央ピッチ, スター中央材種", kind->second, s ? s->key : 0,
      mark.substr(0, mark.size() - 1));
  if (rows.size() == 0) return InputRefusal{"梁リスト未登録。計算処理実行後に再度実行してください。"};
  const auto& r = rows[0];
  HukashiBeam& b = in.beam;
  b.kind = part;
  b.mark = mark.substr(0, mark.size() - 1);
  b.multiplier = " 1";
  b.depth = db::asCurrency(r["梁成"]);
  b.width = db::asCurrency(r["梁巾"]);
  // The typed length is in millimetres and the beam holds metres: 6000 becomes 6.
  b.length = Currency::fromDouble(valueOf(cell(col::ConcreteL))) / Currency::fromInt(1000);
  b.places = "1";
  b.mainBarDiameter = db::asText(r["主筋１径"], "");
  // Null sizes become 0, and a pitch of 0 leaves the stirrup count empty when it is taken from the
  // beam.
  b.webBarDiameter = int(db::isNull(r["腹筋１径"]) ? 0 : r.integer("腹筋１径"));
  b.stirrupDiameter = int(db::isNull(r["スター中央径"]) ? 0 : r.integer("スター中央径"));
  b.stirrupPitch = int(db::isNull(r["スター中央ピッチ"]) ? 0 : r.integer("スター中央ピッチ"));
  b.stirrupMaterial = db::asText(r["スター中央材種"], "");
  in.storey = storey;
  in.strength = s ? s->concreteH : std::string();
  // A side thickness is rewritten in plain form, so "70.0" becomes "  70"; a typed height is
  // passed on unchanged.
  in.thickness = side ? alignRight(numberText(valueOf(cell(col::ConcreteW))), 4) : at(typed, col::ConcreteH);
  return in;
}

std::vector<WorkRow> Make_Hukashi(const BuildoutTables& tables, const HukashiSetting& setting, const BuildoutInput& input,
                                  const WorkRow& typed, const std::string& code) {
  const BuildoutRun run{tables, setting, input.kind, input.storey, input.strength, input.thickness};
  const Writer w(run, input.beam);
  std::vector<WorkRow> out;
  WorkRow first = typed;
  // The typed row may be shorter than a full one, and the Writer addresses the later columns
  // directly.
  first.cells.resize(misc::kMiscColumns);
  first.cells[0] = code;
  first.cells[std::size_t(col::Seq - 1)].clear();
  // Reads the typed cells left in the copy, such as the concrete height and length, to derive the
  // ones beside them.
  w.singleHead(first);
  const Joint main = w.mainBars(first);
  out.push_back(first);
  w.barRows(out, main, code);
  return out;
}

std::vector<WorkRow> Make_AllHukashi(const BuildoutTables& tables, const HukashiSetting& setting,
                                     const std::vector<HukashiBeam>& beams, const std::string& storey,
                                     const std::string& strength, const std::string& height, const std::string& code) {
  const BuildoutRun run{tables, setting, 'U', storey, strength, height};
  // Below the setting's minimum thickness a beam gets its concrete and formwork row without bars:
  // a minimum of 100 and a height of 70 gives one row a beam. A height equal to the minimum still
  // gets bars.
  const bool concreteOnly = valueOf(setting.value("最小フカシ厚")) > valueOf(height);
  std::vector<WorkRow> out;
  for (const HukashiBeam& beam : beams) {
    const Writer w(run, beam);
    WorkRow first = emptyRow(code);
    w.overallHead(first);
    if (concreteOnly) {
      out.push_back(first);
      continue;
    }
    const Joint main = w.mainBars(first);
    out.push_back(first);
    w.barRows(out, main, code);
  }
  return out;
}

// The depth is left unset. Make_AllHukashi runs as type U, and the Writer reads the depth only for
// side build-outs, so a side run would need it filled in.
HukashiBeam beamOfSpan(const beam_analysis::BeamSpan& s) {
  HukashiBeam b;
  b.kind = s.kind;
  b.mark = s.mark;
  b.multiplier = s.lineMultiplier;
  b.width = s.width;
  b.length = s.length;
  // A fractional number of beams is cut down, so 2.5 is written as "2".
  b.places = wholeText(std::trunc(s.beams.toDouble()));
  b.mainBarDiameter = s.mainBarDiameter;
  b.webBarDiameter = s.webBarDiameter;
  b.stirrupDiameter = s.stirrupDiameter;
  b.stirrupPitch = s.stirrupPitch;
  b.stirrupMaterial = s.stirrupMaterial;
  b.placeName = s.line;
  b.division = s.division;
  return b;
}

}  // namespace estimator::takeoff::buildout
