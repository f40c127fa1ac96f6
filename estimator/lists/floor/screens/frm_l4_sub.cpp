#include "estimator/lists/floor/screens/frm_l4_sub.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "estimator/lists/common/mark_fields.h"
#include "estimator/lists/floor/floor_form.h"
#include "estimator/lists/floor/screens/frm_l4.h"
#include "estimator/lists/floor/screens/slab_painter.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/window_helpers/qt_text.h"

namespace estimator::lists::floor::screens {

namespace {

using ::estimator::shell::window_helpers::qt;

using common::indexedControl;

common::screens::MarkDialogSpec subSpec() {
  common::screens::MarkDialogSpec s;
  s.formName = QStringLiteral("Frm_L4_Sub");
  s.caption = QStringLiteral("床一般リストサブ");
  s.fields = &floorFormFields();
  s.rowsPerMark = 2;
  s.cells = 136;
  s.written = {{0, 3, 132}, {1, 3, 132}};
  s.blanks = floorFormBlanks();
  s.seqLine = 0;
  s.seqFirst = 133;
  s.markControl = "Combo4";
  s.panels = {"Combo6", "Combo7", "Combo8", "cmbSlbType", "txtKakari", "txtMinusThick", "txtOmuniaThick",
              "cmbHabadomeSW", "cmbHabadomeZai", "Cmb_BUI"};
  for (int i = 0; i <= 33; ++i) s.panels.push_back(indexedControl("Combo2", i));
  s.key = floorKey;
  s.enterOrder = floorFocusCycle();
  s.maxLength = floorMaxLength;
  return s;
}

QLabel* caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

}  // namespace

FloorSectionView::FloorSectionView(QWidget* parent) : QWidget(parent) { setMinimumSize(330, 100); }

void FloorSectionView::show(CardPicture picture, SlabBars bars, CantileverBars cantilever, std::optional<int> overlay) {
  picture_ = picture;
  bars_ = std::move(bars);
  cantilever_ = std::move(cantilever);
  overlay_ = overlay;
  update();
}

void FloorSectionView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), Qt::white);
  const QRectF area = QRectF(rect()).adjusted(6, 6, -6, -6);
  if (picture_ == CardPicture::Cantilever || picture_ == CardPicture::FootingCantilever) {
    const bool footing = picture_ == CardPicture::FootingCantilever;
    const double w = footing ? kFootingCantileverWidth : kCantileverWidth;
    const double scale = std::min(area.width() / w, area.height() / kCardPictureHeight);
    paintCantileverPicture(p, QRectF(area.left(), area.top(), w * scale, kCardPictureHeight * scale), footing, cantilever_,
                           overlay_);
  } else {
    const double scale = std::min(area.width() / kDialogPictureWidth, area.height() / kDialogPictureHeight);
    paintSlabPicture(p, QRectF(area.left(), area.top(), kDialogPictureWidth * scale, kDialogPictureHeight * scale),
                     PictureFace::Dialog, picture_ == CardPicture::Footing, bars_, overlay_);
  }
}

