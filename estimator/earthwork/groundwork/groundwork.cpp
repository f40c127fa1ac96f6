/*
 * Loads the storeys, footings, standards and options of a project and appends the rows of the
 * ground-work sheet in their final order. Rows go through add(), and the position it returns is
 * the row number that total ranges refer to. dataRow() records for each symbol that it has rows
 * and where they begin; subtotal() turns this into a range that defines the symbol. The later
 * volume, area and formwork totals name only symbols whose flag is set, so they have to follow the
 * area blocks. Nothing is calculated here: the result is formula text.
 */
#include "estimator/earthwork/groundwork/groundwork.h"

#include <cstdlib>

#include "estimator/earthwork/groundwork/row_helpers.h"
#include "estimator/earthwork/plan_import/row_texts.h"
#include "estimator/earthwork/plan_import/term_text.h"
#include "estimator/lists/index/readers/index_reader.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/storey_cache.h"

namespace estimator::earthwork::groundwork {

namespace db = platform::db;
using shell::trimRight;
using shell::trimSpaces;

std::string termText(Currency value, int n) { return plan_import::DK_TermText(value.toDouble(), n); }
std::string thicknessText(Currency value) { return plan_import::thicknessText(value.toDouble()); }

int floorMode(db::Connection& project) {
  const auto rows = project.query("SELECT 床計算 FROM 計算情報 ORDER BY キー LIMIT 1");
  return rows.empty() ? 0 : static_cast<int>(db::asInt(rows[0][0], 0));
}

// Only keeps the two connections, which the run does not own and which must outlive it. Reading
// starts in Chigyou_Main.
GroundworkRun::GroundworkRun(db::Connection& project, db::Connection* master) : db_(project), master_(master) {}

// --- loaders -----------------------------------------------------------------------------------

void GroundworkRun::CG_KaiRead() {
  // A storey's code is its position in this list plus one, and it is compared with the 階コード of the
  // footing list. Skipping or reordering entries here would shift every code after them.
  storeys_.clear();
  for (const auto& s : shell::lookups::readStoreys(db_))
    storeys_.emplace_back(trimSpaces(s.vertical()), trimSpaces(s.horizontalColumn()));
}

int GroundworkRun::CG_KaiFind(std::string_view name) const {
  // Without this test an empty name would match the first storey that has a blank vertical or
  // horizontal name.
  if (name.empty()) return 0;
  for (std::size_t i = 0; i < storeys_.size(); ++i)
    if (storeys_[i].first == name || storeys_[i].second == name) return static_cast<int>(i + 1);
  return 0;
}

void GroundworkRun::CG_KisoRead() {
  // Starts the footing list afresh, so it must run before CG_ZatuKisoRead appends to it.
  footings_.clear();
  const auto options = lists::index::readers::ReadOptions{}
                           .select("部位コード, 階コード, 記号, 形状コード, 断面短辺１, 断面長辺１, 断面高さ１, 断面短辺２, 断面長辺２, 断面高さ２")
                           .matching(lists::index::readers::MarkMatch::Exact);
  const lists::index::readers::FootingIndex index(db_, options);
  for (const auto& r : index.rows()) {
    FootingRecord f;
    f.storey = static_cast<int>(db::asInt(r["階コード"], 0));
    // Trimmed here because CG_KisoFind compares exactly and its callers pass right-trimmed marks.
    f.mark = trimRight(db::asText(r["記号"]));
    f.shape = db::asText(r["形状コード"]);
    f.a1 = db::asCurrency(r["断面短辺１"]);
    f.b1 = db::asCurrency(r["断面長辺１"]);
    f.h1 = db::asCurrency(r["断面高さ１"]);
    f.a2 = db::asCurrency(r["断面短辺２"]);
    f.b2 = db::asCurrency(r["断面長辺２"]);
    f.h2 = db::asCurrency(r["断面高さ２"]);
    footings_.push_back(std::move(f));
  }
}

// Reads both miscellaneous tables, always in this order, keeping only footings with a mark, a
// first storey and all three sizes filled in. A size that is filled in but not a whole number does
// not drop the row; it is left empty for the callers to handle.
std::vector<GroundworkRun::MiscFooting> GroundworkRun::miscRows() {
  std::vector<MiscFooting> out;
  for (const char* table : {"雑拾い", "雑拾いＡ"}) {
    db_.each(std::string("SELECT 場所名, 記号, 階１, 階２, コンクリート倍数, 倍数, コンクリートＨ, コンクリートＷ, コンクリートＬ FROM ") +
                 table +
                 " WHERE 部位 = 'F ' AND 記号 <> '' AND 階１ <> '' AND コンクリートＨ <> '' AND コンクリートＷ <> ''"
                 " AND コンクリートＬ <> '' ORDER BY キー",
             {}, [&](const db::RowView& v) {
               MiscFooting f;
               f.place = db::asText(v[0]);
               f.mark = db::asText(v[1]);
               f.storey1 = trimSpaces(db::asText(v[2]));
               f.storey2 = trimSpaces(db::asText(v[3]));
               f.concreteTimes = trimSpaces(db::asText(v[4]));
               f.times = trimSpaces(db::asText(v[5]));
               // The query delivers height, width, length in columns 6, 7 and 8, which is why the
               // indexes here are not in sequence.
               f.w = wholeNumber(db::asText(v[7]), 99999);
               f.l = wholeNumber(db::asText(v[8]), 99999);
               f.h = wholeNumber(db::asText(v[6]), 99999);
               out.push_back(std::move(f));
               return true;
             });
  }
  return out;
}

// Adds one record per storey of the range, so that take-off rows can refer to these footings by
// storey and mark: storey codes 2 to 4 give three records. They come after the listed footings,
// and as CG_KisoFind takes the first match, a listed footing with the same storey and mark wins. A
// range that ends before it starts adds nothing.
void GroundworkRun::CG_ZatuKisoRead() {
  for (const MiscFooting& f : miscRows()) {
    if (!f.w || !f.l) continue;  // its rows carry the not-measured formula
    const int first = CG_KaiFind(f.storey1);
    const int last = f.storey2.empty() ? first : CG_KaiFind(f.storey2);
    for (int s = first; s <= last; ++s) {
      FootingRecord r;
      r.storey = s;
      r.mark = trimRight(f.mark);
      // Trims to an empty shape, which pad() treats as a plain rectangle.
      r.shape = " ";
      r.a1 = metres(std::min(*f.w, *f.l));
      r.b1 = metres(std::max(*f.w, *f.l));
      r.h1 = metres(f.h.value_or(0));
      footings_.push_back(std::move(r));
    }
  }
}

void GroundworkRun::CG_KijunRead() {
  // Cleared first, so a part without a stored row keeps thickness and margin 0.
  standards_ = {};
  int i = 0;
  db_.each("SELECT 捨てコンクリート厚, 砂利地業厚, 出幅 FROM 地業基準 ORDER BY キー", {}, [&](const db::RowView& v) {
    // Currency holds ten-thousandths, so millimetres times 10 are metres: 60 becomes raw 600, that
    // is 0.06.
    auto m = [&](std::size_t c) { return Currency::fromRaw(db::asInt(v[c], 0) * 10); };
    standards_[static_cast<std::size_t>(i)] = {m(0), m(1), m(2)};
    // Stops the query after the fifth row, which keeps i inside the array however many rows the
    // table has.
    return ++i < kPartCount;
  });
  slabParts_.clear();
  db_.each("SELECT 記号, 地業部位 FROM 地業部位スラブ ORDER BY 記号", {}, [&](const db::RowView& v) {
    slabParts_.emplace_back(trimRight(db::asText(v[0])), static_cast<int>(db::asInt(v[1], 0)));
    return true;
  });
  options_ = {};
  const auto rows = db_.query("SELECT 止め型枠有無, ＧＢ選択指示, 雑拾い基礎検索, 地業部位別 FROM 土工事オプション ORDER BY キー LIMIT 1");
  if (!rows.empty()) {
    auto at = [&](std::size_t c) { return static_cast<int>(db::asInt(rows[0][c], 0)); };
    options_ = {at(0), at(1), at(2), at(3)};
  }
}

// A linear search in load order; the result is 1-based so that 0 can mean not found, as footing()
// expects.
int GroundworkRun::CG_KisoFind(int storey, std::string_view mark) const {
  for (std::size_t i = 0; i < footings_.size(); ++i)
    if (footings_[i].storey == storey && footings_[i].mark == mark) return static_cast<int>(i + 1);
  return 0;
}

int GroundworkRun::CG_JigyoSlabFind(std::string_view mark) const {
  const std::string m = trimRight(mark);
  for (const auto& [slab, part] : slabParts_)
    if (slab == m) return part;
  return 0;
}

// Index 0 yields a shared empty record with sizes of 0, so a caller can read a dimension without
// testing for a missing footing.
const FootingRecord& GroundworkRun::footing(int index) const {
  static const FootingRecord none;
  return index > 0 ? footings_[static_cast<std::size_t>(index - 1)] : none;
}

const std::vector<takeoff::beam_analysis::GroundSpan>& GroundworkRun::spans() {
  // Loaded on first use and then shared by the area and formwork loops. It depends on options_, so
  // CG_KijunRead must have run before the first call.
  if (!spans_) spans_ = takeoff::beam_analysis::groundWorkSpans(db_, options_.storeyOneBeams != 0);
  return *spans_;
}

// --- the row writer ----------------------------------------------------------------------------

int GroundworkRun::add(SheetRow row) {
  // Each formula passes through the import conversion here, so the row builders can hand over
  // their text as composed.
  row.formula = plan_import::importFormula(row.formula);
  row.pageBreak = 0;
  rows_.push_back(std::move(row));
  return static_cast<int>(rows_.size());
}

int GroundworkRun::CG_GyoBlank() { return add({}); }

int GroundworkRun::heading(const std::string& memo) {
  SheetRow r;
  r.memo = memo;
  return add(std::move(r));
}

// Row numbers start at 1, so 0 in first_ means no row yet. The test s >= KA relies on the formwork
// symbols standing last in the enum.
void GroundworkRun::dataRow(Symbol s, SheetRow row) {
  const int n = add(std::move(row));
  has_[s] = true;
  if (first_[s] == 0) first_[s] = n;
  if (s >= KA && formworkFirst_ == 0) formworkFirst_ = n;
}

// Must be called directly after the symbol's data rows, because the range ends at the last row
// written so far. Two headings open the sheet, so the first A row is row 3; with five footing rows
// the range is 3 to 7 and the subtotal itself becomes row 8.
void GroundworkRun::subtotal(Symbol s, const std::string& memo, const std::string& unit, int element) {
  // Indexed by Symbol, so the order must match the enum.
  static const char* const kSymbols[] = {"A", "B", "C", "D", "E", "KA", "KB", "KC"};
  SheetRow r;
  r.memo = memo;
  r.symbol = std::string("=") + kSymbols[s];
  r.unit = unit;
  r.from = std::to_string(first_[s]);
  r.to = std::to_string(rows_.size());  // the row before the subtotal
  r.element = element;
  add(std::move(r));
}

// --- the sheet ---------------------------------------------------------------------------------

std::vector<SheetRow> GroundworkRun::Chigyou_Main(int floorMode) {
  rows_.clear();
  spans_.reset();
  floorMode_ = floorMode;
  // The order matters: the miscellaneous footings need the storey codes and are appended to the
  // listed footings. They are loaded whatever the option says, as take-off rows may refer to them;
  // the option decides only about their own rows.
  CG_KaiRead();
  CG_KisoRead();
  CG_ZatuKisoRead();
  CG_KijunRead();
  has_ = {};
  first_ = {};
  formworkFirst_ = 0;

  heading("捨コンクリート");
  heading("  基礎      ");
  CG_KisoGyo();
  if (options_.miscFootings == 1) CG_ZatuKisoGyo();
  // Without data rows there is no first row to total from, so the symbol stays undefined and the
  // later formulas leave it out.
  if (has_[A]) subtotal(A, "", "㎡", 0);
  heading("  基礎大梁  ");
  CG_HariGyo("FG");
  if (has_[B]) subtotal(B, "", "㎡", 0);
  heading("  基礎小梁  ");
  CG_HariGyo("FB");
  if (has_[C]) subtotal(C, "", "㎡", 0);
  heading("  礎版      ");
  if (floorMode_ == 3) CG_SobanGyo3();
  if (floorMode_ == 1) CG_SobanGyo1();
  if (has_[D]) subtotal(D, "", "㎡", 0);
  heading("  土間      ");
  if (floorMode_ == 3) CG_DomaGyo3();
  if (floorMode_ == 1) CG_DomaGyo1();
  if (has_[E]) subtotal(E, "", "㎡", 0);

  // From here on formulas use A to E, and a symbol has to be defined by an earlier row.
  CG_SuteConGoukei();
  CG_JariGoukei();
  CG_Bousitu();
  CG_Dannetu();
  CG_Tokoduke();
  if (options_.formwork == 1) CG_TomeKata();
  CG_TuikaMeisai();

  spans_.reset();
  std::vector<SheetRow> out = std::move(rows_);
  rows_.clear();
  return out;
}

namespace {

// Indexed by part number minus one, in step with standards_ and with the first five values of
// Symbol.
constexpr const char* kLetters[] = {"A", "B", "C", "D", "E"};
constexpr const char* kPartCaptions[] = {"（基礎計）", "（基礎大梁計）", "（基礎小梁計）", "（礎版計）", "（土間計）"};

}  // namespace

// The volume rows and total of one thickness (levelling concrete or gravel) over the parts
// [0, parts) whose flags are set.
std::string GroundworkRun::volumeFormula(Currency Standard::*thickness, int parts) const {
  // Compares all five standards, including parts that have no rows or lie beyond the requested
  // count. Equal thicknesses give the short form "(A+C)*0.05", differing ones a term per part such
  // as "A*0.05+C*0.10".
  bool equal = true;
  for (int p = 1; p < kPartCount; ++p) equal = equal && standards_[p].*thickness == standards_[0].*thickness;
  std::string letters, terms;
  for (int p = 0; p < parts; ++p) {
    if (!has_[p]) continue;
    letters += (letters.empty() ? "" : "+") + std::string(kLetters[p]);
    terms += (terms.empty() ? "" : "+") + std::string(kLetters[p]) + "*" + thicknessText(standards_[p].*thickness);
  }
  // No part with rows gives an empty formula; the total row is still written, without a quantity.
  if (letters.empty()) return {};
  return equal ? "(" + letters + ")*" + thicknessText(standards_[0].*thickness) : terms;
}

void GroundworkRun::partVolumes(Currency Standard::*thickness) {
  // With the option off nothing is added, not even the closing blank row.
  if (options_.byPart != 1) return;
  for (int p = 0; p < kPartCount; ++p) {
    if (!has_[p]) continue;
    SheetRow r;
    r.memo = std::string("    ") + kPartCaptions[p];
    r.formula = std::string(kLetters[p]) + "*" + thicknessText(standards_[p].*thickness);
    r.unit = "m3";
    r.element = p + 1;
    add(std::move(r));
  }
  CG_GyoBlank();
}

void GroundworkRun::CG_SuteConGoukei() {
  CG_GyoBlank();
  partVolumes(&Standard::levelling);
  SheetRow r;
  r.memo = "    （捨コンクリート合計）";
  r.formula = volumeFormula(&Standard::levelling, kPartCount);
  r.unit = "m3";
  r.account = 30;
  add(std::move(r));
}

void GroundworkRun::CG_JariGoukei() {
  CG_GyoBlank();
  heading("砂利地業");
  partVolumes(&Standard::gravel);
  SheetRow under;
  under.memo = "    （基礎下合計）";
  // kFootingSlabs is 4 and serves as a count here, so the total covers A to D; the ground slabs
  // get their own row below.
  under.formula = volumeFormula(&Standard::gravel, kFootingSlabs);
  under.unit = "m3";
  under.account = 30;
  add(std::move(under));
  SheetRow slabs;
  slabs.memo = "    （土間下合計）";
  if (has_[E]) slabs.formula = "E*" + thicknessText(standards_[kGroundSlabs - 1].gravel);
  slabs.unit = "m3";
  slabs.account = 30;
  add(std::move(slabs));
}

// The moisture barrier and the insulation lie under the ground slabs: their area is E, and a
// sheet without ground-slab rows has no E to name.
void GroundworkRun::groundSlabItem(const char* title, const char* memo) {
  CG_GyoBlank();
  heading(title);
  SheetRow r;
  r.memo = memo;
  if (has_[E]) r.formula = "E";
  r.unit = "㎡";
  r.element = 5;
  r.account = 30;
  add(std::move(r));
}

void GroundworkRun::CG_Bousitu() { groundSlabItem("床下防湿", "    ﾎﾟﾘｴﾁﾚﾝﾌｨﾙﾑ 厚0.15"); }
void GroundworkRun::CG_Dannetu() { groundSlabItem("床下断熱", "    ｽﾀｲﾛﾌｫｰﾑ 厚30"); }

void GroundworkRun::CG_Tokoduke() {
  CG_GyoBlank();
  heading("床付け");
  SheetRow r;
  r.memo = "    基礎下の地業面積より";
  // Bed preparation is an area, so the symbols A to D are added without a thickness, for example
  // "A+B+D".
  for (int p = 0; p < kFootingSlabs; ++p)
    if (has_[p]) r.formula += (r.formula.empty() ? "" : "+") + std::string(kLetters[p]);
  r.unit = "㎡";
  r.element = 6;
  r.account = 20;
  add(std::move(r));
}

// The grand total is formed in one of two ways. With the per-part option each block gets a
// subtotal that defines KA, KB or KC, and the total adds those symbols. Otherwise no subtotals are
// written and the total is a range over the formwork rows.
void GroundworkRun::CG_TomeKata() {
  formworkFirst_ = 0;
  CG_GyoBlank();
  heading("捨コン止め型枠");
  const std::string subtotalMemo = std::string(18, ' ') + "（計）";
  heading("  基礎");
  first_[KA] = 0;
  CG_TomeKataKiso();
  if (options_.miscFootings == 1) CG_TomeKataZatu();
  if (has_[KA] && options_.byPart == 1) subtotal(KA, subtotalMemo, "ｍ", 1);
  heading("  基礎大梁");
  first_[KB] = 0;
  CG_TomeKataHari("FG");
  if (has_[KB] && options_.byPart == 1) subtotal(KB, subtotalMemo, "ｍ", 2);
  heading("  基礎小梁");
  first_[KC] = 0;
  CG_TomeKataHari("FB");
  if (has_[KC] && options_.byPart == 1) subtotal(KC, subtotalMemo, "ｍ", 3);
  SheetRow total;
  total.memo = std::string(9, ' ') + "（止め型枠合計）";
  total.unit = "ｍ";
  total.account = 30;
  if (options_.byPart == 1) {
    // Names only the symbols that were defined, for example "KA+KC" when there are no girder rows.
    for (Symbol s : {KA, KB, KC})
      if (has_[s]) total.formula += (total.formula.empty() ? "" : "+") + std::string(s == KA ? "KA" : s == KB ? "KB" : "KC");
  } else if (formworkFirst_ != 0) {
    // The range runs from the first formwork row to the last row so far. Headings in between have
    // no formula and count 0, and there are no subtotals in it that would be counted twice.
    total.from = std::to_string(formworkFirst_);
    total.to = std::to_string(rows_.size());
  }
  add(std::move(total));
}

void GroundworkRun::CG_TuikaMeisai() {
  CG_GyoBlank();
  if (!master_) return;
  // Takes over the memo text alone, in key order; without formula or symbol these rows contribute
  // to no total.
  master_->each("SELECT メモ FROM 追加明細マスター ORDER BY キー", {}, [&](const db::RowView& v) {
    SheetRow r;
    r.memo = db::asText(v[0]);
    add(std::move(r));
    return true;
  });
}

}  // namespace estimator::earthwork::groundwork
