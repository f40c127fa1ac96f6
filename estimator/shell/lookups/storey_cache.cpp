#include "estimator/shell/lookups/storey_cache.h"

#include <stdexcept>

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/chars.h"
#include "estimator/shell/lookups/lookup_error.h"
#include "estimator/shell/menus/screen_choice.h"

namespace estimator::shell::lookups {

using platform::db::Connection;
using platform::db::Rows;

namespace {

std::string requiredText(const Rows::Row& row, std::string_view column) {
  const auto& v = row[column];
  if (platform::db::isNull(v))
    throw LookupError("階基準 (キー " + row.text("キー") + ") の " + std::string(column) + " が Null です。");
  return platform::db::asText(v);
}

}  // namespace

void StoreyCache::KaiKijun_Load(Connection& conn) {
  KaiKijun_Free();
  count_ = 0;
  const Rows rows = conn.query("SELECT * FROM 階基準 ORDER BY キー");
  if (rows.size() > static_cast<std::size_t>(kMaxStoreys))
    throw LookupError("階基準 の行数が " + std::to_string(kMaxStoreys) + " を超えています。");
  std::array<Entry, kMaxStoreys + 1> loaded{};
  int i = 0;
  for (const auto row : rows) {
    Entry& e = loaded[++i];
    e.vertical = fixedChars(requiredText(row, "階垂直"), 2);
    e.horizontal = fixedChars(requiredText(row, "階水平"), 2);
    e.concreteVertical = fixedChars(requiredText(row, "コンクリート垂直"), 1);
    e.concreteHorizontal = fixedChars(requiredText(row, "コンクリート水平"), 1);
  }
  entries_ = std::move(loaded);
  count_ = i;
}

void StoreyCache::KaiKijun_Free() { entries_ = {}; }

int StoreyCache::Kai_No(std::string_view name) const {
  const std::string wanted = trimSpaces(name);
  if (wanted.empty()) return 0;
  for (int i = 1; i <= count_ && i <= kMaxStoreys; ++i) {
    if (trimSpaces(entries_[i].vertical) == wanted || trimSpaces(entries_[i].horizontal) == wanted) return i;
  }
  return 0;
}

std::string StoreyCache::Kai_ConCode(int i, int kind) const {
  if (i < 1 || i > kMaxStoreys) throw std::out_of_range("storey index " + std::to_string(i) + " outside 1 to 99");
  if (kind == 0) return entries_[i].concreteVertical;
  if (kind == 1) return entries_[i].concreteHorizontal;
  return "";
}

KaiDetail readKaiDetail(Connection& conn) {
  const Rows rows = conn.query("SELECT * FROM 階基準 ORDER BY キー");
  KaiDetail d;
  auto add = [&](const std::array<std::string, 8>& v) {
    d.vertical.push_back(v[0]);
    d.horizontal.push_back(v[1]);
    d.height.push_back(v[2]);
    d.girderElement.push_back(v[3]);
    d.girderMark.push_back(v[4]);
    d.beamElement.push_back(v[5]);
    d.beamMark.push_back(v[6]);
    d.slabMark.push_back(v[7]);
  };
  if (rows.empty()) {
    add({});
    d.lastIndex = 0;
    return d;
  }
  for (const auto row : rows) {
    std::array<std::string, 8> v{requiredText(row, "階垂直"),  requiredText(row, "階水平"),
                                 requiredText(row, "階高"),    requiredText(row, "大梁部位"),
                                 requiredText(row, "大梁記号寸法"), requiredText(row, "小梁部位"),
                                 requiredText(row, "小梁記号寸法"), requiredText(row, "スラブ記号")};
    if (trimSpaces(v[1]).empty()) v[1] = v[0];
    add(v);
  }
  d.lastIndex = static_cast<int>(rows.size()) - 1;
  return d;
}

KaiDetail Kai_ReLoad(Connection& conn, int kind, OpenGrids& grids) {
  // The storey table's own grid holds the newest storey rows only when its table form is the
  // form in use; the figure form writes as it goes.
  if (menus::Gamen_FlagGet(conn, menus::kChoiceStoreyTable) != 1) grids.saveIfLoaded("Frm_G7");
  switch (kind) {
    case 0: grids.saveIfLoaded("Frm_L2"); break;
    case 3: grids.saveIfLoaded("Frm_L10"); break;
    case 4: grids.saveIfLoaded("Frm_L1"); break;
    default: break;
  }
  return readKaiDetail(conn);
}

}  // namespace estimator::shell::lookups
