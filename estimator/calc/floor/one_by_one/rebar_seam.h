#pragma once
// The seam the slab and void-slab bar passes plug into. Per record and storey the step calls,
// when bars are measured and a pass is installed:
//   ordinary slab, every pass: Read_YukaList once, then Yuka_Tekkin for every piece
//     (Kaikou_Tekkin instead when the list's SWE is "X");
//   void slab: Read_VoidList once, then Void_Tekkin for every piece.
// The bar passes append their rows through run.results, numbered on from the step's rows, and
// read everything else from the record: nothing is installed, no bar rows.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "estimator/calc/floor/one_by_one/one_by_one_run.h"

namespace estimator::calc::floor::one_by_one {

// What the bar passes read of the record being calculated.
struct RebarRecord {
  OneByOneRun& run;  // settings (床基準, ボイド基準, 物件概要６, 計算情報), caches, writers
  const Record& record;  // the take-off record: first-line values, pieces, multiplier
  int storey = 0;        // StoreyCode
  int pieceIndex = 1;    // 1 … pieceCount()
  int precastPass = 0;   // 0, or 1 for the precast part (void slabs always 0)
  // The 床一般リスト索引 row of the mark (ordinary slabs: Read_YukaList) or the ボイドリスト索引
  // row (void slabs: Read_VoidList); none when the list has no row.
  std::optional<Rows::Row> listRow;
  std::string swe = " ";      // the slab list's SWE, one blank when none
  std::optional<Rows::Row> haunchRow;  // a mat slab's 礎版ハンチリスト索引 row at this storey

  int pieceCount() const { return static_cast<int>(record.pieces.size()); }
  const Piece& piece() const { return record.pieces[static_cast<std::size_t>(pieceIndex - 1)]; }
};

class OneByOneRebar {
 public:
  virtual ~OneByOneRebar() = default;
  virtual void Read_YukaList(RebarRecord& r) = 0;
  virtual void Yuka_Tekkin(RebarRecord& r) = 0;
  virtual void Kaikou_Tekkin(RebarRecord& r) = 0;
  virtual void Read_VoidList(RebarRecord& r) = 0;
  virtual void Void_Tekkin(RebarRecord& r) = 0;
};

// Makes the bar pass of one step run (one object per run, referring to its state).
using RebarFactory = std::function<std::unique_ptr<OneByOneRebar>(OneByOneRun&)>;

}  // namespace estimator::calc::floor::one_by_one
