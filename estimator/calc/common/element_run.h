#pragma once
// The part every element's run context shares (ColumnRun, BeamRun, FoundationRun …): the project,
// the run's conditions, what they say every element measures and by which stock lengths, the
// writer of 計算, and the notes for the one message after the step.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/calc/common/bar_rules.h"
#include "estimator/shell/lookups/input_checks.h"
#include "estimator/shell/lookups/project_conditions.h"
#include "estimator/calc/result/result_row.h"
#include "platform/db/connection.h"

namespace estimator::calc::common {

// 物件概要２: 1 measures that quantity (a table without a row measures nothing).
struct Measures {
  int concrete = 0, formwork = 0, rebar = 0;
};

// A take-off row a step leaves out and goes on past (a mark without a list row at a storey, a row
// before any header line, a line whose storeys the storey table lacks). Each is written to
// エラーリスト at level W, so that the run can say how many rows it left out.
struct SkippedRow {
  std::string sheet;  // 区分 of the take-off: "C9", "G9", "B9"
  std::string seq;    // the row's ＳＥＱ
  std::string code;   // one of kSkippedRowCodes
};

// The codes of the rows the element steps leave out.
using shell::lookups::kSkippedRowCodes;

// Writes the skipped rows into エラーリスト with their definitions (the run's adapter gives one
// that reads the error definitions; none writes nothing).
using SkipWriter = std::function<void(platform::db::Connection&, const std::vector<SkippedRow>&)>;

class ElementRun {
 public:
  // conditions: the run's; none reads the project's own (a step called outside a run, a test).
  // withLargeDiameter: the element's bars between 径小 and 径大 take no stock length.
  ElementRun(platform::db::Connection& project, const ProjectConditions* conditions, bool withLargeDiameter);
  ElementRun(ElementRun&&) = default;  // `conditions` stays where it was: the run's, or own_'s on the heap
  virtual ~ElementRun() = default;

 private:
  std::unique_ptr<const ProjectConditions> own_;  // before `conditions`, which may refer to it

 public:
  platform::db::Connection& project;
  const ProjectConditions& conditions;
  Measures measures;
  int floorMode = 0;        // 計算情報 床計算: 2 writes the slab-area deductions (派生)
  int stockLengthFlag = 0;  // 計算情報 定尺計算有無 as stored (1: stepped lengths)
  StockLengths stock;       // 物件概要６
  result::ResultWriter results;
  // What the step could not calculate, one line each, for the message after it.
  std::vector<std::string> notes;
  // The take-off rows left out, once each (a row over several storeys may miss several).
  std::vector<SkippedRow> skipped;
  void skip(std::string sheet, std::string seq, std::string_view code);

  // Where the step is ("記号 C1  階コード 3"), for a fault's message; "" between rows.
  virtual std::string where() const = 0;
  // The stock-length joints of a bar here (stockJoints with where()).
  // where() is made only for the message of a stock length of 0.
  Currency stockJoints(int diameter, Currency length) const {
    const auto choice = stock.choose(diameter);
    return common::stockJoints(stock, diameter, length, choice && choice->stock == Currency() ? where() : std::string());
  }
};

// The notes as one text, a line each; the first `limit` and how many there were in all beyond
// them ("他 3 件（全 23 件）"); limit 0: every note.
std::string notesText(const std::vector<std::string>& notes, std::size_t limit = 0);

}  // namespace estimator::calc::common
