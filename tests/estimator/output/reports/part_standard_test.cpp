// 部位別基準リスト on a small project: a page a standard that has a row, in the fixed order, and the
// wording of its codes read by control name.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "estimator/output/reports/part_standard.h"
#include "platform/text/sjis.h"
#include "tests/estimator/output/reports/report_fixture.h"

namespace tests::reports {
namespace {

const char* const kTables[] = {"基礎基準", "柱基準", "梁基準", "梁基準２", "床基準", "ボイド基準", "壁基準", "階段基準", "雑基準", "部位径別継手設定"};

class Standards : public ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    for (const char* t : kTables) db.exec(std::string("DELETE FROM ") + t);
  }
  // one row in each table named, with the columns given
  void row(const std::string& table, const std::string& columns = "", const std::string& values = "") {
    db.exec("INSERT INTO " + table + " (キー" + (columns.empty() ? "" : ", " + columns) + ") VALUES (1" + (values.empty() ? "" : ", " + values) +
            ")");
  }
  void all(bool wall = true) {
    for (const char* t : kTables)
      if (std::string(t) != "部位径別継手設定" && (wall || std::string(t) != "壁基準")) row(t);
  }
  const core::Page& onlyPage(const Printed& out) {
    EXPECT_EQ(out.pages.size(), 1u);
    return out.pages.at(0);
  }
};

TEST_F(Standards, LayoutFitsAndEveryPageItsTitle) {
  estimator::output::reports::PartStandardReport b;
  EXPECT_EQ(core::fitProblems(b.layout(), 1), std::vector<std::string>{});
  all(false);  // no 壁基準
  const auto out = run(1);
  ASSERT_EQ(out.pages.size(), 7u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  const char* const titles[] = {"基礎基準", "柱基準", "梁基準", "梁基準2", "床基準", "階段基準", "雑基準"};
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_NE(out.pages[i].text("ActHead").find(titles[i]), std::string::npos) << i;
    EXPECT_EQ(out.pages[i].text("ActPage"), "PAGE-   " + std::to_string(i + 1));
  }
  EXPECT_EQ(out.pages[6].find("BaseField11"), nullptr);  // another page's controls do not print
}

TEST_F(Standards, OnlyTheParapetsPrintOnePage) {
  row("雑基準");
  const auto out = run(1);
  const auto& p = onlyPage(out);
  EXPECT_NE(p.text("ActHead").find("雑基準"), std::string::npos);
  EXPECT_EQ(p.text("ActPage"), "PAGE-   1");
}

TEST_F(Standards, NoRowPrintsNothing) { EXPECT_FALSE(run(1).prepared); }

// A page the list cannot fill is the report's failure, never a page left out quietly; the cause
// names the table without a row, in the program's words.
TEST_F(Standards, AMissingSecondTableFails) {
  const std::pair<const char*, const char*> cases[] = {{"床基準", "「ボイド基準」に行がありません。"}, {"梁基準", "「梁基準２」に行がありません。"}};
  for (const auto& [table, cause] : cases) {
    SCOPED_TRACE(table);
    for (const char* t : kTables) db.exec(std::string("DELETE FROM ") + t);
    row(table);
    try {
      run(1);
      ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), cause);
    }
  }
}

struct StandardCase {
  const char* name;
  const char* table;
  const char* columns;
  const char* values;
  const char* field;
  const char* text;
};

class StandardTexts : public Standards, public ::testing::WithParamInterface<StandardCase> {};

