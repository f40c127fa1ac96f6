/*
 * Builds the option groups, combos and size boxes of the placement frames once, then shows,
 * captions and fills them from the model's view. setPutFrame is the way in: the model
 * PlacementFrame answers with a FrameView, apply lays it out and setSpListCombo fills the lists.
 * The user's choices travel back through chgFrameOption and confirmSizes. Both directions share
 * applying_: while it is set, the radio and combo handlers return without telling the model.
 * connectPlaceFrame gives the placement commands closures that read the widgets or the model, so
 * the commands handle plain values.
 */
#include "planeditor/properties/screens/qt_text.h"
#include "planeditor/shell/placement_frames.h"

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "planeditor/model/sections.h"
#include "planeditor/shell/frm_main.h"
#include "ui/frame/action_registry.h"

namespace planeditor::shell {

using properties::screens::qt;

using model::FrameGroup;
namespace mm = model::member;

namespace {

// A size box shows a remembered size below 1 as empty.
QString sizeBoxText(double size) { return size < 1 ? QString() : qt(model::sizeText(size)); }

// Empty or unreadable text counts as 0, which then fails the test for a size of at least 1 in
// enableFitsControls.
double sizeOf(const QLineEdit* box) {
  bool ok = false;
  const double v = box->text().trimmed().toDouble(&ok);
  return ok ? v : 0;
}

}  // namespace

// The object name made of array and index is also the key in options_, which is how option() and
// apply reach the button later. change is the code handed to chgFrameOption; a negative one
// connects nothing, and the button is then just read for its checked state. parent needs a layout
// before the call, because the button is added through it.
QRadioButton* PlacementFrames::radio(QWidget* parent, const QString& array, int index, const QString& caption,
                                     int change) {
  auto* r = new QRadioButton(caption, parent);
  const QString name = ui::indexedName(array, index);
  r->setObjectName(name);
  options_[name] = r;
  // Options sharing a frame exclude each other, as the frame's own buttons do.
  if (change >= 0)
    connect(r, &QRadioButton::clicked, this, [this, change, index] {
      // setChecked does not emit clicked, so ticking a button from code reports no change to the
      // model.
      if (!applying_) frame_.chgFrameOption(change, index);
    });
  parent->layout()->addWidget(r);
  return r;
}

// context and frame are kept by reference and must outlive this object. The widgets belong to
// their Qt parents; the maps and members hold plain pointers to them. parent must already have a
// layout, as group() adds its boxes there.
PlacementFrames::PlacementFrames(model::EditorContext& context, model::PlacementFrame& frame, QWidget* parent,
                                 QGroupBox* spPart)
    : QObject(parent), context_(context), frame_(frame) {
  // Each box gets its layout at once because radio() adds through parent->layout(). The entry in
  // frames_ lets apply show one group and hide the rest.
  auto group = [&](FrameGroup g, const char* name, const char* caption) {
    auto* box = new QGroupBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromUtf8(name));
    new QVBoxLayout(box);
    parent->layout()->addWidget(box);
    box->hide();
    frames_[g] = box;
    return box;
  };
  // The member frame: placement types, faces, level and the section list.
  frames_[FrameGroup::SpPart] = spPart;
  spPart->setObjectName(QStringLiteral("frmSpPart"));
  // spPart has to arrive without a layout, since Qt does not install a second one on a widget.
  new QVBoxLayout(spPart);
  const char* putTypes[] = {"単 独", "領 域", "任意線", "自由領域"};
  // This array and optSp2PutType below have the same parent, so their eleven buttons form one
  // exclusive set: ticking one in either array unticks the one ticked in the other.
  for (int i = 0; i < 4; ++i) radio(spPart, QStringLiteral("optSpPutType"), i, QString::fromUtf8(putTypes[i]), 0);
  const char* put2Types[] = {"領域X", "領域Y", "単 独", "２部位間", "自 由", "片 持", "平行２部位間"};
  for (int i = 0; i < 7; ++i) radio(spPart, QStringLiteral("optSp2PutType"), i, QString::fromUtf8(put2Types[i]), 0);
  // A box of its own keeps the faces out of the exclusive set of placement types, so a face and a
  // type can be ticked together.
  adFrmSet_ = new QGroupBox(QStringLiteral("面ｾｯﾄ"), spPart);
  adFrmSet_->setObjectName(QStringLiteral("frmAdFrmSet"));
  new QVBoxLayout(adFrmSet_);
  const char* faces[] = {"柱(上左)", "柱(下右)", "通り芯", "柱(芯)", "梁(上左)", "梁(芯)", "梁(下右)"};
  // With -1 a click on a face tells the model nothing; connectPlaceFrame reads the ticked face
  // when a command asks for it.
  for (int i = 0; i < 7; ++i) radio(adFrmSet_, QStringLiteral("optAdFrmSet"), i, QString::fromUtf8(faces[i]), -1);
  spPart->layout()->addWidget(adFrmSet_);
  // Label and box sit in one row widget, so apply can hide both through the label's parent.
  auto* levelRow = new QWidget(spPart);
  auto* levelLayout = new QHBoxLayout(levelRow);
  levelLayout->setContentsMargins(0, 0, 0, 0);
  lblGL_ = new QLabel(levelRow);
  lblGL_->setObjectName(QStringLiteral("lblGL"));
  txtGL_ = new QLineEdit(levelRow);
  txtGL_->setObjectName(QStringLiteral("txtGL"));
  levelLayout->addWidget(lblGL_);
  levelLayout->addWidget(txtGL_);
  spPart->layout()->addWidget(levelRow);
  cmbSpPart_ = new QComboBox(spPart);
  cmbSpPart_->setObjectName(QStringLiteral("cmbSpPart"));
  // A hidden twin of cmbSpPart_ that holds the kind code of each entry at the same index. Both
  // must be filled and cleared together, or the index copied between them points at the wrong
  // code.
  cmbSpCk_ = new QComboBox(spPart);
  cmbSpCk_->setObjectName(QStringLiteral("cmbSpCk"));
  cmbSpCk_->hide();
  spPart->layout()->addWidget(cmbSpPart_);
  spPart->layout()->addWidget(cmbSpCk_);
  connect(cmbSpPart_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Index -1 comes when the combo loses its current entry, for example on clear(), and is not a
    // choice.
    if (applying_ || index < 0) return;
    cmbSpCk_->setCurrentIndex(index);
    frame_.chgFrameOption(model::kChangeSection, index);
  });

  // Wall openings: fittings or sizes.
  QGroupBox* fits = group(FrameGroup::FitsPart, "frmFitsPart", "開口部（壁)");
  radio(fits, QStringLiteral("optFitsType"), 0, QStringLiteral("建具"), 0);
  radio(fits, QStringLiteral("optFitsType"), 1, QStringLiteral("寸法"), 0);
  cmbOfitsPart_ = new QComboBox(fits);
  cmbOfitsPart_->setObjectName(QStringLiteral("cmbOfitsPart"));
  fits->layout()->addWidget(cmbOfitsPart_);
  connect(cmbOfitsPart_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!applying_ && index >= 0) frame_.chgFrameOption(model::kChangeSection, index);
  });
  auto* sizeRow = new QWidget(fits);
  auto* sizeLayout = new QHBoxLayout(sizeRow);
  sizeLayout->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 2; ++i) {
    txtFitsSize_[i] = new QLineEdit(sizeRow);
    txtFitsSize_[i]->setObjectName(ui::indexedName(QStringLiteral("txtFitsSize"), i));
    sizeLayout->addWidget(txtFitsSize_[i]);
    if (i == 0) {
      fitsTimes_ = new QLabel(QStringLiteral("Ｘ"), sizeRow);
      sizeLayout->addWidget(fitsTimes_);
    }
    // The slot reads both boxes and the confirm button, which do not all exist yet at this point.
    // That holds because no text is set until they do. textChanged also fires for setText, so
    // sizes filled in by setSpListCombo update the button too.
    connect(txtFitsSize_[i], &QLineEdit::textChanged, this, [this] { enableFitsControls(); });
  }
  fits->layout()->addWidget(sizeRow);
  fitsOk_ = new QPushButton(QStringLiteral("確定"), fits);
  fitsOk_->setObjectName(QStringLiteral("cmdFsizeOk"));
  fits->layout()->addWidget(fitsOk_);
  // The first argument tells the model which sizes these are: false here for the wall opening,
  // true for the slab opening's button.
  connect(fitsOk_, &QPushButton::clicked, this,
          [this] { frame_.confirmSizes(false, sizeOf(txtFitsSize_[0]), sizeOf(txtFitsSize_[1])); });
  // toggled is used and not clicked, so that a type ticked by apply also switches the controls.
  for (int i = 0; i < 2; ++i)
    connect(option(ui::indexedName(QStringLiteral("optFitsType"), i)), &QAbstractButton::toggled, this,
            [this] { enableFitsControls(); });
  // Neither type is ticked yet, so this leaves the list enabled and the size boxes and their
  // button disabled.
  enableFitsControls();

  // Slab openings: the position (floor openings) and sizes.
  QGroupBox* open = group(FrameGroup::OpenPart, "frmOpenPart", "開口部（床/耐圧版)");
  auto* posi = new QGroupBox(QStringLiteral("配置位置"), open);
  posi->setObjectName(QStringLiteral("frmOpPosi"));
  auto* posiGrid = new QGridLayout(posi);
  for (int i = 0; i < 9; ++i) {
    // Made without radio() because the grid needs a row and a column, so the entry in options_ is
    // written by hand. No click is reported; the position is read on demand.
    auto* r = new QRadioButton(QString::number(i + 1), posi);
    r->setObjectName(ui::indexedName(QStringLiteral("optFop"), i));
    options_[r->objectName()] = r;
    // The rows run upwards, as on a numeric keypad: i = 0 (caption 1) goes to row 2, column 0, and
    // i = 8 (caption 9) to row 0, column 2.
    posiGrid->addWidget(r, 2 - i / 3, i % 3);
  }
  opPosi_ = posi;
  open->layout()->addWidget(posi);
  for (int i = 0; i < 2; ++i) {
    txtOpnSize_[i] = new QLineEdit(open);
    txtOpnSize_[i]->setObjectName(ui::indexedName(QStringLiteral("txtOpnSize"), i));
    open->layout()->addWidget(txtOpnSize_[i]);
  }
  auto* openOk = new QPushButton(QStringLiteral("確定"), open);
  openOk->setObjectName(QStringLiteral("cmdSizeOK"));
  open->layout()->addWidget(openOk);
  // This button is not tied to the text of the boxes, so a click can pass 0 for a box that is
  // empty or unreadable.
  connect(openOk, &QPushButton::clicked, this,
          [this] { frame_.confirmSizes(true, sizeOf(txtOpnSize_[0]), sizeOf(txtOpnSize_[1])); });

  QGroupBox* types = group(FrameGroup::SpTypeSet, "frmSpTypeSet", "対象部位");
  // The order differs from the check boxes of the next frame: "連続基礎" is index 10 here and 2 there.
  // An index of one array must not be used for the other.
  const char* spTypes[] = {"全部位", "独立基礎", "礎版", "柱", "梁", "床", "壁", "壁開口", "礎版開口", "床開口",
                           "連続基礎", "ﾊﾟﾗﾍﾟｯﾄ", "階段", "ｽﾘｰﾌﾞ"};
  for (int i = 0; i < 14; ++i) radio(types, QStringLiteral("optSpType"), i, QString::fromUtf8(spTypes[i]), 3);
  QGroupBox* checks = group(FrameGroup::SpTypeCheck, "frmSpTypeCheck", "対象部位");
  const char* checkTypes[] = {"全部位", "独立基礎", "連続基礎", "礎版", "柱", "梁", "床", "壁", "階段", "ﾊﾟﾗﾍﾟｯﾄ",
                              "礎版開口", "床開口", "壁開口", "スリーブ"};
  for (int i = 0; i < 14; ++i) {
    auto* c = new QCheckBox(QString::fromUtf8(checkTypes[i]), checks);
    c->setObjectName(ui::indexedName(QStringLiteral("chkSpType"), i));
    options_[c->objectName()] = c;
    checks->layout()->addWidget(c);
    // A kind clears "全部位"; "全部位" ticked clears the kinds.
    connect(c, &QCheckBox::toggled, this, [this, i](bool on) {
      // Only a tick acts on the other boxes. Unticking leaves them alone, so all fourteen can end
      // up clear.
      if (tickingKinds_ || !on) return;
      tickingKinds_ = true;
      // Ticking box 4 clears box 0 and keeps the other kinds; ticking box 0 clears boxes 1 to 13.
      for (int k = 0; k < 14; ++k)
        if (QAbstractButton* b = option(ui::indexedName(QStringLiteral("chkSpType"), k)); b && (i == 0 ? k != 0 : k == 0))
          b->setChecked(false);
      tickingKinds_ = false;
    });
  }
  QGroupBox* frmSet = group(FrameGroup::TwoSpFrmSet, "frm2SpFrmSet", "面セット(梁 壁)");
  const char* frmSets[] = {"柱(上左）", "柱(下右)", "通り芯", "柱(芯)", "梁(上左)", "梁(芯)", "梁(下右)"};
  for (int i = 0; i < 7; ++i) radio(frmSet, QStringLiteral("optFrmSet"), i, QString::fromUtf8(frmSets[i]), 6);
  QGroupBox* twoPt = group(FrameGroup::TwoPtSpEdit, "frm2ptSpEdit", "包絡");
  // The indexes are those of the same captions in optSpType, hence the gaps. apply walks the same
  // four numbers, so a new span has to be added in both places.
  const std::pair<int, const char*> spans[] = {{4, "梁"}, {6, "壁"}, {10, "連続基礎"}, {11, "ﾊﾟﾗﾍﾟｯﾄ"}};
  for (const auto& [i, caption] : spans) radio(twoPt, QStringLiteral("opt2ptSpSpart"), i, QString::fromUtf8(caption), 4);
  // The direction has its own box so that choosing it does not untick the member kind above.
  auto* dir = new QGroupBox(QStringLiteral("優先方向"), twoPt);
  new QVBoxLayout(dir);
  radio(dir, QStringLiteral("opt2ptSpDir"), 0, QStringLiteral("X方向"), 5);
  radio(dir, QStringLiteral("opt2ptSpDir"), 1, QStringLiteral("Y方向"), 5);
  twoPt->layout()->addWidget(dir);
  QGroupBox* soil = group(FrameGroup::SoilSpType, "frmSoilSpType", "土工事/対象部位");
  const char* soilTypes[] = {"全部位", "独立基礎", "連続基礎", "基礎大梁", "基礎小梁", "すきとり",
                             "床",     "礎版",     "断面図",   "総掘",     "山留線"};
  for (int i = 0; i < 11; ++i) radio(soil, QStringLiteral("optSoilSpType"), i, QString::fromUtf8(soilTypes[i]), 7);
  QGroupBox* root = group(FrameGroup::SoilAllRoot, "frmSoilAllRoot", "総掘配置");
  const char* roots[] = {"自由", "オフセット", "フリーハンド"};
  for (int i = 0; i < 3; ++i) radio(root, QStringLiteral("optSoilAlRt"), i, QString::fromUtf8(roots[i]), -1);
  // The outline commands start in free input; the frame shows that mode ticked from the first.
  option(ui::indexedName(QStringLiteral("optSoilAlRt"), 0))->setChecked(true);
  // The window made this frame, so it has not passed through group() and is hidden here.
  spPart->hide();
}

