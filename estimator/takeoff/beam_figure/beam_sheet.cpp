#include "estimator/takeoff/beam_figure/beam_sheet.h"

#include "estimator/shell/field_text.h"

namespace estimator::takeoff::beam_figure {

namespace fg = figure;
using fg::Group;

namespace {

using shell::trimSpaces;

std::string& field(fg::FigureRecord& r, std::string_view name) {
  return r.values[std::size_t(beamTables().indexOf(name))];
}

// The split's rule: a header's blank beam total is one beam.
fg::LineRule splitRule(platform::db::Connection&) {
  return [](fg::FigureLine& line) {
    std::string& beams = field(line.header, "梁数");
    if (trimSpaces(beams).empty()) beams = " 1";
  };
}

// The rebuild's rule: the header's one beam is written blank, a span row is never a header, a
// protected line protects its spans, and a value the work tables hold empty (a Null the split
// or a line store left) is written as blanks of its width.
fg::LineRule rebuildRule(platform::db::Connection&) {
  return [](fg::FigureLine& line) {
    const fg::FigureTables& t = beamTables();
    const auto pad = [&](fg::FigureRecord& r) {
      for (std::size_t i = 0; i < t.columns.size(); ++i)
        if (r.values[i].empty()) r.values[i] = std::string(std::size_t(t.columns[i].width), ' ');
    };
    pad(line.header);
    field(line.header, "Ｔ") = "T";
    std::string& beams = field(line.header, "梁数");
    if (trimSpaces(beams) == "1") beams = "  ";
    const bool locked = line.header.colour == fg::kProtected;
    for (fg::FigureRecord& r : line.rows) {
      pad(r);
      field(r, "Ｔ") = " ";
      if (locked) r.colour = fg::kProtected;
    }
  };
}

fg::FigureTables tables() {
  fg::FigureTables t;
  t.table = "梁拾い";
  t.lineTable = "梁拾い1";
  t.rowTable = "梁拾い2";
  t.codeColumn = "区分Ｇ９";
  t.code = "G9";
  t.markColumn = "記号";
  const Group L = Group::Line, T = Group::Takeoff, A = Group::Attribute;
  t.columns = {
      {"ＳＥＱ", 4, Group::Record}, {"Ｔ", 1, L}, {"部位", 2, T}, {"記号", 10, T}, {"階１", 2, L}, {"階２", 2, L},
      {"通り倍数", 2, L}, {"端部タイプ左", 1, T}, {"端部タイプ右", 1, T}, {"梁数", 2, T}, {"左端部指示", 1, T},
      {"左端部記号寸法", 8, T}, {"スパン長", 5, T}, {"梁間柱巾指示", 1, T}, {"梁間柱巾記号寸法", 8, T},
      {"右端部指示", 1, T}, {"右端部記号寸法", 8, T}, {"スラブ取合", 1, T}, {"スラブ記号厚", 8, T},
      {"礎版取合", 1, T}, {"礎版記号厚", 8, T}, {"リスト指示", 1, T}, {"アンカー指示", 1, T}, {"左端Ｈ", 3, T},
      {"左端Ｉ", 4, T}, {"左端Ｊ", 3, T}, {"左端Ｋ", 4, T}, {"右端Ｈ", 3, T}, {"右端Ｉ", 4, T}, {"右端Ｊ", 3, T},
      {"右端Ｋ", 4, T}, {"型枠側面①", 1, A}, {"型枠側面②", 1, A}, {"型枠底", 1, A}, {"左基礎小口種別", 1, A},
      {"左柱梁小口種別", 1, A}, {"左減分小口種別", 2, A}, {"基礎接続区分左", 2, A}, {"柱梁接続区分左", 2, A},
      {"柱梁接続ＰＣ左", 1, A}, {"右基礎小口種別", 1, A}, {"右柱梁小口種別", 1, A}, {"右減分小口種別", 2, A},
      {"基礎接続区分右", 2, A}, {"柱梁接続区分右", 2, A}, {"柱梁接続ＰＣ右", 1, A}, {"カットオフ左上", 4, T},
      {"カットオフ左下", 4, T}, {"カットオフ右上", 4, T}, {"カットオフ右下", 4, T}, {"カットオフ余長左上", 4, T},
      {"カットオフ余長左下", 4, T}, {"カットオフ余長右上", 4, T}, {"カットオフ余長右下", 4, T},
      {"プレ最上階指示", 1, T}, {"プレ左上", 1, T}, {"プレ左下", 1, T}, {"プレ右上", 1, T}, {"プレ右下", 1, T},
      {"プレ柱巾左", 4, T}, {"プレ柱巾右", 4, T}, {"フカシ厚上", 4, T}, {"フカシ厚下", 4, T}, {"フカシ厚左", 4, T},
      {"フカシ厚右", 4, T}, {"スリーブ記号１", 8, T}, {"スリーブ記号２", 8, T}, {"スリーブ記号３", 8, T},
      {"スリーブ記号４", 8, T}, {"集計階", 2, A}, {"ＩＤ", 5, A}, {"トップコン厚", 4, T}, {"ジョイント巾１", 4, T},
      {"ジョイント巾２", 4, T}, {"ハーフPC用スラブ記号厚左", 8, T}, {"ハーフPC用スラブ記号厚右", 8, T},
      {"ＰＣ部位左", 2, T}, {"ＰＣ記号左", 8, T}, {"ＰＣ部位右", 2, T}, {"ＰＣ記号右", 8, T},
      {"高所分側面長さ", 5, A}, {"高所分側面厚", 5, A}, {"高所分底長さ", 5, A}, {"高所分底厚", 5, A},
      {"躯体区分", 2, A},
  };
  t.opensLine = [](const fg::FigureRecord& r) { return trimSpaces(beamTables().value(r, "Ｔ")) == "T"; };
  t.splitRule = splitRule;
  t.rebuildRule = rebuildRule;
  t.keyIndex = true;
  return t;
}

fg::FigureSheet make() {
  fg::FigureSheet s;
  s.form = "Frm_H3_Sub";
  s.caption = "梁拾い";
  s.opener = "Com_H3_Click";
  s.enablingCode = "H3";
  s.lock = 27;
  s.choiceKey = 3;
  s.tables = tables();
  s.listMinimum = 21;
  // Spans are kept by the screen's own model; the frame's row grid holds none.
  s.grid = {fg::gridColumn("No", "", 0, fg::Store::Right, fg::noKeys()),
            fg::gridColumn("SEQ", "ＳＥＱ", 4, fg::Store::AsIs, fg::anyKeys(true))};
  s.list = {
      {"No.", "", 3, false},        {"階(1)", "階１", 3, false},   {"階(2)", "階２", 3, false},
      {"通り名", "記号", 12, false}, {"倍数", "通り倍数", 2, false}, {"梁数", "梁数", 2, false},
      {"SEQ", "ＳＥＱ", 4, false},   {"", "Key1", 4, true},        {"", "行色属性", 3, true},
      {"", "集計階", 2, true},
  };
  // The field pop-up stands on the header's and the spans' text boxes.
  s.textPopUp = [](std::string_view box) {
    for (std::string_view b :
         {"imTMei", "imTKai", "imTBSuu", "imTHSuu", "imSupan", "imHashiraHaba", "imTanbu", "ImSKKT", "ImFSKKT",
          "imHariK", "imSKK", "imHSuu", "imFSKK", "imTextCut", "imTextPHaba", "imId", "imHukashi", "imSMark", "imShukei"})
      if (box.substr(0, b.size()) == b) return true;
    return false;
  };
  // A rebuild that failed names the line as its header holds it; a row that failed, its 記号 again.
  s.rebuildFailed = [](const fg::FigureSheet& sheet, const fg::RebuildFailure& f) {
    const auto v = [&](std::string_view c) { return sheet.tables.value(f.header, c); };
    std::string text = "梁拾いﾃﾞｰﾀ保存時にｴﾗｰが発生しました。\r通り名：" + v("部位") + v("記号") + "階１：" + v("階１") +
                       "階２：" + v("階２");
    if (f.inRows) text += "\r記号：" + v("記号");
    return text;
  };
  // The list shows the line name whole: 部位 and 記号 together.
  s.onShowHeader = [](const fg::FigureSheet& sheet, const fg::FigureRecord& h, std::vector<std::string>& cells) {
    std::string name = sheet.tables.value(h, "部位") + sheet.tables.value(h, "記号");
    name.erase(name.find_last_not_of(' ') + 1);
    cells[std::size_t(sheet.listColumnOf("記号") - 1)] = name;
  };
  return s;
}

}  // namespace

const fg::FigureSheet& beamSheet() {
  static const fg::FigureSheet s = make();
  return s;
}

}  // namespace estimator::takeoff::beam_figure
