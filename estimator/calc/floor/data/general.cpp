// The general-purpose floor list (S3): marks with a data area and explicit bars, expanded into
// storey groups through 床汎用リストワーク and added to the floor data. Each key of a mark gets
// one floor data row, its bar groups from the mark's own bar rows of that key.
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "estimator/shell/lookups/bar_materials.h"
#include "estimator/calc/floor/data/floor_data.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"
#include "platform/text/width.h"

namespace estimator::calc::floor::data {

using platform::db::asInt;
using platform::db::asText;
using platform::db::Value;
using result::marume;
using shell::trimSpaces;

namespace {

// Reason code handed to skip with the row's ＳＥＱ when a mark's data area is 0; by then the mark's
// work rows are already written.
constexpr const char* kNoDataArea = "S30900";

// The order is binding: writeWork binds its 25 values by position, so a column added or moved here
// must be added or moved there too.
constexpr std::array<const char*, 25> kWorkColumns{
    "キー", "ＳＥＱ", "区分Ｓ３", "部位", "記号", "階１", "階２", "コンクリート強度", "型枠種別", "片持指示", "厚", "資料面積", "小口型枠",
    "名称", "材種", "径", "鉄筋長さ", "定着長さ", "継手長さ", "継手箇所", "真数", "倍数", "グループＳＥＱ", "記号印刷", "集計部位"};

// Only a Null is replaced; a stored empty text stays empty, which is why later steps still trim
// and test these fields before converting them.
std::string orDefault(const Value& v, const std::string& ifNull) { return platform::db::isNull(v) ? ifNull : asText(v); }
bool blank(const Value& v) { return trimSpaces(asText(v)).empty(); }

// One work row: the list row's texts for one storey group.
struct WorkRow {
  // Blank 部位 gives "9" and "T" gives "2"; any other part leaves this empty, and such a mark gets
  // work rows but no floor data.
  std::string element;  // "9", "2" or ""
  std::string mark;
  int from = 0, to = 0;
  std::string strength;
  // These stay texts exactly as the list holds them, because the work table stores them that way;
  // floorData converts them, and a blank must still be distinguishable from a 0 there.
  std::string formwork, cantilever, thickness, area, endForm, name, grade, diameter, length, anchorage, lap, laps, count,
      multiple, print, total;
  // Counts storey groups through the whole mark, passed-over ones included, and serves as the last
  // sort key so that bars of one storey range keep their list order.
  int group = 0;
  std::string seq;  // the list row's ＳＥＱ, for the error list
};

using Key = std::tuple<int, std::string, int, int>;  // element, folded mark, storey range

// Cuts the list into blocks of rows, one block per mark, and handles each in two stages: mark
// expands the rows into storey groups and writes them to the work table, then floorData turns the
// same rows, held in memory, into detail rows and one floor data row per storey range. The stages
// share the end formwork sums gathered while writing. A false result from any stage means a cancel
// and nothing else; a mark that yields no data returns true so that the next one is still built.
class General {
 public:
  General(FloorDataRun& run, platform::progress::ProgressSink& progress)
      : run_(run), progress_(progress), insert_(run.project.prepare(insertText())) {
    // The keys are collected before this build adds its own rows, so the set holds just what was
    // there at the start. Both tables are read, so a key with detail rows alone counts as built
    // too.
    for (const char* table : {"床資料計算", "床資料鉄筋明細"})
      for (const auto r : run.project.query(std::string("SELECT DISTINCT 部位コード, 記号, 階コード１, 階コード２ FROM ") + table))
        built_.insert({static_cast<int>(asInt(r[0])), platform::text::collationKey(asText(r[1])), static_cast<int>(asInt(r[2])),
                       static_cast<int>(asInt(r[3]))});
  }

