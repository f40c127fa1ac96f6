#pragma once
// The beam's own settings, taken once per run from the run's project conditions: the beam gates
// of 計算情報, the bar materials, the end-area threshold of 物件概要６, the plan-import option
// that totals foundation beams on the foundation storey, and the storey table with its storey
// lookup. The measures, 床計算 and the stock lengths are the common part's (BeamRun). Nothing is
// written back.
#include <string>
#include <string_view>
#include <vector>

#include "estimator/shell/lookups/project_conditions.h"
#include "platform/db/connection.h"
#include "platform/numeric/currency.h"
#include "platform/progress/progress_sink.h"

namespace estimator::calc::beam {

using platform::numeric::Currency;

struct StoreyEntry {
  std::string seq;         // SEQ (4 characters); its number is the storey code
  std::string horizontal;  // 階水平 (2 characters), 階垂直 where it is blank
  std::string slabMark;    // スラブ記号 (8 characters)
  int code = 0;
};

struct BarMaterial {
  std::string code;  // 材種コード, "0" for Null
  int barClass = 0;  // 鉄筋区分: 0 plain, 1 deformed
};

struct BeamSettings {
  // 計算情報 (a table without a row closes every gate).
  int rebarStands = 0;       // 鉄筋架台自動計算
  int hairpins = 0;          // かんざし筋自動計算
  int standEnd = 0, standPitch = 0;      // 鉄筋架台端部寸法, 鉄筋架台間隔ピッチ (mm, Null 0)
  int hairpinEnd = 0, hairpinPitch = 0;  // かんざし筋端部寸法, かんざし筋間隔ピッチ
  int haunchLength = 0;      // 基礎梁ハンチ長フラグ: 1 the section's haunch length, 2 the end's I
  // 物件概要６ (a Null counts as 0).
  Currency endAreaThreshold;
  // オプション.Flg06: 0 totals foundation girders and beams on the foundation storey.
  int foundationOnOwnStorey = 1;

  std::vector<BarMaterial> materials;
  std::vector<StoreyEntry> storeys;  // in キー order

  // Takes the fields above from the conditions and reads the storey table, naming each table on
  // the progress window's item line when one is given; a read error reaches the caller.
  static BeamSettings load(platform::db::Connection& project, const shell::lookups::ProjectConditions& conditions,
                           platform::progress::ProgressSink* progress = nullptr);

  // The storey code of a storey name of the take-off: the first storey whose 階水平 equals the
  // name (both as two characters); 0 for a blank name or when none matches.
  int storeyCode(std::string_view name) const;
  // 鉄筋区分 of a bar material; 0 when the project has no such material.
  int barClass(std::string_view code) const;
};

// Names the table the beam step's settings are read from on the item line and lets the window's
// events through, so that the window repaints and "中止" is seen; nothing without a window.
void showReading(platform::progress::ProgressSink* progress, const char* table);

}  // namespace estimator::calc::beam
