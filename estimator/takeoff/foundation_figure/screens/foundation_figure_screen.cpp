#include "estimator/takeoff/foundation_figure/screens/foundation_figure_screen.h"

#include <QGridLayout>
#include <QImage>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cstdio>
#include <span>

#include "estimator/shell/lookups/loaded_sheets.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/menus/screen_choice.h"
#include "estimator/shell/records/record_layout.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/window_helpers.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/takeoff/figure/code_lists.h"
#include "estimator/takeoff/figure/figure_codec.h"
#include "estimator/takeoff/figure/screens/text_pop_up.h"
#include "estimator/takeoff/foundation_figure/foundation_focus.h"
#include "estimator/takeoff/screens/figure_screens.h"
#include "estimator/takeoff/screens/grid_protection.h"
#include "estimator/takeoff/screens/register_screens.h"
#include "estimator/takeoff/screens/takeoff_menus.h"
#include "ui/grid/grid.h"
#include "ui/grid/heading_strip.h"
#include "ui/input/focus_ring.h"
#include "ui/input/text_box.h"
#include "ui/services/message_service.h"
#include "ui/widgets/box_places.h"

namespace estimator::takeoff::foundation_figure::screens {

using estimator::shell::window_helpers::qt;

namespace {

// The grid's columns; the rest of a row lives in the editor.
// kColour (hidden) holds the row's 行色属性: "255" for a protected row (the mark the shared 保護 /
// 解除 set or empty), empty for none.
enum Col { kNo = 1, kStorey, kLine, kMark, kShape, kCount, kSeq, kColour, kCols = kColour };
const char* const kColumnOf[] = {"", "", "階", "通り名", "記号", "", "台数", "ＳＥＱ", ""};
const QColor kProtectedRed(255, 0, 0);

// The item a code list shows for a stored value: a formwork kind is the item whose first
// character is the value exactly; a division the item whose code is the same number. None: -1.
int listIndex(const std::vector<figure::Choice>& items, const std::string& v, bool division) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!division) {
      if (!v.empty() && items[i].text.substr(0, 1) == v.substr(0, 1) && v.size() == 1) return int(i);
      continue;
    }
    const QString want = QString::fromStdString(v).trimmed(), code = QString::fromStdString(items[i].code).trimmed();
    bool a = false, b = false;
    const double x = want.toDouble(&a), y = code.toDouble(&b);
    if (a && b && x == y) return int(i);
  }
  return -1;
}

// The end-type column of an end's mark column ("左端部記号寸法" → "左端部タイプ"); empty for another.
std::string endTypeColumnOf(std::string_view column) {
  if (column == "左端部記号寸法") return "左端部タイプ";
  if (column == "右端部記号寸法") return "右端部タイプ";
  return {};
}

const std::vector<std::pair<std::string, QString>>& endTypes() {
  static const std::vector<std::pair<std::string, QString>> t = {{"C", QStringLiteral("C 中柱")},
                                                                 {"D", QStringLiteral("D 側柱")},
                                                                 {"E", QStringLiteral("E 隅柱")},
                                                                 {"F", QStringLiteral("F 端部基礎なし")}};
  return t;
}

// The caption of an end's mark: an end without a connecting footing (F) takes its end
// dimension in mm, another the connecting footing's mark.
QString markCaption(bool dimension) {
  return dimension ? QStringLiteral("     端部寸法") : QStringLiteral("接続基礎記号 Ｆ");
}

FoundationRow blankRow() {
  FoundationRow r;
  r.record.values.assign(shell::records::storedFields(foundationSheet().layout).size(), "");
  return r;
}

// The row editor's blocks: the header's grid, each end's frame, the row under the shape and the
// formwork kinds' frame.
enum EditorBlock { kHeadBlock, kLeftEndBlock, kRightEndBlock, kUnderShapeBlock, kFormworkBlock, kEditorBlocks };

// What a cell of the row editor holds: a box over a row's column (its width in characters), a
// list of the structure divisions or the formwork kinds over one (its width in pixels), or a
// control the screen makes itself, before the boxes of its block.
enum class EditorControl { Own, Box, Divisions, Formworks };
struct EditorCell {
  ui::DialogBox cell;
  EditorControl control = EditorControl::Own;
  const char* column = "";
  int size = 0;
};

// The names of an end's controls and the row's columns its boxes show.
struct EndNames {
  const char *type, *typeCaption, *typeColumn, *mark, *markBox, *markColumn, *unit, *formCaption, *form, *formColumn,
      *division, *divisionColumn, *width, *widthColumn;
};
constexpr EndNames kEnds[] = {
    {"cmbLPType", "左端部ﾀｲﾌﾟ", "左端部タイプ", "lblLMarkSize", "txtLPMark", "左端部記号寸法", "lblLMarkSize2", "lblLKatawaku",
     "cmbKatawaku(8)", "左端部小口型枠種別", "cmbSkeletonJt(0)", "左端部小口型枠躯体区分", "txtLHarihaba", "左端部梁巾"},
    {"cmbRPType", "右端部ﾀｲﾌﾟ", "右端部タイプ", "lblRMarkSize", "txtRPMark", "右端部記号寸法", "lblRMarkSize2", "lblRKatawaku",
     "cmbKatawaku(9)", "右端部小口型枠種別", "cmbSkeletonJt(1)", "右端部小口型枠躯体区分", "txtRHarihaba", "右端部梁巾"}};

// The row editor's cells, each block's in the Tab order: the header's fields as they read from
// left to right and down, each end's fields under its picture, the upper face's sides and the
// beam width, the eight formwork kinds in two rows of four.
const std::vector<EditorCell>& editorCells() {
  static const std::vector<EditorCell> cells = [] {
    std::vector<EditorCell> c = {
        {{"cmbSkeleton", {kHeadBlock, 0, 1, "躯体区分"}}, EditorControl::Divisions, "躯体区分", 100},
        {{"txtTName", {kHeadBlock, 0, 3, "通り名"}}, EditorControl::Box, "通り名", 12},
        {{"txtFloor", {kHeadBlock, 0, 5, "階"}}, EditorControl::Box, "階", 2},
        {{"txtMark", {kHeadBlock, 1, 1, "記号"}, ui::InCell::Filling, "Ｆ"}, EditorControl::Box, "記号", 8},
        {{"txtNumber", {kHeadBlock, 1, 3, "台数"}}, EditorControl::Box, "台数", 3},
        {{"shukeiKaiText", {kHeadBlock, 1, 5, "集計階"}}, EditorControl::Box, "集計階", 2},
        {{"idText", {kHeadBlock, 2, 1, "ＩＤ"}}, EditorControl::Box, "ＩＤ", 5},
        {{"lblSeq", {kHeadBlock, 2, 3, "SEQ"}}},
        {{"lblStyle", {kHeadBlock, 2, 5, "形状"}}},
    };
    for (const int block : {kLeftEndBlock, kRightEndBlock}) {
      const EndNames& n = kEnds[block == kLeftEndBlock ? 0 : 1];
      c.insert(c.end(), {{{n.type, {block, 0, 1, n.typeCaption, 0, 2}}},
                         {{n.mark, {block, 1, 0}}},
                         {{n.markBox, {block, 1, 1}}, EditorControl::Box, n.markColumn, 8},
                         {{n.unit, {block, 1, 2}}},
                         {{n.formCaption, {block, 2, 0}}},
                         {{n.form, {block, 2, 1, "", 0, 2}}, EditorControl::Formworks, n.formColumn, 112},
                         {{n.division, {block, 3, 1, "接続躯体区分", 0, 2}}, EditorControl::Divisions, n.divisionColumn, 112},
                         {{n.width, {block, 4, 1, "接続梁巾"}}, EditorControl::Box, n.widthColumn, 5}});
    }
    c.insert(c.end(), {{{"txtShortSide2", {kUnderShapeBlock, 0, 1, "短辺②"}}, EditorControl::Box, "勾配基礎短辺", 5},
                       {{"txtLongSide2", {kUnderShapeBlock, 0, 3, "長辺②"}}, EditorControl::Box, "勾配基礎長辺", 5},
                       {{"txtHarihaba", {kUnderShapeBlock, 0, 5, "梁巾"}}, EditorControl::Box, "梁巾", 5}});
    static const char* const kinds[] = {"cmbKatawaku(0)", "cmbKatawaku(1)", "cmbKatawaku(2)", "cmbKatawaku(3)",
                                        "cmbKatawaku(4)", "cmbKatawaku(5)", "cmbKatawaku(6)", "cmbKatawaku(7)"};
    static const char* const circled[] = {"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧"};
    static const char* const columns[] = {"型枠種別１", "型枠種別２", "型枠種別３", "型枠種別４",
                                          "型枠種別５", "型枠種別６", "型枠種別７", "型枠種別８"};
    for (int k = 0; k < 8; ++k)
      c.push_back(
          {{kinds[k], {kFormworkBlock, k / 4, (k % 4) * 2 + 1, circled[k]}}, EditorControl::Formworks, columns[k], 80});
    return c;
  }();
  return cells;
}
constexpr ui::FaceText kEditorTexts[] = {{kLeftEndBlock, 4, 2, "mm"}, {kRightEndBlock, 4, 2, "mm"}, {kUnderShapeBlock, 0, 6, "mm"}};

