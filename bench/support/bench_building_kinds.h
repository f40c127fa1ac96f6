#pragma once
// The bench building's other element kinds, written as the list and take-off screens store them
// (texts, storeys F and 1 to 30, Fc24 concrete, plain formwork, SD345 bars): slabs one by one,
// walls with their openings, stairs, parapets, misc take-offs and misc-data items. Each kind is a
// list of marks and take-off records over a few storeys, spread up the building.
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace bench::building {

using platform::db::Connection;

struct OtherKinds {
  int slabs = 0, slabRecords = 0, walls = 0, wallLines = 0, stairs = 0, parapets = 0, miscRecords = 0, miscData = 0;
};

namespace kinds {

using platform::db::Value;

inline std::string lft(const std::string& s, std::size_t w) { return s.size() >= w ? s : s + std::string(w - s.size(), ' '); }
inline std::string rgt(const std::string& s, std::size_t w) { return s.size() >= w ? s : std::string(w - s.size(), ' ') + s; }
// Storey k of 1 (F) … 31 (30) by its vertical name.
inline std::string storey(int k) { return k == 1 ? std::string("F ") : rgt(std::to_string(k - 1), 2); }
inline std::string seq(int key) { return rgt(std::to_string(key % 10000), 4); }

// One prepared insert of the named columns; rows bound in that order.
class Rows {
 public:
  Rows(Connection& db, const std::string& table, const std::vector<std::string>& columns) {
    std::string cols, params;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      cols += (i ? ", " : "") + columns[i];
      params += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    st_.emplace(db.prepare("INSERT INTO " + table + " (" + cols + ") VALUES (" + params + ")"));
  }
  void add(const std::vector<Value>& v) {
    st_->bindAll(v);
    st_->execute();
  }

 private:
  std::optional<platform::db::Statement> st_;
};

// An empty cell is stored as the screens store it: Null.
inline Value t(const std::string& s) { return s.empty() ? Value() : Value(s); }
inline Value k(std::int64_t v) { return v; }

}  // namespace kinds

// Slab marks S1… over every storey (0.15 thick, bars both ways top and bottom), and `slabRecords`
// one-by-one records of four pieces each on a storey of the building: a piece between girders, a
// piece of two, a piece with its high part and an opening.
inline void fillSlabs(Connection& db, const OtherKinds& n, const char* concrete, const char* bar) {
  using namespace kinds;
  Rows list(db, "床一般リスト",
            {"キー", "ＳＥＱ", "区分Ｓ１", "区分Ｓ２", "部位", "記号", "階１", "階２", "コンクリート強度", "型枠種別", "厚", "ＳＷＥ",
             "短辺上中央材種１", "短辺上中央径１", "短辺上中央ピッチ", "短辺下中央材種１", "短辺下中央径１", "短辺下中央ピッチ", "長辺上中央材種１",
             "長辺上中央径１", "長辺上中央ピッチ", "長辺下中央材種１", "長辺下中央径１", "長辺下中央ピッチ", "集計部位", "記号印刷"});
  for (int m = 1; m <= n.slabs; ++m)
    list.add({k(m), t(seq(m)), t("S1"), t("S2"), t(" "), t(lft("S" + std::to_string(m), 8)), t(storey(2)), t(storey(31)), t(concrete),
              t("1"), t(" 150"), t("W"), t(bar), t("13"), t("200"), t(bar), t("13"), t("200"), t(bar), t("10"), t("250"), t(bar), t("10"),
              t("250"), t("S "), t("1")});
  Rows line(db, "床１本拾い",
            {"キー", "ＳＥＱ", "区分Ｓ７", "部位", "記号", "階１", "階２", "場所名", "符号", "Ｘ方向", "Ｙ方向", "個所", "Ｘ１部位",
             "Ｘ１寸法記号", "Ｘ２寸法記号", "Ｙ１寸法記号", "Ｙ２寸法記号", "Ｙ２定着指示", "高所分底Ｘ", "高所分底Ｙ"});
  int key = 0;
  for (int r = 0; r < n.slabRecords; ++r) {
    const int at = 2 + r % 29;
    const std::string mark = "S" + std::to_string(1 + r % std::max(1, n.slabs));
    for (int piece = 0; piece < 4; ++piece) {
      ++key;
      const bool first = piece == 0;
      line.add({k(key), t(seq(key)), t("S7"), t(" "), t(first ? lft(mark, 8) : ""), t(first ? storey(at) : ""), t(first ? storey(at + 1) : ""),
                t(first ? "X1-X2" : ""), t(piece == 3 ? "-" : " "), t(piece == 3 ? "  1000" : "  6000"), t(piece == 3 ? "  1000" : "  4500"),
                t(piece == 1 ? " 2" : "  "), t(piece == 0 ? "G " : "  "),
                t(piece == 0 ? lft("G" + std::to_string(1 + r % 50), 8) : piece == 3 ? "" : "     300"), t(piece == 3 ? "" : "     300"),
                t(piece == 3 ? "" : "     300"), t(piece == 3 || piece == 1 ? "" : "     300"), t(piece == 1 ? "X" : ""),
                t(piece == 2 ? " 6000" : ""), t(piece == 2 ? " 4500" : "")});
    }
  }
}

// Wall marks W1… over every storey (0.18 thick, double bars, opening bars), the openings AW1 to
// AW3, and `wallLines` take-off lines over three storeys each, every line with two openings.
inline void fillWalls(Connection& db, const OtherKinds& n, const char* concrete, const char* bar) {
  using namespace kinds;
  Rows list(db, "壁リスト",
            {"キー", "ＳＥＱ", "区分Ｗ１", "区分Ｗ２", "記号", "階１", "階２", "コンクリート強度", "型枠種別", "厚", "壁種別", "ＳＷＴ",
             "縦筋外材種１", "縦筋外径１", "縦筋外ピッチ", "横筋外材種１", "横筋外径１", "横筋外ピッチ", "開口縦材種", "開口縦径", "開口縦本数",
             "開口横材種", "開口横径", "開口横本数", "開口斜材種", "開口斜径", "開口斜本数", "巾止材種", "巾止径", "巾止ピッチ", "集計部位", "記号印刷"});
  for (int m = 1; m <= n.walls; ++m)
    list.add({k(m), t(seq(m)), t("W1"), t("W2"), t(lft("W" + std::to_string(m), 8)), t(storey(2)), t(storey(31)), t(concrete), t("1"),
              t(" 180"), t("1"), t(m % 2 ? "W" : "S"), t(bar), t("13"), t("200"), t(bar), t("10"), t("200"), t(bar), t("13"), t("2"),
              t(bar), t("13"), t("2"), t(bar), t("10"), t("1"), t(m % 2 ? bar : ""), t(m % 2 ? "10" : ""), t(m % 2 ? "600" : ""), t("W "),
              t("1")});
  Rows openings(db, "建具開口リスト", {"キー", "ＳＥＱ", "区分Ｗ５", "記号", "建具形状", "寸法Ｗ", "寸法Ｈ"});
  const char* const sizes[][2] = {{"  1000", "  1000"}, {"  1800", "  2000"}, {"   900", "  2100"}};
  for (int o = 0; o < 3; ++o)
    openings.add({k(o + 1), t(seq(o + 1)), t("W5"), t(lft("AW" + std::to_string(o + 1), 8)), t("  "), t(sizes[o][0]), t(sizes[o][1])});
  Rows line(db, "壁拾い",
            {"キー", "ＳＥＱ", "区分Ｗ９", "記号", "階１", "階２", "通り名", "建具記号", "接続上", "接続左", "個所", "スパン", "柱巾"});
  int key = 0;
  for (int l = 0; l < n.wallLines; ++l) {
    const int from = 2 + l % 28;
    const std::string mark = "W" + std::to_string(1 + l % std::max(1, n.walls));
    ++key;
    line.add({k(key), t(seq(key)), t("W9"), t(lft(mark, 8)), t(storey(from)), t(storey(from + 2)), t(lft("X" + std::to_string(l % 20 + 1), 12)),
              t(""), t("G"), t("C"), t(l % 3 ? " 1" : " 2"), t("  6000"), t(" 600")});
    for (int o = 0; o < 2; ++o) {
      ++key;
      line.add({k(key), t(seq(key)), t("W9"), t(""), t(""), t(""), t(""), t(lft("AW" + std::to_string(1 + (l + o) % 3), 8)), t(""), t(""),
                t(o ? " 2" : ""), t(""), t("")});
    }
  }
}

// Stair marks X1… over two storeys each, four flights a mark (every other with its landing).
inline void fillStairs(Connection& db, const OtherKinds& n, const char* concrete, const char* bar) {
  using namespace kinds;
  Rows list(db, "階段リスト",
            {"キー", "ＳＥＱ", "区分Ｘ１", "区分Ｘ２", "記号", "階１", "階２", "コンクリート強度", "型枠種別", "リスト指示", "踏面", "蹴上", "厚",
             "ＳＷ指示", "通し筋上材種", "通し筋上径", "通し筋上ピッチ", "イナズマ１材種", "イナズマ１径", "イナズマ１ピッチ", "段筋上材種１",
             "段筋上径１", "段筋上本数", "踊り場厚", "踊り場ＳＷ指示", "短辺上材種１", "短辺上径１", "短辺上ピッチ", "長辺上材種１", "長辺上径１",
             "長辺上ピッチ", "集計部位", "記号印刷"});
  Rows flight(db, "階段拾い",
              {"キー", "ＳＥＱ", "区分Ｘ９", "記号", "階１", "階２", "場所名", "接続指示", "長さ", "高さ", "巾", "個所", "短辺接続指示", "短辺長さ",
               "長辺接続指示", "長辺長さ", "止型枠", "踊場個所"});
  static const char* const kJoins[] = {" ", "1", "2"};
  int key = 0;
  for (int m = 1; m <= n.stairs; ++m) {
    const int from = 2 + m % 29;
    const std::string mark = lft("X" + std::to_string(m), 8);
    list.add({k(m), t(seq(m)), t("X1"), t("X2"), t(mark), t(storey(from)), t(storey(from + 1)), t(concrete), t("1"), t(m % 2 ? " " : "L"),
              t("260"), t(m % 3 ? "175" : "183"), t("150"), t(m % 4 ? "W" : "S"), t(bar), t("13"), t("200"), t(bar), t("13"), t("250"),
              t(bar), t("10"), t("2"), t("180"), t("W"), t(bar), t("13"), t("200"), t(bar), t("10"), t("250"), t("K "), t("1")});
    for (int f = 0; f < 4; ++f) {
      ++key;
      const bool landing = f % 2 == 1;
      flight.add({k(key), t(seq(key)), t("X9"), t(f == 0 ? mark : ""), t(f == 0 ? storey(from) : ""), t(f == 0 ? storey(from + 1) : ""),
                  t(f == 0 ? lft("ST" + std::to_string(m % 9), 12) : ""), t(kJoins[(m + f) % 3]), t(" 3000"),
                  t(f == 3 ? " 1750" : " 1575"), t(" 1200"), t(f == 1 ? " 2" : ""), t(landing ? kJoins[f % 3] : ""),
                  t(landing ? " 1200" : ""), t(landing ? kJoins[(m + 1) % 3] : ""), t(landing ? " 2400" : ""),
                  t(f == 3 ? "  300" : ""), t(landing && m % 2 == 0 ? " 2" : "")});
    }
  }
}

// Parapet lines P1… of four spans over two storeys each, shapes A to E in turn.
inline void fillParapets(Connection& db, const OtherKinds& n, const char* concrete, const char* bar) {
  using namespace kinds;
  static const char* const kShapes[] = {"A", "B", "C"};
  Rows list(db, "パラペットリスト",
            {"キー", "ＳＥＱ", "区分Ｒ１", "区分Ｒ２", "記号", "階１", "階２", "コンクリート強度", "型枠種別", "形状コード", "厚", "高さ１",
             "アゴ巾１", "アゴ高１", "ＳＷＴ", "縦筋外材種１", "縦筋外径１", "縦筋外ピッチ", "横筋１材種", "横筋１径", "横筋１本数", "上部１材種",
             "上部１径", "上部１本数", "集計部位", "記号印刷"});
  Rows span(db, "パラペット拾い",
            {"キー", "ＳＥＱ", "区分Ｒ９", "記号", "階１", "階２", "通り名", "スパン長", "接続記号左", "接続記号右", "パラ個所", "コーナー個所",
             "止め型枠"});
  int key = 0;
  for (int m = 1; m <= n.parapets; ++m) {
    const int from = 2 + m % 29;
    const std::string mark = lft("P" + std::to_string(m), 8);
    list.add({k(m), t(seq(m)), t("R1"), t("R2"), t(mark), t(storey(from)), t(storey(from + 1)), t(concrete), t("1"), t(kShapes[m % 3]),
              t(" 150"), t(" 600"), t("100"), t("150"), t(m % 2 ? "W" : "S"), t(bar), t("13"), t("200"), t(bar), t("10"), t(" 3"), t(bar),
              t("13"), t("1"), t("P "), t("1")});
    for (int f = 0; f < 4; ++f) {
      ++key;
      span.add({k(key), t(seq(key)), t("R9"), t(f == 0 ? mark : ""), t(f == 0 ? storey(from) : ""), t(f == 0 ? storey(from + 1) : ""),
                t(f == 0 ? lft("Y" + std::to_string(m % 9), 12) : ""), t(rgt(std::to_string(3000 + 250 * f), 5)), t(""),
                t(f == 3 ? "       0" : ""), t(f == 1 ? " 2" : ""), t(f == 3 ? " 1" : ""), t(f == 3 ? "2" : "")});
    }
  }
}

// Misc take-off records M1… of three lines over two storeys each: concrete and formwork on the
// heading line, a bar with anchorage and lap lengths, and a gas-pressure joint or a wire tie.
inline void fillMisc(Connection& db, const OtherKinds& n, const char* concrete) {
  using namespace kinds;
  static const char* const kLetters[] = {"G ", "W ", "C ", "B ", "F "};
  Rows row(db, "雑拾い",
           {"キー", "ＳＥＱ", "区分Ｚ９", "部位", "記号", "階１", "階２", "場所名", "コンクリート強度", "コンクリートＨ", "コンクリートＷ",
            "コンクリートＬ", "型枠種別", "型枠Ｗ", "型枠Ｌ", "部材種別", "径１", "径２", "鉄筋長さ", "定着長さ", "継手長さ", "継手箇所", "真数",
            "個所"});
  int key = 0;
  for (int m = 1; m <= n.miscRecords; ++m) {
    const int from = 2 + m % 29;
    const bool gas = m % 2 == 0;
    for (int l = 0; l < 3; ++l) {
      ++key;
      const bool head = l == 0, bar = l == 1, other = l == 2;
      row.add({k(key), t(seq(key)), t("Z9"), t(head ? kLetters[m % 5] : ""), t(head ? lft("M" + std::to_string(m), 8) : ""),
               t(head ? storey(from) : ""), t(head ? storey(from + 1) : ""), t(head ? lft("L" + std::to_string(m % 9), 12) : ""),
               t(head ? concrete : ""), t(head ? " 200" : ""), t(head ? "  300" : ""), t(head ? " 4500" : ""), t(head ? "1" : ""),
               t(head ? "  600" : ""), t(head ? " 4500" : ""), t(other ? (gas ? "G" : "5") : ""), t(bar || (other && gas) ? "22" : ""),
               t(other && gas ? "19" : ""), t(bar || (other && !gas) ? " 3600" : ""), t(bar ? " 40D" : ""), t(bar ? " 35D" : ""),
               t(other && gas ? " 15" : ""), t(bar || (other && gas) ? "  4" : ""), t(bar || other ? " 2" : "")});
    }
  }
}

// Misc-data items D1… over ten storeys each with a bar, a gas-pressure joint and a wire line; one
// pickup group an item, of a line and a deduction.
inline void fillMiscData(Connection& db, const OtherKinds& n, const char* concrete) {
  using namespace kinds;
  static const char* const kLetters[] = {"W ", "C ", "G "};
  static const char* const kUnits[] = {" ", "1", "2", "3"};
  Rows list(db, "雑資料リスト",
            {"キー", "ＳＥＱ", "区分Ｚ１", "部位", "記号", "階１", "階２", "単位", "長さ１", "長さ２", "コンクリート強度", "コンクリート数量",
             "型枠種別", "型枠数量", "部材種別", "径１", "径２", "鉄筋長さ", "定着長さ", "継手箇所", "真数", "個所", "倍数"});
  Rows pickup(db, "雑資料拾い",
              {"キー", "ＳＥＱ", "区分Ｚ８", "部位", "記号", "階１", "階２", "場所名", "符号", "長さ１", "長さ２", "個所", "倍数"});
  int listKey = 0, pickupKey = 0;
  for (int m = 1; m <= n.miscData; ++m) {
    const int from = 2 + m % 20;
    const std::string mark = lft("D" + std::to_string(m), 8), letters = kLetters[m % 3];
    for (int l = 0; l < 3; ++l) {
      ++listKey;
      const bool head = l == 0, gas = l == 1, wire = l == 2;
      list.add({k(listKey), t(seq(listKey)), t("Z1"), t(head ? letters : ""), t(head ? mark : ""), t(head ? storey(from) : ""),
                t(head ? storey(from + 9) : ""), t(head ? kUnits[m % 4] : ""), t(head && m % 4 != 3 ? " 2500" : ""), t(head && m % 4 == 2 ? " 2000" : ""),
                t(head ? concrete : ""), t(head ? "   125" : ""), t(head ? "1" : ""), t(head ? "  1000" : ""), t(gas ? "G" : wire ? "5" : ""),
                t(wire ? "" : gas ? "25" : "13"), t(gas ? "22" : ""), t(wire || head ? "  150" : ""), t(head ? "40D" : ""),
                t(gas ? "  5" : ""), t(wire ? "" : "  2"), t(" 3"), t(m % 2 == 0 ? " 2" : "")});
    }
    for (int l = 0; l < 2; ++l) {
      ++pickupKey;
      pickup.add({k(pickupKey), t(seq(pickupKey)), t("Z8"), t(l == 0 ? letters : ""), t(l == 0 ? mark : ""), t(l == 0 ? storey(from) : ""),
                  t(l == 0 ? storey(from + 9) : ""), t(l == 0 ? lft("P" + std::to_string(m % 7), 12) : ""), t(l == 1 ? "-" : ""),
                  t(m % 4 == 3 ? "" : l == 0 ? "  3000" : "  1000"), t(m % 4 == 2 ? "  2000" : ""), t(" 2"), t(m % 5 == 0 ? "  2" : "")});
    }
  }
}

inline void fillOtherKinds(Connection& db, const OtherKinds& n, const char* concrete, const char* bar) {
  auto tx = db.begin();
  fillSlabs(db, n, concrete, bar);
  fillWalls(db, n, concrete, bar);
  fillStairs(db, n, concrete, bar);
  fillParapets(db, n, concrete, bar);
  fillMisc(db, n, concrete);
  fillMiscData(db, n, concrete);
  tx.commit();
}

}  // namespace bench::building
