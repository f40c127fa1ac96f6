/*
 * Merges the beam settings of an area, lays the edited ones back over each beam, and serves single
 * grid cells. Merge and apply share the field walks eachSetting and eachTotalText and differ only
 * in the rules they pass in, so a field listed there takes part in both. The thickening rows stand
 * outside these walks because their presence, side and thickness depend on one another.
 * setThickness edits such a row, while autoThickness only works out a proposal and stores nothing.
 */
#include "planeditor/properties/beam_settings.h"

#include "planeditor/model/member/thickening.h"
#include "planeditor/properties/area_rules.h"
#include "platform/text/width.h"

namespace planeditor::properties {

using namespace model::member;

namespace {

// The values walked alike by the merge and the apply: choices kept only while set, numbers
// compared even when negative, the two flags, texts compared ignoring case and width, and texts
// compared exactly.
template <class Choice, class Number, class Flag, class Keyed, class Exact>
void eachSetting(SpBeamInf& to, const SpBeamInf& from, Choice choice, Number number, Flag flag, Keyed keyed,
                 Exact exact) {
  // The group a field stands in decides how it is compared, so moving one to another loop changes
  // the merge.
  for (auto f : {&SpBeamInf::ConFlrPrec, &SpBeamInf::ConFlr, &SpBeamInf::ConFinf, &SpBeamInf::ConBflrPrec,
                 &SpBeamInf::ConBflr, &SpBeamInf::ConBinf, &SpBeamInf::Anc, &SpBeamInf::ListPtn})
    choice(to.*f, from.*f);
  choice(to.Line.SCopy, from.Line.SCopy);
  // Unlike a choice, a negative number is compared too: -2 against 3 becomes -1 here, where a
  // choice would stay -2.
  for (std::size_t i = 0; i < 5; ++i) number(to.RfType[i], from.RfType[i]);
  flag(to.NoRebar, from.NoRebar);
  for (std::size_t i = 0; i < 3; ++i) choice(to.PModel[i], from.PModel[i]);
  for (std::size_t i = 0; i < 4; ++i) number(to.TPlate[i], from.TPlate[i]);
  for (std::size_t i = 0; i < 6; ++i) number(to.ConPModel[i], from.ConPModel[i]);
  flag(to.TPlateTop, from.TPlateTop);
  keyed(to.ConFinfVal, from.ConFinfVal);
  keyed(to.ConBinfVal, from.ConBinfVal);
  for (std::size_t i = 0; i < 2; ++i) keyed(to.FixPlr[i], from.FixPlr[i]);
  for (std::size_t i = 0; i < 2; ++i) exact(to.Pbm[i], from.Pbm[i]);
  for (std::size_t i = 0; i < 4; ++i) {
    exact(to.CutOff[i], from.CutOff[i]);
    exact(to.ConKubunSub[i], from.ConKubunSub[i]);
  }
  for (std::size_t i = 0; i < 4; ++i) {
    exact(to.MStrikeVal1[i], from.MStrikeVal1[i]);
    exact(to.MStrikeVal2[i], from.MStrikeVal2[i]);
    exact(to.Kousyo[i], from.Kousyo[i]);
  }
  for (std::size_t i = 0; i < 5; ++i) {
    exact(to.RfRadi[i], from.RfRadi[i]);
    exact(to.RfNum[i], from.RfNum[i]);
    exact(to.RfFix[i], from.RfFix[i]);
  }
  for (std::size_t i = 0; i < 3; ++i) {
    exact(to.ConKubunL[i], from.ConKubunL[i]);
    exact(to.ConKubunR[i], from.ConKubunR[i]);
  }
  for (std::size_t i = 0; i < 2; ++i) {
    exact(to.Jyoint[i], from.Jyoint[i]);
    exact(to.HPC[i], from.HPC[i]);
  }
  exact(to.RfSPitch, from.RfSPitch);
  exact(to.TopCon, from.TopCon);
}

// The values a lone beam takes even emptied.
template <class Text>
void eachTotalText(SpBeamInf& to, const SpBeamInf& from, Text text) {
  for (auto f : {&SpBeamInf::Conc, &SpBeamInf::TkPtn, &SpBeamInf::CalSpPls}) text(to.*f, from.*f);
}

}  // namespace

std::string* cutOffText(SpBeamInf& b, int row, int col) {
  if (row < 1 || row > 2 || col < 2 || col > 5) return nullptr;
  const auto bottom = static_cast<std::size_t>(row - 1), right = static_cast<std::size_t>(col >= 4 ? 1 : 0);
  // The two arrays run in different orders. Row 1, column 4 has bottom 0 and right 1, giving
  // CutOff[1], and column 5 beside it gives ConKubunSub[2]; row 2, column 2 gives CutOff[2] and
  // column 3 ConKubunSub[1]. The pointer leads into b, so writing through it edits the record.
  return col % 2 == 0 ? &b.CutOff[bottom * 2 + right] : &b.ConKubunSub[right * 2 + bottom];
}

I2 anchorPlateOf(int position) { return static_cast<I2>(position == 0 || position == 1 ? position : -1); }

void mergeBeamSettings(SpBeamInf& merged, const SpBeamInf& other) {
  eachSetting(merged, other, area::mergeChoice, area::mergeNumber, area::mergeCheck, area::mergeKeyed,
              area::mergeExact);
  eachTotalText(merged, other, area::mergeExact);
  // A thickening row on some beams only shows absent, its thickness empty.
  for (std::size_t i = 0; i < 4; ++i) {
    if (merged.MStrike[i] != other.MStrike[i]) merged.MStrike[i] = 0;
    if (merged.MStrikeSide[i] != other.MStrikeSide[i]) merged.MStrikeSide[i] = 0;
    // Must follow the merge of MStrike above. A row found on one beam only is 0 by now, and its
    // thickness is emptied even when both texts agree, as a beam without the row may still hold an
    // old text.
    if (merged.MStrike[i] == 0 || merged.MStrikeThk[i] != other.MStrikeThk[i]) merged.MStrikeThk[i].clear();
  }
}

void applyBeamSettings(SpBeamInf& member, const SpBeamInf& edited, bool alone) {
  // Numbers use the choice rule on the way back, so a negative value, mixed or not, is not laid
  // over the beam.
  eachSetting(member, edited, area::applyChoice, area::applyChoice, area::applyCheck, area::applyText,
              area::applyText);
  eachTotalText(member, edited, [alone](std::string& m, const std::string& e) { if (alone || !e.empty()) m = e; });
  // A thickening can be added to every beam of the area, never taken away.
  for (std::size_t i = 0; i < 4; ++i) {
    // A beam that has the row keeps it even when the screen shows it absent, which may only mean
    // that the beams differ.
    if (member.MStrike[i] == 0) member.MStrike[i] = edited.MStrike[i];
    member.MStrikeSide[i] = edited.MStrikeSide[i];
    // A row present on the screen with an empty thickness means that the thicknesses differ, so
    // each beam keeps its own.
    if (edited.MStrike[i] == 1 && !edited.MStrikeThk[i].empty()) member.MStrikeThk[i] = edited.MStrikeThk[i];
  }
}

void setThickness(SpBeamInf& b, int row, const std::string& text) {
  // The row indexes the arrays directly, so the caller must pass 0 to 3.
  const auto r = static_cast<std::size_t>(row);
  // An emptied thickness marks the row absent; its old text stays unread.
  b.MStrike[r] = static_cast<I2>(text.empty() ? 0 : 1);
  if (!text.empty()) b.MStrikeThk[r] = text;
}

std::optional<AutoThickness> autoThickness(FormContext& c, const SpEditInf& initial, int row,
                                           const std::array<std::string, 2>& levels) {
  const auto& floors = c.data.floors;
  if (c.floor < 0 || c.floor >= static_cast<int>(floors.size())) return std::nullopt;
  PlusContext p{c.drawing, c.data, c.floor, floors[static_cast<std::size_t>(c.floor)].markLayerNo};
  const SpBeamInf& b = initial.BeamEdit;
  // Rows 0 and 1 are the beam's sides at its ends; only rows 2 and 3 depend on the level boxes.
  // All work on the beam as read, so unposted edits other than those levels do not count.
  const AutoPlus a = row < 2 ? AutoPlusBeamEnd(p, initial.GroupName, b, row)
                             : AutoPlusBeamSide(p, initial.GroupName, b, row, levels[0], levels[1]);
  if (!a.ok()) return std::nullopt;
  AutoThickness t;
  t.cell = a.thickness();
  // A refusal that passed ok() still hands over its cell text, with the message beside it.
  if (a.state == AutoPlus::State::Refused) t.message = a.text;
  return t;
}

}  // namespace planeditor::properties