TEST_P(StandardTexts, ByControlName) {
  const auto& c = GetParam();
  row(c.table, c.columns, c.values);
  if (std::string(c.table) == "梁基準") row("梁基準２", "継手梁長2, 継手箇所3", "12, 2");
  const auto out = run(1);
  ASSERT_FALSE(out.pages.empty());
  EXPECT_EQ(out.pages[0].text(c.field), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, StandardTexts,
    ::testing::Values(
        StandardCase{"JointRule", "梁基準", "継手箇所1, 継手梁長タイプ, 継手梁長, 継手箇所2", "1, 0, 5.5, 1", "BeamField11_1",
                 "基礎大梁ごとに1.0か所の継手があるものとみなし､梁長5.5ｍごとに1.0か所の継手を加える。ただし12.0ｍ以上は2.0か所とする｡"},
        StandardCase{"Hairpin", "柱基準", "かんざし定着", "'50'", "BridgeField210_44", "柱巾＋ 50×2"},
        StandardCase{"NullBottomAnchor", "柱基準", "", "", "BridgeField39", "0"},
        StandardCase{"StopBar", "柱基準", "最下階柱脚タイプ, 最下階柱脚1, 最下階柱脚2, 最下階柱脚3", "2, 2, 3, 15", "BridgeField91",
                 "最下階柱脚部の主筋本数が柱頭部より多い場合の止め筋長さ･･･Ｈ0×2÷3＋15ｄ"},
        StandardCase{"StopBarLength", "柱基準", "最下階柱脚タイプ, 最下階柱脚4", "3, 1.2", "BridgeField91",
                 "最下階柱脚部の主筋本数が柱頭部より多い場合の止め筋長さ･･･1.20m"},
        // a length rule whose length is not set still says which rule: the sentence without a length
        StandardCase{"StopBarLengthUnset", "柱基準", "最下階柱脚タイプ", "3", "BridgeField91",
                 "最下階柱脚部の主筋本数が柱頭部より多い場合の止め筋長さ･･･"},
        StandardCase{"StopBarNoRule", "柱基準", "最下階柱脚タイプ", "4", "BridgeField91", ""},
        StandardCase{"CrbDiameter", "壁基準", "CRB1タイプ, CRB1径", "2, 13", "WallField1101", "鉄筋径  D13"},
        StandardCase{"FloorBars", "壁基準", "床補強長さ2, 床補強ピッチ", "0, 200", "WallField1105", "0d + 0 mm"},
        StandardCase{"HairpinAnd", "壁基準", "かんざし定着タイプ, かんざし定着かつ径倍, かんざし定着かつ長さ", "4, 30, 0.5", "WallField91", "30dかつ0.50m"},
        StandardCase{"EmptyType", "壁基準", "", "", "WallField211", "Error."},
        StandardCase{"EmptyMark", "壁基準", "普通主定着タイプ", "1", "WallField211", ""},
        StandardCase{"Pitch", "壁基準", "巾止ピッチ", "'045'", "WallField72", "0.45m"},
        StandardCase{"CornerCount", "雑基準", "コーナー補正本数0", "-1", "Fld_2A", "切り上げ -1"},
        StandardCase{"CrossingEmpty", "雑基準", "", "", "Field1", "入力スパン長で数量計算する"},
        StandardCase{"TopFormEmpty", "階段基準", "", "", "StairField4_1", "計算しない"},
        StandardCase{"ZigzagZero", "階段基準", "二イナ定着数", "0", "StairField5_1", ""},
        StandardCase{"CantileverLength", "階段基準", "片通上定着タイプ, 片通上定着長さ", "3, 0.35", "StairField1_11", "0.35m"},
        StandardCase{"Slope", "基礎基準", "勾配2", "3", "BaseField41", "斜面の勾配が/3を超える場合に計測する"},
        StandardCase{"Corner", "基礎基準", "", "", "BaseField19", "0 + 0 mm"}),
    [](const auto& i) { return std::string(i.param.name); });

// ⑥ of the floor page moves down a line when ⑤ shows its table; its note follows the tables shown.
// The tables shown are ruled, the others print no rule.
struct FloorStepCase {
  const char* name;
  int widthStop, slab, footing;
  const char* placement;  // the ⑥ caption shown
  const char* note;       // the field the note lands in
  std::vector<std::string> rules;
};

// name + from … name + to
std::vector<std::string> names(const std::string& name, int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(name + std::to_string(i));
  return out;
}
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  std::sort(a.begin(), a.end());
  return a;
}

class FloorSupport : public Standards, public ::testing::WithParamInterface<FloorStepCase> {};

