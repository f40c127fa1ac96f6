#pragma once
// The state of one run of the misc take-off step: the record being handled (a row with a mark
// and the rows after it without one) with its lines, the storey, the settings of 計算情報, the
// bar materials of 物件概要５ and the writers of the plain and the exterior-works tables. A record
// whose 部位 is a number other than zero belongs to the exterior works: its rows go to 外構計算,
// 外構壁スリット and 外構定着プレート計算 under that number.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "estimator/shell/lookups/bar_materials.h"
#include "estimator/calc/common/element_run.h"
#include "estimator/calc/result/result_row.h"
#include "estimator/calc/result/side_tables.h"
#include "estimator/shell/lookups/anchorage.h"
#include "estimator/shell/lookups/bar_names.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/rounding.h"
#include "platform/db/connection.h"

namespace estimator::calc::misc {

using common::Currency;

// The codes of the take-off rows the step writes to the error list: a record whose storeys the
// storey table lacks, a record whose 階２ lies below its 階１ (neither calculated), and a line
// whose 真数ピッチ is 0 (no rows that count its bars).
inline constexpr const char* kNoStoreyCode = "Z79900";
inline constexpr const char* kReversedStoreysCode = "Z79910";
inline constexpr const char* kZeroPitchCode = "Z79920";

// One row of the record, its fields in metres and counts.
struct Line {
  std::string seq;
  std::string strength, concreteSign;  // コンクリート強度, コンクリート符号
  Currency height, width, length;      // コンクリートＨ, Ｗ, Ｌ
  std::int64_t concreteCount = 0;      // コンクリート倍数
  std::string formwork, formworkSign;  // 型枠種別, 型枠符号
  Currency formworkWidth, formworkLength;
  std::int64_t formworkCount = 0;
  std::string kind;  // 部材種別 as stored
  std::string barName, spiral, material;
  int diameter1 = 0, diameter2 = 0;
  std::string barSign;
  Currency barLength;
  std::string anchorage, lap;  // the length codes 定着長さ, 継手長さ as stored
  Currency laps;               // 継手箇所, tenths applied
  std::int64_t count = 0;      // 真数, or from 真数長さ and 真数ピッチ
  bool countless = false;      // 真数ピッチ 0: no rows that count bars
  std::int64_t places = 0;     // 個所

  bool negativeBar() const;  // 鉄筋符号 "-"
};

// The record's header, from its first row.
struct Record {
  std::string sheet;  // "Z9" or "ZA"
  std::string mark, letters, seq, place;
  bool groundSlab = false;  // 部位 "SS": read as "S ", 構造土間フラグ 1
  bool exterior = false;
  std::int64_t element = 0;  // 部位コード
  int vh = 0;                // 垂直水平指示 of the letters
  std::int64_t multiple = 0;
  platform::db::Value id;
  std::int64_t structure = 1;
  std::string pc;  // PC区分, trimmed
  std::vector<Line> lines;

  std::int64_t multipleOrOne() const { return multiple > 0 ? multiple : 1; }
  // PC区分コード and PC区分コードサブ of the PC division.
  std::int64_t pcCode() const { return pc.empty() ? 0 : 1; }
  std::int64_t pcSub() const { return pc.empty() ? 0 : pc == "1" ? 3 : 2; }
};

// Up(length ÷ pitch) + 1 of whole millimetres: the quotient cut to one decimal, then rounded up.
std::int64_t pitchCount(std::int64_t length, std::int64_t pitch);
// A trimmed 部位 of digits that are not all zeros.
bool exteriorLetters(std::string_view trimmed);

class MiscRun : public common::ElementRun {
 public:
  MiscRun(platform::db::Connection& project, const shell::lookups::StoreyCache& storeys,
          const common::ProjectConditions* conditions = nullptr);

  const shell::lookups::TeichakuCache* anchorage = nullptr;  // none: every setting length 0
  const shell::lookups::TekkinMeisyo2List* shortNames = nullptr;
  shell::KizamiBand band;

  const shell::lookups::StoreyCache& storeys;
  std::int64_t slitThickness = 0;  // 計算情報 スリット固定厚
  result::ResultWriter exterior;
  result::WallSlitWriter slits;
  result::ExteriorWallSlitWriter exteriorSlits;
  result::AnchorPlateWriter plates;
  result::ExteriorAnchorPlateWriter exteriorPlates;

  Record record;
  int storey = 0;
  const Line* line = nullptr;

  std::string where() const override;

  // Reads a take-off row as a line of the record (the step fails on a field that is not a number
  // or does not fit).
  Line readLine(const platform::db::Rows::Row& r);
  // Starts the record of its first row.
  void readHeader(const platform::db::Rows::Row& r, std::string sheet);

  // The material 物件概要５ gives a strength and diameter (" " for diameter 0 or none).
  std::string defaultMaterial(const std::string& strength, int diameter) const;
  // The line's material, else the one of the strength and the diameter.
  std::string materialOf(const Line& l, const std::string& strength, int diameter) const;
  // The line's concrete strength, else the record's first line's, else the storey's of a kind
  // (0 vertical, 1 horizontal).
  std::string strengthOf(const Line& l, int kind) const;
  // A length code (定着長さ, 継手長さ) in metres, rounded to centimetres.
  Currency lengthOf(std::string_view code, std::string_view field, int diameter, const std::string& strength,
                    const std::string& material) const;

  // The row every 計算 row of the record starts from, of a kind (部材コード).
  result::ResultRow rowFor(int kind) const;
  // To 計算 or 外構計算 by the record.
  void write(result::ResultRow& r);

 private:
  shell::lookups::BarMaterials materials_;
};

// The row writers, per storey over every line of the record: concrete_formwork_bars.cpp and
// joints_slits_plates.cpp.
void Con_Keisan(MiscRun& run);
void Kata_Keisan(MiscRun& run);
void Tekkin_Keisan(MiscRun& run);
void Gasu_Keisan(MiscRun& run);
void Yousetu_Keisan(MiscRun& run);
void Wire_Keisan(MiscRun& run);
void Kikai_Keisan(MiscRun& run);
void Slit_Keisan(MiscRun& run);
void Plate_Keisan(MiscRun& run);
void YouTugite_Keisan(MiscRun& run);

}  // namespace estimator::calc::misc
