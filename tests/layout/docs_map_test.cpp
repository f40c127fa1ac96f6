// The documents stay findable and true to the tree: docs/README.md lists every document of docs/
// once (an entry "- name.md: ..."), and every project path a document names is there. A path may
// name a file without its ending (estimator/standards/standards_record for its .h and .cpp) or
// the start of a family of names (tests/fixtures/screens/offscreen_); build outputs are named
// under build/, which the check leaves alone. And neither a document nor a comment of the
// program's sources calls a thing missing but for the gaps README's "What it does not do" lists.
// A table takes in no text after it and no row broken over lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot(VUDADI_SOURCE_DIR);

std::vector<std::string> linesOf(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// As it stands, or as the start of a name in its folder.
bool pathExists(const std::string& path) {
  const fs::path p = kRoot / path;
  if (fs::exists(p)) return true;
  const fs::path folder = p.parent_path();
  if (!fs::is_directory(folder)) return false;
  const std::string stem = p.filename().string();
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(stem)) return true;
  return false;
}

std::vector<fs::path> documents() {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(kRoot / "docs"))
    if (entry.path().extension() == ".md") out.push_back(entry.path());
  out.push_back(kRoot / "README.md");
  out.push_back(kRoot / "estimator/data/README.md");
  return out;
}

TEST(DocsMap, ListsEveryDocumentOnce) {
  std::map<std::string, int> listed;
  const std::regex entry(R"(^- ([^\s:,]+\.md):)");
  for (const std::string& line : linesOf(kRoot / "docs/README.md")) {
    std::smatch m;
    if (std::regex_search(line, m, entry)) ++listed[m[1].str()];
  }
  for (const auto& [name, count] : listed) {
    EXPECT_EQ(count, 1) << name << " is listed " << count << " times";
    EXPECT_TRUE(fs::exists(kRoot / "docs" / name)) << "the map lists " << name << ", which is not there";
  }
  for (const auto& entry : fs::directory_iterator(kRoot / "docs")) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".md" || name == "README.md") continue;
    EXPECT_TRUE(listed.count(name)) << "docs/README.md does not list " << name;
  }
}

TEST(DocsMap, EveryPathADocumentNamesIsThere) {
  // A path of the tree: one of its top folders, then at least one more part.
  const std::regex path(
      R"((?:^|[^\w./-])((?:estimator|planeditor|platform|ui|view3d|tests|bench|scripts|docs|cmake)/[\w./-]*[\w/]))");
  for (const fs::path& doc : documents()) {
    const auto lines = linesOf(doc);
    for (std::size_t i = 0; i < lines.size(); ++i)
      for (std::sregex_iterator it(lines[i].begin(), lines[i].end(), path), end; it != end; ++it) {
        std::string p = (*it)[1].str();
        while (!p.empty() && p.back() == '.') p.pop_back();
        EXPECT_TRUE(pathExists(p)) << fs::relative(doc, kRoot).string() << ":" << i + 1 << " names " << p
                                   << ", which is not in the tree";
      }
  }
}

// Lines (1-based) of a document where a table takes in what is not its own, with why. A table
// is a row ("| ... |") with its rule under it ("|---|---|") and the rows that follow; it goes on
// until a blank line or the start of another block (a heading, a list item, a quote, a code
// block), so a line of text right after a row is drawn as another row and a row broken over
// lines draws its end as rows of their own. Each row stands on one line and closes with "|";
// text after a table stands a blank line below it. Code blocks (```) hold no tables.
std::vector<std::pair<std::size_t, std::string>> tableFaults(const std::vector<std::string>& lines) {
  const std::regex rule(R"(^\|(\s*:?-+:?\s*\|)+\s*$)");
  const std::regex block(R"(^(#|[-*+>] |\d+[.)] |```|~~~))");
  const auto left = [](const std::string& l) {
    const std::size_t b = l.find_first_not_of(" \t");
    return b == std::string::npos ? std::string() : l.substr(b);
  };
  const auto closes = [](const std::string& l) {
    const std::size_t e = l.find_last_not_of(" \t");
    return e != std::string::npos && l[e] == '|';
  };
  std::vector<std::pair<std::size_t, std::string>> out;
  bool code = false, table = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string line = left(lines[i]);
    if (line.starts_with("```") || line.starts_with("~~~")) {
      code = !code;
      table = false;
      continue;
    }
    if (code) continue;
    if (!table) {
      table = line.starts_with("|") && i + 1 < lines.size() && std::regex_match(left(lines[i + 1]), rule);
      if (table && !closes(line)) out.emplace_back(i + 1, "a table's heading row does not close with |");
      continue;
    }
    if (line.empty() || std::regex_search(line, block)) {
      table = false;
      --i;  // a block after it may open with a table of its own
    } else if (!line.starts_with("|")) {
      out.emplace_back(i + 1, "text right after a table row is drawn as a row of the table: a blank line goes before it");
      table = false;
    } else if (!closes(line)) {
      out.emplace_back(i + 1, "a table row that does not close with | (broken over lines?)");
    }
  }
  return out;
}