// Called after each toggle of the type, each edit of a size box and once at construction, so it
// derives everything from the widgets and keeps no state.
void PlacementFrames::enableFitsControls() {
  // 建具 takes the fitting from the list; 寸法 takes the two sizes, confirmed only while both are
  // whole sizes of at least 1.
  const QAbstractButton* bySize = option(ui::indexedName(QStringLiteral("optFitsType"), 1));
  const bool sizes = bySize && bySize->isChecked();
  cmbOfitsPart_->setEnabled(!sizes);
  for (QLineEdit* box : txtFitsSize_) box->setEnabled(sizes);
  fitsTimes_->setEnabled(sizes);
  // 900 and 2100 enable the button; 900 and 0.5, or 900 and an empty box, do not.
  fitsOk_->setEnabled(sizes && sizeOf(txtFitsSize_[0]) >= 1 && sizeOf(txtFitsSize_[1]) >= 1);
}

// kKinds follows the captions of the check boxes shifted by one, because box 0 has no kind: box 2
// ("連続基礎") gives kKinds[1], kAreaFoundation. Captions and kinds have to change together. With no
// box ticked the result is empty, which differs from {0}.
std::vector<int> PlacementFrames::checkedSpKinds() const {
  // The member kinds of boxes 1 to 13.
  constexpr int kKinds[] = {mm::kFoundation, mm::kAreaFoundation, mm::kBaseFloor, mm::kPillar, mm::kBeam,
                            mm::kFloor, mm::kWall, mm::kStairs, mm::kParapet, mm::kOpenBaseFloor,
                            mm::kOpenFloor, mm::kOpenWallSize, mm::kSleeve};
  std::vector<int> out;
  for (int i = 0; i < 14; ++i) {
    const QAbstractButton* b = option(ui::indexedName(QStringLiteral("chkSpType"), i));
    if (!b || !b->isChecked()) continue;
    if (i == 0) return {0};
    out.push_back(kKinds[i - 1]);
  }
  return out;
}

