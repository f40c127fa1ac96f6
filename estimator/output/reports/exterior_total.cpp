#include "estimator/output/reports/exterior_total.h"

#include <algorithm>

#include "estimator/output/print/page_frame.h"
#include "estimator/output/queries/sheet_queries.h"

namespace estimator::output::reports {

using queries::NullToStr;
using queries::NullToVal;

namespace {

const char* const kLayout = R"(# 外構集計表: the exterior items floor by floor, four material groups across
layout 外構集計表
paper A4 landscape
width 15703
lines 37
margin bottom 877
margin left 1134
margin right 1
margin top 283
section PageHeader 1410
text ActHead 0 60 5600 330 size=12
text ActTitle 5200 60 5600 300 size=10 align=center
text ActToday 10900 60 2500 300 size=9 align=right
text ActPage 13700 60 1900 300 size=9 align=right
text PH_fld区分_分類 30 750 8000 225 size=9
line PH_LH_Top 0 1063 15661 1063 style=solid weight=1
line PH_LH_Bttm 0 1346 15661 1346 style=solid weight=1
line Line1 0 1063 0 1346 style=solid weight=1
line Line2 1772 1063 1772 1346 style=solid weight=1
line Line4 4606 1063 4606 1346 style=solid weight=1
line Line5 7441 1063 7441 1346 style=solid weight=1
line Line6 11835 1063 11835 1346 style=solid weight=1
line Line7 15661 1063 15661 1346 style=solid weight=1
text Label1 0 1110 780 200 size=9 align=center text=部位
text Label9 780 1110 420 200 size=9 align=center text=階
text Label4 1843 1110 2700 200 size=9 align=center text=コンクリート　（m3）
text Label5 4748 1110 2600 200 size=9 align=center text=型枠（㎡）
text Label6 7512 1110 1700 200 size=9 align=center text=鉄筋
text Label7 9567 1110 900 200 size=9 align=center text=長さ（ｍ）
text DT_fld鉄筋重量見出 10488 1110 1300 200 size=9 align=center
text Label8 11906 1110 3700 200 size=9 align=center text=継手（か所）
section Detail 225
text DT_fldDat1 30 10 800 200 size=9
text DT_fld階 850 10 420 200 size=9
text DT_fldDat2 1276 10 490 200 size=9
text DT_fldDat3 1843 10 1690 200 size=9
text DT_fldDat4 3543 10 1013 200 size=9 align=right
text DT_fldDat5 4677 10 1690 200 size=9
text DT_fldDat6 6378 10 1013 200 size=9 align=right
text DT_fldDat7 7512 10 1690 200 size=9
text DT_fldDat8 9213 10 560 200 size=9
text DT_fldDat9 9780 10 950 200 size=9 align=right
text DT_fldDat10 10772 10 1013 200 size=9 align=right
text DT_fldDat11 11906 10 420 200 size=9
text DT_fldDat12 12331 10 1690 200 size=9
text DT_fldDat13 14031 10 915 200 size=9
text DT_fldDat14 14953 10 680 200 size=9 align=right
line DT_LVLeft 0 0 0 225 style=solid weight=1
line DT_LV0 1772 0 1772 225 style=solid weight=1
line DT_LV2 4606 0 4606 225 style=solid weight=1
line DT_LV3 7441 0 7441 225 style=solid weight=1
line DT_LV4 11835 0 11835 225 style=solid weight=1
line DT_LV9 15661 0 15661 225 style=solid weight=1
line DT_LH_Mdl 1276 0 15661 0 style=dotted weight=0 hidden
line DT_LH_Bttm 0 220 15661 220 style=solid weight=1 hidden
section PageFooter 480
text ActFooterFileName 0 60 6000 300 size=9 hidden
text ActFooterPage 13725 60 1600 300 size=9 hidden
)";

std::string bracketed(const std::string& name) { return name.empty() ? "" : "(" + name + ")"; }

struct Entry {
  std::string text, grade, size;
  double quantity = 0, weight = 0;
};
struct SubGroup {
  int pc = 0;
  std::string pcName;
  std::vector<Entry> concrete, formwork, bars, joints;
};
struct Floor {
  int code = 0;
  std::string name;
  std::vector<SubGroup> subs;
};
struct Item {
  int code = 0;
  std::string name;
  std::vector<Floor> floors;
};

}  // namespace

const char* exteriorTotalLayout() { return kLayout; }

ExteriorTotalReport::ExteriorTotalReport() : layout_(core::parseLayout(kLayout, "外構集計表")) {}