Frm_L4_Sub::Frm_L4_Sub(project::screens::ScreenContext& context, Frm_L4& sheet, QWidget* parent)
    : MarkDialog(context, sheet, subSpec(), parent) {
  fillOwnLists();
  Picture1 = new FloorSectionView(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  layOut();
  Get_Ssp();
}

void Frm_L4_Sub::fillOwnLists() {
  for (const common::MarkField& f : floorFormFields()) {
    const std::vector<std::string> entries = floorFormEntries(f.control);
    auto* c = qobject_cast<QComboBox*>(control(f.control));
    if (entries.empty() || !c) continue;
    const QSignalBlocker block(c);
    c->clear();
    for (const std::string& e : entries) c->addItem(qt(e));
  }
  if (auto* c = qobject_cast<QComboBox*>(control("Combo7"))) c->insertItem(1, QStringLiteral("0 底型枠なし"));
  // The meshes the project selected (codes 4-6).
  if (auto* c = qobject_cast<QComboBox*>(control("CmbWire"))) {
    const QSignalBlocker block(c);
    c->clear();
    c->addItem(QStringLiteral(" "));
    try {
      for (const auto r : context().project.query(
               "SELECT ワイヤーコード AS c, ifnull(変更名称, '') AS n FROM 物件概要３ワイヤー "
               "WHERE 選択区分 = 1 AND ワイヤーコード IN (4, 5, 6) ORDER BY ワイヤーコード"))
        c->addItem(qt(r.text("c") + " " + shell::trimSpaces(r.text("n"))));
    } catch (const std::exception&) {
      // A project without the table offers the blank entry alone.
    }
  }
  for (int i = 0; i < 4; ++i)
    if (auto* c = qobject_cast<QComboBox*>(control(indexedControl("Combo11", i)))) {
      const QSignalBlocker block(c);
      c->clear();
      for (int n = 1; n <= 99; ++n) c->addItem(QStringLiteral("%1").arg(n, 2));
    }
}

void Frm_L4_Sub::layOut() {
  const auto w = [this](const std::string& name) { return control(name); };
  const auto withPanel = [this, &w](const std::string& name) {
    auto* h = new QHBoxLayout;
    h->setSpacing(2);
    h->addWidget(w(name));
    if (QLabel* p = defaultPanel(name)) h->addWidget(p);
    h->addStretch();
    return h;
  };
  auto* top = new QVBoxLayout(this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command1, Command2, Cmd_Pre, Cmd_Next, Command3, Command4}) buttons->addWidget(b);
  buttons->addStretch();
  top->addLayout(buttons);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  auto* body = new QWidget(scroll);
  scroll->setWidget(body);
  top->addWidget(scroll, 1);
  auto* v = new QVBoxLayout(body);

  // Header: SEQ, element, mark, storeys, the spans and their counts, thicknesses beside the picture.
  auto* head = new QHBoxLayout;
  auto* hg = new QGridLayout;
  hg->addWidget(caption(QStringLiteral("SEQ"), body), 0, 0);
  hg->addWidget(SeqLabel, 0, 1);
  hg->addWidget(caption(QStringLiteral("部位"), body), 1, 0);
  hg->addWidget(w("Combo4"), 1, 1);
  hg->addWidget(caption(QStringLiteral("記号"), body), 2, 0);
  hg->addWidget(w("Text1"), 2, 1);
  hg->addWidget(caption(QStringLiteral("階 (1)"), body), 3, 0);
  hg->addWidget(w("Combo1(0)"), 3, 1);
  hg->addWidget(caption(QStringLiteral("(2)"), body), 3, 2);
  hg->addWidget(w("Combo1(1)"), 3, 3);
  hg->addWidget(caption(QStringLiteral("芯寸法"), body), 0, 4);
  hg->addWidget(caption(QStringLiteral("内法寸法"), body), 0, 5);
  hg->addWidget(caption(QStringLiteral("短辺"), body), 1, 3);
  hg->addWidget(w("Text3(0)"), 1, 4);
  hg->addWidget(w("Text3(2)"), 1, 5);
  hg->addWidget(caption(QStringLiteral("長辺"), body), 2, 3);
  hg->addWidget(w("Text3(1)"), 2, 4);
  hg->addWidget(w("Text3(3)"), 2, 5);
  hg->addWidget(caption(QStringLiteral("㎜"), body), 2, 6);
  hg->addWidget(caption(QStringLiteral("短辺方向連続数"), body), 4, 0, 1, 2);
  hg->addWidget(w("Combo5(0)"), 4, 2);
  hg->addWidget(caption(QStringLiteral("長辺方向連続数"), body), 4, 3, 1, 2);
  hg->addWidget(w("Combo5(1)"), 4, 5);
  head->addLayout(hg);
  auto* picture = new QVBoxLayout;
  picture->addWidget(Picture1);
  auto* thick = new QHBoxLayout;
  thick->addWidget(caption(QStringLiteral("厚"), body));
  thick->addWidget(w("Text4"));
  thick->addWidget(caption(QStringLiteral("厚２"), body));
  thick->addWidget(w("Text5"));
  thick->addStretch();
  picture->addLayout(thick);
  head->addLayout(picture, 1);
  v->addLayout(head);

  // The main bars: short and long side, end / middle / column strip, top and bottom.
  auto* bars = new QGroupBox(QStringLiteral("主筋"), body);
  auto* bg = new QGridLayout(bars);
  bg->setHorizontalSpacing(4);
  bg->setVerticalSpacing(1);
  const QStringList heads{QStringLiteral("材種"), QStringLiteral("径"), QStringLiteral("材種"), QStringLiteral("径"),
                          QStringLiteral("ピッチ")};
  for (int side = 0; side < 2; ++side) {
    const int col0 = 2 + side * 5;
    bg->addWidget(caption(side == 0 ? QStringLiteral("短辺方向") : QStringLiteral("長辺方向"), bars), 0, col0, 1, 5);
    for (int c = 0; c < 5; ++c) bg->addWidget(caption(heads[c], bars), 1, col0 + c);
  }
  const char* zones[] = {"端部", "中央", "柱列"};
  for (int zone = 0; zone < 3; ++zone)
    for (int layer = 0; layer < 2; ++layer) {
      const int row = 2 + zone * 2 + layer;
      if (layer == 0) bg->addWidget(caption(QString::fromUtf8(zones[zone]), bars), row, 0);
      bg->addWidget(caption(layer == 0 ? QStringLiteral("上端") : QStringLiteral("下端"), bars), row, 1);
      for (int side = 0; side < 2; ++side) {
        const int g = side * 6 + zone * 2 + layer;
        const int col0 = 2 + side * 5;
        bg->addLayout(withPanel(indexedControl("Combo2", 2 * g)), row, col0);
        bg->addWidget(w(indexedControl("Combo3", 2 * g)), row, col0 + 1);
        bg->addLayout(withPanel(indexedControl("Combo2", 2 * g + 1)), row, col0 + 2);
        bg->addWidget(w(indexedControl("Combo3", 2 * g + 1)), row, col0 + 3);
        bg->addWidget(w(indexedControl("Text2", g)), row, col0 + 4);
      }
    }
  bg->setColumnStretch(12, 1);
  v->addWidget(bars);

  // The haunches of both sides.
  auto* haunch = new QGroupBox(QStringLiteral("ハンチ   形状 / 成 / 長さ / 斜め筋 材種 径 材種 径 ピッチ / つなぎ筋 材種 径 本数 材種 径 本数"), body);
  auto* hh = new QGridLayout(haunch);
  hh->setHorizontalSpacing(3);
  for (int side = 0; side < 2; ++side) {
    const std::string s = side == 0 ? "S" : "L";
    const int g = 26 + 4 * side;
    hh->addWidget(caption(side == 0 ? QStringLiteral("短辺") : QStringLiteral("長辺"), haunch), side, 0);
    const std::vector<std::string> names = {indexedControl("Combo10", side), "txt_" + s + "HanchiS", "txt_" + s + "HanchiN",
                                            indexedControl("Combo2", g), indexedControl("Combo3", g), indexedControl("Combo2", g + 1), indexedControl("Combo3", g + 1),
                                            "txt_" + s + "NPicchi", indexedControl("Combo2", g + 2), indexedControl("Combo3", g + 2),
                                            indexedControl("Combo11", 2 * side), indexedControl("Combo2", g + 3), indexedControl("Combo3", g + 3),
                                            indexedControl("Combo11", 2 * side + 1)};
    for (std::size_t k = 0; k < names.size(); ++k) {
      QWidget* c = w(names[k]);
      if (names[k].starts_with("Combo2")) c->setFixedWidth(56);
      hh->addWidget(c, side, int(k) + 1);
    }
  }
  hh->setColumnStretch(15, 1);
  v->addWidget(haunch);

  // Concrete, formwork, slab kind with its deck fields, the end zone; pattern, cantilever, mesh;
  // supporting and width-stop bars; the tally element and the flags.
  auto* rest = new QGridLayout;
  int r = 0;
  const auto put = [&](int row, int col, const char* label, const std::string& name, bool panel = false) {
    rest->addWidget(caption(QString::fromUtf8(label), body), row, col);
    if (panel) rest->addLayout(withPanel(name), row, col + 1);
    else rest->addWidget(w(name), row, col + 1);
  };
  put(r, 0, "コンクリート強度", "Combo6", true);
  put(r, 2, "型枠", "Combo7", true);
  put(r, 4, "床種別", "cmbSlbType", true);
  put(r, 6, "端部範囲", "txt_Tanbuhani");
  ++r;
  put(r, 0, "オムニア厚", "txtOmuniaThick", true);
  put(r, 2, "かかり代", "txtKakari", true);
  put(r, 4, "減厚分", "txtMinusThick", true);
  rest->addWidget(w("chk_Kozodoma"), r, 6, 1, 2);
  ++r;
  put(r, 0, "配筋(SWE)", "Combo8", true);
  put(r, 2, "片持指示", "Combo9");
  put(r, 4, "メッシュ", "CmbWire");
  ++r;
  put(r, 0, "片持補強筋 材種", "Combo2(25)", true);
  put(r, 2, "径", "Combo3(25)");
  put(r, 4, "片持上端定着(mmまたは径倍)", "txtHarihabaL");
  rest->addWidget(w("cmbTeidyaku"), r, 6, 1, 2);
  ++r;
  put(r, 0, "受筋", "cmbUke");
  put(r, 2, "材種", "Combo2(24)", true);
  put(r, 4, "径", "Combo3(24)");
  ++r;
  put(r, 0, "巾止筋 SW", "cmbHabadomeSW", true);
  put(r, 2, "材種", "cmbHabadomeZai", true);
  put(r, 4, "径", "cmbHabadomeKei");
  put(r, 6, "ピッチ", "txtHabadomeP");
  ++r;
  put(r, 0, "集計部位", "Cmb_BUI", true);
  rest->addWidget(w("chkSignOnly"), r, 2, 1, 2);
  rest->setColumnStretch(8, 1);
  v->addLayout(rest);
  v->addStretch();
  if (auto* b = qobject_cast<QCheckBox*>(w("chk_Kozodoma"))) b->setText(QStringLiteral("構造土間"));
  if (auto* b = qobject_cast<QCheckBox*>(w("chkSignOnly"))) b->setText(QStringLiteral("記号のみ印刷"));
  resize(1320, 700);  // within a 1366 × 768 screen; the body scrolls when the window is smaller
}

