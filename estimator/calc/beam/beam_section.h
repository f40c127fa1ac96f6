#pragma once
// The section of a span at the storey being calculated (HariDanmen): the fields of its row of
// 梁リスト索引, each converted to its kind, with a default (blank text, 0) for a Null column and
// for a missing section. The index is read once per run into memory (SectionIndex), so finding a
// span's section runs no query.
//
// Fields are named at compile time: HariDanmen::field("梁巾") is the position of 梁巾.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>
#include <variant>

#include "estimator/lists/index/readers/index_reader.h"
#include "platform/db/connection.h"
#include "platform/numeric/currency.h"

namespace estimator::calc::beam {

using platform::numeric::Currency;

enum class SectionKind { Text1, Text4, Money, Integer };

struct SectionFieldDef {
  std::string_view name;
  SectionKind kind;
};

inline constexpr std::array<SectionFieldDef, 106> kSectionFields{{
    {"コンクリート強度", SectionKind::Text1},
    {"型枠種別", SectionKind::Text1},
    {"梁巾", SectionKind::Money},
    {"梁成", SectionKind::Money},
    {"ハンチ長", SectionKind::Money},
    {"ハンチ巾", SectionKind::Money},
    {"ハンチ成", SectionKind::Money},
    {"ハンチ形状", SectionKind::Text1},
    {"水平ハンチ片側", SectionKind::Text1},
    {"トップコン厚", SectionKind::Money},
    {"梁種別コード", SectionKind::Integer},
    {"集計部位コード", SectionKind::Integer},
    {"記号印刷", SectionKind::Text1},
    {"主筋１材種", SectionKind::Text1},
    {"主筋２材種", SectionKind::Text1},
    {"主筋１径", SectionKind::Integer},
    {"主筋２径", SectionKind::Integer},
    {"腹筋１材種", SectionKind::Text1},
    {"腹筋２材種", SectionKind::Text1},
    {"腹筋１径", SectionKind::Integer},
    {"腹筋２径", SectionKind::Integer},
    {"腹筋１本数", SectionKind::Integer},
    {"腹筋２本数", SectionKind::Integer},
    {"巾止材種", SectionKind::Text1},
    {"巾止径", SectionKind::Integer},
    {"巾止本数", SectionKind::Integer},
    {"巾止ピッチ", SectionKind::Money},
    {"二段受材種", SectionKind::Text1},
    {"二段受径", SectionKind::Integer},
    {"二段受ピッチ", SectionKind::Money},
    {"主筋１外端上１", SectionKind::Integer},
    {"主筋１外端上２", SectionKind::Integer},
    {"主筋１外端上３", SectionKind::Integer},
    {"主筋２外端上１", SectionKind::Integer},
    {"主筋２外端上２", SectionKind::Integer},
    {"主筋２外端上３", SectionKind::Integer},
    {"主筋１外端下１", SectionKind::Integer},
    {"主筋１外端下２", SectionKind::Integer},
    {"主筋１外端下３", SectionKind::Integer},
    {"主筋２外端下１", SectionKind::Integer},
    {"主筋２外端下２", SectionKind::Integer},
    {"主筋２外端下３", SectionKind::Integer},
    {"主筋１中央上１", SectionKind::Integer},
    {"主筋１中央上２", SectionKind::Integer},
    {"主筋１中央上３", SectionKind::Integer},
    {"主筋２中央上１", SectionKind::Integer},
    {"主筋２中央上２", SectionKind::Integer},
    {"主筋２中央上３", SectionKind::Integer},
    {"主筋１中央下１", SectionKind::Integer},
    {"主筋１中央下２", SectionKind::Integer},
    {"主筋１中央下３", SectionKind::Integer},
    {"主筋２中央下１", SectionKind::Integer},
    {"主筋２中央下２", SectionKind::Integer},
    {"主筋２中央下３", SectionKind::Integer},
    {"主筋１内端上１", SectionKind::Integer},
    {"主筋１内端上２", SectionKind::Integer},
    {"主筋１内端上３", SectionKind::Integer},
    {"主筋２内端上１", SectionKind::Integer},
    {"主筋２内端上２", SectionKind::Integer},
    {"主筋２内端上３", SectionKind::Integer},
    {"主筋１内端下１", SectionKind::Integer},
    {"主筋１内端下２", SectionKind::Integer},
    {"主筋１内端下３", SectionKind::Integer},
    {"主筋２内端下１", SectionKind::Integer},
    {"主筋２内端下２", SectionKind::Integer},
    {"主筋２内端下３", SectionKind::Integer},
    {"スター中央材種", SectionKind::Text1},
    {"スター中央径", SectionKind::Integer},
    {"スター中央形式", SectionKind::Integer},
    {"スター中央本数", SectionKind::Integer},
    {"スター中央ピッチ", SectionKind::Money},
    {"スター中央溶接個所", SectionKind::Integer},
    {"スター中央長さ_外周", SectionKind::Money},
    {"スター中央材種_内周", SectionKind::Text1},
    {"スター中央径_内周", SectionKind::Integer},
    {"スター中央長さ_内周", SectionKind::Money},
    {"スター外端材種", SectionKind::Text1},
    {"スター外端径", SectionKind::Integer},
    {"スター外端形式", SectionKind::Integer},
    {"スター外端本数", SectionKind::Integer},
    {"スター外端ピッチ", SectionKind::Money},
    {"スター外端溶接個所", SectionKind::Integer},
    {"スター外端長さ_外周", SectionKind::Money},
    {"スター外端材種_内周", SectionKind::Text1},
    {"スター外端径_内周", SectionKind::Integer},
    {"スター外端長さ_内周", SectionKind::Money},
    {"スター内端材種", SectionKind::Text1},
    {"スター内端径", SectionKind::Integer},
    {"スター内端形式", SectionKind::Integer},
    {"スター内端本数", SectionKind::Integer},
    {"スター内端ピッチ", SectionKind::Money},
    {"スター内端溶接個所", SectionKind::Integer},
    {"スター内端長さ_外周", SectionKind::Money},
    {"スター内端材種_内周", SectionKind::Text1},
    {"スター内端径_内周", SectionKind::Integer},
    {"スター内端長さ_内周", SectionKind::Money},
    {"カットオフ上端", SectionKind::Text4},
    {"カットオフ下端", SectionKind::Text4},
    {"カットオフ上端余長", SectionKind::Text4},
    {"カットオフ下端余長", SectionKind::Text4},
    {"主筋定着上端", SectionKind::Text4},
    {"主筋定着下端", SectionKind::Text4},
    {"主筋定着上端余長", SectionKind::Text4},
    {"主筋定着下端余長", SectionKind::Text4},
    {"腹筋定着", SectionKind::Text4},
    {"腹筋継手", SectionKind::Text4},
}};

class HariDanmen {
 public:
  static constexpr std::size_t kFields = kSectionFields.size();
  static consteval std::size_t field(std::string_view name) {
    for (std::size_t i = 0; i < kFields; ++i)
      if (kSectionFields[i].name == name) return i;
    throw "not a field of the section";
  }

