/*
 * Rebuilds 階構成表, one row per storey, setting the entered figures beside those counted from the
 * take-off tables. KaiKousei_Sakusei runs a Pass inside one transaction: insertRows lays the rows
 * out in memory, each counting method gathers totals by storey and puts them into those rows as
 * text, and write inserts the result. The counting methods walk their input in groups, a head row
 * and the rows after it whose key column is blank. Order matters, since wallStructures adds to the
 * figure that walls left. Cancelling stops the counting but keeps what was done by then.
 */
#include "estimator/calc/passes/storey_composition.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"
#include "platform/db/transaction_scope.h"

namespace estimator::calc::passes {

namespace {

using platform::db::asInt;
using platform::db::asText;
using platform::db::Connection;
using platform::db::Rows;
using platform::db::Value;
using platform::numeric::Currency;
using result::marume;
using shell::trimSpaces;

bool blank(const Value& v) { return trimSpaces(asText(v)).empty(); }

// A whole number of the take-off, or `ifBlank` when blank (and 0 when not a number).
std::int64_t whole(const Value& v, std::int64_t ifBlank) {
  // Blank is tested before parsing, because a blank usually stands for one piece while text that
  // is no number counts as 0.
  if (blank(v)) return ifBlank;
  const auto d = shell::parseNumericText(asText(v));
  // llround takes halves away from zero, so 2.5 counts as 3.
  return d ? std::llround(*d) : 0;
}

// Millimetres as metres rounded half up to three decimals, or `ifBlank`.
Currency metres(const Value& v, Currency ifBlank) {
  if (blank(v)) return ifBlank;
  const auto d = shell::parseNumericText(asText(v));
  if (!d) return Currency();
  // 1234.5 becomes 1.2345 and then 1.235.
  return marume(Currency::fromDouble(*d) / Currency::fromInt(1000), 3);
}

// Pads by bytes, which equals characters for the digits passed here. A text already wider than the
// column is returned whole, so callers limit the value first.
std::string rightAligned(const std::string& text, std::size_t width) {
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// marume has already made the value whole, so floorWhole drops nothing: 12.5 gives "13".
std::string wholeText(Currency v) { return std::to_string(marume(v, 0).floorWhole()); }

// The columns of a row of 階構成表, in the order the row is written.
enum Column : std::size_t {
  // Each name is an index into a row of rows_, so the order must match both the values pushed in
  // insertRows and the column list in write, where index 0 is ?1 and index 24 is ?25.
  cキー, c階垂直, c階水平, c階高, cコンクリート垂直, cコンクリート水平, c基礎台数ＩＮ, c基礎台数拾い, c柱台数ＩＮ, c柱台数拾い,
  c大梁部位, c大梁記号寸法, c大梁延長ＩＮ, c大梁延長拾い, c大梁台数, c小梁部位, c小梁記号寸法, c小梁延長ＩＮ, c小梁延長拾い,
  c小梁台数, cスラブ面積ＩＮ, cスラブ面積拾い, cスラブ記号, c壁延長ＩＮ, c壁延長拾い, kColumnCount
};

// insertRows must come first, since the counting methods set figures in the rows it makes, and
// write must come last. The connection, progress sink and storey cache are held by reference and
// have to outlive the object.
class Pass {
 public:
  Pass(Connection& db, platform::progress::ProgressSink& progress, const shell::lookups::StoreyCache& storeys, int storeyCount)
      : db_(db), progress_(progress), storeys_(storeys), n_(storeyCount) {}

  bool cancelled() const { return progress_.cancelled(); }

  // The rows are composed here, one per storey, and each counting pass sets its figures in them;
  // the table gets each row once, whole, at the end (write), as far as the pass came.
  void insertRows() {
    const std::vector<shell::lookups::StoreyRow> rows =
        shell::lookups::readStoreys(db_, {.order = shell::lookups::StoreyOrder::SeqDistinct});
    // Keys run 1, 2, 3 in reading order, so the row of key k sits at index k - 1; set and held
    // rely on this.
    std::int64_t key = 0;
    using C = shell::lookups::StoreyColumn;
    for (const shell::lookups::StoreyRow& r : rows) {
      progress_.step();
      // Leaves the rows made so far, so rows_ can be shorter than n_ from here on.
      if (cancelled()) return;
      // A Null figure is stored as blanks of the composition's width; other values as they are.
      auto in = [&](C column, std::size_t width) -> Value {
        return r.isNull(column) ? Value(std::string(width, ' ')) : Value(r.text(column));
      };
      auto none = [](std::size_t width) -> Value { return std::string(width, ' '); };
      // The ＩＮ columns and the descriptive ones are copied from the storey table; the counted
      // columns start as blanks of their width and stay so when a count gives nothing to show.
      rows_.push_back({++key, in(C::Vertical, 2), in(C::Horizontal, 2), in(C::Height, 5), in(C::ConcreteVertical, 1),
                       in(C::ConcreteHorizontal, 1), in(C::Foundations, 3), none(3), in(C::Columns, 3), none(3),
                       in(C::GirderElement, 2), in(C::GirderMark, 8), in(C::GirderLength, 4), none(4), none(5),
                       in(C::BeamElement, 2), in(C::BeamMark, 8), in(C::BeamLength, 4), none(4), none(5), in(C::Area, 5),
                       none(5), in(C::SlabMark, 8), in(C::WallLength, 5), none(5)});
    }
  }

  void write() {
    auto insert = db_.prepare(
        "INSERT INTO 階構成表 (キー, 階垂直, 階水平, 階高, コンクリート垂直, コンクリート水平, 基礎台数ＩＮ, 基礎台数拾い, 柱台数ＩＮ, "
        "柱台数拾い, 大梁部位, 大梁記号寸法, 大梁延長ＩＮ, 大梁延長拾い, 大梁台数, 小梁部位, 小梁記号寸法, 小梁延長ＩＮ, 小梁延長拾い, "
        "小梁台数, スラブ面積ＩＮ, スラブ面積拾い, スラブ記号, 壁延長ＩＮ, 壁延長拾い) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
        "?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25)");
    for (const std::vector<Value>& row : rows_) insert.executeWith(row);
  }

  // Adds up the foundations of each group at the storey of its head row. Storeys beyond the last
  // one are reported through rangeErrors instead of being counted.
  void foundations(std::vector<std::string>& rangeErrors) {
    progress_.item("基礎拾い");
    // One slot more than there are storeys, so a storey position indexes directly and slot 0 stays
    // unused.
    std::vector<std::int64_t> count(static_cast<std::size_t>(n_) + 1, 0);
    const Rows rows = db_.query("SELECT 記号, 階, 台数 FROM 基礎拾い WHERE substr(記号, 1, 2) <> '**' ORDER BY キー");
    std::size_t i = 0;
    while (i < rows.size() && !cancelled()) {
      // A group: a row with a mark and the rows with a blank mark after it.
      const int storey = blank(rows[i]["記号"]) ? 0 : storeys_.Kai_No(rows[i].text("階"));
      // Counts of 2, blank and 3 in one group add 2 + 1 + 3 = 6. Rows before the first mark form a
      // group with storey 0, which is counted nowhere.
      std::int64_t added = 0;
      do added += whole(rows[i]["台数"], 1);
      while (++i < rows.size() && blank(rows[i]["記号"]));
      progress_.step();
      if (storey > n_)
        rangeErrors.push_back("K_CODE = " + std::to_string(storey) + "が有効範囲外です");
      else if (storey > 0)
        count[static_cast<std::size_t>(storey)] += added;
    }
    for (int k = 1; k <= n_ && !cancelled(); ++k) {
      const auto c = count[static_cast<std::size_t>(k)];
      // The column is three characters wide; a count outside 1 to 999 leaves it blank.
      if (c < 1 || c > 999) continue;
      set(k, c基礎台数拾い, rightAligned(std::to_string(c), 3));
    }
  }

  void columns() {
    progress_.item("柱拾い");
    std::vector<std::int64_t> count(static_cast<std::size_t>(n_) + 1, 0);
    const Rows rows =
        db_.query("SELECT Ｔ, 階１, 階２, 台数 FROM 柱拾い WHERE NOT (Ｔ = '*' AND substr(記号, 1, 1) = '*') ORDER BY キー");
    std::size_t i = 0;
    while (i < rows.size() && !cancelled()) {
      // The count is taken from the head row and applies to the range of every row in the group;
      // the counts on the following rows are not read.
      const std::int64_t perGroup = whole(rows[i]["台数"], 1);
      do {
        const auto [first, last] = range(rows[i]);
        // A count of 2 over positions 2 to 4 adds 2 to each of the three storeys. A range starting
        // at 0 is skipped whole.
        if (first > 0)
          for (int s = first; s <= last && s <= n_; ++s) count[static_cast<std::size_t>(s)] += perGroup;
      } while (++i < rows.size() && blank(rows[i]["Ｔ"]));
      progress_.step();
    }
    writeCounts(count, c柱台数拾い, 3, 999);
  }

  void beams() {
    progress_.item("梁拾い");
    std::vector<std::int64_t> girders(slots(), 0), smallBeams(slots(), 0);
    std::vector<Currency> girderLength(slots()), beamLength(slots());
    const Rows rows = db_.query(
        "SELECT Ｔ, 部位, 階１, 階２, 通り倍数, 梁数, スパン長 FROM 梁拾い WHERE NOT (Ｔ = '*' AND substr(部位, 1, 1) = '*') ORDER BY キー");
    // An empty range, so rows before the first head row count nowhere.
    std::pair<int, int> storeyRange{1, 0};
    std::int64_t multiplier = 0;
    Currency defaultSpan;
    std::size_t i = 0;
    while (i < rows.size() && !cancelled()) {
      do {
        const auto r = rows[i];
        // A head row only sets the range, multiplier and default span for the rows after it. The
        // continue jumps to the loop condition, which moves i on, so no row is read twice.
        if (!blank(r["Ｔ"])) {
          storeyRange = range(r);
          multiplier = whole(r["通り倍数"], 1);
          defaultSpan = metres(r["スパン長"], Currency());
          continue;
        }
        // FG and G are summed as girders, FB and B as small beams; rows with other elements are
        // passed over.
        const std::string element = trimSpaces(r.text("部位"));
        const bool girder = element == "FG" || element == "G", beam = element == "FB" || element == "B";
        if (!girder && !beam) continue;
        const std::int64_t members = whole(r["梁数"], 1);
        // A blank span takes the head row's span, while an entry that is no number gives 0.
        const Currency span = blank(r["スパン長"]) ? defaultSpan : metres(r["スパン長"], Currency());
        for (int s = storeyRange.first; s <= storeyRange.second; ++s) {
          // Beams are booked one storey lower than their position: 4 goes to slot 3, and 0, 1 and
          // 2 all go to slot 1. A range of 1 to 3 therefore adds twice to slot 1 and once to slot
          // 2.
          const auto slot = static_cast<std::size_t>(s <= 1 ? 1 : s - 1);
          // Tested on the slot and not on the position, so position n_ + 1 still counts at the
          // last storey.
          if (slot >= slots()) continue;
          (girder ? girders : smallBeams)[slot] += members * multiplier;
          (girder ? girderLength : beamLength)[slot] += span * (members * multiplier);
        }
      } while (++i < rows.size() && blank(rows[i]["Ｔ"]));
      progress_.step();
    }
    for (int k = 1; k <= n_; ++k) {
      progress_.step();
      if (cancelled()) return;
      const auto s = static_cast<std::size_t>(k);
      auto countText = [](std::int64_t c) -> std::string {
        // Both texts are as wide as their column, and a figure out of range becomes blanks of that
        // width, not a cut number.
        return c >= 1 && c <= 99999 ? rightAligned(std::to_string(c), 5) : std::string(5, ' ');
      };
      auto lengthText = [](Currency l) -> std::string {
        return l > Currency() && l <= Currency::fromInt(9999) ? rightAligned(wholeText(l), 4) : std::string(4, ' ');
      };
      set(k, c大梁台数, countText(girders[s]));
      set(k, c小梁台数, countText(smallBeams[s]));
      set(k, c大梁延長拾い, lengthText(girderLength[s]));
      set(k, c小梁延長拾い, lengthText(beamLength[s]));
    }
  }

  // Sums slab areas from the table used when 床計算 is 3. A group starts at a row with 階１ filled in,
  // but the range changes only at a row with a mark.
  void slabsOneByOne() {
    progress_.item("床１本拾い");
    std::vector<Currency> area(slots());
    const Rows rows = db_.query(
        "SELECT 部位, 記号, 階１, 階２, 符号, Ｘ方向, Ｙ方向, 個所 FROM 床１本拾い WHERE NOT (部位 = '*' AND substr(記号, 1, 1) = '*') "
        "ORDER BY キー");
    std::pair<int, int> storeyRange{1, 0};
    std::size_t i = 0;
    // Rows with the element T add no area, and the skip below keeps them from starting the first
    // group.
    auto isT = [&](std::size_t k) { return trimSpaces(rows[k].text("部位")) == "T"; };
    while (i < rows.size() && !cancelled()) {
      while (i < rows.size() && (blank(rows[i]["階１"]) || isT(i))) ++i;
      if (i == rows.size()) break;
      do {
        const auto r = rows[i];
        if (!blank(r["記号"])) storeyRange = range(r);
        if (!isT(i)) addArea(area, r, storeyRange);
      } while (++i < rows.size() && blank(rows[i]["階１"]));
      progress_.step();
    }
    // Added to what the row holds already.
    for (int k = 1; k <= n_ && static_cast<std::size_t>(k) <= rows_.size(); ++k) {
      progress_.step();
      if (cancelled()) return;
      const Currency a = area[static_cast<std::size_t>(k)];
      if (a <= Currency() || a > Currency::fromInt(99999)) continue;
      // A blank figure counts as 0. The sum is rounded once, after adding: 12.4 on a held 30 gives
      // 42.
      const Currency sum = marume(a + Currency::fromInt(whole(held(k, cスラブ面積拾い), 0)), 0);
      set(k, cスラブ面積拾い, sum > Currency::fromInt(99999) ? std::string(5, ' ') : rightAligned(wholeText(sum), 5));
    }
  }

  // Sums slab areas by storey from スラブ拾い, skipping everything before the first row of level 1.
  void slabs() {
    progress_.item("スラブ拾い");
    std::vector<Currency> area(slots());
    const Rows rows = db_.query(
        "SELECT 記号, 階１, 階２, レベルコード, 符号, Ｘ方向, Ｙ方向, 個所 FROM スラブ拾い WHERE substr(coalesce(記号, ''), 1, 2) <> '**' ORDER BY キー");
    std::size_t i = 0;
    while (i < rows.size() && trimSpaces(rows[i].text("レベルコード")) != "1") ++i;
    std::pair<int, int> storeyRange{1, 0};
    while (i < rows.size() && !cancelled()) {
      // Set by the first level 2 row, and from then on the rest of the group adds nothing; the
      // next group starts afresh.
      bool level2 = false;
      do {
        const auto r = rows[i];
        if (!blank(r["記号"])) storeyRange = range(r);
        const std::string level = trimSpaces(r.text("レベルコード"));
        if (level == "2") level2 = true;
        // A row with a mark counts when its level is blank or 1. A row without a mark counts at
        // any level until a level 2 row has been met.
        if (!level2 && (level.empty() || level == "1" || blank(r["記号"]))) addArea(area, r, storeyRange);
      } while (++i < rows.size() && blank(rows[i]["記号"]));
      progress_.step();
    }
    for (int k = 1; k <= n_; ++k) {
      progress_.step();
      if (cancelled()) return;
      const Currency a = area[static_cast<std::size_t>(k)];
      if (a <= Currency() || a > Currency::fromInt(99999)) continue;
      set(k, cスラブ面積拾い, rightAligned(wholeText(a), 5));
    }
  }

  void walls() {
    progress_.item("壁拾い");
    std::vector<Currency> length(static_cast<std::size_t>(n_) + 1);
    const Rows rows =
        db_.query("SELECT 記号, 階１, 階２, 建具記号, 符号, 個所, スパン FROM 壁拾い WHERE substr(coalesce(記号, ''), 1, 2) <> '**' ORDER BY キー");
    std::pair<int, int> storeyRange{1, 0};
    std::size_t i = 0;
    while (i < rows.size() && !cancelled()) {
      do {
        const auto r = rows[i];
        if (!blank(r["記号"])) storeyRange = range(r);
        // Rows with a fitting mark or a sign are left out of the length. For the others a blank
        // span counts as 1 metre and a blank number of places as 1, so 2500 at 4 places adds 10.
        if (blank(r["建具記号"]) && blank(r["符号"]))
          addLength(length, storeyRange, metres(r["スパン"], Currency::fromInt(1)) * whole(r["個所"], 1));
      } while (++i < rows.size() && blank(rows[i]["記号"]));
      progress_.step();
    }
    for (int k = 1; k <= n_; ++k) {
      progress_.step();
      if (cancelled()) return;
      const Currency l = length[static_cast<std::size_t>(k)];
      // addLength holds large totals at 10000, which is inside this limit, so such a storey shows
      // 10000.
      if (l <= Currency() || l > Currency::fromInt(99999)) continue;
      set(k, c壁延長拾い, rightAligned(wholeText(l), 5));
    }
  }

  // Adds the lengths of 壁式拾い to the wall length already in the row, so it has to run after walls.
  void wallStructures() {
    progress_.item("壁式拾い");
    std::vector<Currency> length(static_cast<std::size_t>(n_) + 1);
    const Rows rows = db_.query(
        "SELECT Ｔ, 階１, 階２, 通り倍数, スパン FROM 壁式拾い WHERE NOT (Ｔ = '*' AND substr(通り名, 1, 1) = '*') ORDER BY キー");
    std::pair<int, int> storeyRange{1, 0};
    std::size_t i = 0;
    while (i < rows.size() && !cancelled()) {
      do {
        const auto r = rows[i];
        if (!blank(r["Ｔ"])) storeyRange = range(r);
        // Head rows other than T still set the range and begin a group, but add no length.
        if (trimSpaces(r.text("Ｔ")) == "T")
          addLength(length, storeyRange, metres(r["スパン"], Currency::fromInt(1)) * whole(r["通り倍数"], 1));
      } while (++i < rows.size() && blank(rows[i]["Ｔ"]));
      progress_.step();
    }
    for (int k = 1; k <= n_ && static_cast<std::size_t>(k) <= rows_.size(); ++k) {
      progress_.step();
      if (cancelled()) return;
      const Currency l = length[static_cast<std::size_t>(k)];
      // A total above 999 is not added, and the figure from walls stays as it was.
      if (l <= Currency() || l > Currency::fromInt(999)) continue;
      // The new length is rounded before adding, since the held figure is whole already: 12.4 and
      // 30 give 42.
      const std::int64_t sum = marume(l, 0).floorWhole() + whole(held(k, c壁延長拾い), 0);
      set(k, c壁延長拾い, rightAligned(std::to_string(sum), 5));
    }
  }

 private:
  std::size_t slots() const { return static_cast<std::size_t>(n_) + 1; }

  // The positions of 階１ to 階２ (階１ alone when 階２ is blank).
  std::pair<int, int> range(const Rows::Row& r) const {
    // When 階２ lies below 階１ the pair is an empty range, and the callers' loops do not run.
    const int first = storeys_.Kai_No(r.text("階１"));
    const int last = blank(r["階２"]) ? first : storeys_.Kai_No(r.text("階２"));
    return {first, last};
  }

  // X × Y × places at slot i − 1 (slot 1 for positions 0 and 1) of every position of the range;
  // 符号 "-" subtracts.
  void addArea(std::vector<Currency>& area, const Rows::Row& r, std::pair<int, int> storeyRange) const {
    // A blank dimension counts as 1 metre and a blank number of places as 1: 2500 by blank at 2
    // places is 5.
    Currency a = metres(r["Ｘ方向"], Currency::fromInt(1)) * metres(r["Ｙ方向"], Currency::fromInt(1)) * whole(r["個所"], 1);
    if (trimSpaces(r.text("符号")) == "-") a = -a;
    for (int s = storeyRange.first; s <= storeyRange.second && s <= n_; ++s) area[static_cast<std::size_t>(s <= 1 ? 1 : s - 1)] += a;
  }

  // A length at its own position (position 0 counts nowhere); a total above 9999 is held at 10000.
  void addLength(std::vector<Currency>& length, std::pair<int, int> storeyRange, Currency l) const {
    // Starting at 1 keeps position 0 out while the rest of its range still counts: 0 to 2 adds to
    // storeys 1 and 2.
    for (int s = std::max(storeyRange.first, 1); s <= storeyRange.second && s <= n_; ++s) {
      Currency& t = length[static_cast<std::size_t>(s)];
      t += l;
      // 10000 is itself above 9999, so further positive lengths bring the total back to the same
      // value.
      if (t > Currency::fromInt(9999)) t = Currency::fromInt(10000);
    }
  }

  // The cap has to be the largest number that fits the width, as 999 does for 3, because
  // rightAligned does not shorten.
  void writeCounts(const std::vector<std::int64_t>& count, Column column, std::size_t width, std::int64_t cap) {
    for (int k = 1; k <= n_; ++k) {
      progress_.step();
      if (cancelled()) return;
      const auto c = count[static_cast<std::size_t>(k)];
      if (c < 1 || c > cap) continue;
      set(k, column, rightAligned(std::to_string(c), width));
    }
  }

  // The row of key k (the k-th storey), if the pass made it: a figure of a key beyond the rows
  // made is not written, as an update of it would change nothing.
  void set(int k, Column column, std::string text) {
    // The row is found at k - 1; the test also covers a pass cancelled while its rows were being
    // made.
    if (k >= 1 && static_cast<std::size_t>(k) <= rows_.size()) rows_[static_cast<std::size_t>(k - 1)][column] = std::move(text);
  }
  // Has no bounds check: k must lie between 1 and the number of rows made, which the loops of its
  // callers ensure.
  const Value& held(int k, Column column) const { return rows_[static_cast<std::size_t>(k - 1)][column]; }

  Connection& db_;
  platform::progress::ProgressSink& progress_;
  const shell::lookups::StoreyCache& storeys_;
  int n_;
  std::vector<std::vector<Value>> rows_;  // by key − 1, kColumnCount values each
};

// The table name goes into the statement as it is, so pass fixed names as the callers here do.
std::int64_t rowCount(Connection& db, const char* table) {
  return asInt(db.query(std::string("SELECT COUNT(*) FROM ") + table)[0][0]);
}

}  // namespace

void KaiKousei_Sakusei(Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                       const shell::lookups::StoreyCache& storeys) {
  // Kept outside the block so that the message is shown after the commit, and the transaction is
  // not held open while the user reads it.
  std::vector<std::string> rangeErrors;
  {
    platform::db::TransactionScope tx(project, platform::db::TxMode::Immediate);
    const Rows info = project.query("SELECT 床計算 FROM 計算情報 ORDER BY キー");
    const bool oneByOne = !info.empty() && asInt(info[0][0]) == 3;
    const std::int64_t storeyRows = rowCount(project, "階基準");
    // The six steps per storey are one in insertRows and one in the closing loop of each counting
    // method except foundations. Input is stepped by group, so the bar can end short of this total
    // and is set to it at the end.
    const std::int64_t work = rowCount(project, "基礎拾い") + rowCount(project, "柱拾い") + rowCount(project, "梁拾い") +
                              rowCount(project, oneByOne ? "床１本拾い" : "スラブ拾い") + rowCount(project, "壁拾い") +
                              rowCount(project, "壁式拾い") + 6 * storeyRows;
    // Leaves before the delete, so with nothing to count the table keeps its rows; the same holds
    // for a cancel right after begin.
    if (work == 0) return;
    progress.begin("階構成表テーブル作成", static_cast<int>(work), true);
    if (progress.cancelled()) return;
    project.exec("DELETE FROM 階構成表");
    Pass pass(project, progress, storeys, static_cast<int>(storeyRows));
    pass.insertRows();
    // Each stage is tested for a cancel before it starts; once cancelled, the remaining ones are
    // passed over and control goes straight to write.
    if (!pass.cancelled()) pass.foundations(rangeErrors);
    if (!pass.cancelled()) pass.columns();
    if (!pass.cancelled()) pass.beams();
    if (!pass.cancelled()) oneByOne ? pass.slabsOneByOne() : pass.slabs();
    if (!pass.cancelled()) pass.walls();
    if (!pass.cancelled()) pass.wallStructures();
    // A cancelled pass is committed too, with the rows and figures it came to.
    pass.write();
    if (!pass.cancelled()) {
      progress.item("");
      progress.setValue(static_cast<int>(work));
    }
    tx.commit();
  }
  if (rangeErrors.empty()) return;
  std::string text;
  // One message per line, with the break put before every line but the first.
  for (const auto& line : rangeErrors) text += (text.empty() ? "" : "\n") + line;
  prompt.show({"ループ範囲エラー", text, shell::PromptIcon::Critical});
}

}  // namespace estimator::calc::passes
