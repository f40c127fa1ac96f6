#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include "estimator/calc/beam/beam_steps.h"
#include "estimator/shell/lookups/chars.h"

namespace estimator::calc::beam {

namespace {

bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

enum class Support { Column, Beam, Other };

Support supportOf(const std::string& mark) {
  const std::string first = shell::lookups::charAt(mark, 1);
  if (first == "C") return Support::Column;
  if (first == "G" || first == "B") return Support::Beam;
  if (first == "F") {
    const std::string second = shell::lookups::charAt(mark, 2);
    if (second == "G" || second == "B") return Support::Beam;
  }
  return Support::Other;
}

bool columnLetter(const std::string& l) { return l == "L" || l == "M" || l == "R" || l == "U" || l == "C" || l == "D"; }

// Which remembered first-storey width a support named by letter and mark uses.
int widthKind(const std::string& letter, Support s) {
  if (s == Support::Beam) return 2;
  return letter == "U" || letter == "C" || letter == "D" ? 1 : 0;
}

// The deduction at an end above the line's first storey: the face toward the start of the line
// stays where it was for L and U, the face toward its end for R and D, the centre for M and C.
// Left end: L/U w − W1/2, M/C w/2, R/D W1/2; the right end is the mirror image. Nothing for a
// letter that has no rule (U, C, D of a beam, or a mark that is neither column nor beam).
std::optional<Currency> laterDeduction(const std::string& letter, Support support, Currency w, Currency first, bool left) {
  if (support == Support::Other) return std::nullopt;
  if (support == Support::Beam && !(letter == "L" || letter == "M" || letter == "R")) return std::nullopt;
  const bool towardStart = letter == "L" || letter == "U";
  const bool centre = letter == "M" || letter == "C";
  const bool towardEnd = letter == "R" || letter == "D";
  if (centre) return w / kTwo;
  if (towardStart) return left ? w - first / kTwo : first / kTwo;
  if (towardEnd) return left ? first / kTwo : w - first / kTwo;
  return std::nullopt;
}

// Sides of a slab from its join code: (取合数, 取合位置).
std::pair<int, int> joinSides(const std::string& code, const std::string& entry, const std::string& headerCode) {
  if (code == "1") return {1, 1};
  if (code == "2") return {2, 3};
  if (code == "3") return {1, 2};
  if (code == " ") {
    if (entry == "       0") return {0, 0};
    if (headerCode == " " || headerCode == "2") return {2, 3};
    if (headerCode == "1") return {1, 1};
    if (headerCode == "3") return {1, 2};
  }
  // A code without a meaning joins nothing (nothing of an earlier span is kept).
  return {0, 0};
}

void setThickness(SpanGeometry::Slab& slab, Currency t) {
  slab.thickness = t;
  slab.side1 = slab.sides == 1 || slab.sides == 3 ? t : Currency();
  slab.side2 = slab.sides == 2 || slab.sides == 3 ? t : Currency();
}

// The thickness of a slab (element 9) or footing slab (element 2) entry, or of the storey's
// default slab mark when the entry is blank.
void slabOf(const BeamRun& run, SpanGeometry::Slab& slab, int element, const std::string& entry, const std::string& defaultMark,
            int storey) {
  slab.thickness = slab.side1 = slab.side2 = Currency();
  slab.mark = std::string(8, ' ');
  const auto byMark = [&](const std::string& mark) {
    slab.mark = mark;
    if (const auto row = YukaAtsu_Find(run.lookups, element, mark, storey, storey))
      setThickness(slab, run.lookups.slabThicknesses[*row].thickness);
  };
  if (entry == "       0") return;
  if (!blank(entry)) {
    if (entry[0] == ' ') {  // a right-aligned number of millimetres
      slab.thickness = slab.side1 = slab.side2 = fieldValue(entry, FieldValue::ThicknessMm);
      if (!defaultMark.empty() && defaultMark != "       0") slab.mark = defaultMark;
    } else {
      byMark(entry);
    }
    return;
  }
  if (defaultMark.empty() || defaultMark == "       0") return;
  byMark(defaultMark);
}

// The section fields of one part of the section (外端, 中央, 内端), looked up once.
struct PartFields {
  std::array<std::size_t, 12> mainBars;
  std::size_t grade, diameter, form, count, pitch, welds, outerLength, innerGrade, innerDiameter, innerLength;
};

std::size_t sectionField(const std::string& name) {
  for (std::size_t f = 0; f < HariDanmen::kFields; ++f)
    if (kSectionFields[f].name == name) return f;
  throw std::logic_error("no section field " + name);
}

const PartFields& partFields(const std::string& part) {
  static const auto make = [](const std::string& p) {
    PartFields f{};
    static const char* names[12][2] = {{"主筋１", "上１"}, {"主筋１", "上２"}, {"主筋１", "上３"}, {"主筋１", "下１"},
                                       {"主筋１", "下２"}, {"主筋１", "下３"}, {"主筋２", "上１"}, {"主筋２", "上２"},
                                       {"主筋２", "上３"}, {"主筋２", "下１"}, {"主筋２", "下２"}, {"主筋２", "下３"}};
    for (std::size_t i = 0; i < 12; ++i) f.mainBars[i] = sectionField(std::string(names[i][0]) + p + names[i][1]);
    f.grade = sectionField("スター" + p + "材種");
    f.diameter = sectionField("スター" + p + "径");
    f.form = sectionField("スター" + p + "形式");
    f.count = sectionField("スター" + p + "本数");
    f.pitch = sectionField("スター" + p + "ピッチ");
    f.welds = sectionField("スター" + p + "溶接個所");
    f.outerLength = sectionField("スター" + p + "長さ_外周");
    f.innerGrade = sectionField("スター" + p + "材種_内周");
    f.innerDiameter = sectionField("スター" + p + "径_内周");
    f.innerLength = sectionField("スター" + p + "長さ_内周");
    return f;
  };
  static const PartFields outer = make("外端"), centre = make("中央"), inner = make("内端");
  return part == "外端" ? outer : part == "中央" ? centre : inner;
}

void layoutFrom(const HariDanmen& d, BarLayout& b, const char* part, bool bars, bool stirrups) {
  const PartFields& f = partFields(part);
  if (bars)
    for (std::size_t i = 0; i < 12; ++i) b.mainBars[i] = static_cast<int>(d.integer(f.mainBars[i]));
  if (stirrups) {
    b.grade = d.text(f.grade);
    b.diameter = static_cast<int>(d.integer(f.diameter));
    b.form = static_cast<int>(d.integer(f.form));
    b.count = static_cast<int>(d.integer(f.count));
    b.pitch = d.money(f.pitch);
    b.welds = static_cast<int>(d.integer(f.welds));
    b.outerLength = d.money(f.outerLength);
    b.innerGrade = d.text(f.innerGrade);
    b.innerDiameter = static_cast<int>(d.integer(f.innerDiameter));
    b.innerLength = d.money(f.innerLength);
  }
}

}  // namespace

void Hari_Sunpo(BeamRun& run) {
  HariSpan& s = run.currentSpan();
  const HariTori& t = run.tori;
  const HariDanmen& d = run.currentSection();
  SpanGeometry& g = run.currentGeometry();
  const std::size_t i = run.span;
  const bool firstSpan = i == 0, lastSpan = i + 1 == run.spans.size();
  const bool firstStorey = run.kaiCode == run.kaiCode1;
  const int k = run.kaiCode;
  const auto width = [&run](const std::string& letter, const std::string& mark, int storey) {
    return run.supports.width(letter, mark, storey).value_or(Currency());
  };

  // 1. End types and beam count.
  for (const std::size_t f : {HariSpan::field("端部タイプ左"), HariSpan::field("端部タイプ右")})
    if (s.text(f) == " ") s.setText(f, "A");
  const std::string& beams = s.text(HariSpan::field("梁数"));
  g.beams = blank(beams) ? 1 : checkedCount(beams, "梁数", run.where());

  const std::string& leftLetter = s.text(HariSpan::field("左端部指示"));
  const std::string& leftMark = s.text(HariSpan::field("左端部記号寸法"));
  const Currency leftValue = s.value(HariSpan::field("左端部記号寸法"));
  const Support leftSupport = supportOf(leftMark);
  const bool leftRecognised = leftSupport == Support::Beam || (leftSupport == Support::Column && columnLetter(leftLetter));

  // 3. Span length (needed by nothing before it, kept in the order of the rules).
  const std::string& length = s.text(HariSpan::field("スパン長"));
  // A span that is not a length (text, negative) stops the step rather than measuring 0 or less.
  const double longest = common::widthLimit(5);
  if (blank(length))
    common::fieldNumber(t.text(HariTori::field("スパン長")), "スパン長", 0, longest, run.where());
  else
    common::fieldNumber(length, "スパン長", 0, longest, run.where());
  g.spanLength = blank(length) ? t.value(HariTori::field("スパン長")) : s.value(HariSpan::field("スパン長"));

  // 4. Width of the support at the right end.
  const std::string& midLetter = s.text(HariSpan::field("梁間柱巾指示"));
  const std::string& midMark = s.text(HariSpan::field("梁間柱巾記号寸法"));
  const std::string& rightLetter = s.text(HariSpan::field("右端部指示"));
  const std::string& rightMark = s.text(HariSpan::field("右端部記号寸法"));
  if (midLetter != " ")
    g.supportWidth = width(midLetter, midMark, k);
  else if (!blank(midMark))
    g.supportWidth = s.value(HariSpan::field("梁間柱巾記号寸法"));
  else if (rightLetter != " ")
    g.supportWidth = width(rightLetter, rightMark, k);
  else if (t.text(HariTori::field("梁間柱巾指示")) != " ")
    g.supportWidth = width(t.text(HariTori::field("梁間柱巾指示")), t.text(HariTori::field("梁間柱巾記号寸法")), k);
  else
    g.supportWidth = t.value(HariTori::field("梁間柱巾記号寸法"));

  // 2. and 5. The left end: span 1 from its own instruction, later spans from the span before.
  if (!firstSpan) {
    const SpanGeometry& before = run.geometry[i - 1];
    g.leftDeduction = before.supportWidth - before.rightDeduction;
    g.leftSupportWidth = before.supportWidth;
  } else if (leftLetter == " ") {
    g.leftDeduction = leftValue;
    g.leftSupportWidth = t.value(HariTori::field("梁間柱巾記号寸法"));
  } else {
    const Currency w = width(leftLetter, leftMark, k);
    if (firstStorey) {
      g.leftDeduction = w / kTwo;
      run.firstStoreyWidths[static_cast<std::size_t>(widthKind(leftLetter, leftSupport))] = w;
    } else {
      const Currency first = run.firstStoreyWidths[static_cast<std::size_t>(widthKind(leftLetter, leftSupport))];
      g.leftDeduction = laterDeduction(leftLetter, leftRecognised ? leftSupport : Support::Other, w, first, true).value_or(leftValue);
    }
    // A support the lookup cannot name rests on nothing.
    g.leftSupportWidth = leftRecognised ? w : Currency();
  }

  // 6. The right end.
  if (rightLetter == " ") {
    if (blank(rightMark))
      g.rightDeduction = lastSpan ? Currency() : g.supportWidth / kTwo;
    else
      g.rightDeduction = s.value(HariSpan::field("右端部記号寸法"));
  } else if (firstStorey) {
    g.rightDeduction = width(rightLetter, rightMark, k) / kTwo;
  } else {
    const Support rightSupport = supportOf(rightMark);
    const bool recognised = rightSupport == Support::Beam || (rightSupport == Support::Column && columnLetter(rightLetter));
    g.rightDeduction = laterDeduction(rightLetter, recognised ? rightSupport : Support::Other, width(rightLetter, rightMark, k),
                                      width(rightLetter, rightMark, run.kaiCode1), false)
                           .value_or(s.value(HariSpan::field("右端部記号寸法")));
  }

  // 7. Clear span.
  g.clearSpan = g.spanLength - g.leftDeduction - g.rightDeduction;

  // 8. Slab and footing slab.
  const auto entryOf = [&](std::size_t spanField, std::size_t headerField) {
    return blank(s.text(spanField)) ? t.text(headerField) : s.text(spanField);
  };
  const std::string slabEntry = entryOf(HariSpan::field("スラブ記号厚"), HariTori::field("スラブ記号厚"));
  const std::string footEntry = entryOf(HariSpan::field("礎版記号厚"), HariTori::field("礎版記号厚"));
  const std::size_t row = static_cast<std::size_t>(k <= 1 ? 1 : k - 1);
  const std::string defaultMark = row <= run.settings.storeys.size() ? run.settings.storeys[row - 1].slabMark : std::string();
  std::tie(g.slab.joins, g.slab.sides) =
      joinSides(s.text(HariSpan::field("スラブ取合")), slabEntry, t.text(HariTori::field("スラブ取合")));
  slabOf(run, g.slab, 9, slabEntry, defaultMark, k <= 1 ? 2 : k);
  std::tie(g.footing.joins, g.footing.sides) =
      joinSides(s.text(HariSpan::field("礎版取合")), footEntry, t.text(HariTori::field("礎版取合")));
  slabOf(run, g.footing, 2, footEntry, std::string(), k);

  // 9. Haunch dimensions.
  struct EndFields {
    std::size_t type, h, i, j, k;           // span fields
    std::size_t headerH, headerI, headerJ, headerK;
  };
  const auto haunch = [&](const EndFields& f, Currency& h, Currency& iLen, Currency& j, Currency& kLen) {
    h = s.value(f.h), iLen = s.value(f.i), j = s.value(f.j), kLen = s.value(f.k);
    const std::string& type = s.text(f.type);
    const auto header = [&](std::size_t hf, Currency ifBlank) { return blank(t.text(hf)) ? ifBlank : t.value(hf); };
    if (type == "B" || type == "C") {
      if (blank(s.text(f.h))) h = header(f.headerH, d.money(type == "B" ? HariDanmen::field("ハンチ成") : HariDanmen::field("ハンチ巾")));
      if (blank(s.text(f.i))) iLen = header(f.headerI, d.money(HariDanmen::field("ハンチ長")));
    } else if (type == "D" || type == "E") {
      if (blank(s.text(f.h))) h = header(f.headerH, Currency());
      if (blank(s.text(f.i))) iLen = header(f.headerI, Currency());
      if (blank(s.text(f.j))) j = header(f.headerJ, Currency());
      if (blank(s.text(f.k))) kLen = header(f.headerK, Currency());
    }
  };
  haunch({HariSpan::field("端部タイプ左"), HariSpan::field("左端Ｈ"), HariSpan::field("左端Ｉ"), HariSpan::field("左端Ｊ"),
          HariSpan::field("左端Ｋ"), HariTori::field("左端Ｈ"), HariTori::field("左端Ｉ"), HariTori::field("左端Ｊ"),
          HariTori::field("左端Ｋ")},
         g.leftH, g.leftI, g.leftJ, g.leftK);
  haunch({HariSpan::field("端部タイプ右"), HariSpan::field("右端Ｈ"), HariSpan::field("右端Ｉ"), HariSpan::field("右端Ｊ"),
          HariSpan::field("右端Ｋ"), HariTori::field("右端Ｈ"), HariTori::field("右端Ｉ"), HariTori::field("右端Ｊ"),
          HariTori::field("右端Ｋ")},
         g.rightH, g.rightI, g.rightJ, g.rightK);

  // 10. Bars by position: which section end goes to which span end.
  SpanLayout& layout = run.layout[i];
  const std::string& list = s.text(HariSpan::field("リスト指示"));
  const char* ends[2] = {nullptr, nullptr};
  if (list == "1") ends[0] = "内端", ends[1] = "外端";
  else if (list == "2") ends[0] = "内端", ends[1] = "内端";
  else if (list == "3") ends[0] = "外端", ends[1] = "外端";
  else if (list == "4") ends[0] = "外端", ends[1] = "内端";
  else if (list == "0" || list == " ") {
    if (lastSpan && run.spans.size() >= 2) ends[0] = "内端", ends[1] = "外端";
    else ends[0] = "外端", ends[1] = "内端";
  }
  for (std::size_t p = 1; p <= 3; ++p) layout[p] = BarLayout{};  // an unknown choice takes no bars
  if (ends[0]) {
    layoutFrom(d, layout[1], ends[0], true, true);
    layoutFrom(d, layout[2], "中央", true, true);
    layoutFrom(d, layout[3], ends[1], true, true);
  }

  // 11. Free ends carry no end bars.
  if (s.text(HariSpan::field("端部タイプ左")) == "F") {
    layout[1].mainBars.fill(0);
    layoutFrom(d, layout[2], "中央", true, false);
    layoutFrom(d, layout[3], "外端", true, false);
  }
  if (s.text(HariSpan::field("端部タイプ右")) == "F") {
    layoutFrom(d, layout[1], "外端", true, false);
    layoutFrom(d, layout[2], "中央", true, false);
    layout[3].mainBars.fill(0);
  }

  // 12. Stirrup forms.
  for (std::size_t p = 1; p <= 3; ++p) {
    BarLayout& b = layout[p];
    if (b.form == 2 || b.form == 3 || b.form == 4) b.count = 0;
    if (b.form != 5) b.welds = 0;
  }

  // 13. The bars running on from the neighbours.
  Renzokukin_Set(run);
}

void Renzokukin_Set(BeamRun& run) {
  const std::size_t i = run.span;
  const std::size_t count = run.spans.size();
  SpanLayout& layout = run.layout[i];
  // Which layers of kMainBarNames are top bars (the others are bottom bars), and the bar kind
  // (主筋１, 主筋２) of each.
  const auto top = [](std::size_t layer) { return layer % 6 < 3; };
  const auto kindOf = [](std::size_t layer) { return layer < 6 ? 0 : 1; };
  const std::size_t grade[2] = {HariDanmen::field("主筋１材種"), HariDanmen::field("主筋２材種")};
  const std::size_t diameter[2] = {HariDanmen::field("主筋１径"), HariDanmen::field("主筋２径")};
  const Currency tenth = Currency::parse("0.1");

  // The counts running through the support between span `self` and span `other`: the anchorage
  // instruction of the span left of the support, and the part of the neighbour's section next
  // to it; nothing (all 0) for an instruction or a part choice without a meaning.
  const auto through = [&](std::size_t self, std::size_t other, const std::string& anchor, const char* part, bool neighbourFree) {
    std::array<int, 12> bars{};
    if (!part) return bars;
    bool topRuns = true, bottomRuns = true;
    if (anchor == "1") topRuns = false;
    else if (anchor == "2") bottomRuns = false;
    else if (anchor == "3") topRuns = bottomRuns = false;
    else if (anchor == "0" || anchor == " ") {
      Currency diff = run.sections[self].money(HariDanmen::field("梁成")) - run.sections[other].money(HariDanmen::field("梁成"));
      if (diff < Currency()) diff = Currency() - diff;
      if (diff > tenth) bottomRuns = false;
    } else {
      return bars;
    }
    if (neighbourFree) return bars;
    const HariDanmen& a = run.sections[self];
    const HariDanmen& b = run.sections[other];
    bool sameBar[2];
    for (int k = 0; k < 2; ++k) sameBar[k] = a.text(grade[k]) == b.text(grade[k]) && a.integer(diameter[k]) == b.integer(diameter[k]);
    const PartFields& f = partFields(part);
    for (std::size_t layer = 0; layer < 12; ++layer)
      if ((top(layer) ? topRuns : bottomRuns) && sameBar[kindOf(layer)]) bars[layer] = static_cast<int>(b.integer(f.mainBars[layer]));
    return bars;
  };

  layout[0].mainBars.fill(0);
  layout[4].mainBars.fill(0);
  if (run.tori.beamCount == 1) return;
  if (i > 0) {
    const HariSpan& before = run.spans[i - 1];
    const std::string& list = before.text(HariSpan::field("リスト指示"));
    const char* part = list == "1" || list == "3" ? "外端" : list == "0" || list == " " || list == "2" || list == "4" ? "内端" : nullptr;
    layout[0].mainBars = through(i, i - 1, before.text(HariSpan::field("アンカー指示")), part,
                                 before.text(HariSpan::field("端部タイプ右")) == "F");
  }
  if (i + 1 < count) {
    const HariSpan& after = run.spans[i + 1];
    const std::string& list = after.text(HariSpan::field("リスト指示"));
    const char* part = nullptr;
    if (list == "1" || list == "2") part = "内端";
    else if (list == "3" || list == "4") part = "外端";
    else if (list == "0" || list == " ") part = i + 2 == count ? "内端" : "外端";
    layout[4].mainBars = through(i, i + 1, run.currentSpan().text(HariSpan::field("アンカー指示")), part,
                                 after.text(HariSpan::field("端部タイプ左")) == "F");
  }
}

SpanSteps builtSpanSteps() {
  SpanSteps s;
  s.geometry = &Hari_Sunpo;
  s.concrete = &Hari_Concrete;
  s.formwork = &Hari_Katawaku;
  s.derived = &Hari_Hasei;
  s.endFormwork = &Hari_Koguchi;
  s.rebarStands = &TekkinKadai_Keisan;
  s.hairpins = &Kanzashi_Keisan;
  s.highPlace = &Kousyo_Keisan;
  return s;
}

}  // namespace estimator::calc::beam
