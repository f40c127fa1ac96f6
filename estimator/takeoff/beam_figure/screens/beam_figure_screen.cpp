#include "estimator/takeoff/beam_figure/screens/beam_figure_screen.h"

#include <map>

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QTableView>

#include "estimator/shell/codingsheet/coding_sheet.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/loaded_sheets.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/takeoff/beam_figure/beam_focus.h"
#include "estimator/takeoff/beam_figure/beam_sheet.h"
#include "estimator/takeoff/beam_figure/end_instruction.h"
#include "estimator/takeoff/beam_figure/screens/end_instruction_popup.h"
#include "estimator/takeoff/beam_figure/span_settings.h"
#include "estimator/takeoff/screens/figure_screens.h"
#include "estimator/takeoff/takeoff_sheets.h"
#include "ui/grid/grid.h"
#include "ui/input/focus_ring.h"
#include "ui/services/message_service.h"

namespace estimator::takeoff::beam_figure::screens {

using estimator::shell::window_helpers::qt;
using estimator::shell::window_helpers::s8;

namespace fg = figure;

namespace {

QString shownText(const std::string& s) { return qt(shell::trimRight(s)); }

// A caption bar over an area of the screen.
QLabel* captionBar(const QString& text, const QString& name, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setStyleSheet(QStringLiteral("QLabel { background: rgb(0, 0, 128); color: white; padding: 1px 4px; }"));
  return l;
}

const QColor kFollows(192, 255, 192), kOwn(255, 255, 255), kBack(192, 255, 192);
constexpr int kDetail = -99;  // a box of the current span
const QColor kMark(255, 192, 255), kDimension(192, 255, 255);

// The instruction column before a mark-or-dimension column; empty for any other.
std::string instructionOf(const std::string& column) {
  if (column == "梁間柱巾記号寸法") return "梁間柱巾指示";
  if (column == "左端部記号寸法") return "左端部指示";
  if (column == "右端部記号寸法") return "右端部指示";
  return {};
}

// A box takes the characters of the rule it is given at each key (a mark-or-dimension box asks
// its instruction then), letters raised where the rule raises them.
void filterBox(ui::TextBox* t, std::function<fg::KeyRule()> rule) {
  t->setFilter([rule](QChar c) { return fg::acceptKey(rule(), c.unicode()).has_value(); });
  QObject::connect(t, &QLineEdit::textEdited, t, [t, rule](const QString& typed) {
    if (!rule().upper || typed == typed.toUpper()) return;
    const int at = t->cursorPosition();
    t->setText(typed.toUpper());
    t->setCursorPosition(at);
  });
}

// Spans cut or copied on the span bar: kept for the whole run, so another line takes them, until
// the next cut or copy of spans (a copy of lines or rows leaves them).
std::vector<Span>& spanBuffer() {
  static std::vector<Span> b;
  return b;
}

// Combo1: the kind of the spans a line without spans is given, its code beside it.
const std::array<std::pair<QString, const char*>, 4> kKinds = {
    std::pair{QStringLiteral("基礎大梁"), "FG"}, std::pair{QStringLiteral("基礎小梁"), "FB"},
    std::pair{QStringLiteral(" 大  梁"), "G "}, std::pair{QStringLiteral(" 小  梁"), "B "}};
const std::array<QString, 6> kEndTypes = {QStringLiteral(" :一般"),    QStringLiteral("B:垂直ﾊﾝﾁ"),
                                          QStringLiteral("C:水平ﾊﾝﾁ"), QStringLiteral("D:基礎取合"),
                                          QStringLiteral("E:基礎取合"), QStringLiteral("F:片持梁")};
const std::array<QString, 4> kAnchorages = {QStringLiteral(" :自動計算"), QStringLiteral("1:上端定着"),
                                            QStringLiteral("2:下端定着"), QStringLiteral("3:上端･下端定着")};

// 両 (blank) → ① → ② → 無 → 両; any other code gives 両.
std::string nextJoin(const std::string& code) {
  return code == " " || code.empty() ? "1" : code == "1" ? "3" : code == "3" ? "2" : " ";
}

QString joinText(const std::string& code) {
  return code == " " || code.empty() ? QStringLiteral("両")
         : code == "1"               ? QStringLiteral("①")
         : code == "3"               ? QStringLiteral("②")
                                     : QStringLiteral("無");
}

// The settings pages' boxes: object name, the span column it edits, its width; a list where the
// column takes one of a list's codes.
struct SettingBox {
  const char* name;
  const char* column;
  int chars;
  std::optional<SettingList> list = std::nullopt;
};
const std::array<std::vector<SettingBox>, 6>& settingPages() {
  using L = SettingList;
  static const std::array<std::vector<SettingBox>, 6> p = {
      std::vector<SettingBox>{{"cmbKatawakuX1", "型枠側面①", 1, L::Formwork}, {"cmbKatawakuX2", "型枠側面②", 1, L::Formwork},
                              {"cmbKatawakuY", "型枠底", 1, L::FormworkOrNone}},
      std::vector<SettingBox>{{"cmbSetu(0)", "左基礎小口種別", 1, L::FormworkNoBlank}, {"cmbSetu(2)", "右基礎小口種別", 1, L::FormworkNoBlank},
                              {"cmbSetu(1)", "左柱梁小口種別", 1, L::FormworkNoBlank}, {"cmbSetu(3)", "右柱梁小口種別", 1, L::FormworkNoBlank},
                              {"cmbGen(0)", "左減分小口種別", 2, L::Reduction}, {"cmbGen(1)", "右減分小口種別", 2, L::Reduction},
                              {"cmbV8ADD(0)", "基礎接続区分左", 2, L::Division}, {"cmbV8ADD(2)", "基礎接続区分右", 2, L::Division},
                              {"cmbV8ADD(1)", "柱梁接続区分左", 2, L::Division}, {"cmbV8ADD(3)", "柱梁接続区分右", 2, L::Division},
                              {"imtV8ADD(0)", "柱梁接続ＰＣ左", 1}, {"imtV8ADD(1)", "柱梁接続ＰＣ右", 1}},
      std::vector<SettingBox>{{"imTextCut(0)", "カットオフ左上", 4}, {"imtV8ADD(2)", "カットオフ余長左上", 4},
                              {"imTextCut(2)", "カットオフ右上", 4}, {"imtV8ADD(4)", "カットオフ余長右上", 4},
                              {"imTextCut(1)", "カットオフ左下", 4}, {"imtV8ADD(3)", "カットオフ余長左下", 4},
                              {"imTextCut(3)", "カットオフ右下", 4}, {"imtV8ADD(5)", "カットオフ余長右下", 4}},
      std::vector<SettingBox>{{"imHukashi(0)", "フカシ厚上", 4}, {"imHukashi(1)", "フカシ厚下", 4},
                              {"imHukashi(2)", "フカシ厚左", 4}, {"imHukashi(3)", "フカシ厚右", 4},
                              {"imSMark(0)", "スリーブ記号１", 8}, {"imSMark(1)", "スリーブ記号２", 8},
                              {"imSMark(2)", "スリーブ記号３", 8}, {"imSMark(3)", "スリーブ記号４", 8},
                              {"imId(0)", "ＩＤ", 5}, {"cmbV8ADD(4)", "躯体区分", 2, L::Division}},
      std::vector<SettingBox>{{"cmbPlateUmu(0)", "プレ左上", 1, L::Plate}, {"cmbPlateUmu(1)", "プレ左下", 1, L::Plate},
                              {"cmbPlateUmu(2)", "プレ右上", 1, L::Plate}, {"cmbPlateUmu(3)", "プレ右下", 1, L::Plate},
                              {"imTextPHaba(0)", "プレ柱巾左", 4}, {"imTextPHaba(1)", "プレ柱巾右", 4},
                              {"imtV8ADD(13)", "高所分側面長さ", 5}, {"imtV8ADD(14)", "高所分側面厚", 5},
                              {"imtV8ADD(15)", "高所分底長さ", 5}, {"imtV8ADD(16)", "高所分底厚", 5}},
      std::vector<SettingBox>{{"imtV8ADD(6)", "トップコン厚", 4}, {"imtV8ADD(7)", "ジョイント巾１", 4},
                              {"imtV8ADD(8)", "ジョイント巾２", 4}, {"imtV8ADD(9)", "ハーフPC用スラブ記号厚左", 8},
                              {"imtV8ADD(10)", "ハーフPC用スラブ記号厚右", 8}, {"cmbV8ADD(5)", "ＰＣ部位左", 2, L::PcPart},
                              {"imtV8ADD(11)", "ＰＣ記号左", 8}, {"cmbV8ADD(6)", "ＰＣ部位右", 2, L::PcPart},
                              {"imtV8ADD(12)", "ＰＣ記号右", 8}}};
  return p;
}

// Where the settings pages' controls stand ("@" and a control's name), under their captions.
const std::array<std::vector<std::vector<const char*>>, 6>& settingLayout() {
  using Row = std::vector<const char*>;
  static const std::array<std::vector<Row>, 6> l = {
      std::vector<Row>{{"リスト指示", "@optList"},
                       {"アンカー指示", "@cmbAnc", "@imgAnc", "型枠種別", "側面", "①", "@cmbKatawakuX1", "②",
                        "@cmbKatawakuX2", "底", "@cmbKatawakuY"}},
      std::vector<Row>{{"接続型枠種別", "", "基礎", "柱梁", "減分", "接続躯体区分", "", "基礎", "柱梁", "ＰＣ"},
                       {"", "左端部", "@cmbSetu(0)", "@cmbSetu(1)", "@cmbGen(0)", "", "左", "@cmbV8ADD(0)",
                        "@cmbV8ADD(1)", "@imtV8ADD(0)"},
                       {"", "右端部", "@cmbSetu(2)", "@cmbSetu(3)", "@cmbGen(1)", "", "右", "@cmbV8ADD(2)",
                        "@cmbV8ADD(3)", "@imtV8ADD(1)"}},
      std::vector<Row>{{"カットオフ", "", "上端", "余長", "下端", "余長"},
                       {"", "左端部", "@imTextCut(0)", "@imtV8ADD(2)", "@imTextCut(1)", "@imtV8ADD(3)"},
                       {"", "右端部", "@imTextCut(2)", "@imtV8ADD(4)", "@imTextCut(3)", "@imtV8ADD(5)"}},
      std::vector<Row>{{"フカシ厚", "上", "@imHukashi(0)", "下", "@imHukashi(1)", "左", "@imHukashi(2)", "右",
                        "@imHukashi(3)", "ＩＤ", "@imId(0)"},
                       {"スリーブ記号", "１", "@imSMark(0)", "２", "@imSMark(1)", "３", "@imSMark(2)", "４",
                        "@imSMark(3)", "躯体区分", "@cmbV8ADD(4)"}},
      std::vector<Row>{{"プレート指示", "", "上端", "下端", "ﾌﾟﾚｰﾄ柱巾", "高所型枠"},
                       {"", "左端部", "@cmbPlateUmu(0)", "@cmbPlateUmu(1)", "@imTextPHaba(0)", "側面", "長",
                        "@imtV8ADD(13)", "厚", "@imtV8ADD(14)"},
                       {"", "右端部", "@cmbPlateUmu(2)", "@cmbPlateUmu(3)", "@imTextPHaba(1)", "底", "長",
                        "@imtV8ADD(15)", "巾", "@imtV8ADD(16)"}},
      std::vector<Row>{{"ﾄｯﾌﾟｺﾝ厚", "@imtV8ADD(6)", "ｼﾞｮｲﾝﾄ巾1", "@imtV8ADD(7)", "ｼﾞｮｲﾝﾄ巾2", "@imtV8ADD(8)"},
                       {"PC接続スラブ記号厚", "左", "@imtV8ADD(9)", "右", "@imtV8ADD(10)"},
                       {"部位記号", "左", "@cmbV8ADD(5)", "@imtV8ADD(11)", "右", "@cmbV8ADD(6)", "@imtV8ADD(12)"}}};
  return l;
}

}  // namespace

// The page of four spans: each slot the beam between its joints, the slab on the sides its
// junction names (両 both, ① above, ② below, 無 none), a footing beam drawn deeper, a vertical
// haunch (end type B) as the beam deepening towards its support, a horizontal one (C) as the
// beam's faces widening there, drawn dashed; at each joint the column and the footing its
// spans stand on and the slab the two spans' junctions leave there; under them the dimension
// lines of the span lengths, the column widths and the line's ends, each joint as wide as its
// kind's column (a girder's wider than a small beam's). pageSpans past the line's last span stay
// empty. The boxes of a slot stand over it.
class SpanPicture : public QWidget {
 public:
  struct PageSpan {
    std::string kind, join, leftEnd, rightEnd;
  };
  struct Joint {
    Support support;
    std::string slab;     // the junction drawn across the joint; empty: none
    bool width = false;   // the column-width line (a joint between two spans, or left of a later page)
    bool end = false;     // the end line (the line's left end, a span's right end)
  };
  explicit SpanPicture(QWidget* parent) : QWidget(parent) { setFixedSize(4 * kSlot, 202); }
  static constexpr int kSlot = 190;
  void set(std::vector<PageSpan> pageSpans, std::vector<Joint> joints, int current) {
    page_ = std::move(pageSpans);
    joints_ = std::move(joints);
    current_ = current;
    update();
  }
  const std::vector<PageSpan>& page() const { return page_; }
  const std::vector<Joint>& joints() const { return joints_; }
  // A click on a span's beam (its haunches with it) names its page column.
  std::function<void(int)> onSpanClicked;
  // A joint's left and right edge: the column of the kind of the span left of it (the first
  // span's at joint 0).
  std::pair<int, int> jointEdges(std::size_t j) const {
    const std::size_t s = j == 0 ? 0 : j - 1;
    const std::string k = s < page_.size() ? shell::trimSpaces(page_[s].kind) : std::string();
    const int half = k == "FB" || k == "B" ? 11 : 18;
    const int x = int(j) * kSlot;
    return {j == 0 ? 4 : x - half, j == 4 ? width() - 4 : x + half};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), kBack);
    constexpr int top = 62;
    // The supports first, the beams' ends over them. A column fills the joint between two
    // beams; a footing stands wider under it.
    for (std::size_t j = 0; j < joints_.size(); ++j) {
      const Support& at = joints_[j].support;
      const int x = int(j) * kSlot;
      const int left = j == 0 ? 4 : x - 18, right = j + 1 == joints_.size() ? width() - 4 : x + 18;
      p.setPen(Qt::black);
      if (at.footing) {
        p.setBrush(QColor(140, 140, 140));
        p.drawRect(QRect(QPoint(std::max(left - 14, 0), 112), QPoint(std::min(right + 14, width() - 1), 128)));
      }
      if (at.column) {
        p.setBrush(QColor(160, 160, 160));
        p.drawRect(QRect(QPoint(left, 40), QPoint(right, at.footing ? 111 : 120)));
      }
      // The slab across the joint, by the junction the two spans leave there.
      const std::string& code = joints_[j].slab;
      p.setPen(QPen(QColor(0, 0, 160), 3));
      if (code == " " || code == "1") p.drawLine(left, top - 4, right, top - 4);
      if (code == " " || code == "3") p.drawLine(left, top + 22, right, top + 22);
    }
    for (std::size_t s = 0; s < page_.size(); ++s) {
      const int x = int(s) * kSlot;
      const PageSpan& span = page_[s];
      const std::string k = shell::trimSpaces(span.kind);
      const std::string& join = span.join;
      const bool footing = k == "FG" || k == "FB";
      const int depth = footing ? 28 : 18;
      p.setPen(Qt::black);
      const QColor beam = int(s) == current_ ? QColor(255, 255, 160) : QColor(230, 230, 230);
      p.setBrush(beam);
      p.drawRect(x + 18, top, kSlot - 36, depth);
      p.setPen(QPen(QColor(0, 0, 160), 3));
      if (join == " " || join.empty() || join == "1") p.drawLine(x + 18, top - 4, x + kSlot - 18, top - 4);
      if (join == " " || join.empty() || join == "3") p.drawLine(x + 18, top + depth + 4, x + kSlot - 18, top + depth + 4);
      // The haunches over the slab lines, so that they show.
      for (const bool left : {true, false}) {
        const std::string end = shell::trimSpaces(left ? span.leftEnd : span.rightEnd);
        const int face = left ? x + 18 : x + kSlot - 18, toward = left ? 1 : -1;
        if (end == "B") {
          const QPoint tri[3] = {{face, top + depth}, {face, top + depth + 22}, {face + toward * 50, top + depth}};
          p.setPen(QPen(Qt::black, 1));
          p.setBrush(beam);
          p.drawPolygon(tri, 3);
        } else if (end == "C") {
          p.setPen(QPen(Qt::black, 2, Qt::DashLine));
          p.drawLine(face, top - 12, face + toward * 50, top);
          p.drawLine(face, top + depth + 12, face + toward * 50, top + depth);
        }
      }
    }
    // The dimension lines, their boxes standing over them: each span from joint to joint, the
    // column widths and the ends across their joints.
    p.setPen(QPen(Qt::black, 1));
    const auto dimension = [&p](int from, int to, int y) {
      p.drawLine(from, y, to, y);
      p.drawLine(from, y - 4, from, y + 4);
      p.drawLine(to, y - 4, to, y + 4);
    };
    for (std::size_t s = 0; s < page_.size(); ++s) dimension(jointEdges(s).second, jointEdges(s + 1).first, 129);
    for (std::size_t j = 0; j < joints_.size(); ++j) {
      const auto [left, right] = jointEdges(j);
      if (joints_[j].width) dimension(left, right, 147);
      if (joints_[j].end) dimension(left, right, 173);
    }
  }

 private:
  std::vector<PageSpan> page_;
  std::vector<Joint> joints_;
  int current_ = -1;

  void mousePressEvent(QMouseEvent* e) override {
    const int slot = int(e->position().x()) / kSlot;
    if (e->button() == Qt::LeftButton && slot >= 0 && slot < int(page_.size()) && onSpanClicked) onSpanClicked(slot);
  }
};

