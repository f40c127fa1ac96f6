#include "estimator/takeoff/parapet_figure/parapet_sheet.h"

#include <algorithm>

namespace estimator::takeoff::parapet_figure {

namespace fg = figure;
using fg::Group;
using fg::KeyRule;
using fg::Store;

namespace {

fg::FigureTables tables() {
  fg::FigureTables t;
  t.table = "パラペット拾い";
  t.lineTable = "パラペット拾い1";
  t.rowTable = "パラペット拾い2";
  t.codeColumn = "区分Ｒ９";
  t.code = "R9";
  t.markColumn = "記号";
  const Group L = Group::Line, T = Group::Takeoff;
  t.columns = {
      {"ＳＥＱ", 4, Group::Record}, {"記号", 8, L},        {"階１", 2, L},        {"階２", 2, L},
      {"通り名", 12, L},            {"スパン長", 5, T},    {"接続記号左", 8, T},  {"接続記号右", 8, T},
      {"パラ個所", 2, T},           {"コーナー個所", 2, T}, {"止め型枠", 1, T},    {"集計階", 2, L},
      {"名称", 3, T},               {"材種", 1, T},        {"径１", 2, T},        {"鉄筋符号", 1, T},
      {"鉄筋長さ", 4, T},           {"定着長さ", 3, T},    {"継手長さ", 3, T},    {"継手箇所", 3, T},
      {"真数", 3, T},               {"個所", 2, T},        {"ＩＤ", 5, T},        {"躯体区分", 2, L, true},
  };
  return t;
}

fg::FigureSheet make() {
  fg::FigureSheet s;
  s.form = "Frm_H14_Sub";
  s.caption = "パラペット拾い";
  s.opener = "Com_H14_Click";
  s.enablingCode = "H14";
  s.lock = 52;
  s.choiceKey = 25;
  s.tables = tables();
  // Marks keep their case; the anchorage and lap lengths take letters besides digits ("40D").
  const KeyRule digits = fg::digitKeys(), any = fg::anyKeys(true), mark = fg::anyKeys(false);
  const KeyRule lengths = fg::keysOf("ABCDEFGHIJKLMNOPQRSTUVWXYZ", true);
  // The bar entries (名称 to 個所) belong to the span and go with it, not shown: the plan import and
  // the table screen write them.
  const bool bar = true;
  s.grid = {
      fg::gridColumn("No", "", 0, Store::Right, fg::noKeys()),
      fg::gridColumn("ｽﾊﾟﾝ長", "スパン長", 5, Store::Right, digits),
      fg::gridColumn("左", "接続記号左", 8, Store::AsIs, mark),
      fg::gridColumn("右", "接続記号右", 8, Store::AsIs, mark),
      fg::gridColumn("個所", "パラ個所", 2, Store::Right, digits),
      fg::gridColumn("コナ", "コーナー個所", 2, Store::Right, digits),
      fg::gridColumn("アゴ", "止め型枠", 1, Store::Left, digits),
      fg::gridColumn("名称", "名称", 3, Store::Left, any, bar),
      fg::gridColumn("材種", "材種", 1, Store::Left, any, bar),
      fg::gridColumn("径", "径１", 2, Store::Right, digits, bar),
      fg::gridColumn("符号", "鉄筋符号", 1, Store::Left, any, bar),
      fg::gridColumn("長さ", "鉄筋長さ", 4, Store::Right, digits, bar),
      fg::gridColumn("定着", "定着長さ", 3, Store::Right, lengths, bar),
      fg::gridColumn("継手", "継手長さ", 3, Store::Right, lengths, bar),
      fg::gridColumn("継手個所", "継手箇所", 3, Store::Right, digits, bar),
      fg::gridColumn("真数", "真数", 3, Store::Right, digits, bar),
      fg::gridColumn("個所", "個所", 2, Store::Right, digits, bar),
      fg::gridColumn("ID", "ＩＤ", 5, Store::Right, digits),
      fg::gridColumn("SEQ", "ＳＥＱ", 4, Store::AsIs, any),
      fg::gridColumn("行色属性", "行色属性", 3, Store::AsIs, any, true),
  };
  s.enterFirst = kSpan;
  s.enterLast = 18;
  s.arrowLast = 18;
  s.backFromAfterToRowAbove = true;
  s.homeColumn = kSpan;
  s.endColumn = 18;  // ID
  s.dataFirst = kSpan;
  s.dataLast = 17;  // 個所: a row's ＩＤ, SEQ and mark are no span data
  s.clearLast = 18;  // ... but ｸﾘｱ of whole rows empties its ＩＤ too
  s.storeDataRowsOnly = true;
  s.sameBlankOnStore = true;
  s.gridMinimum = 8;  // the span grid shows at least 8 rows, 行追加 adds 8
  // Shift alone takes the span grid out of typing: with an arrow or a Page key it grows the block
  // the row commands take.
  s.shiftKeysGrowBlock = true;
  const KeyRule storeys = fg::keysOf("BFP", true);
  s.header = {
      {"通り名", "通り名", 12, Store::AsIs, any, 4, ""},  // as typed, blanks before it too
      {"階（１）", "階１", 2, Store::Storey, storeys, 2, ""},
      {"階（２）", "階２", 2, Store::Storey, storeys, 3, "階１"},
      {"記 号", "記号", 8, Store::Left, mark, 5, ""},
      {"集計階", "集計階", 2, Store::Storey, storeys, 9, ""},
  };
  s.list = {
      {"No.", "", 3, false},      {"階(1)", "階１", 2, false}, {"階(2)", "階２", 2, false}, {"通り名", "通り名", 12, false},
      {"記号", "記号", 8, false}, {"SEQ", "ＳＥＱ", 4, false}, {"", "Key1", 4, true},     {"", "行色属性", 3, true},
      {"", "集計階", 2, true},    {"", "躯体区分", 3, false, Store::Right},  // the division's code, shown
  };
  s.lineCheckFields = {"通り名", "階１", "階２"};
  // The header boxes and the span figure's boxes.
  s.textPopUp = [](std::string_view name) {
    static const std::vector<std::string_view> boxes = {"imTMei",   "imTKai0",  "imTKai1",  "imTKigou",
                                                        "imTShukei", "imSpan",  "imLKigou", "imRKigou",
                                                        "imPKasyo", "imCKasyo", "imTome"};
    return std::find(boxes.begin(), boxes.end(), name) != boxes.end();
  };
  return s;
}

}  // namespace

const fg::FigureSheet& parapetSheet() {
  static const fg::FigureSheet s = make();
  return s;
}

std::string markLeftByEnter(std::string_view text) {
  const auto a = text.find_first_not_of(' ');
  const bool zero = a != std::string_view::npos && text.substr(a, text.find_last_not_of(' ') - a + 1) == "0";
  return zero ? kNoConnection : std::string(text);
}

std::string markLeft(std::string_view text) {
  if (text == kNoConnection) return std::string(text);
  const auto a = text.find_first_not_of(' ');
  return a == std::string_view::npos ? std::string() : std::string(text.substr(a, text.find_last_not_of(' ') - a + 1));
}

}  // namespace estimator::takeoff::parapet_figure
