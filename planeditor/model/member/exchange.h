#pragma once
// Small shared values that screens and commands hand each other: the earthwork depth colours,
// the tables that turn a remembered target choice into a member kind or earthwork part kind, and
// the member display switches of "部位選択表示".
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "planeditor/model/member/records.h"

namespace planeditor::model::member {

struct DepthColInf {
  I2 State = 0;  // 1 in use, 2 not in use
  double Depth = 0;
  std::string Label;
  I4 Color = 0;  // red + 256 × green + 65536 × blue
  friend bool operator==(const DepthColInf&, const DepthColInf&) = default;
};

class DepthColors {
 public:
  static constexpr int kEntries = 17;
  // The default colours of entries 0 to 16; nothing else changes.
  void InitDepthColor();
  // Copies as many entries as the caller's list holds; false (nothing copied) when it holds more
  // than the table.
  bool GetDepthColor(std::vector<DepthColInf>& entries) const;
  // The caller's entries replace the first ones; the rest are marked not in use. False (nothing
  // changed) when the list holds more than the table.
  bool SetDepthColor(const std::vector<DepthColInf>& entries);
  const std::array<DepthColInf, kEntries>& table() const { return table_; }

 private:
  std::array<DepthColInf, kEntries> table_{};
};

// The member kind of a "対象部位" option (0 to 13; 0 all kinds); false and 0 outside.
bool GetSpPropKind(int targetIndex, I2& kind);
bool GetSpDelKind(int targetIndex, I2& kind);
// The earthwork part kind of a "土工事/対象部位" option (0 to 10); false and 0 outside.
bool GetSoilPropKind(int targetIndex, I2& kind);
bool GetSoilDelKind(int targetIndex, I2& kind);
// The member kind of a "包絡" option (4, 6, 10, 11) and its direction (0 X, 1 Y); false, kind 0
// and the direction untouched for any other option.
bool GetAdjustSpKind(int envelopeIndex, int directionIndex, I2& kind, I2& direction);

// The member display switches per member group, in their stored order: footings, columns, beams,
// walls, footing slabs, floor slabs, continuous footings, parapets, stairs. Each: figure, symbol,
// ID (-1 on, 0 off).
struct DispSpartInf {
  enum Entry : int {
    kFootings,
    kColumns,
    kBeams,
    kWalls,
    kFootingSlabs,
    kFloorSlabs,
    kContinuousFootings,
    kParapets,
    kStairs,
  };
  struct Flags {
    I2 Figure = 0;
    I2 Symbol = 0;
    I2 Id = 0;
    friend bool operator==(const Flags&, const Flags&) = default;
  };
  std::array<Flags, 9> entries{};
  friend bool operator==(const DispSpartInf&, const DispSpartInf&) = default;
};

// The stored entry of a check box of "部位選択表示" (基礎, 連続基礎, 礎版, 床, 柱, 梁, 壁,
// ﾊﾟﾗﾍﾟｯﾄ, 階段).
int storedDispEntry(int dialogIndex);

// In dialog order; entries a list cannot hold or give are skipped.
void GetDispSpartInf(const DispSpartInf& sw, std::vector<I2>& fig, std::vector<I2>& sym, std::vector<I2>& id);
void PutDispSpartInf(DispSpartInf& sw, const std::vector<I2>& fig, const std::vector<I2>& sym,
                     const std::vector<I2>& id);

}  // namespace planeditor::model::member
