#pragma once
// The project's names of its materials by their codes (物件概要３コンクリート, ３型枠, ３鉄筋,
// ３溶接, ３ワイヤー), read once, for the totals that name their groups by them. The totals join
// them to their rows here, as "LEFT JOIN 物件概要３… ON code = T.code" joined them: a code equal
// under the text collation (a wire mesh's number equal to the number the row's text spells, as a
// whole number beside a text compares), a bar row for any of the row's three bar materials, and
// Nulls where no row matches. On the server every pair those joins compared went through the text
// type's own function, most of the totals' names' time.
#include <functional>
#include <string>
#include <vector>

#include "estimator/calc/passes/folded_groups.h"
#include "platform/db/connection.h"

namespace estimator::calc::passes::totals {

class MaterialNames {
 public:
  explicit MaterialNames(platform::db::Connection& db);

  // The names one joined row gives: each the master's value (its 変更名称 as text, the bar's
  // 鉄筋区分 as stored), Null where no master row matched.
  struct Joined {
    const platform::db::Value* concrete;
    const platform::db::Value* formwork;
    const platform::db::Value* barClass;
    const platform::db::Value* bar;
    const platform::db::Value* welding;
    const platform::db::Value* wire;
  };
  // The codes of a row, as the totals' tables hold them (texts; Null for none).
  struct Codes {
    const platform::db::Value& strength;
    const platform::db::Value& formwork;
    const platform::db::Value& material;
    const platform::db::Value& mechanicalMaterial;
    const platform::db::Value& weldedJointMaterial;
    const platform::db::Value& welding;
    const platform::db::Value& wire;
  };
  // Calls each once for every row the joins would give for the codes: once, with the Nulls of
  // the masters without a match, when no bar row or other master matches.
  void join(const Codes& codes, const std::function<void(const Joined&)>& each) const;

  enum class Name { Concrete, Formwork, BarClass, Bar, Welding, Wire };
  // Each row of read (its columns rowColumns, "T.コンクリート強度" and the other codes among
  // them, then its quantity in whole ten-thousandths and its rowid) joined to its names, which
  // follow the row's columns in the order of names, added to sums by key, the rowid its first.
  void addJoinedRows(platform::db::Statement& read, const std::vector<std::string>& rowColumns, const std::vector<Name>& names,
                     GroupedSums& sums, const std::vector<std::size_t>& key) const;

 private:
  struct Row {
    platform::db::Value code;
    std::vector<platform::db::Value> names;
  };
  std::vector<Row> concrete_, formwork_, bar_, welding_, wire_;
};

// Where a row's codes stand among its columns ("T.コンクリート強度", …, prefix "T."), found by name.
class MaterialCodes {
 public:
  MaterialCodes(const std::vector<std::string>& columns, const std::string& prefix);
  MaterialNames::Codes of(const std::vector<platform::db::Value>& row) const {
    return {row[at_[0]], row[at_[1]], row[at_[2]], row[at_[3]], row[at_[4]], row[at_[5]], row[at_[6]]};
  }

 private:
  std::size_t at_[7];
};

// Whether text spells the whole number n as a whole number column beside a text compares it: the
// text, blanks around it allowed, a decimal number (its exponent too) whose value is n.
bool spellsNumber(const std::string& text, std::int64_t n);

}  // namespace estimator::calc::passes::totals