TEST(DocsMap, NoTableTakesInTheTextAfterIt) {
  for (const fs::path& doc : documents())
    for (const auto& [line, why] : tableFaults(linesOf(doc)))
      ADD_FAILURE() << fs::relative(doc, kRoot).string() << ":" << line << ": " << why;
}

TEST(DocsMap, ATableRowFollowedByTextOrBrokenOverLinesIsCaught) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::size_t> caught;
  } const cases[] = {
      {"a table, then a blank line", {"| a | b |", "|---|---|", "| 1 | 2 |", "", "Text."}, {}},
      {"text right after the last row", {"| a | b |", "|---|---|", "| 1 | 2 |", "Text that would be a row."}, {4}},
      {"text right after the rule", {"| a |", "|---|", "Text."}, {3}},
      {"a row broken over three lines", {"| a | b |", "|---|---|", "| 1 | two", "lines on", "and done |", ""}, {3, 4}},
      {"a row that does not close", {"| a | b |", "|---|:---:|", "| 1 | 2", ""}, {3}},
      {"a heading row that does not close", {"| a | b", "|---|---|", "| 1 | 2 |"}, {1}},
      {"a table indented in a list", {"- item", "  | a |", "  |---|", "  | 1 |", "  text"}, {5}},
      {"a table in a code block", {"```", "| a |", "|---|", "| 1 |", "text", "```"}, {}},
      {"a bar in a sentence, no rule", {"| not a table", "text"}, {}},
      {"two tables, a blank line apart", {"| a |", "|---|", "| 1 |", "", "| b |", "|---|", "| 2 |"}, {}},
      // another block ends a table as a blank line does
      {"a list item after a table in a list", {"- item", "  | a |", "  |---|", "  | 1 |", "- next item"}, {}},
      {"a heading after a table", {"| a |", "|---|", "| 1 |", "## Next"}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::size_t> caught;
    for (const auto& [line, why] : tableFaults(c.lines)) caught.push_back(line);
    EXPECT_EQ(caught, c.caught) << c.name;
  }
}

// The gaps README lists, each by a mark its bullet holds and a document names wherever it calls
// that thing not built. A gap closed leaves the table with its bullet.
const std::vector<std::string> kGapMarks = {".jwc", ".Q22", "component"};

// The bullets of README's "What it does not do", each with its continuation lines.
std::vector<std::string> readmeGaps(const std::vector<std::string>& readme) {
  std::vector<std::string> out;
  bool in = false;
  for (const std::string& line : readme) {
    if (line.starts_with("## ")) {
      in = line == "## What it does not do";
      continue;
    }
    if (!in) continue;
    if (line.starts_with("- ")) out.push_back(line);
    else if (line.starts_with("  ") && !out.empty()) out.back() += " " + line;
  }
  return out;
}

