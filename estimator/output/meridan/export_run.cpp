#include "estimator/output/meridan/export_run.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "estimator/output/queries/list_queries.h"
#include "estimator/output/queries/value_helpers.h"
#include "estimator/shell/run/result_reset.h"
#include "platform/text/cp932.h"
#include "estimator/shell/db_objects.h"

namespace estimator::output::meridan {

namespace {

using platform::db::asInt;
using platform::db::asText;
using platform::db::Value;

struct TotalRow {
  int division = 0, element = 0, kind = 0, pc = 0;
  std::string material, designation, unit;
  double quantity = 0, required = 0;
};

// 1 concrete, 2 formwork, 3 rebar (kinds 3 to 9)
int workOf(int kind) { return kind <= 2 ? kind : 3; }

double money(const Value& v) { return platform::db::asCurrency(v).toDouble(); }

// An account line of a hand take-off sheet: an item under the work of its account.
struct HandRow {
  int account = 0;
  std::string accountName, account7;  // 科目名称; MR7用科目コード, "" when Null
  std::string material, designation, unit, remark;
  double quantity = 0;
};

std::vector<HandRow> readHandRows(platform::db::Connection& db, int sheet) {
  std::vector<HandRow> rows;
  if (sheet == 0) return rows;
  using queries::NullToStr;
  for (const auto r : queries::open(db, queries::SQL_EarthworkItems(sheet)))
    rows.push_back({static_cast<int>(queries::NullToVal(r["科目コード"])), NullToStr(r["科目名称"]), NullToStr(r["MR7用科目コード"]),
                    NullToStr(r["材料名称"]), NullToStr(r["規格名称"]), NullToStr(r["単位名称"]), NullToStr(r["備考"]), money(r["数量"])});
  return rows;
}

// A code as digits of the width, zeros in front; a text that is not a number as it stands.
std::string codeDigits(const std::string& code, std::size_t width) {
  const bool digits = !code.empty() && std::all_of(code.begin(), code.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
  return digits && code.size() < width ? std::string(width - code.size(), '0') + code : code;
}

std::vector<TotalRow> readTotals(platform::db::Connection& db, bool exterior, bool stockLengths) {
  const std::string sql = exterior ? "SELECT 躯体区分コード, 部位コード, 部材コード, PC区分コード, 材料名称, 規格名称, 単位, 数量, 所要数量 "
                                     "FROM 外構部材別集計 ORDER BY 躯体区分コード, 部位コード, 部材コード, PC区分コード, キー"
                   : stockLengths ? "SELECT 躯体区分コード, 0, 部材コード, PC区分コード, 材料名称, 規格名称, 単位, 数量, 所要数量 "
                                    "FROM 部材別集計定尺 ORDER BY 躯体区分コード, 部材コード, PC区分コード, キー"
                                  : "SELECT 躯体区分コード, 0, 部材コード, PC区分コード, 材料名称, 規格名称, 単位, 数量, 所要数量 "
                                    "FROM 部材別集計 ORDER BY 躯体区分コード, 部材コード, PC区分コード, キー";
  std::vector<TotalRow> rows;
  for (const auto r : db.query(sql))
    rows.push_back({static_cast<int>(asInt(r[0])), static_cast<int>(asInt(r[1])), static_cast<int>(asInt(r[2])), static_cast<int>(asInt(r[3])),
                    asText(r[4]), asText(r[5]), asText(r[6]), money(r[7]), money(r[8])});
  return rows;
}

class Run {
 public:
  Run(platform::db::Connection& db, const ExportOptions& o, platform::text::Cp932FileWriter& out, shell::UserPrompt& prompt)
      : db_(db), o_(o), out_(out), prompt_(prompt) {
    for (const auto r : db.query("SELECT 躯体区分コード, 躯体区分名称 FROM 物件概要３躯体区分 WHERE 選択区分 = 1 ORDER BY 躯体区分コード"))
      divisions_.push_back({static_cast<int>(asInt(r[0])), asText(r[1])});
    multi_ = divisions_.size() >= 2;
    const auto info = db.query("SELECT 鉄筋小数区分, 鉄筋集計単位 FROM 計算情報 ORDER BY キー LIMIT 1");
    if (!info.empty()) {
      rounding_.rebarThreeDecimals = asInt(info[0][0]) != 0;
      rebarUnit_ = static_cast<int>(asInt(info[0][1]));
    }
    rounding_.formwork = o.formworkRounding;
    rounding_.mesh = o.meshRounding;
    exterior_ = exteriorSections(o.exterior);
  }

  void header() {
    const auto rows = db_.query("SELECT 工事名称 FROM 物件概要１ ORDER BY キー LIMIT 1");
    std::string title = rows.empty() ? std::string() : asText(rows[0][0]);
    while (!title.empty() && title.back() == ' ') title.pop_back();
    out_.writeBytesLine(headerRecord(o_.version, title));
  }

  bool noRc = false;  // the building has no totals: the exterior works stand in its place

  void pass(bool exterior) {
    std::vector<TotalRow> rows = readTotals(db_, exterior, o_.stockLengths);
    const std::string prefix = exterior ? "外構" : "";
    bool any = false;
    for (const TotalRow& r : rows) any = any || (r.kind >= 1 && r.kind <= 9);
    if (!any) {
      prompt_.show({"", prefix + "部材データがありません。再計算してください。", shell::PromptIcon::Exclamation});
      return;
    }
    std::vector<TotalRow> kept;
    for (TotalRow& r : rows) {
      if (r.kind >= 1 && r.kind <= 9) {
        kept.push_back(std::move(r));
      } else {
        prompt_.show({"", "部材コードがおかしい。" + std::to_string(r.kind), shell::PromptIcon::Exclamation});
      }
    }
    std::vector<Section> sections = exterior ? exterior_ : std::vector<Section>{};
    hand_ = exterior ? std::vector<HandRow>{} : readHandRows(db_, o_.handSheet);
    if (multi_) multiLayout(kept, exterior, sections);
    else singleLayout(kept, exterior, sections);
  }

 private:
  struct Division {
    int code;
    std::string name;
  };
  struct Section {
    int element, division;
    std::string name;
    int number = 0;
  };

  // The exterior works: one section a work (multi: a work of a division), numbered from 2.
  std::vector<Section> exteriorSections(bool exterior) {
    std::vector<Section> out;
    if (!exterior) return out;
    const auto rows = db_.query(
        "SELECT DISTINCT t.部位コード, t.躯体区分コード, g.名称 FROM 外構部材別集計 t LEFT JOIN 物件概要３外構 g ON g.外構コード = t.部位コード "
        "ORDER BY t.部位コード, t.躯体区分コード");
    for (const auto r : rows) out.push_back({static_cast<int>(asInt(r[0])), static_cast<int>(asInt(r[1])), asText(r[2])});
    return out;
  }

  int divisionNumber(int code) const {
    for (std::size_t i = 0; i < divisions_.size(); ++i)
      if (divisions_[i].code == code) return static_cast<int>(i) + 1;
    throw std::runtime_error("躯体区分コード " + std::to_string(code) + " は選択された躯体区分にありません。");
  }

  std::string workName(int work) const { return work == 1 ? "コンクリート工事" : work == 2 ? "型枠工事" : "鉄筋工事"; }
  std::string workCode(int work) const {
    if (o_.version == Version::V2) return work == 1 ? "040" : work == 2 ? "050" : "060";
    return work == 1 ? o_.concreteCode : work == 2 ? o_.formworkCode : o_.rebarCode;
  }

  void write(Record r) {
    r.multiDivision = multi_;
    r.buildingAccount = o_.buildingCode;
    out_.writeBytesLine(detailRecord(o_.version, r));
  }

  Record heading(Kind kind, int level, std::array<int, 4> path, std::string name, int work = 0) const {
    Record r;
    r.kind = kind;
    r.level = level;
    r.path = path;
    r.name = std::move(name);
    if (work) r.workAccount = workCode(work);
    return r;
  }

  Record item(const TotalRow& t, int level, std::array<int, 4> path, bool building) const {
    Record r;
    r.kind = Kind::Item;
    r.level = level;
    r.path = path;
    r.buildingBranch = building;
    r.material = t.material;
    r.designation = t.designation;
    r.pc = t.pc == 1;
    const double value = t.kind == 3 && o_.withLoss ? t.required : t.quantity;
    r.quantity = totalsQuantity(o_.version, t.kind, value, t.unit, rounding_, t.material.empty() ? t.designation : t.material);
    r.unit = totalsUnit(t.kind, t.unit, rebarUnit_);
    r.workAccount = workCode(workOf(t.kind));
    r.division = t.division;
    return r;
  }

  std::string handAccount(const HandRow& h) const {
    if (o_.version == Version::V2) return codeDigits(std::to_string(h.account), 3);
    return codeDigits(h.account7.empty() ? std::to_string(h.account) : h.account7, 4);
  }

  // The sheet's accounts after the works of `work`: a work heading an account (headings), or its
  // items, the work number taken on at each account; the V7 items carry `division`.
  void handBlock(bool items, int level, std::array<int, 4> at, std::size_t workAt, int& work, int division) {
    int last = 0, number = 0;
    bool first = true;
    for (const HandRow& h : hand_) {
      if (first || h.account != last) {
        ++work;
        number = 0;
        last = h.account;
        first = false;
        if (!items) {
          std::array<int, 4> path = at;
          path[workAt] = work;
          Record r = heading(Kind::Work, level - 1, path, h.accountName);
          r.workAccount = handAccount(h);
          write(r);
        }
      }
      if (!items) continue;
      std::array<int, 4> path = at;
      path[workAt] = work;
      path[workAt + 1] = ++number;
      Record r;
      r.kind = Kind::Item;
      r.level = level;
      r.path = path;
      r.material = h.material;
      r.designation = h.designation;
      r.remark = h.remark;
      r.quantity = {quantityDigits(o_.version, h.quantity, h.material.empty() ? h.designation : h.material), '2'};
      r.unit = h.unit + "    ";
      r.workAccount = handAccount(h);
      r.division = division;
      write(r);
    }
  }

  void multiLayout(const std::vector<TotalRow>& rows, bool exterior, std::vector<Section>& sections) {
    if (!exterior || noRc)
      for (std::size_t i = 0; i < divisions_.size(); ++i)
        write(heading(Kind::Division, 1, {static_cast<int>(i) + 1, 0, 0, 0}, divisions_[i].name));
    if (!exterior) {
      for (std::size_t i = 0; i < divisions_.size(); ++i) write(heading(Kind::Section, 2, {static_cast<int>(i) + 1, 1, 0, 0}, "建築工事"));
    } else {
      for (std::size_t i = 0; i < divisions_.size(); ++i) {
        int number = noRc ? 0 : 1;
        for (Section& s : sections)
          if (s.division == divisions_[i].code) {
            s.number = ++number;
            write(heading(Kind::Section, 2, {static_cast<int>(i) + 1, s.number, 0, 0}, s.name));
          }
      }
    }
    const auto sectionOf = [&](const TotalRow& t) {
      if (!exterior) return 1;
      for (const Section& s : sections)
        if (s.element == t.element && s.division == t.division) return s.number;
      throw std::runtime_error("外構 " + std::to_string(t.element) + " の区分がありません。");
    };
    // two walks: the work headings, then the items, each group (division, section) numbering its works
    for (const bool items : {false, true}) {
      int work = 0, number = 0, lastGroup = -1, lastDivision = -1, lastElement = -1;
      bool handDone = exterior;
      // the sheet's accounts go under the first division, after its works
      const auto hand = [&] {
        if (handDone || lastDivision == -1) return;
        handDone = true;
        handBlock(items, 4, {divisionNumber(lastDivision), 1, 0, 0}, 2, work, lastDivision);
      };
      for (const TotalRow& t : rows) {
        const bool newGroup = t.division != lastDivision || (exterior && t.element != lastElement);
        if (newGroup) hand();
        if (newGroup) work = 0, lastGroup = -1;
        lastDivision = t.division;
        lastElement = t.element;
        const int d = divisionNumber(t.division), s = sectionOf(t), w = workOf(t.kind);
        if (w != lastGroup) {
          ++work;
          number = 0;
          lastGroup = w;
          if (!items) write(heading(Kind::Work, 3, {d, s, work, 0}, workName(w), w));
        }
        if (items) write(item(t, 4, {d, s, work, ++number}, !exterior));
      }
      hand();
    }
  }

  void singleLayout(const std::vector<TotalRow>& rows, bool exterior, std::vector<Section>& sections) {
    // the work groups present anywhere in the pass's totals, in their order
    std::vector<int> works;
    for (int w = 1; w <= 3; ++w)
      for (const TotalRow& t : rows)
        if (workOf(t.kind) == w) {
          works.push_back(w);
          break;
        }
    const auto numberOf = [&](int w) { return static_cast<int>(std::find(works.begin(), works.end(), w) - works.begin()) + 1; };
    const auto branch = [&](int section, const std::string& name, auto take) {
      write(heading(Kind::Section, 1, {section, 0, 0, 0}, name));
      for (int w : works) write(heading(Kind::Work, 2, {section, numberOf(w), 0, 0}, workName(w), w));
      // the sheet's accounts numbered on after the material works (the building only)
      int work = static_cast<int>(works.size());
      if (!exterior) handBlock(false, 3, {section, 0, 0, 0}, 1, work, 0);
      std::map<int, int> numbers;
      for (const TotalRow& t : rows)
        if (take(t)) write(item(t, 3, {section, numberOf(workOf(t.kind)), ++numbers[workOf(t.kind)], 0}, !exterior));
      if (exterior || hand_.empty()) return;
      // a V7 item carries the selected division's code
      if (o_.version == Version::V7 && divisions_.empty()) throw std::runtime_error("土工事データの項目に付ける躯体区分がありません。");
      work = static_cast<int>(works.size());
      handBlock(true, 3, {section, 0, 0, 0}, 1, work, divisions_.empty() ? 0 : divisions_[0].code);
    };
    if (!exterior) {
      branch(1, "建築工事", [](const TotalRow&) { return true; });
      return;
    }
    int number = noRc ? 0 : 1;
    for (Section& s : sections) {
      s.number = ++number;
      branch(s.number, s.name, [&](const TotalRow& t) { return t.element == s.element; });
    }
  }

  platform::db::Connection& db_;
  const ExportOptions& o_;
  platform::text::Cp932FileWriter& out_;
  shell::UserPrompt& prompt_;
  std::vector<Division> divisions_;
  std::vector<HandRow> hand_;  // the building pass's hand take-off accounts
  std::vector<Section> exterior_;  // the exterior works, read with the divisions
  bool multi_ = false;
  TotalsRounding rounding_;
  int rebarUnit_ = 0;
};

}  // namespace

std::string buildingTotalsRefusal(platform::db::Connection& project, bool exterior) {
  if (exterior || !project.query("SELECT 1 FROM 部材別集計 LIMIT 1").empty()) return {};
  return "ＲＣ部材別集計データがありません。ＲＣの再計算をしてください。";
}

std::string meridanFileName(Version v) { return v == Version::V2 ? "MRSTDW2.TXT" : "MRSTDW7.TXT"; }

ExportOutcome writeMeridanFile(platform::db::Connection& project, const ExportOptions& options, const std::filesystem::path& path,
                               shell::UserPrompt& prompt) {
  try {
    if (std::string refusal = shell::run::unfinishedResultsRefusal(project); !refusal.empty()) return {false, true, refusal};
    // Whether the building has totals is asked of its ordinary totals even when the stock-length
    // ones are written: those are rebuilt from the element totals and may hold rows of an earlier run.
    if (std::string refusal = buildingTotalsRefusal(project, options.exterior); !refusal.empty()) return {false, true, refusal};
    const bool noRc = project.query("SELECT 1 FROM 部材別集計 LIMIT 1").empty();
    // A project file from before the exterior works has no table of their totals at all.
    if (options.exterior && !project.tableExists("外構部材別集計"))
      return {false, true, "対象のテーブルが存在しません。ＲＣの再計算をしてください。"};
    // Exterior works asked for without their totals: a file of the building alone (or of the
    // header alone) would pass for the export asked for.
    if (options.exterior && project.query("SELECT 1 FROM 外構部材別集計 LIMIT 1").empty())
      return {false, true,
              noRc ? "ＲＣ部材別集計・外構部材別集計データがありません。ＲＣの再計算をしてください。"
                   : "ＲＣ外構部材別集計データがありません。ＲＣの再計算をしてください。"};
    platform::text::Cp932FileWriter out(path);
    // The lists the walk follows are read before any record: one that cannot be read stops the
    // export as a refusal does, with its cause, and the dialog stays open.
    std::optional<Run> opened;
    try {
      opened.emplace(project, options, out, prompt);
    } catch (const std::exception& e) {
      return {false, true, shell::errorText(e)};
    }
    Run& run = *opened;
    run.noRc = noRc;
    run.header();
    if (!run.noRc) run.pass(false);
    if (options.exterior) run.pass(true);
    out.commit();
    return {true, false, {}};
  } catch (const std::exception& e) {
    // The cause is said here, under the error title; the caller then says that the file failed.
    prompt.dbError(e);
    return {false, false, "TXT出力失敗"};
  }
}

}  // namespace estimator::output::meridan