// Each box hides with its shape's panel, keeping its place; so do the end's connection formwork
// and its caption.
void keepPlace(QWidget* w) {
  QSizePolicy keep = w->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  w->setSizePolicy(keep);
}

// A title bar over a part of the editor.
QLabel* titleBar(QWidget* parent, const char* name, const char* caption) {
  auto* l = new QLabel(QString::fromUtf8(caption), parent);
  l->setObjectName(QString::fromUtf8(name));
  l->setStyleSheet(QStringLiteral("QLabel { background: rgb(0, 0, 128); color: white; padding: 0px 4px; }"));
  return l;
}

}  // namespace

// The shape of the row: an isolated footing in plan (the lower face ① and, for a two-tier or
// sloped one, the upper face ② inside it) with the value of each dimension its shape has under
// its caption, or a continuous footing between its two ends, each end drawn by its type (C, D, E
// against a column, F without a foundation). A row without a shape shows nothing.
class ShapePicture : public QWidget {
 public:
  // A continuous footing is drawn along the top, its end pictures at the two edges and each
  // end's fields (the child fraEnds) under its picture; an isolated one in the middle.
  static constexpr int kStripHeight = 44;
  // The isolated drawing's width; its value labels stand beside it.
  static constexpr int kPlanWidth = 190;
  explicit ShapePicture(QWidget* parent) : QWidget(parent) {
    setMinimumSize(kPlanWidth + 2 * kLabelsWidth, 190);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    static const char* const names[] = {"lblShortSide1", "lblLongSide1", "lblHeight1",
                                        "lblShortSide2", "lblLongSide2", "lblHeight2"};
    static const char* const captions[] = {"短辺①", "長辺①", "高さ①", "短辺②", "長辺②", "高さ②"};
    for (std::size_t i = 0; i < values_.size(); ++i) {
      captions_[i] = new QLabel(QString::fromUtf8(captions[i]), this);
      values_[i] = new QLabel(this);
      values_[i]->setObjectName(QString::fromUtf8(names[i]));
      values_[i]->setAutoFillBackground(true);
      values_[i]->setPalette(QPalette(QColor(224, 224, 224)));
      values_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      values_[i]->setFixedSize(44, 18);
      captions_[i]->hide();
      values_[i]->hide();
    }
  }
  // `dimensions`: the row's six values in the order of Dimension (② as the row shows them).
  void set(const ListShape& shape, QString leftEnd, QString rightEnd, const std::array<QString, 6>& dimensions) {
    shape_ = shape;
    left_ = std::move(leftEnd);
    right_ = std::move(rightEnd);
    std::array<bool, 6> on{};
    for (const Dimension d : labelledDimensions(shape.code)) on[std::size_t(d)] = true;
    for (std::size_t i = 0; i < values_.size(); ++i) {
      values_[i]->setText(dimensions[i].trimmed());
      values_[i]->setVisible(on[i]);
      captions_[i]->setVisible(on[i]);
    }
    placeLabels();
    update();
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    if (auto* right = findChild<QLabel*>(QStringLiteral("imgRight"), Qt::FindDirectChildrenOnly))
      right->move(width() - right->width(), right->y());
    if (auto* ends = findChild<QWidget*>(QStringLiteral("fraEnds"), Qt::FindDirectChildrenOnly))
      ends->setGeometry(0, kStripHeight, width(), height() - kStripHeight);
    placeLabels();
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(192, 255, 192));
    p.setPen(Qt::black);
    const auto dim = [](const std::string& s) { return qt(s).trimmed(); };
    if (isContinuous(shape_.code)) {
      // An end whose picture shows (a child label over the end) is not drawn again; the strip
      // then runs between the pictures.
      const auto pictured = [this](const char* name) {
        const auto* l = findChild<QLabel*>(QString::fromUtf8(name));
        return l && !l->isHidden() && !l->pixmap().isNull();
      };
      const bool leftPictured = pictured("imgLeft"), rightPictured = pictured("imgRight");
      const int w = width();
      const QRect strip(QPoint(leftPictured ? 62 : 40, 22), QPoint(w - (rightPictured ? 63 : 41), 34));
      p.setBrush(QColor(200, 200, 200));
      p.drawRect(strip);
      const auto end = [&](const QString& type, int x, int dir) {
        if (dir < 0 ? leftPictured : rightPictured) return;
        const QString t = type.trimmed();
        if (t == QLatin1String("F")) {
          p.setPen(QPen(Qt::red, 2, Qt::DashLine));
          p.drawLine(x, strip.top() - 10, x, strip.bottom() + 10);
          p.setPen(Qt::black);
        } else if (!t.isEmpty()) {
          p.setBrush(QColor(140, 140, 140));
          p.drawRect(QRect(x - (dir < 0 ? 40 : 0), strip.top() - 8, 40, strip.height() + 16));
        }
        p.drawText(QRect(x - (dir < 0 ? 40 : 0), 2, 40, 12), Qt::AlignCenter, t);
      };
      end(left_, strip.left(), -1);
      end(right_, strip.right(), 1);
      p.drawText(QRect(0, 2, width(), 16), Qt::AlignCenter,
                 QStringLiteral("連続基礎 ") + qt(shape_.code) + QStringLiteral("   巾 ") + dim(shape_.short1) +
                     QStringLiteral("  高さ ") + dim(shape_.height1));
      return;
    }
    if (!isIsolated(shape_.code)) return;
    p.translate(planLeft(), 0);
    const QRect lower = kLower;
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(lower);
    if (shape_.code != "1" && shape_.code != "A") {
      p.setBrush(QColor(170, 170, 170));
      p.drawRect(lower.adjusted(35, 28, -35, -28));
      p.drawText(lower.adjusted(35, 28, -35, -28), Qt::AlignCenter, QStringLiteral("②"));
    }
    p.drawText(QRect(lower.left(), lower.top() + 2, 20, 16), Qt::AlignCenter, QStringLiteral("①"));
    p.drawText(QRect(0, 4, kPlanWidth, 18), Qt::AlignCenter, QStringLiteral("独立基礎 ") + qt(shape_.code).trimmed());
  }

 private:
  static constexpr int kLabelsWidth = 96;  // a caption and its value
  static constexpr QRect kLower{20, 40, 150, 120};
  int planLeft() const { return (width() - kPlanWidth) / 2; }
  // The lower face's sides at the drawing's foot and left, its height at its right foot; the
  // upper face's dimensions down its right side.
  void placeLabels() {
    const int x0 = planLeft();
    const QPoint at[] = {{x0 + kLower.center().x() - kLabelsWidth / 2, kLower.bottom() + 6},
                         {x0 + kLower.left() - kLabelsWidth - 4, kLower.center().y() - 9},
                         {x0 + kLower.right() + 6, kLower.bottom() - 18},
                         {x0 + kLower.right() + 6, kLower.top() + 22},
                         {x0 + kLower.right() + 6, kLower.top()},
                         {x0 + kLower.right() + 6, kLower.top() + 44}};
    for (std::size_t i = 0; i < values_.size(); ++i) {
      captions_[i]->move(at[i]);
      values_[i]->move(at[i] + QPoint(kLabelsWidth - values_[i]->width(), 0));
    }
  }

  ListShape shape_;
  QString left_, right_;
  std::array<QLabel*, 6> values_{}, captions_{};
};

