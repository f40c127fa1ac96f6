#pragma once
// Anchorage and lap lengths of bars, in metres, from the short rule texts of the
// calculation standards:
//   "40D"  forty bar diameters;
//   "2S1"  twice the length of anchorage setting 1 of the project (settings S1 to S4 of
//          物件概要４, per concrete strength and bar grade);
//   "75"   a fixed length (centimetres for Teichaku_Len, millimetres for the other two).
// Teichaku_Len and Teichaku_Len2 round to centimetres; Teichaku_LenG does not round and says
// so when the project has no setting for the strength and grade.
//
// TeichakuCache holds the settings during a calculation run: loaded at its start, freed at its
// end, so between runs every setting form gives 0.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"
#include "platform/numeric/currency.h"

namespace estimator::shell::lookups {

using platform::numeric::Currency;

// One anchorage setting. Types: 2 a multiple of the diameter, 3 a fixed length, 4 the larger of
// a multiple and a length; any other type gives no length.
struct TeichakuSetting {
  int type = 0;
  Currency multiple;     // Sj径倍
  Currency length;       // Sj長さ, metres
  Currency andMultiple;  // Sjかつ径倍
  Currency andLength;    // Sjかつ長さ, metres
};

// The arithmetic by which a caller turns one setting into a length (metres, k times). Each
// variant is the arithmetic some stored results were made with, so none may be folded into
// another:
enum class SettingArithmetic {
  RoundedFloat,    // Teichaku_Len, Teichaku_Len2: each part rounded to centimetres in float, then k times
  UnroundedFloat,  // Teichaku_LenG: in float, unrounded
  RoundedDouble,   // the beam's section texts read right-aligned: the diameter's multiple rounded to
                   // centimetres before k times (type 4: both parts), in double
  PlainDouble,     // the beam's section texts otherwise: in double, unrounded
  MillimetreDouble,  // the plan import's build-out bars (Teityaku_S): each part rounded to millimetres,
                     // k times, rounded again (type 4: the larger part k times, unrounded)
};
double settingLength(const TeichakuSetting& s, int diameter, double k, SettingArithmetic arithmetic);
// The fifth variant, of the column and foundation standards ("S1" … named by a symbol, once):
// exact Currency, unrounded (the caller rounds to centimetres once). Types 2 and 4 take
// diameter × multiple / 1000.
Currency settingLength(const TeichakuSetting& s, int diameter);

struct TeichakuEntry {
  std::string strength;  // コンクリート強度, one character
  std::string grade;     // 材種コード, one character
  std::array<TeichakuSetting, 4> settings{};
  int la = 0, lb = 0;    // La径倍, Lb径倍 of the beams' bars (a Null, or a table without them, reads 0)
};

class TeichakuCache {
 public:
  // Reads 物件概要４ in コンクリート強度, 材種コード order. An empty table gives an empty cache.
  // Throws LookupError for a Null code, type, multiple or length (naming the row), leaving the
  // cache empty.
  void Teichaku_Load(platform::db::Connection& project);
  void Teichaku_Free() {
    entries_.clear();
    keys_.clear();
  }
  // The first entry whose codes equal strength and grade exactly, or nullptr.
  const TeichakuEntry* find(std::string_view strength, std::string_view grade) const;
  std::size_t size() const { return entries_.size(); }

 private:
  std::vector<TeichakuEntry> entries_;
  std::vector<std::size_t> keys_;  // a hash of each entry's codes, compared first (asked row by row)
};

// d: the bar diameter in mm (0 to 255); strength and grade: the member's codes.
float Teichaku_Len(const TeichakuCache& cache, std::string_view rule, std::uint8_t d, std::string_view strength,
                   std::string_view grade);
float Teichaku_Len2(const TeichakuCache& cache, std::string_view rule, std::uint8_t d, std::string_view strength,
                    std::string_view grade);
// One length group of a standard read as given, not through a rule text (a text of three
// characters would read 100 diameters as 1.00 m): type 1 setting `mark` ("1" to "4") once, 2
// multiple × d, 3 the length; any other type 0. Rounded half up to centimetres.
Currency TeichakuGroup_Len(const TeichakuCache& cache, int type, std::string_view mark, std::int64_t multiple, Currency length,
                           std::uint8_t d, std::string_view strength, std::string_view grade);
// Shows "コン強度＆材種検索エラー" with the strength and grade when a setting form finds no setting.
float Teichaku_LenG(const TeichakuCache& cache, UserPrompt& prompt, std::string_view rule, std::uint8_t d,
                    std::string_view strength, std::string_view grade);

}  // namespace estimator::shell::lookups
