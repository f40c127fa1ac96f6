/*
 * Turns storey rows, master lists, the project's own line and the section records into
 * tab-separated text lines, and encodes finished lines as file bytes. The line builders keep no
 * state between calls and can run in any order; setFileBytes takes the lines of one file once they
 * are complete. Section lines come from two places that must agree on the column layout:
 * recordLine for stored records and the fixed sections handed to placeholders. Master lists and
 * the project line are read through the connection, while storey and section lines are built from
 * data already loaded.
 */
#include "estimator/plan_link/export/set_files.h"

#include <stdexcept>

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/project_conditions.h"
#include "platform/text/cp932.h"
#include "platform/text/width.h"

namespace estimator::plan_link::plan_export {

using platform::db::asInt;
using platform::db::asText;
using shell::isBlankText;
using shell::trimRight;
using shell::trimSpaces;
using shell::lookups::StoreyRow;

namespace {

// An empty field still gets its tab, so later fields keep their column positions.
std::string join(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? "\t" : "") + fields[i];
  return line;
}

// Text already as wide as the column or wider is returned whole; nothing is cut.
std::string rightAligned(const std::string& s, std::size_t width) { return s.size() >= width ? s : std::string(width - s.size(), ' ') + s; }

// One line per record: the kind's columns, the mark trimmed on the right (both sides for
// fittings and sleeves), the first size of footings as held and every other field trimmed.
std::string recordLine(const Danmen_Rec& r) {
  const std::string& k = r.Kind;
  const bool footing = k == "F" || k == "N";
  const std::string mark = (k == "X" || k == "Y") ? trimSpaces(r.Mark) : trimRight(r.Mark);
  // V counts the values from 1, so V(1) is Value[0].
  auto V = [&](int i) { return i == 1 && footing ? r.Value[0] : trimSpaces(r.Value[static_cast<std::size_t>(i - 1)]); };
  const std::string type = trimSpaces(r.TypeCode);
  std::vector<std::string> f{trimSpaces(k), mark, trimSpaces(r.Floor)};
  auto add = [&](std::initializer_list<std::string> more) { f.insert(f.end(), more); };
  // Footings, Z, K, X and Y have seven columns after the floor; the other kinds have eight, with
  // the type code seventh and an empty last one. A kind with fewer sizes is filled up with empty
  // fields to keep that count.
  if (footing || k == "Z") add({V(1), V(2), V(3), V(4), V(5), V(6), V(7)});
  else if (k == "C" || k == "S") add({V(1), V(2), V(3), "", "", "", type, ""});
  else if (k == "FS") add({V(1), V(2), "", "", "", "", type, ""});
  else if (k == "W") add({V(1), "", "", "", "", "", type, ""});
  else if (k == "K") add({V(1), V(2), V(3), "", "", "", ""});
  else if (k == "X") add({V(1), V(2), V(3), V(4), "", "", ""});
  else if (k == "Y") add({V(1), "", "", "", "", "", ""});
  else add({V(1), V(2), V(3), V(4), V(5), V(6), type, ""});  // beams
  return join(f);
}

// Each entry of kinds is the kind code followed by the columns after the floor, so its length must
// match what recordLine writes for that kind. The floor loop is the outer one: several kinds given
// together come out side by side for each floor. An empty floor list gives no lines.
void placeholders(std::vector<std::string>& out, const std::vector<std::string>& floors, const std::vector<std::vector<std::string>>& kinds) {
  for (const auto& floor : floors)
    for (const auto& k : kinds) {
      std::vector<std::string> f{k[0], "無", noSpaces(floor)};
      f.insert(f.end(), k.begin() + 1, k.end());
      out.push_back(join(f));
    }
}

}  // namespace

// A storey is written when the next filled row is reached, because its top is that row's floor.
// With a row of vertical floor 1 and height 3500 followed by a row of plan floor 2, the line is 1,
// 2, 3500. The last filled row therefore only closes the storey before it.
std::vector<StoreyLine> storeyLines(const std::vector<StoreyRow>& rows) {
  std::vector<StoreyLine> out;
  std::string prevV, prevH;
  for (const auto& r : rows) {
    // Skipping here leaves prevV and prevH alone, so the storey before a blank row still joins up
    // with the next filled one.
    if (isBlankText(r.vertical()) && isBlankText(r.horizontalColumn())) continue;
    if (!prevV.empty()) {
      // The storey F keeps F as its plan floor whatever the next row holds. Otherwise a next row
      // without a plan floor lends its vertical floor.
      const std::string plan = prevV == "F" ? "F" : noSpaces(isBlankText(r.horizontalColumn()) ? r.vertical() : r.horizontalColumn());
      out.push_back({prevV, plan, prevH});
    }
    // A row with a plan floor but no vertical floor leaves prevV empty, so it closes one storey
    // and opens none.
    prevV = noSpaces(r.vertical());
    prevH = noSpaces(r.text(shell::lookups::StoreyColumn::Height));
  }
  return out;
}

std::vector<std::string> storeyFile(const std::vector<StoreyRow>& rows) {
  std::vector<std::string> lines;
  for (const auto& l : storeyLines(rows)) lines.push_back(l.vertical + "\t" + l.plan + "\t" + l.height);
  return lines;
}