TEST_P(FloorSupport, PlacementAndNote) {
  const auto& c = GetParam();
  row("床基準", "巾止タイプ, 受筋計算, 礎版受筋計算, 受筋定着タイプ, 受筋材種コード, 受筋径",
      std::to_string(c.widthStop) + ", " + std::to_string(c.slab) + ", " + std::to_string(c.footing) + ", 0, '1', '13'");
  row("ボイド基準");
  const auto out = run(1);
  const auto& p = onlyPage(out);
  for (const char* note : {"FloorField_H631", "FloorField_H632", "FloorField_H633"})
    EXPECT_EQ(p.text(note), std::string(note) == c.note ? "<定着>主筋と同じ" : "") << note;
  for (const char* caption : {"H_Label61", "H_Label62"}) EXPECT_EQ(p.find(caption) != nullptr, std::string(caption) == c.placement) << caption;
  EXPECT_EQ(p.find("H_Label612") != nullptr || p.find("H_Label622") != nullptr, true);  // 礎版 always
  EXPECT_EQ(p.find("FloorField35"), nullptr);
  std::vector<std::string> rules;
  for (const auto& op : p.ops)
    if (op.kind == core::DrawOp::Kind::Line && op.name.rfind("H_Line", 0) == 0) rules.push_back(op.name);
  std::sort(rules.begin(), rules.end());
  EXPECT_EQ(rules, c.rules);
}

INSTANTIATE_TEST_SUITE_P(Steps, FloorSupport,
                         ::testing::Values(FloorStepCase{"NoTables", 0, 0, 0, "H_Label61", "FloorField_H631", {}},
                                           FloorStepCase{"BothTables", 1, 1, 0, "H_Label62", "FloorField_H633",
                                                         names("H_Line", 1, 8) + names("H_Line62", 1, 3) + names("H_Line", 62, 64)},
                                           FloorStepCase{"SlabTable", 0, 1, 0, "H_Label61", "FloorField_H632",
                                                         names("H_Line61", 1, 3) + names("H_Line", 61, 63)},
                                           FloorStepCase{"FootingTable", 0, 0, 1, "H_Label61", "FloorField_H632",
                                                         names("H_Line61", 4, 6) + names("H_Line", 65, 67)},
                                           FloorStepCase{"WidthStopAndFootingTable", 1, 2, 1, "H_Label62", "FloorField_H633",
                                                         names("H_Line", 1, 8) + names("H_Line62", 4, 6) + names("H_Line", 66, 68)},
                                           FloorStepCase{"WidthStopAlone", 1, 0, 0, "H_Label62", "FloorField_H632",
                                                         names("H_Line", 1, 8) + std::vector<std::string>{}}),
                         [](const auto& i) { return std::string(i.param.name); });