// The end type of the current span's end, beside its list: the beam's end at its column, plain
// (blank, A), deepening (B) or widening (C) towards it, stepping down onto a footing (D, E), or
// free without a column (F, the cantilever); a code of no type shows none.
class EndTypePicture : public QWidget {
 public:
  EndTypePicture(QWidget* parent, bool left) : QWidget(parent), left_(left) { setFixedSize(56, 30); }
  void set(const std::string& code) {
    const std::string t = shell::trimSpaces(code);
    element_ = t.empty() || t == "A" ? 0 : t.size() == 1 && t[0] >= 'B' && t[0] <= 'F' ? t[0] - 'A' : -1;
    setVisible(element_ >= 0);
    update();
  }
  int element() const { return isHidden() ? -1 : element_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // Drawn for a left end; a right end mirrored.
    if (!left_) p.setTransform(QTransform(-1, 0, 0, 1, width(), 0));
    p.setPen(Qt::black);
    if (element_ != 5) {
      p.setBrush(QColor(160, 160, 160));
      p.drawRect(2, 2, 10, element_ == 3 || element_ == 4 ? 16 : 26);
    }
    if (element_ == 3 || element_ == 4) {
      p.setBrush(QColor(140, 140, 140));
      p.drawRect(2, 19, 24, 9);
    }
    p.setBrush(QColor(230, 230, 230));
    p.drawRect(element_ == 5 ? 4 : 12, 8, element_ == 5 ? 50 : 42, 8);
    if (element_ == 1) {
      const QPoint tri[3] = {{12, 16}, {12, 26}, {34, 16}};
      p.drawPolygon(tri, 3);
    } else if (element_ == 2) {
      p.setPen(QPen(Qt::black, 1, Qt::DashLine));
      p.drawLine(12, 3, 34, 8);
      p.drawLine(12, 21, 34, 16);
    }
  }

 private:
  bool left_;
  int element_ = 0;
};

// The anchor instruction beside its list: the beam's end at its column with the top and bottom
// bars, the anchored ones bent into the column (1 top, 2 bottom, 3 both; 0 the calculation's
// choice, the bars drawn straight and dashed).
class AnchorPicture : public QWidget {
 public:
  explicit AnchorPicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("imgAnc"));
    setFixedSize(72, 44);
  }
  void set(int code) {
    code_ = code;
    setVisible(code >= 0);
    update();
  }
  int code() const { return code_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::black);
    p.setBrush(QColor(160, 160, 160));
    p.drawRect(52, 2, 16, 40);
    p.setBrush(QColor(230, 230, 230));
    p.drawRect(4, 12, 48, 20);
    const bool top = code_ == 1 || code_ == 3, bottom = code_ == 2 || code_ == 3;
    p.setPen(QPen(QColor(200, 0, 0), 2, code_ == 0 ? Qt::DashLine : Qt::SolidLine));
    p.drawLine(6, 16, top ? 62 : 56, 16);
    if (top) p.drawLine(62, 16, 62, 30);
    p.drawLine(6, 28, bottom ? 62 : 56, 28);
    if (bottom) p.drawLine(62, 28, 62, 14);
  }

 private:
  int code_ = 0;
};

