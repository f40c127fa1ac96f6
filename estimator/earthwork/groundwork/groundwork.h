#pragma once
// The ground-work sheet (地業) of the RC take-off: levelling concrete, gravel bed, the
// under-floor moisture barrier and insulation, bed preparation and the stop formwork of the
// levelling concrete, as formula rows. Widths and lengths come from the take-off tables, the
// foundation list index and the ground-work standards; the rows carry formula texts, memory
// symbols and total ranges only, and the sheet editor calculates them.
//
// One GroundworkRun is one run: it loads its inputs, builds the rows in memory and is done; the
// caller writes them (createSheet, sheet_create.h), so a failure writes nothing.
#include <array>
#include <utility>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/earthwork/sheets/sheet_row.h"
#include "estimator/takeoff/beam_analysis/beam_spans.h"
#include "platform/db/connection.h"
#include "platform/numeric/currency.h"

namespace estimator::earthwork::groundwork {

using platform::numeric::Currency;
using sheets::SheetRow;

// The formula of a row whose element cannot be measured (mark not listed, a size that is not a
// whole number, a beam without width or length).
inline constexpr std::string_view kNotMeasured = "****************************************";

// The five ground-work parts, the rows 1 to 5 of 地業基準.
enum Part { kFootings = 1, kGirders, kBeams, kFootingSlabs, kGroundSlabs };
inline constexpr int kPartCount = 5;

// One row of 地業基準 in metres (stored millimetres / 1000, Null 0).
struct Standard {
  Currency levelling;  // 捨てコンクリート厚
  Currency gravel;     // 砂利地業厚
  Currency margin;     // 出幅
};

// The options the generator reads, of the first row of 土工事オプション (all 0 without one).
struct GroundworkOptions {
  int formwork = 0;        // 止め型枠有無
  int storeyOneBeams = 0;  // ＧＢ選択指示
  int miscFootings = 0;    // 雑拾い基礎検索
  int byPart = 0;          // 地業部位別
};

// A footing record: of 基礎リスト索引, or of a footing of the miscellaneous take-off.
struct FootingRecord {
  int storey = 0;
  std::string mark;   // right-trimmed
  std::string shape;  // 形状コード as stored
  Currency a1, b1, h1, a2, b2, h2;
};

// The floor-calculation mode: 床計算 of the first row of 計算情報 (0 without one).
int floorMode(platform::db::Connection& project);

class GroundworkRun {
 public:
  // master: the earthwork master for the additional items (none: their blank row only).
  explicit GroundworkRun(platform::db::Connection& project, platform::db::Connection* master = nullptr);

  // Chigyou_Main: every row of the sheet in order (row i has キー i + 1). floorMode 1: slabs and
  // footing slabs of their own take-off tables, 3: of the floors one by one, other: none.
  // Throws platform::db::Error, and std::runtime_error naming line and storey for a beam line
  // whose multiplier is not a whole number.
  std::vector<SheetRow> Chigyou_Main(int floorMode);

  // The inputs, for the tests of their rules.
  const std::vector<FootingRecord>& footings() const { return footings_; }
  const std::array<Standard, kPartCount>& standards() const { return standards_; }
  // CG_KaiFind: the storey code of a name (0: empty or not found; exact, case counts).
  int CG_KaiFind(std::string_view name) const;
  // CG_KisoFind: the index of the first footing of that storey and exact mark (1-based; 0 none).
  int CG_KisoFind(int storey, std::string_view mark) const;
  // CG_JigyoSlabFind: 地業部位 of a slab mark (right-trimmed comparison; 0 when not listed).
  int CG_JigyoSlabFind(std::string_view mark) const;

 private:
  // The symbols whose data rows the sheet counts.
  enum Symbol { A, B, C, D, E, KA, KB, KC, kSymbolCount };

  // Loaders.
  void CG_KaiRead();
  void CG_KisoRead();
  void CG_ZatuKisoRead();
  void CG_KijunRead();
  const std::vector<takeoff::beam_analysis::GroundSpan>& spans();

