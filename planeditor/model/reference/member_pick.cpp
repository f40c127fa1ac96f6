#include "planeditor/model/reference/member_pick.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "planeditor/model/reference/conversion_tables.h"
#include "planeditor/model/member/records.h"
#include "planeditor/model/reference/column_outlines.h"
#include "planeditor/model/sections.h"
#include "platform/cad/geom.h"

namespace planeditor::model::reference {

// Footings pick lines and polylines; a sample colour equal to entry 12's is complemented; single
// picks in colour 15; a sample pick on nothing opens the screen again.
const PickKind kFootingPick{{2, 5}, false, member::kFoundation, 0, false, true, 12, 15, true};
// Columns pick lines, polylines, arcs and circles, shown in colour 15 however picked; a sample
// pick on nothing opens the screen again without a word; an area that takes nothing is told as
// information.
const PickKind kColumnPick{{2, 5, 4, 3}, false, member::kPillar, 0, false, true, 0, 15, false, false, 15, -1, true};

namespace {


bool sameNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string wholeText(double v) { return sizeText(platform::cad::geom::roundHalfEven(v)); }

}  // namespace

double sizeValue(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  return end == begin || !std::isfinite(v) ? 0 : v;
}

std::string memberSectionLine(int memberKind, const start::SectionEntry& e) {
  std::string s = e.kindCode + e.mark + " " + sizeText(entrySize(e, 0)) + "×" + sizeText(entrySize(e, 2));
  if (e.type > 4) {
    s += "×" + sizeText(entrySize(e, 1));
    if (memberKind != member::kFoundation || e.type != 9) s += "×" + sizeText(entrySize(e, 3));
  }
  return s;
}

MemberPickForm newMemberPickForm(const EditorContext& context, PickFrameForm frame, int memberKind) {
  MemberPickForm f;
  f.frame = std::move(frame);
  f.memberKind = memberKind;
  const auto list = sectionListOfKind(memberKind);
  if (list)
    for (const start::SectionEntry& e : context.data.sections[static_cast<std::size_t>(*list)]) {
      if (e.floorIdx != context.curFlr) continue;
      f.sections.push_back(memberSectionLine(memberKind, e));
      f.sectionKeys.emplace_back(e.kindCode, e.mark);
    }
  if (memberKind == member::kPillar) {
    const auto [x, y] = columnSizeDefaults(context.data, context.curFlr);
    f.sizes[1] = wholeText(x);
    f.sizes[3] = wholeText(y);
  }
  return f;
}

void fillMemberForm(MemberPickForm& form, const MemberChoices& kept) {
  if (form.memberKind == member::kPillar)
    for (std::size_t i = 0; i < 4; ++i)
      if (kept.sizes[i] > 0) form.sizes[i] = wholeText(kept.sizes[i]);
  form.sectionLine = 0;
  for (std::size_t i = 0; i < form.sections.size(); ++i)
    if (sameNoCase(form.sections[i], kept.sectionText)) {
      form.sectionLine = static_cast<int>(i);
      break;
    }
  form.pattern = std::clamp(kept.pattern, 0, 2);
  form.noUndefined = false;
}

void fillMemberFormStored(MemberPickForm& form, const StoredMemberChoices& stored, bool frameWhole) {
  if (form.memberKind == member::kPillar) {
    double sum = 0;
    for (const double v : stored.sizes) sum += v;
    if (sum < 1) return;
    for (std::size_t i = 0; i < 4; ++i) form.sizes[i] = sizeText(stored.sizes[i]);
  }
  if (!frameWhole) return;
  const bool lineKnown = stored.sectionLine >= 0 &&
                         static_cast<std::size_t>(stored.sectionLine) < std::max<std::size_t>(form.sections.size(), 1);
  const bool patternKnown = stored.pattern >= 0 && stored.pattern <= 2;
  // The footing screen takes the section line before the pattern, the column screen after it: a
  // line the storey lacks leaves the footing's pattern at "自動".
  if (form.memberKind == member::kFoundation) {
    if (!lineKnown) return;
    form.sectionLine = stored.sectionLine;
    if (!patternKnown) return;
    form.pattern = stored.pattern;
  } else {
    if (!patternKnown) return;
    form.pattern = stored.pattern;
    if (!lineKnown) return;
    form.sectionLine = stored.sectionLine;
  }
  form.noUndefined = stored.noUndefined == 1;
  if (form.noUndefined && form.pattern == 2) form.pattern = 0;
}

MemberChoices readMemberForm(const EditorContext& context, const MemberPickForm& form) {
  MemberChoices c;
  c.pattern = form.pattern;
  c.sectionLine = form.sectionLine;
  c.noUndefined = form.noUndefined;
  for (std::size_t i = 0; i < 4; ++i) c.sizes[i] = sizeValue(form.sizes[i]);
  if (form.sectionLine >= 0 && static_cast<std::size_t>(form.sectionLine) < form.sections.size()) {
    const auto& [code, mark] = form.sectionKeys[static_cast<std::size_t>(form.sectionLine)];
    c.sectionText = form.sections[static_cast<std::size_t>(form.sectionLine)];
    c.chosen = spListSearch(context.data, form.memberKind, context.curFlr, code, mark).value_or(-1);
  }
  return c;
}

std::optional<std::string> checkMemberForm(const MemberPickForm& form) {
  if (form.memberKind == member::kPillar)
    for (const std::string& s : form.sizes)
      if (s.find_first_not_of(' ') == std::string::npos) return std::string(kEmptySize);
  if (form.pattern == 1 && (form.sectionLine < 0 || static_cast<std::size_t>(form.sectionLine) >= form.sections.size()))
    return std::string(kKeepFailed);
  return std::nullopt;
}

}  // namespace planeditor::model::reference