bool ExteriorTotalReport::prepare(print::PrintJob& job) {
  job_ = &job;
  groups_.clear();
  auto& db = job.project;
  const auto rows = queries::open(db, queries::SQL_ExteriorTotal(querySettings(job.state.settings)));
  if (rows.empty()) return false;
  rebarUnit_ = rebarTotalUnit(db);
  const bool threeDecimals = rebarDecimals(db) == 1;
  const bool mixed = job.state.settings.pcOption == 1;
  queries::MaterialNames materials;
  loadMaterialNames(db, materials);
  const bool international = internationalRebar(db);
  struct TreeGroup {
    Group head;
    std::vector<Item> items;
  };
  std::vector<TreeGroup> tree;
  int lastFloor = -1;
  for (const auto r : rows) {
    const int division = static_cast<int>(NullToVal(r["躯体区分コード"])), pc = static_cast<int>(NullToVal(r["PC区分コード"]));
    if (tree.empty() || tree.back().head.division != division || (!mixed && tree.back().head.pc != pc)) {
      Group g;
      g.division = division;
      g.pc = pc;
      g.divisionName = NullToStr(r["躯体区分名称"]);
      tree.push_back({std::move(g), {}});
    }
    auto& items = tree.back().items;
    const int code = static_cast<int>(NullToVal(r["部位コード"]));
    if (items.empty() || items.back().code != code) {
      items.push_back({code, NullToStr(r["外構名称"]), {}});
      lastFloor = -1;
    }
    auto& floors = items.back().floors;
    const int floorCode = static_cast<int>(NullToVal(r["階コード"]));
    if (floors.empty() || floorCode != lastFloor) floors.push_back({floorCode, NullToStr(r["階垂直"]), {}});
    lastFloor = floorCode;
    auto& subs = floors.back().subs;
    if (subs.empty() || (mixed && subs.back().pc != pc)) subs.push_back({pc, NullToStr(r["PC区分名称"]), {}, {}, {}, {}});
    SubGroup& s = subs.back();
    const int kind = static_cast<int>(NullToVal(r["部材コード"]));
    const double quantity = queries::money(r["数量"]).toDouble();
    switch (kind) {
      case 1: s.concrete.push_back({bracketed(materials.Zaisyu_Name("コンクリート", r["コンクリート強度"])), "", "", quantity, 0}); break;
      case 2: s.formwork.push_back({bracketed(materials.Zaisyu_Name("型枠", r["型枠種別"])), "", "", quantity, 0}); break;
      case 3: {
        queries::SizeFields size{r["部材コード"], r["鉄筋タイプ"], r["鉄筋径"], {}, {}, {}, {}, {}, {}, {}, {}, {}};
        s.bars.push_back({bracketed(materials.Zaisyu_Name("鉄筋", r["材種コード"])), "", queries::Tugite_Name(size, international),
                          queries::money(r["鉄筋長さ"]).toDouble(), quantity});
        break;
      }
      case 4:
      case 7:
      case 9: {
        queries::SizeFields size{r["部材コード"],       r["鉄筋タイプ"],       r["鉄筋径"],     r["ガス圧径小"],
                                 r["ガス圧径大"],       {},                   r["機械式鉄筋タイプ"], r["機械式径小"],
                                 r["機械式径大"],       r["溶接継手鉄筋タイプ"], r["溶接継手径小"], r["溶接継手径大"]};
        Entry e;
        e.text = kind == 4 ? "圧接" : kind == 7 ? "機械" : "溶接";
        if (kind != 4) e.grade = bracketed(materials.Zaisyu_Name("鉄筋", r[kind == 7 ? "機械式材種コード" : "溶接継手材種コード"]));
        e.size = queries::Tugite_Name(size, international);
        e.quantity = quantity;
        s.joints.push_back(std::move(e));
        break;
      }
      default:
        break;
    }
  }

  const bool weights = rebarUnit_ == 0 || rebarUnit_ == 1;
  const char* weightEntry = threeDecimals ? "0.000;-0.000;" : "0.00;-0.00;";
  const char* weightSum = threeDecimals ? "0.000;-0.000; " : "0.00;-0.00; ";
  for (auto& t : tree) {
    Group g = std::move(t.head);
    for (const Item& item : t.items) {
      std::array<double, 4> itemSum{};
      const auto sums = [&](Line& l, const std::array<double, 4>& s) {
        l.dat[4] = fmt(s[0], "0.00;-0.00; ");
        l.dat[6] = fmt(s[1], "0.00;-0.00; ");
        if (weights) l.dat[10] = fmt(s[2], weightSum);
        l.dat[14] = fmt(s[3], "0.0;-0.0; ");
      };
      for (std::size_t fi = 0; fi < item.floors.size(); ++fi) {
        const Floor& f = item.floors[fi];
        std::array<double, 4> floorSum{};
        for (std::size_t si = 0; si < f.subs.size(); ++si) {
          const SubGroup& s = f.subs[si];
          const std::size_t n = std::max({s.concrete.size(), s.formwork.size(), s.bars.size(), s.joints.size()});
          for (std::size_t i = 0; i < n; ++i) {
            Line l;
            l.first = i == 0;
            l.elementFirst = i == 0 && si == 0 && fi == 0;
            l.floorFirst = i == 0 && si == 0;
            l.element = item.name;
            l.floor = f.name;
            l.pcName = mixed ? s.pcName : "";
            if (i < s.concrete.size()) {
              l.dat[3] = s.concrete[i].text;
              l.dat[4] = fmt(s.concrete[i].quantity, "0.00;-0.00;");
              floorSum[0] += s.concrete[i].quantity;
            }
            if (i < s.formwork.size()) {
              l.dat[5] = s.formwork[i].text;
              l.dat[6] = fmt(s.formwork[i].quantity, "0.00;-0.00;");
              floorSum[1] += s.formwork[i].quantity;
            }
            if (i < s.bars.size()) {
              const Entry& b = s.bars[i];
              l.dat[7] = b.text;
              l.dat[8] = b.size;
              l.dat[9] = fmt(b.quantity, "0.00;-0.00;");
              if (weights) {
                l.dat[10] = fmt(b.weight, weightEntry);
                floorSum[2] += b.weight;
              }
            }
            if (i < s.joints.size()) {
              const Entry& j = s.joints[i];
              l.dat[11] = j.text;
              l.dat[12] = j.grade;
              l.dat[13] = j.size;
              l.dat[14] = fmt(j.quantity, "0.0;-0.0;");
              floorSum[3] += j.quantity;
            }
            g.lines.push_back(std::move(l));
          }
        }
        Line sub;
        sub.kind = Line::Kind::Subtotal;
        sub.dat[2] = "(計)";
        sums(sub, floorSum);
        g.lines.push_back(std::move(sub));
        for (std::size_t k = 0; k < 4; ++k) itemSum[k] += floorSum[k];
      }
      Line blank;
      blank.kind = Line::Kind::Blank;
      g.lines.push_back(std::move(blank));
      Line total;
      total.kind = Line::Kind::Total;
      total.dat[2] = "合計";
      sums(total, itemSum);
      g.lines.push_back(std::move(total));
    }
    groups_.push_back(std::move(g));
  }
  return !groups_.empty();
}