std::vector<SetFile> masterFiles(platform::db::Connection& conn) {
  std::vector<SetFile> files;
  using shell::lookups::CodeChoice;
  using shell::lookups::CodeTable;
  // The formwork kinds and bar grades go out when their flag holds anything (0 too), the meshes
  // only when it is 1.
  auto codeAndName = [&](const char* file, CodeTable table, CodeChoice choice) {
    SetFile f{file, {}};
    for (const shell::lookups::CodeRow& r : shell::lookups::readCodeTable(conn, table, choice)) {
      const std::string code = r.codeText();
      f.lines.push_back(code + "\t" + code + ":" + r.nameText());
    }
    files.push_back(std::move(f));
  };
  codeAndName("型枠仕様.csv", CodeTable::Formworks, CodeChoice::Marked);
  codeAndName("鉄筋材種.csv", CodeTable::Bars, CodeChoice::Marked);
  {
    SetFile concretes{"ｺﾝｸﾘｰﾄ強度.csv", {}};
    for (const shell::lookups::ConcreteRow& r : shell::lookups::readConcretes(conn, shell::lookups::ConcreteChoice::Selected))
      concretes.lines.push_back(r.strength + "\t" + r.changedName);
    files.push_back(std::move(concretes));
  }
  codeAndName("ﾒｯｼｭ.csv", CodeTable::Wires, CodeChoice::Selected);

  SetFile border{"ボーダー.csv", {}};
  const auto b = conn.query("SELECT 高所型枠ボーダー FROM 計算情報 ORDER BY キー LIMIT 1");
  // A stored border of 0 goes out as 9999. Without a row in the table the file is still listed,
  // with no lines.
  if (!b.empty()) border.lines.push_back(asInt(b[0][0]) == 0 ? "9999" : asText(b[0][0]));
  files.push_back(std::move(border));

  SetFile divisions{"区分.csv", {}};
  for (const shell::lookups::CodeRow& r : shell::lookups::readCodeTable(conn, CodeTable::Divisions, CodeChoice::Selected)) {
    const std::string name = noSpaces(r.nameText());
    // A blank name becomes one space, so the second column is never empty.
    divisions.lines.push_back(r.codeText() + "\t" + (name.empty() ? " " : name));
  }
  // With no division selected the file still gets one line, code 1 with a blank name.
  if (divisions.lines.empty()) divisions.lines.push_back("1\t ");
  files.push_back(std::move(divisions));
  return files;
}

std::vector<std::string> projectFile(platform::db::Connection& conn, const std::string& setName, const std::string& projectDbName) {
  const auto rows = conn.query("SELECT 工事ＮＯ年, 工事ＮＯ月, 工事ＮＯ日, 工事ＮＯ棟 FROM 物件概要１ LIMIT 1");
  if (rows.empty()) return {projectDbName + "\t\t"};
  const auto r = rows[0];
  // The number is built from fixed widths 4, 2, 2 and 1, padded on the left, so that its parts can
  // be told apart by position: 24, 5, 12 and 3 end in "24 5123" after two leading blanks.
  const std::string number = rightAligned(trimSpaces(asText(r[0])), 4) + rightAligned(trimSpaces(asText(r[1])), 2) +
                             rightAligned(trimSpaces(asText(r[2])), 2) + rightAligned(trimSpaces(asText(r[3])), 1);
  return {setName + "\t" + number + "\t" + projectDbName};
}

// The order of the blocks is the order of the lines in the file. Footings, columns, walls, K and Z
// get their fixed sections per floor of floors.V, beams and slabs per floor of floors.H.
std::vector<std::string> Write_CSV_Danmen(const SectionRecords& s, const FloorLists& floors) {
  std::vector<std::string> out;
  auto records = [&](const Records& a) {
    for (const auto& r : a) out.push_back(recordLine(r));
  };
  records(s.F);
  placeholders(out, floors.V, {{"F", "1", "1000", "1000", "1000", "0", "0", "0"}});
  records(s.N);
  placeholders(out, floors.V, {{"N", "G", "2000", "400", "2000", "1500", "0", "0"}});
  records(s.C);
  placeholders(out, floors.V, {{"C", "1", "600", "600", "", "", "", "1", ""}});
  records(s.G);
  // The four beam kinds share their sizes and differ in the sixth value: 1 for G, 3 for B, 0 for
  // FG and 2 for FB.
  placeholders(out, floors.H,
               {{"G", "400", "600", "0", "0", "0", "1", "1", ""},
                {"B", "400", "600", "0", "0", "0", "3", "1", ""},
                {"FG", "400", "600", "0", "0", "0", "0", "1", ""},
                {"FB", "400", "600", "0", "0", "0", "2", "1", ""}});
  records(s.S);
  placeholders(out, floors.H, {{"S", "150", "150", "", "", "", "", "1", ""}});
  records(s.FS);
  placeholders(out, floors.H, {{"FS", "300", "300", "", "", "", "", "1", ""}});
  records(s.W);
  placeholders(out, floors.V, {{"W", "150", "", "", "", "", "", "1", ""}});
  records(s.K);
  placeholders(out, floors.V, {{"K", "1", "150", "130", "", "", "", ""}});
  records(s.Z);
  placeholders(out, floors.V, {{"Z", "A", "120", "500", "100", "100", "0", "120"}});
  records(s.X);
  // X and Y get a single fixed section on floor 0 instead of one per floor; the trailing tabs fill
  // the line up to ten columns.
  out.push_back("X\t無\t0\t500\t500\t0\t0\t\t\t");
  records(s.Y);
  out.push_back("Y\t無\t0\t300\t\t\t\t\t\t");
  return out;
}

// The encoding error is thrown again with the file name in front, so the caller's message shows
// which file failed.
std::string setFileBytes(const std::string& name, const std::vector<std::string>& lines) {
  try {
    return platform::text::cp932LinesFor(name, lines);
  } catch (const std::exception& e) {
    throw std::runtime_error(name + " を書き込めません: " + e.what());
  }
}

}  // namespace estimator::plan_link::plan_export