BeamFigureScreen::BeamFigureScreen(fg::screens::ScreenContext& ctx, QWidget* parent)
    : FigureScreen(ctx, beamSheet(), &takeoffSheet(SheetId::G9), parent) {
  try {
    storeys_ = readSlabStoreys(ctx.project);
  } catch (const std::exception&) {
    storeys_.clear();  // no storey table: no default slab
  }
  build();
}

void BeamFigureScreen::buildHeaderExtras(QHBoxLayout* row) {
  auto* box = new QWidget(this);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addWidget(captionBar(QStringLiteral("代表スパン情報"), QStringLiteral("Imlbl(0)"), box));
  // The values of the whole line above; below, on the tab strip, the length, column width,
  // slabs and haunch sizes (標準) or the ends the main bars are anchored at from the column's
  // outer face.
  const auto rowOf = [](QBoxLayout* into) {
    auto* r = new QHBoxLayout;
    r->setSpacing(4);
    into->addLayout(r);
    return r;
  };
  QHBoxLayout* common = rowOf(column);
  TabT = new QTabWidget(box);
  TabT->setObjectName(QStringLiteral("TabT"));
  column->addWidget(TabT);
  auto* standard = new QWidget(TabT);
  auto* standardRows = new QVBoxLayout(standard);
  standardRows->setContentsMargins(2, 2, 2, 2);
  standardRows->setSpacing(2);
  QHBoxLayout* values = rowOf(standardRows);
  QHBoxLayout* haunches = rowOf(standardRows);
  auto* anchored = new QWidget(TabT);
  auto* anchoredRows = new QVBoxLayout(anchored);
  anchoredRows->setContentsMargins(2, 2, 2, 2);
  QHBoxLayout* ends = rowOf(anchoredRows);
  TabT->addTab(standard, QStringLiteral("標  準"));
  TabT->addTab(anchored, QStringLiteral("主筋を柱の外側から定着"));
  struct H {
    const char* name;
    const char* caption;
    std::string BeamLine::*value;
    int chars;
    QHBoxLayout* row;
    QWidget* parent;
  };
  const std::vector<H> boxes = {
      {"imTMei", "通り名", &BeamLine::name, 12, common, box},
      {"imTKai(0)", "階", &BeamLine::storey1, 2, common, box},
      {"imTKai(1)", "～", &BeamLine::storey2, 2, common, box},
      {"imTBSuu", "倍数", &BeamLine::multiplier, 2, common, box},
      {"imTHSuu", "梁数", &BeamLine::beams, 2, common, box},
      {"imShukei", "集計階", &BeamLine::totals, 2, common, box},
      {"imSupanT", "代表スパン長", &BeamLine::spanLength, 5, values, standard},
      {"imHashiraHabaKsT", "柱巾", &BeamLine::columnInstr, 1, values, standard},
      {"imHashiraHabaKT", "", &BeamLine::columnWidth, 8, values, standard},
      {"ImSKKT", "", &BeamLine::slab, 8, values, standard},
      {"ImFSKKT", "", &BeamLine::foot, 8, values, standard},
      {"imTanbuKsT(0)", "左端", &BeamLine::leftInstr, 1, ends, anchored},
      {"imTanbuKT(0)", "", &BeamLine::leftMark, 8, ends, anchored},
      {"imTanbuKsT(1)", "右端", &BeamLine::rightInstr, 1, ends, anchored},
      {"imTanbuKT(1)", "", &BeamLine::rightMark, 8, ends, anchored},
  };
  // The junction letters stand before their slab boxes.
  const auto junction = [&](const char* name, const char* caption) {
    values->addWidget(new QLabel(QString::fromUtf8(caption), standard));
    auto* l = new QLabel(QStringLiteral("両"), standard);
    l->setObjectName(QString::fromUtf8(name));
    l->setFixedSize(30, 20);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    l->setAutoFillBackground(true);
    l->setPalette(QPalette(QColor(255, 255, 255)));
    l->installEventFilter(this);
    values->addWidget(l);
    return l;
  };
  for (const H& h : boxes) {
    if (h.value == &BeamLine::slab) LblSTT = junction("LblSTT", "スラブ");
    if (h.value == &BeamLine::foot) {
      LblFSTT = junction("LblFSTT", "礎版");
      LblFSTT->setToolTip(QStringLiteral("礎版"));
    }
    if (*h.caption) h.row->addWidget(new QLabel(QString::fromUtf8(h.caption), h.parent));
    auto* t = new ui::TextBox(h.parent);
    t->setObjectName(QString::fromUtf8(h.name));
    t->setLimit(h.chars);
    t->setFixedWidth(12 + 8 * std::max(h.chars, 2));
    t->installEventFilter(this);
    h.row->addWidget(t);
    header_.push_back({t, h.value, -1});
    if (h.value == &BeamLine::leftMark) {
      // The line's column width, echoed between the ends it separates.
      ends->addWidget(new QLabel(QStringLiteral("柱巾"), anchored));
      imHashiraHabaKTSub = new QLabel(anchored);
      imHashiraHabaKTSub->setObjectName(QStringLiteral("imHashiraHabaKTSub"));
      imHashiraHabaKTSub->setFixedWidth(12 + 8 * 8);
      imHashiraHabaKTSub->setFrameShape(QFrame::Box);
      imHashiraHabaKTSub->setAutoFillBackground(true);
      ends->addWidget(imHashiraHabaKTSub);
    }
  }
  ends->addStretch();
  anchoredRows->addStretch();
  common->addWidget(new QLabel(QStringLiteral("SEQ"), box));
  lblTSeq = new QLabel(box);
  lblTSeq->setObjectName(QStringLiteral("lblTSeq"));
  lblTSeq->setFixedWidth(44);
  lblTSeq->setFrameShape(QFrame::Box);
  lblTSeq->setAutoFillBackground(true);
  lblTSeq->setPalette(QPalette(QColor(224, 224, 224)));
  common->addWidget(lblTSeq);
  common->addStretch();
  cmdDataUpd = addTopButton(QStringLiteral("最新の情報に更新"), "cmdDataUpd");
  connect(cmdDataUpd, &QPushButton::clicked, this, [this] { refreshStoreys(); });
  values->addWidget(new QLabel(QStringLiteral("ﾌﾟﾚｰﾄ"), standard));
  auto* plate = new QComboBox(standard);
  plate->setObjectName(QStringLiteral("cmbPlate"));
  plate->addItems({QStringLiteral(" :一般階"), QStringLiteral("1:最上階")});
  plate->installEventFilter(this);
  values->addWidget(plate);
  values->addStretch();
  connect(plate, &QComboBox::activated, this, [this](int i) {
    if (showing_) return;
    line_.plateTop.assign(1, i == 1 ? '1' : ' ');
  });
  // The line's haunch sizes h i j k, left then right.
  const char* haunch[] = {"imTanbuLhT", "imTanbuLiT", "imTanbuLjT", "imTanbuLkT",
                          "imTanbuRhT", "imTanbuRiT", "imTanbuRjT", "imTanbuRkT"};
  const char* captions[] = {"左ｈ", "ｉ", "ｊ", "ｋ", "右ｈ", "ｉ", "ｊ", "ｋ"};
  for (int i = 0; i < 8; ++i) {
    if (i == 4) haunches->addSpacing(12);
    haunches->addWidget(new QLabel(QString::fromUtf8(captions[i]), standard));
    auto* t = new ui::TextBox(standard);
    t->setObjectName(QString::fromUtf8(haunch[i]));
    t->setLimit(5);
    t->setFixedWidth(52);
    t->installEventFilter(this);
    haunches->addWidget(t);
    header_.push_back({t, nullptr, i});
  }
  haunches->addStretch();
  // A tab brings its first box: the footing slab on 標準, the left end on the other.
  connect(TabT, &QTabWidget::currentChanged, this, [this](int page) {
    if (auto* w = findChild<QWidget*>(page == 0 ? QStringLiteral("ImFSKKT") : QStringLiteral("imTanbuKsT(0)")))
      if (w->isVisible()) w->setFocus(Qt::OtherFocusReason);
  });
  for (const HeaderBox& h : header_) {
    auto* t = static_cast<ui::TextBox*>(h.box);
    // A size box of the header asks the line's instruction before it at each key.
    const std::string BeamLine::*instr = h.value == &BeamLine::columnWidth ? &BeamLine::columnInstr
                                         : h.value == &BeamLine::leftMark  ? &BeamLine::leftInstr
                                         : h.value == &BeamLine::rightMark ? &BeamLine::rightInstr
                                                                           : nullptr;
    filterBox(t, [this, t, instr] {
      return headerKeys(s8(t->objectName()), !instr || shell::isBlankText(line_.*instr));
    });
    connect(t, &ui::TextBox::left, this, [this, h] { headerLeft(h); });
  }
  if (auto* width = findChild<ui::TextBox*>(QStringLiteral("imHashiraHabaKT")))
    connect(width, &QLineEdit::textChanged, imHashiraHabaKTSub, &QLabel::setText);
  row->addWidget(box, 1);
}

ui::TextBox* BeamFigureScreen::addSpanBox(QWidget* parent, const QString& name, const std::string& column, int chars,
                                          int slot, bool firstPage) {
  auto* t = new ui::TextBox(parent);
  t->setObjectName(name);
  t->setLimit(chars);
  t->setFixedWidth(14 + 8 * std::max(chars, 2));
  t->installEventFilter(this);
  spanBoxes_.push_back({t, column, slot == kDetail ? 0 : slot, slot == kDetail, firstPage});
  const SpanBox b = spanBoxes_.back();
  connect(t, &ui::TextBox::left, this, [this, b] { spanBoxLeft(b); });
  // The column's characters; a mark-or-dimension box asks its span's instruction at the key.
  filterBox(t, [this, b] {
    const std::string instr = instructionOf(b.column);
    const Span* sp = instr.empty() ? nullptr : spanOf(b);
    return spanKeys(b.column, !sp || shell::isBlankText(sp->at(instr)));
  });
  return t;
}

