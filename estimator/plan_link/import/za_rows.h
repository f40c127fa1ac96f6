#pragma once
// The rows the import gathers for 雑拾いＡ (division "ZA"): build-out concrete, formwork and bars
// of the converted members, and the title rows that head each member kind's group. They are
// collected during the run and written at its end by Ins_ZA.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace estimator::plan_link::import {

// The text columns of 雑拾いＡ in the order the rows are written.
enum ZaField : int {
  kZaSeq, kZaKubun, kZaBui, kZaKigou, kZaKai1, kZaKai2, kZaBasho, kZaBaisu,
  kZaConStrength, kZaConSign, kZaConH, kZaConW, kZaConL, kZaConBaisu,
  kZaFormKind, kZaFormSign, kZaFormW, kZaFormL, kZaFormBaisu,
  kZaBarKind, kZaBarName, kZaSpiral, kZaGrade, kZaDia1, kZaDia2, kZaBarSign, kZaBarLen,
  kZaAnchor, kZaLap, kZaJoints, kZaCount, kZaPlaces, kZaBarBaisu,
  kZaId, kZaPc, kZaKutai,
  kZaFieldCount
};

struct ZaColumn {
  const char* name;
  int width;  // CP932 bytes
};
const std::array<ZaColumn, kZaFieldCount>& zaColumns();

struct ZaRow {
  std::int64_t key = 0;  // the row's 1-based place in the run; not written
  std::array<std::string, kZaFieldCount> f;
  std::string& operator[](ZaField i) { return f[static_cast<std::size_t>(i)]; }
  const std::string& operator[](ZaField i) const { return f[static_cast<std::size_t>(i)]; }
};

// Starts a slot as a blank row; its ＩＤ is left as it was.
void ZA_NewRow(ZaRow& row, std::int64_t n);
// Starts a slot as a comment row titled by kind: 1 beams, 2 walls, 3 placed slabs, 4 floors,
// any other value columns.
void ZA_NewTitleRow(ZaRow& row, std::int64_t n, int kind);
std::string zaTitle(int kind);

// The run's rows, numbered from 1 in the order they were added.
class ZaRows {
 public:
  ZaRow& addRow();
  ZaRow& addTitleRow(int kind);
  const std::vector<ZaRow>& rows() const { return rows_; }
  std::vector<ZaRow>& rows() { return rows_; }
  std::size_t size() const { return rows_.size(); }
  void clear() { rows_.clear(); }

 private:
  std::vector<ZaRow> rows_;
};

// A field's text: a number rounded half away from zero to a whole number and right-aligned in
// n (n blanks when it does not fit); any other text trimmed and cut to n CP932 bytes, unpadded.
std::string Fmt_Num(std::string_view value, int n);
std::string Fmt_Num(double value, int n);

}  // namespace estimator::plan_link::import