// The controls of the list's detail, by name (a caption by its text).
struct StandardControls {
  estimator::output::reports::PartStandardReport report;
  const core::TextControl& named(const std::string& name) const {
    for (const auto& t : report.layout().section(core::SectionKind::Detail).texts)
      if (t.name == name) return t;
    throw std::out_of_range(name);
  }
  // a caption by its text among the controls of one page (after its marker, before the next)
  // (from a section's caption on, when one is named)
  const core::TextControl& captionedOn(const std::string& page, const std::string& text, const std::string& section = "") const {
    const int from = section.empty() ? 0 : captionedOn(page, section).top;
    bool on = false;
    for (const auto& t : report.layout().section(core::SectionKind::Detail).texts) {
      if (t.name.rfind("StdPage", 0) == 0) on = t.name == page;
      else if (on && t.text == text && t.top >= from) return t;
    }
    throw std::out_of_range(page + " " + text);
  }
  // the nearest control with a text before a field on its line (its caption)
  const core::TextControl& before(const std::string& name) const {
    const core::TextControl& field = named(name);
    const core::TextControl* found = nullptr;
    for (const auto& t : report.layout().section(core::SectionKind::Detail).texts)
      if (!t.text.empty() && t.top == field.top && t.left + t.width <= field.left && (!found || t.left > found->left)) found = &t;
    if (!found) throw std::out_of_range("before " + name);
    return *found;
  }
  // the texts standing over a field from a section's caption down to the field, top down, joined
  // by "/": the heads of its column
  std::string headsOver(const std::string& page, const std::string& section, const std::string& name) const {
    const core::TextControl& field = named(name);
    const int from = captionedOn(page, section).top;
    std::map<int, std::string> byTop;
    bool on = false;
    for (const auto& t : report.layout().section(core::SectionKind::Detail).texts) {
      if (t.name.rfind("StdPage", 0) == 0) on = t.name == page;
      else if (on && !t.text.empty() && t.top >= from && t.top < field.top && t.left <= field.left && t.left + t.width >= field.left + field.width)
        byTop[t.top] = t.text;
    }
    std::string out;
    for (const auto& [top, text] : byTop) out += (out.empty() ? "" : "/") + text;
    return out;
  }
  // the control with a text at a place of a page
  const core::TextControl& at(const std::string& page, int left, int top) const {
    bool on = false;
    for (const auto& t : report.layout().section(core::SectionKind::Detail).texts) {
      if (t.name.rfind("StdPage", 0) == 0) on = t.name == page;
      else if (on && !t.text.empty() && t.left == left && t.top == top) return t;
    }
    throw std::out_of_range(page + " at " + std::to_string(left) + "," + std::to_string(top));
  }
  const core::TextControl& captioned(const std::string& text) const {
    for (const auto& t : report.layout().section(core::SectionKind::Detail).texts)
      if (t.text == text) return t;
    throw std::out_of_range(text);
  }
};

// A table's head row stands over its columns: each first caption at the left edge of the first
// field of the labelled rows under it.
TEST(StandardLayout, TableCaptionsOverTheirColumns) {
  const StandardControls c;
  const std::pair<const char*, const char*> heads[] = {{"一般梁 外端", "BeamField11011"}, {"判断基準", "BeamField14_11"},
                                                       {"縦主筋", "ZATU1_T1"}};
  for (const auto& [caption, field] : heads) EXPECT_EQ(c.captioned(caption).left, c.named(field).left) << caption;
}

// A table whose columns fall into groups heads each group over all its columns (the bar kind,
// then what of it each column holds), above the heads of the single columns.
TEST(StandardLayout, GroupHeadsSpanTheirColumns) {
  const StandardControls c;
  const struct {
    const char* page;
    const char* caption;
    const char* first;
    const char* last;
  } groups[] = {{"StdPage5", "スラブ", "FloorField211", "FloorField214"},      {"StdPage5", "礎版", "FloorField215", "FloorField218"},
                {"StdPage5", "ボイド", "FloorField231", "FloorField234"},      {"StdPage5", "余長", "FloorField213", "FloorField214"},
                {"StdPage6", "主筋", "WallField211", "WallField212"},          {"StdPage6", "補強筋", "WallField213", "WallField217"},
                {"StdPage6", "開口補強筋定着", "WallField213", "WallField215"}, {"StdPage6", "ｽﾘｯﾄ補強筋", "WallField218", "WallField219"},
                {"StdPage7", "通し筋", "StairField1_1", "StairField1_4"},     {"StdPage7", "ｲﾅｽﾞﾏ筋", "StairField1_5", "StairField1_6"},
                {"StdPage7", "段筋", "StairField1_7", "StairField1_10"},      {"StdPage7", "上端", "StairField1_1", "StairField1_2"}};
  for (const auto& g : groups) {
    SCOPED_TRACE(g.caption);
    const auto& head = c.captionedOn(g.page, g.caption);
    const auto &first = c.named(g.first), &last = c.named(g.last);
    EXPECT_EQ(head.left, first.left);
    EXPECT_EQ(head.left + head.width, last.left + last.width);
    EXPECT_LT(head.top, first.top);
  }
}

