#include "planeditor/shell/dialogs/settings_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/cad/line_styles.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace planeditor::shell::dialogs {

namespace pf = model::plan_files;

namespace {

QColor colourOf(std::int32_t c) { return QColor::fromRgb(pf::rgbOfSetting(c)); }

void paintButton(QPushButton* b, std::int32_t c) {
  b->setText(QString());
  b->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(colourOf(c).name()));
  b->setFixedSize(48, 20);
}

// A picture of line type n, for the line-type lists.
QIcon lineTypeIcon(int type) {
  QPixmap pix(96, 12);
  pix.fill(Qt::white);
  QPainter p(&pix);
  QPen pen(Qt::black, 1);
  const auto& pattern = platform::cad::lineStyle(type).pattern;
  if (!pattern.empty()) {
    QList<qreal> dashes;
    for (const double d : pattern) dashes << std::max(1.0, d * 2);
    pen.setDashPattern(dashes);
  }
  p.setPen(pen);
  p.drawLine(2, 6, 94, 6);
  return QIcon(pix);
}

// Slot rows of the colour frame: label, line slot, member slot (fill check and fill colour) or -1.
struct Row {
  const char* label;
  int line;
  int member;
};
constexpr Row kRows[] = {{"基礎 ：", 0, 0},      {"連続基礎 ：", 1, 1}, {"礎版 ：", 2, 2},    {"柱 ：", 4, 4},
                         {"梁 ：", 5, 5},        {"床 ：", 3, 3},       {"壁 ：", 6, 6},      {"階段 ：", 8, 8},
                         {"パラペット ：", 7, 7}, {"壁開口 ：", 9, 9},   {"スリーブ ：", 10, 10}, {"通り芯 ：", 11, -1},
                         {"補助芯 ：", 16, -1},  {"背景色 ：", 12, -1}, {"ラバー ：", 13, -1}, {"カーソル ：", 14, -1},
                         {"選択図形 ：", 15, -1}};
// The structure-variant fills (slots 11 to 23) under columns, beams, slabs and walls.
constexpr const char* kVariantLabels[13] = {"柱 ﾌﾙPC :", "柱 ﾊｰﾌPC :", "柱 SRC :", "柱 S :",     "梁 ﾌﾙPC :",
                                            "梁 ﾊｰﾌPC :", "梁 SRC :",   "梁 S :",    "床 ﾌﾙPC :", "床 ﾊｰﾌPC :",
                                            "床 ﾃﾞｯｷ :",  "壁 ﾌﾙPC :",  "壁 ﾊｰﾌPC :"};

}  // namespace