// Gives nullptr for a group without a box, which apply relies on when the view shows no frame.
QGroupBox* PlacementFrames::frame(FrameGroup group) const {
  const auto it = frames_.find(group);
  return it == frames_.end() ? nullptr : it->second;
}

QAbstractButton* PlacementFrames::option(const QString& indexedName) const {
  const auto it = options_.find(indexedName);
  return it == options_.end() ? nullptr : it->second;
}

// The model is asked first because setSpListCombo works from its current frame. Without a current
// floor the height passed is 0. A view that shows no frame hides every box and leaves the lists as
// they were.
void PlacementFrames::setPutFrame(int code, int runningCommand) {
  const model::start::FloorInf* floor = context_.currentFloor();
  const auto& v = frame_.setPutFrame(code, context_.sysMode, runningCommand, floor ? floor->height : 0,
                                     context_.dispSet.fsLevel);
  apply(v);
  if (v.shown != FrameGroup::None) setSpListCombo();
}

void PlacementFrames::apply(const model::FrameView& v) {
  // The flag is cleared by hand at the end, so an early return added in between would leave the
  // user's choices ignored.
  applying_ = true;
  for (auto& [group, box] : frames_) box->setVisible(group == v.shown);
  // An empty caption keeps the title the box had before.
  if (QGroupBox* box = frame(v.shown); box && !v.caption.empty()) box->setTitle(qt(v.caption));
  // A button is ticked here but not unticked: the exclusive set does that when another is ticked.
  // A chosen value of -1 matches no index, so the earlier tick stays. A null caption leaves the
  // text alone.
  auto set = [this](const QString& array, int index, bool visible, const std::string* caption, bool chosen) {
    QAbstractButton* b = option(ui::indexedName(array, index));
    if (!b) return;
    b->setVisible(visible);
    if (caption) b->setText(qt(*caption));
    if (chosen) b->setChecked(true);
  };
  for (int i = 0; i < 4; ++i) set(QStringLiteral("optSpPutType"), i, v.putType[i], &v.putTypeCaption[i], v.putTypeChosen == i);
  for (int i = 0; i < 7; ++i)
    set(QStringLiteral("optSp2PutType"), i, v.put2Type[i], &v.put2TypeCaption[i], v.put2TypeChosen == i);
  adFrmSet_->setVisible(v.faces);
  // The first four faces stay visible whenever the box does; this loop switches just the three
  // beam faces, 4 to 6.
  for (int i = 4; i < 7; ++i) set(QStringLiteral("optAdFrmSet"), i, v.beamFaces, nullptr, false);
  lblGL_->parentWidget()->setVisible(v.level);
  lblGL_->setText(qt(v.levelCaption));
  // While the row is hidden the box keeps its text, so a typed level is not overwritten by a view
  // without one.
  if (v.level) txtGL_->setText(qt(v.levelValue));
  for (int i = 0; i < 2; ++i) set(QStringLiteral("optFitsType"), i, true, nullptr, v.fitsTypeChosen == i);
  opPosi_->setVisible(v.openingPosition);
  for (int i = 0; i < 14; ++i) set(QStringLiteral("optSpType"), i, v.spType[i], nullptr, v.spTypeChosen == i);
  // The tick runs the box's toggled handler, which does not look at applying_: ticking box 0
  // clears the kinds, and ticking a kind clears box 0.
  if (v.spTypeChecked >= 0)
    if (QAbstractButton* b = option(ui::indexedName(QStringLiteral("chkSpType"), v.spTypeChecked))) b->setChecked(true);
  for (int i = 0; i < 7; ++i) set(QStringLiteral("optFrmSet"), i, true, nullptr, v.frmSetChosen == i);
  for (const int i : {4, 6, 10, 11}) set(QStringLiteral("opt2ptSpSpart"), i, true, nullptr, v.twoPtSpartChosen == i);
  for (int i = 0; i < 2; ++i) set(QStringLiteral("opt2ptSpDir"), i, true, nullptr, v.twoPtDirChosen == i);
  for (int i = 0; i < 11; ++i) set(QStringLiteral("optSoilSpType"), i, v.soilSpType[i], nullptr, v.soilSpTypeChosen == i);
  set(QStringLiteral("optSoilAlRt"), 2, v.soilAllRootFree, nullptr, false);
  applying_ = false;
}

