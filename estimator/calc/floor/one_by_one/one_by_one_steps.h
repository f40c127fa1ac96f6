#pragma once
// The parts of the floor one-by-one step, each on the run's state: the edge rules, the row
// writers, the quantities of a record and storey, and the step's loop.
#include <array>
#include <string>
#include <vector>

#include "estimator/calc/floor/one_by_one/one_by_one_run.h"
#include "estimator/calc/floor/one_by_one/rebar_seam.h"
#include "platform/progress/progress_sink.h"

namespace estimator::calc::floor::one_by_one {

// Edges (lengths m). An edge is supported when its instruction is "1" or blank.
Currency Get_UkeNobi(const OneByOneRun& run, const PieceEdge& e, int floorKind, Currency bearing, int pass);
Currency Get_KakariNobi(const OneByOneRun& run, const PieceEdge& e, int floorKind, Currency bearing);
Currency Get_GenatsuHen(const OneByOneRun& run, const PieceEdge& e, Currency bearing);
// The length of a piece's edges marked "X" (Ｘ１, Ｘ２ run along Y; Ｙ１, Ｙ２ along X).
Currency Get_TomeNagasa(Currency x, Currency y, const std::array<std::string, 4>& instructions);

// The side formwork of a piece by its free edges ("X" or blank, in the order Ｘ１ Ｘ２ Ｙ１ Ｙ２):
// up to two parts of a length and a height; a void slab one part.
struct SidePart {
  Currency length, height;
};
std::vector<SidePart> sideFormwork(const std::string& pattern, Currency sx, Currency sy, Currency q, Currency v, Currency g,
                                   bool isVoid);
// The formwork kind of the side rows: "" for none.
std::string sideKind(const std::string& floorKind, const std::string& formSide);

// Rows of 計算 (each writes nothing at a quantity of 0 unless its rule says otherwise).
void Ins_Katawaku(OneByOneRun& run, const std::string& kind, Currency width, Currency length, std::int64_t count,
                  std::int64_t element, int floorKind, int pass);
void Ins_KatawakuPC(OneByOneRun& run, const std::string& kind, Currency width, Currency length, std::int64_t count,
                    std::int64_t element, int floorKind, Currency plank, int pass);
void Ins_KatawakuKaiko(OneByOneRun& run, const std::string& kind, Currency width, Currency length, std::int64_t count,
                       std::int64_t element);
void Ins_KatawakuHanchi(OneByOneRun& run, Currency along, const std::string& shape, Currency depth,
                        const std::string& kindOverride, std::int64_t element);
struct Concrete {
  int id = 0;  // 1: a breakdown line
  std::string strength;
  Currency thickness, width, length;
  std::int64_t count = 1;
  Currency given;
  bool useGiven = false;
  std::int64_t element = 0;
  int floorKind = 1;
  Currency deduction, plank;  // Ins_Con; Ins_ConGenatsu takes `thickness` as it is
  int pass = 0;
};
void Ins_Con(OneByOneRun& run, const Concrete& c);
void Ins_ConGenatsu(OneByOneRun& run, const Concrete& c);
void Ins_ConHanchi(OneByOneRun& run, Currency along, const std::string& shape, Currency depth, Currency length,
                   std::int64_t count, int id, std::int64_t element);
void Ins_Mesh(OneByOneRun& run, Currency area, std::int64_t count, std::int64_t element, int floorKind, int pass);

// Quantities of the record at the run's storey.
void voidSlab(OneByOneRun& run);
// The concrete area of a pass (T) and, when concrete is measured, its rows.
Currency slabConcrete(OneByOneRun& run);
void slabFormwork(OneByOneRun& run, Currency concreteArea);
void slabMesh(OneByOneRun& run);
void GenatsuCon_Keisan(OneByOneRun& run, Currency area, const std::array<Currency, 4>& stripSums);

// The step over 床１本拾い.
void YukaIppon_Keisan(OneByOneRun& run, platform::progress::ProgressSink& progress, OneByOneRebar* rebar);

}  // namespace estimator::calc::floor::one_by_one