// Which face of an isolated footing each formwork kind stands for: the footing of the shape in
// elevation (a lower tier; the upper tier of a two-tier shape, the slope of shape "2"), its
// faces numbered from the lower tier's sides up, as many as the shape has.
class FacePicture : public QWidget {
 public:
  FacePicture(std::string code, QWidget* parent) : QWidget(parent), code_(std::move(code)) { setFixedSize(96, 78); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    p.scale(width() / 150.0, height() / 100.0);  // drawn on a 150 × 100 sheet
    p.setPen(Qt::black);
    const QRect lower(30, 62, 90, 24);
    const bool tiered = code_ != "1" && code_ != "A";
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(lower);
    if (code_ == "2") {
      p.drawPolygon(QPolygon({lower.topLeft(), QPoint(55, 36), QPoint(95, 36), lower.topRight()}));
    } else if (tiered) {
      p.setBrush(QColor(170, 170, 170));
      p.drawRect(QRect(52, 36, 46, 26));
    }
    // The places of the faces in their order: the lower tier's two sides, its top (or the slope)
    // left and right, the upper tier's two sides, its top, the bottom.
    static const QPoint places[] = {{16, 74}, {134, 74}, {34, 50}, {116, 50}, {42, 30}, {108, 30}, {75, 20}, {75, 96}};
    static const char* const circled[] = {"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧"};
    const int faces = formworkFaces(code_);
    std::vector<int> order = {0, 1, 2, 3, 4, 5, 6, 7};
    if (!tiered) order = {0, 1, 6, 7};  // one tier: its sides, top and bottom
    QFont f = p.font();
    f.setPixelSize(12);
    p.setFont(f);
    for (int n = 0; n < faces && n < int(order.size()); ++n) {
      QPoint at = places[order[std::size_t(n)]];
      if (!tiered && n == 2) at = {75, 54};
      p.drawText(QRect(at.x() - 9, at.y() - 8, 18, 16), Qt::AlignCenter, QString::fromUtf8(circled[n]));
    }
  }

 private:
  std::string code_;
};

namespace {

// An end-type picture as the panel shows it: the footing's end coming in from the panel's side
// and what stands at the end (C a column on the footing's axis, D a column at one side, E a
// corner column, F no foundation: the footing cut off).
QImage endTypeImage(bool left, char type) {
  QImage img(88, 56, QImage::Format_RGB32);
  img.fill(QColor(192, 255, 192));
  QPainter p(&img);
  p.setPen(Qt::black);
  const int inner = left ? 88 : 0, outer = left ? 24 : 64;
  p.setBrush(QColor(200, 200, 200));
  p.drawRect(QRect(QPoint(std::min(inner, outer), 20), QPoint(std::max(inner, outer) - 1, 36)));
  p.setBrush(QColor(120, 120, 120));
  const int x = left ? outer - 6 : outer - 12;
  if (type == 'C') p.drawRect(QRect(x, 16, 18, 24));
  if (type == 'D') p.drawRect(QRect(x, 8, 18, 18));
  if (type == 'E') p.drawRect(QRect(x, 8, 18, 18)), p.drawRect(QRect(left ? x - 18 : x + 18, 8, 18, 10));
  if (type == 'F') {
    p.setPen(QPen(Qt::red, 2, Qt::DashLine));
    p.drawLine(outer, 8, outer, 48);
  }
  p.setPen(Qt::black);
  p.drawText(QRect(0, 40, 88, 16), Qt::AlignCenter, QString(QLatin1Char(type)));
  return img;
}

std::filesystem::path endPictureFile(const std::filesystem::path& folder, int side, const std::string& type) {
  return folder / ((side == 0 ? "l" : "r") + type.substr(0, 1) + ".gif");
}

}  // namespace

void writeEndTypePictures(const std::filesystem::path& folder) {
  if (folder.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (int side = 0; side < 2; ++side)
    for (const char type : {'C', 'D', 'E', 'F'})
      shell::window_helpers::Zu_PictureReady(endPictureFile(folder, side, std::string(1, type)),
                                             [&] { return endTypeImage(side == 0, type); });
}

FoundationFigureScreen::FoundationFigureScreen(project::screens::ScreenContext& ctx, std::filesystem::path pictureFolder,
                                               QWidget* parent)
    : ui::Screen(QStringLiteral("Frm_H1_Sub"), parent), ctx_(ctx), pictureFolder_(std::move(pictureFolder)) {
  setWindowTitle(QStringLiteral("基礎拾い"));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(2, 2, 2, 2);
  // As the other figure screens: the shape picture's boxes have fixed places, so the screen keeps
  // the size its parts need and a smaller frame scrolls to it.
  root->setSizeConstraint(QLayout::SetMinimumSize);
  auto* top = new QHBoxLayout;
  const auto button = [this](QBoxLayout* row, const QString& caption, const char* name) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
  };
  CloseButton = button(top, QStringLiteral("閉じる"), "Close");
  TableButton = button(top, QStringLiteral("表入力"), "Command1");
  SaveButton = button(top, QStringLiteral("上書"), "Command2");
  cmdDataUpd = button(top, QStringLiteral("最新の情報に更新"), "cmdDataUpd");
  top->addStretch();
  root->addLayout(top);
  auto* body = new QHBoxLayout;
  root->addLayout(body, 1);
  body->addLayout(addNameList(), 0);
  body->addWidget(addEditor(), 1);
  connectCommands();
  // 編集 stands greyed in the bar, its items without commands: the grid's pop-up is its own.
  QMenu* edit = addMenu(QStringLiteral("編集(&E)"));
  for (const char* item : {"切り取り(&T)", "ｺﾋﾟｰ(&C)", "貼り付け(&P)", "行挿入(空白）(&H)", "行挿入(ｺﾋﾟｰ）(&I)", "ｸﾘｱ(&K)",
                           "行削除(&D)"})
    edit->addAction(QString::fromUtf8(item));
  edit->menuAction()->setEnabled(false);
  takeoff::screens::addTakeoffMenus(*this, ctx_, edit);
  routeEnter();
  resize(1200, 640);
}

QVBoxLayout* FoundationFigureScreen::addNameList() {
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("通　り　名　一　覧"), this));
  spdTName = new ui::Grid(this);
  spdTName->setObjectName(QStringLiteral("spdTName"));
  spdTName->setColumnCount(kCols);
  const int widths[] = {0, 3, 2, 12, 8, 10, 3, 4, 3};
  const QString headings[] = {{}, QStringLiteral("No."), QStringLiteral("階"), QStringLiteral("通り名"),
                              QStringLiteral("記号"), QStringLiteral("形  状"), QStringLiteral("台数"), QStringLiteral("SEQ"),
                              QString()};
  for (int c = 1; c <= kCols; ++c) {
    ui::CellStyle st;
    st.kind = ui::CellKind::Text;
    st.maxLength = std::max(widths[c], 1);
    st.locked = true;  // a row is typed in the editor, whose boxes hold its rules
    st.alignment = (c == kNo || c == kCount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    spdTName->setColumnStyle(c, st);
    spdTName->setColumnWidthChars(c, (c == kShape ? 11 : widths[c]) + 1.5);
  }
  spdTName->setHeadersVisible(false, false);
  spdTName->setColumnHidden(kColour, true);
  std::vector<ui::HeadingBand> bands;
  for (int c = 1; c < kColour; ++c) bands.push_back({c, c, headings[c]});
  auto* strip = new ui::HeadingStrip(*spdTName, this);
  strip->setObjectName(QStringLiteral("spdTNameHead"));
  strip->setLines({bands});
  spdTName->setMinimumWidth(400);
  left->addWidget(strip);
  left->addWidget(spdTName, 1);
  // A store's progress, under the grid while it runs.
  PBAR = new QProgressBar(this);
  PBAR->setObjectName(QStringLiteral("PBAR"));
  PBAR->setRange(0, 100);
  PBAR->setValue(0);
  PBAR->hide();
  left->addWidget(PBAR);
  auto* commands = new QGridLayout;
  int i = 0;
  // The row commands in two lines, 保護 and 解除 beside them.
  for (auto [caption, name] : {std::pair{"切り取り", "cmdCut"}, std::pair{"コピー", "cmdCopy"},
                               std::pair{"行挿入(ｺﾋﾟｰ)", "cmdPast"}, std::pair{"保護", "cmdProtect"},
                               std::pair{"行挿入(空白)", "cmdInsert"}, std::pair{"行削除", "cmdDelete"},
                               std::pair{"行追加", "cmdAddRow"}, std::pair{"解除", "cmdRelease"}}) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    commands->addWidget(b, i / 4, i % 4);
    ++i;
  }
  left->addLayout(commands);
  return left;
}

void FoundationFigureScreen::addCellBoxes(int block, QWidget* parent) {
  for (const EditorCell& e : editorCells()) {
    if (e.cell.place.block != block) continue;
    const QString name = QString::fromUtf8(e.cell.control);
    switch (e.control) {
      case EditorControl::Own: break;
      case EditorControl::Box: addBox(parent, e.cell.control, e.column, e.size); break;
      case EditorControl::Divisions: addList(parent, name, e.column, true, e.size); break;
      case EditorControl::Formworks: addList(parent, name, e.column, false, e.size); break;
    }
  }
}