void PlacementFrames::setSpListCombo() {
  // Adding the first item to an empty combo makes it current and emits currentIndexChanged.
  // Without the flag, filling the list would report row 0 to the model as the user's choice and
  // replace the remembered one.
  applying_ = true;
  cmbSpPart_->clear();
  cmbSpCk_->clear();
  cmbOfitsPart_->clear();
  // Member kinds are one above the frame codes: frame 0 is kind 1. With no frame (-1) the kind is
  // 0 and the combos stay empty. Wall openings by size and slab openings have no section list and
  // skip this block too.
  const int kind = frame_.currentFrame() + 1;
  if (frame_.currentFrame() >= 0 && kind <= mm::kSleeve && kind != mm::kOpenWallSize && !mm::isSlabOpening(kind)) {
    const auto shown = model::shownEntries(context_.data, kind, context_.curFlr);
    if (kind == mm::kOpenWallFits) {
      for (const auto& e : shown) cmbOfitsPart_->addItem(qt(e.text));
      frame_.setListStart(0);
      if (!shown.empty())
        cmbOfitsPart_->setCurrentIndex(
            model::choiceInRange(frame_.sectionChoice(mm::kOpenWallFits), static_cast<int>(shown.size())));
      const auto sizes = frame_.wallOpeningSizes();
      for (int i = 0; i < 2; ++i) txtFitsSize_[i]->setText(sizeBoxText(sizes[i]));
    } else {
      for (const auto& e : shown) {
        cmbSpPart_->addItem(qt(e.text));
        cmbSpCk_->addItem(qt(e.kindCode));
      }
      // With nothing to show, the combos have no current entry and the model's list start is not
      // touched.
      if (!shown.empty()) {
        // Rows count from 0, while the first entry shown has its own index in the full list; the
        // model gets that index as the start.
        frame_.setListStart(shown.front().listIndex);
        // A choice beyond the entries now shown (the lists were read again) takes the first.
        const int at = model::choiceInRange(frame_.sectionChoice(kind), static_cast<int>(shown.size()));
        cmbSpPart_->setCurrentIndex(at);
        // Set by hand because the handler that normally copies the index returns early while
        // applying_ is set.
        cmbSpCk_->setCurrentIndex(at);
      }
    }
  }
  // Tested outside the block above, which excludes these kinds.
  if (mm::isSlabOpening(kind)) {
    const auto sizes = frame_.slabOpeningSizes();
    for (int i = 0; i < 2; ++i) txtOpnSize_[i]->setText(sizeBoxText(sizes[i]));
  }
  applying_ = false;
}