// A field captioned by the bar and what of it the field holds: the caption on the field's line,
// before it, wide enough for its text (half-width characters at half an em of size 8).
TEST(StandardLayout, ReinforcementFieldsCaptionedByBarAndKind) {
  const StandardControls c;
  const std::pair<const char*, const char*> fields[] = {{"斜補強筋 定着", "StairField3_1"}, {"斜補強筋 継手", "StairField3_2"},
                                                        {"端部補強筋 定着", "StairField3_3"}, {"端部補強筋 継手", "StairField3_4"},
                                                        {"端部補強筋 定着", "StairField3_5"}, {"端部補強筋 継手", "StairField3_6"}};
  for (const auto& [caption, name] : fields) {
    SCOPED_TRACE(name);
    const auto& field = c.named(name);
    const auto& texts = c.report.layout().section(core::SectionKind::Detail).texts;
    const auto it = std::find_if(texts.begin(), texts.end(), [&](const core::TextControl& t) {
      return t.text == caption && t.top == field.top && t.left < field.left && field.left - t.left <= 1400;
    });
    ASSERT_NE(it, texts.end());
    EXPECT_GE(it->width, static_cast<int>(platform::text::byteLength(caption)) * 80);
  }
}

// The column page's bar settings: the caption before each field as the layout words it, 定　着,
// 継　手 and 余　長 with their full-width blank, 丸綱 as it stands.
TEST(StandardLayout, ColumnBarSettingsCaptionedAsWorded) {
  const StandardControls c;
  const std::pair<const char*, const char*> fields[] = {
      {"定　着 一般", "BridgeField31"}, {"定　着 最下階 異形", "BridgeField32"}, {"定　着 最下階 丸綱", "BridgeField33"},
      {"継　手 長さ", "BridgeField34"}, {"継　手 位置", "BridgeField35"},       {"余　長 異形", "BridgeField36"},
      {"余　長 丸鋼", "BridgeField37"}, {"柱頭柱脚補強筋", "BridgeField38"},   {"最下階一般定着", "BridgeField39"},
      {"定　着 最上階", "BridgeField210_1"}, {"中間階", "BridgeField210_2"}};
  for (const auto& [caption, name] : fields) EXPECT_EQ(c.before(name).text, caption) << name;
}

// ③ of the beam page: each column of both rows under the heads of what it holds, top down.
TEST(StandardLayout, BeamBarSettingsUnderTheirHeads) {
  const StandardControls c;
  const char* const heads[] = {"大梁/定着",       "大梁/継手",       "余長/一段筋/異", "余長/一段筋/丸", "余長/二段筋/異",
                               "余長/二段筋/丸",  "ｾﾝﾀｰ筋",          "小梁/定着/一般梁", "小梁/定着/基礎梁", "継手",
                               "余長/一段筋/異", "余長/一段筋/丸", "余長/二段筋/異", "余長/二段筋/丸", "ｾﾝﾀｰ筋"};
  for (int k = 1; k <= 15; ++k) {
    const std::string top = "BeamField31_" + std::to_string(k), bottom = "BeamField32_" + std::to_string(k);
    EXPECT_EQ(c.headsOver("StdPage3", "③鉄筋設定", top), heads[k - 1]) << k;
    EXPECT_EQ(c.named(bottom).left, c.named(top).left) << k;
  }
}

// ⑭ of the second beam page: the two rows given by pitch hold a fixed "--" under 本数 and the
// pitch under ﾋﾟｯﾁ, with the same-as-stirrup note beside them, wide enough for its words.
TEST(StandardLayout, FoundationReinforcementByPitchUnderItsCaption) {
  const StandardControls c;
  const auto &count = c.captionedOn("StdPage4", "本数", "⑭基礎取合設定"), &pitch = c.captionedOn("StdPage4", "ﾋﾟｯﾁ", "⑭基礎取合設定");
  EXPECT_EQ(c.named("BeamField14_15").left, count.left);
  EXPECT_EQ(c.named("BeamField14_16").left, pitch.left);
  for (const auto& [pitchField, note] : {std::pair{"BeamField14_25", "BeamField1401"}, std::pair{"BeamField14_35", "BeamField1402"}}) {
    SCOPED_TRACE(pitchField);
    const auto& p = c.named(pitchField);
    EXPECT_EQ(p.left, pitch.left);
    EXPECT_EQ(c.at("StdPage4", count.left, p.top).text, "--");
    const auto& n = c.named(note);
    EXPECT_EQ(n.top, p.top);
    EXPECT_GE(n.left, pitch.left + pitch.width);
    EXPECT_GE(n.width, static_cast<int>(platform::text::byteLength("STPと同材種同径同ピッチ")) * 80);
  }
}

