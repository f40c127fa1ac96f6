/*
 * Turns an excavation depth into default margins: getSoilMarginDef adds the groundwork thicknesses
 * to the depth, soilMargin applies the α and allowance of that height's band, and all four sides
 * get the one result. Heights and margins are in mm, but the standards' limits and allowances are
 * in metres, hence the factors of 1000.
 */
#include "planeditor/model/earthwork/soil_standards.h"

#include "platform/cad/geom.h"

namespace planeditor::model::earthwork {

const plan_files::RootStandRow* soilStandRow(const SoilStandSetting& stand, int kind) {
  switch (kind) {
    case kSoilFootRoot: return &stand.rootStand[0];
    case kSoilAreaFootRoot: return &stand.rootStand[1];
    case kSoilGirderRoot: return &stand.rootStand[2];
    case kSoilSmallBeamRoot: return &stand.rootStand[3];
    case kSoilBaseFloor: return &stand.rootStand[4];
    case kSoilFloor: return &stand.rootStand[5];
    default: return nullptr;
  }
}

int getRootSizeBand(const SoilStandSetting& stand, double height) {
  const auto& h = stand.rootSizeH;
  if (height < h[0] * 1000) return 0;
  if (height >= h[1] * 1000 && height < h[2] * 1000) return 1;
  if (height >= h[3] * 1000) return 2;
  // Heights in the gaps end here: with limits 1, 2, 4 and 5 m, both 1500 and 4500 mm give 0.
  return 0;
}

double soilMargin(const SoilStandSetting& stand, double height) {
  const int band = getRootSizeBand(stand, height);
  const double margin = height * stand.rootSizeAlpha[band] / 2 + stand.rootSizeExt[band] * 1000;
  // A height of 1500 with α 0.5 and allowance 0.3 gives 375 + 300 = 675, which unit 1 rounds to
  // 680.
  return platform::cad::geom::roundOff(margin, stand.rootCalcUnit == 1 ? -1 : 0);
}

bool getSoilMarginDef(const SoilStandSetting& stand, int kind, double depth, SoilMargins& margins, bool useStandard,
                      double concThk, double grvThk) {
  margins = {};
  if (kind < kSoilFootRoot || kind > kSoilSmallBeamRoot) return true;
  // Never null here, since the range check lets through just the four root kinds, each of which
  // has a row.
  const auto* row = soilStandRow(stand, kind);
  const double height = depth + (useStandard ? row->concThk : concThk) + (useStandard ? row->grvThk : grvThk);
  margins.fill(soilMargin(stand, height));
  return true;
}

}  // namespace planeditor::model::earthwork
