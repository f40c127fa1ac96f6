/*
 * Looks for reasons not to export a plan data set and hands them back as texts; nothing here
 * writes to the database or the set, or asks the user. Storey rows are judged one by one, each by
 * itself and against the nearest named row before it, and the last also by a rule of its own.
 * Walls are compared through the keys of the storeys they name, and the earlier export through its
 * storey file, line by line. An empty list, an empty text or a result of 0 means no objection.
 */
#include "estimator/plan_link/export/export_checks.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "estimator/plan_link/export/floor_tables.h"
#include "estimator/plan_link/export/set_files.h"
#include "estimator/shell/field_text.h"
#include "platform/files/disk/whole_file.h"
#include "platform/files/file_error.h"
#include "platform/text/cp932.h"

namespace estimator::plan_link::plan_export {

using shell::isBlankText;
using shell::lookups::StoreyColumn;
using shell::lookups::StoreyRow;

namespace {

// 0 for "F " and names outside the table; 1 basements, 2 storeys, 3 penthouses.
int floorGroup(int position) {
  // These ranges are 1-based positions in the vertical table of floor_tables.cpp: "F " is 1, B9 to
  // B1 are 2 to 10, " 1" to "80" are 11 to 90, P1 to P5 are 91 to 95. A change to that table must
  // be carried over here.
  if (position >= 2 && position <= 10) return 1;
  if (position >= 11 && position <= 90) return 2;
  if (position >= 91 && position <= 95) return 3;
  return 0;
}

// A storey height: blanks, then digits to the last character, not all zeros.
bool heightText(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (i == s.size()) return false;
  bool nonZero = false;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    nonZero = nonZero || s[i] != '0';
  }
  return nonZero;
}

void checkInput(const StoreyRow& r, std::vector<std::string>& m) {
  const std::string& v = r.text(StoreyColumn::Vertical);
  const std::string& h = r.text(StoreyColumn::Horizontal);
  const std::string& height = r.text(StoreyColumn::Height);
  // Kai_No compares the exact text, so " 1" is accepted and "1 " is an error.
  if (!isBlankText(v) && Kai_No(v, kVertical) == 0) m.push_back("垂直階入力エラー [F,B9-B1,1-80,P1-P5を入力]");
  if (!isBlankText(h) && h != "R " && h != "PR") m.push_back("水平階入力エラー [R またはPRを入力]");
  if (!isBlankText(height) && !heightText(height))
    m.push_back("階高入力エラー [0以外の数字を右詰めで入力]");
}

void checkNeed(const StoreyRow& r, std::vector<std::string>& m) {
  if (!isBlankText(r.text(StoreyColumn::Vertical))) {
    if (isBlankText(r.text(StoreyColumn::Height))) m.push_back("階高エラー [垂直階を入力した行には階高を必ず入力]");
    return;
  }
  static constexpr StoreyColumn kNeedVertical[] = {
      StoreyColumn::Height,        StoreyColumn::Area,          StoreyColumn::ConcreteVertical, StoreyColumn::Foundations,
      StoreyColumn::Columns,       StoreyColumn::GirderElement, StoreyColumn::GirderLength,     StoreyColumn::BeamElement,
      StoreyColumn::BeamLength,    StoreyColumn::SlabMark,      StoreyColumn::WallLength};
  // Each filled column adds its own copy of the message: a row with a height and an area but no
  // vertical storey gives two.
  for (StoreyColumn c : kNeedVertical)
    if (!isBlankText(r.text(c))) m.push_back("垂直階なし [垂直階を入力]");
}

void checkOrder(const StoreyRows& rows, std::size_t i, std::vector<std::string>& m) {
  const std::string& v = rows[i].text(StoreyColumn::Vertical);
  const std::string& h = rows[i].text(StoreyColumn::Horizontal);
  if (!isBlankText(v)) {
    // Walks up from the row above and stops at the first one with a vertical storey. The first row
    // has nothing above it and is not compared.
    for (std::size_t j = i; j-- > 0;) {
      const std::string& before = rows[j].text(StoreyColumn::Vertical);
      if (isBlankText(before)) continue;
      const int a = Kai_No(before, kVertical), b = Kai_No(v, kVertical);
      // Within a group the position must rise by exactly one: " 2" (12) after " 1" (11) is right,
      // while " 3" (13) or a second " 1" is reported. Between groups there is no such test, so B1
      // may be followed by any storey number.
      if (a != 0 && b != 0 && floorGroup(a) == floorGroup(b) && b != a + 1)
        m.push_back("垂直階入力エラー [下の階から順番に階を入力]");
      break;
    }
  }
  // The horizontal table has "R " in the place of P1, and PR only after P5. These three rules
  // therefore tie "R " to P1 or to a blank vertical storey, and PR to a blank one.
  if (v == "P1" && h != "R ") m.push_back("水平階入力エラー [P1 階に対する水平階は 'R'を入力]");
  if (h == "PR" && v != "  ") m.push_back("垂直階入力エラー [空白にする]");
  if (h == "R " && v != "P1" && v != "  ") m.push_back("水平階入力エラー [空白にする]");
}

// The storey name in two characters: "F" left-aligned, any other right-aligned.
std::string twoWide(const std::string& s) {
  if (s.empty()) return "  ";
  if (s == "F") return "F ";
  return s.size() >= 2 ? s : " " + s;
}

}  // namespace

