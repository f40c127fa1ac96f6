// Namespaces follow folders the way library names do (docs/architecture.md, "Folders, libraries
// and names"): a file of estimator/project/header/screens declares its own things in
// estimator::project::header::screens or in a namespace below it. A folder compiled by a library
// of a folder above it (ui's folders, built as the one library ui) may use that library's
// namespace instead. Namespaces a file opens only to forward-declare a class do not count, nor
// does a namespace opened beside the file's own one (a specialisation, the definition of what
// another folder declares): what counts is that the file's own namespace is among them.
//
// The exceptions stand in one short table, each with its reason, and an exception the tree no
// longer needs fails as well, so the table cannot outlive what it excuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;

namespace {

// Folders whose files keep another namespace than their folder's, and why.
struct Exception {
  const char* folder;
  const char* ns;
  const char* why;
};
constexpr Exception kExceptions[] = {
    {"estimator/plan_link/export", "estimator::plan_link::plan_export",
     "export is a keyword of the language and cannot name a namespace"},
    {"ui/testing", "ui",
     "the doubles stand in for ui's services under ui's names; a ui::testing would hide GoogleTest's ::testing in every "
     "test that opens ui"},
};

// The text of a source without comments, string and character literals (raw strings too), so
// that braces and the word namespace are counted only where they are code.
std::string codeOf(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    if (s.compare(i, 2, "//") == 0) {
      while (i < s.size() && s[i] != '\n') ++i;
    } else if (s.compare(i, 2, "/*") == 0) {
      const auto end = s.find("*/", i + 2);
      i = end == std::string_view::npos ? s.size() : end + 2;
      out += ' ';
    } else if (s[i] == 'R' && i + 1 < s.size() && s[i + 1] == '"' && (i == 0 || !(std::isalnum(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '_'))) {
      const auto open = s.find('(', i + 2);
      if (open == std::string_view::npos) break;
      const std::string close = ")" + std::string(s.substr(i + 2, open - i - 2)) + "\"";
      const auto end = s.find(close, open + 1);
      i = end == std::string_view::npos ? s.size() : end + close.size();
      out += "\"\"";
    } else if (s[i] == '"' || (s[i] == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(s[i - 1]))))) {
      const char quote = s[i++];
      while (i < s.size() && s[i] != quote && s[i] != '\n') i += s[i] == '\\' ? 2 : 1;
      ++i;
      out += "\"\"";
    } else {
      out += s[i++];
    }
  }
  return out;
}

bool identChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Whether a block holds nothing but forward declarations ("class Grid;", "struct Row;").
bool forwardOnly(std::string_view body) {
  std::istringstream in{std::string(body)};
  std::string statement;
  while (std::getline(in, statement, ';')) {
    std::istringstream words(statement);
    std::vector<std::string> w;
    for (std::string x; words >> x;) w.push_back(x);
    if (w.empty()) continue;
    const bool declared = (w.size() == 2 && (w[0] == "class" || w[0] == "struct" || w[0] == "union")) ||
                          (w[0] == "enum" && w.size() >= 2 && w.size() <= 5);
    if (!declared) return false;
  }
  return true;
}

// The named namespaces of a source that hold more than forward declarations, nested ones joined
// ("estimator::checks", and "estimator::checks::detail" inside it). Anonymous namespaces are not
// named; what they hold counts for the named namespace around them.
std::vector<std::string> namespacesOf(std::string_view source) {
  const std::string code = codeOf(source);
  struct Open {
    std::string name;  // "" for a plain brace or an anonymous namespace
    bool ns = false;
    std::size_t body = 0;
  };
  std::vector<Open> stack;
  std::vector<std::string> out;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == 'n' && code.compare(i, 9, "namespace") == 0 && (i == 0 || !identChar(code[i - 1])) &&
        (i + 9 >= code.size() || !identChar(code[i + 9]))) {
      std::size_t j = i + 9;
      std::string name;
      while (j < code.size() && (std::isspace(static_cast<unsigned char>(code[j])) || identChar(code[j]) || code[j] == ':')) {
        if (!std::isspace(static_cast<unsigned char>(code[j]))) name += code[j];
        ++j;
      }
      if (j < code.size() && code[j] == '{') {  // not an alias ("namespace fs = ...;") nor "using namespace"
        stack.push_back({name, true, j + 1});
        i = j;
      }
      continue;
    }
    if (c == '{') stack.push_back({"", false, i + 1});
    if (c != '}' || stack.empty()) continue;
    const Open open = stack.back();
    stack.pop_back();
    if (!open.ns || open.name.empty()) continue;
    std::string full;
    bool anonymousAround = false;
    for (const Open& o : stack)
      if (o.ns) {
        if (o.name.empty()) anonymousAround = true;
        full += o.name + "::";
      }
    if (anonymousAround) continue;
    full += open.name;
    if (!forwardOnly(std::string_view(code).substr(open.body, i - open.body))) out.push_back(full);
  }
  return out;
}

