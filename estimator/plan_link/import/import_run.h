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

namespace estimator::plan_link::import {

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

// What the wall build-out is given for a wall line with a build-out face: the wall's take-off
// row is complete and the wall title row already started.
struct WallThickening {
  const TextRecord& wall;     // the result line
  const std::vector<std::string>& row;  // its 壁拾い texts (階高, 直上階部位, 直上階記号寸法 read)
  std::string place, concrete, summaryStorey, id;
};

// What the beam build-out is given for a span with build-out faces.
struct BeamThickening {
  const TextRecord& beam;  // the result line
  std::string spanName, ruleKey, concrete, summaryStorey, id, bookedKind;
  long long clearLength = 0;
};

// A span with a placed slab against it, for the floor build-up rows on the beam (their rows go
// into run.floorBuildUp).
struct PlacedSlabSpan {
  const TextRecord& beam;
  std::string bui, mark, kutai, id;  // of the span's take-off row
  long long slabIndex = 0;           // the slab found last (its line in the floor file), 0: none
  std::string spanName, storey;
  long long clearLength = 0;
  int sides = 0;
  long long& leftAdjust;
  long long& rightAdjust;
};

// The build-out rows of each member kind; installed when an import has build-out ticked.
struct ThickeningBuilders {
  std::function<void(ImportRun&, const ColumnThickening&)> column;
  std::function<void(ImportRun&, const WallThickening&)> wall;
  std::function<void(ImportRun&, const BeamThickening&)> beam;             // Fukashi_Hari
  std::function<void(ImportRun&, PlacedSlabSpan&)> placedSlab;             // YukaMashi_Hari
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
  plan_export::Records columnSections;  // the column sections
  plan_export::Records slabs;       // the slab sections (kind S): kind, mark, floor, thickness first
  plan_export::Records basementWalls;  // "BW", mark, one floor each, thickness
  std::vector<TextRecord> columns;  // the column input, once read
  std::vector<TextRecord> walls, stairs, parapets;
  plan_export::Records footingSections;  // the continuous footings' sections (kind N)
  // The result files of the chosen elements as their readers leave them (result_readers.h).
  std::vector<TextRecord> kiso, renzokuKiso, hari, yuka, syoban;

  ImportOptions options;
  ZaRows za;
  ThickeningState thickening;  // loaded only with build-out ticked
  // The floor build-up rows the beam step sets aside (emptied at its start), moved behind the
  // floors' title row by ZA_YukaFukashi.
  ZaRows floorBuildUp;
};

// The records of the set's result file "<set><suffix>", n fields each; a missing file is told
// and gives none. Throws ResultFileError.
std::vector<TextRecord> readResultRecords(const ImportRun& run, shell::UserPrompt& prompt, const std::string& suffix, std::size_t n);

// The basement walls of 地下壁リスト, one record per floor from 階１ to 階２ (階１ alone when 階２ is
// blank); a row whose 階１ is no floor name gives none, a blank 厚 "0".
plan_export::Records List_Read_ChikaKabe(platform::db::Connection& conn);

// Hoop, stirrup and web-bar data a section leaves blank, from the column and beam standards.
void List_BarDefault(platform::db::Connection& conn, plan_export::Records& columns, plan_export::Records& beams);

// The floor build-up rows set aside in the run, behind a title row of their own; nothing
// when there are none.
void ZA_YukaFukashi(ImportRun& run);

// The run's tables from 階基準, the section-list file and the result files of the set. A
// missing section-list file is told and leaves every type code at its default.
// With thickening the column and beam sections come from the project's lists instead, their
// blank bar data filled from the standards.
ImportRun prepareImport(platform::db::Connection& conn, const std::filesystem::path& setFolder, const std::string& setName,
                        shell::UserPrompt& prompt, bool thickening = false);

// Appends the gathered rows to 雑拾いＡ after its largest キー with bound values: a row with
// no bars (真数 "0") loses its bar line, a row left blank is not written and takes no key, and
// only a marked row that is not a title keeps its ＩＤ. Returns the rows written.
int Ins_ZA(platform::db::Connection& conn, ImportRun& run);

}  // namespace estimator::plan_link::import