// The small tables of ⑤ and ⑥ of the floor page: captions over values, on ⑤'s "なし" line and on
// the line of ⑥'s "計算しない". ⑥ stands right under ⑤: placement A on the line of ⑤'s values
// (empty then), B on the line below them; its slab and footing-slab columns side by side; the note
// on the line under ⑥, a line lower when a table of ⑥ shows, and in placement B.
TEST(StandardLayout, FloorSupportUnderTheWidthStop) {
  const StandardControls c;
  const int top = c.named("FloorField_H50").top, line = c.named("FloorField_H51").top - top;
  EXPECT_GT(line, 200);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(c.named("H_Label5" + std::to_string(i)).top, top) << i;
    EXPECT_EQ(c.named("FloorField_H5" + std::to_string(i)).top, top + line) << i;
    EXPECT_EQ(c.named("H_Label5" + std::to_string(i)).left, c.named("FloorField_H5" + std::to_string(i)).left) << i;
  }
  const int a = top + line, b = a + line;
  EXPECT_EQ(c.named("H_Label61").top, a);
  EXPECT_EQ(c.named("H_Label62").top, b);
  for (const char* p : {"1", "2"}) {
    SCOPED_TRACE(p);
    const int at = *p == '1' ? a : b;
    const std::string t = *p == '1' ? "5" : "6";
    for (const char* f : {"1", "2"}) {
      EXPECT_EQ(c.named(std::string("H_Label6") + p + f).top, at);
      EXPECT_EQ(c.named(std::string("FloorField_H6") + p + f).top, at);
    }
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(c.named("H_Label6" + t + std::to_string(i)).top, at) << i;
      EXPECT_EQ(c.named("FloorField_H6" + t + std::to_string(i)).top, at + line) << i;
    }
    EXPECT_GT(c.named(std::string("H_Label6") + p + "2").left, c.named("FloorField_H6" + t + "2").left) << "礎版 after スラブ";
  }
  EXPECT_EQ(c.named("FloorField_H631").top, a + line);
  EXPECT_EQ(c.named("FloorField_H632").top, a + 2 * line);
  EXPECT_EQ(c.named("FloorField_H633").top, b + 2 * line);
}

