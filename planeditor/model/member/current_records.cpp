/*
 * Saves or restores one kind's record by whole-record assignment; sleeves return early, and
 * withRecordType ignores kinds outside its range.
 */
#include "planeditor/model/member/current_records.h"

namespace planeditor::model::member {

void SpProperty::KeepSpInf(I2 flag, int kind) {
  if (kind == kSleeve) return;
  withRecordType(kind, [&]<class R>(std::type_identity<R>) {
    auto& slot = std::get<Slot<R>>(slots_);
    if (flag == 0) {
      slot.kept = slot.current;
    } else {
      slot.current = slot.kept;
    }
  });
}

}  // namespace planeditor::model::member