std::string sourceOf(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string nsOfFolder(const std::string& folder) {
  std::string ns;
  for (char c : folder) ns += c == '/' ? std::string("::") : std::string(1, c);
  return ns;
}

bool atOrBelow(const std::string& ns, const std::string& top) { return ns == top || ns.rfind(top + "::", 0) == 0; }

// The namespaces a file of a folder may declare its own things in: its folder's, and the
// namespace of the library folder above that compiles it (RECURSE), when there is one.
std::vector<std::string> allowedFor(const fs::path& root, const std::string& folder) {
  std::vector<std::string> allowed{nsOfFolder(folder)};
  for (fs::path f = folder; !f.empty(); f = f.parent_path()) {
    const fs::path lists = root / f / "CMakeLists.txt";
    if (!fs::exists(lists)) continue;
    if (f.generic_string() != folder && sourceOf(lists).find("RECURSE") != std::string::npos)
      allowed.push_back(nsOfFolder(f.generic_string()));
    break;
  }
  return allowed;
}

struct Mismatch {
  std::string file, folder;
  std::vector<std::string> found;
};

std::vector<Mismatch> mismatches(const fs::path& root) {
  std::vector<Mismatch> out;
  for (const char* top : {"estimator", "planeditor", "platform", "ui", "view3d"}) {
    for (const auto& e : fs::recursive_directory_iterator(root / top)) {
      const auto ext = e.path().extension();
      if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const std::string file = fs::relative(e.path(), root).generic_string();
      const std::string folder = fs::path(file).parent_path().generic_string();
      const std::vector<std::string> found = namespacesOf(sourceOf(e.path()));
      if (found.empty()) continue;  // a program's main at global scope
      const std::vector<std::string> allowed = allowedFor(root, folder);
      const bool follows = std::any_of(found.begin(), found.end(), [&](const std::string& ns) {
        return std::any_of(allowed.begin(), allowed.end(), [&](const std::string& a) { return atOrBelow(ns, a); });
      });
      if (!follows) out.push_back({file, folder, found});
    }
  }
  return out;
}

const Exception* exceptionFor(const Mismatch& m) {
  for (const Exception& x : kExceptions)
    if (m.folder == x.folder && std::find(m.found.begin(), m.found.end(), x.ns) != m.found.end()) return &x;
  return nullptr;
}

}  // namespace

TEST(Namespaces, EveryFileDeclaresItsOwnThingsInItsFoldersNamespace) {
  const std::vector<Mismatch> all = mismatches(VUDADI_SOURCE_DIR);
  std::set<std::string> used;
  for (const Mismatch& m : all) {
    if (const Exception* x = exceptionFor(m)) {
      used.insert(x->folder);
      continue;
    }
    std::string found;
    for (const std::string& ns : m.found) found += (found.empty() ? "" : ", ") + ns;
    ADD_FAILURE() << m.file << " declares its things in " << found << ", not in " << nsOfFolder(m.folder)
                  << " (its folder's namespace)";
  }
  for (const Exception& x : kExceptions)
    EXPECT_TRUE(used.count(x.folder)) << "the exception for " << x.folder << " (" << x.ns << ") is no longer needed";
}

// What the check reads from a source: named namespaces that hold code, nested ones joined, none
// from comments, strings, aliases, using-directives or forward declarations alone.
TEST(Namespaces, TheNamespacesOfASourceAreReadFromItsCode) {
  struct Case {
    const char* name;
    const char* source;
    std::vector<std::string> expected;
  } const cases[] = {
      {"plain", "namespace a::b {\nint f();\n}  // namespace a::b\n", {"a::b"}},
      {"nested", "namespace a {\nnamespace b {\nint f();\n}\n}\n", {"a::b", "a"}},
      {"forward only", "namespace ui { class Grid; struct Row; enum class Icon : int; }\nnamespace a { int f(); }\n", {"a"}},
      {"anonymous inside", "namespace a {\nnamespace {\nint g() { return 1; }\n}\n}\n", {"a"}},
      {"alias and using", "namespace fs = std::filesystem;\nusing namespace std;\nint f();\n", {}},
      {"comments and strings", "// namespace x { int f(); }\n/* namespace y { int g(); } */\nconst char* t = \"namespace z {\";\nnamespace a { int h(); }\n",
       {"a"}},
      {"raw string", "const char* s = R\"(namespace q { } { )\";\nnamespace a { int h(); }\n", {"a"}},
      {"braces of code", "namespace a {\nstruct S { int f() { if (1) { return 2; } return 3; } };\n}\n", {"a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(namespacesOf(c.source), c.expected);
  }
}

// The rule over folders: a file's own folder or, inside a library compiled from a folder above
// (ui), that library's namespace; a sibling's namespace or one further up does not do.
TEST(Namespaces, AFileFollowsItsFolderOrTheLibraryThatCompilesIt) {
  const fs::path root = VUDADI_SOURCE_DIR;
  const auto allows = [&](const std::string& folder, const std::string& ns) {
    const auto allowed = allowedFor(root, folder);
    return std::any_of(allowed.begin(), allowed.end(), [&](const std::string& a) { return atOrBelow(ns, a); });
  };
  EXPECT_TRUE(allows("estimator/checks", "estimator::checks"));
  EXPECT_TRUE(allows("estimator/checks", "estimator::checks::detail"));
  EXPECT_FALSE(allows("estimator/checks", "estimator"));
  EXPECT_FALSE(allows("estimator/checks/piles", "estimator::checks"));
  EXPECT_FALSE(allows("estimator/plan_link/import", "estimator::plan_link::plan_import"));
  EXPECT_FALSE(allows("estimator/project/header/screens/storey", "estimator::project::header::screens"));
  EXPECT_TRUE(allows("estimator/project/header/screens/storey", "estimator::project::header::screens::storey"));
  EXPECT_TRUE(allows("ui/grid", "ui"));                // ui is one library over its folders
  EXPECT_TRUE(allows("ui/count_calculator", "ui::count_calculator"));
  EXPECT_FALSE(allows("ui/testing", "ui"));            // a library of its own
  EXPECT_TRUE(allows("estimator/calc/passes/totals", "estimator::calc::passes::totals"));
}
