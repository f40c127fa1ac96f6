/*
 * Builds the pieces of a layout text as plain strings: head, page header, page footer, repeated
 * columns and ruled table heads. The functions share no state, so a caller fixes the order of the
 * text by the way it joins the results. The heads, sections and rules end in a newline, which lets
 * the next piece start on a fresh line; repeatColumns passes on whatever ending its template has.
 */
#include "estimator/output/reports/layout_text.h"

#include <cstdlib>

namespace estimator::output::reports {

std::string layoutHead(std::string_view comment, std::string_view name, int lines, int marginTop, int marginBottom) {
  return "# " + std::string(comment) + "\nlayout " + std::string(name) + "\npaper A4 landscape\nwidth 15421\nlines " + std::to_string(lines) +
         "\nmargin bottom " + std::to_string(marginBottom) + "\nmargin left 1134\nmargin right 283\nmargin top " + std::to_string(marginTop) + "\n";
}

std::string pageHeaderSection(int height, int pageNoLeft) {
  return "section PageHeader " + std::to_string(height) +
         "\n"
         "text ActHead 0 60 5600 330 size=12\n"
         "text ActTitle 5200 60 5600 300 size=10 align=center\n"
         "text ActToday 10900 60 2500 300 size=9 align=right\n"
         "text ActPage " +
         std::to_string(pageNoLeft) + " 60 1900 300 size=9 align=right\n";
}

std::string ratioHeaderSection(int height) {
  return "section PageHeader " + std::to_string(height) +
         "\n"
         "text ActHead 354 0 5600 330 size=12\n"
         "text ActTitle 30 220 11100 300 size=10 align=center\n"
         "text ActToday 11895 225 1800 300 size=9 align=right\n"
         "text ActPage 13725 225 1900 300 size=9 align=right\n";
}

std::string pageFooterSection(int height) {
  return "section PageFooter " + std::to_string(height) +
         "\n"
         "text ActFooterFileName 0 60 6000 300 size=9 hidden\n"
         "text ActFooterPage 13725 60 1600 300 size=9 hidden\n";
}

// Copies the template once per column and swaps the fields in braces as it goes. With stride 1344
// the third column has column = 2, so "{n}" becomes 3 and "{+1194}" becomes 1194 + 2688 = 3882. A
// field other than "n" needs at least its sign, as its first character is dropped before the
// number is read; a count of zero gives an empty text.
std::string repeatColumns(std::string_view lines, int count, int stride) {
  std::string text;
  for (int column = 0; column < count; ++column) {
    std::size_t at = 0;
    while (at < lines.size()) {
      const std::size_t open = lines.find('{', at);
      if (open == std::string_view::npos) {
        text.append(lines.substr(at));
        break;
      }
      text.append(lines.substr(at, open - at));
      const std::size_t close = lines.find('}', open);
      if (close == std::string_view::npos) {  // not a field: the text as it stands
        text.append(lines.substr(open));
        break;
      }
      const std::string_view field = lines.substr(open + 1, close - open - 1);
      if (field == "n")
        text.append(std::to_string(column + 1));
      else  // "+X"
        text.append(std::to_string(std::atoi(std::string(field.substr(1)).c_str()) + column * stride));
      at = close + 1;
    }
  }
  return text;
}

std::string verticalRules(std::string_view prefix, int first, std::initializer_list<int> xs, int top, int bottom) {
  std::string text;
  int n = first;
  for (const int x : xs) {
    const std::string at = std::to_string(x);
    text += "line " + std::string(prefix) + std::to_string(n++) + " " + at + " " + std::to_string(top) + " " + at + " " + std::to_string(bottom) +
            " style=solid weight=1\n";
  }
  return text;
}

std::string headColumns(int top, int bottom, int captionTop, std::initializer_list<HeadColumn> columns, int right,
                        std::string_view lastRule) {
  const auto rule = [&](const std::string& name, int x) {
    const std::string at = std::to_string(x);
    return "line " + name + " " + at + " " + std::to_string(top) + " " + at + " " + std::to_string(bottom) + " style=solid weight=1\n";
  };
  std::string text;
  int n = 0;
  for (auto c = columns.begin(); c != columns.end(); ++c, ++n) {
    const int next = c + 1 != columns.end() ? (c + 1)->x : right;
    // 30 twips are kept free on both sides, hence 60 off the distance to the next rule: columns at
    // 0 and 420 give a caption 360 wide, from 30 to 390.
    const int width = c->width != 0 ? c->width : next - c->x - 60;
    text += rule("PH_LV" + std::to_string(n), c->x) + "text Label" + std::to_string(n + 1) + " " + std::to_string(c->x + 30) + " " +
            std::to_string(captionTop) + " " + std::to_string(width) + " 220 size=9 align=center text=" + c->caption + "\n";
  }
  // After the loop n is the number of columns, so the closing rule takes the next free number:
  // eight columns leave PH_LV8.
  return text + rule(lastRule.empty() ? "PH_LV" + std::to_string(n) : std::string(lastRule), right);
}

}  // namespace estimator::output::reports
