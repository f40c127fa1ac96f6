#pragma once
// The project the build-out tests start from: storey 1 (concrete A) and storey "F " by its
// 階垂直; 径小 16 with 7.0 m stock up to D16 and 4.0 m above; no beams, no setting. And the
// setting most tests use.
#include <string>

#include "estimator/takeoff/buildout/hukashi_settings.h"
#include "platform/db/connection.h"

namespace tests {

inline void prepareBuildoutProject(platform::db::Connection& project) {
  for (const char* t : {"物件概要４", "物件概要５", "物件概要６", "階基準", "梁リスト索引", "梁拾い", "梁フカシ基準", "梁フカシ基準２"})
    project.exec(std::string("DELETE FROM ") + t);
  project.exec("INSERT INTO 階基準 (キー, 階水平, 階垂直, コンクリート水平, コンクリート垂直) VALUES (1, ' 1', '  ', 'A', 'B')");
  project.exec("INSERT INTO 階基準 (キー, 階水平, 階垂直, コンクリート水平, コンクリート垂直) VALUES (2, '  ', 'F ', 'A', 'B')");
  project.exec("INSERT INTO 物件概要６ (キー, 径小, 鉄筋小, 径大, 鉄筋大) VALUES (1, 16, 7.0, 19, 4.0)");
}

// Main bars of the beam's size, welded from D19, counted by pitch 200; stirrups of the beam's
// size around the width and the build-out, at the beam's pitch; web bars by pitch 200;
// 最小フカシ厚 50.
inline estimator::takeoff::buildout::HukashiSetting commonBuildoutSetting() {
  estimator::takeoff::buildout::HukashiSetting s;
  for (const auto& [c, v] : std::vector<std::pair<const char*, const char*>>{
           {"主筋名称", "G1U"}, {"主筋径タイプ", "0"}, {"主筋継手フラグ", "1"}, {"主筋真数タイプ", "2"}, {"主筋真数ピッチ", "200"},
           {"ＳＴ名称", "ST"}, {"ＳＴ径タイプ", "0"}, {"ＳＴ長さタイプ", "0"}, {"ＳＴ真数タイプ", "0"},
           {"腹筋名称", "HK"}, {"腹筋径タイプ", "0"}, {"腹筋真数タイプ", "1"}, {"腹筋真数ピッチ", "200"},
           {"最小フカシ厚", "50"}})
    s.set(c, v);
  return s;
}

}  // namespace tests