// Each small table's rules: a rule at either side of every column and above the captions,
// between captions and values and below the values, hidden until its table shows.
TEST(StandardLayout, WidthStopAndSupportTablesRuled) {
  const StandardControls c;
  const auto& lines = c.report.layout().section(core::SectionKind::Detail).lines;
  const auto rule = [&](const std::string& name) -> const core::LineControl& {
    for (const auto& l : lines)
      if (l.name == name) return l;
    throw std::out_of_range(name);
  };
  const struct {
    const char* name;
    std::vector<std::string> verticals, horizontals, captions, values;
  } tables[] = {{"⑤", names("H_Line", 1, 5), names("H_Line", 6, 8), names("H_Label5", 1, 4), names("FloorField_H5", 1, 4)},
                {"A スラブ", names("H_Line61", 1, 3), names("H_Line", 61, 63), names("H_Label65", 1, 2), names("FloorField_H65", 1, 2)},
                {"A 礎版", names("H_Line61", 4, 6), names("H_Line", 65, 67), names("H_Label65", 3, 4), names("FloorField_H65", 3, 4)},
                {"B スラブ", names("H_Line62", 1, 3), names("H_Line", 62, 64), names("H_Label66", 1, 2), names("FloorField_H66", 1, 2)},
                {"B 礎版", names("H_Line62", 4, 6), names("H_Line", 66, 68), names("H_Label66", 3, 4), names("FloorField_H66", 3, 4)}};
  for (const auto& t : tables) {
    SCOPED_TRACE(t.name);
    const auto &firstCaption = c.named(t.captions.front()), &lastValue = c.named(t.values.back());
    const int top = rule(t.horizontals[0]).y1, bottom = rule(t.horizontals[2]).y1;
    EXPECT_LE(top, firstCaption.top);
    EXPECT_GE(bottom, lastValue.top + lastValue.height);
    const int middle = rule(t.horizontals[1]).y1;
    EXPECT_GE(middle, firstCaption.top + firstCaption.height);
    EXPECT_LE(middle, lastValue.top);
    for (std::size_t i = 0; i < t.verticals.size(); ++i) {
      const auto& v = rule(t.verticals[i]);
      EXPECT_FALSE(v.visible);
      EXPECT_EQ(v.x1, v.x2);
      EXPECT_EQ(v.y1, top);
      EXPECT_EQ(v.y2, bottom);
      if (i < t.captions.size()) {
        EXPECT_LE(v.x1, c.named(t.captions[i]).left);
      }
      if (i > 0) {
        EXPECT_GE(v.x1, c.named(t.values[i - 1]).left + c.named(t.values[i - 1]).width);
      }
    }
    for (const auto& h : t.horizontals) {
      EXPECT_FALSE(rule(h).visible);
      EXPECT_EQ(rule(h).y1, rule(h).y2);
      EXPECT_EQ(rule(h).x1, rule(t.verticals.front()).x1);
      EXPECT_EQ(rule(h).x2, rule(t.verticals.back()).x1);
    }
  }
}

TEST_F(Standards, FloorWidthStopNone) {
  row("床基準", "巾止タイプ, 受筋計算, 礎版受筋計算", "0, 0, 0");
  row("ボイド基準");
  const auto out = run(1);
  const auto& p = onlyPage(out);
  EXPECT_EQ(p.text("FloorField_H50"), "なし");
  EXPECT_EQ(p.text("FloorField_H611"), "計算しない");
  EXPECT_EQ(p.text("FloorField_H612"), "計算しない");
  EXPECT_EQ(p.find("H_Label51"), nullptr);
}

// The diameter tables: D or T headings, 15 columns (26 with international rebar), kinds by element.
TEST_F(Standards, DiameterTables) {
  row("柱基準");
  row("梁基準");
  row("梁基準２");
  for (int d = 1; d <= 20; ++d) db.exec("INSERT INTO 部位径別継手設定 (部位コード, 径, 継手タイプ) VALUES (6, ?, 1)", {platform::db::val(d + 9)});
  db.exec("INSERT INTO 部位径別継手設定 (部位コード, 径, 継手タイプ) VALUES (7, 16, 2)");
  auto out = run(1);
  ASSERT_EQ(out.pages.size(), 3u);
  EXPECT_EQ(out.pages[0].text("BridgeField24_1"), "D10");
  EXPECT_EQ(out.pages[0].text("BridgeField25_15"), "圧接");
  EXPECT_EQ(out.pages[0].find("BridgeField24_16"), nullptr);
  EXPECT_EQ(out.pages[1].text("BeamField210_1"), "D16");
  EXPECT_EQ(out.pages[1].text("BeamField213_1"), "機械");
  EXPECT_EQ(out.pages[1].text("BeamField211_1"), "");
  db.exec("UPDATE 物件概要１ SET 国際鉄筋フラグ = 1");
  out = run(1);
  EXPECT_EQ(out.pages[0].text("BridgeField24_20"), "T29");
  EXPECT_EQ(out.pages[0].text("BridgeField24_21"), "");
}

TEST(StandardWording, JointKinds) {
  using estimator::output::reports::standard::jointKind;
  EXPECT_EQ(jointKind(0), "重ね");
  EXPECT_EQ(jointKind(3), "溶接");
  EXPECT_EQ(jointKind(-1), "");
}

}  // namespace
}  // namespace tests::reports
