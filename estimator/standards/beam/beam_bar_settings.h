#pragma once
// The beam bar settings of 梁基準: the anchorage, joint and extra-length groups of the main bars
// of girders and beams, 38 entries of which 32 and 33 are unused. An anchorage entry n (0, 1, 4
// to 7) is the terminal end; its horizontal end is entry n + 30. An extra-length entry n (10,
// 12, ... 24) is the deformed bars', n + 1 the round bars'. Every entry is read and written back
// whole, but the extra lengths' symbols, which no picker sets, are left as stored.
#include <array>

#include "estimator/standards/standards_record.h"
#include "estimator/standards/type_group.h"

namespace estimator::standards::beam {

inline constexpr const char* kBeamTable = "梁基準";
inline constexpr const char* kBeamTable2 = "梁基準２";
inline constexpr int kBarEntries = 38;

// How an entry is shown and picked.
enum class BarEntryKind { Unused, TwoEnd, HorizontalEnd, Joint, ExtraLength, RoundBar, CentreBar };
BarEntryKind barEntryKind(int entry);
// The column prefix of an entry ("大上定着終"); empty for 32 and 33.
const char* barEntryPrefix(int entry);
// The picker's caption of a field's entry ("大梁 上端定着").
const char* barEntryCaption(int entry);

struct BeamBarSettings {
  std::array<TypeGroup, kBarEntries> entries;

  static BeamBarSettings read(platform::db::Connection& db, const StandardsTarget& target);
  void save(StandardsSave& save) const;
  // The text a field shows for its entry: the group's display text; an extra length of the symbol
  // type shows "S" and its symbol.
  std::string shown(int entry) const;
};

}  // namespace estimator::standards::beam
