/*
 * Walks the wall's settings in one place, eachWallSetting, and lets its callers decide what
 * happens to each pair of fields: mergeWallSettings passes rules that compare, applyWallSettings
 * rules that write. A field added to the walk is therefore merged and applied alike. Beside it
 * stand the coding of the bar choices and the typed thickness.
 */
#include "planeditor/properties/wall_settings.h"

#include "planeditor/properties/area_rules.h"

namespace planeditor::properties {

using namespace model::member;

namespace {

// The callables stand for kinds of field. choice and mixed are applied alike but merged by
// different rules, and so are keyed and exact. Only `to` is written.
template <class Choice, class Mixed, class Flag, class Keyed, class Exact>
void eachWallSetting(SpWallInf& to, const SpWallInf& from, Choice choice, Mixed mixed, Flag flag, Keyed keyed,
                     Exact exact) {
  for (std::size_t i = 0; i < 2; ++i) {
    choice(to.ConSpUD[i], from.ConSpUD[i]);
    choice(to.ConSpLR[i], from.ConSpLR[i]);
    choice(to.ConPoint[i], from.ConPoint[i]);
    choice(to.PModel[i], from.PModel[i]);
    mixed(to.FlrSupport[i], from.FlrSupport[i]);
  }
  choice(to.UpStair, from.UpStair);
  choice(to.DownStair, from.DownStair);
  choice(to.Line.SCopy, from.Line.SCopy);
  mixed(to.Vdirect, from.Vdirect);
  flag(to.CopyFixedLen, from.CopyFixedLen);
  for (std::size_t i = 0; i < 3; ++i) {
    mixed(to.SlHo[i], from.SlHo[i]);
    flag(to.Slit[i], from.Slit[i]);
    keyed(to.SlitLen[i], from.SlitLen[i]);
    keyed(to.SlitATU[i], from.SlitATU[i]);
    exact(to.ToriaiType[i], from.ToriaiType[i]);
    exact(to.Toriai[i], from.Toriai[i]);
    exact(to.ConKubun[i], from.ConKubun[i]);
  }
  for (auto f : {&SpWallInf::UpStairVal, &SpWallInf::DownStairVal, &SpWallInf::Option0, &SpWallInf::Option1,
                 &SpWallInf::Option2, &SpWallInf::Option3, &SpWallInf::Option4, &SpWallInf::Option5,
                 &SpWallInf::Option6})
    keyed(to.*f, from.*f);
  exact(to.Conc, from.Conc);
  exact(to.Kousyo, from.Kousyo);
}

}  // namespace

// The coding does not round-trip for no choice: -1 is stored as 1, which wallBarsShown gives back
// as position 1.
I2 wallBarsOf(int position) { return static_cast<I2>(position == 0 ? 0 : position == 2 ? 2 : 1); }
int wallBarsShown(I2 stored) { return stored >= 0 && stored <= 2 ? stored : -1; }

void setWallThickness(SpWallInf& w, int side, const std::string& text) {
  const auto i = static_cast<std::size_t>(side);
  // Emptying clears only the mark; the old text stays in MStrikeThk, so a reader has to test
  // MStrike first.
  w.Reinf.MStrike[i] = static_cast<I2>(text.empty() ? 0 : 1);
  if (!text.empty()) w.Reinf.MStrikeThk[i] = text;
}

void mergeWallSettings(SpWallInf& merged, const SpWallInf& other) {
  eachWallSetting(merged, other, area::mergeChoice, area::mergeNumber, area::mergeCheck, area::mergeKeyed,
                  area::mergeExact);
}

void applyWallSettings(SpWallInf& member, const SpWallInf& edited) {
  eachWallSetting(member, edited, area::applyChoice, area::applyChoice, area::applyCheck, area::applyText,
                  area::applyText);
}

}  // namespace planeditor::properties