QComboBox* BeamFigureScreen::addSettingList(QWidget* parent, const QString& name, const std::string& column, SettingList list) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->installEventFilter(this);
  settingLists_.push_back({c, column, list, {}});
  const std::size_t at = settingLists_.size() - 1;
  connect(c, &QComboBox::activated, this, [this, at](int i) {
    const SettingListBox& s = settingLists_[at];
    if (showing_ || current_ >= int(spans_.size()) || i < 0 || i >= int(s.entries.size())) return;
    spans_[std::size_t(current_)].at(s.column) = s.entries[std::size_t(i)].value;
  });
  return c;
}

void BeamFigureScreen::loadCodeLists() {
  const SettingCodes codes = readSettingCodes(context().project);
  for (SettingListBox& s : settingLists_) {
    s.entries = settingEntries(s.list, codes);
    s.box->clear();
    for (const CodeEntry& e : s.entries) s.box->addItem(qt(e.text));
    s.box->setCurrentIndex(-1);
  }
}

void BeamFigureScreen::buildRowArea(QWidget* area) {
  auto* v = new QVBoxLayout(area);
  v->setContentsMargins(4, 4, 4, 4);
  v->setSpacing(4);
  v->addWidget(captionBar(QStringLiteral("拾いスパン情報"), QStringLiteral("Imlbl(1)"), area));
  // The page with its arrows.
  auto* pageRow = new QHBoxLayout;
  cmdLeft = new QPushButton(QStringLiteral("◀"), area);
  cmdLeft->setObjectName(QStringLiteral("cmdLeft"));
  cmdRight = new QPushButton(QStringLiteral("▶"), area);
  cmdRight->setObjectName(QStringLiteral("cmdRight"));
  for (QPushButton* b : {cmdLeft, cmdRight}) {
    b->setFixedWidth(28);
    b->setAutoDefault(false);
  }
  connect(cmdLeft, &QPushButton::clicked, this, [this] { pageLeft(); });
  connect(cmdRight, &QPushButton::clicked, this, [this] { pageRight(); });
  picture = new SpanPicture(area);
  picture->setObjectName(QStringLiteral("picSpans"));
  picture->onSpanClicked = [this](int slot) { focusColumn(slot); };
  for (int s = 0; s < kPageSpans; ++s) {
    const int x = s * SpanPicture::kSlot;
    // The span's kind and slab junction letters: a double click goes on to the next.
    for (const auto& [name, at] : {std::pair{"LblHariB(%1)", 24}, std::pair{"LblST(%1)", 150}}) {
      auto* l = new QLabel(picture);
      l->setObjectName(QString::fromUtf8(name).arg(s));
      l->setFixedSize(30, 18);
      l->setAlignment(Qt::AlignCenter);
      l->setFrameShape(QFrame::Box);
      l->setAutoFillBackground(true);
      l->setPalette(QPalette(QColor(255, 255, 255)));
      l->move(x + at, 36);
      l->installEventFilter(this);
    }
    addSpanBox(picture, QStringLiteral("imHariK(%1)").arg(s), "記号", 8, s)->move(x + 20, 8);
    addSpanBox(picture, QStringLiteral("imSKK(%1)").arg(s), "スラブ記号厚", 8, s)->move(x + 102, 8);
    addSpanBox(picture, QStringLiteral("imSupan(%1)").arg(s), "スパン長", 5, s)->move(x + 66, 118);
  }
  // The joints: right of each span its column width and right end; at joint 0 the line's left
  // end on the first page, the column width of the span left of the page on a later one.
  for (int j = 0; j <= kPageSpans; ++j) {
    const int x = std::clamp(j * SpanPicture::kSlot - 40, 0, kPageSpans * SpanPicture::kSlot - 112);
    const int slot = j - 1;
    addSpanBox(picture, QStringLiteral("imHashiraHabaKs(%1)").arg(j), "梁間柱巾指示", 1, slot)->move(x, 150);
    addSpanBox(picture, QStringLiteral("imHashiraHabaK(%1)").arg(j), "梁間柱巾記号寸法", 8, slot)->move(x + 32, 150);
    const bool left = j == 0;
    addSpanBox(picture, QStringLiteral("imTanbuKs(%1)").arg(j), left ? "左端部指示" : "右端部指示", 1, left ? 0 : slot,
               left)
        ->move(x, 176);
    addSpanBox(picture, QStringLiteral("imTanbuK(%1)").arg(j), left ? "左端部記号寸法" : "右端部記号寸法", 8,
               left ? 0 : slot, left)
        ->move(x + 32, 176);
  }
  Combo1 = new QComboBox(area);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  for (const auto& k : kKinds) Combo1->addItem(k.first);
  Combo1->setCurrentIndex(-1);
  Combo1->installEventFilter(this);
  pageRow->addWidget(cmdLeft);
  pageRow->addWidget(picture);
  pageRow->addWidget(cmdRight);
  T_Lbl = new QLabel(QStringLiteral("部  位"), area);
  T_Lbl->setObjectName(QStringLiteral("T_Lbl(4)"));
  pageRow->addWidget(T_Lbl);
  pageRow->addWidget(Combo1);
  pageRow->addStretch();
  v->addLayout(pageRow);

  // The span bar: one column a span.
  SS = new ui::Grid(area);
  SS->setObjectName(QStringLiteral("SS"));
  SS->setRowCount(1);
  SS->setColumnCount(0);
  SS->setHeadersVisible(false, true);
  SS->setFixedHeight(48);
  connect(SS, &ui::Grid::clicked, this, [this](int r, int c) {
    if (c > 0) chooseSpan(c - 1);
  });
  SS->onKeyDown = [this](const ui::KeyDown& k) {
    if (k.key != Qt::Key_F7) return ui::KeyResult::Pass;
    A_SeqSearch(false);
    return ui::KeyResult::Handled;
  };
  connect(SS, &ui::Grid::rightClicked, this, [this](int, int, QPoint at) {
    if (spans_.empty()) return;
    // The commands take the bar's selected columns, without a block its active cell (the
    // current span's).
    const std::vector<ui::Block> sel = SS->selections();
    const int active = SS->activeCell().col;
    if (!sel.empty() && sel.front().left > 0) selectSpans(sel.front().left - 1, sel.front().right - 1);
    else if (active > 0) selectSpans(active - 1, active - 1);
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnu_PopUp1"));
    const std::pair<const char*, int> items[] = {{"切り取り(&T)", 0},     {"ｺﾋﾟｰ(&C)", 1},          {"貼り付け(&P)", 2},
                                                 {"梁挿入(空白)(&H)", 4}, {"梁挿入(ｺﾋﾟｰ)(&I)", 3}, {"梁削除(&D)", 5}};
    for (const auto& [caption, code] : items)
      menu.addAction(QString::fromUtf8(caption), this, [this, code] { spanCommand(code); });
    menu.exec(at);
  });
  v->addWidget(SS);

  // The current span's boxes and its settings, under the caption naming the span.
  Imlbl = captionBar(QStringLiteral("プロパティ"), QStringLiteral("Imlbl(2)"), area);
  v->addWidget(Imlbl);
  auto* detail = new QHBoxLayout;
  detail->addWidget(new QLabel(QStringLiteral("梁 数"), area));
  detail->addWidget(addSpanBox(area, QStringLiteral("imHSuu"), "梁数", 2, kDetail));
  detail->addWidget(new QLabel(QStringLiteral("礎版接続情報"), area));
  LblFST = new QLabel(area);
  LblFST->setObjectName(QStringLiteral("LblFST"));
  LblFST->setFixedSize(30, 20);
  LblFST->setAlignment(Qt::AlignCenter);
  LblFST->setFrameShape(QFrame::Box);
  LblFST->installEventFilter(this);
  detail->addWidget(LblFST);
  detail->addWidget(addSpanBox(area, QStringLiteral("imFSKK"), "礎版記号厚", 8, kDetail));
  detail->addStretch();
  v->addLayout(detail);
  // 端部タイプ: each end's list with the picture of its type, its dimension boxes under it (which
  // of them show is the end type's) with their letters and the unit after them.
  auto* ends = new QGridLayout;
  ends->setHorizontalSpacing(16);
  ends->setVerticalSpacing(2);
  ends->addWidget(new QLabel(QStringLiteral("端部タイプ"), area), 0, 0);
  const auto endColumn = [&](int col, const char* name, const char* column, char side,
                             const std::array<const char*, 4>& sizes, const std::array<const char*, 4>& letters) {
    auto* type = new QHBoxLayout;
    auto* c = new QComboBox(area);
    c->setObjectName(QString::fromUtf8(name));
    for (const QString& t : kEndTypes) c->addItem(t);
    c->installEventFilter(this);
    connect(c, &QComboBox::activated, this, [this, column](int i) {
      if (showing_ || current_ >= int(spans_.size())) return;
      spans_[std::size_t(current_)].at(column) = std::string(1, i == 0 ? ' ' : char('A' + i));
      showPage();
    });
    type->addWidget(c);
    const bool left = side == 'L';
    auto* picture = new EndTypePicture(area, left);
    picture->setObjectName(left ? QStringLiteral("imgTanbuL") : QStringLiteral("imgTanbuR"));
    endPictures_[left ? 0 : 1] = picture;
    type->addWidget(picture);
    type->addStretch();
    ends->addLayout(type, 0, col);
    auto* row = new QHBoxLayout;
    const char* box[] = {"h", "i", "j", "k"};
    for (int i = 0; i < 4; ++i) {
      auto* l = new QLabel(QString::fromUtf8(letters[std::size_t(i)]), area);
      l->setObjectName(QStringLiteral("LblTanbu%1(%2)").arg(QLatin1Char(side)).arg(i));
      row->addWidget(l);
      ui::TextBox* t = addSpanBox(area, QStringLiteral("imTanbu%1%2").arg(QLatin1Char(side)).arg(QLatin1String(box[i])),
                                  sizes[std::size_t(i)], 5, kDetail);
      endBoxes_[left ? 0 : 1][std::size_t(i)] = {t, l};
      row->addWidget(t);
    }
    auto* unit = new QLabel(QStringLiteral("ｍ"), area);
    unit->setObjectName(QStringLiteral("LblTanbu%1Tani").arg(QLatin1Char(side)));
    endUnits_[left ? 0 : 1] = unit;
    row->addWidget(unit);
    row->addStretch();
    ends->addLayout(row, 1, col);
  };
  endColumn(1, "cmbTanbuL", "端部タイプ左", 'L', {"左端Ｈ", "左端Ｉ", "左端Ｊ", "左端Ｋ"}, {"ｈ", "ｉ", "j", "ｋ"});
  endColumn(2, "cmbTanbuR", "端部タイプ右", 'R', {"右端Ｈ", "右端Ｉ", "右端Ｊ", "右端Ｋ"}, {"ｈ", "ｉ", "ｊ", "ｋ"});
  ends->setColumnStretch(3, 1);
  v->addLayout(ends);

  SSTab1 = new QTabWidget(area);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  for (int page = 0; page < 6; ++page) {
    auto* w = new QWidget(SSTab1);
    auto* g = new QGridLayout(w);
    g->setContentsMargins(4, 4, 4, 4);
    g->setVerticalSpacing(2);
    // The page's controls by name, then placed under the page's captions.
    std::map<std::string, QWidget*> controls;
    for (const SettingBox& b : settingPages()[std::size_t(page)])
      controls[b.name] = b.list ? static_cast<QWidget*>(addSettingList(w, QString::fromUtf8(b.name), b.column, *b.list))
                                : addSpanBox(w, QString::fromUtf8(b.name), b.column, b.chars, kDetail);
    if (page == 0) {
      auto* options = new QWidget(w);
      auto* row = new QHBoxLayout(options);
      row->setContentsMargins(0, 0, 0, 0);
      auto* group = new QButtonGroup(w);
      group->setObjectName(QStringLiteral("optList"));
      // The bars' order in the list, outer, middle and inner; the first is the calculation's
      // own, which turns round for the line's last beam.
      const QString orders[] = {QStringLiteral("外・中・内"), QStringLiteral("内・中・外"), QStringLiteral("内・中・内"),
                                QStringLiteral("外・中・外"), QStringLiteral("外・中・内")};
      for (int i = 0; i < 5; ++i) {
        auto* r = new QRadioButton(orders[i], options);
        r->setObjectName(QStringLiteral("optList(%1)").arg(i));
        r->installEventFilter(this);
        group->addButton(r, i);
        row->addWidget(r);
        if (i == 0) {
          auto* note = new QLabel(QStringLiteral("(最終梁は内･中･外)"), options);
          note->setObjectName(QStringLiteral("lblListNote"));
          // The row squeezes its items to the page's width; the note must stay whole.
          note->setMinimumWidth(note->sizeHint().width());
          row->addWidget(note);
        }
      }
      row->addStretch();
      connect(group, &QButtonGroup::idClicked, this, [this](int i) {
        if (!showing_ && current_ < int(spans_.size()))
          spans_[std::size_t(current_)].at("リスト指示").assign(1, i == 0 ? ' ' : char('0' + i));
      });
      controls["optList"] = options;
      auto* anc = new QComboBox(w);
      anc->setObjectName(QStringLiteral("cmbAnc"));
      for (const QString& t : kAnchorages) anc->addItem(t);
      anc->installEventFilter(this);
      connect(anc, &QComboBox::activated, this, [this](int i) {
        if (showing_ || current_ >= int(spans_.size())) return;
        spans_[std::size_t(current_)].at("アンカー指示").assign(1, i == 0 ? ' ' : char('0' + i));
        imgAnc->set(i);
      });
      controls["cmbAnc"] = anc;
      imgAnc = new AnchorPicture(w);
      controls["imgAnc"] = imgAnc;
    }
    // Rows of the page: a caption, or "@" and a control's name; the options of the list order
    // take the rest of their row.
    int line = 0;
    for (const std::vector<const char*>& cells : settingLayout()[std::size_t(page)]) {
      int col = 0;
      for (const char* cell : cells) {
        if (cell[0] != '@') {
          if (*cell) g->addWidget(new QLabel(QString::fromUtf8(cell), w), line, col);
          ++col;
          continue;
        }
        QWidget* c = controls.at(cell + 1);
        const bool wide = std::string_view(cell + 1) == "optList";
        g->addWidget(c, line, col, 1, wide ? 10 : 1);
        col += wide ? 10 : 1;
      }
      ++line;
    }
    g->setColumnStretch(11, 1);
    g->setRowStretch(line, 1);
    SSTab1->addTab(w, QStringLiteral("設定%1").arg(QChar(0xFF10 + page + 1)));
  }
  v->addWidget(SSTab1);
  v->addStretch();
}