void FoundationFigureScreen::layOutCellsOf(int block, std::span<QGridLayout* const> grids) {
  std::vector<ui::DialogBox> cells;
  for (const EditorCell& e : editorCells())
    if (e.cell.place.block == block) cells.push_back(e.cell);
  std::vector<ui::FaceText> texts;
  for (const ui::FaceText& t : kEditorTexts)
    if (t.block == block) texts.push_back(t);
  const auto control = [this](std::string_view name) {
    return findChild<QWidget*>(QString::fromUtf8(name.data(), qsizetype(name.size())));
  };
  ui::layOutCells(cells, grids, texts, {control}, this);
}

QWidget* FoundationFigureScreen::addEditor() {
  auto* editor = new QWidget(this);
  editor->setObjectName(QStringLiteral("picMain"));
  editor->setAutoFillBackground(true);
  editor->setPalette(QPalette(QColor(192, 255, 192)));
  auto* ed = new QVBoxLayout(editor);
  // Tight enough for the title bars too in the smallest work area.
  ed->setContentsMargins(6, 0, 6, 0);
  ed->setSpacing(2);
  std::array<QGridLayout*, kEditorBlocks> grids{};
  ed->addWidget(titleBar(editor, "lblPickupTitle", "拾い情報"));
  grids[kHeadBlock] = new QGridLayout;
  ed->addLayout(grids[kHeadBlock]);
  // The fields in the order Enter goes through them; the shape is the list's, never typed: the
  // choice stays hidden and lblStyle shows it.
  addCellBoxes(kHeadBlock, editor);
  lblSeq = new QLabel(editor);
  lblSeq->setObjectName(QStringLiteral("lblSeq"));
  cmbStyle = new QComboBox(editor);
  cmbStyle->setObjectName(QStringLiteral("cmbStyle"));
  for (const std::string& code : shapeCodes()) cmbStyle->addItem(qt(shapeText(code)));
  cmbStyle->hide();
  lblStyle = new QLabel(editor);
  lblStyle->setObjectName(QStringLiteral("lblStyle"));
  lblStyle->setMinimumWidth(120);
  layOutCellsOf(kHeadBlock, grids);
  // The pickup pane (the header's boxes, 形状 with lblStyle among them, and the formwork kinds
  // below) hides for a comment row; hidden, it keeps its place.
  std::function<void(QLayout*)> collect = [&](QLayout* l) {
    for (int i = 0; i < l->count(); ++i) {
      if (QWidget* w = l->itemAt(i)->widget()) pickupPane_.push_back(w);
      else if (QLayout* inner = l->itemAt(i)->layout()) collect(inner);
    }
  };
  collect(grids[kHeadBlock]);

  // The shape picture across the editor; a continuous footing's ends each under its own end
  // picture.
  auto* middle = new QVBoxLayout;
  middle->setSpacing(2);
  // The core size over the drawn footing, for the footings that have ends.
  auto* core = new QWidget(editor);
  core->setObjectName(QStringLiteral("fraCore"));
  auto* coreRow = new QHBoxLayout(core);
  coreRow->setContentsMargins(0, 0, 0, 0);
  coreRow->addStretch(1);
  coreRow->addWidget(new QLabel(QStringLiteral("芯寸法"), core));
  coreRow->addWidget(addBox(core, "txtCoreSize", "芯寸法", 5));
  coreRow->addStretch(1);
  keepPlace(core);  // the shape below stays where it is
  middle->addWidget(core);
  picStyle = new ShapePicture(editor);
  picStyle->setObjectName(QStringLiteral("picStyle"));
  for (int side = 0; side < 2; ++side) {
    auto* picture = new QLabel(picStyle);
    picture->setObjectName(side == 0 ? QStringLiteral("imgLeft") : QStringLiteral("imgRight"));
    picture->setGeometry(0, 2, 62, 40);
    picture->setScaledContents(true);
    picture->hide();
    (side == 0 ? imgLeft : imgRight) = picture;
  }
  middle->addWidget(picStyle);
  auto* ends = new QWidget(picStyle);
  ends->setObjectName(QStringLiteral("fraEnds"));
  auto* endRow = new QHBoxLayout(ends);
  endRow->setContentsMargins(0, 0, 0, 0);
  endRow->setSpacing(6);
  for (int side = 0; side < 2; ++side) endRow->addWidget(addEnd(side, ends, grids));
  // Tall enough for the ends under the strip, and for an isolated shape.
  picStyle->setFixedHeight(std::max(190, ShapePicture::kStripHeight + ends->sizeHint().height()));
  picStyle->setMinimumWidth(ends->sizeHint().width());

  grids[kUnderShapeBlock] = new QGridLayout;
  addCellBoxes(kUnderShapeBlock, editor);
  QHBoxLayout* formRow = addFormworkKinds(editor, grids);
  // Top down as Enter goes: the header, the formwork kinds, the shape with its boxes.
  ed->addLayout(formRow);
  ed->addWidget(titleBar(editor, "lblShapeTitle", "形状・寸法"));
  ed->addLayout(middle);
  ed->addLayout(grids[kUnderShapeBlock]);
  layOutCellsOf(kUnderShapeBlock, grids);
  grids[kUnderShapeBlock]->setColumnStretch(7, 1);
  // Each box belongs to one shape's panel and shows with it only; hidden, it keeps its place.
  for (auto [name, panel] : {std::pair{"txtShortSide2", &upperFaceBoxes_}, std::pair{"txtLongSide2", &upperFaceBoxes_},
                             std::pair{"txtHarihaba", &beamWidthBoxes_}}) {
    QWidget* box = findChild<QWidget*>(QString::fromUtf8(name));
    const int at = grids[kUnderShapeBlock]->indexOf(box);
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grids[kUnderShapeBlock]->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
    // Its caption before it, its unit (if any) after it.
    QLayoutItem* unit = grids[kUnderShapeBlock]->itemAtPosition(row, column + 1);
    for (QWidget* w : {grids[kUnderShapeBlock]->itemAtPosition(row, column - 1)->widget(), box,
                       unit ? unit->widget() : nullptr}) {
      if (!w) continue;
      keepPlace(w);
      panel->push_back(w);
    }
  }
  txtShortSide2 = findChild<ui::TextBox*>(QStringLiteral("txtShortSide2"));
  txtLongSide2 = findChild<ui::TextBox*>(QStringLiteral("txtLongSide2"));
  ed->addStretch();
  return editor;
}

QWidget* FoundationFigureScreen::addEnd(int side, QWidget* ends, std::span<QGridLayout*> grids) {
  const bool left = side == 0;
  const int block = left ? kLeftEndBlock : kRightEndBlock;
  const EndNames& n = kEnds[side];
  auto* end = new QGroupBox(ends);
  end->setObjectName(left ? QStringLiteral("fraLEnd") : QStringLiteral("fraREnd"));
  auto* eg = new QGridLayout(end);
  grids[std::size_t(block)] = eg;
  eg->setContentsMargins(4, 2, 4, 2);
  eg->setHorizontalSpacing(4);
  eg->setVerticalSpacing(0);
  QComboBox*& type = left ? cmbLPType : cmbRPType;
  type = new QComboBox(end);
  type->setObjectName(QString::fromUtf8(n.type));
  for (const auto& t : endTypes()) type->addItem(t.second);
  type->setFixedWidth(112);
  boxes_.push_back({n.typeColumn, type});
  // The row shown again shows the end's picture and the mark's captions.
  connect(type, &QComboBox::activated, this, [this, i = boxes_.size() - 1] { boxToRow(boxes_[i]); });
  // The mark's caption and unit follow the end type (a connecting footing's mark, or the end
  // dimension of an end without one).
  QLabel*& mark = left ? lblLMarkSize : lblRMarkSize;
  QLabel*& unit = left ? lblLMarkSize2 : lblRMarkSize2;
  mark = new QLabel(markCaption(false), end);
  mark->setObjectName(QString::fromUtf8(n.mark));
  unit = new QLabel(end);
  unit->setObjectName(QString::fromUtf8(n.unit));
  unit->setMinimumWidth(20);
  QLabel*& formCaption = left ? lblLKatawaku : lblRKatawaku;
  formCaption = new QLabel(QStringLiteral("接続型枠種別"), end);
  formCaption->setObjectName(QString::fromUtf8(n.formCaption));
  keepPlace(formCaption);
  formCaption->hide();
  addCellBoxes(block, end);
  keepPlace(findChild<QWidget*>(QString::fromUtf8(n.form)));
  layOutCellsOf(block, grids);
  eg->setColumnStretch(3, 1);
  return end;
}

