/*
 * Holds the fixed group lists behind the stair group pages. An entry's position is the field index
 * of its box, and its stem is the prefix of its four columns, so reordering a list shifts data
 * between boxes and changing a stem changes the columns read and written.
 */
#include "estimator/standards/stair/stair_standards.h"

namespace estimator::standards::stair {

// Returns a reference to a static list, which StairGroupsPage keeps. The step slab has ten groups
// per stair kind, in the same order: 4 is 二イナ定着 and 14 is 片イナ定着.
const std::vector<StairGroup>& stairGroups(StairGroupPage page) {
  // Two-side fixed (二) and cantilever (片) stairs: through (通), lightning (イナ) and step bars (段).
  static const std::vector<StairGroup> stepSlab = {
      {"二通上定着", "二辺固定階段 通し筋 上端定着"}, {"二通下定着", "二辺固定階段 通し筋 下端定着"},
      {"二通上継手", "二辺固定階段 通し筋 上端継手"}, {"二通下継手", "二辺固定階段 通し筋 下端継手"},
      {"二イナ定着", "二辺固定階段 イナズマ筋 定着"}, {"二イナ継手", "二辺固定階段 イナズマ筋 継手"},
      {"二段上定着", "二辺固定階段 段筋 上端定着"},   {"二段下定着", "二辺固定階段 段筋 下端定着"},
      {"二段上継手", "二辺固定階段 段筋 上端継手"},   {"二段下継手", "二辺固定階段 段筋 下端継手"},
      {"片通上定着", "片持階段 通し筋 上端定着"},     {"片通下定着", "片持階段 通し筋 下端定着"},
      {"片通上継手", "片持階段 通し筋 上端継手"},     {"片通下継手", "片持階段 通し筋 下端継手"},
      {"片イナ定着", "片持階段 イナズマ筋 定着"},     {"片イナ継手", "片持階段 イナズマ筋 継手"},
      {"片段上定着", "片持階段 段筋 上端定着"},       {"片段下定着", "片持階段 段筋 下端定着"},
      {"片段上継手", "片持階段 段筋 上端継手"},       {"片段下継手", "片持階段 段筋 下端継手"},
  };
  static const std::vector<StairGroup> landingSlab = {
      {"踊通上定着", "踊り場ｽﾗﾌﾞ 主筋 上端定着"},
      {"踊通下定着", "踊り場ｽﾗﾌﾞ 主筋 下端定着"},
      {"踊通上継手", "踊り場ｽﾗﾌﾞ 主筋 上端継手"},
      {"踊通下継手", "踊り場ｽﾗﾌﾞ 主筋 下端継手"},
  };
  static const std::vector<StairGroup> reinforcing = {
      {"段斜補強定着", "段スラブ 斜補強筋 定着"},         {"段斜補強継手", "段スラブ 斜補強筋 継手"},
      {"段端補強定着", "段スラブ 端部補強筋 定着"},       {"段端補強継手", "段スラブ 端部補強筋 継手"},
      {"踊端補強定着", "踊り場スラブ 端部補強筋 定着"}, {"踊端補強継手", "踊り場スラブ 端部補強筋 継手"},
  };
  switch (page) {
    case StairGroupPage::StepSlab: return stepSlab;
    case StairGroupPage::LandingSlab: return landingSlab;
    // Breaks out to the final return, so the function returns a list on every path.
    case StairGroupPage::Reinforcing: break;
  }
  return reinforcing;
}

}  // namespace estimator::standards::stair
