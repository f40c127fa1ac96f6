#pragma once
// The state of one run of the foundation step, shared by its passes: the settings and the first
// row of 基礎基準 read once at the start, the list index 基礎リスト索引 held in memory, the
// writers of 計算 and 小口型枠 with their counters, the context of the mark group being handled,
// the current work row and the end values of the bar routines.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/calc/common/element_run.h"
#include "estimator/calc/foundation/work_row.h"
#include "estimator/lists/index/readers/index_reader.h"
#include "estimator/calc/result/result_row.h"
#include "estimator/calc/result/side_tables.h"
#include "estimator/shell/element_names/element_names.h"
#include "estimator/shell/lookups/anchorage.h"
#include "estimator/shell/lookups/bar_names.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/rounding.h"
#include "platform/db/connection.h"

namespace estimator::calc::foundation {

// A fault of the input or of a setting that stops the foundation step; the text names it.
using FoundationError = common::StepError;

// The foundation's own settings (the measures, 定尺計算有無 and the stock lengths, with 径大, are
// the common part's).
struct FoundationSettings {
  int perimeterFlag = 0;   // 計算情報 ベース筋外周部余長フラグ
  double endAreaThreshold = 0;  // 物件概要６ 減分型枠接続 (m²)
};

// 基礎リスト索引 read once through its reader (its keys; a row read by rowid when found), every
// row's values by column name of the work row;
// the foundation's own searches (the group's row on the lowest storey at or above, the end's row
// of any element) over the rows of a mark, compared by the readers' rule.
class FoundationIndex {
 public:
  explicit FoundationIndex(platform::db::Connection& project);
  // The group's list row: the mark's row of the lowest storey code ≥ storey (部位コード ≥ 1, in
  // the order 部位コード, 階コード, then as stored); nullptr when none.
  std::optional<platform::db::Rows::Row> group(int storey, const std::string& mark) const;
  // The mark's first row on exactly that storey (the foundation an end meets); nullptr when none.
  std::optional<platform::db::Rows::Row> adjacent(int storey, const std::string& mark) const;
  // Whether the index has a column of the work row's field's name.
  bool hasColumn(std::size_t f) const { return position_[f] >= 0; }
  // The value of a row of the index in the column of the work row's field's name (Null when
  // the index has no such column); by position, found once.
  const platform::db::Value& value(const platform::db::Rows::Row& r, std::size_t f) const;
  // Lets go of the rows read for the group before: a row found stays valid until then.
  void newGroup() const { fetched_.clear(); }

 private:
  platform::db::Rows::Row fetch(std::size_t position) const;
  // Its keys and rowids alone: a whole row (some 150 columns) is read by rowid when found, with
  // the few after it in the index's order (the take-off goes through it so).
  lists::index::readers::FootingIndex index_;
  mutable lists::index::readers::RowsByRowid fetch_;
  std::vector<std::int64_t> rowids_;  // by position in index_
  mutable std::map<std::size_t, lists::index::readers::RowsByRowid::Found> fetched_;  // by position
  std::array<int, kWorkColumns> position_{};
  struct Entry {
    std::int64_t element, storey;
    std::size_t position;
  };
  std::map<std::string, std::vector<Entry>> byMark_;  // entries in lookup order
};

// The context of the mark group being handled, from its first take-off row.
struct GroupContext {
  int rowNumber = 1;      // 行番号 of the next work row
  std::string mark;       // 記号 as stored
  std::string seq;        // ＳＥＱ
  std::string line;       // 通り名
  int storey = 0;         // storey code of 階, 0 when not a storey
  int count = 1;          // 台数 (0 counts as 1 in the result rows)
};

// The left and right end values the bar routines set per work row.
struct EndValues {
  Currency leftA, leftB, leftC, leftD, rightA, rightB, rightC, rightD;
};

class FoundationRun : public common::ElementRun {
 public:
  // Reads the settings, 基礎基準, the element names, the list index and the next 連番 of 計算
  // and 小口型枠. Read errors reach the caller.
  FoundationRun(platform::db::Connection& project, const shell::lookups::StoreyCache& storeys,
                const shell::lookups::ProjectConditions* conditions = nullptr);

  // What the run has loaded for the bar routines; a run made without them has no anchorage
  // settings (every rule length 0), no bar names (a bar row to write fails naming the item)
  // and no length bands (every length above the last band, so none is stepped).
  const shell::lookups::TeichakuCache* anchorage = nullptr;
  const shell::lookups::TekkinMeisyoList* barNames = nullptr;
  shell::KizamiBand band;

  const shell::lookups::StoreyCache& storeys;
  FoundationSettings settings;
  platform::db::Rows standards;  // the first row of 基礎基準 (none: every standard reads 0)
  const shell::element_names::ElementNames& elementNames;
  FoundationIndex index;

  GroupContext group;
  const WorkRow* row = nullptr;  // the work row the passes work on
  EndValues ends;

  // notes: the groups skipped for want of a list row.

  // "記号 F1  階コード 2" of the work row; "" between rows.
  std::string where() const override;

  // The header every foundation row of 計算 starts with (kind 部材コード).
  result::ResultRow resultRow(int kind) const;
  // A value of the first row of 基礎基準; 0 or "" when the table has no row, no such column or a
  // Null there.
  bool hasStandards() const { return !standards.empty(); }
  std::int64_t standard(std::string_view column) const;
  Currency standardMoney(std::string_view column) const;
  std::string standardText(std::string_view column) const;
  const platform::db::Value& standardValue(std::string_view column) const;

  // フック長さ of 物件フック１８０ for a material and diameter (the material compared as the
  // database compares it, the first row of the table winning); 0 when there is none.
  Currency hookLength(const std::string& material, int diameter) const;

  int multiple() const {
    return row->integer(field("台数")) == 0 ? 1 : static_cast<int>(row->integer(field("台数")));
  }

  // Appends a row to 小口型枠 with the next 連番 there.
  void writeEndFormwork(int storey, const std::string& kind, Currency area, int places, int multiple, Currency total,
                        const std::string& mark, const std::string& line, std::int64_t structure);
  std::int64_t nextEndFormwork() const { return endFormwork_.next(); }

 private:
  std::map<std::pair<std::string, std::int64_t>, Currency> hooks_;
  std::map<std::string, platform::db::Value, std::less<>> standardValues_;  // by folded name
  result::EndFormworkWriter endFormwork_;
};

}  // namespace estimator::calc::foundation