  // Every field at its default and 集計部位コード the span's element code.
  explicit HariDanmen(int elementCode = 0);

  const std::string& text(std::size_t f) const { return std::get<std::string>(values_[f]); }
  Currency money(std::size_t f) const { return std::get<Currency>(values_[f]); }
  std::int64_t integer(std::size_t f) const { return std::get<std::int64_t>(values_[f]); }
  bool found() const { return found_; }

 private:
  friend class SectionIndex;
  std::array<std::variant<std::string, Currency, std::int64_t>, kFields> values_;
  bool found_ = false;
};

// 梁リスト索引 in memory, by element code, storey code and mark, by the readers' rule. Each row is
// kept as its section, converted when read, and the rows of equal sections (a mark's storeys
// mostly) share one: the database's values of every row held 290 MB on the 30-storey bench
// building.
class SectionIndex {
 public:
  explicit SectionIndex(platform::db::Connection& project);

  // HariSakuin_Get: the section of a mark of an element at a storey; when the index has no row
  // for it, a section at its defaults (found() false) whose 集計部位コード is the element code.
  // The pitches are in metres (a 巾止ピッチ of 999 mm is 1 m), トップコン厚 too.
  HariDanmen find(int elementCode, int storey, std::string_view mark) const;

 private:
  // A section's fields: money as its ten-thousandths, a text as its place in texts_.
  using Packed = std::array<std::int64_t, HariDanmen::kFields>;
  struct PackedHash {
    std::size_t operator()(const Packed& p) const;
  };
  void keep(const platform::db::Rows& piece, std::size_t row);

  std::array<int, HariDanmen::kFields> positions_{};
  int elementAt_ = -1;
  bool positionsFound_ = false;
  std::vector<std::string> texts_;
  std::unordered_map<std::string, std::int64_t> textAt_;
  std::vector<Packed> sections_;
  std::unordered_map<Packed, std::uint32_t, PackedHash> sectionAt_;
  std::vector<std::uint32_t> sectionOf_;  // by the reader's position
  lists::index::readers::BeamIndex index_;
};

}  // namespace estimator::calc::beam
