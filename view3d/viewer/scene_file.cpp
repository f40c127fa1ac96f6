/*
 * Turns tab-separated text into scene records, one per line, and refuses the whole input at the
 * first bad line. Control runs from readSceneFile through parseSceneText to parseLine, which picks
 * the kind of item by the first field and reads the others through Fields. A failure travels back
 * the same way as a message, each level putting its own place in front: the line number, then the
 * path. No state is kept between calls.
 */
#include "view3d/viewer/scene_file.h"

#include <charconv>
#include <fstream>
#include <limits>
#include <sstream>

namespace view3d::viewer {

namespace {

// n tabs give n + 1 fields, empty ones included, so the result always has a first field and
// positions stay fixed: "a", tab, tab, "b" gives three.
std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t tab = line.find('\t', start);
    out.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return out;
}

// Tabs are not stripped, so a line of tabs alone does not count as blank and ends as an unknown
// item.
std::string trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \r");
  if (a == std::string::npos) return {};
  const size_t b = s.find_last_not_of(" \r");
  return s.substr(a, b - a + 1);
}

// Holds the fields by reference, so the vector must outlive it. The index is not checked here;
// parseLine compares the field count first.
struct Fields {
  const std::vector<std::string>& f;
  std::string problem;

  bool number(size_t i, double& v, const char* what) {
    const std::string s = trim(f[i]);
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, v);
    // The whole field must be used up: "12mm" stops at the m and is refused.
    if (s.empty() || r.ec != std::errc() || r.ptr != end) {
      problem = std::string(what) + " is not a number: \"" + s + "\"";
      return false;
    }
    return true;
  }

  template <class Int>
  bool integer(size_t i, Int& v, const char* what) {
    const std::string s = trim(f[i]);
    long long n = 0;
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
      begin += 2;
      base = 16;
    }
    auto r = std::from_chars(begin, end, n, base);
    if (s.empty() || r.ec != std::errc() || r.ptr != end || n < (long long)std::numeric_limits<Int>::min() ||
        n > (long long)std::numeric_limits<Int>::max()) {
      problem = std::string(what) + " is not a whole number in range: \"" + s + "\"";
      return false;
    }
    v = Int(n);
    return true;
  }

  bool list(size_t i, std::vector<double>& v, const char* what) {
    v.clear();
    std::stringstream in(f[i]);
    std::string item;
    // An empty field gives an empty list and succeeds, so callers check the size. "1,,2" fails on
    // its empty middle, while a comma at the end adds nothing.
    while (std::getline(in, item, ',')) {
      const std::string s = trim(item);
      double d = 0;
      const char* end = s.data() + s.size();
      auto r = std::from_chars(s.data(), end, d);
      if (s.empty() || r.ec != std::errc() || r.ptr != end) {
        problem = std::string(what) + " holds something that is not a number: \"" + s + "\"";
        return false;
      }
      v.push_back(d);
    }
    return true;
  }
};

bool parseLine(const std::vector<std::string>& f, SceneRecord& r, std::string& problem) {
  Fields p{f, {}};
  const std::string word = trim(f[0]);
  // Fields 1 to 4 are the same for every kind. The && chain stops at the first failure, so the
  // problem reported is that of the leftmost bad field.
  auto head = [&] {
    return p.integer(1, r.colour, "the colour") && p.integer(2, r.floor, "the storey") &&
           p.integer(3, r.type, "the member type") && p.integer(4, r.id, "the member id");
  };
  bool ok = false;
  if (word == "plane") {
    r.kind = SceneRecord::Kind::Plane;
    if (f.size() != 14) {
      problem = "a plane needs 14 fields, found " + std::to_string(f.size());
      return false;
    }
    ok = head() && p.integer(5, r.count, "the point count") && p.list(6, r.x, "the x values") &&
         p.list(7, r.y, "the y values") && p.list(8, r.z, "the z values") && p.list(9, r.vect, "the normal") &&
         p.integer(10, r.textColour, "the text colour") && p.number(11, r.height, "the text height") &&
         p.number(12, r.width, "the text width");
    // A negative count becomes a huge size_t and is refused here, as no list can match it.
    if (ok && (r.x.size() != size_t(r.count) || r.y.size() != size_t(r.count) || r.z.size() != size_t(r.count))) {
      p.problem = "the point count " + std::to_string(r.count) + " does not match the x, y and z values";
      ok = false;
    }
    if (ok && r.count < 3) {
      p.problem = "a plane needs at least 3 points";
      ok = false;
    }
    if (ok && r.vect.size() != 3) {
      p.problem = "the normal needs 3 values";
      ok = false;
    }
    // Kept untrimmed, so spaces around the text survive.
    r.text = f[13];
  } else if (word == "line") {
    r.kind = SceneRecord::Kind::Line;
    if (f.size() != 11) {
      problem = "a line needs 11 fields, found " + std::to_string(f.size());
      return false;
    }
    double v[6];
    ok = head();
    for (int i = 0; ok && i < 6; ++i) ok = p.number(size_t(5 + i), v[i], "a coordinate");
    // The fields run x, y, z of one end, then of the other: 5, 10, 0, 20, 10, 0 gives x {5, 20}
    // and y {10, 10}.
    r.x = {v[0], v[3]};
    r.y = {v[1], v[4]};
    r.z = {v[2], v[5]};
  } else if (word == "text") {
    r.kind = SceneRecord::Kind::Text;
    if (f.size() != 12) {
      problem = "a text needs 12 fields, found " + std::to_string(f.size());
      return false;
    }
    ok = head() && p.number(5, r.height, "the text height") && p.number(6, r.width, "the text width") &&
         p.number(7, r.px, "x") && p.number(8, r.py, "y") && p.number(9, r.pz, "z") &&
         p.list(10, r.vect, "the direction");
    if (ok && r.vect.size() != 3) {
      p.problem = "the direction needs 3 values";
      ok = false;
    }
    r.text = f[11];
  } else {
    problem = "unknown item \"" + word + "\" (plane, line or text)";
    return false;
  }
  if (!ok) problem = p.problem;
  return ok;
}

}  // namespace

bool parseSceneText(const std::string& text, std::vector<SceneRecord>& out, std::string& error) {
  out.clear();
  std::vector<SceneRecord> records;
  std::stringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so the number in a message is the line's place in the
    // text.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A UTF-8 byte order mark would otherwise stick to the first word and make it unknown.
    if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    const std::string t = trim(line);
    if (t.empty() || t[0] == '#') continue;
    SceneRecord r;
    r.lineNumber = number;
    std::string problem;
    if (!parseLine(splitTabs(line), r, problem)) {
      error = "line " + std::to_string(number) + ": " + problem;
      return false;
    }
    records.push_back(std::move(r));
  }
  // Handed over only when every line has parsed; after a failure out stays empty.
  out = std::move(records);
  return true;
}

bool readSceneFile(const std::string& path, std::vector<SceneRecord>& out, std::string& error) {
  out.clear();
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = "cannot open " + path;
    return false;
  }
  std::stringstream s;
  // An empty file yields an empty string here, which parses to no records and counts as success.
  s << f.rdbuf();
  if (!parseSceneText(s.str(), out, error)) {
    error = path + ", " + error;
    return false;
  }
  return true;
}

}  // namespace view3d::viewer
