#pragma once
// One plan data import: the tables it builds once and its converters share, and the rows it
// gathers for 雑拾いＡ. Nothing of a run outlives it, so no import sees an earlier one's tables.
//
// Every write of a run goes through the caller's connection inside the run's one transaction:
// the appenders here join it and never commit on their own.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/plan_link/export/floor_tables.h"
#include "estimator/plan_link/export/section_records.h"
#include "estimator/plan_link/import/import_tables.h"
#include "estimator/plan_link/import/thickening_standards.h"
#include "estimator/plan_link/import/za_rows.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"

namespace estimator::plan_link::plan_import {

inline constexpr const char* kSectionListFile = "断面リスト.csv";

// The import's choices as stored in オプション (a switch is chosen when its flag is 0).
struct ImportOptions {
  int floorDest = 0;              // 1: floors to the data take-off, else one by one
  bool colWidthF = false, colWidthR = false, colWidthPR = false;  // girders take the column width
  bool zBui = false;              // "部位 = Z で取込む": 階１ of a Z row written as its vertical storey
  bool foundationsOnF = false;    // "基礎、基礎柱、基礎梁をF階で取込計算"
  bool beamOverlapDepth = false;  // "梁の重なり部分の高さで取込む"
  bool beamTopHeight = false;     // "梁天端の最大高さで取込む"
  bool slopeByAnchorage = true;   // "勾配スラブは定着で取込む"
  bool judgeSlabLevel = false;    // "置スラブと梁レベルを判断して取込む"
};

// The stored options; a project without the table or its row gets the defaults above, an
// empty column its own default (the girders' column width on).
ImportOptions Option_Read(platform::db::Connection& conn);

struct ImportRun;

// What the column build-out is given for one storey row of the column take-off.
struct ColumnThickening {
  const TextRecord& column;  // the result line
  std::string lineText, concrete, summaryStorey, id;
  std::string height, footingHeight;  // the storey row's 階高 and 基礎高
};

// What the wall build-out is given for one wall line with a thickened face.
struct WallThickening {
  const TextRecord& wall;  // the result line
  std::string place, concrete, summaryStorey, id;
  std::string height, aboveKind, aboveMark;  // the wall row's 階高, 直上階部位 and 直上階記号寸法
};

// What the floor build-up on a beam is given for one span with placed slabs beside it.
struct BeamBuildUp {
  std::string kind, mark, id, kutai;  // the span row's 部位, 記号, ＩＤ and 躯体区分
  std::string slabMark, slabStorey;   // the placed slab found last beside it
  std::string place, storey;          // the span's place name and two-character storey
  long long length = 0;               // the span's clear length, mm
  int sides = 1;                      // sides with a placed slab, 1 or 2
  long long adjustLeft = 0, adjustRight = 0;  // how far the slab stands above the beam, mm
  // An item of the slab's row of the general floor list ("コンクリート強度", "短辺上中央径１" …).
  std::function<std::string(std::string_view item)> slabItem;
};

// The build-out rows of each member kind; installed when an import has build-out ticked.
struct ThickeningBuilders {
  std::function<void(ImportRun&, const ColumnThickening&)> column;
  std::function<void(ImportRun&, const WallThickening&)> wall;
  std::function<void(ImportRun&, const BeamBuildUp&)> floorBuildUp;  // rows into run.thickening.buildUps
};
ThickeningBuilders& thickeningBuilders();

struct ImportRun {
  std::filesystem::path setFolder;
  std::string setName;

  plan_export::FloorLists floors;  // KaiList_V, KaiList_H
  std::vector<KaiInfoRec> kaiInfo;
  std::vector<KaiNameRec> kaiNames;
  std::vector<KubunRec> kubun;
  MemberIndex members;
  plan_export::Records beams;       // the beam sections: kind, mark, floor, width, depth
  std::vector<TextRecord> columns;  // the column input, once read

  ImportOptions options;
  ZaRows za;
  ThickeningState thickening;  // loaded only with build-out ticked
};

// The run's tables from 階基準, the section-list file and the result files of the set. A
// missing section-list file is told and leaves every type code at its default.
ImportRun prepareImport(platform::db::Connection& conn, const std::filesystem::path& setFolder, const std::string& setName,
                        shell::UserPrompt& prompt);

// Appends the gathered rows to 雑拾いＡ after its largest キー with bound values: a row with
// no bars (真数 "0") loses its bar line, a row left blank is not written and takes no key, and
// only a marked row that is not a title keeps its ＩＤ. Returns the rows written.
int Ins_ZA(platform::db::Connection& conn, ImportRun& run);

}  // namespace estimator::plan_link::plan_import
