/*
 * Turns the text form of a layout into a Layout and checks whether a layout fits its page.
 * parseLayout goes through the text once, line by line: words splits a line into items, the first
 * item picks the branch, and number and real convert the values. Controls go to the section opened
 * last, so the order of lines matters there. The first problem stops the reading with a
 * LayoutError, whereas fitProblems collects all it finds and throws nothing itself for a layout
 * that does not fit.
 */
#include "platform/report/core/layout.h"

#include <charconv>
#include <set>

namespace platform::report::core {

LayoutError::LayoutError(const std::string& source, int line, const std::string& problem)
    : std::runtime_error(source + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " +
                         problem),
      line_(line) {}

// parseLayout compares section items with these names, so changing one changes the file form as
// well as the messages.
std::string_view sectionName(SectionKind k) {
  switch (k) {
    case SectionKind::PageHeader: return "PageHeader";
    case SectionKind::Detail: return "Detail";
    case SectionKind::PageFooter: return "PageFooter";
  }
  return "";
}

namespace {

// Dropping the carriage return lets files with CRLF line ends read the same as those with LF.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Splits at blanks; an option "key=value" whose value is the last option may hold blanks
// (font=ＭＳ 明朝, text=...): everything from "font=" or "text=" up to the next " key=" belongs
// to the value.
std::vector<std::string> words(std::string_view line) {
  // Example: "size=12 font=ＭＳ 明朝 hidden" gives three words, "size=12", "font=ＭＳ 明朝" and "hidden".
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    std::string w(line.substr(i, j - i));
    if (w.rfind("font=", 0) == 0 || w.rfind("text=", 0) == 0) {
      // run on until the next word that is an option or a flag of its own
      std::size_t k = j;
      while (k < line.size()) {
        std::size_t a = k;
        while (a < line.size() && (line[a] == ' ' || line[a] == '\t')) ++a;
        std::size_t b = a;
        while (b < line.size() && line[b] != ' ' && line[b] != '\t') ++b;
        const std::string_view next = line.substr(a, b - a);
        // A value therefore cannot hold a later word with "=" in it, nor the separate word
        // "hidden": each starts an option of its own.
        if (next.empty() || next.find('=') != std::string_view::npos || next == "hidden") break;
        k = b;
      }
      // Blanks inside the value stay exactly as written; those before the next option are cut off.
      w = std::string(trim(line.substr(i, k - i)));
      j = k;
    }
    out.push_back(std::move(w));
    i = j;
  }
  return out;
}

// The whole word has to be used up, so "12a", "1.5", an empty word and a value too large for int
// are all refused. A minus sign is accepted, and callers that need a range test it themselves.
int number(const std::string& w, const std::string& src, int line) {
  int v = 0;
  const auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  if (ec != std::errc() || p != w.data() + w.size()) throw LayoutError(src, line, "not a whole number: " + w);
  return v;
}

// Zero and negative values are refused here, unlike in number.
double real(const std::string& w, const std::string& src, int line) {
  double v = 0;
  const auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  if (ec != std::errc() || p != w.data() + w.size() || v <= 0) throw LayoutError(src, line, "not a size: " + w);
  return v;
}

}  // namespace

