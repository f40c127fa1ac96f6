#include "estimator/project/header/screens/storey/frm_g7_sub222.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include "estimator/project/screen_locks.h"
#include "estimator/project/header/screens/storey/grid_selection.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/guide/guide_settings.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/shell/window_helpers/window_helpers.h"
#include "ui/input/refusal.h"
#include "ui/services/message_service.h"
#include "ui/widgets/twips.h"

namespace estimator::project::header::screens::storey {

namespace {

namespace h = header;

using ::estimator::shell::window_helpers::qt;
using ::estimator::shell::window_helpers::s8;

// Takes ASCII digits and the plain space; full-width digits are refused. It also serves as the
// predicate handed to the refusal message, so the test and what the user is told agree.
bool isDigitOrSpace(QChar c) { return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(' '); }
bool isControlKey(QChar c) { return c == QLatin1Char('\b') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'); }

constexpr std::string_view kGuideSection = "G階基準";
constexpr std::string_view kCheckSection = "C階基準";
// The same number as kStoreyLock of the detailed form: both screens work under one lock, which is
// why openDetail can hand it over.
constexpr int kLock = 7;

// The guide key and picture kind of a column; none for the others.
struct ColumnGuide {
  // Grid column, counted from 1.
  int col;
  // Entry name in the guide file, under kGuideSection. It must match a key of kGuideTexts for the
  // text to be filled in when missing.
  const char* key;
  // Middle part of the picture file name; schematic() also picks by it what to draw in red.
  const char* kind;
};
// Both depth columns, 7 and 9, use the kind "hari" and so share their pictures, while their texts
// differ. Columns 1, 6, 8 and 10 have no entry, which makes showGuide leave the picture alone
// there.
constexpr std::array<ColumnGuide, 7> kColumnGuides{{{2, "階高", "kaidaka"},
                                                     {3, "面積", "menseki"},
                                                     {4, "コンクリート垂直", "suityoku"},
                                                     {5, "コンクリート水平", "suihei"},
                                                     {7, "大梁成寸法", "hari"},
                                                     {9, "小梁成寸法", "hari"},
                                                     {11, "ｽﾗﾌﾞ記号", "slab"}}};
// The pointer leads into the constant table above, so it stays valid; null means that the column
// has no guide.
const ColumnGuide* guideOf(int col) {
  for (const ColumnGuide& g : kColumnGuides)
    if (g.col == col) return &g;
  return nullptr;
}

// Our own guide texts ("■" breaks a line).
struct GuideText {
  std::string_view section, key, text;
};
// The last entry is no cell guide but the question closeCheck asks when a storey has no height.
constexpr std::array<GuideText, 8> kGuideTexts{{
    {kGuideSection, "階高", "その階の床から上の階の床までの高さを㎜で入力します。■基礎の行は基礎下端から１階床までの高さです。"},
    {kGuideSection, "面積", "その階の床面積を㎡で入力します。■空欄のまま保存すると 1 が入ります。"},
    {kGuideSection, "コンクリート垂直", "柱・壁など垂直部材のコンクリート強度です。■コードを入力するか、右の一覧から選択します。"},
    {kGuideSection, "コンクリート水平", "梁・床など水平部材のコンクリート強度です。■最上行はＲ階の床・梁の強度です。"},
    {kGuideSection, "大梁成寸法", "代表的な大梁の成（㎜）、または大梁記号を入力します。■部位が空欄のときは寸法です。"},
    {kGuideSection, "小梁成寸法", "代表的な小梁の成（㎜）、または小梁記号を入力します。■部位が空欄のときは寸法です。"},
    {kGuideSection, "ｽﾗﾌﾞ記号", "その階の代表的なスラブの記号を入力します。"},
    {kCheckSection, "階高", "階高が入力されていない階があります。■このまま閉じてもよろしいですか？"},
}};

// A schematic section of a building: foundation, storeys and roof, the part the cell stands for
// drawn in red on the storey of the cell.
QImage schematic(const QString& position, const QString& kind) {
  // `position` is the leading part of a picture's file name. The prefixes "0F" and "1F" give a
  // building of no storey or one; other positions get three.
  QImage img(240, 200, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const int storeys = position.startsWith(QLatin1String("0F")) ? 0 : position.startsWith(QLatin1String("1F")) ? 1 : 3;
  // With no storeys the division is skipped. Three storeys give a step of 110 / 3 = 36 pixels, so
  // the floors lie at 124, 88 and 52 above the ground line at 160.
  const int left = 40, right = 200, ground = 160, step = storeys ? 110 / storeys : 0;
  p.setPen(QPen(Qt::darkGray, 1));
  p.drawLine(10, ground, 230, ground);
  p.setPen(QPen(Qt::black, 2));
  p.drawRect(left - 6, ground, right - left + 12, 20);  // foundation
  for (int s = 0; s < storeys; ++s) {
    const int bottom = ground - s * step, top = bottom - step;
    p.drawLine(left, bottom, left, top);
    p.drawLine(right, bottom, right, top);
    p.drawLine(left - 4, top, right + 4, top);
  }
  // An empty kind is the general picture main.gif: the building with nothing marked.
  if (kind.isEmpty()) return img;
  // The storey the cell stands for: 0 the foundation, 1 the storey above it, the top one.
  int at = 0;
  // Names with plain "kiso_" match none of these tests and keep 0, the foundation. For "saijou_"
  // the result is 3, for "1F_saijou_" it is 1, since the top storey is then the first one.
  if (position.contains(QLatin1String("kisoue"))) at = 1;
  else if (position.contains(QLatin1String("tujou"))) at = std::min(2, storeys);
  else if (position.contains(QLatin1String("saijou"))) at = storeys;
  // The foundation spans 180 to 160. Storey 3 of three gets bottom 160 - 2 * 36 = 88 and top 52,
  // the same lines the loop above drew.
  const int bottom = at == 0 ? ground + 20 : ground - (at - 1) * step;
  const int top = at == 0 ? ground : bottom - step;
  p.setPen(QPen(Qt::red, 3));
  // The height is a dimension line to the right of the building, with a tick at each end.
  if (kind == QLatin1String("kaidaka")) {
    p.drawLine(right + 18, bottom, right + 18, top);
    p.drawLine(right + 12, bottom, right + 24, bottom);
    p.drawLine(right + 12, top, right + 24, top);
  } else if (kind == QLatin1String("menseki") || kind == QLatin1String("slab")) {
    p.fillRect(QRect(left, top - 3, right - left, 6), kind == QLatin1String("slab") ? QColor(255, 128, 128) : Qt::red);
  } else if (kind == QLatin1String("suityoku")) {
    p.drawLine(left, bottom, left, top);
    p.drawLine(right, bottom, right, top);
  } else if (kind == QLatin1String("suihei") || kind == QLatin1String("suihei2")) {
    p.drawLine(left - 4, top, right + 4, top);
  } else if (kind == QLatin1String("hari")) {
    p.fillRect(QRect(left, top, right - left, 10), Qt::red);
  }
  return img;
}

// The picture file of a cell, by the lines of the grid.
QString pictureName(int line, int col, int n) {
  // `n` is the number of grid lines, the foundation and the top line included. Columns without a
  // guide, and a grid of at most one line, get the general picture.
  const ColumnGuide* g = guideOf(col);
  if (!g || n <= 1) return QStringLiteral("main.gif");
  const QString k = QString::fromUtf8(g->kind);
  if (n == 2) return QStringLiteral("0F_kiso_") + k + ".gif";
  if (n == 3) {
    if (line >= 3) return QStringLiteral("1F_kiso_") + k + ".gif";
    if (line == 2) return QStringLiteral("1F_saijou_") + k + ".gif";
    return col == 5 ? QStringLiteral("1F_saijou_suihei2.gif") : QString();
  }
  if (line >= n) return QStringLiteral("kiso_") + k + ".gif";
  if (line == n - 1) return QStringLiteral("kisoue_") + k + ".gif";
  if (line >= 3) return QStringLiteral("tujou_") + k + ".gif";
  if (line == 2) return QStringLiteral("saijou_") + k + ".gif";
  return col == 5 ? QStringLiteral("saijou_suihei2.gif") : QString();
}

}  // namespace

// Makes the guide texts and pictures available. A text is written just where the guide file has
// none, so wording edited there is kept. An empty file or folder path skips its half.
void storeyGuideUpdate(const StoreyGuide& guide) {
  if (!guide.guideFile.empty()) {
    const shell::guide::GuideSettings settings(guide.guideFile);
    for (const GuideText& t : kGuideTexts)
      if (settings.Guide_Read(t.section, t.key) == shell::guide::kGuideMissingText) settings.Guide_Write(t.section, t.key, t.text);
  }
  if (guide.pictureFolder.empty()) return;
  // The error code keeps a folder that can't be made from throwing, which would otherwise end in
  // onLoad's handler and stop the screen over a picture.
  std::error_code ec;
  std::filesystem::create_directories(guide.pictureFolder, ec);
  // The drawing is passed as a callback, so the decision whether to draw is left to
  // Zu_PictureReady.
  const auto write = [&](const QString& name, const QString& position, const QString& kind) {
    shell::window_helpers::Zu_PictureReady(guide.pictureFolder / name.toStdString(), [&] { return schematic(position, kind); });
  };
  write(QStringLiteral("main.gif"), QStringLiteral("main"), QString());
  // Seven positions by six kinds, 42 files. These names must stay in step with those pictureName
  // puts together, or showGuide would look for a file nobody made.
  for (const char* position : {"kiso_", "kisoue_", "tujou_", "saijou_", "1F_kiso_", "1F_saijou_", "0F_kiso_"})
    for (const char* kind : {"kaidaka", "menseki", "suityoku", "suihei", "hari", "slab"})
      write(QString::fromUtf8(position) + kind + ".gif", QString::fromUtf8(position), QString::fromUtf8(kind));
  write(QStringLiteral("saijou_suihei2.gif"), QStringLiteral("saijou_"), QStringLiteral("suihei2"));
  write(QStringLiteral("1F_saijou_suihei2.gif"), QStringLiteral("1F_saijou_"), QStringLiteral("suihei2"));
}

// Builds the controls and their connections without reading data; rows and texts come with onLoad.
Frm_G7_Sub222::Frm_G7_Sub222(ScreenContext& context, StoreyGuide guide, QWidget* parent)
    : ui::Screen(QStringLiteral("Frm_G7_Sub222"), parent), ctx_(context), guide_(std::move(guide)) {
  setWindowTitle(QStringLiteral("階基準（簡易モード）"));
  auto* outer = new QHBoxLayout(this);

  gridArea = new QWidget(this);
  gridArea->setObjectName(QStringLiteral("gridArea"));
  gridArea->setMinimumWidth(640);
  auto* area = new QVBoxLayout(gridArea);
  area->setContentsMargins(0, 0, 0, 0);
  area->setSpacing(0);
  // An empty spacer above the grid; placeGrid gives it its height once the number of lines is
  // known.
  gridTop_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
  area->addSpacerItem(gridTop_);
  spdFloorBase = new ui::Grid(gridArea);
  spdFloorBase->setObjectName(QStringLiteral("spdFloorBase"));
  spdFloorBase->setColumnCount(h::kSimpleStoreyColumns);
  ui::CellStyle text;
  text.kind = ui::CellKind::Text;
  text.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  text.maxLength = 0;
  spdFloorBase->setDefaultStyle(text);
  // What a cell takes when typed into: its stored width.
  for (const auto& [c, width] : std::array<std::pair<int, int>, 7>{{{2, 5}, {3, 5}, {6, 2}, {7, 8}, {8, 2}, {9, 8}, {11, 8}}}) {
    ui::CellStyle st = text;
    st.maxLength = width;
    spdFloorBase->setColumnStyle(c, st);
  }
  // Columns 1 (the storey's name) and 10 are locked and grey on every line.
  ui::CellStyle label = text;
  label.locked = true;
  label.back = QColor(224, 224, 224);
  spdFloorBase->setColumnStyle(1, label);
  spdFloorBase->setColumnStyle(10, label);
  const std::array<const char*, 11> headers{"", "階高", "面積", "ｺﾝｸﾘｰﾄ垂直", "ｺﾝｸﾘｰﾄ水平", "大梁成部位", "大梁成記号寸法", "小梁成部位",
                                            "小梁成記号寸法", "", "ｽﾗﾌﾞ記号"};
  for (int c = 1; c <= 11; ++c) spdFloorBase->setHeaderText(c, QString::fromUtf8(headers[std::size_t(c - 1)]));
  const std::array<double, 11> widths{12, 6, 6, 10, 10, 7, 12, 7, 12, 2, 9};
  for (int c = 1; c <= 11; ++c) spdFloorBase->setColumnWidthChars(c, widths[std::size_t(c - 1)]);
  // The hidden columns are still filled by onLoad and read back by gridLines, so their values
  // travel with the line to the save.
  for (int c = 12; c <= h::kSimpleStoreyColumns; ++c) spdFloorBase->setColumnHidden(c, true);
  // 271.5 twips a line.
  spdFloorBase->setRowHeightPixels(18);
  // Every key passes the column rules, the ones typed into an open cell too.
  spdFloorBase->onKeyPress = [this](ui::KeyPress& k) { return gridKey(k); };
  // Left and Right go along the value columns only; the guide follows the cell reached.
  spdFloorBase->onKeyDown = [this](const ui::KeyDown& k) {
    // Other keys, and arrows with Shift, are left to the grid.
    if (k.key != Qt::Key_Left && k.key != Qt::Key_Right) return ui::KeyResult::Pass;
    if (k.modifiers.testFlag(Qt::ShiftModifier)) return ui::KeyResult::Pass;
    const ui::Cell at = spdFloorBase->activeCell();
    if (!at.valid()) return ui::KeyResult::Handled;
    const int col = h::simpleArrowColumn(at.col, k.key == Qt::Key_Right);
    if (col != at.col) spdFloorBase->moveTo({at.row, col});
    // Handled even when the column did not change; otherwise the grid would make its own step into
    // a column simpleArrowColumn leaves out.
    return ui::KeyResult::Handled;
  };
  // A press turns block selection off: it starts the one selection its release looks at.
  new PressClearsSelection(*spdFloorBase);
  connect(spdFloorBase, &ui::Grid::mousePressed, this, [this](int, int) { gridMousePressed(); });
  connect(spdFloorBase, &ui::Grid::mouseReleased, this, [this](int, int) { gridMouseReleased(); });
  connect(spdFloorBase, &ui::Grid::cellEdited, this, &Frm_G7_Sub222::cellEdited);
  connect(spdFloorBase, &ui::Grid::activeCellChanged, this, [this](ui::Cell, ui::Cell to) {
    if (to.valid()) showGuide(to.row, to.col);
  });
  area->addWidget(spdFloorBase, 1);
  area->addStretch();
  outer->addWidget(gridArea, 1);

  auto* side = new QVBoxLayout;
  vaSpread2 = new ui::Grid(this);
  vaSpread2->setObjectName(QStringLiteral("vaSpread2"));
  vaSpread2->setColumnCount(3);
  ui::CellStyle locked = text;
  locked.locked = true;
  vaSpread2->setDefaultStyle(locked);
  vaSpread2->setHeaderText(1, QStringLiteral("記号"));
  vaSpread2->setHeaderText(3, QStringLiteral("ｺﾝｸﾘｰﾄ名"));
  vaSpread2->setColumnHidden(2, true);
  vaSpread2->setColumnWidthChars(1, 4);
  vaSpread2->setColumnWidthChars(3, 16);
  vaSpread2->setRowHeightPixels(20);
  vaSpread2->setFixedHeight(180);
  // Row 0 is the header and chooses nothing. The focus goes back to the storey grid in either
  // case, so typing goes on where it was.
  connect(vaSpread2, &ui::Grid::clicked, this, [this](int r, int) {
    if (r > 0) strengthChosen(r);
    spdFloorBase->setFocus();
  });
  side->addWidget(vaSpread2);

  auto* direction = new QGroupBox(QStringLiteral("カーソル移動方向"), this);
  auto* dirs = new QHBoxLayout(direction);
  Option1[0] = new QRadioButton(QStringLiteral("↑"), direction);
  Option1[1] = new QRadioButton(QStringLiteral("→"), direction);
  for (std::size_t i = 0; i < 2; ++i) {
    Option1[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
    dirs->addWidget(Option1[i]);
    // The direction buttons give the focus straight back, as Enter has to reach the grid to use
    // the new direction.
    connect(Option1[i], &QRadioButton::clicked, this, [this] { spdFloorBase->setFocus(); });
  }
  // Upwards is the starting choice, from the foundation line where Display puts the cursor.
  Option1[0]->setChecked(true);
  side->addWidget(direction);

  SSPnl_kaihyouji = new QLabel(this);
  SSPnl_kaihyouji->setObjectName(QStringLiteral("SSPnl_kaihyouji"));
  SSPnl_kaihyouji->setFrameShape(QFrame::Panel);
  side->addWidget(SSPnl_kaihyouji);
  SSPnl_Guid_Picture = new QLabel(this);
  SSPnl_Guid_Picture->setObjectName(QStringLiteral("SSPnl_Guid_Picture"));
  SSPnl_Guid_Picture->setFixedSize(240, 200);
  SSPnl_Guid_Picture->setFrameShape(QFrame::Panel);
  side->addWidget(SSPnl_Guid_Picture);
  SSPnl_Guid_String = new QPlainTextEdit(this);
  SSPnl_Guid_String->setObjectName(QStringLiteral("SSPnl_Guid_String"));
  SSPnl_Guid_String->setReadOnly(true);
  SSPnl_Guid_String->setFixedHeight(80);
  side->addWidget(SSPnl_Guid_String);
  side->addStretch();

  auto* buttons = new QHBoxLayout;
  const std::array<const char*, 3> captions{"閉じる", "上書", "詳細"};
  // The numbers in the object names are not the array positions: SSCommand1[2], "詳細", is named
  // "SSCommand1(4)".
  const std::array<int, 3> indexes{0, 1, 4};
  for (std::size_t i = 0; i < 3; ++i) {
    SSCommand1[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
    SSCommand1[i]->setObjectName(QStringLiteral("SSCommand1(%1)").arg(indexes[i]));
  }
  buttons->addWidget(SSCommand1[2]);
  buttons->addStretch();
  buttons->addWidget(SSCommand1[1]);
  buttons->addWidget(SSCommand1[0]);
  side->addLayout(buttons);
  outer->addLayout(side);
  connect(SSCommand1[0], &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
  connect(SSCommand1[1], &QPushButton::clicked, this, [this] { saveAll(); });
  connect(SSCommand1[2], &QPushButton::clicked, this, &Frm_G7_Sub222::openDetail);
  resize(ui::twipsToPixels(15180), ui::twipsToPixels(9165));
}

// Sets position and height of the grid for the number of lines, so it has to run after the lines
// are loaded.
void Frm_G7_Sub222::placeGrid() {
  const h::SimpleGridPlace place = h::simpleGridPlace(lines());
  // The cast relies on the constructor having given gridArea a QVBoxLayout.
  auto* area = static_cast<QVBoxLayout*>(gridArea->layout());
  // The room begins where the designed grid does.
  gridTop_->changeSize(0, ui::twipsToPixels(place.top - h::kSimpleGridTop), QSizePolicy::Minimum, QSizePolicy::Fixed);
  // From 20 lines on the grid fills the area. The height limits are opened explicitly because
  // setFixedHeight in the other branch pins both of them.
  if (lines() >= 20) {
    spdFloorBase->setMinimumHeight(0);
    spdFloorBase->setMaximumHeight(QWIDGETSIZE_MAX);
    area->setStretchFactor(spdFloorBase, 1);
  } else {
    spdFloorBase->setFixedHeight(ui::twipsToPixels(place.height));
    area->setStretchFactor(spdFloorBase, 0);
  }
  // Qt does not notice a spacer's changeSize by itself; without this the old arrangement would
  // stay.
  area->invalidate();
}

// Ends typing before the mouse selects; gridMouseReleased turns it on again if the press ended on
// a single cell.
void Frm_G7_Sub222::gridMousePressed() { spdFloorBase->setEditMode(false); }

// Works on the first selected block, or on the active cell when there is none. A single cell
// starts typing, a larger block leaves typing off.
void Frm_G7_Sub222::gridMouseReleased() {
  const std::vector<ui::Block> blocks = spdFloorBase->selections();
  const ui::Cell at = spdFloorBase->activeCell();
  const ui::Block b = blocks.empty() ? ui::Block::cell(at.row, at.col) : blocks.front();
  if (b.wholeRows()) {
    // A whole-row selection is replaced by a block over the real columns 1 to
    // kSimpleStoreyColumns, with ordinary bounds for what uses the selection later.
    spdFloorBase->select(ui::Block{b.top, 1, b.bottom, h::kSimpleStoreyColumns});
    return;
  }
  if (b.top == b.bottom && b.left == b.right) spdFloorBase->setEditMode(true);
}

Frm_G7_Sub222::~Frm_G7_Sub222() = default;

// A failure while reading is shown and answered with false before any row is put into the grids.
bool Frm_G7_Sub222::onLoad() {
  try {
    storeyGuideUpdate(guide_);
    // The lists come first, because simpleStoreyLines needs them to build the lines.
    lists_ = h::readStoreyLists(ctx_.project);
    lines_ = h::simpleStoreyLines(h::readStoreyTable(ctx_.project), lists_);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
  vaSpread2->setRowCount(int(lists_.strengths.size()));
  for (std::size_t i = 0; i < lists_.strengths.size(); ++i) {
    const std::string& t = lists_.strengths[i].text;
    vaSpread2->setText(int(i) + 1, 1, qt(lists_.strengths[i].code));
    // The name is what follows the code and one separator: a code of two bytes drops the first
    // three bytes. The minimum matters for a text shorter than that, where substr would throw; the
    // name is then empty.
    vaSpread2->setText(int(i) + 1, 3, qt(t.substr(std::min(t.size(), lists_.strengths[i].code.size() + 1))));
  }
  spdFloorBase->setRowCount(int(lines_.size()));
  std::vector<QStringList> cells;
  for (const auto& line : lines_) {
    QStringList l;
    for (const std::string& c : line) l << qt(c);
    cells.push_back(l);
  }
  if (!cells.empty()) {
    spdFloorBase->setBlock(1, 1, cells);
    for (int c : {2, 3, 4, 6, 7, 8, 9, 10, 11}) spdFloorBase->setLocked(ui::Block::cell(1, c), true);
    spdFloorBase->setBackColour(ui::Block{1, 2, 1, 4}, QColor(224, 224, 224));
    spdFloorBase->setBackColour(ui::Block{1, 6, 1, 11}, QColor(224, 224, 224));
    SSPnl_kaihyouji->setText(qt(lines_.back()[0]));
  }
  placeGrid();
  // Column 0 has no guide, so with more than one line this loads no picture yet; Display brings
  // the first one.
  showGuide(0, 0);
  return true;
}

// Starts on the height of the foundation, the last line. The guide is also filled directly, so it
// does not depend on the grid reporting a change of cell.
void Frm_G7_Sub222::Display() {
  display();
  if (lines() > 0) spdFloorBase->setActiveCell({lines(), 2});
  spdFloorBase->setFocus();
  if (lines() > 0) showGuide(lines(), 2);
}

// The SEQ asked for is not used: the cursor goes to the starting cell, and the answer is true for
// any SEQ.
bool Frm_G7_Sub222::seekSeq(const project::screens::SeqSeek&) {
  Display();
  return true;
}

// Fills the storey name, the guide text and the picture for a cell. Name and text are cleared
// first, so nothing of the previous cell remains where the new one has none.
void Frm_G7_Sub222::showGuide(int line, int col) {
  const int n = lines();
  SSPnl_Guid_String->clear();
  SSPnl_kaihyouji->setStyleSheet(QString());
  SSPnl_kaihyouji->clear();
  SSPnl_kaihyouji->setVisible(n != 3);
  // The label up to "／", or the whole label without one; a line outside the grid gives an empty
  // name.
  const auto nameOf = [this](int l) {
    if (l < 1 || l > lines()) return QString();
    const QString label = spdFloorBase->text(l, 1);
    const qsizetype at = label.indexOf(QStringLiteral("／"));
    return at < 0 ? label : label.left(at);
  };
  if (n > 3) {
    if (line >= 3 && line <= n - 1) {
      SSPnl_kaihyouji->setText(nameOf(line));
      SSPnl_kaihyouji->setStyleSheet(QStringLiteral("color: blue"));
    } else {
      SSPnl_kaihyouji->setText(nameOf(line >= n ? n - 1 : 3));
    }
  }
  const ColumnGuide* g = guideOf(col);
  if (g && !guide_.guideFile.empty())
    SSPnl_Guid_String->setPlainText(qt(shell::guide::GuideSettings(guide_.guideFile).Guide_Read(kGuideSection, g->key)));
  if (!g && n > 1) return;  // the picture stays
  const QString name = pictureName(line, col, n);
  if (name.isEmpty()) return;
  const std::filesystem::path file = guide_.pictureFolder / name.toStdString();
  // A missing picture is said, and so is one that does not load; the picture shown stays.
  const QPixmap loaded = shell::window_helpers::Zu_PictureLoad(file, shell::ui_bridge::messagePrompt());
  if (loaded.isNull()) return;
  SSPnl_Guid_Picture->setPixmap(loaded);
  // Set after the load succeeded, so the name kept is that of the picture on show.
  picture_ = name;
}

// Copies the grid as it stands, hidden columns included: grid line r, column c goes to element [r
// - 1][c - 1].
std::vector<h::SimpleStoreyLine> Frm_G7_Sub222::gridLines() const {
  std::vector<h::SimpleStoreyLine> out(lines_.size());
  for (int r = 1; r <= lines(); ++r)
    for (int c = 1; c <= h::kSimpleStoreyColumns; ++c) out[std::size_t(r - 1)][std::size_t(c - 1)] = s8(spdFloorBase->text(r, c));
  return out;
}

// Writes all lines, changed or not. The result tells queryClose whether the screen may go.
bool Frm_G7_Sub222::saveAll() {
  try {
    h::saveSimpleStoreys(ctx_.project, gridLines(), lists_);
    return true;
  } catch (const std::exception& e) {
    // Rolled back: the table is as it was; the grid keeps what was typed.
    shell::ui_bridge::dbError(e);
    return false;
  }
}

// Pass lets the character on to the cell, Swallow discards it, and Handled means the key has done
// its work here.
ui::KeyResult Frm_G7_Sub222::gridKey(ui::KeyPress& k) {
  const ui::Cell at = spdFloorBase->activeCell();
  if (!at.valid()) return ui::KeyResult::Pass;
  // Has to come before the control-key test, which would let Enter through to the grid.
  if (k.ch == QLatin1Char('\r')) {
    enterMove(k.modifiers.testFlag(Qt::ShiftModifier));
    return ui::KeyResult::Handled;
  }
  QChar c = k.ch;
  // Letters become capitals except in the mark columns 7, 9 and 11, where case is kept as typed.
  // The change takes effect when c is written back to k.ch at the end.
  if (at.col != 7 && at.col != 9 && at.col != 11) c = c.toUpper();
  const auto drop = [&k] {
    k.ch = QChar();
    return ui::KeyResult::Swallow;
  };
  // A refused character is said, with what the column takes.
  const auto refuse = [&](const std::function<bool(QChar)>& accepts) {
    ui::refuseTyped(k.ch, QString(), accepts);
    k.refused = true;
    return drop();
  };
  // The label column drops everything without a message, control keys included, as this stands
  // before their test.
  if (at.col == 1) return drop();
  if (isControlKey(c)) return ui::KeyResult::Pass;
  switch (at.col) {
    case 2:
    case 3:
      if (!isDigitOrSpace(c)) return refuse(isDigitOrSpace);
      break;
    case 4:
    case 5:
      // A space goes into the cell as typed; any other character is taken as a code and turned
      // into the strength's text.
      if (c == QLatin1Char(' ')) break;
      // The key replaces the whole cell: an open editor would write its old text back.
      spdFloorBase->setEditMode(false);
      spdFloorBase->setText(at.row, at.col, qt(h::Con_Conv(lists_, s8(QString(c)), 0)));
      return drop();
    case 6:
    case 8: {
      // Column 6 takes F, G or a space, column 8 F, B or a space. A typed "g" is already "G" here
      // and is entered that way.
      const QChar other = at.col == 6 ? QLatin1Char('G') : QLatin1Char('B');
      const auto kind = [other](QChar x) { return x == QLatin1Char('F') || x == other || x == QLatin1Char(' '); };
      if (!kind(c.toUpper())) return refuse(kind);
      break;
    }
    case 7:
    case 9:
      // The column to the left decides what the cell means. While it is blank this is a depth in
      // digits, so "A" is refused; with "G" in column 6, column 7 is a mark and "A" goes in.
      if (shell::trimSpaces(s8(spdFloorBase->text(at.row, at.col - 1))).empty() && !isDigitOrSpace(c)) {
        ui::refuseTyped(k.ch, QString::fromUtf8(h::kDepthDigitsText));
        k.refused = true;
        return drop();
      }
      break;
    default: break;
  }
  k.ch = c;
  return ui::KeyResult::Pass;
}

// Tidies a cell after it was edited. Height and area lose trailing spaces but keep leading ones:
// "350  " becomes "350", and a cell of spaces becomes empty.
void Frm_G7_Sub222::cellEdited(int line, int col) {
  const std::string v = s8(spdFloorBase->text(line, col));
  if (col == 2 || col == 3) {
    const auto e = v.find_last_not_of(' ');
    spdFloorBase->setText(line, col, qt(e == std::string::npos ? std::string() : v.substr(0, e + 1)));
  } else if (col == 7 || col == 9) {
    // markTyped gets the kind from the column to the left along with the value; for column 9 the
    // value is trimmed first, for column 7 it goes in as typed.
    const std::string shown = h::markTyped(s8(spdFloorBase->text(line, col - 1)), col == 9 ? shell::trimSpaces(v) : v);
    spdFloorBase->setText(line, col, qt(shown));
  }
}

void Frm_G7_Sub222::enterMove(bool backwards) {
  // What is typed in an open editor belongs to the cell left.
  spdFloorBase->setEditMode(false);
  const ui::Cell at = spdFloorBase->activeCell();
  if (!at.valid() || lines() == 0) return;
  const bool up = Option1[0]->isChecked();
  const h::GridCell to = h::simpleEnterMove({at.row, at.col}, up, backwards, lines());
  if (up && !backwards) {
    const QString left = spdFloorBase->text(at.row, at.col);
    if (!left.trimmed().isEmpty() && spdFloorBase->text(to.line, to.col).trimmed().isEmpty() && h::simpleCarries(to, lines()))
      spdFloorBase->setText(to.line, to.col, left);
  }
  spdFloorBase->setActiveCell({to.line, to.col});
}

// Puts the strength on `line` of the list into the selected cells.
void Frm_G7_Sub222::strengthChosen(int line) {
  if (line < 1 || line > int(lists_.strengths.size())) return;
  const std::vector<ui::Block> blocks = spdFloorBase->selections();
  const ui::Cell at = spdFloorBase->activeCell();
  const ui::Block b = blocks.empty() ? ui::Block::cell(at.row, at.col) : blocks.front();
  // The selection must lie within column 4 or column 5. A whole-row selection starts at column 1
  // and is therefore ignored.
  if (b.left != b.right || (b.left != 4 && b.left != 5)) return;
  for (int r = b.top; r <= b.bottom; ++r)
    if (!spdFloorBase->isLocked(r, b.left)) spdFloorBase->setText(r, b.left, qt(lists_.strengths[std::size_t(line - 1)].text));
}

bool Frm_G7_Sub222::closeCheck() {
  // As on the simple list screens: the switch missing from the settings file reads as off.
  if (guide_.guideFile.empty() ||
      shell::guide::GuideSettings(guide_.guideFile).Guide_Read(shell::guide::kScreenSection, shell::guide::kSimpleCheckKey) == "0")
    return true;
  for (int r = 2; r <= lines(); ++r) {
    if (!spdFloorBase->text(r, 2).trimmed().isEmpty()) continue;
    const std::string text = shell::guide::GuideSettings(guide_.guideFile).Guide_Read(kCheckSection, "階高");
    // Asked once, at the first blank height, however many there are. "No" is the default answer,
    // and anything but "Yes" keeps the screen open.
    const ui::Answer a =
        ui::messages().show({QStringLiteral("入力エラー"), qt(text), ui::Icon::Exclamation, ui::Buttons::YesNo, ui::Answer::No});
    spdFloorBase->setFocus();
    return a == ui::Answer::Yes;
  }
  return true;
}

// Applies to every reason for closing. When canSave() is false the screen closes with neither
// question nor write; otherwise the question comes before the save, so a "No" leaves the table
// untouched, and a failed save keeps the screen open.
bool Frm_G7_Sub222::queryClose(CloseReason) {
  if (!canSave()) return true;
  if (!closeCheck()) return false;
  if (!saveAll()) return false;
  hostWindow()->hide();
  return true;
}

void Frm_G7_Sub222::onUnload() {
  // Set by openDetail: the lock and the frame's button state then pass to the detailed form.
  if (keepLock_) return;
  ctx_.locks.Haita_Clear(kLock);
  ctx_.buttons("G7", 0);
}

void Frm_G7_Sub222::openDetail() {
  // Taken before closing, so that nothing after a successful requestClose goes through this
  // object's members.
  ScreenContext& ctx = ctx_;
  if (!ctx.openStoreyForm) return;
  // Must be set before the close, because onUnload reads it. If the close is refused it is reset;
  // otherwise a later ordinary close would leave lock 7 held.
  keepLock_ = true;
  if (!requestClose(CloseReason::Code)) {
    keepLock_ = false;
    return;
  }
  // The storey lock stays with the user across the switch.
  ctx.locks.Haita_Set(kLock);
  ctx.openStoreyForm();
}

void Frm_G7_Sub222::onActivate() {
  // The callback is optional and is skipped when none is set.
  if (ctx_.activated) ctx_.activated(formName());
}

}  // namespace estimator::project::header::screens::storey