QHBoxLayout* FoundationFigureScreen::addFormworkKinds(QWidget* editor, std::span<QGridLayout*> grids) {
  auto* forms = new QGroupBox(QStringLiteral("型枠種別設定"), editor);
  forms->setObjectName(QStringLiteral("fraKatawaku"));
  auto* fg = new QGridLayout(forms);
  grids[kFormworkBlock] = fg;
  fg->setContentsMargins(4, 4, 4, 4);
  fg->setHorizontalSpacing(3);
  addCellBoxes(kFormworkBlock, forms);
  layOutCellsOf(kFormworkBlock, grids);
  fg->setColumnStretch(8, 1);  // room to spare goes after the last kind
  auto* formRow = new QHBoxLayout;
  formRow->addWidget(forms);
  // The formwork-face pictures of the isolated shapes and the continuous footing's note, at one
  // place; one of them shows.
  auto* faces = new QWidget(editor);
  auto* fl = new QGridLayout(faces);
  fl->setContentsMargins(0, 0, 0, 0);
  for (int n = 0; n < 8; ++n) {
    auto* picture = new FacePicture(shapeCodes()[std::size_t(n)], faces);
    picture->setObjectName(QStringLiteral("KataStyle(%1)").arg(n));
    picture->hide();
    fl->addWidget(picture, 0, 0);
    KataStyle.push_back(picture);
  }
  lblRen = new QLabel(QStringLiteral("①：下面\n\n②：上面"), faces);
  lblRen->setObjectName(QStringLiteral("lblRen"));
  lblRen->hide();
  fl->addWidget(lblRen, 0, 0);
  faces->setFixedSize(96, 78);
  formRow->addWidget(faces);
  for (QWidget* w : {static_cast<QWidget*>(forms), faces}) pickupPane_.push_back(w);
  formRow->addStretch();
  return formRow;
}

void FoundationFigureScreen::connectCommands() {
  connect(CloseButton, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
  connect(TableButton, &QPushButton::clicked, this, [this] { switchToTable(); });
  connect(SaveButton, &QPushButton::clicked, this, [this] { overwrite(); });
  connect(cmdDataUpd, &QPushButton::clicked, this, &FoundationFigureScreen::refreshFromList);
  connect(findChild<QPushButton*>(QStringLiteral("cmdAddRow")), &QPushButton::clicked, this, &FoundationFigureScreen::addRows);
  connect(findChild<QPushButton*>(QStringLiteral("cmdInsert")), &QPushButton::clicked, this,
          &FoundationFigureScreen::insertBlankRows);
  connect(findChild<QPushButton*>(QStringLiteral("cmdCopy")), &QPushButton::clicked, this, &FoundationFigureScreen::copyRows);
  connect(findChild<QPushButton*>(QStringLiteral("cmdCut")), &QPushButton::clicked, this, &FoundationFigureScreen::cutRows);
  connect(findChild<QPushButton*>(QStringLiteral("cmdPast")), &QPushButton::clicked, this,
          &FoundationFigureScreen::insertCopiedRows);
  connect(findChild<QPushButton*>(QStringLiteral("cmdDelete")), &QPushButton::clicked, this, [this] { deleteRows(true); });
  connect(findChild<QPushButton*>(QStringLiteral("cmdProtect")), &QPushButton::clicked, this, [this] { protectRows(true); });
  connect(findChild<QPushButton*>(QStringLiteral("cmdRelease")), &QPushButton::clicked, this, [this] { protectRows(false); });
  // Shift with a move grows the block of whole rows from the row it was picked on, as a drag
  // does, for the row commands, 保護 and 解除; once the key has moved, the editor shows the
  // block's first row.
  spdTName->setShiftKeysExtendBlock(true, true);
  connect(spdTName, &ui::Grid::activeCellChanged, this, [this](ui::Cell from, ui::Cell to) {
    if (to.row >= 1 && to.row != from.row && !growingBlock_) showRow(to.row);
  });
  // The grid's pop-up: each item presses its row command's button.
  connect(spdTName, &ui::Grid::rightClicked, this, [this](int, int, QPoint at) {
    spdTName->setFocus();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuEdit"));
    for (auto [caption, button] : {std::pair{"切り取り(&T)", "cmdCut"}, std::pair{"ｺﾋﾟｰ(&C)", "cmdCopy"},
                                   std::pair{"行挿入（空白）(&H)", "cmdInsert"}, std::pair{"行挿入（ｺﾋﾟｰ）(&I)", "cmdPast"},
                                   std::pair{"行削除(&D)", "cmdDelete"}}) {
      QPushButton* b = findChild<QPushButton*>(QString::fromUtf8(button));
      menu.addAction(QString::fromUtf8(caption), b, &QPushButton::click);
    }
    menu.exec(at);
  });
  spdTName->onKeyDown = [this](const ui::KeyDown& k) {
    // Ctrl+C, H, I and D press コピー, 行挿入(空白), 行挿入(ｺﾋﾟｰ) and 行削除, as the pop-up's items do.
    if (k.modifiers == Qt::ControlModifier) {
      const char* button = k.key == Qt::Key_C ? "cmdCopy"
                           : k.key == Qt::Key_H ? "cmdInsert"
                           : k.key == Qt::Key_I ? "cmdPast"
                           : k.key == Qt::Key_D ? "cmdDelete"
                                                : nullptr;
      if (button) {
        findChild<QPushButton*>(QString::fromUtf8(button))->click();
        return ui::KeyResult::Handled;
      }
    }
    if ((k.key == Qt::Key_Return || k.key == Qt::Key_Enter) && !(k.modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
      enterMove(spdTName, k.modifiers & Qt::ShiftModifier);
      return ui::KeyResult::Handled;
    }
    if (k.modifiers == Qt::ShiftModifier && (k.key == Qt::Key_Up || k.key == Qt::Key_Down || k.key == Qt::Key_PageUp ||
                                             k.key == Qt::Key_PageDown)) {
      growingBlock_ = true;
      QTimer::singleShot(0, this, [this] {
        growingBlock_ = false;
        const int first = selectedRows().first;
        if (first >= 1 && first != current_) showRow(first);
      });
      return ui::KeyResult::Pass;
    }
    if (k.key == Qt::Key_F7) {
      const QString seq = shell::codingsheet::askSeqNumber(this);
      if (!seq.trimmed().isEmpty()) Seq_Find(seq);
      return ui::KeyResult::Handled;
    }
    return ui::KeyResult::Pass;
  };
}

void FoundationFigureScreen::routeEnter() {
  for (QWidget* w : findChildren<QWidget*>())
    if (w != spdTName && !w->objectName().isEmpty() && !focusTarget(w->objectName().toStdString(), false, {}).empty())
      w->installEventFilter(this);
}

bool FoundationFigureScreen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && w != spdTName && !focusTarget(w->objectName().toStdString(), false, {}).empty()) {
      if (k->key() == Qt::Key_F7) {
        const QString seq = shell::codingsheet::askSeqNumber(this);
        if (!seq.trimmed().isEmpty()) Seq_Find(seq);
        return true;
      }
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
        // Ctrl or Alt held moves nothing.
        if (m == Qt::NoModifier || m == Qt::ShiftModifier) enterMove(w, m == Qt::ShiftModifier);
        return true;
      }
    }
  }
  return ui::Screen::eventFilter(watched, event);
}

bool FoundationFigureScreen::enterMove(QWidget* from, bool backwards) {
  const std::string code = current_ >= 1 && std::size_t(current_) <= rows_.size() ? rows_[std::size_t(current_ - 1)].shape.code : "";
  FoundationShown shown;
  shown.upperFace = code == "2";
  shown.continuous = isContinuous(code);
  const auto formShown = [this](int i) {
    const QWidget* w = findChild<QWidget*>(QStringLiteral("cmbKatawaku(%1)").arg(i));
    return w && !w->isHidden();
  };
  shown.leftFormwork = formShown(8);
  shown.rightFormwork = formShown(9);
  // A target that cannot take the focus now passes the move on along the order.
  QWidget* at = from;
  for (int guard = 0; guard < 64; ++guard) {
    const std::string next = focusTarget(at->objectName().toStdString(), backwards, shown);
    if (next.empty()) return false;
    QWidget* to = next == "cmdClose" ? static_cast<QWidget*>(CloseButton) : findChild<QWidget*>(qt(next));
    if (!to || to == at) return true;
    if (to->isEnabled() && !to->isHidden() && (!to->parentWidget() || to->parentWidget()->isEnabled())) {
      ui::FocusRing::focusByKey(to, backwards);
      return true;
    }
    at = to;
  }
  return true;
}