frmFileSetEnv::frmFileSetEnv(pf::PlanSettings& instance, bool master, std::function<void()> stored, QWidget* parent)
    : QDialog(parent), instance_(instance), master_(master), stored_(std::move(stored)), form_(instance) {
  setWindowTitle(master ? QStringLiteral("基準値設定(マスタ)") : QStringLiteral("基準値設定（物件）"));
  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto& v = form_.values;

  auto* grid = new QGroupBox(QStringLiteral("通り芯情報"), this);
  auto* gl = new QGridLayout(grid);
  auto* aux = new QGroupBox(QStringLiteral("補助芯情報"), this);
  auto* al = new QGridLayout(aux);
  for (int i = 0; i < 2; ++i) {
    lineTypes_[static_cast<std::size_t>(i)] = new QComboBox(i == 0 ? grid : aux);
    for (int t = 0; t < 13; ++t) lineTypes_[static_cast<std::size_t>(i)]->addItem(lineTypeIcon(t), QString());
    lineTypes_[static_cast<std::size_t>(i)]->setIconSize(QSize(96, 12));
    // Entry n of the list (from 0) is line type n.
    lineTypes_[static_cast<std::size_t>(i)]->setCurrentIndex(v.bline.lineType[static_cast<std::size_t>(i)]);
    connect(lineTypes_[static_cast<std::size_t>(i)], &QComboBox::activated, this,
            [this, i](int n) { form_.values.bline.lineType[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(n); });
  }
  gl->addWidget(new QLabel(QStringLiteral("通り芯線種 ："), grid), 0, 0);
  gl->addWidget(lineTypes_[0], 0, 1);
  pointSize_ = new QSpinBox(grid);
  pointSize_->setRange(1, 15);
  pointSize_->setValue(v.bline.pointSize);
  connect(pointSize_, &QSpinBox::textChanged, this, [this](const QString& t) { form_.editPointSize(t.toStdString()); });
  gl->addWidget(new QLabel(QStringLiteral("交点サイズ ："), grid), 1, 0);
  gl->addWidget(pointSize_, 1, 1);
  al->addWidget(new QLabel(QStringLiteral("補助芯線種 ："), aux), 0, 0);
  al->addWidget(lineTypes_[1], 0, 1);
  left->addWidget(grid);
  left->addWidget(aux);

  auto* dims = new QGroupBox(QStringLiteral("通り芯寸法"), this);
  auto* dl = new QGridLayout(dims);
  const char* dimLabels[3] = {"はみ出し量 ：", "寸法離れ値 ：", "合計離れ量 ："};
  for (int i = 0; i < 3; ++i) {
    dims_[static_cast<std::size_t>(i)] = new QLineEdit(QString::fromStdString(form_.dimensionText(i)), dims);
    dl->addWidget(new QLabel(QString::fromUtf8(dimLabels[i]), dims), i, 0);
    dl->addWidget(dims_[static_cast<std::size_t>(i)], i, 1);
    dl->addWidget(new QLabel(QStringLiteral("mm"), dims), i, 2);
    connect(dims_[static_cast<std::size_t>(i)], &QLineEdit::textEdited, this,
            [this, i](const QString& t) { form_.editDimension(i, t.toStdString()); });
  }
  left->addWidget(dims);

  auto* drawing = new QGroupBox(QStringLiteral("図面"), this);
  auto* wl = new QHBoxLayout(drawing);
  scale_ = new QComboBox(drawing);
  for (const char* t : pf::scaleTexts()) scale_->addItem(QString::fromUtf8(t));
  scale_->setCurrentIndex(v.draw.scale);
  connect(scale_, &QComboBox::activated, this, [this](int n) { form_.values.draw.scale = static_cast<std::int16_t>(n); });
  wl->addWidget(new QLabel(QStringLiteral("図面縮尺 ："), drawing));
  wl->addWidget(scale_);
  left->addWidget(drawing);

  auto* fs = new QGroupBox(QStringLiteral("礎版初期値"), this);
  auto* fl = new QHBoxLayout(fs);
  level_ = new QLineEdit(QString::number(v.draw.fsLevel), fs);
  fl->addWidget(new QLabel(QStringLiteral("ＳＬ±床天端"), fs));
  fl->addWidget(level_);
  connect(level_, &QLineEdit::textEdited, this, [this](const QString& t) { form_.editLevel(t.toStdString()); });
  left->addWidget(fs);

  auto* st = new QGroupBox(QStringLiteral("階段"), this);
  auto* sl = new QHBoxLayout(st);
  stairs_ = new QLineEdit(QString::number(v.draw.stairTextSize), st);
  sl->addWidget(new QLabel(master ? QStringLiteral("注記サイズ") : QStringLiteral("表示サイズ"), st));
  sl->addWidget(stairs_);
  sl->addWidget(new QLabel(QStringLiteral("mm"), st));
  connect(stairs_, &QLineEdit::textEdited, this, [this](const QString& t) { form_.editStairSize(t.toStdString()); });
  left->addWidget(st);

  if (master) {
    auto* keys = new QGroupBox(QStringLiteral("プロパティ画面の確定ボタン"), this);
    auto* kl = new QVBoxLayout(keys);
    keys_ = new QButtonGroup(this);
    const char* captions[3] = {"Enter　キーに割り当てる", "F5　キーに割り当てる", "割り当てない"};
    for (int i = 0; i < 3; ++i) {
      auto* r = new QRadioButton(QString::fromUtf8(captions[i]), keys);
      keys_->addButton(r, i);
      kl->addWidget(r);
      if (i == v.draw.enterKey) r->setChecked(true);
    }
    connect(keys_, &QButtonGroup::idClicked, this, [this](int id) { form_.values.draw.enterKey = static_cast<std::int16_t>(id); });
    left->addWidget(keys);
  }
  left->addStretch();
  top->addLayout(left);

  auto* colours = new QGroupBox(QStringLiteral("画面色（要素）"), this);
  auto* cl = new QGridLayout(colours);
  cl->setVerticalSpacing(2);
  cl->addWidget(new QLabel(QStringLiteral("表示線色"), colours), 0, 1);
  cl->addWidget(new QLabel(QStringLiteral("塗りつぶし色"), colours), 0, 2, 1, 2);
  int row = 1;
  for (const Row& r : kRows) {
    cl->addWidget(new QLabel(QString::fromUtf8(r.label), colours), row, 0);
    auto* b = new QPushButton(colours);
    lineButtons_[static_cast<std::size_t>(r.line)] = b;
    paintButton(b, v.draw.col[static_cast<std::size_t>(r.line)]);
    const int line = r.line;
    connect(b, &QPushButton::clicked, this, [this, b, line] { chooseColour(b, form_.values.draw.col[static_cast<std::size_t>(line)]); });
    cl->addWidget(b, row, 1);
    if (r.member >= 0) {
      const int m = r.member;
      auto* check = new QCheckBox(colours);
      check->setChecked(v.draw.pDisp[static_cast<std::size_t>(m)] != 0);
      fills_[static_cast<std::size_t>(m)] = check;
      connect(check, &QCheckBox::toggled, this,
              [this, m](bool on) { form_.values.draw.pDisp[static_cast<std::size_t>(m)] = static_cast<std::int16_t>(on ? -1 : 0); });
      auto* f = new QPushButton(colours);
      fillButtons_[static_cast<std::size_t>(m)] = f;
      paintButton(f, v.draw.pCol[static_cast<std::size_t>(m)]);
      connect(f, &QPushButton::clicked, this, [this, f, m] { chooseColour(f, form_.values.draw.pCol[static_cast<std::size_t>(m)]); });
      cl->addWidget(check, row, 2);
      cl->addWidget(f, row, 3);
    }
    ++row;
  }
  for (int i = 0; i < 13; ++i) {
    const int slot = 11 + i;
    cl->addWidget(new QLabel(QString::fromUtf8(kVariantLabels[i]), colours), 1 + i, 4);
    auto* f = new QPushButton(colours);
    fillButtons_[static_cast<std::size_t>(slot)] = f;
    paintButton(f, v.draw.pCol[static_cast<std::size_t>(slot)]);
    connect(f, &QPushButton::clicked, this, [this, f, slot] { chooseColour(f, form_.values.draw.pCol[static_cast<std::size_t>(slot)]); });
    cl->addWidget(f, 1 + i, 5);
  }
  cl->setRowStretch(row, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(colours);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("確定"), this);
  auto* cancel = new QPushButton(QStringLiteral("取消し"), this);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  right->addLayout(buttons);
  top->addLayout(right);
  connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmFileSetEnv::showEvent(QShowEvent* event) {
  // The command that opens the dialog runs under the busy pointer; the dialog is worked with the
  // arrow.
  if (QApplication::overrideCursor()) QApplication::changeOverrideCursor(Qt::ArrowCursor);
  QDialog::showEvent(event);
}

void frmFileSetEnv::chooseColour(QPushButton* button, std::int32_t& colour) {
  const auto chosen = ui::dialogs().chooseColourTitled(QStringLiteral("画面色の設定"), colourOf(colour),
                                                       button->mapToGlobal(QPoint(0, 0)), this);
  if (!chosen) return;
  colour = pf::settingColor(chosen->rgb() & 0xFFFFFF);
  paintButton(button, colour);
}

bool frmFileSetEnv::confirm() {
  if (const auto refusal = form_.refusal()) {
    ui::messages().show({QStringLiteral("設定値 入力不正"), QString::fromStdString(*refusal), ui::Icon::Exclamation});
    return false;
  }
  if (form_.levelIsPlus())
    ui::messages().show({QStringLiteral("礎版初期値 確認"), QStringLiteral("[礎版初期値]がプラス値です"), ui::Icon::Information});
  form_.storeInto(instance_, master_);
  if (stored_) stored_();
  accept();
  return true;
}

}  // namespace planeditor::shell::dialogs