void BeamFigureScreen::placeRowGrid(QVBoxLayout* right, QWidget* rowGrid) {
  // Spans are the line's rows here; the frame's row grid is never shown.
  right->addWidget(rowGrid, 0);
  rowGrid->hide();
}

void BeamFigureScreen::lineLoaded(int key, const std::optional<fg::FigureLine>& line) {
  LoadedLine l = loadedLine(key, line, storeys_);
  line_ = std::move(l.line);
  spans_ = std::move(l.spans);
  first_ = 0;
  current_ = 0;
  selFirst_ = selLast_ = -1;
  setListCell("梁数", qt(line_.beams));
  showLineValues();
  barLimit_ = kBarLimitShown;
  showPage();
}

std::optional<fg::LineCheck> BeamFigureScreen::ownLineCheck() {
  const LineVerdict v = checkLine(line_, spans_);
  if (v.kind == LineVerdict::Refuse) {
    ui::messages().show({qt(v.title), qt(v.message), ui::Icon::Exclamation, ui::Buttons::Ok});
    return fg::LineCheck::Refuse;
  }
  return v.kind == LineVerdict::Empty ? fg::LineCheck::Remove : fg::LineCheck::Store;
}

std::optional<fg::FigureLine> BeamFigureScreen::ownLine() {
  // The line's mark is the list's (保護 / 解除 write it there); a line just released keeps no
  // mark on its spans.
  const bool locked = listCell(currentListRow(), "行色属性") == QLatin1String("255");
  const bool released = line_.colour == fg::kProtected && !locked;
  line_.colour = locked ? std::optional<std::int64_t>(fg::kProtected) : released ? std::nullopt : line_.colour;
  fg::FigureLine out = storedLine(line_, spans_, currentListRow(), released);
  if (released)
    for (Span& s : spans_) s.colour.reset();
  return out;
}

void BeamFigureScreen::shownLineMarked(bool protect) {
  // Released, the line keeps no mark, nor do its spans, also those marked by themselves (the
  // tables have none now); protected, the list's mark marks them as the line is stored.
  if (protect) return;
  line_.colour.reset();
  for (Span& s : spans_) s.colour.reset();
}

bool BeamFigureScreen::seekOwnSeq(const std::string& seq) {
  // The span of that SEQ, the first span where none has it; the focus stays where it is.
  const std::string want = shell::trimSpaces(seq);
  int found = 0;
  for (std::size_t i = 0; i < spans_.size(); ++i)
    if (shell::trimSpaces(spans_[i].at("ＳＥＱ")) == want) {
      found = int(i);
      break;
    }
  chooseSpan(found);
  return true;
}

Span* BeamFigureScreen::spanOf(const SpanBox& b) {
  if (b.detail) return spanAt(-1);
  if (b.firstPage && first_ != 0) return nullptr;
  // Joint 0's column width belongs to the span left of the page: none on the first page.
  if (b.slot < 0 && first_ == 0) return nullptr;
  const int i = first_ + b.slot;
  return i >= 0 && i < int(spans_.size()) ? &spans_[std::size_t(i)] : nullptr;
}

Span* BeamFigureScreen::spanAt(int slot) {
  const int i = slot < 0 ? current_ : first_ + slot;
  return i >= 0 && i < int(spans_.size()) ? &spans_[std::size_t(i)] : nullptr;
}

