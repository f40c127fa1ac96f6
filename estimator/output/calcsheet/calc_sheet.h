#pragma once
// The calculation sheets' lines (計算書, 外構計算書): the result rows of one take-off item (element,
// storey, proof sequence, grid line) make a block, a head line and three columns that fill down
// independently (concrete, formwork, reinforcement with the joints and wire), a material line
// wherever a column's material changes, the ratio lines last when asked for. The producer hands
// the lines out one by one and says where a block ends and where the page must break; each line
// says what each column holds, so an export reads kinds, not texts. Plain C++.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "estimator/shell/element_names/element_names.h"
#include "estimator/output/queries/print_settings.h"
#include "estimator/output/queries/value_helpers.h"
#include "platform/db/connection.h"

namespace estimator::output::calcsheet {

inline constexpr int kLinesPerPage = 38;

// What a column of a line holds.
enum class Cell { None, Material, Quantity, Ratio };
enum Column { kConcrete = 0, kFormwork = 1, kBar = 2 };

struct CalcSheetLine {
  bool head = false;            // the block's first line, or its head repeated at a page's top
  std::array<Cell, 3> cells{};  // by Column
  int element = 0;              // 部位コード (外構コード on the exterior sheet); head lines only
  std::string exteriorName;     // 外構名称; head lines of the exterior sheet
  std::string floor, mark;      // head lines
  std::string id;               // "(ID)" on the block's second line
  std::string concreteText, concreteQuantity;  // the head line: the grid-line text
  std::string runCount, multiplier;            // head lines
  std::string formworkText, formworkQuantity;
  std::string barName, barFormula, barQuantity, barLength;
  std::string detailFormula;  // the rebar-formula sheets only
  std::string divisionTitle;  // head lines
  // A file's lines (CalcSheetOptions::file) only: the grid line's counts as they stand (通り連数
  // "0;-0; ", 通り倍数 "0;-1; "), whether the runs count (a girder's or beam's line) and whether
  // it is an end or cross line; each column's PC class name apart from its text.
  std::string runs, times;
  bool runsCounted = false, throughLine = false;
  std::array<std::string, 3> classes;
  // The coded file (CalcSheetOptions::coded) only: each line names its material in cells of its
  // own: the concrete and formwork material, the bar item's kind, material code and name, the
  // bar's name unpadded and its size.
  std::string concreteMaterial, formworkMaterial;
  std::string barKind, barCode, barMaterial, barBareName, barSize;
};

struct CalcSheetOptions {
  bool exterior = false;
  bool formula = false;   // 鉄筋明細式: every bar's length broken down (the detail formula)
  int workRate = 0;       // 歩掛印刷: ratio lines at every block's end
  int workRate2 = 0;      // 歩掛印刷2: the rebar ratio in tonnes
  int calcId = 0;         // 計算書ID
  int byDivision = 0;     // 躯体区分別
  int divisionCount = 0;  // chosen structure divisions
  bool classification = false;  // the rows hold more than one PC class: its name before the texts
  bool stockLength = false;     // 計算情報.定尺計算有無
  bool international = false;   // 国際鉄筋フラグ
  // A file's lines: no pages (no repeated heads), the formulas whole (the mechanical joints' cut
  // to 20 characters but in the coded file), the class names apart, the ID without brackets.
  bool file = false;
  bool coded = false;  // with file: no material lines, each line names its material
};

// The sheet's rows a piece at a time, in place of the piece before: false when none is left. A
// block may run on from one piece into the next ones.
using RowChunks = std::function<bool(platform::db::Rows& next)>;
// The rows of a sheet query in the pieces its parts read (a run of at most sheetPartRows() rows
// of an element's storey, of a division when the sheet runs by division), so that a few pieces
// are held at a time, some a helper connection read ahead (queries::PartPieces: no lock held
// between pieces); a query without parts, or whose parts are not ready, is one piece. A failing
// read throws.
RowChunks sheetChunks(platform::db::Connection& project, const queries::Query& query);

// The weight of a metre of a bar (material code, diameter), 0 when none; a failing read throws.
using UnitWeight = std::function<double(const std::string& material, int diameter)>;

class CalcSheetProducer {
 public:
  CalcSheetProducer(RowChunks rows, CalcSheetOptions options, const shell::element_names::ElementNames& names,
                    const queries::MaterialNames& materials, UnitWeight unitWeight);

  struct Next {
    CalcSheetLine line;
    bool end = false;        // no line: the data has ended
    bool blockEnd = false;   // the last line of its block (the rule under it)
    bool pageBreak = false;  // the next block begins on a new page
  };
  // The next line; linesOnPage: the lines already on the page this one is printed on. A block
  // that would not fit after it breaks the page after it, as does a new element or division.
  Next next(int linesOnPage);

  const CalcSheetOptions& options() const { return options_; }

 private:
  bool readBlock();
  struct Head;
  void headLine(CalcSheetLine& line) const;
  void placeMaterial(int column, CalcSheetLine& line) const;
  template <class Fill>
  void place(int column, bool repeatMaterial, Fill&& fill);

  // Whether a row is at row_, the next piece read when this one is used up.
  bool haveRow();

  RowChunks chunks_;
  platform::db::Rows rows_;
  std::size_t row_ = 0;
  // each column's position, found once by its name (every piece has the sheet query's columns):
  // slots by the address of the name's literal, probed in turn
  std::vector<std::pair<const char*, std::size_t>> positions_;
  CalcSheetOptions options_;
  const shell::element_names::ElementNames& names_;
  const queries::MaterialNames& materials_;
  UnitWeight unitWeight_;

  std::vector<CalcSheetLine> block_;
  std::size_t nextLine_ = 0;
  bool started_ = false, ended_ = false;
  std::array<std::size_t, 3> columnNext_{};
  struct Material {
    bool set = false;
    std::string kind, code;
  };
  std::array<Material, 3> material_;
  CalcSheetLine head_;  // the head values of the block in hand
};

// The producer over the project's sheet (計算書, or 外構計算書 when options.exterior) with what the
// options take from the project read here: the stock-length flag, the PC classes, the unit weights
// a block's rebar ratio needs (each read once). materials must outlive the producer. A failing
// read throws.
std::unique_ptr<CalcSheetProducer> openCalcSheet(platform::db::Connection& project, const queries::PrintSettings& settings,
                                                 CalcSheetOptions options, const shell::element_names::ElementNames& names,
                                                 const queries::MaterialNames& materials);

// The line texts, each as the sheet prints it.
namespace text {
using queries::Value;
std::string quantity(const Value& v);    // "0.00"
std::string dimension(const Value& v);   // "0.0##"
std::string plain(const Value& v);       // 2, -1, 0.5: a count of places or a multiplier
std::string count(const Value& v, int decimals);  // a bar count: whole, else with its decimals
std::string padName(const std::string& name, int bytes = 15);  // Shift-JIS bytes, blank-padded
std::string cut(const std::string& s, std::size_t characters);
// A part of a bar's length: three decimals when it has whole millimetres past the centimetre.
std::string lengthPart(double metres);
// Base length, left and right anchorage and the lap joints joined by "+", every zero part left
// out (the base length without its sign).
std::string detailFormula(const Value& length, const Value& anchorLeft, const Value& anchorRight, const Value& lapLength,
                          const Value& laps);
}  // namespace text

}  // namespace estimator::output::calcsheet