  // Rows.
  int add(SheetRow row);
  int CG_GyoBlank();
  int heading(const std::string& memo);
  // A data row of a symbol: its flag set and, the first time, its first row.
  void dataRow(Symbol s, SheetRow row);
  void subtotal(Symbol s, const std::string& memo, const std::string& unit, int element);
  const FootingRecord& footing(int index) const;
  Currency margin(int part) const { return standards_[part - 1].margin; }

  void CG_KisoGyo();
  void CG_ZatuKisoGyo();
  void CG_HariGyo(std::string_view kind);
  void CG_SobanGyo1();
  void CG_SobanGyo3();
  void CG_DomaGyo1();
  void CG_DomaGyo3();
  // The total formula of a thickness over the parts before `parts` whose flags are set.
  std::string volumeFormula(Currency Standard::*thickness, int parts) const;
  // The per-part volume rows and their blank row, when the option asks for them.
  void partVolumes(Currency Standard::*thickness);
  void groundSlabItem(const char* title, const char* memo);
  void CG_SuteConGoukei();
  void CG_JariGoukei();
  void CG_Bousitu();
  void CG_Dannetu();
  void CG_Tokoduke();
  void CG_TomeKata();
  void CG_TomeKataKiso();
  void CG_TomeKataZatu();
  void CG_TomeKataHari(std::string_view kind);
  void CG_TuikaMeisai();

  struct SlabSource;
  void slabRows(const SlabSource& source);
  // The footing rows of 基礎拾い as both of their routines read them.
  struct TakeoffFooting {
    std::string storey, mark, line, count, leftType, leftEnd, rightType, rightEnd, centre;
  };
  std::vector<TakeoffFooting> takeoffFootings();
  // The plan of the pad under a footing of the take-off (width x, length y, before the texts);
  // nothing when a size is not a whole number.
  struct Pad {
    Currency x, y;
    std::string shape;  // trimmed
    int ends = 0;       // the ends of type "F"
  };
  std::optional<Pad> pad(const TakeoffFooting& row, const FootingRecord& f, int storey) const;
  // The pad of a take-off row's footing; nothing when the footing is not listed for its storey.
  std::optional<Pad> padOf(const TakeoffFooting& row) const;

  // The miscellaneous footings' rows as both of their routines read them.
  struct MiscFooting {
    std::string place, mark, storey1, storey2, concreteTimes, times;
    std::optional<long> w, l, h;  // コンクリートＷ, Ｌ, Ｈ; nothing: not a whole number
  };
  std::vector<MiscFooting> miscRows();
  // Width, length (term texts) and suffix of a miscellaneous footing; nothing when a size is not whole.
  struct MiscTerms {
    std::string width, length, suffix;
  };
  std::optional<MiscTerms> miscTerms(const MiscFooting& f) const;

  platform::db::Connection& db_;
  platform::db::Connection* master_;
  std::vector<SheetRow> rows_;
  std::vector<std::pair<std::string, std::string>> storeys_;  // 階垂直, 階水平 trimmed
  std::vector<FootingRecord> footings_;
  std::array<Standard, kPartCount> standards_{};
  std::vector<std::pair<std::string, int>> slabParts_;  // 地業部位スラブ
  GroundworkOptions options_;
  std::optional<std::vector<takeoff::beam_analysis::GroundSpan>> spans_;
  int floorMode_ = 0;
  std::array<bool, kSymbolCount> has_{};
  std::array<int, kSymbolCount> first_{};
  int formworkFirst_ = 0;  // the first data row of the stop-formwork block
};

// The term text of the ground-work rows: rounded half up to n decimals, written "##0.000" with
// one trailing zero dropped (1.2 → "1.20", 1.234 → "1.234").
std::string termText(Currency value, int n);
// "0.00" of a thickness.
std::string thicknessText(Currency value);

}  // namespace estimator::earthwork::groundwork
