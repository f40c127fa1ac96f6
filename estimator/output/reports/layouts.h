#pragma once
// The layouts of the report builders, as layout texts (platform/report/core/layout.h).
namespace estimator::output::reports::layouts {

extern const char* const kPartTotal;   // 部位別集計表 and its stock-length form
extern const char* const kFloorTotal;  // 階別集計表 and its stock-length form
extern const char* const kPartFloorTotal;  // 部位階別集計表 and its stock-length form
extern const char* const kFloorPartTotal;  // 階別部位別集計表
extern const char* const kFixMeasure;      // 定尺集計表
extern const char* const kSmallFrame;      // 小口型枠集計表
extern const char* const kKosyoTotal;      // 高所型枠集計表

}  // namespace estimator::output::reports::layouts