  static std::string insertText() {
    // Builds numbered parameters, "?1, ?2" and so on, from the column array, so the statement
    // follows that array's length by itself.
    std::string cols, params;
    for (std::size_t i = 0; i < kWorkColumns.size(); ++i) {
      cols += (i ? ", " : "") + std::string(kWorkColumns[i]);
      params += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    return "INSERT INTO 床汎用リストワーク (" + cols + ") VALUES (" + params + ")";
  }

  bool run(const platform::db::Rows& rows) {
    const std::size_t n = rows.size();
    // A mark starts only where both 記号 and 階１ are filled. A row with just one of them stays in the
    // block above, yet it does not inherit there: mark then takes all five heading texts from that
    // row.
    const auto starts = [&](std::size_t i) { return !blank(rows[i]["記号"]) && !blank(rows[i]["階１"]); };
    std::size_t i = 0;
    int marks = 0;
    while (i < n && !starts(i)) ++i;  // rows before the first mark belong to none
    while (i < n) {
      std::size_t j = i + 1;
      while (j < n && !starts(j)) ++j;
      if (!mark(rows, i, j)) return false;
      // Marks are counted against rows, so the bar can stop short of the end: 10 rows forming 4
      // marks finish at 50 + 4 * 50 / 10 = 70. The caller sets 100 afterwards.
      ++marks;
      // The second half of the bar, redrawn after each mark: a click on "中止" stops the build here.
      progress_.setValue(50 + static_cast<int>(static_cast<std::size_t>(marks) * 50 / n));
      progress_.letEventsThrough();
      if (progress_.cancelled()) return false;
      i = j;
    }
    return true;
  }

 private:
  // The 0 for other parts never reaches floor data; it serves the lookup of built keys and leaves
  // the work row's part empty.
  int element(const std::string& part) const { return part.empty() ? 9 : part == "T" ? 2 : 0; }

  // The storey groups of a row: (from, to, strength).
  std::vector<std::tuple<int, int, std::string>> groups(const std::string& s1, const std::string& s2, const std::string& strength) const {
    // Turns the storey texts into ranges that each have one concrete strength. A written strength
    // holds for the whole range; without one the storey table decides, and the range is split
    // where its code changes.
    std::vector<std::tuple<int, int, std::string>> out;
    const int a = run_.storeys->Kai_No(s1);
    const std::string given = trimSpaces(strength);
    // A single storey becomes a range from itself to itself, so later steps need no separate case
    // for it.
    if (trimSpaces(s2).empty()) {
      out.emplace_back(a, a, given.empty() ? run_.storeys->Kai_ConCode(a, 1) : strength);
      return out;
    }
    const int b = run_.storeys->Kai_No(s2);
    if (!given.empty()) {
      // As written; a range that runs backwards is empty and passes the row over.
      if (a <= b) out.emplace_back(a, b, strength);
      return out;
    }
    // Without a written strength the two storeys may come in either order. For 5 to 2, with code A
    // on storeys 2 and 3 and code B on 4 and 5, the result is (2, 3, A) and (4, 5, B).
    const int lo = std::min(a, b), hi = std::max(a, b);
    for (int k = lo; k <= hi; ++k) {
      const std::string code = run_.storeys->Kai_ConCode(k, 1);
      if (!out.empty() && std::get<2>(out.back()) == code && std::get<1>(out.back()) == k - 1) std::get<1>(out.back()) = k;
      else out.emplace_back(k, k, code);
    }
    return out;
  }

  bool mark(const platform::db::Rows& rows, std::size_t first, std::size_t end) {
    std::string part, markText, s1, s2, strength;
    std::vector<WorkRow> work;
    int group = 0;
    for (std::size_t i = first; i < end; ++i) {
      const auto r = rows[i];
      // A continuation row has all three fields blank and keeps the heading texts of the row
      // above, so these variables must live outside the loop.
      const bool inherits = blank(r["記号"]) && blank(r["階１"]) && blank(r["階２"]);
      if (!inherits || i == first) {
        part = trimSpaces(asText(r["部位"]));
        markText = asText(r["記号"]);
        s1 = asText(r["階１"]);
        s2 = asText(r["階２"]);
        strength = asText(r["コンクリート強度"]);
      }
      const int code = element(part);
      // Reset for each list row and overwritten for each storey group, so after the inner loop it
      // tells about the last group only. If (2, 3) is already built and (4, 5) is not, the first
      // is passed over and the mark goes on; the other way round the whole mark ends here without
      // floor data.
      bool lastSkipped = false;
      const auto gs = groups(s1, s2, strength);
      for (const auto& [from, to, conc] : gs) {
        if (progress_.cancelled()) return false;
        progress_.item("床汎用  階ｺｰﾄﾞ１：" + std::to_string(from) + " 階ｺｰﾄﾞ２：" + std::to_string(to) + " 記号：" + markText);
        WorkRow w;
        w.element = code == 9 ? "9" : code == 2 ? "2" : "";
        w.mark = markText;
        w.from = from;
        w.to = to;
        w.strength = conc;
        w.formwork = orDefault(r["型枠種別"], " ");
        w.cantilever = orDefault(r["片持指示"], " ");
        w.thickness = orDefault(r["厚"], "    ");
        w.area = orDefault(r["資料面積"], "      ");
        // Blank as well as Null becomes a zero here, because this text is converted for every work
        // row as it is written.
        w.endForm = blank(r["小口型枠"]) ? "    0" : asText(r["小口型枠"]);
        w.name = orDefault(r["名称"], "   ");
        w.grade = orDefault(r["材種"], " ");
        w.diameter = blank(r["径"]) ? " 0" : asText(r["径"]);
        w.length = orDefault(r["鉄筋長さ"], "     ");
        w.anchorage = orDefault(r["定着長さ"], "   ");
        w.lap = orDefault(r["継手長さ"], "   ");
        w.laps = orDefault(r["継手箇所"], "  ");
        w.count = orDefault(r["真数"], "   ");
        w.multiple = orDefault(r["倍数"], "  ");
        w.group = ++group;
        w.print = blank(r["記号印刷"]) ? " " : asText(r["記号印刷"]);
        // Without a 集計部位 the part decides: "FS" for a "T" row, "S " for the others. floorData
        // turns this text into the element code of the floor data row.
        w.total = !blank(r["集計部位"]) ? asText(r["集計部位"]) : code == 2 ? "FS" : "S ";
        w.seq = asText(r["ＳＥＱ"]);
        // The mark is compared by its collation key, as in the constructor; both sides must use
        // the same folding or built keys would not be recognised.
        lastSkipped = built_.count({code, platform::text::collationKey(markText), from, to}) > 0;
        if (lastSkipped) continue;
        writeWork(w);
        work.push_back(w);
      }
      // A mark whose row ends on a key the list index gave is left to that data.
      if (lastSkipped) return true;
    }
    // The first work row's part speaks for the mark. The vector is empty when every group was
    // passed over or every range ran backwards, so this test must come before front is used.
    if (work.empty() || work.front().element.empty()) return true;
    return floorData(work);
  }

  // Stores one work row and adds its 小口型枠 to the running sum of its key. All rows of a mark must
  // pass through here before values reads that sum.
  void writeWork(const WorkRow& w) {
    ++key_;
    const std::vector<Value> v{std::int64_t{key_}, std::string(), std::string(), w.element, w.mark, std::int64_t{w.from},
                               std::int64_t{w.to}, w.strength, w.formwork, w.cantilever, w.thickness, w.area, w.endForm, w.name,
                               w.grade, w.diameter, w.length, w.anchorage, w.lap, w.laps, w.count, w.multiple,
                               std::int64_t{w.group}, w.print, w.total};
    insert_.bindAll(v);
    insert_.execute();
    endForms_[{w.element, platform::text::collationKey(w.mark), w.from, w.to, w.strength}] +=
        static_cast<std::int64_t>(number(w, w.endForm, "小口型枠", 5));
  }

  // Converts a field text within the limits its width allows; where no number comes back the value
  // is 0. Mark and storey go along to tell which row the text belongs to.
  double number(const WorkRow& w, const std::string& text, const char* field, int width) const {
    const double limit = common::widthLimit(width);
    return common::fieldNumber(text, field, -limit, limit, common::markAndStorey(w.mark, w.from)).value_or(0);
  }
  // Brings a list figure given in thousandths to its unit: "3500" becomes 3.5.
  Currency milli(const WorkRow& w, const std::string& text, const char* field, int width) const {
    return Currency::fromDouble(number(w, text, field, width)) / Currency::fromInt(1000);
  }

  struct MarkValues {
    Currency area = Currency::fromInt(1), thickness, ratio;
    std::string formwork, print;
    int soffit = 0;
  };
  // `thickness`: the mark's thickness as given so far (0 when none was).
  MarkValues values(const WorkRow& w, Currency thickness) const {
    MarkValues m;
    // A blank area keeps the default of 1, so the per-area figures then equal the totals. A
    // written 0 is kept as 0, and floorData rejects the mark for it.
    if (!trimSpaces(w.area).empty()) m.area = marume(milli(w, w.area, "資料面積", 6), 3);
    m.thickness = thickness;
    const auto e = endForms_.find({w.element, platform::text::collationKey(w.mark), w.from, w.to, w.strength});
    const Currency end = marume(Currency::fromInt(e == endForms_.end() ? 0 : e->second) / Currency::fromInt(1000), 3);
    m.formwork = trimSpaces(w.formwork).empty() ? "1" : w.formwork;
    // The end formwork is spread over the area as a ratio. With a sum of 5000, thickness 0.2 and
    // area 10, the edge is 5 * 0.2 / 10 = 0.1; the ratio is 1.1 when the soffit is formed and 0.1
    // when the formwork is "0".
    if (w.element == "9") {
      // The caller tests the area for 0 only after this method returns, so the division has to be
      // guarded here.
      const Currency edge = m.area == Currency() ? Currency() : end * m.thickness / m.area;
      if (w.formwork == "0") {
        m.ratio = edge;
        // Soffit formwork is off, but the edges still need a formwork kind, so "0" gives way to
        // "1" as soon as there is end formwork.
        if (end > Currency()) m.formwork = "1";
      } else {
        m.ratio = edge + Currency::fromInt(1);
        m.soffit = 1;
      }
    } else if (end == Currency()) {
      m.formwork = "0";
    }
    m.print = trimSpaces(w.print) == "1" ? "1" : " ";
    return m;
  }

  // The grade written in the list wins; otherwise strength and diameter select it, and it stays
  // empty when the table has no match.
  std::string grade(const WorkRow& w, int d) {
    if (!trimSpaces(w.grade).empty()) return w.grade;
    return materials_.code(w.strength, d).value_or(std::string());
  }

  // Writes the detail rows of all storey ranges first, collecting each bar's quantity by range,
  // then one floor data row per range from those collections.
  bool floorData(std::vector<WorkRow>& work) {
    // Sorting must come before the pointers below are taken: basis and firstOfKey point into this
    // vector, so it may not be reordered or resized afterwards.
    std::stable_sort(work.begin(), work.end(), [](const WorkRow& a, const WorkRow& b) {
      return std::tie(a.from, a.to, a.group) < std::tie(b.from, b.to, b.group);
    });
    // The values of the first bar row hold for the mark (of its last row when it has none), but
    // its thickness is the last one given up to that row: the list takes 厚 on the mark's first
    // line only, and that line need not carry a bar.
    const WorkRow* basis = &work.back();
    Currency thickness;
    for (const WorkRow& w : work) {
      // Each thickness met replaces the one before until the first row with a bar. With "200" on a
      // line without a bar and a diameter on the next, the mark gets 0.2; a thickness on later
      // rows is not read.
      if (!trimSpaces(w.thickness).empty()) thickness = marume(milli(w, w.thickness, "厚", 4), 3);
      if (static_cast<int>(number(w, w.diameter, "径", 2)) != 0) {
        basis = &w;
        break;
      }
    }
    const MarkValues m = values(*basis, thickness);
    if (m.area == Currency()) {
      run_.notes.push_back("資料面積が 0 です（" + common::markAndStorey(basis->mark, basis->from) + "）");
      run_.skip("S3", basis->seq, kNoDataArea);
      return true;
    }
    const int code = basis->element == "2" ? 2 : 9;
    struct Bar {
      std::string grade;
      int d;
      Currency quantity;
    };
    std::map<std::pair<int, int>, std::vector<Bar>> bars;  // per storey range
    std::vector<std::pair<int, int>> keys;
    std::map<std::pair<int, int>, const WorkRow*> firstOfKey;
    // Runs on through all storey ranges of the mark and does not restart with a new range; rows
    // without a diameter use no number.
    int branch = 0;
    for (const WorkRow& w : work) {
      if (progress_.cancelled()) return false;
      const std::pair<int, int> range{w.from, w.to};
      // The range is registered before the diameter test, so a range without any bar still gets
      // its floor data row, with all groups empty.
      if (!firstOfKey.count(range)) {
        firstOfKey[range] = &w;
        keys.push_back(range);
      }
      const int d = static_cast<int>(number(w, w.diameter, "径", 2));
      if (d == 0) continue;
      DetailRow r;
      // A Null name arrives as three spaces; stripping them leaves an empty name, which is then
      // not looked up.
      std::string name = w.name;
      while (!name.empty() && name.back() == ' ') name.pop_back();
      r.name = name.empty() ? std::string() : run_.fullNames ? run_.fullNames->Tekkin_Meisyo2(name) : name;
      r.grade = grade(w, d);
      r.diameter = d;
      r.length = trimSpaces(w.length).empty() ? Currency() : marume(milli(w, w.length, "鉄筋長さ", 5), 2);
      // Turns an anchorage or lap rule text into a length for this bar. It reads r.grade, so the
      // grade must be set before the first call; a blank text or a missing anchorage table gives
      // 0.
      const auto rule = [&](const std::string& text) {
        if (trimSpaces(text).empty() || !run_.anchorage) return Currency();
        return Currency::fromDouble(static_cast<double>(
            shell::lookups::Teichaku_Len(*run_.anchorage, text, static_cast<std::uint8_t>(d), w.strength, r.grade)));
      };
      r.anchorage = rule(w.anchorage);
      // The whole anchorage is booked on the left end; the right end is written as 0 below.
      r.left = r.anchorage;
      r.jointLength = rule(w.lap);
      // The field counts laps in tenths, so "15" means 1.5. A blank means one lap, which adds
      // nothing when the lap length is blank too.
      r.joints = trimSpaces(w.laps).empty()
                     ? Currency::fromInt(1)
                     : marume(Currency::fromDouble(number(w, shell::Space_Zero(w.laps), "継手箇所", 2)) / Currency::fromInt(10), 1);
      // For a length of 4.00, anchorage 0.70 and 1.5 laps of 0.60 the total is 4.00 + 0.70 + 0.90
      // = 5.60.
      r.total = marume(r.length + r.anchorage + r.jointLength * r.joints, 2);
      // A blank factor counts as 1 and a written 0 stays 0, so 真数 12 with a blank 倍数 gives 12
      // bars, and with 倍数 2 gives 24.
      const auto whole = [&](const std::string& t, const char* field, int width) {
        return trimSpaces(t).empty() ? std::int64_t{1} : static_cast<std::int64_t>(number(w, t, field, width));
      };
      r.count = Currency::fromInt(whole(w.count, "真数", 3) * whole(w.multiple, "倍数", 2));
      // A 定尺計算有無 other than 1 counts as 0.
      if (run_.stockLengthFlag == 1) r.stepped = common::steppedLength(r.total, run_.band, run_.where());
      r.quantity = (run_.stockLengthFlag == 1 ? r.stepped : r.total) * r.count;
      // The values stand in the detail table's column order, which insertDetail relies on.
      const std::vector<Value> v{std::int64_t{code}, w.mark, std::int64_t{w.from}, std::int64_t{w.to}, std::int64_t{++branch},
                                 r.name, std::int64_t{0}, r.grade, std::int64_t{d}, r.length, r.anchorage, r.left, Currency(),
                                 r.joints, r.jointLength, r.total, r.count, r.stepped, r.quantity, w.print};
      run_.insertDetail(v);
      bars[range].push_back({r.grade, d, r.quantity});
    }
    for (const auto& range : keys) {
      const WorkRow& w = *firstOfKey[range];
      // 20 head columns, 35 groups of 4 and 16 tail columns make 176 values. put fills them
      // strictly in order, so one call too many or too few shifts every column after it.
      std::vector<Value> v(kDataHead + 4 * kBarGroups + kDataTail);
      std::size_t i = 0;
      const auto put = [&](Value x) { v[i++] = std::move(x); };
      put(std::int64_t{code});
      put(std::int64_t{run_.conditions.elementNames.Bui_CodeByMoji(w.total)});
      put(w.mark);
      put(std::int64_t{range.first});
      put(std::int64_t{range.second});
      // This list gives an area instead of spans, so the figures between the storeys and the area
      // are written as 0.
      for (int k = 0; k < 4; ++k) put(Currency());
      put(std::int64_t{0});
      put(std::int64_t{0});
      put(Currency());
      put(m.area);
      put(w.strength);
      put(m.thickness);
      put(m.thickness);
      put(m.formwork);
      put(Currency());
      put(m.ratio);
      put(std::int64_t{m.soffit});
      // Groups by diameter, each pair once, from this key's own bar rows.
      auto list = bars[range];
      // The sort is stable and looks at the diameter alone, so different grades of one diameter
      // keep the order of their bar rows.
      std::stable_sort(list.begin(), list.end(), [](const Bar& a, const Bar& b) { return a.d < b.d; });
      std::vector<BarGroup> gs;
      for (const Bar& b : list) {
        // Grade and diameter together identify a group. Quantities of 10 and 2.5 in the same grade
        // and diameter end as one group of 12.5.
        auto it = std::find_if(gs.begin(), gs.end(), [&](const BarGroup& g) { return g.grade == b.grade && g.diameter == b.d; });
        if (it != gs.end()) {
          it->total += b.quantity;
        } else {
          // Tested only when a new pair would be added, so a 35th pair still fits and the 36th
          // throws.
          if (static_cast<int>(gs.size()) == kBarGroups)
            throw FloorDataError("鉄筋の材種・径の組が 35 を超えます（" + common::markAndStorey(w.mark, range.first) + "）");
          gs.push_back({b.grade, b.d, b.quantity});
        }
      }
      for (int k = 0; k < kBarGroups; ++k) {
        if (k < static_cast<int>(gs.size())) {
          const BarGroup& g = gs[static_cast<std::size_t>(k)];
          put(g.grade);
          put(std::int64_t{g.diameter});
          put(g.total);
          // Cannot divide by 0: a mark with area 0 has already left this method.
          put(result::exactQuotient(g.total, m.area, 3));
        } else {
          // Unused groups are filled rather than left out, because the tail columns must start at
          // the same position in every row.
          put(std::string(" "));
          put(std::int64_t{0});
          put(Currency());
          put(Currency());
        }
      }
      put(m.print);
      put(std::int64_t{1});
      for (int k = 0; k < 3; ++k) put(Currency());
      put(std::string(" "));
      put(std::string("0"));
      run_.insertFloorData(v);  // the columns after these stay Null
    }
    return true;
  }

  FloorDataRun& run_;
  platform::progress::ProgressSink& progress_;
  std::set<Key> built_;
  platform::db::Statement insert_;
  // Numbers the work rows from 1 across all marks, which fits because the work table is emptied
  // before this object is made.
  std::int64_t key_ = 0;
  std::map<std::tuple<std::string, std::string, int, int, std::string>, std::int64_t> endForms_;
  // Initialised from run_, so it must stay declared after it.
  const shell::lookups::BarMaterials materials_{run_.conditions.barMaterials, shell::lookups::MaterialMatch::Collated};
};

}  // namespace

void YukaHanyou_Sakusei(FloorDataRun& run, platform::progress::ProgressSink& progress) {
  if (progress.cancelled()) return;
  // The order matters: continuation rows take their mark and storeys from the row above them.
  const auto rows = run.project.query("SELECT * FROM 床汎用リスト ORDER BY キー");
  progress.item("床汎用");
  // An empty list returns before the work table is cleared, so earlier work rows stay, and the
  // storey table is not required.
  if (rows.empty()) {
    progress.setValue(100);
    progress.letEventsThrough();
    return;
  }
  if (!run.storeys) throw FloorDataError("床汎用リスト: 階基準が読み込まれていません");
  run.project.exec("DELETE FROM 床汎用リストワーク");
  if (progress.cancelled()) return;
  // After a cancel the bar is left where it stands; only a completed build sets it to 100.
  if (!General(run, progress).run(rows)) return;
  progress.setValue(100);
  progress.letEventsThrough();
}

}  // namespace estimator::calc::floor::data