void BeamFigureScreen::showLineValues() {
  showing_ = true;
  for (const HeaderBox& h : header_) {
    auto* t = static_cast<ui::TextBox*>(h.box);
    t->setText(shownText(h.value ? line_.*h.value : line_.haunch[std::size_t(h.index)]));
  }
  if (auto* plate = findChild<QComboBox*>(QStringLiteral("cmbPlate"))) plate->setCurrentIndex(line_.plateTop == "1");
  // A mark-or-dimension box of the header: a mark pink and left, a dimension cyan and right; the
  // slab the storey gives light green.
  const auto form = [this](const char* name, bool mark, bool storeys) {
    auto* t = findChild<ui::TextBox*>(QString::fromUtf8(name));
    if (!t) return;
    QPalette pal = t->palette();
    pal.setColor(QPalette::Base, storeys ? kFollows : mark ? kMark : kDimension);
    t->setPalette(pal);
    t->setAlignment(mark ? Qt::AlignLeft : Qt::AlignRight);
  };
  form("ImSKKT", line_.slabMark, !line_.slabGiven);
  form("ImFSKKT", line_.footMark, false);
  form("imHashiraHabaKT", !shell::isBlankText(line_.columnInstr), false);
  {
    const bool mark = !shell::isBlankText(line_.columnInstr);
    QPalette pal = imHashiraHabaKTSub->palette();
    pal.setColor(QPalette::Window, mark ? kMark : kDimension);
    imHashiraHabaKTSub->setPalette(pal);
    imHashiraHabaKTSub->setAlignment((mark ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
  }
  form("imTanbuKT(0)", !shell::isBlankText(line_.leftInstr), false);
  form("imTanbuKT(1)", !shell::isBlankText(line_.rightInstr), false);
  LblSTT->setText(joinText(line_.slabJoin));
  LblFSTT->setText(joinText(line_.footJoin));
  lblTSeq->setText(shownText(line_.seq));
  // A junction of 無 has no slab value to give.
  if (auto* slab = findChild<QWidget*>(QStringLiteral("ImSKKT"))) slab->setVisible(line_.slabJoin != "2");
  if (auto* foot = findChild<QWidget*>(QStringLiteral("ImFSKKT"))) {
    foot->setEnabled(true);
    foot->setVisible(line_.footJoin != "2");
  }
  showing_ = false;
}

void BeamFigureScreen::showSpanBar() {
  const int n = int(spans_.size());
  // The bar is laid out again as a line is shown and after its spans changed, each with its
  // limit; paging keeps the columns as they are.
  const double limit = barLimit_ > 0 || SS->columnCount() == n ? barLimit_ : kBarLimitShown;
  barLimit_ = 0;
  if (limit > 0) {
    SS->setColumnCount(n);
    // The bar's width in characters gives the columns their share; from 8 spans on 12 each.
    // Before the first layout the bar's own width is not known: the page's then.
    const int barWidth = std::max(SS->width(), picture->width());
    const double chars = double(barWidth - 8) / std::max(1, SS->fontMetrics().averageCharWidth());
    const std::vector<double> widths = spanBarWidths(n, 121.2 * chars, limit);
    for (int c = 1; c <= n; ++c) SS->setColumnWidthChars(c, widths[std::size_t(c - 1)]);
  }
  for (int c = 1; c <= n; ++c) {
    SS->setHeaderText(c, QString::number(c));
    SS->setText(1, c, qt(spanCaption(spans_[std::size_t(c - 1)])));
  }
  if (n > 0) {
    SS->setBackColour(ui::Block{1, 1, 1, n}, kFollows);
    SS->setBackColour(ui::Block{1, first_ + 1, 1, std::min(n, first_ + kPageSpans)}, QColor(192, 255, 255));
    // The bar keeps the page in view from the span just left of it, the current span its
    // active cell, so that its pop-up acts on that span.
    SS->setActiveCell({1, current_ + 1});
    SS->setLeftColumn(std::max(first_, 1));
  }
}

void BeamFigureScreen::showPage() {
  showing_ = true;
  const int n = int(spans_.size());
  std::vector<SpanPicture::PageSpan> pageSpans;
  for (int s = 0; s < kPageSpans && first_ + s < n; ++s) {
    const Span& sp = spans_[std::size_t(first_ + s)];
    pageSpans.push_back({sp.at("部位"), sp.at("スラブ取合"), sp.at("端部タイプ左"), sp.at("端部タイプ右")});
  }
  const std::vector<Support> supports = beam_figure::pageSupports(spans_, first_);
  const std::vector<std::string> slabs = beam_figure::pageSlabJoints(spans_, first_);
  std::vector<SpanPicture::Joint> joints(supports.size());
  for (std::size_t j = 0; j < joints.size(); ++j) {
    const bool spanLeft = j >= 1 && first_ + int(j) - 1 < n;
    const bool noEnd = jointHasNoEnd(spans_, first_, int(j));
    joints[j] = {supports[j], slabs[j], !noEnd && (spanLeft || (j == 0 && first_ > 0 && n > 0)),
                 !noEnd && (spanLeft || (j == 0 && first_ == 0 && n > 0))};
  }
  picture->set(pageSpans, joints, current_ - first_);
  for (int slot = 0; slot < kPageSpans; ++slot) {
    const Span* sp = spanAt(slot);
    for (const char* name : {"LblHariB(%1)", "LblST(%1)"}) {
      auto* l = findChild<QLabel*>(QString::fromUtf8(name).arg(slot));
      l->setVisible(sp != nullptr);
      if (sp) l->setText(name[3] == 'H' ? qt(shell::trimSpaces(sp->at("部位"))) : joinText(sp->at("スラブ取合")));
    }
  }
  if (const Span* sp = spanAt(-1)) LblFST->setText(joinText(sp->at("礎版取合")));
  else LblFST->clear();
  for (const SpanBox& b : spanBoxes_) {
    const Span* sp = spanOf(b);
    // A span whose slab (footing slab) junction is 無 has no slab value: its box hides.
    const bool noSlab = sp && ((b.column == "スラブ記号厚" && sp->at("スラブ取合") == "2") ||
                               (b.column == "礎版記号厚" && sp->at("礎版取合") == "2"));
    // A cantilever end of the line has no column width or end beside it.
    const bool jointBox =
        !b.detail && (b.firstPage || b.column.starts_with("梁間柱巾") || b.column.starts_with("右端部"));
    const bool noEnd = jointBox && jointHasNoEnd(spans_, first_, b.firstPage ? 0 : b.slot + 1);
    b.box->setVisible((sp != nullptr || b.detail) && !noSlab && !noEnd);
    b.box->setEnabled(sp != nullptr);
    b.box->setText(sp ? shownText(sp->at(b.column)) : QString());
    bool follows = false;
    for (int i = 0; i < kInheritCount && sp; ++i)
      if (inheritColumns()[std::size_t(i)] == b.column) follows = !sp->own[std::size_t(i)];
    // A mark-or-dimension shows a mark pink and left, a dimension cyan and right.
    std::optional<bool> mark;
    if (sp) {
      if (b.column == "スラブ記号厚") mark = sp->slabMark;
      else if (b.column == "礎版記号厚") mark = sp->footMark;
      else if (const std::string instr = instructionOf(b.column); !instr.empty()) mark = !shell::isBlankText(sp->at(instr));
    }
    QPalette pal = b.box->palette();
    pal.setColor(QPalette::Base, follows ? kFollows : !mark ? kOwn : *mark ? kMark : kDimension);
    b.box->setPalette(pal);
    if (mark) b.box->setAlignment(*mark ? Qt::AlignLeft : Qt::AlignRight);
  }
  const Span* current = spanAt(-1);
  for (const SettingListBox& s : settingLists_) {
    s.box->setEnabled(current != nullptr);
    s.box->setCurrentIndex(current ? settingIndex(s.list, s.entries, current->at(s.column)) : -1);
  }
  QString caption = QStringLiteral("プロパティ");
  if (current) {
    const std::string kind = shell::trimSpaces(current->at("部位")), mark = shell::trimSpaces(current->at("記号"));
    if (!kind.empty() && !mark.empty()) caption = qt(kind + mark) + QStringLiteral("のプロパティ");
  }
  Imlbl->setText(caption);
  if (const Span* sp = current) {
    const auto pick = [&](const char* name, const std::string& code) {
      if (auto* c = findChild<QComboBox*>(QString::fromUtf8(name)))
        c->setCurrentIndex(code == " " || code == "A" ? 0 : code.size() == 1 && code[0] >= 'B' && code[0] <= 'F' ? code[0] - 'A' : -1);
    };
    pick("cmbTanbuL", sp->at("端部タイプ左"));
    pick("cmbTanbuR", sp->at("端部タイプ右"));
    endPictures_[0]->set(sp->at("端部タイプ左"));
    endPictures_[1]->set(sp->at("端部タイプ右"));

    // The list order and the anchor of this span; a list code of no option leaves the options.
    const std::string order = shell::trimSpaces(sp->at("リスト指示"));
    const int option = order.empty() ? 0 : order.size() == 1 && order[0] >= '1' && order[0] <= '4' ? order[0] - '0' : -1;
    if (auto* r = findChild<QRadioButton*>(QStringLiteral("optList(%1)").arg(option)); r && option >= 0) r->setChecked(true);
    const std::string anchor = shell::trimSpaces(sp->at("アンカー指示"));
    const int a = anchor.empty() ? 0 : anchor.size() == 1 && anchor[0] >= '1' && anchor[0] <= '3' ? anchor[0] - '0' : -1;
    if (auto* c = findChild<QComboBox*>(QStringLiteral("cmbAnc"))) c->setCurrentIndex(a);
    imgAnc->set(a);
  }
  // The end-dimension boxes the current span's end types ask for, with their letters; without
  // a span all four stand disabled, as the other boxes of the current span do.
  for (int side = 0; side < 2; ++side) {
    const std::array<bool, 4> shown =
        current ? endSizesShown(current->at(side == 0 ? "端部タイプ左" : "端部タイプ右")) : std::array<bool, 4>{true, true, true, true};
    for (std::size_t i = 0; i < 4; ++i) {
      endBoxes_[std::size_t(side)][i].box->setVisible(shown[i]);
      endBoxes_[std::size_t(side)][i].label->setVisible(shown[i]);
    }
    endUnits_[std::size_t(side)]->setVisible(shown[0]);
  }
  if (!current)
    for (EndTypePicture* p : endPictures_) p->hide();
  cmdLeft->setVisible(showsLeftArrow(first_));
  cmdRight->setVisible(showsRightArrow(n, first_));
  picture->setVisible(n > 0);
  SS->setVisible(n > 0);
  Combo1->setVisible(n == 0);
  T_Lbl->setVisible(n == 0);
  showSpanBar();
  showing_ = false;
}

int BeamFigureScreen::anchorShown() const { return imgAnc->isHidden() ? -1 : imgAnc->code(); }

std::vector<Support> BeamFigureScreen::pageSupports() const {
  std::vector<Support> out;
  for (const SpanPicture::Joint& j : picture->joints()) out.push_back(j.support);
  return out;
}

std::vector<std::string> BeamFigureScreen::pageSlabJoints() const {
  std::vector<std::string> out;
  for (const SpanPicture::Joint& j : picture->joints()) out.push_back(j.slab);
  return out;
}

std::vector<std::pair<int, int>> BeamFigureScreen::pageJointEdges() const {
  std::vector<std::pair<int, int>> out;
  for (std::size_t j = 0; j < picture->joints().size(); ++j) out.push_back(picture->jointEdges(j));
  return out;
}

int BeamFigureScreen::endTypeShown(int side) const { return endPictures_[std::size_t(side)]->element(); }

std::vector<std::pair<std::string, std::string>> BeamFigureScreen::pageEnds() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& s : picture->page()) out.emplace_back(s.leftEnd, s.rightEnd);
  return out;
}

void BeamFigureScreen::focusColumn(int column) {
  const int span = first_ + column;
  if (column < 0 || span >= int(spans_.size()) || span == current_) return;
  current_ = span;
  auto* box = qobject_cast<ui::TextBox*>(QApplication::focusWidget());
  const bool all = box && box->hasSelectedText() && box->selectedText() == box->text();
  showPage();
  // Shown again, the box keeps the text selected as the focus selected it.
  if (all && box->isVisible()) box->selectAll();
}

void BeamFigureScreen::chooseSpan(int span) {
  if (span < 0 || span >= int(spans_.size())) return;
  const SpanPage p = pageFor(int(spans_.size()), first_, span);
  first_ = p.first;
  current_ = span;
  showPage();
}

// The arrows move the page by one span; the current column stays, so the current span moves
// with the page.
void BeamFigureScreen::pageLeft() {
  if (first_ == 0) return;
  --first_;
  --current_;
  showPage();
}

void BeamFigureScreen::pageRight() {
  if (!showsRightArrow(int(spans_.size()), first_)) return;
  ++first_;
  ++current_;
  showPage();
}

void BeamFigureScreen::selectSpans(int first, int last) {
  const int n = int(spans_.size());
  if (first < 0 || first >= n) {
    selFirst_ = selLast_ = -1;
    return;
  }
  selFirst_ = first;
  selLast_ = std::clamp(last, first, n - 1);
}

