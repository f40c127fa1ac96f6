/*
 * Holds the fixed table that ties each parapet group's column stem to its picker caption;
 * ParapetBarsPage loads, shows and saves its groups in this order.
 */
#include "estimator/standards/misc/misc_standards.h"

#include <stdexcept>

namespace estimator::standards::misc {

const MiscGroup& miscGroup(int index) {
  static const MiscGroup groups[kMiscGroupCount] = {
      {"縦筋定着", "パラペット縦筋定着"},     {"縦筋継手", "パラペット縦筋継手"},
      {"横筋定着", "パラペット横筋定着"},     {"横筋継手", "パラペット横筋継手"},
      {"上部定着", "パラペット上部定着"},     {"上部継手", "パラペット上部継手"},
      {"下部定着", "パラペット下部定着"},     {"下部継手", "パラペット下部継手"},
      {"アゴ縦定着", "パラペットアゴ縦定着"}, {"アゴ縦継手", "パラペットアゴ縦継手"},
      {"アゴ横定着", "パラペットアゴ横定着"}, {"アゴ横継手", "パラペットアゴ横継手"},
      {"コナ定着", "パラペットコーナー定着"}, {"コナ継手", "パラペットコーナー継手"},
  };
  // Valid indexes run from 0 to 13; -1 or 14 throws instead of reading outside the table.
  if (index < 0 || index >= kMiscGroupCount) throw std::out_of_range("misc group index");
  return groups[index];
}

}  // namespace estimator::standards::misc
