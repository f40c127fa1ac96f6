// The foundation beams' excavation rows: plain (the plan editor's totals) or detailed (width,
// length and depth spelt out from their parts).
#include <cmath>
#include <cstdlib>

#include "estimator/earthwork/plan_import/member_rows.h"
#include "estimator/earthwork/plan_import/term_text.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"

namespace estimator::earthwork::plan_import {

using platform::db::Rows;

namespace {

double beamNum(const Rows::Row& r, const char* column) { return columnValue(r, column); }
std::string beamTerm(double v) { return DK_TermText(v); }
double beamHalf2(double v) { return shell::Marume(v, 2, 0); }

// A sum written term by term; its value is that of the terms as written, so the check compares
// what the sheet will calculate.
struct TermSum {
  std::string text;
  double value = 0;
  // The sign character decides the direction in text and value alike. The value is read back from
  // the written text, so digits the text drops are missing from it too.
  void add(char sign, double v) {
    const std::string t = beamTerm(v);
    text += sign;
    text += t;
    value += (sign == '-' ? -1 : 1) * std::strtod(t.c_str(), nullptr);
  }
  // Replaces both text and value, so it has to come before any add.
  void first(double v) {
    text = beamTerm(v);
    value = std::strtod(text.c_str(), nullptr);
  }
};

struct Length {
  std::string text;
  double value = 0;
};

// The length text of a member line in detailed form, checked against the plan editor's length.
Length detailedLength(const Rows::Row& rec) {
  // The margins N and R select the form: none, right only, left only, both, or a negative one.
  // Each spells the length as the span followed by signed terms.
  const double L = beamNum(rec, "スパン長");
  const double VL = beamNum(rec, "左芯ずれ寸法") + beamNum(rec, "左基礎取合寸法");
  const double VR = beamNum(rec, "右芯ずれ寸法") + beamNum(rec, "右基礎取合寸法");
  const double V = std::fabs(VL), W = std::fabs(VR);
  // A negative offset lengthens the line: where these signs are used, a span of 6 with VL = -0.2
  // becomes 6 + 0.2, and with VL = 0.2 it becomes 6 - 0.2.
  const char sL = VL < 0 ? '+' : '-', sR = VR < 0 ? '+' : '-';
  const double M = beamNum(rec, "左接続根切り余幅"), Q = beamNum(rec, "右接続根切り余幅");
  const double N = beamNum(rec, "根切り余幅左"), R = beamNum(rec, "根切り余幅右");
  TermSum s;
  s.first(L);
  bool checked = true;
  double check = 0;
  auto margin = [&](double m) { s.add(m >= 0 ? '-' : '+', std::fabs(m)); };
  // With L = 6, V = 0.3, M = 0.1, W = 0.2 and Q = 0.1, offsets and margins all positive, this
  // gives 6 - 0.3 - 0.1 - 0.2 - 0.1 = 5.3.
  if (N == 0 && R == 0) {
    s.add(sL, V), margin(M), s.add(sR, W), margin(Q);
  } else if (N == 0 && R > 0) {
    s.add(sL, V), s.add('-', M);
    if (W != 0)
      s.add('-', W), s.add('+', Q != 0 ? Q : R);
    else
      s.add('+', R);
  } else if (N > 0 && R == 0) {
    if (V != 0)
      s.add('-', V), s.add('+', M != 0 ? M : N);
    else
      s.add('+', N);
    s.add(sR, W), s.add('-', Q);
  } else if (N > 0 && R > 0) {
    // A zero offset is still written, as + 0, so this form has five terms whatever the offsets
    // are.
    V > 0 ? s.add('-', V) : s.add('+', 0);
    W > 0 ? s.add('-', W) : s.add('+', 0);
    s.add('+', N), s.add('+', R);
    check = L + N + R - std::fabs(beamNum(rec, "左芯ずれ寸法")) - std::fabs(beamNum(rec, "右芯ずれ寸法"));
  } else {
    s.add('-', V), s.add('+', M), s.add('-', W), s.add('+', Q);
    // With a negative margin the text is returned as built, without comparison against the stored
    // length.
    checked = false;
  }
  Length out{"(" + s.text + ")", s.value};
  if (!checked) return out;
  if (!(N > 0 && R > 0)) check = s.value;
  const double total = beamNum(rec, "根切り長さ");
  // Both sides are rounded first, so noise in the last binary digits does not count. On a real
  // difference the stored length replaces the spelt-out terms: 5.3 against a total of 5.5 returns
  // the text of 5.5 alone.
  if (beamHalf2(check) != beamHalf2(total)) return {beamTerm(total), total};
  out.value = check;
  return out;
}

}  // namespace

// Writes one row per matching record, each followed by its adjustment rows, then the subtotal. The
// heading waits for the first match, so a kind without records leaves no trace in the sheet.
void DK_NekiriHari(EarthworkImport& run, std::string_view kind) {
  const ImportOptions& o = run.options();
  const bool girders = kind == "FG";
  const Written flag = girders ? Written::NB : Written::NC;
  const std::string letter = girders ? "G" : "B";
  bool heading = false;
  int first = 0;
  double lastDepth = 0;  // S - G + B of the last member line in detailed form
  const auto rows = run.project().query("SELECT * FROM 土工事基礎梁ＣＳＶ WHERE データ区分 <> 9 ORDER BY キー");
  for (const auto rec : rows) {
    const std::string part = rec.text("部位");
    if (shell::trimSpaces(part) != letter && part != kind) continue;
    if (!heading) run.headingRow(girders ? "  基礎大梁" : "  基礎小梁");
    heading = true;
    const bool member = platform::db::asInt(rec["データ区分"]) == 0;
    SheetRow r;
    double depthKey = 0;
    if (o.detailed == 0) {
      double w = beamNum(rec, "根切り幅"), l = beamNum(rec, "根切り長さ"), d = beamNum(rec, "根切り深さ");
      if (o.rounding != 0) w = beamHalf2(w), l = beamHalf2(l), d = beamHalf2(d);
      // A negative member length is written as 0.00, which makes the volume zero; deduction rows
      // keep their length as read.
      if (member)
        r.formula = beamTerm(w) + "*" + (l < 0 ? std::string("0.00") : beamTerm(l)) + "*" + beamTerm(d);
      else
        r.formula = "-" + beamTerm(w) + "*" + beamTerm(l) + "*" + beamTerm(d);
      depthKey = d;
    } else if (!member) {
      r.formula = "-" + beamTerm(beamNum(rec, "根切り幅")) + "*" + numberText(beamNum(rec, "根切り長さ")) + "*" +
                  beamTerm(beamNum(rec, "根切り深さ"));
      // A deduction is filed under the depth of the member line before it, which relies on the
      // query's order by キー.
      depthKey = lastDepth;
    } else {
      const std::string width =
          "(" + beamTerm(beamNum(rec, "梁巾")) + "+" + beamTerm(beamNum(rec, "根切り余幅上")) + "+" + beamTerm(beamNum(rec, "根切り余幅下")) + ")";
      const Length length = detailedLength(rec);
      double S = beamNum(rec, "梁成");
      if (!platform::db::isNull(rec["増打底厚"])) S += beamNum(rec, "増打底厚") / 1000;
      // The beam top's level is subtracted, so a negative one deepens the cut: S = 0.8, G = -0.3
      // and B = 0.1 give 0.8 + 0.3 + 0.1 = 1.2.
      const double G = beamNum(rec, "ＧＬ梁天端");
      const double B = beamNum(rec, "捨コンクリート厚") + beamNum(rec, "砂利地業厚");
      std::string depth = "(" + beamTerm(S) + (G >= 0 ? "-" : "+") + beamTerm(std::fabs(G)) + "+" + beamTerm(B) + ")";
      if (const double over = beamNum(rec, "総掘梁下"); over > 0) {
        S = over;
        depth = "(" + beamTerm(over) + "+" + beamTerm(B) + ")";
      }
      r.formula = width + "*" + (length.value < 0 ? std::string("0.00") : length.text) + "*" + depth;
      lastDepth = depthKey = S - G + B;
    }
    if (member)
      r.memo = DK_HariMemo(rec.text("通り名"), rec.text("左端通り名"), rec.text("右端通り名"), shell::trimSpaces(part) + rec.text("記号"), 4);
    if (o.byDepth == 1) {
      r.attribute = "H" + beamTerm(depthKey);
      run.addDepth(depthKey);
    }
    r.unit = "m3";
    const int key = run.write(std::move(r));
    run.setWritten(flag);
    // Key 0 stands for no row yet. The first key is local to this kind, while excavationFirst is
    // kept in the run and left alone once set.
    if (first == 0) first = key;
    if (run.excavationFirst() == 0) run.excavationFirst() = key;
    adjustmentRows(run, rec, o.byDepth == 1);
  }
  if (run.written(flag) && o.byPart == 1) subtotalRow(run, girders ? "=NB" : "=NC", first, girders ? 2 : 3);
}

double columnValue(const Rows::Row& row, std::string_view column) {
  const auto& v = row[column];
  return platform::db::isNull(v) ? 0.0 : platform::db::asDouble(v);
}

// Handles up to five adjustment sets per record; a set is skipped only when all three factors are
// 0. The depth class takes the magnitude of z, so z = -0.5 is filed under 0.5 while the formula
// keeps the sign.
void adjustmentRows(EarthworkImport& run, const Rows::Row& rec, bool byDepth) {
  static const char* const digits[] = {"１", "２", "３", "４", "５"};
  for (const char* dg : digits) {
    const std::string base = std::string("調整") + dg;
    const double x = columnValue(rec, base + "Ｘ"), y = columnValue(rec, base + "Ｙ"), z = columnValue(rec, base + "Ｚ");
    if (x == 0 && y == 0 && z == 0) continue;
    SheetRow a;
    a.formula = DK_TermText(x) + "*" + bracketedTerm(DK_TermText(y)) + "*" + bracketedTerm(DK_TermText(z));
    a.unit = "m3";
    if (byDepth) {
      a.attribute = "H" + DK_TermText(std::fabs(z));
      run.addDepth(std::fabs(z));
    }
    run.write(std::move(a));
  }
}

// The range ends at the last key written so far, so call this right after the rows to be summed.
// The key is read before the subtotal itself is written, which keeps the row out of its own range.
void subtotalRow(EarthworkImport& run, std::string symbol, int first, int element, std::string unit, int account) {
  SheetRow t;
  t.memo = std::string(18, ' ') + "（計）";
  t.symbol = std::move(symbol);
  t.unit = std::move(unit);
  t.from = std::to_string(first);
  t.to = std::to_string(run.lastKey());
  t.element = element;
  t.account = account;
  run.write(std::move(t));
}

}  // namespace estimator::earthwork::plan_import