std::vector<std::string> KaiKijun_Check(const StoreyRows& rows) {
  std::vector<std::string> m;
  // front() and back() below need at least one row.
  if (rows.empty()) {
    m.push_back("階基準データなし");
    return m;
  }
  if (rows.front().text(StoreyColumn::Vertical) != "F ") m.push_back("垂直階エラー [最下階の垂直階は必ず 'F ']");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    checkInput(rows[i], m);
    checkNeed(rows[i], m);
    checkOrder(rows, i, m);
  }
  const StoreyRow& last = rows.back();
  bool lastFit = !isBlankText(last.text(StoreyColumn::Horizontal));
  for (std::size_t c = 0; c < shell::lookups::kStoreyColumnCount; ++c) {
    const auto col = static_cast<StoreyColumn>(c);
    // The vertical storey is passed over, yet a last row that has one still gets a message:
    // without a height from checkNeed, with a height from the test below.
    if (col == StoreyColumn::Vertical || col == StoreyColumn::Horizontal || col == StoreyColumn::ConcreteHorizontal) continue;
    if (!isBlankText(last.text(col))) lastFit = false;
  }
  if (!lastFit) m.push_back("最終行エラー [最終階は水平階とｺﾝｸﾘｰﾄ強度のみ入力]");
  return m;
}

std::vector<std::string> Kabe_Check(platform::db::Connection& conn, const StoreyRows& rows) {
  // The first row with that vertical name wins; 0 stands for a name that is not in the storey
  // table.
  auto keyOf = [&](const std::string& name) {
    for (const auto& r : rows)
      if (r.vertical() == name) return r.key;
    return 0;
  };
  auto range = [&](const std::string& from, const std::string& to) {
    const int a = isBlankText(from) ? 0 : keyOf(from);
    int b = isBlankText(to) ? 0 : keyOf(to);
    // A blank or unknown 階２ narrows the range to the one storey of 階１. If 階１ is unknown as well,
    // the range is 0 to 0 and meets any other such range.
    if (b == 0) b = a;
    return std::pair{a, b};
  };
  const auto basement = conn.query("SELECT 記号, 階１, 階２, 厚 FROM 地下壁リスト");
  std::vector<std::string> lines;
  for (const auto& w : conn.query("SELECT 記号, 階１, 階２, 厚 FROM 壁リスト ORDER BY キー")) {
    const std::string mark = w.text("記号"), thick = w.text("厚");
    const auto [wf, wt] = range(w.text("階１"), w.text("階２"));
    for (const auto& b : basement) {
      if (b.text("記号") != mark || b.text("厚") != thick) continue;
      const auto [bf, bt] = range(b.text("階１"), b.text("階２"));
      auto within = [](int x, int lo, int hi) { return x >= lo && x <= hi; };
      // Ranges include their ends, and they overlap when an end of one lies in the other: 2 to 4
      // and 4 to 6 meet at 4. Testing both directions also catches a range that lies wholly inside
      // the other.
      if (within(wf, bf, bt) || within(wt, bf, bt) || within(bf, wf, wt) || within(bt, wf, wt))
        lines.push_back("　記号： " + mark + "　階１： " + w.text("階１") + "　階２： " + w.text("階２"));
    }
  }
  return lines;
}

Composition Kai_Compare(const std::filesystem::path& setFolder, const StoreyRows& rows) {
  const auto file = setFolder / kStoreyFile;
  Composition c;
  if (!std::filesystem::exists(file)) return c;
  // A file of the set: a link put at its name is never followed, nor what is no file waited on.
  const std::optional<std::string> bytes = platform::files::disk::readFileNoFollow(file, std::numeric_limits<std::size_t>::max());
  // A file that exists but cannot be read throws, so that it does not pass for an earlier export
  // without storeys.
  if (!bytes) throw std::runtime_error(platform::files::fileErrorText(std::error_code(errno, std::generic_category()), file));
  std::vector<std::array<std::string, 3>> before;
  for (const auto& line : platform::text::cp932LinesOf(*bytes, file)) {
    std::array<std::string, 3> f;
    std::size_t start = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      const std::size_t tab = line.find('\t', start);
      f[k] = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
      // A line with fewer than three fields leaves the remaining ones empty.
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    before.push_back(f);
  }
  const auto now = storeyLines(rows);
  // The number of lines decides first; names are compared only when it is equal, which also keeps
  // both indexes in range.
  if (before.size() < now.size()) c.result = 1;
  else if (before.size() > now.size()) c.result = 2;
  else
    for (std::size_t i = 0; i < now.size(); ++i)
      if (before[i][0] != now[i].vertical || before[i][1] != now[i].plan) c.result = 3;
  if (c.result == 0) return c;
  c.text = "前回の階構成 ／ 現在の階構成";
  // Runs to the longer of the two lists. With five storeys before and six now, the sixth line has
  // blanks on the left.
  for (std::size_t i = 0; i < std::max(before.size(), now.size()); ++i)
    c.text += "\r" + twoWide(i < before.size() ? before[i][0] : "") + "     " + twoWide(i < now.size() ? now[i].vertical : "");
  return c;
}

std::string OcxVer_Check(const std::filesystem::path& editorProgram) {
  // With an error code, a path that cannot be examined ends in the refusal text instead of an
  // exception.
  std::error_code ec;
  if (std::filesystem::is_regular_file(editorProgram, ec) && ::access(editorProgram.c_str(), X_OK) == 0) return {};
  return kEditorMissingText;
}

}  // namespace estimator::plan_link::plan_export