void FoundationFigureScreen::showEndPicture(int side, const std::string& type) {
  QLabel* picture = side == 0 ? imgLeft : imgRight;
  if (pictureFolder_.empty() || type.empty() || type == " ") return;
  const auto file = endPictureFile(pictureFolder_, side, type);
  // A missing picture is said, and so is one that does not load; the picture shown stays.
  const QPixmap loaded = shell::window_helpers::Zu_PictureLoad(file, shell::ui_bridge::messagePrompt());
  if (loaded.isNull()) return;
  picture->setPixmap(loaded);
  picStyle->update();
}

ui::TextBox* FoundationFigureScreen::addBox(QWidget* parent, const char* name, const char* column, int chars) {
  auto* b = new ui::TextBox(parent);
  b->setObjectName(QString::fromUtf8(name));
  b->setSelectAllOnFocus(true);
  b->setLimit(chars);
  b->setFixedWidth(14 + 9 * std::max(chars, 2));
  // 通り名 any single-byte character, raised; the marks (the row's and a connecting footing's)
  // as typed; the storeys digits and B F P; ID and the beam widths digits without the blank.
  const std::string_view c(column);
  const bool mark = c == "記号" || c.ends_with("記号寸法");
  figure::KeyRule rule = c == "通り名"            ? figure::anyKeys(true)
                         : mark                   ? figure::anyKeys(false)
                         : c == "階" || c == "集計階" ? figure::keysOf("BFP", true)
                                                  : figure::digitKeys();
  if (c == "ＩＤ" || c.ends_with("梁巾")) rule.blank = false;
  const bool formwork = std::string_view(column).find("種別") != std::string_view::npos;
  // An end without a connecting footing (type F) takes its end dimension: digits and blanks.
  const std::string endType = endTypeColumnOf(column);
  b->setFilter([this, rule, formwork, endType](QChar ch) {
    if (!endType.empty() && current_ >= 1 && value(current_, endType) == "F")
      return ch == QLatin1Char(' ') || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'));
    return (formwork && ch.unicode() < 0x7f && ch.unicode() >= 0x20) || figure::acceptKey(rule, ch.unicode()).has_value();
  });
  if (rule.upper || formwork)
    connect(b, &QLineEdit::textEdited, b, [b](const QString& t) {
      if (t == t.toUpper()) return;
      const int at = b->cursorPosition();
      b->setText(t.toUpper());
      b->setCursorPosition(at);
    });
  boxes_.push_back({column, b});
  connect(b, &ui::TextBox::left, this, [this, n = boxes_.size() - 1] { boxToRow(boxes_[n]); });
  figure::screens::addTextPopUp(this, b, {}, [this](ui::TextBox* box, QMenu& menu) {
    QAction* a = menu.addAction(QStringLiteral("基礎リストデータ更新"), this,
                                [this, box] { restoreListValue(box == txtShortSide2); });
    a->setEnabled(box == txtShortSide2 || box == txtLongSide2);
  });
  return b;
}

QComboBox* FoundationFigureScreen::addList(QWidget* parent, const QString& name, const char* column, bool division, int width) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setFixedWidth(width);
  lists_.push_back({column, combo, division, {}});
  // Choosing writes the item's code (a formwork kind its first character, a division its number;
  // the blank item a blank) into the row.
  connect(combo, &QComboBox::activated, this, [this, n = lists_.size() - 1](int i) {
    const CodeList& l = lists_[n];
    if (showing_ || current_ < 1 || i < 0 || std::size_t(i) >= l.items.size()) return;
    setValue(current_, l.column, l.division ? l.items[std::size_t(i)].code : l.items[std::size_t(i)].text.substr(0, 1));
    showRow(current_);
  });
  return combo;
}

void FoundationFigureScreen::loadCodeLists() {
  std::vector<figure::Choice> forms = {{" ", " "}}, divisions = {{" ", " "}};
  for (figure::Choice& c : figure::formworkChoices(ctx_.project, ":")) forms.push_back(std::move(c));
  for (figure::Choice& c : figure::divisionChoices(ctx_.project)) divisions.push_back(std::move(c));
  for (CodeList& l : lists_) {
    l.items = l.division ? divisions : forms;
    l.combo->clear();
    for (const figure::Choice& c : l.items) l.combo->addItem(qt(c.text));
  }
}

void FoundationFigureScreen::protectRows(bool protect) {
  // Nothing picked (a move by the keys leaves no block): the shown row is the selected one.
  if (spdTName->selections().empty() && current_ >= 1) spdTName->select(ui::Block::rows(current_, current_));
  takeoff::screens::Sel_Protect(*spdTName, protect ? QStringLiteral("cmdProtect") : QStringLiteral("cmdRelease"), kColour, 0);
  // The mark column holds each row's colour: what 保護 / 解除 left there is the row's now.
  for (int r = 1; r <= spdTName->rowCount() && std::size_t(r) <= rows_.size(); ++r) {
    auto& colour = rows_[std::size_t(r - 1)].record.colour;
    const QString mark = spdTName->text(r, kColour);
    if (mark.isEmpty()) colour.reset();
    else if (mark == QLatin1String("255")) colour = 255;
  }
}

std::string FoundationFigureScreen::value(int row, std::string_view column) const {
  if (row < 1 || std::size_t(row) > rows_.size()) return {};
  return rows_[std::size_t(row - 1)].record.value(foundationSheet(), column);
}

void FoundationFigureScreen::setValue(int row, std::string_view column, const std::string& v) {
  if (row < 1 || std::size_t(row) > rows_.size()) return;
  FoundationRow& r = rows_[std::size_t(row - 1)];
  const int i = shell::records::columnIndex(foundationSheet().layout, column);
  if (i < 0) return;
  // The keys of the lookup as stored: the mark and the line as typed at their width (blanks before
  // them kept), the storey by its rule.
  std::string stored = v;
  if (column == "記号" || column == "通り名")
    stored = figure::storeText(v, column == "記号" ? 8 : 12, figure::Store::AsIs);
  else if (column == "階")
    stored = figure::storeText(v, 2, figure::Store::Storey);
  if (stored.find_first_not_of(' ') == std::string::npos) stored.clear();
  r.record.values[std::size_t(i)] = stored;
  // The upper face typed is the row's own; a new storey or mark looks the list up again.
  if (column == "勾配基礎短辺") r.ownShort = true;
  if (column == "勾配基礎長辺") r.ownLong = true;
  if (column == "階" || column == "記号") refreshRow(r, list_);
  showGridRow(row);
}