// A kind without size boxes gives {0, 0}, the same answer as refused sizes. The call can change a
// box: with 900 and "abc" the second box is set to "0" and the result is {0, 0}, while 900 and
// 2100 come back as they are.
std::array<double, 2> PlacementFrames::openSizes(int kind) {
  QLineEdit* const* boxes = kind == mm::kOpenWallSize ? txtFitsSize_ : mm::isSlabOpening(kind) ? txtOpnSize_ : nullptr;
  if (!boxes || !boxes[0] || !boxes[1]) return {0, 0};
  // An empty box refuses the sizes before either box is touched: the other keeps what was typed.
  if (boxes[0]->text().trimmed().isEmpty() || boxes[1]->text().trimmed().isEmpty()) return {0, 0};
  std::array<double, 2> sizes{};
  for (int i = 0; i < 2; ++i) {
    bool ok = false;
    const double v = boxes[i]->text().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) boxes[i]->setText(QStringLiteral("0"));
    sizes[static_cast<std::size_t>(i)] = ok && std::isfinite(v) ? v : 0;
  }
  // One size below 1 refuses the pair, so a caller does not get half an opening.
  if (sizes[0] < 1 || sizes[1] < 1) return {0, 0};
  return sizes;
}

// The combos hold entries of the current frame's kind alone, so another kind cannot be answered
// from them. The entry is found by its text and not by its row.
std::optional<int> PlacementFrames::getSpListIdx(int kind) const {
  if (kind != frame_.currentFrame() + 1) return std::nullopt;
  const QString text = (kind == mm::kOpenWallFits ? cmbOfitsPart_ : cmbSpPart_)->currentText();
  return model::spListIdx(context_.data, kind, context_.curFlr, text.toStdString());
}

