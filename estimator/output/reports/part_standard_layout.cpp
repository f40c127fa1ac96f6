// The layout of 部位別基準リスト: the eight standards pages in one detail section, each page's
// controls after its hidden marker StdPageN. A page is a column of numbered sections; a section's
// rows carry a label and fields, each field with the caption printed before it.
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "estimator/output/reports/layout_text.h"
#include "estimator/output/reports/layouts.h"
#include "platform/text/sjis.h"

namespace estimator::output::reports::layouts {

namespace standard_layout {
namespace {

struct F {
  std::string caption;  // printed before the field; a field without a name is a caption only
  std::string name;
  std::string captionName = "";  // a caption the builder shows or hides by its name
  bool hidden = false;
  int span = 1;  // the columns a head caption or a field stands over
};
struct Row {
  std::string label;
  std::vector<F> fields;
  int captionWidth = 0, fieldWidth = 1400;
};
struct Sec {
  std::string caption;
  std::vector<Row> rows;
  std::string captionName = "";
  bool hidden = false;
  int back = 0;  // twips the section starts above the end of the one before (a placement over it)
  // controls of its own after the rows, laid from the line given; they take `ownLines` lines
  std::function<std::string(int y)> own = {};
  int ownLines = 0;
};

// name + from … name + to
std::vector<F> seq(const std::string& name, int from, int to, bool hiddenFrom16 = false) {
  std::vector<F> out;
  for (int i = from; i <= to; ++i) out.push_back({"", name + std::to_string(i), "", hiddenFrom16 && i >= 16});
  return out;
}
std::vector<F> named(std::initializer_list<std::pair<const char*, const char*>> captionAndName) {
  std::vector<F> out;
  for (const auto& [c, n] : captionAndName) out.push_back({c, n});
  return out;
}
std::vector<F> captions(std::initializer_list<const char*> texts) {
  std::vector<F> out;
  for (const char* t : texts) out.push_back({t, ""});
  return out;
}
// a head row over groups of columns: each caption over the number of columns given (an empty
// caption leaves its columns without a head on this row)
std::vector<F> heads(std::initializer_list<std::pair<const char*, int>> captionAndSpan) {
  std::vector<F> out;
  for (const auto& [c, n] : captionAndSpan) out.push_back({c, "", "", false, n});
  return out;
}

constexpr int kLine = 228, kRowLeft = 2700, kLabelWidth = 1300, kRight = 15300;

std::string page(int number, const std::vector<Sec>& sections) {
  std::string out = "text StdPage" + std::to_string(number) + " 0 0 100 100 hidden\n";
  int y = 0, captionNo = 0;
  const std::string prefix = "Std" + std::to_string(number) + "_";
  auto text = [&](const std::string& name, int x, int w, const std::string& t, double size, bool hidden, const char* align = "left") {
    out += "text " + name + " " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " 210 size=" +
           (size == 9 ? std::string("9") : std::to_string(static_cast<int>(size))) + " align=" + align + (hidden ? " hidden" : "") +
           (t.empty() ? "" : " text=" + t) + "\n";
  };
  for (const Sec& s : sections) {
    y += 40 - s.back;
    // a long section caption takes a smaller size so that it fits before the rows (half-width
    // characters at half an em)
    double size = 9;
    while (size > 7 && static_cast<double>(platform::text::byteLength(s.caption)) * size * 10 > kRowLeft - 100) size -= 1;
    text(s.captionName.empty() ? prefix + "S" + std::to_string(++captionNo) : s.captionName, 0, kRowLeft - 100, s.caption, size, s.hidden);
    for (const Row& r : s.rows) {
      int x = kRowLeft;
      // a table's head row of captions only stands over the columns of the labelled rows below it
      const bool headRow = !r.fields.empty() && std::all_of(r.fields.begin(), r.fields.end(), [](const F& f) { return f.name.empty(); });
      if (!r.label.empty()) {
        text(prefix + "L" + std::to_string(++captionNo), x, r.fields.empty() ? kRight - x : kLabelWidth - 50, r.label, 8, s.hidden);
        x += kLabelWidth;
      } else if (headRow) {
        x += kLabelWidth;
      }
      const int start = x;
      for (const F& f : r.fields) {
        const int need = (f.caption.empty() || f.name.empty() ? 0 : r.captionWidth) + r.fieldWidth * f.span;
        if (x + need > kRight) {
          x = start;
          y += kLine;
        }
        if (f.name.empty()) {
          // a head over its columns; in a row of fields, a fixed value printed as the fields are
          if (!f.caption.empty())
            text(prefix + "C" + std::to_string(++captionNo), x, r.fieldWidth * f.span - 40, f.caption, headRow ? 7 : 8, s.hidden,
                 headRow ? "center" : "left");
        } else {
          if (!f.caption.empty()) {
            text(f.captionName.empty() ? prefix + "C" + std::to_string(++captionNo) : f.captionName, x, r.captionWidth - 40, f.caption, 8,
                 s.hidden || !f.captionName.empty());
            x += r.captionWidth;
          }
          text(f.name, x, r.fieldWidth * f.span - 40, "", 8, f.hidden);
        }
        x += r.fieldWidth * f.span;
      }
      y += kLine;
    }
    if (s.own) {
      out += s.own(y);
      y += s.ownLines * kLine;
    }
  }
  if (y > 9700) throw std::logic_error("部位別基準リスト page " + std::to_string(number) + " is too tall");
  return out;
}

std::vector<F> concat(std::vector<F> a, const std::vector<F>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string basePage() {
  return page(1, {{"①鉄筋設定",
                   {{"", named({{"ﾍﾞｰｽ筋 継手", "BaseField11"}, {"ﾍﾞｰｽ筋 梁下部定着", "BaseField12"}, {"ﾊｶﾏ筋 継手", "BaseField13"}}), 2000, 2200},
                    {"", named({{"基礎梁上端筋 定着", "BaseField14"}, {"基礎梁上端筋 継手", "BaseField15"}, {"梁腹筋 定着", "BaseField16"}}), 2000, 2200},
                    {"", named({{"梁腹筋 継手", "BaseField17"}, {"巾止筋 継手", "BaseField18"}, {"コーナー補強筋定着", "BaseField19"}}), 2000, 2200}}},
                  {"②ベース筋フック設定", {{"", seq("BaseField2", 1, 2), 0, 6000}}},
                  {"③ハカマ補強筋設定", {{"", seq("BaseField3", 1, 1), 0, 6000}}},
                  {"④勾配型枠設定", {{"", seq("BaseField4", 1, 1), 0, 8000}}}});
}

std::vector<Sec> diameterTable(const std::string& name, const std::vector<std::pair<const char*, std::string>>& rows) {
  std::vector<Row> out;
  for (const auto& [label, prefix] : rows) out.push_back({label, seq(prefix, 1, 26, true), 0, 430});
  return {{name, out}};
}

std::string bridgePage() {
  std::vector<Sec> s{{"①鉄筋継手規則", {{"", seq("BridgeField1", 1, 2), 0, 12500}}}};
  for (auto& d : diameterTable("②主筋継手タイプ", {{"径", "BridgeField24_"}, {"柱", "BridgeField25_"}})) s.push_back(d);
  const std::vector<Sec> rest{
      {"③鉄筋設定",
       {{"", named({{"定　着 一般", "BridgeField31"}, {"定　着 最下階 異形", "BridgeField32"}, {"定　着 最下階 丸綱", "BridgeField33"}}), 1800, 2200},
        {"", named({{"継　手 長さ", "BridgeField34"}, {"継　手 位置", "BridgeField35"}, {"余　長 異形", "BridgeField36"}}), 1800, 2200},
        {"", named({{"余　長 丸鋼", "BridgeField37"}, {"柱頭柱脚補強筋", "BridgeField38"}, {"最下階一般定着", "BridgeField39"}}), 1800, 2200}}},
      {"④フープ筋基準値",
       {{"一般", named({{"ﾀｲﾌﾟ", "BridgeField41"}, {"径", "BridgeField42"}, {"ﾋﾟｯﾁ", "BridgeField43"}}), 600, 1200},
        {"仕口", named({{"ﾀｲﾌﾟ", "BridgeField44"}, {"径", "BridgeField45"}, {"ﾋﾟｯﾁ", "BridgeField46"}}), 600, 1200},
        {"", named({{"（仕口フープ補強）", "BridgeField47"}}), 1700, 6000}}},
      {"⑤ダイヤフープ筋基準値", {{"", named({{"ﾀｲﾌﾟ", "BridgeField51"}, {"径", "BridgeField52"}, {"ﾋﾟｯﾁ", "BridgeField53"}}), 600, 1200}}},
      {"⑥スパイラルフープ筋継手長さ", {{"", seq("BridgeField6", 1, 1), 0, 9000}}},
      {"⑦最上階フック設定", {{"", seq("BridgeField7", 1, 1), 0, 6000}}},
      {"⑧最下階継手計測", {{"", seq("BridgeField8", 1, 1), 0, 6000}}},
      {"⑨止め筋長さ設定", {{"", seq("BridgeField9", 1, 2), 0, 12500}}},
      {"⑩プレート部定着設定",
       {{"", named({{"定　着 最上階", "BridgeField210_1"}, {"中間階", "BridgeField210_2"}}), 1200, 4000},
        {"", seq("BridgeField210_", 3, 3), 0, 6000},
        {"柱頭補強筋", named({{"材　種", "BridgeField210_41"}, {"径", "BridgeField210_42"}, {"ﾋﾟｯﾁ", "BridgeField210_43"}, {"長　さ", "BridgeField210_44"}}),
         700, 1500}}}};
  s.insert(s.end(), rest.begin(), rest.end());
  return page(2, s);
}

std::vector<F> fourElements(const std::string& prefix, int from) {
  std::vector<F> out;
  const char* const names[] = {"基礎大梁", "基礎小梁", "大梁", "小梁"};
  for (int i = 0; i < 4; ++i) out.push_back({names[i], prefix + std::to_string(from + i)});
  return out;
}

std::string beamPage() {
  std::vector<Sec> s{{"①鉄筋継手規則", {{"", seq("BeamField11_", 1, 4), 0, 12500}}}};
  for (auto& d : diameterTable("②主筋継手タイプ", {{"径", "BeamField210_"},
                                                    {"基礎大梁", "BeamField211_"},
                                                    {"基礎小梁", "BeamField212_"},
                                                    {"大梁", "BeamField213_"},
                                                    {"小梁", "BeamField214_"}}))
    s.push_back(d);
  const std::vector<Sec> rest{
      {"③鉄筋設定",
       // each column under the heads of what it holds, top down: the beam, the rule, the layer and
       // the bar (the girder's 余長 columns under 余長 alone, the beam's 継手 under 継手 alone)
       {{"", heads({{"大梁", 2}, {"余長", 4}, {"ｾﾝﾀｰ筋", 1}, {"小梁", 2}, {"継手", 1}, {"余長", 4}, {"ｾﾝﾀｰ筋", 1}}), 0, 720},
        {"", heads({{"定着", 1}, {"継手", 1}, {"一段筋", 2}, {"二段筋", 2}, {"", 1}, {"定着", 2}, {"", 1}, {"一段筋", 2}, {"二段筋", 2}}), 0, 720},
        {"", heads({{"", 2}, {"異", 1}, {"丸", 1}, {"異", 1}, {"丸", 1}, {"", 1}, {"一般梁", 1}, {"基礎梁", 1}, {"", 1}, {"異", 1}, {"丸", 1}, {"異", 1}, {"丸", 1}}),
         0, 720},
        {"上端", seq("BeamField31_", 1, 15), 0, 720},
        {"下端", seq("BeamField32_", 1, 15), 0, 720}}},
      {"④最上階大梁上端定着", {{"", seq("BeamField4", 1, 1), 0, 6000}}},
      {"⑤小梁下端エンド筋長さ",
       {{"連続梁", named({{"外側", "BeamField51"}, {"中央", "BeamField52"}, {"内側", "BeamField53"}}), 600, 1500},
        {"単独梁", named({{"端部", "BeamField54"}, {"中央", "BeamField55"}}), 600, 1500},
        {"", seq("BeamField51", 1, 1), 0, 4000}}},
      {"⑥片持梁定着長さ",
       {{"", named({{"上端", "BeamField61"}, {"下端", "BeamField62"}}), 600, 2000},
        {"トップ筋長さ", named({{"基礎大梁上端:", "BeamField631"}, {"下端:", "BeamField632"}, {"基礎小梁上端:", "BeamField633"}, {"下端:", "BeamField634"}}), 1300,
         1400},
        {"", named({{"大梁上端:", "BeamField635"}, {"下端:", "BeamField636"}, {"小梁上端:", "BeamField637"}, {"下端:", "BeamField638"}}), 1300, 1400}}},
      {"⑦ハンチ設定",
       {{"", named({{"（１）ハンチタイプ", "BeamField71"}, {"（２）吊り上げ筋", "BeamField72"}}), 1700, 2000},
        {"ハンチ筋定着", fourElements("BeamField73", 1), 900, 1400}}},
      {"⑧腹筋基準値",
       {{"一般梁", named({{"定着", "BeamField811"}, {"継手", "BeamField812"}, {"梁成", "BeamField813"}, {"径", "BeamField814"}, {"本数", "BeamField815"}}), 500,
         1500},
        {"基礎梁", named({{"定着", "BeamField821"}, {"継手", "BeamField822"}, {"梁成", "BeamField823"}, {"径", "BeamField824"}, {"本数", "BeamField825"}}), 500,
         1500},
        {"", seq("BeamField8", 3, 3), 0, 6000}}},
      {"⑨巾止筋基準値",
       {{"", named({{"一般梁 径", "BeamField911"}, {"ﾋﾟｯﾁ", "BeamField912"}, {"基礎梁 径", "BeamField921"}, {"ﾋﾟｯﾁ", "BeamField922"}}), 900, 1200}}},
      {"⑩二段受筋基準値",
       {{"", named({{"一般梁 径", "BeamField1011"}, {"ﾋﾟｯﾁ", "BeamField1012"}, {"基礎梁 径", "BeamField1021"}, {"ﾋﾟｯﾁ", "BeamField1022"}}), 900, 1200},
        {"", seq("BeamField10", 3, 3), 0, 6000}}}};
  s.insert(s.end(), rest.begin(), rest.end());
  return page(3, s);
}

// 判断基準 S and E, 材種, 径, "--" under 本数, the pitch, then the note over two columns
std::vector<F> reinforcementByPitch(const std::string& prefix, const std::string& note) {
  std::vector<F> out = seq(prefix, 1, 4);
  out.push_back({"--", ""});
  out.push_back({"", prefix + "5"});
  out.push_back({"", note, "", false, 2});
  return out;
}

std::string beam2Page() {
  return page(
      4, {{"⑪スターラップ基準値",
           {{"", captions({"一般梁 外端", "中央", "内端", "基礎梁 外端", "中央", "内端"}), 0, 1400},
            {"形式", seq("BeamField1101", 1, 6), 0, 1400},
            {"径", seq("BeamField1102", 1, 6), 0, 1400},
            {"ﾋﾟｯﾁ", seq("BeamField1103", 1, 6), 0, 1400},
            {"", seq("BeamField11", 4, 4), 0, 4000}}},
          {"⑫スパイラルスターラップ筋手継手長さ", {{"", seq("BeamField12", 1, 1), 0, 9000}}},
          {"⑬柱巾加算定着設定",
           {{"", named({{"最上階大梁", "BeamField1301"}, {"連続端定着", "BeamField1302"}}), 1300, 4500},
            {"", named({{"大梁階倍拾い", "BeamField1303"}, {"基礎大梁", "BeamField1304"}}), 1300, 4500},
            {"", named({{"基礎大梁底差", "BeamField1305"}}), 1300, 4500}}},
          {"⑭基礎取合設定",
           {{"", captions({"判断基準", "～", "材種", "径", "本数", "ﾋﾟｯﾁ"}), 0, 1000},
            {"縦補強①", seq("BeamField14_1", 1, 6), 0, 1000},
            // a pitch alone on these two rows: 本数 holds a fixed "--", the pitch stands under ﾋﾟｯﾁ and
            // the same-as-stirrup note beside the row
            {"縦補強②", reinforcementByPitch("BeamField14_2", "BeamField1401"), 0, 1000},
            {"横補強", reinforcementByPitch("BeamField14_3", "BeamField1402"), 0, 1000},
            {"定着", named({{"縦補強①:", "BeamField1403"}, {"縦補強②:", "BeamField1404"}, {"横補強:", "BeamField1405"}}), 900, 1500},
            {"継手", named({{"縦補強①:", "BeamField1406"}, {"縦補強②:", "BeamField1407"}, {"横補強:", "BeamField1408"}}), 900, 1500}}},
          {"⑮プレート部定着設定",
           {{"一般階 終端", named({{"上端", "BeamField1501"}, {"下端", "BeamField1502"}}), 500, 4000},
            {"一般階 水平端", named({{"上端", "BeamField1503"}, {"下端", "BeamField1504"}}), 500, 4000},
            {"最上階 終端", named({{"上端", "BeamField1505"}, {"下端", "BeamField1506"}}), 500, 4000},
            {"最上階 水平端", named({{"上端", "BeamField1507"}, {"下端", "BeamField1508"}}), 500, 4000}}}});
}

// A text control of the floor page at (x, y), size 8.
std::string floorText(const std::string& name, int x, int y, int w, const std::string& t = "", bool hidden = false,
                      const char* align = "left") {
  return "text " + name + " " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " 210 size=8 align=" + align +
         (hidden ? " hidden" : "") + (t.empty() ? "" : " text=" + t) + "\n";
}

// A small ruled table of the floor page: its captions (hidden until the builder shows them) on
// line y over its values on the next line, columns `width` wide from x; a rule at either side of
// every column (named vertical + n, n counting from `firstVertical`) and above the captions,
// between captions and values and below the values (horizontal + n from `firstHorizontal`; the
// first `shared` of them laid already, as the lower rules of a table one line above), hidden
// until its table shows.
std::string ruledTable(int x, int y, int width, const std::vector<std::pair<std::string, std::string>>& captionAndName,
                       const std::vector<std::string>& captionNames, const std::string& vertical, int firstVertical,
                       const std::string& horizontal, int firstHorizontal, int shared = 0) {
  std::string out;
  const int columns = static_cast<int>(captionAndName.size());
  for (int i = 0; i < columns; ++i) {
    out += floorText(captionNames[std::size_t(i)], x + i * width + 20, y, width - 40, captionAndName[std::size_t(i)].first, true, "center");
    out += floorText(captionAndName[std::size_t(i)].second, x + i * width + 20, y + kLine, width - 40, "", false, "center");
  }
  const int top = y - 14, bottom = y + 2 * kLine - 14;
  const auto rule = [](const std::string& name, int x1, int y1, int x2, int y2) {
    return "line " + name + " " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " + std::to_string(y2) +
           " hidden style=solid weight=1\n";
  };
  for (int i = 0; i <= columns; ++i) out += rule(vertical + std::to_string(firstVertical + i), x + i * width, top, x + i * width, bottom);
  for (int i = shared; i < 3; ++i) {
    const int at = top + i * kLine;
    out += rule(horizontal + std::to_string(firstHorizontal + i), x, at, x + columns * width, at);
  }
  return out;
}

std::string floorPage() {
  const auto barRow = [](const char* label, int slab, int footing, int voidFirst) {
    std::vector<F> f = seq("FloorField2", slab, slab + 3);
    f = concat(f, seq("FloorField2", footing, footing + 3));
    return Row{label, concat(f, seq("FloorField2", voidFirst, voidFirst + 3)), 0, 880};
  };
  // ⑤: "なし" or its table's captions on the caption's line, the values on the next.
  Sec widthStop{"⑤礎版巾止筋", {}};
  widthStop.own = [](int y) {
    return floorText("FloorField_H50", kRowLeft, y, 3000) +
           ruledTable(kRowLeft, y, 1200, {{"材種", "FloorField_H51"}, {"径", "FloorField_H52"}, {"ﾋﾟｯﾁ", "FloorField_H53"}, {"基準厚", "FloorField_H54"}},
                      {"H_Label51", "H_Label52", "H_Label53", "H_Label54"}, "H_Line", 1, "H_Line", 6);
  };
  widthStop.ownLines = 2;
  // ⑥ stands right under ⑤: placement A on the line of ⑤'s values, which is empty then,
  // placement B below that line when ⑤ shows its table. The slab and the footing slab stand side
  // by side, each "計算しない" or its table; a table takes a second line, so the closing note comes
  // a line lower, as it does in placement B: the note takes the line of its step. The rules across
  // a column of the two placements are one set of four, B's top and middle being A's middle and
  // bottom.
  const auto support = [](char p) {
    const std::string at(1, p), table = p == '1' ? "5" : "6";
    Sec s{"⑥受筋計算設定", {}, "H_Label6" + at, true};
    s.own = [at, table](int y) {
      constexpr int kCaption = 860, kWidth = 1200;
      std::string out;
      for (int k = 0; k < 2; ++k) {
        const int x = kRowLeft + k * (kCaption + 40 + 2 * kWidth + 600);
        const std::string n = std::to_string(2 * k + 1), m = std::to_string(2 * k + 2);
        out += floorText("H_Label6" + at + std::to_string(k + 1), x, y, kCaption, k == 0 ? "スラブ" : "礎版", true);
        out += floorText("FloorField_H6" + at + std::to_string(k + 1), x + kCaption + 40, y, 2 * kWidth - 40);
        out += ruledTable(x + kCaption + 40, y, kWidth, {{"材種", "FloorField_H6" + table + n}, {"径", "FloorField_H6" + table + m}},
                          {"H_Label6" + table + n, "H_Label6" + table + m}, "H_Line6" + at, 1 + 3 * k, "H_Line",
                          (k == 0 ? 61 : 65) + (at == "2" ? 1 : 0), at == "2" ? 2 : 0);
      }
      if (at == "1") return out + floorText("FloorField_H631", kRowLeft, y + kLine, 6000) + floorText("FloorField_H632", kRowLeft, y + 2 * kLine, 6000);
      return out + floorText("FloorField_H633", kRowLeft, y + 2 * kLine, 6000);
    };
    s.ownLines = 3;
    return s;
  };
  Sec a = support('1');
  Sec b = support('2');
  a.back = kLine + 40;
  b.back = 2 * kLine + 40;
  return page(5, {{"①鉄筋継手規則", {{"", seq("FloorField1", 1, 2), 0, 12500}}},
                  {"②鉄筋設定",
                   {{"", heads({{"スラブ", 4}, {"礎版", 4}, {"ボイド", 4}}), 0, 880},
                    {"", heads({{"定着", 1}, {"継手", 1}, {"余長", 2}, {"定着", 1}, {"継手", 1}, {"余長", 2}, {"定着", 1}, {"継手", 1}, {"余長", 2}}), 0, 880},
                    {"", heads({{"", 2}, {"異", 1}, {"丸", 1}, {"", 2}, {"異", 1}, {"丸", 1}, {"", 2}, {"異", 1}, {"丸", 1}}), 0, 880},
                    barRow("上端", 11, 15, 31),
                    barRow("下端", 21, 25, 41),
                    {"", named({{"ハンチ筋定着(上端)", "FloorField250"}}), 1800, 2000}}},
                  {"③片持スラブ設定",
                   {{"主筋定着", named({{"上端", "FloorField31"}, {"下端", "FloorField32"}}), 500, 2000},
                    {"補強筋", named({{"定着", "FloorField33"}, {"継手", "FloorField34"}}), 500, 2000},
                    {"", {{"", "FloorField35", "", true}, {"", "FloorField36", "", true}}, 0, 2000}}},
                  {"④開口補強筋", {{"", named({{"定着", "FloorField41"}, {"継手", "FloorField42"}}), 500, 2000}}},
                  widthStop,
                  a,
                  b});
}

std::string wallPage() {
  const auto group = [](const char* label, int first) { return Row{label, seq("WallField2", first, first + 8), 0, 1150}; };
  return page(6, {{"①鉄筋継手規則", {{"", seq("WallField", 1, 1), 0, 9000}}},
                  {"②鉄筋設定",
                   {{"", heads({{"主筋", 2}, {"補強筋", 5}, {"ｽﾘｯﾄ補強筋", 2}}), 0, 1150},
                    {"", heads({{"定着", 1}, {"継手", 1}, {"開口補強筋定着", 3}, {"定着", 1}, {"継手", 1}, {"定着", 1}, {"継手", 1}}), 0, 1150},
                    {"", heads({{"", 2}, {"縦筋", 1}, {"横筋", 1}, {"斜筋", 1}}), 0, 1150},
                    group("普通壁", 11),
                    group("耐力壁", 21)}},
                  {"③縦主筋計算設定", {{"", seq("WallField3", 1, 1), 0, 4000}}},
                  {"④開口補強筋定着計算設定",
                   {{"普通壁", {{"縦筋", "WallField41", "WallFieldL1"}, {"横筋", "WallField42", "WallFieldL2"}}, 500, 2400},
                    {"耐力壁", {{"縦筋", "WallField43", "WallFieldL5"}, {"横筋", "WallField44", "WallFieldL6"}}, 500, 2400}}},
                  {"⑤開口補強筋基準値",
                   {{"", named({{"縦筋 径", "WallField51"}, {"本数", "WallField52"}, {"横筋 径", "WallField53"}, {"本数", "WallField54"}, {"斜筋 径", "WallField55"},
                                {"本数", "WallField56"}}),
                     800, 900}}},
                  {"⑥コーナー補強筋基準値",
                   {{"", named({{"上下筋 径", "WallField61"}, {"本数", "WallField62"}, {"縦筋 径", "WallField63"}, {"本数", "WallField64"}}), 900, 900}}},
                  {"⑦巾止筋基準値", {{"", named({{"径", "WallField71"}, {"ﾋﾟｯﾁ", "WallField72"}}), 500, 1200}}},
                  {"⑧鉄筋本数割付範囲", {{"", seq("WallField8", 1, 2), 0, 3000}}},
                  {"⑨壁式鉄筋設定", {{"", named({{"かんざし筋定着", "WallField91"}, {"縦補強最下定着", "WallField92"}}), 1500, 2400}}},
                  {"⑩開口部見込型枠計測", {{"", seq("WallField10", 1, 1), 0, 4000}}},
                  {"⑪横補強筋設定",
                   {{"壁の上部または下部がスラブと接する場合", {}, 0, 0},
                    {"", seq("WallField110", 1, 2), 0, 5500},
                    {"立上り壁、下り壁の場合", {}, 0, 0},
                    {"", seq("WallField110", 3, 4), 0, 5500},
                    {"床接続補強筋", named({{"長　さ", "WallField1105"}, {"材　種", "WallField1106"}, {"径", "WallField1107"}, {"ﾋﾟｯﾁ", "WallField1108"}}), 600, 1800}}},
                  {"⑫小口型枠計測", {{"", seq("WallField12", 1, 1), 0, 4000}}}});
}

std::string stairPage() {
  const auto tenGroups = [](const char* label, int first) { return Row{label, seq("StairField1_", first, first + 9), 0, 1080}; };
  return page(7, {{"①段スラブ鉄筋設定",
                   {{"", heads({{"通し筋", 4}, {"ｲﾅｽﾞﾏ筋", 2}, {"段筋", 4}}), 0, 1080},
                    {"", heads({{"上端", 2}, {"下端", 2}, {"", 2}, {"上端", 2}, {"下端", 2}}), 0, 1080},
                    {"", captions({"定着", "継手", "定着", "継手", "定着", "継手", "定着", "継手", "定着", "継手"}), 0, 1080},
                    tenGroups("二辺固定階段", 1),
                    tenGroups("片持階段", 11)}},
                  {"②踊り場スラブ鉄筋設定",
                   {{"主筋", named({{"上端定着", "StairField2_1"}, {"上端継手", "StairField2_2"}, {"下端定着", "StairField2_3"}, {"下端継手", "StairField2_4"}}), 900,
                     1400}}},
                  {"③補強筋設定",
                   {{"段スラブ",
                     named({{"斜補強筋 定着", "StairField3_1"}, {"斜補強筋 継手", "StairField3_2"}, {"端部補強筋 定着", "StairField3_3"},
                            {"端部補強筋 継手", "StairField3_4"}}),
                     1300, 1200},
                    {"踊り場スラブ", named({{"端部補強筋 定着", "StairField3_5"}, {"端部補強筋 継手", "StairField3_6"}}), 1300, 1200}}},
                  {"④上蓋型枠設定", {{"", seq("StairField4_", 1, 1), 0, 3000}}},
                  {"⑤ｲﾅｽﾞﾏ筋定着数設定", {{"", named({{"二辺固定階段", "StairField5_1"}, {"片持階段", "StairField5_2"}}), 1300, 1500}}}});
}

std::string zatuPage() {
  return page(8, {{"①パラペット鉄筋設定",
                   {{"", captions({"縦主筋", "横主筋", "上部横補強筋", "下部横補強筋", "ｱｺﾞ部縦筋", "ｱｺﾞ部横筋", "ｺｰﾅｰ補強筋"}), 0, 1400},
                    {"定着", seq("ZATU1_T", 1, 7), 0, 1400},
                    {"継手", seq("ZATU1_G", 1, 7), 0, 1400}}},
                  {"②パラペット計算設定",
                   {{"", named({{"交差部計算", "Field1"}}), 1300, 4000},
                    {"", seq("Fld_", 2, 2), 0, 3000},
                    {"縦主筋本数算出", named({{"ｺｰﾅｰ補強なし", "Fld_2A"}, {"ｺｰﾅｰ補強１個所", "Fld_2B"}, {"ｺｰﾅｰ補強２個所", "Fld_2C"}}), 1500, 1300}}}});
}

}  // namespace
}  // namespace standard_layout

const char* partStandard() {
  using namespace standard_layout;
  static const std::string text =
      layoutHead("部位別基準リスト: the project's element standards, a page a standard; the controls after StdPageN are page N's", "部位別基準リスト", 1) +
      pageHeaderSection(520) + "section Detail 9700\n" + basePage() + bridgePage() + beamPage() + beam2Page() + floorPage() + wallPage() + stairPage() +
      zatuPage() + pageFooterSection();
  return text.c_str();
}

}  // namespace estimator::output::reports::layouts