bool FoundationFigureScreen::onLoad() {
  try {
    writeEndTypePictures(pictureFolder_);
    list_ = FoundationList::read(ctx_.project);
    rows_ = loadRows(ctx_.project, list_);
    loadCodeLists();
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
  fillGrid();
  spdTName->setActiveCell({1, kStorey});
  spdTName->select(ui::Block::rows(1, 1));
  showRow(1);
  return true;
}

void FoundationFigureScreen::onActivate() {
  if (ctx_.activated) ctx_.activated(formName());
}

void FoundationFigureScreen::numberGrid() {
  for (int r = 1; r <= spdTName->rowCount(); ++r) spdTName->setText(r, kNo, QString::number(r));
}

void FoundationFigureScreen::fillGrid() {
  const int n = figure::listRows(int(rows_.size()));
  rows_.resize(std::size_t(n), blankRow());
  ui::Grid::RedrawOff off(*spdTName);
  spdTName->setRowCount(0);
  spdTName->setRowCount(n);
  for (int r = 1; r <= n; ++r) showGridRow(r);
  numberGrid();
}

void FoundationFigureScreen::showGridRow(int row) {
  if (row < 1 || row > spdTName->rowCount() || std::size_t(row) > rows_.size()) return;
  const FoundationRow& fr = rows_[std::size_t(row - 1)];
  for (int c = kStorey; c <= kSeq; ++c) {
    if (c == kShape) {
      const bool any = !fr.record.value(foundationSheet(), "記号").empty() || !fr.shape.code.empty();
      spdTName->setText(row, c, any ? qt(shapeText(fr.shape.code)).trimmed() : QString());
    } else {
      spdTName->setText(row, c, qt(value(row, kColumnOf[c])));
    }
  }
  const bool comment = value(row, "記号").starts_with("**");
  const bool red = fr.record.colour && *fr.record.colour == 255;
  spdTName->setText(row, kColour, fr.record.colour ? QString::number(*fr.record.colour) : QString());
  spdTName->setForeColour(ui::Block::rows(row, row), comment ? QColor(0, 0, 255) : QColor(Qt::black));
  // A protected row is red; one released on this screen stays pale yellow until the rows are
  // loaded again.
  if (red) spdTName->setBackColour(ui::Block::rows(row, row), kProtectedRed);
  else if (spdTName->backColour(row, kNo) == kProtectedRed) spdTName->setBackColour(ui::Block::rows(row, row), QColor(Qt::white));
}

void FoundationFigureScreen::showRow(int row) {
  if (row < 1 || std::size_t(row) > rows_.size()) return;
  current_ = row;
  showing_ = true;
  const FoundationRow& fr = rows_[std::size_t(row - 1)];
  for (const Box& b : boxes_) {
    const std::string v = value(row, b.column);
    if (auto* combo = qobject_cast<QComboBox*>(b.widget)) {
      int at = -1;
      for (std::size_t i = 0; i < endTypes().size(); ++i)
        if (endTypes()[i].first == (v.empty() ? " " : v.substr(0, 1))) at = int(i);
      // A continuous footing's end is of a type: one without shows (and takes) the first, 中柱.
      if (at < 0 && isContinuous(fr.shape.code)) {
        at = 0;
        setValue(row, b.column, endTypes().front().first);
      }
      combo->setCurrentIndex(at);
    } else if (auto* box = qobject_cast<ui::TextBox*>(b.widget)) {
      const auto a = v.find_first_not_of(' ');
      // The line's name and the mark as typed, blanks before them too; a number without its padding.
      const bool asTyped = b.column == "通り名" || b.column == "記号";
      box->setText(a == std::string::npos ? QString() : asTyped ? qt(v.substr(0, v.find_last_not_of(' ') + 1)) : qt(v).trimmed());
    }
  }
  for (const CodeList& l : lists_) l.combo->setCurrentIndex(listIndex(l.items, value(row, l.column), l.division));
  lblSeq->setText(qt(value(row, "ＳＥＱ")).trimmed());
  int at = -1;
  for (std::size_t i = 0; i < shapeCodes().size(); ++i)
    if (shapeCodes()[i] == fr.shape.code) at = int(i);
  cmbStyle->setCurrentIndex(at);
  // The shape's text without its code, as the list gives it.
  lblStyle->setText(at < 0 ? QString() : cmbStyle->itemText(at).chopped(1).trimmed());
  // The connection formwork of an end against a column (C, D) only.
  for (auto [side, type] : {std::pair{0, "左端部タイプ"}, std::pair{1, "右端部タイプ"}}) {
    const std::string t = value(row, type).substr(0, 1);
    const bool column = t == "C" || t == "D";
    if (QWidget* w = findChild<QWidget*>(QStringLiteral("cmbKatawaku(%1)").arg(8 + side))) w->setVisible(column);
    (side == 0 ? lblLKatawaku : lblRKatawaku)->setVisible(column);
    (side == 0 ? lblLMarkSize : lblRMarkSize)->setText(markCaption(t == "F"));
    (side == 0 ? lblLMarkSize2 : lblRMarkSize2)->setText(t == "F" ? QStringLiteral("㎜") : QString());
  }
  // The upper face while it is the list's shows pale yellow.
  const QColor listed(255, 255, 128);
  for (auto [box, own] : {std::pair{txtShortSide2, fr.ownShort}, std::pair{txtLongSide2, fr.ownLong}}) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, own ? QColor(Qt::white) : listed);
    box->setPalette(p);
  }
  const bool continuous = isContinuous(fr.shape.code);
  // The continuous footing's panel (core size, ends, beam width) shows with its shape only: a
  // row without a shape shows none.
  for (const char* frame : {"fraEnds", "fraCore"}) findChild<QWidget*>(QString::fromUtf8(frame))->setVisible(continuous);
  // The upper face is typed for the sloped footing only; the beam width is the ends' panel's.
  for (QWidget* w : upperFaceBoxes_) w->setVisible(fr.shape.code == "2");
  for (QWidget* w : beamWidthBoxes_) w->setVisible(continuous);
  // A comment row ("**" leading its mark) shows no pickup pane.
  const bool comment = value(row, "記号").starts_with("**");
  for (QWidget* w : pickupPane_) {
    keepPlace(w);
    w->setVisible(!comment);
  }
  picStyle->set(fr.shape, qt(value(row, "左端部タイプ")), qt(value(row, "右端部タイプ")),
                {qt(fr.shape.short1), qt(fr.shape.long1), qt(fr.shape.height1), qt(value(row, "勾配基礎短辺")),
                 qt(value(row, "勾配基礎長辺")), qt(fr.shape.height2)});
  // A continuous footing shows its ends' pictures and the note in place of the face pictures; an
  // isolated one its shape's face picture. Without a shape both stay as they were.
  imgLeft->setVisible(continuous);
  imgRight->setVisible(continuous);
  if (continuous) {
    showEndPicture(0, value(row, "左端部タイプ"));
    showEndPicture(1, value(row, "右端部タイプ"));
    lblRen->show();
    for (QWidget* w : KataStyle) w->hide();
  } else if (isIsolated(fr.shape.code)) {
    lblRen->hide();
    for (std::size_t n = 0; n < KataStyle.size(); ++n) KataStyle[n]->setVisible(shapeCodes()[n] == fr.shape.code);
  }
  showing_ = false;
}

void FoundationFigureScreen::boxToRow(const Box& b) {
  if (showing_ || current_ < 1) return;
  std::string v;
  if (auto* combo = qobject_cast<QComboBox*>(b.widget)) {
    const int i = combo->currentIndex();
    v = i >= 0 && std::size_t(i) < endTypes().size() ? endTypes()[std::size_t(i)].first : " ";
  } else if (auto* box = qobject_cast<ui::TextBox*>(b.widget)) {
    v = box->text().toStdString();
  }
  // An end's mark: blank is eight blanks; the dimension of an end without a connecting footing
  // (type F) is its number right-aligned in eight.
  if (const std::string endType = endTypeColumnOf(b.column); !endType.empty()) {
    const QString typed = qt(v).trimmed();
    bool number = false;
    typed.toLongLong(&number);
    if (typed.isEmpty())
      v = std::string(8, ' ');
    else if (number && value(current_, endType) == "F")
      v = typed.rightJustified(8, QLatin1Char(' ')).toStdString();
  }
  // The box shows the value trimmed: passing through it changes nothing (nor makes the list's
  // upper face the row's own).
  const std::string before = value(current_, b.column);
  if (qt(v).trimmed() == qt(before).trimmed()) return;
  setValue(current_, b.column, v);
  showRow(current_);
  // A changed storey or mark looks the list up (a new row only once both are there) and says
  // when the list has no such row; the value typed is kept either way.
  const bool storey = b.column == "階";
  if (!storey && b.column != "記号") return;
  if (qt(before).trimmed().isEmpty() && qt(value(current_, storey ? "記号" : "階")).trimmed().isEmpty()) return;
  const QString title = QStringLiteral("基礎拾い　拾い情報");
  if (list_.size() == 0) {
    ui::messages().show({title, QStringLiteral("基礎リストが未登録です。"), ui::Icon::Exclamation, ui::Buttons::Ok});
    return;
  }
  if (!rows_[std::size_t(current_ - 1)].shape.code.empty()) return;
  // From the storey box the texts as the boxes hold them, from the mark box trimmed.
  const QString floor = storey ? qt(value(current_, "階")) : qt(value(current_, "階")).trimmed();
  const QString mark = storey ? qt(value(current_, "記号")) : qt(value(current_, "記号")).trimmed();
  ui::messages().show({title, QStringLiteral("階：") + floor + QStringLiteral("、記号：") + mark +
                                  QStringLiteral("のリストが登録されていません。"),
                       ui::Icon::Exclamation, ui::Buttons::Ok});
}

bool FoundationFigureScreen::store() {
  setEnabled(false);
  bool ok = true;
  {
    const shell::codingsheet::BusyCursor busy;
    PBAR->setValue(0);
    PBAR->show();
    PBAR->repaint();
    try {
      storeRows(ctx_.project, rows_, [this](int percent) {
        PBAR->setValue(percent);
        PBAR->repaint();
      });
    } catch (const std::exception& e) {
      ok = false;
      shell::ui_bridge::dbError(e);
    }
    PBAR->hide();
    PBAR->setValue(0);
  }
  setEnabled(true);
  return ok;
}

bool FoundationFigureScreen::overwrite() { return store(); }

