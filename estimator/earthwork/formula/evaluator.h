#pragma once
// The formula language of the hand take-off sheets and the calculation of a sheet, row by row
// from the top: a row's value comes from its formula (numbers, + - * /, parentheses and memory
// symbols defined by earlier rows) or from a total over earlier rows; a row can define a memory
// symbol ("=GA"), add to a running-total group (属性) or output that group's total ("->").
//
// Values are doubles carried as their decimal text of at most 15 significant digits; results are
// rounded to two decimals half away from zero. Letters are taken in upper case, typed or stored.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "estimator/earthwork/sheets/sheet_row.h"

namespace estimator::earthwork::formula {

struct Outcome {
  int code = 0;         // 0 correct
  std::string message;  // the code's message, or the failure's description
};

// Syntax of a formula: 0, or 1 入力文字, 2 先頭文字, 3 最終文字, 4 括弧論理, 5 連続文字論理.
Outcome Siki_Check(std::string_view formula);

// The memory symbols of one run, in order of definition.
class Memory {
 public:
  // Defines or redefines name.
  void define(const std::string& name, double value);
  const double* find(const std::string& name) const;
  void clear() { entries_.clear(); }

 private:
  std::vector<std::pair<std::string, double>> entries_;
};

struct Evaluation : Outcome {
  double value = 0;  // 0 on every failure
};

// The value of a formula (checked by Siki_Check): code 0, 6 数値エラー, 8 メモリ記号が未定義です,
// or 99 with the failure's description (division by zero, a value beyond the currency range).
Evaluation Siki_Keisan(std::string_view formula, const Memory& memory);

// Consistency of row r's entry fields (trimmed): 0, or the grid column to put the cursor on
// (2 formula, 3 from, 4 to, 5 symbol, 6 attribute), with the message.
struct RowOutcome {
  int column = 0;
  std::string message;
};
RowOutcome Gyo_Check(int row, std::string_view attribute, std::string_view from, std::string_view to,
                     std::string_view formula, std::string_view symbol);

// The grid columns the run puts the cursor on.
inline constexpr int kColumnFormula = 2;
inline constexpr int kColumnFrom = 3;
inline constexpr int kColumnSymbol = 5;

// What one run keeps between rows: the memory symbols and the running-total groups.
class Run {
 public:
  Run();
  // Row r's total range over rows (1-based; the rows before r hold their outputs): ranged false
  // when the row has none. A row that has neither output counts 0 when it has no formula (a
  // heading); a row whose formula gave nothing fails.
  struct Range : Outcome {
    bool ranged = false;
    double sum = 0;
  };
  Range Range_Sum(const std::vector<sheets::SheetRow>& rows, int r) const;
  // Posts row r's value v: its memory symbol, its group, its outputs.
  Outcome Gyo_Kekka(bool ranged, sheets::SheetRow& row, double v);
  const Memory& memory() const { return memory_; }

 private:
  Memory memory_;
  std::vector<std::pair<std::string, double>> groups_;  // entry 0: "" that never adds up
};

// The calculation of a whole sheet: outputs of every row cleared, then rows 1 .. the last row
// that holds anything calculated in order. On an error the run stops: row (1-based) and column
// of the cursor, message + " [ " + row + " 行目 ]"; the later rows keep empty outputs.
struct RunOutcome {
  bool ok = true;
  int row = 0;
  int column = 0;
  std::string message;
};
RunOutcome calculateSheet(std::vector<sheets::SheetRow>& rows);

// A formula or symbol with its ASCII letters in upper case.
std::string upper(std::string_view text);

}  // namespace estimator::earthwork::formula
