#pragma once
// Report layouts as data: a page of A4 landscape paper in twips (1/1440 inch), four named
// margins, and the three sections every report has (page header, detail, page footer), each
// with a height and its named controls: texts (a box with font, size and alignment) and lines
// (two end points, solid or dotted). Builders address controls by name and change their text,
// visibility, position and size while a report runs; the layout itself stays as read.
//
// The file form, one item a line ("#" starts a comment, blank lines are skipped):
//
//   layout 部位別集計表               the document name
//   paper A4 landscape                the only paper the reports use
//   width 15421                       the layout's printable width
//   lines 37                          detail lines a page holds (LinesPerPage)
//   margin bottom 907                 the four margins, by name
//   margin left 1134
//   margin right 283
//   margin top 283
//   section PageHeader 1960           a section and its height; controls follow it
//   text ActHead 0 0 6000 300 size=12 align=left font=ＭＳ 明朝 [hidden] [text=...]
//   line PH_LH_Top 0 1027 15421 1027 style=solid weight=1 [hidden]
//   section Detail 226
//   section PageFooter 480
//
// A text's four numbers are left, top, width and height; a line's are x1, y1, x2, y2; both are
// relative to the section's top-left corner (the left margin, the section's place on the page).
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform::report::core {

inline constexpr int kA4LandscapeWidth = 16838;   // twips
inline constexpr int kA4LandscapeHeight = 11906;  // twips
inline constexpr std::string_view kDefaultFont = "ＭＳ 明朝";

enum class Align { Left, Center, Right };
enum class LineStyle { Solid, Dotted };
enum class SectionKind { PageHeader, Detail, PageFooter };
inline constexpr int kSectionCount = 3;

struct Margins {
  int bottom = 0, left = 0, right = 0, top = 0;
};

struct TextControl {
  std::string name;
  int left = 0, top = 0, width = 0, height = 0;
  std::string font{kDefaultFont};
  double size = 9;  // points
  Align align = Align::Left;
  bool visible = true;
  std::string text;
};

struct LineControl {
  std::string name;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  LineStyle style = LineStyle::Solid;
  int weight = 1;  // pen width in points; 0 is the thinnest the device draws
  bool visible = true;
};

struct Section {
  SectionKind kind = SectionKind::Detail;
  int height = 0;
  std::vector<TextControl> texts;
  std::vector<LineControl> lines;
};

struct Layout {
  std::string name;
  int width = 0;         // printable width of the layout
  int linesPerPage = 0;  // 0 when the layout does not say
  Margins margins;
  std::array<Section, kSectionCount> sections{
      Section{SectionKind::PageHeader, 0, {}, {}}, Section{SectionKind::Detail, 0, {}, {}},
      Section{SectionKind::PageFooter, 0, {}, {}}};

  Section& section(SectionKind k) { return sections[static_cast<int>(k)]; }
  const Section& section(SectionKind k) const { return sections[static_cast<int>(k)]; }
};

// A layout text that cannot be read: what() names the layout's source and the line.
class LayoutError : public std::runtime_error {
 public:
  LayoutError(const std::string& source, int line, const std::string& problem);
  int line() const { return line_; }

 private:
  int line_;
};

// Reads a layout. source names it in errors. Every control name is unique within the layout;
// every margin and every section is given exactly once.
Layout parseLayout(std::string_view text, const std::string& source);

// What keeps a layout from fitting its page: the width against the side margins, every control
// inside its section and the layout's width, and the page header, linesPerPage detail lines and
// the page footer against the height between the top and bottom margins. linesPerPage < 0 takes
// the layout's own. Empty when it fits.
std::vector<std::string> fitProblems(const Layout& layout, int linesPerPage = -1);

std::string_view sectionName(SectionKind k);

}  // namespace platform::report::core