bool FoundationFigureScreen::queryClose(CloseReason) {
  if (loadFailed() || stored_) return true;
  // A failed store keeps the screen, the table as it was and the lock.
  if (!store()) return false;
  stored_ = true;
  return true;
}

void FoundationFigureScreen::onUnload() {
  if (loadFailed()) return;
  if (!toTable_) ctx_.locks.Haita_Clear(foundationSheet().lock);
  ctx_.buttons(foundationSheet().enablingCode, 0);
}

bool FoundationFigureScreen::switchToTable() {
  project::screens::ScreenContext& ctx = ctx_;
  toTable_ = true;
  if (!requestClose(CloseReason::Code)) {
    toTable_ = false;
    return false;
  }
  const TakeoffSheet& sheet = foundationSheet();
  try {
    shell::menus::Gamen_FlagSet(ctx.project, sheet.choiceKey, "0");
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
  if (!takeoff::screens::showTakeoffSheet(ctx, sheet)) {
    ctx.locks.Haita_Clear(sheet.lock);
    return true;
  }
  ctx.buttons(sheet.enablingCode, 1);
  return true;
}

void FoundationFigureScreen::refreshFromList() {
  shell::codingsheet::BusyCursor busy;
  try {
    shell::lookups::Kai_ReLoad(ctx_.project, 4, shell::lookups::loadedListSheets());
    list_ = FoundationList::read(ctx_.project);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return;
  }
  for (FoundationRow& r : rows_) refreshRow(r, list_);
  for (int r = 1; r <= spdTName->rowCount(); ++r) showGridRow(r);
  showRow(std::max(current_, 1));
}

void FoundationFigureScreen::restoreListValue(bool shortSide) {
  if (current_ < 1 || std::size_t(current_) > rows_.size()) return;
  try {
    list_ = FoundationList::read(ctx_.project);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return;
  }
  useListValue(rows_[std::size_t(current_ - 1)], list_, shortSide);
  showGridRow(current_);
  showRow(current_);
}

bool FoundationFigureScreen::Conv_SeqReNo() {
  if (!store()) return false;
  try {
    renumberSeq(ctx_.project);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
  // The grid's rows that were stored, in order, are the table's records.
  const int seq = shell::records::columnIndex(foundationSheet().layout, "ＳＥＱ");
  int n = 0;
  for (int r = 1; r <= int(rows_.size()); ++r)
    if (storedRecord(rows_[std::size_t(r - 1)])) {
      rows_[std::size_t(r - 1)].record.values[std::size_t(seq)] =
          figure::storeText(std::to_string(++n), 4, figure::Store::Right);
      showGridRow(r);
    }
  showRow(std::max(current_, 1));
  return true;
}

std::pair<int, int> FoundationFigureScreen::selectedRows() const {
  int first = 0, last = 0;
  for (const ui::Block& b : spdTName->selections()) {
    const int top = std::min(b.top, b.bottom), bottom = std::max(b.top, b.bottom);
    if (top < 1) continue;
    first = first ? std::min(first, top) : top;
    last = std::max(last, bottom);
  }
  if (!first && spdTName->activeCell().row >= 1) first = last = spdTName->activeCell().row;
  return {first, std::min(last, spdTName->rowCount())};
}

void FoundationFigureScreen::addRows() {
  rows_.resize(rows_.size() + 20, blankRow());
  const int n = spdTName->rowCount();
  spdTName->setRowCount(n + 20);
  for (int r = n + 1; r <= n + 20; ++r) showGridRow(r);
  numberGrid();
}

void FoundationFigureScreen::insertBlankRows() {
  const auto [first, last] = selectedRows();
  if (first < 1) return;
  const int shown = current_;  // the grid's own moves below may show other rows meanwhile
  const int n = last - first + 1;
  rows_.insert(rows_.begin() + (first - 1), std::size_t(n), blankRow());
  spdTName->insertRows(first, n);
  for (int r = first; r < first + n; ++r) showGridRow(r);
  endRowCommand(shown, true, false);
}

bool FoundationFigureScreen::takeCopies() {
  const auto [first, last] = selectedRows();
  if (first < 1) return false;
  copied_.assign(rows_.begin() + (first - 1), rows_.begin() + last);
  return true;
}

void FoundationFigureScreen::copyRows() {
  if (takeCopies()) endRowCommand(current_, false, false);
}

void FoundationFigureScreen::cutRows() {
  if (takeCopies()) deleteRows(false);
}

void FoundationFigureScreen::insertCopiedRows() {
  const auto [first, last] = selectedRows();
  if (first < 1 || copied_.empty()) return;
  std::vector<FoundationRow> copies = copied_;
  // A copy is a new row: its SEQ is given again by the run.
  for (FoundationRow& r : copies) r.record.values[std::size_t(shell::records::columnIndex(foundationSheet().layout, "ＳＥＱ"))] = "";
  rows_.insert(rows_.begin() + (first - 1), copies.begin(), copies.end());
  spdTName->insertRows(first, int(copies.size()));
  for (int r = first; r < first + int(copies.size()); ++r) showGridRow(r);
  // Unlike the other commands it ends on the first copy, where the block began.
  endRowCommand(first, true, false);
}

void FoundationFigureScreen::deleteRows(bool ask) {
  const auto [first, last] = selectedRows();
  if (first < 1) return;
  const int shown = current_;
  if (ask) {
    const QString text = first == last ? QString::number(first) + QStringLiteral("行目を削除します。よろしいですか？")
                                       : QString::number(first) + QStringLiteral("行目から") + QString::number(last) +
                                             QStringLiteral("行目までを削除します。よろしいですか？");
    if (ui::messages().show({QStringLiteral("基礎拾い　通り名一覧"), text, ui::Icon::Question, ui::Buttons::YesNo}) !=
        ui::Answer::Yes) {
      endRowCommand(shown, true, true);
      return;
    }
  }
  // The rows below move up; the grid keeps its rows, blank ones coming in at its end.
  const int n = last - first + 1;
  const int rows = spdTName->rowCount();
  rows_.erase(rows_.begin() + (first - 1), rows_.begin() + last);
  rows_.resize(std::size_t(rows), blankRow());
  spdTName->deleteRows(first, n);
  spdTName->setRowCount(rows);
  for (int r = first; r <= rows; ++r) showGridRow(r);
  endRowCommand(shown, true, ask);
}

void FoundationFigureScreen::endRowCommand(int shownRow, bool show, bool focusGrid) {
  // The row at that place, alone selected and active, and shown as it stands now (an insert puts
  // new rows there).
  numberGrid();
  const int row = std::clamp(shownRow, 1, spdTName->rowCount());
  const int col = spdTName->activeCell().valid() ? spdTName->activeCell().col : int(kStorey);
  spdTName->setActiveCell({row, col});
  spdTName->select(ui::Block::rows(row, row));
  if (show) showRow(row);
  if (focusGrid) spdTName->setFocus();
}

bool FoundationFigureScreen::Seq_Find(const QString& seq) {
  // The first row holding the SEQ (rows are take-off rows, not lines: a copy may share one);
  // none: nothing moves.
  const std::string want = shell::trimSpaces(seq.toStdString());
  for (int r = 1; r <= spdTName->rowCount() && !want.empty(); ++r)
    if (shell::trimSpaces(value(r, "ＳＥＱ")) == want) {
      spdTName->setActiveCell({r, kSeq});
      spdTName->select(ui::Block::rows(r, r));
      showRow(r);
      return true;
    }
  return false;
}

bool FoundationFigureScreen::seekSeq(const project::screens::SeqSeek& seek) {
  if (!Seq_Find(QString::fromStdString(seek.seq))) return false;
  const std::string field = shell::trimSpaces(seek.item);
  QWidget* box = nullptr;
  for (const Box& b : boxes_)
    if (b.column == field) box = b.widget;
  for (const CodeList& l : lists_)
    if (!box && l.column == field) box = l.combo;
  if (box && box->isVisibleTo(this) && box->isEnabled()) box->setFocus();
  return true;
}

void registerScreens(std::function<std::filesystem::path()> pictureFolder) {
  takeoff::screens::registerFigureScreen("Frm_H1_Sub", [pictureFolder](project::screens::ScreenContext& ctx, const TakeoffSheet&) {
    auto* screen = new FoundationFigureScreen(ctx, pictureFolder ? pictureFolder() : std::filesystem::path());
    ctx.show(screen);
    if (screen->loadFailed()) {
      screen->requestClose(ui::Screen::CloseReason::Code);
      return false;
    }
    return true;
  });
}

}  // namespace estimator::takeoff::foundation_figure::screens
