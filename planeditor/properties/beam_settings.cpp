#include "planeditor/properties/beam_settings.h"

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
  for (auto f : {&SpBeamInf::ConFlrPrec, &SpBeamInf::ConFlr, &SpBeamInf::ConFinf, &SpBeamInf::ConBflrPrec,
                 &SpBeamInf::ConBflr, &SpBeamInf::ConBinf, &SpBeamInf::Anc, &SpBeamInf::ListPtn})
    choice(to.*f, from.*f);
  for (std::size_t i = 0; i < 3; ++i) choice(to.PModel[i], from.PModel[i]);
  for (std::size_t i = 0; i < 4; ++i) number(to.TPlate[i], from.TPlate[i]);
  for (std::size_t i = 0; i < 6; ++i) number(to.ConPModel[i], from.ConPModel[i]);
  flag(to.TPlateTop, from.TPlateTop);
  keyed(to.ConFinfVal, from.ConFinfVal);
  keyed(to.ConBinfVal, from.ConBinfVal);
  for (std::size_t i = 0; i < 2; ++i) keyed(to.FixPlr[i], from.FixPlr[i]);
  for (std::size_t i = 0; i < 2; ++i) exact(to.Pbm[i], from.Pbm[i]);
  for (std::size_t i = 0; i < 4; ++i) exact(to.CutOff[i], from.CutOff[i]);
}

}  // namespace

I2 anchorPlateOf(int position) { return static_cast<I2>(position == 0 || position == 1 ? position : -1); }

void mergeBeamSettings(SpBeamInf& merged, const SpBeamInf& other) {
  eachSetting(
      merged, other, [](I2& m, I2 o) { if (m >= 0 && m != o) m = -1; }, [](I2& m, I2 o) { if (m != o) m = -1; },
      [](I2& m, I2 o) { if (m != o) m = 2; },
      [](std::string& m, const std::string& o) {
        if (!m.empty() && platform::text::collationKey(m) != platform::text::collationKey(o)) m.clear();
      },
      [](std::string& m, const std::string& o) { if (m != o) m.clear(); });
}

void applyBeamSettings(SpBeamInf& member, const SpBeamInf& edited) {
  const auto text = [](std::string& m, const std::string& e) { if (!e.empty()) m = e; };
  const auto choice = [](I2& m, I2 e) { if (e >= 0) m = e; };
  eachSetting(member, edited, choice, choice, [](I2& m, I2 e) { if (e != 2) m = e; }, text, text);
}

}  // namespace planeditor::properties