Layout parseLayout(std::string_view text, const std::string& src) {
  Layout layout;
  bool haveName = false, havePaper = false, haveWidth = false;
  // names covers texts and lines of all sections together, because ReportRun looks a control up by
  // name alone across the sections.
  std::set<std::string> margins, names;
  std::array<bool, kSectionCount> seen{};
  Section* current = nullptr;
  int lineNo = 0;
  std::size_t pos = 0;
  // The position may equal the size, so an empty text still passes through once and a final line
  // without a newline is read. The tests of end against the size leave the loop after the last
  // line.
  while (pos <= text.size()) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view line = trim(text.substr(pos, end - pos));
    pos = end + 1;
    ++lineNo;
    if (line.empty() || line.front() == '#') {
      if (end == text.size()) break;
      continue;
    }
    const std::vector<std::string> w = words(line);
    // There is at least one word, since the trimmed line is not empty and starts with a character
    // that is no blank.
    const std::string& head = w[0];
    // The count includes the leading item: need(6) stands for the item, the control's name and its
    // four numbers. It has to come before the first use of those words.
    auto need = [&](std::size_t n) {
      if (w.size() < n) throw LayoutError(src, lineNo, "too few items for " + head);
    };
    if (head == "layout") {
      need(2);
      // Taken from the line and not from the words, so the name may hold blanks; 6 is the length
      // of "layout".
      layout.name = std::string(trim(line.substr(6)));
      haveName = true;
    } else if (head == "paper") {
      if (w.size() != 3 || w[1] != "A4" || w[2] != "landscape")
        throw LayoutError(src, lineNo, "the paper is A4 landscape");
      havePaper = true;
    } else if (head == "width") {
      need(2);
      layout.width = number(w[1], src, lineNo);
      haveWidth = true;
    } else if (head == "lines") {
      need(2);
      layout.linesPerPage = number(w[1], src, lineNo);
    } else if (head == "margin") {
      need(3);
      int* m = w[1] == "bottom" ? &layout.margins.bottom
               : w[1] == "left" ? &layout.margins.left
               : w[1] == "right" ? &layout.margins.right
               : w[1] == "top"   ? &layout.margins.top
                                 : nullptr;
      if (!m) throw LayoutError(src, lineNo, "no margin named " + w[1]);
      if (!margins.insert(w[1]).second) throw LayoutError(src, lineNo, "margin " + w[1] + " given twice");
      *m = number(w[2], src, lineNo);
      if (*m < 0) throw LayoutError(src, lineNo, "a margin is not negative");
    } else if (head == "section") {
      need(3);
      int k = -1;
      // The index found is the SectionKind's value, which is also the section's place in
      // layout.sections.
      for (int i = 0; i < kSectionCount; ++i)
        if (w[1] == sectionName(static_cast<SectionKind>(i))) k = i;
      if (k < 0) throw LayoutError(src, lineNo, "no section named " + w[1]);
      if (seen[k]) throw LayoutError(src, lineNo, "section " + w[1] + " given twice");
      seen[k] = true;
      // The sections are a fixed array, so this pointer stays good while controls are added to
      // them.
      current = &layout.sections[k];
      current->height = number(w[2], src, lineNo);
    } else if (head == "text" || head == "line") {
      if (!current) throw LayoutError(src, lineNo, "a control before any section");
      need(6);
      if (!names.insert(w[1]).second) throw LayoutError(src, lineNo, "control " + w[1] + " given twice");
      const int a = number(w[2], src, lineNo), b = number(w[3], src, lineNo),
                c = number(w[4], src, lineNo), d = number(w[5], src, lineNo);
      // Both kinds are filled from the same four numbers and only the one that head names is kept;
      // "hidden" can thus be handled once for both.
      TextControl t;
      t.name = w[1];
      t.left = a, t.top = b, t.width = c, t.height = d;
      LineControl l;
      l.name = w[1];
      l.x1 = a, l.y1 = b, l.x2 = c, l.y2 = d;
      for (std::size_t i = 6; i < w.size(); ++i) {
        const std::string& o = w[i];
        const std::size_t eq = o.find('=');
        // Without "=" the key is the whole word and the value is empty, so a bare "size" fails in
        // real.
        const std::string key = o.substr(0, eq);
        const std::string value = eq == std::string::npos ? std::string() : o.substr(eq + 1);
        if (o == "hidden") {
          t.visible = l.visible = false;
        } else if (head == "text" && key == "size") {
          t.size = real(value, src, lineNo);
        } else if (head == "text" && key == "font") {
          t.font = value;
        } else if (head == "text" && key == "text") {
          t.text = value;
        } else if (head == "text" && key == "align") {
          if (value == "left") t.align = Align::Left;
          else if (value == "center") t.align = Align::Center;
          else if (value == "right") t.align = Align::Right;
          else throw LayoutError(src, lineNo, "no alignment " + value);
        } else if (head == "line" && key == "style") {
          if (value == "solid") l.style = LineStyle::Solid;
          else if (value == "dotted") l.style = LineStyle::Dotted;
          else throw LayoutError(src, lineNo, "no line style " + value);
        } else if (head == "line" && key == "weight") {
          l.weight = number(value, src, lineNo);
        } else {
          throw LayoutError(src, lineNo, "unknown option " + o);
        }
      }
      if (head == "text") {
        // Lines get no such test: a horizontal one has equal y values, and its end points may come
        // in either order.
        if (t.width <= 0 || t.height <= 0) throw LayoutError(src, lineNo, "a text box has a size");
        current->texts.push_back(std::move(t));
      } else {
        current->lines.push_back(std::move(l));
      }
    } else {
      throw LayoutError(src, lineNo, "unknown item " + head);
    }
    if (end == text.size()) break;
  }
  if (!haveName) throw LayoutError(src, 0, "no layout name");
  if (!havePaper) throw LayoutError(src, 0, "no paper");
  if (!haveWidth) throw LayoutError(src, 0, "no width");
  // Only the four known names get into the set, and none twice, so a size of 4 means that all are
  // there.
  if (margins.size() != 4) throw LayoutError(src, 0, "the four margins bottom, left, right and top are given");
  for (int i = 0; i < kSectionCount; ++i)
    if (!seen[i]) throw LayoutError(src, 0, "no section " + std::string(sectionName(static_cast<SectionKind>(i))));
  return layout;
}