void BeamFigureScreen::spanCommand(int command) {
  // A command takes the chosen spans once; without them it does nothing.
  const int selFirst = selFirst_, selLast = selLast_;
  selFirst_ = selLast_ = -1;
  if (selFirst < 0) return;
  const auto copy = [&] {
    // A copy is a new span: it is held without its SEQ, so pasted it has none.
    spanBuffer().assign(spans_.begin() + selFirst, spans_.begin() + selLast + 1);
    for (Span& sp : spanBuffer()) sp.at("ＳＥＱ") = "    ";
  };
  // The page keeps its current column: the current span is the one standing there afterwards.
  // Every command but an insert from an empty buffer ends in the redraw, a copy too: the bar
  // lets the block go and stands on the current span again.
  const int column = current_ - first_;
  switch (command) {
    case 1:
      copy();
      break;
    case 0:
      copy();
      [[fallthrough]];
    case 5:
      spans_.erase(spans_.begin() + selFirst, spans_.begin() + selLast + 1);
      break;
    case 2:
    case 3:
      if (spanBuffer().empty()) return;
      if (!insertSpans(line_, spans_, selFirst, command == 2 ? InsertMode::Paste : InsertMode::Copies, 0,
                       spanBuffer()))
        ui::messages().show({QString(), qt(kIndexError), ui::Icon::Critical, ui::Buttons::Ok});
      break;
    case 4:
      if (!insertSpans(line_, spans_, selFirst, InsertMode::Blank, selLast - selFirst + 1, {}))
        ui::messages().show({QString(), qt(kIndexError), ui::Icon::Critical, ui::Buttons::Ok});
      break;
    default: return;
  }
  const int n = int(spans_.size());
  first_ = std::clamp(first_, 0, std::max(n - kPageSpans, 0));
  current_ = first_ + std::clamp(column, 0, std::max(std::min(n, kPageSpans) - 1, 0));
  line_.beams = beamTotal(spans_);
  setListCell("梁数", qt(line_.beams));
  showLineValues();
  barLimit_ = kBarLimitChanged;
  showPage();
}

void BeamFigureScreen::cycleSlabJoin() {
  // 両 (blank) → ① → ② → 無 → 両; the spans that follow the line follow it.
  const std::string next = nextJoin(line_.slabJoin);
  line_.slabJoin = next;
  for (Span& s : spans_)
    if (!s.own[kSlabJoin]) s.at("スラブ取合") = next;
  showLineValues();
  showPage();
}

void BeamFigureScreen::cycleFootJoin() {
  const std::string next = nextJoin(line_.footJoin);
  line_.footJoin = next;
  for (Span& s : spans_)
    if (!s.own[kFootJoin]) s.at("礎版取合") = next;
  showLineValues();
  showPage();
}

void BeamFigureScreen::cycleSpanKind(int slot) {
  Span* sp = spanAt(slot);
  if (!sp) return;
  const std::string k = shell::trimSpaces(sp->at("部位"));
  sp->at("部位") = k == "FG" ? "FB" : k == "FB" ? "G " : k == "G" ? "B " : "FG";
  current_ = first_ + slot;
  showPage();
}

void BeamFigureScreen::cycleSpanSlabJoin(int slot) {
  Span* sp = spanAt(slot);
  if (!sp) return;
  sp->own[kSlabJoin] = true;
  sp->at("スラブ取合") = nextJoin(sp->at("スラブ取合"));
  current_ = first_ + slot;
  showPage();
}

void BeamFigureScreen::cycleSpanFootJoin() {
  Span* sp = spanAt(-1);
  if (!sp) return;
  sp->own[kFootJoin] = true;
  sp->at("礎版取合") = nextJoin(sp->at("礎版取合"));
  showPage();
}

void BeamFigureScreen::refreshStoreys() {
  const shell::codingsheet::BusyCursor busy;
  try {
    // An open storey table writes its grid first.
    shell::lookups::saveOpenStoreyGrids(context().project, 1, shell::lookups::loadedListSheets());
    storeys_ = readSlabStoreys(context().project);
  } catch (const std::exception& e) {
    ui::dbError(e);
    return;
  }
  if (!line_.slabGiven) useStoreySlab();
}

void BeamFigureScreen::headerLeft(const HeaderBox& h) {
  if (showing_) return;
  const std::string text = s8(static_cast<ui::TextBox*>(h.box)->text());
  std::string& value = h.value ? line_.*h.value : line_.haunch[std::size_t(h.index)];
  if (shell::trimRight(value) == shell::trimRight(text)) return;
  if (h.value == &BeamLine::beams) {
    line_.beams = text;
    beamCountChanged();
    showLineValues();
    return;
  }
  const bool storey = h.value == &BeamLine::storey1 || h.value == &BeamLine::storey2 || h.value == &BeamLine::totals;
  const bool wasBlank = shell::isBlankText(value);
  value = storey ? fg::storeyText(text) : h.index >= 0 ? typedSize(text, h.index % 2 == 0 ? 2 : 3) : text;
  // A foundation storey typed on a new line without spans: its beams have no slab.
  if (h.value == &BeamLine::storey1 && wasBlank && value == "F " && spans_.empty()) line_.slabJoin = "2";
  // A typed slab is the line's own; its form (mark or thickness) stays as 記号入力 / 寸法入力 or
  // the storey gave it.
  if (h.value == &BeamLine::slab) line_.slabGiven = true;
  if (h.value == &BeamLine::storey1 && !line_.slabGiven) {
    line_.slab = defaultSlabMark(storeys_, text);
    line_.slabMark = slabIsMark(line_.slab);
  }
  // The spans that follow the line take the new value.
  for (int i = 0; i < kInheritCount; ++i) {
    const std::string& lineValue = line_.inherited(Inherit(i));
    if (&lineValue != &value && !(h.value == &BeamLine::storey1 && i == kSlab)) continue;
    for (Span& s : spans_)
      if (!s.own[std::size_t(i)]) {
        s.at(inheritColumns()[std::size_t(i)]) = lineValue;
        if (i == kSlab) s.slabMark = line_.slabMark;
        if (i == kFoot) s.footMark = line_.footMark;
      }
  }
  if (h.value == &BeamLine::storey1) setListCell("階１", qt(value));
  if (h.value == &BeamLine::storey2) setListCell("階２", qt(value));
  if (h.value == &BeamLine::multiplier) setListCell("通り倍数", qt(text));
  if (h.value == &BeamLine::totals) setListCell("集計階", qt(value));
  if (h.value == &BeamLine::name) setListCell("記号", qt(text));
  showLineValues();
  showPage();
}

void BeamFigureScreen::beamCountChanged() {
  // A larger count appends spans (asked); a smaller one is refused: spans go by the span bar.
  const auto wanted = shell::parseNumericText(line_.beams);
  const int now = int(spans_.size()) == 0 ? 0 : int(shell::parseNumericText(beamTotal(spans_)).value_or(0));
  const int target = wanted ? int(*wanted) : 0;
  if (target < now) {
    ui::messages().show({QStringLiteral("梁拾い　代表スパン情報"),
                         QStringLiteral("梁数を減らす場合は、拾いスパン情報の梁表示ﾊﾞｰを右ｸﾘｯｸして梁削除を選択して下さい。"),
                         ui::Icon::Exclamation, ui::Buttons::Ok});
    line_.beams = beamTotal(spans_);
    return;
  }
  if (target == now) return;
  // A line without spans gets its spans without a question.
  if (now > 0 &&
      ui::messages().show({QStringLiteral("梁拾い　代表スパン情報"), QStringLiteral("梁数を変更します。よろしいですか。"),
                           ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::Yes}) != ui::Answer::Yes) {
    line_.beams = beamTotal(spans_);
    return;
  }
  std::string kind = newSpanKind(spans_);
  if (spans_.empty() && Combo1->currentIndex() >= 0)
    kind = kKinds[std::size_t(Combo1->currentIndex())].second;
  const int old = int(spans_.size());
  resizeSpans(spans_, old + target - now, false);
  for (std::size_t i = std::size_t(old); i < spans_.size(); ++i) {
    spans_[i].at("部位") = kind;
    fillSpanDefaults(line_, spans_[i]);
  }
  line_.beams = beamTotal(spans_);
  setListCell("梁数", qt(line_.beams));
  barLimit_ = kBarLimitChanged;
  showPage();
  if (auto* span = findChild<QWidget*>(QStringLiteral("imSupanT"))) span->setFocus(Qt::OtherFocusReason);
}

void BeamFigureScreen::spanBoxLeft(const SpanBox& b) {
  if (showing_) return;
  Span* sp = spanOf(b);
  if (!sp) return;
  const std::string text = s8(b.box->text());
  std::string& v = sp->at(b.column);
  if (shell::trimRight(v) == shell::trimRight(text)) return;
  const int decimals = sizeDecimals(b.column);
  v = decimals > 0 ? typedSize(text, decimals) : text;
  for (int i = 0; i < kInheritCount; ++i)
    if (inheritColumns()[std::size_t(i)] == b.column) sp->own[std::size_t(i)] = true;
  if (b.column == "梁数") {
    line_.beams = beamTotal(spans_);
    setListCell("梁数", qt(line_.beams));
    showLineValues();
  }
  showPage();
}

bool BeamFigureScreen::focusMove(QWidget* from, int shift) {
  if (focusTarget(s8(from->objectName()), shift, {}).empty()) return false;  // no place in the order
  if (!enterRouted_) {
    // Every control of the order asks it, as Enter is pressed, where the focus goes.
    for (QWidget* w : findChildren<QWidget*>())
      if (!w->objectName().isEmpty() && !focusTarget(s8(w->objectName()), 0, {}).empty())
        ui::FocusRing::route(w, [this, w](bool backwards) { return enterTarget(w, backwards); });
    enterRouted_ = true;
  }
  if (QWidget* to = ui::FocusRing::target(from, shift == 1); to && to != from) ui::FocusRing::focusByKey(to, shift == 1);
  return true;
}

QWidget* BeamFigureScreen::enterTarget(QWidget* from, bool backwards) {
  FocusState st;
  st.shown = [this](const std::string& n) {
    const QWidget* w = findChild<QWidget*>(qt(n));
    return w && w->isVisible();
  };
  for (int i = 0; i < 5; ++i)
    if (const auto* r = findChild<QRadioButton*>(QStringLiteral("optList(%1)").arg(i)); r && r->isChecked()) st.option = i;
  st.page = SSTab1->currentIndex();
  const std::string to = focusTarget(s8(from->objectName()), backwards ? 1 : 0, st);
  // A target not shown or not enabled keeps the focus where it is.
  QWidget* w = to.empty() ? nullptr : findChild<QWidget*>(qt(to));
  return w && w->isVisible() && w->isEnabled() ? w : from;
}

