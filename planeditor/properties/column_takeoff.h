#pragma once
// What the column and the set-back column share in their screens beside the placement: the
// take-off (type, footing height, beam depth, the faces' formwork, the anchor plates, totalling
// storey, the GL concrete check, division, panel and high-place heights), the faces' thickening,
// its bars and concrete code. Both records name these fields alike; the screens reach them
// through ColumnFields, and an area merges and lays them by one rule.
#include <array>
#include <string>

#include "planeditor/model/member/records.h"
#include "planeditor/properties/area_rules.h"

namespace planeditor::properties {

struct ColumnFields {
  std::string* FndHigh;
  std::string* BmSize;
  model::member::I2* PType;
  std::array<model::member::I2, 4>* PModel;
  std::array<model::member::I2, 2>* TPlate;
  model::member::SpReinfInf* Reinf;
  std::string* SumKai;
  std::string* Conc;
  model::member::I2* GLCheck;
  std::string* Kubun;
  std::string* Panel;
  std::string* Kousyo;
};

template <class Record>
ColumnFields columnFields(Record& r) {
  return {&r.FndHigh, &r.BmSize, &r.PType, &r.PModel, &r.TPlate, &r.Reinf, &r.SumKai,
          &r.Conc,    &r.GLCheck, &r.Kubun, &r.Panel, &r.Kousyo};
}

// Another member of the area: a differing text empties, a differing choice (type, formwork) or
// plate is mixed (-1), a differing check grey (2). The footing height and beam depth compare
// with case and width aside, the rest exactly.
template <class Record>
void mergeColumnTakeoff(Record& w, const Record& o) {
  area::mergeKeyed(w.FndHigh, o.FndHigh);
  area::mergeKeyed(w.BmSize, o.BmSize);
  area::mergeChoice(w.PType, o.PType);
  for (std::size_t i = 0; i < w.PModel.size(); ++i) area::mergeChoice(w.PModel[i], o.PModel[i]);
  for (std::size_t i = 0; i < w.TPlate.size(); ++i) area::mergeNumber(w.TPlate[i], o.TPlate[i]);
  area::mergeCheck(w.GLCheck, o.GLCheck);
  for (auto [mine, theirs] : {std::pair{&w.SumKai, &o.SumKai}, std::pair{&w.Conc, &o.Conc}, std::pair{&w.Kubun, &o.Kubun},
                              std::pair{&w.Panel, &o.Panel}, std::pair{&w.Kousyo, &o.Kousyo}})
    area::mergeExact(*mine, *theirs);
}

// The area's values laid over one member: what is mixed or empty leaves the member's own, but
// the totalling storey, the concrete code and the division are taken as they stand when the area
// is one member. The thickening and its bars are never changed for an area.
template <class Record>
void applyColumnTakeoff(Record& m, const Record& w, bool one) {
  area::applyText(m.FndHigh, w.FndHigh);
  area::applyText(m.BmSize, w.BmSize);
  area::applyChoice(m.PType, w.PType);
  for (std::size_t i = 0; i < m.PModel.size(); ++i) area::applyChoice(m.PModel[i], w.PModel[i]);
  for (std::size_t i = 0; i < m.TPlate.size(); ++i) area::applyChoice(m.TPlate[i], w.TPlate[i]);
  area::applyCheck(m.GLCheck, w.GLCheck);
  for (auto [to, from] : {std::pair{&m.SumKai, &w.SumKai}, std::pair{&m.Conc, &w.Conc}, std::pair{&m.Kubun, &w.Kubun}})
    if (one || !from->empty()) *to = *from;
  area::applyText(m.Panel, w.Panel);
  area::applyText(m.Kousyo, w.Kousyo);
}

// The thickening of face 0 to 3 typed: a text thickens the face with it; empty takes the
// thickening off and keeps the old text in the record.
inline void setThickening(model::member::SpReinfInf& t, int face, const std::string& text) {
  if (face < 0 || face > 3) return;
  const auto f = static_cast<std::size_t>(face);
  t.MStrike[f] = text.empty() ? 0 : 1;
  if (!text.empty()) t.MStrikeThk[f] = text;
}
inline std::string thickeningText(const model::member::SpReinfInf& t, int face) {
  if (face < 0 || face > 3) return {};
  const auto f = static_cast<std::size_t>(face);
  return t.MStrike[f] != 0 ? t.MStrikeThk[f] : std::string();
}

}  // namespace planeditor::properties