// Lines (1-based) that call something missing without naming a gap README lists: "not built",
// "still to come", "未実装", a line that opens with "Not yet", or "no <thing> yet" within one
// clause. A statement may wrap, so the next line counts with its line.
std::vector<std::size_t> unnamedGapLines(const std::vector<std::string>& lines) {
  const std::regex missing(R"(not (yet )?built|still to come|未実装|\bno\b[^.;:!?()]*?\byet\b)", std::regex::icase);
  const std::regex opensNotYet(R"(^\s*(?:[-*>]\s*)*Not yet\b)");
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!std::regex_search(lines[i], missing) && !std::regex_search(lines[i], opensNotYet)) continue;
    const std::string near = lines[i] + " " + (i + 1 < lines.size() ? lines[i + 1] : "");
    bool named = false;
    for (const std::string& mark : kGapMarks) named = named || near.find(mark) != std::string::npos;
    if (!named) out.push_back(i + 1);
  }
  return out;
}

// The comments of a C++ source, line by line (1-based, a line without one left out), each as it
// reads: the text after "//", or a block comment's part on that line without its "/*", "*/" and
// a leading "*". Nothing of string or character literals (raw strings too) counts.
std::vector<std::pair<std::size_t, std::string>> commentLines(const std::string& s) {
  std::map<std::size_t, std::string> text;
  std::size_t line = 1;
  const auto ident = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == '\n') {
      ++line, ++i;
    } else if (s.compare(i, 2, "//") == 0) {
      const std::size_t end = std::min(s.find('\n', i), s.size());
      text[line] += s.substr(i + 2, end - i - 2);
      i = end;
    } else if (s.compare(i, 2, "/*") == 0) {
      i += 2;
      std::string part;
      for (; i < s.size() && s.compare(i, 2, "*/") != 0; ++i) {
        if (s[i] != '\n') {
          part += s[i];
          continue;
        }
        text[line] += part;
        part.clear();
        ++line;
      }
      text[line] += part;
      i = std::min(i + 2, s.size());
    } else if (s[i] == 'R' && i + 1 < s.size() && s[i + 1] == '"' && (i == 0 || !ident(s[i - 1]))) {
      const std::size_t open = s.find('(', i + 2);
      if (open == std::string::npos) break;
      const std::string close = ")" + s.substr(i + 2, open - i - 2) + "\"";
      const std::size_t end = std::min(s.find(close, open + 1), s.size());
      line += static_cast<std::size_t>(std::count(s.begin() + static_cast<std::ptrdiff_t>(i), s.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
      i = std::min(end + close.size(), s.size());
    } else if (s[i] == '"' || (s[i] == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(s[i - 1]))))) {
      const char quote = s[i++];
      while (i < s.size() && s[i] != quote && s[i] != '\n') i += s[i] == '\\' ? 2 : 1;
      if (i < s.size() && s[i] == quote) ++i;
    } else {
      ++i;
    }
  }
  std::vector<std::pair<std::size_t, std::string>> out;
  for (auto& [n, t] : text) {
    const std::size_t start = t.find_first_not_of(" \t*/");
    if (start != std::string::npos) out.emplace_back(n, t.substr(start));
  }
  return out;
}

// The lines of a source whose comments call something missing without naming a README gap; a
// comment's next line counts with it only when it goes on the line after.
std::vector<std::size_t> unnamedGapCommentLines(const std::string& source) {
  const auto comments = commentLines(source);
  std::vector<std::size_t> out;
  for (std::size_t k = 0; k < comments.size(); ++k) {
    std::vector<std::string> pair{comments[k].second};
    if (k + 1 < comments.size() && comments[k + 1].first == comments[k].first + 1) pair.push_back(comments[k + 1].second);
    if (!unnamedGapLines(pair).empty() && unnamedGapLines(pair).front() == 1) out.push_back(comments[k].first);
  }
  return out;
}