void ExteriorTotalReport::reportStart(core::ReportRun&) {
  counters_.start();
  counters_.lineNo = 1;  // the first page holds one line less
  group_ = line_ = 0;
  repeatHeading_ = false;
}

void ExteriorTotalReport::pageHeader(core::ReportRun& run) {
  print::PrintState& state = job_->state;
  if (printerCancelled(state)) {
    run.cancel();
    return;
  }
  if (counters_.dataEnd || group_ >= groups_.size()) return;
  print::Set_Header(run, state, "外構集計表", counters_.shown(state));
  const Group& g = groups_[group_];
  const int pc = state.settings.pcOption == 0 && pcRowCount(job_->project, "外構部位階別集計", g.division) != 0 ? g.pc : -1;
  run.text("PH_fld区分_分類").text = queries::Kbn_Title(g.divisionName, pc, state.divisionCount);
  run.text("DT_fld鉄筋重量見出").text = rebarUnit_ == 0 ? "重量 (ｔ)" : rebarUnit_ == 1 ? "重量 (kg)" : "";
}

void ExteriorTotalReport::detail(core::ReportRun& run) {
  core::SectionState& section = run.detail();
  section.clearTexts();
  section.newPage = core::kNewPageNone;
  if (counters_.dataEnd || group_ >= groups_.size()) return;
  auto& mid = run.line("DT_LH_Mdl");
  auto& bottom = run.line("DT_LH_Bttm");
  mid.visible = bottom.visible = false;
  const Group& g = groups_[group_];
  const Line& l = g.lines[line_];
  for (int k = 1; k <= 14; ++k) run.text("DT_fldDat" + std::to_string(k)).text = l.dat[static_cast<std::size_t>(k)];
  if (l.kind == Line::Kind::Entry && (l.first || repeatHeading_)) {
    if (l.elementFirst || repeatHeading_) run.text("DT_fldDat1").text = l.element;
    if (l.floorFirst || repeatHeading_) run.text("DT_fld階").text = l.floor;
    if (!l.pcName.empty()) run.text("DT_fldDat2").text = l.pcName;
    repeatHeading_ = false;
  }
  ++counters_.lineNo;
  const bool full = counters_.lineNo > kLinesPerPage;
  if (full) {
    bottom.visible = true;
    bottom.style = core::LineStyle::Solid;
    section.newPage = core::kNewPageAfter;
    repeatHeading_ = true;
  }
  if (l.kind == Line::Kind::Subtotal || l.kind == Line::Kind::Total) {
    const bool dotted = l.kind == Line::Kind::Subtotal;
    mid.visible = counters_.lineNo != 1;
    mid.style = dotted ? core::LineStyle::Dotted : core::LineStyle::Solid;
    bottom.visible = true;
    bottom.style = dotted && !full ? core::LineStyle::Dotted : core::LineStyle::Solid;
  }
  run.placeLine();
  if (++line_ < g.lines.size()) return;
  line_ = 0;
  if (++group_ >= groups_.size()) {
    counters_.end();
    section.newPage = core::kNewPageNone;
  } else {
    section.newPage = core::kNewPageAfter;  // every page group on a new page
  }
}

void ExteriorTotalReport::pageFooter(core::ReportRun& run) {
  print::Set_Footer(run, job_->state);
  if (run.pageBreakAsked() || counters_.lineState != 0) counters_.pageEnd(job_->state);
}

}  // namespace estimator::output::reports
