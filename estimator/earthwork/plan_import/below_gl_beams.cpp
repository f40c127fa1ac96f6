// The foundation beams' concrete below ground level (GC, GD): per beam a body row with its end
// terms, the list haunches at footing ends, the thickenings and the part between ground level
// and the beam top. The beams of the work table and those the plan leaves out of the earthwork
// are read into one description and written by the same routine.
#include <cmath>
#include <optional>

#include "estimator/earthwork/plan_import/exact_lengths.h"
#include "estimator/earthwork/plan_import/member_rows.h"
#include "estimator/earthwork/plan_import/row_texts.h"
#include "estimator/earthwork/plan_import/term_text.h"
#include "estimator/earthwork/plan_import/work_tables.h"
#include "estimator/lists/index/readers/index_reader.h"
#include "estimator/plan_link/link_text.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"

namespace estimator::earthwork::plan_import {

using platform::db::Rows;

namespace {

// Lengths are held with four decimals.
double glCur(double v) { return std::nearbyint(v * 10000) / 10000; }
double glHalf2(double v) { return shell::Marume(v, 2, 0); }
std::string glT(double v) { return DK_TermText(v); }
std::string glT2(double v) { return DK_TermText(v, 2); }
double glLead(const std::vector<std::string>& rec, std::size_t i) { return plan_link::leadingValue(recordField(rec, i)); }

struct GlEnd {
  char type = 0;  // 'B', 'C', 'D', 'E', 'F'; 0: none
  double j = 0, g = 0, f = 0, h = 0;
};

struct GlThickening {
  double thickness = 0, length = 0, offset = 0;  // metres
};

// One beam as the shared rows need it, from either source.
struct GlBeam {
  std::string memo;
  double W = 0, S = 0;  // width and depth of the body
  double L = 0;         // rounded length of the body row
  double T = 0, Z = 0;  // beam top above ground level, bottom thickening
  std::string lengthText;  // the length piece of the further rows
  double offsetBase = 0;   // the length a thickening's offset is taken off
  GlThickening bottom, left, right;
  GlEnd ends[2];
  std::optional<Rows::Row> list;                      // the RC beam list entry
  const std::vector<std::string>* plan = nullptr;     // the plan's beam record
  bool leftOut = false;  // a beam without its own earthwork part: zero texts drop a term
};

struct GlTerm {
  char sign = '+';
  std::string d, w, l;
};

double glListValue(const GlBeam& b, const char* column) { return b.list ? columnValue(*b.list, column) : 0.0; }

// A horizontal haunch on one side only halves the width; a haunch shape "1" on both sides doubles it.
double glShapeFactor(const GlBeam& b) {
  if (!b.list) return 1;
  const std::string shape = shell::trimSpaces(b.list->text("ハンチ形状")), oneSide = shell::trimSpaces(b.list->text("水平ハンチ片側"));
  if (shape.empty() && oneSide == "1") return 0.5;
  if (shape == "1" && oneSide.empty()) return 2;
  return 1;
}

// The column-end haunch of a side: its width and length. Without the plan record, or with an
// explicit length that is no number, the list's width and a length of 0 (so a quarter of L).
std::pair<double, double> glColumnHaunch(const GlBeam& b, int side, double factor) {
  double width = glListValue(b, "ハンチ巾"), length = 0;
  if (b.plan) {
    const auto& rec = *b.plan;
    const std::size_t at = side == 0 ? 43 : 50;
    if (!shell::trimSpaces(recordField(rec, at)).empty()) width = glHalf2(glLead(rec, at) / 1000);
    const double clear = glCur((glLead(rec, 14) - glLead(rec, 15) - glLead(rec, 16)) / 1000);
    const std::string rule = shell::trimSpaces(recordField(rec, at + 1));
    if (rule == "0")
      length = glCur(clear / 4);
    else if (rule == "1")
      length = glCur(clear / 6);
    else if (const auto v = strictNumber(recordField(rec, at + 2)))
      length = glCur(*v / 1000);
  }
  return {glCur(width * factor), length};
}

// A length piece that falls back to a quarter of the beam when it rounds to 0.
std::string glLengthOrQuarter(double v, double L) { return glT2(glHalf2(v) == 0 ? glCur(L / 4) : v); }

std::optional<GlTerm> glEndTerm(const GlBeam& b, const GlEnd& e, double D, double cw, double cl) {
  const std::string w = glT(b.W);
  const double f = e.f, g = e.g, h = e.h;
  switch (e.type) {
    case 'D': {
      if (exactLength(f) >= exactSum(D, g)) return GlTerm{'-', glT2(D), w, glT2(e.j)};
      if (f >= g) {
        if (exactSum(D, g) < exactSum(f, h)) {
          const double q = (D + g - f) * (D + g - f) / (2 * h);
          return GlTerm{'-', glT2(b.leftOut ? D - glCur(q) : glCur(D - q)), w, glT2(e.j)};
        }
        return GlTerm{'-', glT2(glCur(f - g + h / 2)), w, glT2(e.j)};
      }
      const double x = glCur(g - f - h / 2);
      if (x > 0) return GlTerm{'+', glT2(x), w, glT2(e.j)};
      if (x < 0) return GlTerm{'-', glT2(-x), w, glT2(e.j)};
      return std::nullopt;
    }
    case 'E':
      if (exactLength(f) >= exactSum(D, g)) return GlTerm{'-', glT2(D), w, glT2(e.j)};
      if (f >= g) return GlTerm{'-', glT2(h), w, glT2(e.j)};
      return GlTerm{'+', glT2(glCur(g - f)), w, glT2(e.j)};
    case 'B':
      if (!b.list) return std::nullopt;
      return GlTerm{'+', glT(glCur(glListValue(b, "ハンチ成") / 2)), w, glLengthOrQuarter(glListValue(b, "ハンチ長"), b.L)};
    case 'C':
      if (!b.list) return std::nullopt;
      return GlTerm{'+', glT(D), glT(cw), glLengthOrQuarter(cl, b.L)};
    default: return std::nullopt;
  }
}

SheetRow glRow(std::string formula) {
  SheetRow r;
  r.formula = std::move(formula);
  return r;
}

std::string glThickLength(const GlBeam& b, const GlThickening& t) {
  if (t.offset > 0) return glT(glCur(b.offsetBase - t.offset));
  if (t.length > 0) return glT(t.length);
  return b.lengthText;
}

// The rows of one beam below ground level, its heading first when the kind has none yet.
void glBeamRows(EarthworkImport& run, std::string_view kind, bool& heading, const GlBeam& b) {
  const int group = kind == "FG" ? 2 : 3;
  if (!heading) {
    run.headingRow(kind == "FG" ? "  基礎大梁" : "  基礎小梁");
    heading = true;
  }
  double D = b.S;
  if ((b.ends[0].type == 'F' || b.ends[1].type == 'F') && b.list) D = glCur(D + glListValue(b, "ハンチ成") / 2);
  const double factor = glShapeFactor(b);
  const int flag = run.haunchFlag();
  struct ListHaunch {
    char sign;
    std::string d;
    double hw, hl, j;
  };
  std::optional<ListHaunch> haunch[2];
  std::optional<std::pair<std::string, std::string>> pair[2];  // the haunch parts above ground level
  std::string formula = glT(D) + "*" + glT(b.W) + "*" + glT(b.L);
  for (int side = 0; side < 2; ++side) {
    const GlEnd& e = b.ends[side];
    const auto [cw, cl] = e.type == 'C' ? glColumnHaunch(b, side, factor) : std::pair{0.0, 0.0};
    const auto term = glEndTerm(b, e, D, cw, cl);
    if (!term || (b.leftOut && (term->d == "0.00" || term->w == "0.00" || term->l == "0.00"))) continue;
    formula += term->sign + term->d + "*" + term->w + "*" + term->l;
    if (e.type == 'C') pair[side] = {term->w, term->l};
    if ((e.type == 'D' || e.type == 'E') && b.list && glListValue(b, "ハンチ巾") > 0 && (flag == 1 || flag == 2))
      haunch[side] = ListHaunch{term->sign, term->d, glCur(glListValue(b, "ハンチ巾") * factor),
                                flag == 1 ? glListValue(b, "ハンチ長") : glHalf2(e.j), e.j};
  }
  SheetRow main = glRow(std::move(formula));
  main.memo = b.memo;
  run.belowGlRow(group, std::move(main));

  for (int side = 0; side < 2; ++side) {
    if (!haunch[side]) continue;
    const ListHaunch& x = *haunch[side];
    if (b.leftOut && (x.hw == 0 || x.hl == 0 || std::strtod(x.d.c_str(), nullptr) == 0)) continue;
    std::string f = glT(D) + "*" + glT(x.hw) + "*" + glT(x.hl) + x.sign + x.d + "*";
    if (flag == 2 || x.hl <= x.j) {
      f += glT(x.hw) + "*" + glT(x.hl);
    } else if (shell::trimSpaces(b.list->text("ハンチ形状")) != "1") {
      const double hb = glListValue(b, "ハンチ巾"), hl = glListValue(b, "ハンチ長");
      double tw = hl == 0 ? hb : hb + hb * (hl - x.j) / hl;
      if (shell::trimSpaces(b.list->text("水平ハンチ片側")) == "1") tw /= 2;
      f += twoDecimals(glHalf2(tw)) + "*" + twoDecimals(x.j);
    } else {
      f += glT(x.hw) + "*" + twoDecimals(x.j);
    }
    run.belowGlRow(group, glRow(std::move(f)));
    pair[side] = {glT(x.hw), glT(x.hl)};
  }

  const double S = b.S, T = b.T, Z = b.Z;
  if (exactSum(S, Z) > exactLength(T) && Z > 0) run.belowGlRow(group, glRow(glT(S > T ? Z : glCur(S + Z - T)) + "*" + glT(b.W) + "*" + glThickLength(b, b.bottom)));
  if (T < 0) run.belowGlRow(group, glRow(glT(-T) + "*" + glT(b.W) + "*" + b.lengthText));
  for (const GlThickening* t : {&b.left, &b.right})
    if (t->thickness > 0) run.belowGlRow(group, glRow(glT(glCur(S - T + Z)) + "*" + glT(t->thickness) + "*" + glThickLength(b, *t)));
  if (T > 0) {
    run.belowGlRow(group, glRow("-" + glT(T) + "*" + glT(b.W) + "*" + b.lengthText));
    for (const auto& p : pair)
      if (p) run.belowGlRow(group, glRow("-" + glT(T) + "*" + p->first + "*" + p->second));
  }
}

int glElementCode(const std::string& part) {
  if (part == "FG") return 3;
  if (part == "FB") return 4;
  if (part == "G") return 7;
  if (part == "B") return 8;
  return 0;
}

// Characters from..from+n-1 (from 1) of a text.
std::string glMidChars(std::string_view s, std::size_t from, std::size_t n) {
  const std::string head = leadingChars(s, from - 1);
  return leadingChars(s.substr(head.size()), n);
}

// An end of a work-table beam: its type, and the footing it rests on when it has one.
GlEnd glWorkEnd(EarthworkImport& run, const Rows::Row& rec, const char* side, int footingStorey, double S, double T) {
  auto col = [side](const char* name) { return std::string(side) + name; };
  GlEnd e;
  const std::string s = shell::trimSpaces(rec.text(col("接続タイプ")));
  const std::string mark = rec.text(col("接続基礎記号"));
  bool footing = false;
  if (s == "B" || s == "C" || s == "F") {
    e.type = s[0];
  } else if (s == "D" || s == "E") {
    footing = true;
  } else {
    // A number; a type that is none (or no number) has no type of its own.
    const auto n = strictNumber(s);
    e.type = n && *n == 1 ? 'B' : n && *n == 2 ? 'C' : 0;
    footing = !mark.empty() && columnValue(rec, col("基礎取合寸法")) > 0;
  }
  if (!footing) return e;
  const auto pos = run.findFooting(footingStorey, shell::trimRight(glMidChars(mark, 2, 4)));
  double h1 = 0, h2 = 0;
  if (pos) {
    const auto& f = run.footingIndex()->rows()[*pos];
    h1 = columnValue(f, "断面高さ１"), h2 = columnValue(f, "断面高さ２");
  }
  e.type = pos && h2 != 0 ? 'D' : 'E';
  e.j = columnValue(rec, col("基礎取合寸法"));
  e.g = std::max(0.0, glCur(columnValue(rec, col("ＧＬ基礎下")) - S + T));
  if (e.type == 'D') {
    e.f = glCur(h1 - h2), e.h = h2;
  } else {
    e.f = h1, e.h = std::max(0.0, glCur(e.f - e.g));
  }
  return e;
}

// An end of a beam left out of the earthwork, from its plan record.
GlEnd glPlanEnd(const std::vector<std::string>& rec, int side) {
  GlEnd e;
  const std::size_t at = side == 0 ? 32 : 36;
  std::string s = recordField(rec, side == 0 ? 30 : 31);
  if (shell::trimSpaces(s).empty() &&
      !shell::trimSpaces(recordField(rec, at) + recordField(rec, at + 1) + recordField(rec, at + 2) + recordField(rec, at + 3)).empty())
    s = "0";
  s = shell::trimSpaces(s);
  auto values = [&](double scale) {
    e.h = glCur(glLead(rec, at) / scale), e.j = glCur(glLead(rec, at + 1) / scale);
    e.g = glCur(glLead(rec, at + 2) / scale), e.f = glCur(glLead(rec, at + 3) / scale);
  };
  if (s == "B" || s == "C" || s == "F") {
    e.type = s[0];
  } else if (s == "D" || s == "E") {
    e.type = s == "E" && glLead(rec, side == 0 ? 135 : 137) == 2 ? 'D' : s[0];
    values(1);
  } else if (const auto n = strictNumber(s)) {
    values(1000);
    e.type = *n == 1 ? 'B' : *n == 2 ? 'C' : 'E';
    if (e.h == 0) {
      if (!shell::trimSpaces(recordField(rec, side == 0 ? 154 : 155)).empty()) e.type = 'E';
    } else {
      e.type = e.f != glCur(e.h + e.g) ? 'D' : 'E';
    }
  }
  return e;
}

}  // namespace

std::optional<LeftOutBeam> leftOutBeam(EarthworkImport& run, const PlanRecordIndex& records, const FileLine& line) {
  const auto* rec = records.findOrTell(run, line.field(1), "ＲＣ梁データが見つかりません");
  if (!rec) return std::nullopt;
  LeftOutBeam b{rec, 0, shell::trimSpaces(recordField(*rec, 2))};
  if (b.part != "FG" && b.part != "FB") return std::nullopt;
  const auto pos = run.findBeam(glElementCode(b.part), run.floorIndex(shell::trimSpaces(recordField(*rec, 5))),
                                shell::trimRight(recordField(*rec, 3)));
  if (!pos) {
    run.prompt().show({"", "梁リストがありません。 階ｺｰﾄﾞ：" + recordField(*rec, 5) + " 記号：" + recordField(*rec, 3),
                       shell::PromptIcon::Exclamation});
    return std::nullopt;
  }
  b.list = *pos;
  return b;
}

void DK_GLConHari(EarthworkImport& run, std::string_view kind, bool& heading) {
  const std::string single = kind == "FG" ? "G" : "B";
  const PlanRecordIndex plans(run.planRecords().beams);
  for (const auto rec : run.project().query("SELECT * FROM 土工事基礎梁ＣＳＶ WHERE データ区分 <> 1 ORDER BY キー")) {
    const std::string part = rec.text("部位"), trimmed = shell::trimSpaces(part);
    if (trimmed != single && part != kind) continue;
    GlBeam b;
    b.S = columnValue(rec, "梁成"), b.T = columnValue(rec, "ＧＬ梁天端"), b.Z = glCur(columnValue(rec, "増打底厚") / 1000);
    if (!(exactSum(b.S, b.Z) - exactLength(b.T) > Currency())) continue;
    const double length = columnValue(rec, "梁長");
    b.W = columnValue(rec, "梁巾");
    b.L = glHalf2(length);
    b.lengthText = glT2(length);
    b.offsetBase = length;
    b.plan = plans.find(rec.text("ＩＤコード"));
    const int storey = run.floorIndex(shell::trimSpaces(rec.text("階")));
    if (const auto pos = run.findBeam(glElementCode(trimmed), storey, shell::trimRight(rec.text("記号"))))
      b.list = run.beamIndex()->rows()[*pos];
    const int footingStorey = std::max(1, storey - 1);
    b.ends[0] = glWorkEnd(run, rec, "左", footingStorey, b.S, b.T);
    b.ends[1] = glWorkEnd(run, rec, "右", footingStorey, b.S, b.T);
    auto thick = [&](const char* side) {
      const std::string c = std::string("増打") + side;
      return GlThickening{glCur(columnValue(rec, c + "厚") / 1000), glCur(columnValue(rec, c + "長さ") / 1000),
                          glCur(columnValue(rec, c + "はなれ") / 1000)};
    };
    b.bottom = thick("底"), b.left = thick("左"), b.right = thick("右");
    b.memo = DK_HariMemo(rec.text("通り名"), rec.text("左端通り名"), rec.text("右端通り名"), part + rec.text("記号"), 4);
    glBeamRows(run, kind, heading, b);
  }
}

void DK_GLConHariPlan(EarthworkImport& run, std::string_view kind, bool& heading) {
  const PlanRecordIndex plans(run.planRecords().beams);
  for (const FileLine& l : run.beamDeductions()) {
    const auto beam = leftOutBeam(run, plans, l);
    if (!beam || beam->part != kind) continue;
    const auto& rec = *beam->record;
    const std::string& part = beam->part;
    GlBeam b;
    b.leftOut = true;
    b.list = run.beamIndex()->rows()[beam->list];
    b.plan = &rec;
    b.S = columnValue(*b.list, "梁成"), b.W = columnValue(*b.list, "梁巾");
    b.Z = glCur(glLead(rec, 87) / 1000);
    b.T = glCur(glCur((glLead(rec, 28) + glLead(rec, 29)) / 2 / 1000) - run.glSlDifference());
    if (!(exactSum(b.S, b.Z) - exactLength(b.T) > Currency())) continue;
    b.L = glHalf2((glLead(rec, 14) - glLead(rec, 15) - glLead(rec, 16)) / 1000);
    b.lengthText = glT(b.L);
    b.offsetBase = b.L;
    auto thick = [&](std::size_t thickness, std::size_t length, std::size_t offset) {
      return GlThickening{glCur(glLead(rec, thickness) / 1000), glCur(glLead(rec, length) / 1000), glCur(glLead(rec, offset) / 1000)};
    };
    b.bottom = thick(87, 90, 89), b.left = thick(79, 82, 81), b.right = thick(83, 86, 85);
    b.ends[0] = glPlanEnd(rec, 0);
    b.ends[1] = glPlanEnd(rec, 1);
    b.memo = DK_HariMemo(recordField(rec, 9), recordField(rec, 10), recordField(rec, 11), part + recordField(rec, 3), 6);
    glBeamRows(run, kind, heading, b);
  }
}

}  // namespace estimator::earthwork::plan_import