// The program's own sources; the tests are left out (their comments tell what a case leaves
// out of its fixture, and this file spells the words it looks for).
std::vector<fs::path> programSources() {
  std::vector<fs::path> out;
  for (const char* top : {"platform", "ui", "estimator", "planeditor", "view3d", "bench", "fuzz"}) {
    if (!fs::is_directory(kRoot / top)) continue;
    for (const auto& e : fs::recursive_directory_iterator(kRoot / top)) {
      const auto ext = e.path().extension();
      if (e.is_regular_file() && (ext == ".h" || ext == ".cpp")) out.push_back(e.path());
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(DocsMap, TheReadmeListsEachGapOnceByItsMark) {
  const auto gaps = readmeGaps(linesOf(kRoot / "README.md"));
  EXPECT_EQ(gaps.size(), kGapMarks.size()) << "README's \"What it does not do\" and the gaps known here differ";
  for (const std::string& mark : kGapMarks) {
    int holding = 0;
    for (const std::string& gap : gaps) holding += gap.find(mark) != std::string::npos;
    EXPECT_EQ(holding, 1) << "the gap marked " << mark << " is in " << holding << " of README's gap lines";
  }
}

TEST(DocsMap, NoDocumentCallsABuiltThingNotBuilt) {
  for (const fs::path& doc : documents())
    for (std::size_t line : unnamedGapLines(linesOf(doc)))
      ADD_FAILURE() << fs::relative(doc, kRoot).string() << ":" << line
                    << " calls something missing that README's \"What it does not do\" does not list";
}

TEST(DocsMap, NoCommentCallsABuiltThingNotBuilt) {
  const std::vector<fs::path> sources = programSources();
  ASSERT_GT(sources.size(), 1000u);
  for (const fs::path& source : sources) {
    std::ifstream in(source);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t line : unnamedGapCommentLines(text))
      ADD_FAILURE() << fs::relative(source, kRoot).string() << ":" << line
                    << " has a comment that calls something missing that README's \"What it does not do\" does not list";
  }
}

TEST(DocsMap, ANotBuiltLineMustNameAReadmeGap) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<std::size_t> caught;
  };
  const Case cases[] = {
      {{"The master screens are not built yet."}, {1}},
      {{"Not built: the export to 2.2 (a \".Q22\" file)."}, {}},
      {{"The reader of JW_CAD drawings is not built: their", "layout (.jwc) is published only in print."}, {}},
      {{"The WZ screen is still to come."}, {1}},
      {{"ok", "未実装の画面"}, {2}},
      {{"the sanitizer folder (not measured this time)"}, {}},
      // a line that opens with "Not yet", a list item's too, and where it only goes on a sentence
      {{"The span grid shows eight rows.", "Not yet: the span display's Enter order."}, {2}},
      {{"- Not yet: the simple face's search."}, {1}},
      {{"the whole run 19.0 s. Not yet", "within 2×: the column steps."}, {}},
      {{"Not yet within 2× at 1/16 (the .Q22 export)."}, {}},
      // "no <thing> yet" within one clause
      {{"a kind with no writer yet is passed over"}, {1}},
      {{"No screen calls them yet."}, {1}},
      {{"the buttons carry no pictures yet)."}, {1}},
      {{"no workbook form for .jwc yet"}, {}},
      {{"no value is kept; the grid takes it yet again"}, {}},
      {{"a note (no rows) written yet"}, {}},
      {{"nothing is left yet", "another row"}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(unnamedGapLines(c.lines), c.caught) << c.lines.front();
}

// What of a source counts: its comments, wherever they stand, never its strings.
TEST(DocsMap, ACommentThatCallsSomethingMissingIsCaught) {
  struct Case {
    const char* name;
    const char* source;
    std::vector<std::size_t> caught;
  } const cases[] = {
      {"line comment", "int a;\n// Not yet: the second page.\nint b;\n", {2}},
      {"after code", "SheetWriter write;  // empty: no writer yet\n", {1}},
      {"block", "/* the plain page\n * for the sheets still to come */\nint x;\n", {2}},
      {"wrapped with its mark", "// The reader is not built: the layout\n// (.jwc) is published only in print.\n", {}},
      {"a string", "const char* t = \"not built yet\";  // the caption\n", {}},
      {"a raw string", "const char* t = R\"(// Not yet\n)\";\nint y;  // fine\n", {}},
      {"a character", "char c = '\\'';  // no key yet\n", {1}},
      {"plain", "// A fresh start: the plan data set chosen later.\n", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(unnamedGapCommentLines(c.source), c.caught) << c.name;
}

}  // namespace