void Frm_L4_Sub::afterRead() {
  // A blank element and a blank pattern show their entries, as the lists name them.
  for (const char* name : {"Combo4", "Combo8"})
    if (auto* c = qobject_cast<QComboBox*>(control(name)); c && c->currentText().trimmed().isEmpty()) {
      const QSignalBlocker block(c);
      c->setCurrentIndex(0);
    }
  slabKindRule();
  sectionRule();
}

void Frm_L4_Sub::controlChanged(const std::string& name) {
  if (name == "cmbSlbType") slabKindRule();
  if (name == "Combo4" || name == "Combo9" || name == "Combo8" || name == "cmbSlbType") sectionRule();
}

void Frm_L4_Sub::slabKindRule() {
  const DeckFields open = deckFields(slabKindOf(text("cmbSlbType").toStdString()));
  if (QWidget* c = control("txtKakari")) c->setEnabled(open.bearing);
  if (QWidget* c = control("txtMinusThick")) c->setEnabled(open.reduction);
  if (QWidget* c = control("txtOmuniaThick")) c->setEnabled(open.plank);
}

void Frm_L4_Sub::sectionRule() {
  const std::string part = text("Combo4").toStdString(), kata = text("Combo9").toStdString();
  const std::string swe = text("Combo8").toStdString().substr(0, text("Combo8").isEmpty() ? 0 : 1);
  const bool footing = isFootingSlab(part);
  const std::string trimmedKata = shell::trimSpaces(kata);
  const bool cantilever = trimmedKata.size() == 1 && trimmedKata[0] >= '1' && trimmedKata[0] <= '5';
  const std::optional<int> overlay =
      footing ? std::nullopt : slabKindOverlay(trimmedKata, swe, slabKindOf(text("cmbSlbType").toStdString()));
  if (cantilever)
    Picture1->show(footing ? CardPicture::FootingCantilever : CardPicture::Cantilever, {}, cantileverBars(footing, swe), overlay);
  else
    Picture1->show(footing ? CardPicture::Footing : CardPicture::Straight,
                   slabBars(PictureFace::Dialog, footing, swe.empty() ? " " : swe), {}, overlay);
  const bool second = secondThicknessApplies(part, kata);
  if (QWidget* t = control("Text5")) t->setVisible(second);
}

bool Frm_L4_Sub::writeMark(std::vector<std::u32string>& lines) {
  if (!secondThicknessApplies(text("Combo4").toStdString(), text("Combo9").toStdString())) setText("Text5", QString());
  return MarkDialog::writeMark(lines);
}

std::vector<std::pair<std::string, std::string>> Frm_L4_Sub::shownDefaults(const common::List_DefDisp& tables) {
  common::FloorDeckDefaults deck;
  try {
    deck = common::DefRead_Yuka(context().project);
  } catch (const std::exception&) {
    // No calculation settings: the deck panels show empty.
  }
  std::vector<std::string> grades;
  if (auto* c = qobject_cast<QComboBox*>(control("cmbHabadomeZai")))
    for (int i = 0; i < c->count(); ++i) grades.push_back(c->itemText(i).toStdString());
  common::MarkTexts texts;
  for (const common::MarkField& f : floorFormFields()) texts.emplace(f.control, text(f.control).toStdString());
  return floorDefaults(texts, tables, deck, grades);
}

}  // namespace estimator::lists::floor::screens