// The closures hold window and its placement frame by reference, so both must outlive frame. They
// read at the moment of the call, so a command gets what the boxes hold then.
void connectPlaceFrame(frmmain& window, commands::place::FunctionPlaceFrame& frame) {
  model::PlacementFrame& state = window.placementFrame();
  // The first checked option of an array; -1 when none is or the frames are not made yet.
  const auto checked = [&window](const char* array, int count) {
    for (int i = 0; i < count; ++i)
      if (window.frameOptionChecked(ui::indexedName(QString::fromUtf8(array), i))) return i;
    return -1;
  };
  frame.show = [&window](int kind) { window.setPutFrame(kind); };
  // A command sees -1 where getSpListIdx finds no entry.
  frame.list = [&window](int kind) { return window.getSpListIdx(kind).value_or(-1); };
  frame.level = [&window] { return window.placementFrames()->levelBox()->text().toStdString(); };
  // getPutType answers through its second argument; type starts at 0 for the case that it writes
  // nothing.
  frame.type = [&state](int kind) {
    int type = 0;
    state.getPutType(kind, type);
    return type;
  };
  frame.face = [checked] { return checked("optAdFrmSet", 7); };
  // Before the frames are made the answer is {0, 0}, which a command cannot tell from refused
  // sizes.
  frame.sizes = [&window](int kind) {
    return window.placementFrames() ? window.placementFrames()->openSizes(kind) : std::array<double, 2>{0, 0};
  };
  frame.position = [checked] { return checked("optFop", 9); };
  frame.spType = [&state] { return state.spTypeChoice(); };
  frame.keepDeleteType = [&state] { state.saveSpTypeOpt(false, 76); };
  frame.envelope = [&state] { return std::array<int, 2>{state.twoPointSpart(), state.twoPointDirection()}; };
  frame.frmSet = [&state] { return state.frmSetType(); };
  frame.pending = [&state](int index) { state.setPendingSpType(index); };
  // Before the frames are made the answer is {0}, the same as "全部位" ticked.
  frame.spChecks = [&window] {
    return window.placementFrames() ? window.placementFrames()->checkedSpKinds() : std::vector<int>{0};
  };
}

}  // namespace planeditor::shell