bool BeamFigureScreen::useLineValue(QWidget* box) {
  for (const SpanBox& b : spanBoxes_) {
    if (b.box != box) continue;
    Span* sp = spanOf(b);
    if (!sp) return false;
    for (int i = 0; i < kInheritCount; ++i) {
      if (inheritColumns()[std::size_t(i)] != b.column) continue;
      sp->own[std::size_t(i)] = false;
      sp->at(b.column) = line_.inherited(Inherit(i));
      if (i == kSlab) sp->slabMark = line_.slabMark;
      if (i == kFoot) sp->footMark = line_.footMark;
      showPage();
      return true;
    }
  }
  return false;
}

bool BeamFigureScreen::useLineJoin(Inherit join) {
  Span* sp = spanAt(-1);
  if (!sp || (join != kSlabJoin && join != kFootJoin)) return false;
  sp->own[std::size_t(join)] = false;
  sp->at(inheritColumns()[std::size_t(join)]) = line_.inherited(join);
  showPage();
  return true;
}

bool BeamFigureScreen::useStoreySlab() {
  line_.slabGiven = false;
  line_.slab = defaultSlabMark(storeys_, line_.storey1);
  line_.slabMark = slabIsMark(line_.slab);
  for (Span& s : spans_)
    if (!s.own[kSlab]) {
      s.at("スラブ記号厚") = line_.slab;
      s.slabMark = line_.slabMark;
    }
  showLineValues();
  showPage();
  return true;
}

bool BeamFigureScreen::setMarkInput(QWidget* box, bool mark) {
  const QString n = box->objectName();
  const bool lineSlab = n == QLatin1String("ImSKKT"), lineFoot = n == QLatin1String("ImFSKKT");
  if (lineSlab || lineFoot) {
    // The spans that follow the line's value follow its form too.
    (lineSlab ? line_.slabMark : line_.footMark) = mark;
    const Inherit value = lineSlab ? kSlab : kFoot;
    for (Span& s : spans_)
      if (!s.own[std::size_t(value)]) {
        s.at(inheritColumns()[std::size_t(value)]) = line_.inherited(value);
        (lineSlab ? s.slabMark : s.footMark) = mark;
      }
    showLineValues();
  } else {
    Span* sp = nullptr;
    for (const SpanBox& b : spanBoxes_)
      if (b.box == box) sp = spanOf(b);
    if (!sp) return false;
    const bool slab = n.startsWith(QLatin1String("imSKK"));
    if (!slab && n != QLatin1String("imFSKK")) return false;
    // Another form than the line's makes the value the span's own.
    bool& flag = slab ? sp->slabMark : sp->footMark;
    if (flag != mark) sp->own[std::size_t(slab ? kSlab : kFoot)] = true;
    flag = mark;
  }
  showPage();
  return true;
}

void BeamFigureScreen::textPopUpItems(ui::TextBox* box, QMenu& menu) {
  // 通り情報を使用 where the box's span value may follow the line, ticked while it does; on the
  // line's slab 階基準情報を使用, ticked while the slab is the storey's.
  std::optional<bool> follows;
  for (const SpanBox& b : spanBoxes_)
    if (b.box == box)
      if (const Span* sp = spanOf(b))
        for (int i = 0; i < kInheritCount; ++i)
          if (b.column == inheritColumns()[std::size_t(i)]) follows = !sp->own[std::size_t(i)];
  const bool lineSlab = box->objectName() == QLatin1String("ImSKKT");
  QAction* use = lineSlab ? menu.addAction(QStringLiteral("階基準情報を使用"), this, [this] { useStoreySlab(); })
                          : menu.addAction(QStringLiteral("通り情報を使用"), this, [this, box] { useLineValue(box); });
  use->setCheckable(true);
  use->setEnabled(lineSlab || follows.has_value());
  use->setChecked(lineSlab ? !line_.slabGiven : follows.value_or(false));
  menu.addSeparator();
}

void BeamFigureScreen::textPopUpItemsAfter(ui::TextBox* box, QMenu& menu) {
  // 記号入力 / 寸法入力 on a slab box, ticked by the value's form.
  const Span* span = nullptr;
  for (const SpanBox& b : spanBoxes_)
    if (b.box == box)
      if (const Span* sp = spanOf(b)) span = sp;
  const QString n = box->objectName();
  const bool lineSlab = n == QLatin1String("ImSKKT"), lineFoot = n == QLatin1String("ImFSKKT");
  menu.addSeparator();
  const bool spanSlab = span && n.startsWith(QLatin1String("imSKK")), spanFoot = span && n == QLatin1String("imFSKK");
  const bool slabBox = lineSlab || lineFoot || spanSlab || spanFoot;
  const bool isMark = lineSlab ? line_.slabMark : lineFoot ? line_.footMark : spanSlab ? span->slabMark
                      : spanFoot                            ? span->footMark
                                                            : false;
  for (const bool mark : {true, false}) {
    QAction* a = menu.addAction(mark ? QStringLiteral("記号入力") : QStringLiteral("寸法入力"), this,
                                [this, box, mark] { setMarkInput(box, mark); });
    a->setEnabled(slabBox);
    a->setCheckable(true);
    a->setChecked(slabBox && isMark == mark);
  }
}

void BeamFigureScreen::chooseEnd(QWidget* box) {
  const QString name = box->objectName();
  std::string* value = name == QLatin1String("imHashiraHabaKsT") ? &line_.columnInstr
                       : name == QLatin1String("imTanbuKsT(0)")  ? &line_.leftInstr
                       : name == QLatin1String("imTanbuKsT(1)")  ? &line_.rightInstr
                                                                 : nullptr;
  // The header's instructions are a girder's; a joint's those of its span's kind.
  std::string kind = "FG", column;
  for (const SpanBox& b : spanBoxes_)
    if (b.box == box)
      if (Span* sp = spanOf(b)) {
        value = &sp->at(b.column);
        kind = sp->at("部位");
        column = b.column;
      }
  if (!value) return;
  const bool width = value == &line_.columnInstr || column == "梁間柱巾指示";
  const int end = width ? 2 : value == &line_.leftInstr || column == "左端部指示" ? 0 : 1;
  endLayout_ = endLayout(width ? "imHashiraHabaKs" : "imTanbuKs", kind, end, endLayout_);
  EndInstructionPopUp pop(endLayout_, end, *value, this);
  if (pop.exec() != QDialog::Accepted || !pop.chosen()) return;
  *value = *pop.chosen();
  showLineValues();
  showPage();
}

bool BeamFigureScreen::eventFilter(QObject* watched, QEvent* event) {
  // A box of the page that takes the focus makes its span current; so does a click on a span's
  // letters.
  if (event->type() == QEvent::FocusIn && !showing_)
    for (const SpanBox& b : spanBoxes_)
      if (b.box == watched && !b.detail) focusColumn(std::max(b.slot, 0));  // joint j: column j - 1, joint 0 column 0
  if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
    if (auto* l = qobject_cast<QLabel*>(watched)) {
      const QString n = l->objectName();
      if (n.startsWith(QLatin1String("LblHariB(")) || n.startsWith(QLatin1String("LblST(")))
        focusColumn(n.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0).toInt());
    }
  // F7 searches a SEQ from every box and list but the header's ends and the list order.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F7)
    if (auto* w = qobject_cast<QWidget*>(watched)) {
      const QString n = w->objectName();
      if (n.startsWith(QLatin1String("imTanbuKT(")) || n.startsWith(QLatin1String("imTanbuKsT(")) ||
          n.startsWith(QLatin1String("optList(")))
        return true;
    }
  if (auto* l = qobject_cast<QLabel*>(watched)) {
    const QString n = l->objectName();
    const int slot = n.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0).toInt();
    const bool kind = n.startsWith(QLatin1String("LblHariB(")), slab = n.startsWith(QLatin1String("LblST(")),
               foot = n == QLatin1String("LblFST");
    if (event->type() == QEvent::MouseButtonDblClick && (n == QLatin1String("LblSTT") || n == QLatin1String("LblFSTT"))) {
      if (n == QLatin1String("LblSTT")) cycleSlabJoin();
      else cycleFootJoin();
      return true;
    }
    if ((kind || slab || foot) && event->type() == QEvent::MouseButtonDblClick) {
      if (kind) cycleSpanKind(slot);
      else if (slab) cycleSpanSlabJoin(slot);
      else cycleSpanFootJoin();
      return true;
    }
    if ((slab || foot) && event->type() == QEvent::ContextMenu) {
      if (slab) chooseSpan(first_ + slot);
      Span* sp = spanAt(-1);
      if (!sp) return true;
      const Inherit join = slab ? kSlabJoin : kFootJoin;
      QMenu menu(this);
      menu.setObjectName(QStringLiteral("mnu_PopUp2"));
      QAction* use = menu.addAction(QStringLiteral("通り情報を使用"), this, [this, join] { useLineJoin(join); });
      use->setCheckable(true);
      use->setChecked(!sp->own[std::size_t(join)]);
      menu.exec(static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    }
  }
  if (auto* w = qobject_cast<QWidget*>(watched);
      w && (event->type() == QEvent::MouseButtonDblClick ||
            (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1))) {
    const QString n = w->objectName();
    if (n == QLatin1String("imHashiraHabaKsT") || n.startsWith(QLatin1String("imTanbuKsT(")) ||
        n.startsWith(QLatin1String("imHashiraHabaKs(")) || n.startsWith(QLatin1String("imTanbuKs("))) {
      chooseEnd(w);
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
      const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
      const int shift = m == Qt::NoModifier ? 0 : m == Qt::ShiftModifier ? 1 : 2;
      if (shift == 2) return true;  // Ctrl or Alt held: the focus stays
      // The line list's cells are its view's: Enter there is the list's.
      QWidget* from = w == static_cast<QWidget*>(TSS->view()) ? static_cast<QWidget*>(TSS) : w;
      if (focusMove(from, shift) || from == static_cast<QWidget*>(TSS)) return true;
    }
  }
  return FigureScreen::eventFilter(watched, event);
}

void registerScreens() {
  fg::screens::registerLeftoverTakeUp("Frm_H3_Sub", beamTables());
  takeoff::screens::registerFigureScreen("Frm_H3_Sub", [](project::screens::ScreenContext& ctx, const TakeoffSheet&) {
    auto* screen = new BeamFigureScreen(ctx);
    ctx.show(screen);
    if (screen->loadFailed()) {
      screen->requestClose(ui::Screen::CloseReason::Code);
      return false;
    }
    return true;
  });
}

}  // namespace estimator::takeoff::beam_figure::screens