std::vector<std::string> fitProblems(const Layout& layout, int linesPerPage) {
  std::vector<std::string> out;
  const int lines = linesPerPage < 0 ? layout.linesPerPage : linesPerPage;
  const Margins& m = layout.margins;
  // With side margins of 1134 and 283 this is 16838 - 1134 - 283 = 15421; a layout of just that
  // width fits.
  const int across = kA4LandscapeWidth - m.left - m.right;
  if (layout.width > across)
    out.push_back(layout.name + ": width " + std::to_string(layout.width) + " > " + std::to_string(across) +
                  " between the side margins");
  const int down = kA4LandscapeHeight - m.top - m.bottom;
  // Uses the heights as read from the layout; what a builder changes during a run is not seen
  // here. Example: a header of 1960, 36 lines of 226 and a footer of 480 use 10576.
  const int used = layout.section(SectionKind::PageHeader).height +
                   lines * layout.section(SectionKind::Detail).height +
                   layout.section(SectionKind::PageFooter).height;
  if (used > down)
    out.push_back(layout.name + ": header + " + std::to_string(lines) + " lines + footer = " + std::to_string(used) +
                  " > " + std::to_string(down) + " between the top and bottom margins");
  // Hidden controls are checked as well, and touching an edge of the section is allowed.
  for (const Section& s : layout.sections) {
    const std::string where = layout.name + " " + std::string(sectionName(s.kind)) + " ";
    for (const TextControl& t : s.texts)
      if (t.left < 0 || t.top < 0 || t.left + t.width > layout.width || t.top + t.height > s.height)
        out.push_back(where + t.name + " outside its section");
    // The smaller and larger of the two ends are compared, since a line may run in either
    // direction.
    for (const LineControl& l : s.lines)
      if (std::min(l.x1, l.x2) < 0 || std::max(l.x1, l.x2) > layout.width || std::min(l.y1, l.y2) < 0 ||
          std::max(l.y1, l.y2) > s.height)
        out.push_back(where + l.name + " outside its section");
  }
  return out;
}

}  // namespace platform::report::core
