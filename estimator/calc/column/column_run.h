#pragma once
// The state of one run of the column step (ColumnRun), shared by its steps: on the common part of
// every element run (project, conditions, measures, stock lengths, result writer, notes) the
// column's own settings and standards, the storey table, the writers of the side tables (高所,
// グラウト, 派生, 定着プレート計算), the values of the column line being calculated and those of the
// current work row and phase.
#include <cstdint>
#include <map>
#include <utility>
#include <optional>
#include <string_view>
#include <stdexcept>
#include <string>
#include <vector>

#include "estimator/calc/column/work_row.h"
#include "estimator/calc/common/element_run.h"
#include "estimator/calc/result/result_row.h"
#include "estimator/calc/result/side_tables.h"
#include "estimator/lists/index/readers/index_reader.h"
#include "estimator/shell/element_names/element_names.h"
#include "estimator/shell/lookups/anchorage.h"
#include "estimator/shell/lookups/bar_names.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/rounding.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"

namespace estimator::calc::column {

// A fault of the input or of a setting that stops the column step; the text names what is wrong
// and where (mark and storey).
using ColumnError = common::StepError;

// The column's own switches of 計算情報 (stockLengthFlag of the common part: 0 total length, 1
// stepped length, else no bar rows).
struct ColumnSettings {
  int plateGradeSwap = 0;        // 柱プレート材種置換
  int mainBarMatch = 0;          // 柱主筋材種判断: 0 grade and diameter, else diameter alone
  int diameterChange = 0;        // 柱径違いフラグ: 1 derives diameter changes
  int hairpin = 0;               // 柱かんざし筋フラグ
  int plateBars = 0;             // 定着プレート補強筋フラグ
};

// What the column step reads of a row of 階基準, by storey code.
struct StoreyRow {
  std::string height;         // 階高 (mm, text)
  std::string girderElement;  // 大梁部位
  std::string girderMark;     // 大梁記号寸法
  std::string slabMark;       // スラブ記号
};

class ColumnRun : public common::ElementRun {
 public:
  // Reads the settings and the storey table (the conditions: the run's, or else the project's),
  // and takes the next 連番 of 計算, 高所 and グラウト. Every read error reaches the caller.
  ColumnRun(platform::db::Connection& project, const shell::lookups::StoreyCache& storeys, const shell::KizamiBand& band,
            const shell::lookups::ProjectConditions* conditions = nullptr);

  const shell::lookups::StoreyCache& storeys;
  shell::KizamiBand band;
  ColumnSettings settings;
  std::vector<StoreyRow> storeyRows;  // [0] unused: storey codes count from 1
  int highestStorey = 0;
  bool basement = false;              // the storey with code 2 is not "1"
  const shell::element_names::ElementNames& elementNames;
  // The first row of 柱基準 (the column standards), read once.
  platform::db::Rows standards;
  // 部位径別継手設定 of columns (部位コード 6) in the stored order: diameter and joint type (0 or
  // any other value lap, 1 gas-pressure, 2 mechanical, 3 welded).
  std::vector<std::pair<int, int>> jointTypes;
  // The calculation-sheet bar names the run has loaded; none in a context made without them.
  const shell::lookups::TekkinMeisyoList* barNames = nullptr;
  // The anchorage settings of 物件概要４ the run has loaded; none: every symbol length is 0.
  const shell::lookups::TeichakuCache* anchorage = nullptr;
  // The run's shared list indexes; none: the step reads its own.
  const lists::index::readers::IndexCache* indexes = nullptr;
  // Where the steps ask the user during the run; none: every question takes its default answer.
  shell::UserPrompt* prompt = nullptr;

  // The column line (set from its header row).
  std::string lineName;   // 記号 followed by 通り名２
  std::string proofSeq;   // ＳＥＱ right-aligned in four characters
  int count = 1;          // 台数, 1 when blank, 0 or not a number
  std::string stud = " "; // 間柱
  int lowestStorey = 0;   // 階 of the line's first work row
  int workRowCount = 0;

  // The work row being stepped and its phase (0 the precast part of a half-precast column).
  const WorkRow* row = nullptr;
  const WorkRow* nextRow = nullptr;      // the next work row of the line, or none
  const WorkRow* previousRow = nullptr;  // the work row before, or none
  int phase = 1;
  int pcDivision = 0, pcSubDivision = 0;
  bool plateFoot = false, plateHead = false;  // the bar being written starts or ends at a plate
  // The lowest row of a column that stands on a beam (間柱 "P") is being stepped as a storey
  // with neighbours; its starting bars anchor into the supporting member (基礎高).
  bool firstStorey = false;
  // The current work row where the run keeps it, for the one change a step saves into it (the
  // main bars fold the diameter changes above into the first row's 直上 counts); none when a
  // step is called on a row of its own.
  WorkRow* rowToSave = nullptr;
  Currency clearHeight;                       // 階高 − 梁成
  Currency nextLongSide, nextShortSide;       // the section of the next work row, 0 for the last
  int jointFlag = 0;

  // notes: the rows whose mark has no list index row at a storey.

  // "記号 C1  階コード 3" of the work row; "" between rows.
  std::string where() const override;

  // The header every column row of 計算 starts with; withOrigin: 階コード元 is set (concrete,
  // formwork and bar rows; the joint and welding rows leave it Null).
  result::ResultRow columnRow(int kind, bool withOrigin) const;
  // 集計階コード of the work row, else its 階.
  int totalStorey() const;
  int multiple() const;  // 台数, 1 when 0
  // A number of the column standards row (0 when the table has no row or no such column).
  std::int64_t standard(std::string_view column) const;
  Currency standardMoney(std::string_view column) const;
  std::string standardText(std::string_view column) const;
  // 鉄筋区分 of a grade (1 deformed, 0 round; −1 for a grade 物件概要３鉄筋 does not list).
  int barClass(const std::string& grade) const;
  // フック長さ of 物件フック１８０ for a grade and diameter, 0 when the table has none.
  Currency hookLength(const std::string& grade, int diameter);
  // The name of a column bar item (element 6).
  std::string barName(int item) const;
  // 重量 of 物件単重 for a grade and diameter; nothing when the table has no such row.
  std::optional<Currency> unitWeight(const std::string& grade, int diameter);

  void writeHighPlace(Currency quantity, const std::string& formula);
  void writeGrout();
  void addDerived(const std::string& slabMark, Currency area);
  void addPlate(const std::string& grade, int diameter, Currency count, int factor, int typeSelector);

  std::int64_t nextHighPlace() const { return highPlaces_.next(); }
  std::int64_t nextGrout() const { return grouts_.next(); }
  std::int64_t lastPlate() const { return plates_.next() - 1; }

 private:
  int standardColumn(std::string_view column) const;

  result::HighPlaceWriter highPlaces_;
  result::GroutWriter grouts_;
  result::DerivedWriter derived_;
  result::AnchorPlateWriter plates_;
  platform::db::Statement weight_, hook_;
  // The hook lengths asked for, by grade and diameter as asked: the table does not change in the
  // step, and a look-up a bar was a round trip each on the server.
  std::map<std::pair<std::string, int>, Currency> hooks_;
  std::map<int, int> barClasses_;  // by the grade's number
  mutable std::map<std::string, int, std::less<>> standardColumns_;
};

// Trimmed text equality with the storey-name and code fields of the take-off (" M" is "M").
bool sameCode(const std::string& field, const char* code);

}  // namespace estimator::calc::column
