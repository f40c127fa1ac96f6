// Every fixed caption of the report layouts fits its box: the fonts are fixed pitch, a half-width
// character half an em, so a caption of n CP932 bytes at s points needs n × s × 10 twips; a caption
// wider than its box is cut at both ends when it is drawn centred.
#include <gtest/gtest.h>

#include "estimator/output/reports/layouts.h"
#include "platform/report/core/layout.h"
#include "platform/text/sjis.h"

namespace {

namespace core = platform::report::core;
namespace layouts = estimator::output::reports::layouts;

TEST(LayoutCaptions, EveryFixedCaptionFitsItsBox) {
  const std::pair<const char*, const char*> all[] = {
      {"部位別集計表", layouts::partTotal()},         {"階別集計表", layouts::floorTotal()},
      {"部位階別集計表", layouts::partFloorTotal()},   {"階別部位別集計表", layouts::floorPartTotal()},
      {"定尺集計表", layouts::fixMeasure()},           {"小口型枠集計表", layouts::smallFrame()},
      {"高所型枠集計表", layouts::kosyoTotal()},       {"階構成表", layouts::storeyComposition()},
      {"エラーリスト", layouts::errorList()},          {"計算書", layouts::calcSheet()},
      {"外構計算書", layouts::exteriorCalcSheet()},    {"計算書 (鉄筋明細式)", layouts::formulaCalcSheet()},
      {"外構計算書 (鉄筋明細式)", layouts::exteriorFormulaCalcSheet()},
      {"床資料リスト", layouts::floorData()},          {"床資料リスト (鉄筋明細式)", layouts::floorFormulaData()},
      {"雑資料リスト", layouts::roughData()},          {"雑資料リスト (鉄筋明細式)", layouts::roughFormulaData()},
      {"壁スリット計算書", layouts::wallSlitSheet()},  {"ＳＲＣかんざし筋計算書", layouts::hairpinSheet()},
      {"鉄筋架台計算書", layouts::trestleSheet()},     {"定着プレート計算書", layouts::teichakuPlateSheet()},
      {"計算書鉄筋名称", layouts::rebarNameList()},    {"科目別集計表", layouts::earthworkItemTotal()},
      {"物件概要", layouts::articleOutline()},         {"プルーフリスト", layouts::proofList()},
      {"プルーフリスト (杭)", layouts::pileProofList()}, {"手拾い計算書", layouts::handTakeoffSheet()},
      {"部位別基準リスト", layouts::partStandard()}};
  for (const auto& [name, text] : all) {
    const core::Layout layout = core::parseLayout(text, name);
    for (const core::Section& section : layout.sections)
      for (const core::TextControl& t : section.texts) {
        if (t.text.empty()) continue;
        const double need = static_cast<double>(platform::text::byteLength(t.text)) * t.size * 10;
        EXPECT_LE(need, t.width) << name << ": " << t.name << " \"" << t.text << "\"";
      }
  }
}

}  // namespace
