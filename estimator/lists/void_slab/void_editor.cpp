#include "estimator/lists/void_slab/void_editor.h"

#include <algorithm>

#include "estimator/lists/common/kani_check.h"
#include "estimator/lists/common/mark_fields.h"
#include "estimator/shell/field_text.h"

namespace estimator::lists::void_slab {

namespace {

namespace rec = shell::records;

using common::trimmedCells;

// A box's text in a field of `width`: an empty text one blank, cut to the width, then aligned.
std::u32string fit(std::string_view text, int width, bool rightAligned) {
  std::u32string t = rec::codePoints(text);
  if (t.empty()) t.push_back(U' ');
  if (int(t.size()) > width) t.resize(std::size_t(width));
  if (rightAligned) {
    while (!t.empty() && t.back() == U' ') t.pop_back();
    std::u32string out(std::size_t(width), U' ');
    std::copy(t.begin(), t.end(), out.end() - std::ptrdiff_t(t.size()));
    return out;
  }
  t.resize(std::size_t(width), U' ');
  return t;
}

bool blank(std::string_view t) { return shell::trimSpaces(t).empty(); }

int countOf(const std::string& t) {
  const std::string s = shell::trimSpaces(t);
  if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
  return std::stoi(s.substr(0, 6));
}

std::string& at(BarGrid& g, int row, int col) { return g[std::size_t(row - 1)][std::size_t(col - 1)]; }
const std::string& at(const BarGrid& g, int row, int col) { return g[std::size_t(row - 1)][std::size_t(col - 1)]; }
bool inGrid(int row, int col) { return row >= 1 && row <= kBarRows && col >= 1 && col <= kBarColumns; }

// The cells of a grade's bar that make it worth storing: its diameter, count and the pitch.
std::vector<int> barOfGrade(const BarPlace& p) {
  const int g0 = 7 * p.group;
  if (p.row == BarRowKind::WidthStop) return {g0 + 2, g0 + 7};
  return p.kind == 1 ? std::vector<int>{g0 + 2, g0 + 3, g0 + 7} : std::vector<int>{g0 + 5, g0 + 6, g0 + 7};
}

}  // namespace

BarPlace barPlace(int row, int col) {
  BarPlace p;
  p.direction = row <= 9 ? 0 : 1;
  p.band = ((row - 1) % 9) / 3;
  const int r = (row - 1) % 3;
  p.row = r == 0 ? BarRowKind::Top : r == 1 ? BarRowKind::Bottom : BarRowKind::WidthStop;
  p.group = (col - 1) / 7;
  p.kind = col - 7 * p.group;
  p.zone = 3 * p.band + p.group;
  return p;
}

CellSpan barCellSpan(int row, int col) {
  if (!inGrid(row, col)) return {};
  const BarPlace p = barPlace(row, col);
  if (p.row == BarRowKind::WidthStop) {
    const int s = widthStopZoneCell(p.direction, p.zone);
    switch (p.kind) {
      case 1: return {s, 1};
      case 2: return {s + 1, 2};
      case 7: return {s + 3, 3};
      default: return {};
    }
  }
  const int s = barZoneCell(2 * p.direction + (p.row == BarRowKind::Bottom ? 1 : 0), p.zone);
  static const CellSpan spans[8] = {{}, {0, 1}, {1, 2}, {3, 1}, {4, 1}, {5, 2}, {7, 1}, {8, 3}};
  return {s + spans[p.kind].first, spans[p.kind].width};
}

bool gradeCell(int row, int col) {
  if (!inGrid(row, col)) return false;
  const BarPlace p = barPlace(row, col);
  return p.kind == 1 || (p.kind == 4 && p.row != BarRowKind::WidthStop);
}

bool diameterCell(int row, int col) {
  if (!inGrid(row, col)) return false;
  const BarPlace p = barPlace(row, col);
  return p.kind == 2 || (p.kind == 5 && p.row != BarRowKind::WidthStop);
}

BarGrid barGridOf(const VoidRow& row) {
  BarGrid g;
  for (int r = 1; r <= kBarRows; ++r)
    for (int c = 1; c <= kBarColumns; ++c) {
      const CellSpan s = barCellSpan(r, c);
      at(g, r, c) = s.width ? trimmedCells(rowCells(row, s.first, s.width)) : std::string();
    }
  return g;
}

void writeBarGrid(const BarGrid& grid, VoidRow& row) {
  for (int r = 1; r <= kBarRows; ++r)
    for (int c = 1; c <= kBarColumns; ++c) {
      const CellSpan s = barCellSpan(r, c);
      if (!s.width) continue;
      if (gradeCell(r, c)) {
        // A grade without its bar is not kept.
        const BarPlace p = barPlace(r, c);
        bool used = false;
        for (int k : barOfGrade(p)) used = used || !blank(at(grid, r, k));
        putRowCells(row, s.first, fit(used ? at(grid, r, c) : std::string(), 1, false));
        continue;
      }
      putRowCells(row, s.first, fit(at(grid, r, c), s.width, s.width > 1));
    }
}

void zeroClear(BarGrid& grid) {
  for (auto& line : grid)
    for (std::string& t : line)
      if (shell::trimSpaces(t) == "0") t.clear();
}

bool gradeShown(const BarGrid& grid, int row, int col) {
  return diameterCell(row, col) && !blank(at(grid, row, col - 1));
}

bool endCopy(BarGrid& grid, int row, int col) {
  if ((col != 7 && col != 14) || row < 1 || row > kBarRows) return false;
  for (int c = col + 1; c <= col + 7; ++c)
    if (!blank(at(grid, row, c))) return false;
  for (int c = col - 6; c <= col; ++c) at(grid, row, c + 7) = at(grid, row, c);
  return true;
}

BarMove barEnter(int row, int col, bool backward) {
  const BarPlace p = barPlace(row, col);
  const bool widthStop = p.row == BarRowKind::WidthStop;
  if (!backward) {
    if (col < kBarColumns) {
      int step = 1;
      if (widthStop) step = p.kind == 2 ? 5 : p.kind == 7 ? 2 : 1;
      else if (p.kind == 7 || p.kind == 3) step = 2;
      return {BarMove::To::Cell, row, std::min(col + step, kBarColumns)};
    }
    if (row < kBarRows) return {BarMove::To::Cell, row + 1, 2};
    return {BarMove::To::EndCopyBox, 1, 2};
  }
  if (col > 2) {
    int step = 1;
    if (widthStop) step = p.kind == 7 ? 5 : p.kind == 2 ? 2 : 1;
    else if (p.kind == 2 || p.kind == 5) step = 2;
    return {BarMove::To::Cell, row, std::max(col - step, 2)};
  }
  if (row > 1) return {BarMove::To::Cell, row - 1, kBarColumns};
  return {BarMove::To::LastEndDimension, 1, 2};
}

BarCounts zoneCounts(const BarGrid& grid, int row, int col) {
  if (!inGrid(row, col)) return {};
  const int g = (col - 1) / 7, t = 3 * ((row - 1) / 3);
  return {countOf(at(grid, t + 1, 3 + 7 * g)) + countOf(at(grid, t + 1, 6 + 7 * g)),
          countOf(at(grid, t + 2, 3 + 7 * g)) + countOf(at(grid, t + 2, 6 + 7 * g))};
}

std::array<bool, 5> countDots(int count) {
  switch (count) {
    case 0: return {false, false, false, false, false};
    case 1: return {false, false, true, false, false};
    case 2: return {true, false, false, false, true};
    case 3: return {true, false, true, false, true};
    default: return count > 3 ? std::array<bool, 5>{true, true, false, true, true} : std::array<bool, 5>{};
  }
}

std::optional<Highlight> highlightOf(int row, int col) {
  if (!inGrid(row, col)) return std::nullopt;
  const BarPlace p = barPlace(row, col);
  return Highlight{p.direction, p.zone, p.row};
}

int zoneLines(int direction, int zone) {
  if (zone / 3 != 1) return 3;
  return direction == 0 ? 10 : 5;
}

int zoneMarks(int direction, int zone) {
  static const int shortSide[9] = {6, 9, 6, 20, 30, 20, 6, 9, 6};
  static const int longSide[9] = {6, 12, 6, 10, 20, 10, 6, 12, 6};
  if (zone < 0 || zone > 8) return 0;
  return direction == 0 ? shortSide[zone] : longSide[zone];
}

Panel zonePanel(int direction, int zone) {
  const int band = zone / 3, group = zone % 3;
  return direction == 0 ? Panel{band, group} : Panel{group, band};
}

GuideKeys barGuideKeys(int row, int col) {
  if (row < 1 || row > kBarRows) return {};
  const BarPlace p = barPlace(row, col);
  static const char* const keys[2][3] = {{"短辺上端", "短辺下端", "巾止短辺"}, {"長辺上端", "長辺下端", "巾止長辺"}};
  GuideKeys g{keys[p.direction][int(p.row)], ""};
  if (col == 7) g.more = "鉄筋端部A@";
  if (col == 14) g.more = "鉄筋中央@";
  return g;
}

std::string gradeCaption(int row, int col) {
  static const char* const bands[3] = {"端部A", "中央", "端部B"};
  std::string s = row <= 9 ? "短辺" : "長辺";
  const int m9 = row % 9;
  s += m9 >= 1 && m9 <= 3 ? bands[0] : m9 >= 4 && m9 <= 6 ? bands[1] : bands[2];
  const int m3 = row % 3;
  s += m3 == 1 ? "上端" : m3 == 2 ? "下端" : "巾止筋";
  s += bands[std::clamp(col / 7, 0, 2)];
  s += col % 7 <= 3 ? "材種①" : "材種②";
  return s;
}

std::string holdDownCaption(int k) {
  return std::string("ﾎﾞｲﾄﾞ補強筋") + kBarPositions[std::clamp(k, 0, 3)] + "材種";
}

BarBlock gradeWidened(BarBlock block) {
  const int kind = block.left - 7 * ((block.left - 1) / 7);
  if (kind == 2 || kind == 5) block.left = std::max(1, block.left - 1);
  return block;
}

BarClip copyBarBlock(const BarGrid& grid, BarBlock selection, bool wholeRows) {
  BarClip clip;
  clip.valid = true;
  clip.kind = selection.left - 7 * ((selection.left - 1) / 7);
  clip.wholeRows = wholeRows;
  const BarBlock b = gradeWidened(selection);
  clip.width = b.right - b.left;
  clip.height = b.bottom - b.top;
  for (int r = b.top; r <= b.bottom; ++r) {
    std::vector<std::string> line;
    for (int c = b.left; c <= b.right; ++c) line.push_back(inGrid(r, c) ? at(grid, r, c) : std::string());
    clip.cells.push_back(std::move(line));
  }
  return clip;
}

void clearBarBlock(BarGrid& grid, BarBlock selection) {
  const BarBlock b = gradeWidened(selection);
  for (int r = b.top; r <= b.bottom; ++r)
    for (int c = b.left; c <= b.right; ++c)
      if (inGrid(r, c)) at(grid, r, c).clear();
  zeroClear(grid);
}

bool pasteBarBlock(BarGrid& grid, BarBlock selection, bool wholeRows, const BarClip& clip) {
  if (!clip.valid || wholeRows != clip.wholeRows) return false;
  if (selection.left - 7 * ((selection.left - 1) / 7) != clip.kind) return false;
  const BarBlock b = gradeWidened(selection);
  for (int i = 0; i <= clip.height && i < int(clip.cells.size()); ++i)
    for (int j = 0; j <= clip.width && j < int(clip.cells[std::size_t(i)].size()); ++j) {
      const int r = b.top + i, c = b.left + j;
      if (inGrid(r, c) && barCellSpan(r, c).width) at(grid, r, c) = clip.cells[std::size_t(i)][std::size_t(j)];
    }
  return true;
}

VoidBoxes voidBoxesOf(const VoidRow& row) {
  VoidBoxes b;
  const auto stored = [&](int first, int width) { return rec::utf8Text(rowCells(row, first, width)); };
  const auto trim = [&](int first, int width) { return trimmedCells(rowCells(row, first, width)); };
  b.bui = trim(3, 1);
  b.kigou = trim(4, 8);
  b.kai[0] = stored(12, 2);
  b.kai[1] = stored(14, 2);
  b.atsu = stored(16, 4);
  b.atsu2 = stored(20, 4);
  b.katawaku = trim(24, 1);
  b.con = trim(25, 1);
  for (int i = 0; i < 8; ++i) b.ends[i] = trim(531 + 4 * i, 4);
  for (int k = 0; k < 4; ++k) {
    b.hhZaishu[k] = trim(holdDownCell(k), 1);
    b.hhKei[k] = trim(holdDownCell(k) + 1, 2);
    b.hhPitch[k] = trim(holdDownCell(k) + 3, 4);
  }
  b.haba = trim(591, 4);
  b.signOnly = rowCells(row, 603, 1) == U"1";
  b.bui2 = trim(604, 2);
  b.seq = trim(606, 4);
  return b;
}

VoidRow writeVoidMark(const VoidBoxes& b, const BarGrid& grid, const VoidRow& row) {
  VoidRow out = row;
  out.resize(std::size_t(kVoidCells), U' ');
  putRowCells(out, 3, fit(b.bui, 1, false));
  putRowCells(out, 4, fit(b.kigou, 8, false));
  putRowCells(out, 12, fit(b.kai[0], 2, false));
  putRowCells(out, 14, fit(b.kai[1], 2, false));
  putRowCells(out, 16, fit(b.atsu, 4, true));
  putRowCells(out, 20, fit(b.atsu2, 4, true));
  putRowCells(out, 24, fit(b.katawaku, 1, false));
  putRowCells(out, 25, fit(b.con, 1, false));
  // 片持指示 (26) and the support and shoulder bars (595-602) have no box: they keep the row's.
  writeBarGrid(grid, out);
  for (int i = 0; i < 8; ++i) putRowCells(out, 531 + 4 * i, fit(b.ends[i], 4, true));
  for (int k = 0; k < 4; ++k) {
    const bool used = !b.hhKei[k].empty() || !b.hhPitch[k].empty();
    putRowCells(out, holdDownCell(k), fit(used ? b.hhZaishu[k] : std::string(), 1, false));
    putRowCells(out, holdDownCell(k) + 1, fit(b.hhKei[k], 2, true));
    putRowCells(out, holdDownCell(k) + 3, fit(b.hhPitch[k], 4, true));
  }
  putRowCells(out, 591, fit(b.haba, 4, true));
  putRowCells(out, 603, b.signOnly ? U"1" : U" ");
  // Two characters taken from the chosen entry stand as they are ("S " for the slab); a letter
  // alone is right-aligned.
  putRowCells(out, 604, fit(b.bui2, 2, rec::codePoints(b.bui2).size() < 2));
  putRowCells(out, 606, fit(b.seq, 4, true));
  return out;
}

std::optional<char32_t> voidKey(std::string_view control, char32_t typed) {
  if (typed < 0x20) return typed;  // Backspace, Tab, Enter and the like
  if (control == "imTxt_Kigou") {
    if (!rec::singleByteChar(typed)) return std::nullopt;
    return typed;
  }
  if (typed >= U'a' && typed <= U'z') typed = typed - U'a' + U'A';
  const auto digit = typed >= U'0' && typed <= U'9';
  const auto in = [&](std::u32string_view set) { return set.find(typed) != std::u32string_view::npos; };
  if (control == "imTxt_Kai") return typed == U' ' || digit || in(U"BFPR") ? std::optional(typed) : std::nullopt;
  if (control == "imTxt_Atsu" || control == "imTxt_Atsu2" || control == "SS" || control == "imTxt_HHKei" ||
      control == "imTxt_HHPitch" || control == "imTxt_HABA")
    return digit ? std::optional(typed) : std::nullopt;
  if (control == "imText2") return digit || in(U"/LS") ? std::optional(typed) : std::nullopt;
  if (control == "Cmb_CON") return typed >= U'A' && typed <= U'T' ? std::optional(typed) : std::nullopt;
  if (control == "Cmb_Katawaku" || control == "Combo1")
    return (typed >= U'1' && typed <= U'9') || (typed >= U'A' && typed <= U'K') ? std::optional(typed) : std::nullopt;
  if (!rec::singleByteChar(typed)) return std::nullopt;
  return typed;
}

const std::vector<std::string>& voidEnterOrder() {
  static const std::vector<std::string> order = {
      "imTxt_Kigou", "chkSignOnly", "imTxt_Kai(0)", "imTxt_Kai(1)", "imTxt_Atsu", "imTxt_Atsu2", "Cmb_CON",
      "Cmb_Katawaku", "imText2(0)", "imText2(4)", "imText2(1)", "imText2(5)", "imText2(2)", "imText2(6)",
      "imText2(3)", "imText2(7)", "SS", "SSCheck_Tanbu", "imTxt_HHKei(0)", "imTxt_HHPitch(0)", "imTxt_HHKei(1)",
      "imTxt_HHPitch(1)", "imTxt_HHKei(2)", "imTxt_HHPitch(2)", "imTxt_HHKei(3)", "imTxt_HHPitch(3)", "imTxt_HABA",
      "Cmb_BUI"};
  return order;
}

std::string nextVoidInput(std::string_view name, bool backward) {
  const auto& order = voidEnterOrder();
  const auto it = std::find(order.begin(), order.end(), name);
  if (it == order.end()) return {};
  const std::size_t i = std::size_t(it - order.begin()), n = order.size();
  return order[backward ? (i + n - 1) % n : (i + 1) % n];
}

std::string voidGuideKey(std::string_view name) {
  static const std::pair<const char*, const char*> keys[] = {
      {"imTxt_Kigou", "記号"}, {"imTxt_Kai(0)", "階(1)"}, {"imTxt_Kai(1)", "階(1)"}, {"imTxt_Atsu", "スラブ厚"},
      {"imTxt_Atsu2", "平均厚"}, {"Cmb_CON", "ｺﾝｸﾘｰﾄ"}, {"Cmb_Katawaku", "型枠種別"}, {"imText2(0)", "L1上"},
      {"imText2(1)", "L2上"}, {"imText2(2)", "L3上"}, {"imText2(3)", "L4上"}, {"imText2(4)", "L1下"},
      {"imText2(5)", "L2下"}, {"imText2(6)", "L3下"}, {"imText2(7)", "L4下"}, {"SSCheck_Tanbu", "端部自動複写"},
      {"imTxt_HHKei(0)", "おさえ短辺上端"}, {"imTxt_HHPitch(0)", "おさえ短辺上端"}, {"imTxt_HHKei(1)", "おさえ短辺下端"},
      {"imTxt_HHPitch(1)", "おさえ短辺下端"}, {"imTxt_HHKei(2)", "おさえ長辺上端"}, {"imTxt_HHPitch(2)", "おさえ長辺上端"},
      {"imTxt_HHKei(3)", "おさえ長辺下端"}, {"imTxt_HHPitch(3)", "おさえ長辺下端"}, {"imTxt_HABA", "巾止長さ"},
      {"Cmb_BUI", "集計部位"}};
  for (const auto& [control, key] : keys)
    if (name == control) return key;
  return {};
}

std::optional<VoidFinding> voidCheck(const VoidBoxes& b, const VoidRow& row, const std::vector<std::string>& storeys) {
  const std::vector<std::u32string> mark{row};
  const auto blankWithData = [&](const std::string& text, int first, int last) {
    return blank(text) && common::HiddenFieldChk("ボイド", first, last, mark) == 1;
  };
  if (blankWithData(b.kigou, 4, 11)) return VoidFinding{"記号", "imTxt_Kigou"};
  if (blankWithData(b.kai[0], 12, 13) || !common::storeyListed(storeys, b.kai[0])) return VoidFinding{"階(1)", "imTxt_Kai(0)"};
  if (!blank(b.kai[1])) {
    if (!common::storeyListed(storeys, b.kai[1])) return VoidFinding{"階(1)", "imTxt_Kai(1)"};
    // Positions from entry 1; an absent storey one past the last.
    const auto position = [&](const std::string& s) {
      for (std::size_t i = 1; i < storeys.size(); ++i)
        if (shell::trimSpaces(storeys[i]) == shell::trimSpaces(s)) return i;
      return storeys.size();
    };
    if (position(b.kai[1]) < position(b.kai[0])) return VoidFinding{"階(1)", "imTxt_Kai(1)"};
  }
  if (!blank(b.kigou) && !blank(b.kai[0])) {
    std::string t;
    try {
      t = shell::trimSpaces(common::Int_Text(b.atsu));
    } catch (const std::out_of_range&) {
      t = shell::trimSpaces(b.atsu);
    }
    if (t.empty() || t == "0") return VoidFinding{"厚", "imTxt_Atsu"};
  }
  return std::nullopt;
}

const std::vector<VoidGuideText>& voidGuideTexts() {
  static const std::vector<VoidGuideText> texts = {
      {"Gﾎﾞｲﾄﾞﾘｽﾄ", "記号", "ボイドスラブの記号を入力。■半角８文字以内"},
      {"Gﾎﾞｲﾄﾞﾘｽﾄ", "階(1)", "最下階と最上階を入力。■１つの階だけの時は最上階を空白。"},
      {"Gﾎﾞｲﾄﾞﾘｽﾄ", "スラブ厚", "スラブ厚をmmで入力。"},
      {"Gﾎﾞｲﾄﾞﾘｽﾄ", "平均厚", "平均厚をmmで入力。■無入力時はスラブ厚。"},
      {"Gﾎﾞｲﾄﾞﾘｽﾄ", "ｺﾝｸﾘｰﾄ", "コンクリート強度を選択。■無入力時は階のコンクリート。"},
      {"Gﾎﾞｲﾄﾞﾘｽﾄ", "型枠種別", "型枠種別を選択。■0：底型枠なし■無入力時は種別1。"},
      {"Gﾎﾞｲﾄﾞﾘｽﾄ", "L1上", "上端筋の端部A（短辺方向）の範囲。■mmまたはS/4のように入力。無入力時はS/4。"},
      {"Gﾎﾞｲﾄﾞﾘｽﾄ", "L2上", "上端筋の端部B（短辺方向）の範囲。■mmまたはS/4のように入力。無入力時はS/4。"},
      {"Gﾎﾞｲﾄﾞﾘｽﾄ", "L3上", "上端筋の端部A（長辺方向）の範囲。■mmまたはS/4のように入力。無入力時はS/4。"},
      {"Gﾎﾞｲﾄﾞﾘｽﾄ", "L4上", "上端筋の端部B（長辺方向）の範囲。■mmまたはS/4のように入力。無入力時はS/4。"},
      {"Gﾎﾞｲﾄﾞﾘｽﾄ", "L1下", "下端筋の端部A（短辺方向）の範囲。■mmまたはS/4のように入力。無入力時はS/4。"},
      {"Gﾎﾞｲﾄﾞﾘｽﾄ", "L2下", "下端筋の端部B（短辺方向）の範囲。■mmまたはS/4のように入力。無入力時はS/4。"},
      {"Gﾎﾞｲﾄﾞﾘｽﾄ", "L3下", "下端筋の端部A（長辺方向）の範囲。■mmまたはS/4のように入力。無入力時はS/4。"},
      {"Gﾎﾞｲﾄﾞﾘｽﾄ", "L4下", "下端筋の端部B（長辺方向）の範囲。■mmまたはS/4のように入力。無入力時はS/4。"},
      {"Gﾎﾞｲﾄﾞﾘｽﾄ", "端部自動複写", "チェックすると、ピッチ入力後のEnterで■次の範囲が空白の時に同じ鉄筋を複写。"},
      {"Gﾎﾞｲﾄﾞﾘｽﾄ", "おさえ短辺上端", "短辺上端のボイド補強筋の径とピッチを入力。■F1で材種選択。"},
      {"Gﾎﾞｲﾄﾞﾘｽﾄ", "おさえ短辺下端", "短辺下端のボイド補強筋の径とピッチを入力。■F1で材種選択。"},
      {"Gﾎﾞｲﾄﾞﾘｽﾄ", "おさえ長辺上端", "長辺上端のボイド補強筋の径とピッチを入力。■F1で材種選択。"},
      {"Gﾎﾞｲﾄﾞﾘｽﾄ", "おさえ長辺下端", "長辺下端のボイド補強筋の径とピッチを入力。■F1で材種選択。"},
      {"Gﾎﾞｲﾄﾞﾘｽﾄ", "巾止長さ", "巾止筋の長さをmmで入力。■無入力時はスラブ厚。"},
      {"Gﾎﾞｲﾄﾞﾘｽﾄ", "集計部位", "集計先の部位を選択。■無入力時はスラブ。"},
      {"Gﾎﾞｲﾄﾞﾘｽﾄ", "短辺上端", "短辺方向の上端筋。■径・本数・ピッチを入力。F1で材種選択。"},
      {"Gﾎﾞｲﾄﾞﾘｽﾄ", "短辺下端", "短辺方向の下端筋。■径・本数・ピッチを入力。F1で材種選択。"},
      {"Gﾎﾞｲﾄﾞﾘｽﾄ", "長辺上端", "長辺方向の上端筋。■径・本数・ピッチを入力。F1で材種選択。"},
      {"Gﾎﾞｲﾄﾞﾘｽﾄ", "長辺下端", "長辺方向の下端筋。■径・本数・ピッチを入力。F1で材種選択。"},
      {"Gﾎﾞｲﾄﾞﾘｽﾄ", "巾止短辺", "短辺方向の巾止筋。■径とピッチを入力。F1で材種選択。"},
      {"Gﾎﾞｲﾄﾞﾘｽﾄ", "巾止長辺", "長辺方向の巾止筋。■径とピッチを入力。F1で材種選択。"},
      {"Gﾎﾞｲﾄﾞﾘｽﾄ", "鉄筋端部A@", "■端部自動複写の時は中央に複写。"},
      {"Gﾎﾞｲﾄﾞﾘｽﾄ", "鉄筋中央@", "■端部自動複写の時は端部Bに複写。"},
  };
  return texts;
}

}  // namespace estimator::lists::void_slab
