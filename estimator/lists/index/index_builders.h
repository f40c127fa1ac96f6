#pragma once
// The ten list index builders, in the order the calculation run calls them, and their
// registration as steps of the run.
#include "estimator/lists/index/index_build.h"
#include "estimator/shell/run/steps.h"

namespace estimator::lists::index {

// The column tables of the builders (also read by the tests).
const IndexLayout& foundationLayout();    // 基礎リスト → 基礎リスト索引
const IndexLayout& columnLayout();        // 柱リスト → 柱リスト索引
const IndexLayout& beamLayout();          // 梁リスト → 梁リスト索引
const IndexLayout& floorLayout();         // 床一般リスト → 床一般リスト索引
const IndexLayout& voidLayout();          // ボイドリスト → ボイドリスト索引
const IndexLayout& haunchLayout();        // 礎版ハンチリスト → 礎版ハンチリスト索引
const IndexLayout& stairLayout();         // 階段リスト → 階段リスト索引
const IndexLayout& wallLayout();          // 壁リスト → 壁リスト索引
const IndexLayout& basementWallLayout();  // 地下壁リスト → 地下壁リスト索引
const IndexLayout& parapetLayout();       // パラペットリスト → パラペットリスト索引

BuildResult Sakuin_Kiso(BuildServices& s);
BuildResult Sakuin_Hashira(BuildServices& s);
BuildResult Sakuin_Hari(BuildServices& s);
BuildResult Sakuin_YukaIppan(BuildServices& s);
BuildResult Sakuin_Void(BuildServices& s);
BuildResult Sakuin_SobanHanchi(BuildServices& s);
BuildResult Sakuin_Kaidan(BuildServices& s);
BuildResult Sakuin_Kabe(BuildServices& s);
BuildResult Sakuin_ChikaKabe(BuildServices& s);
BuildResult Sakuin_Parapet(BuildServices& s);

struct IndexOptions {
  Clock clock;  // the item line's clock; steady_clock when empty
};

// Registers every builder the program has under its step of the run.
void registerIndexSteps(shell::run::StepRegistry& steps, IndexOptions options = {});

}  // namespace estimator::lists::index
