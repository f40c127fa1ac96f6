#include "planeditor/properties/earthwork/screens/soil_screens.h"

#include "planeditor/properties/screens/qt_text.h"
#include "planeditor/properties/earthwork/screens/soil_colour_screen.h"

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "planeditor/calc/earthwork/all_root_calc.h"
#include "planeditor/calc/earthwork/plow_quantity.h"
#include "planeditor/model/earthwork/soil_build.h"
#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/member/group_names.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/earthwork/soil_standards.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "planeditor/properties/earthwork/soil_preview.h"
#include "planeditor/properties/earthwork/soil_quantities.h"
#include "planeditor/properties/screens/property_screen.h"
#include "planeditor/properties/screens/thickening_grid.h"
#include "platform/cad/document.h"
#include "platform/cad/view/drawing_view.h"
#include "platform/cad/element.h"
#include "ui/grid/grid.h"
#include "ui/input/box_wrappers.h"
#include "ui/input/text_box.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace planeditor::properties::earthwork::screens {

namespace sw = model::earthwork;
using F = SoilField;

namespace {

using planeditor::properties::screens::qt;
using planeditor::properties::screens::BoxKind;
using planeditor::properties::screens::ScreenBlock;
using planeditor::properties::screens::ScreenBox;

// A number as plain text: up to 15 significant digits, no trailing zeros.
QString plain(double v) { return QString::number(v, 'g', 15); }

// The object name of a field's box by kind.
const char* boxName(int kind, F f) {
  switch (f) {
    case F::Depth:
      return sw::isSoilAllRootKind(kind) ? "txtDeep"
             : sw::isSoilSlab(kind)      ? "txtGL"
                                         : "txtGLval";
    case F::Margin1: return "txtOut(0)";
    case F::Margin2: return "txtOut(1)";
    case F::Margin3: return "txtOut(2)";
    case F::Margin4: return "txtOut(3)";
    case F::Conc: return "txtConThick";
    case F::Gravel: return "txtGrvThick";
    case F::Over: return kind == sw::kSoilBaseFloor ? "txtOverVal" : "txtOver";
    case F::Finish: return "txtFinThick";
    case F::PileDia: return "txtPalingDia";
    case F::PileCount: return "txtPalNum";
    case F::AllRoot: return "txtAlRtVal";
    case F::WallMark: return "txtWlMark";
    case F::RupFlag: return "RupCheck";
    case F::RupHeight: return "RupTA";
    case F::RupDehaba: return "RupDE";
    case F::RupYohaba: return "RupYO";
    case F::RupX: return "RupX";
    case F::RupY: return "RupY";
    case F::HenkeiFlag: return "RupHE";
    case F::RetainQty: return "chkCalc";
    case F::RetainName: return "txtCalcName";
    case F::EmptyVolume: return "chkm3";
    case F::Height: return "txtHeight";
    case F::GravExist: return "ckGravExist";
    default: return "";
  }
}

// The caption of a box by kind.
const char* captionOf(int kind, F f) {
  switch (f) {
    case F::Depth:
      return sw::isSoilFootingRoot(kind)                            ? "・ＧＬ－基礎下"
             : sw::isSoilBeamRoot(kind)                             ? "・ＧＬ－梁天端"
             : kind == sw::kSoilPlow || sw::isSoilSlab(kind)        ? "・ＧＬ－床天端"
             : kind == sw::kSoilRetainingLine                       ? "・山留高さ"
                                                                    : "・根切り深さ";
    case F::Margin1: return "①";
    case F::Margin2: return "②";
    case F::Margin3: return "③";
    case F::Margin4: return "④";
    case F::Conc: return "・捨ｺﾝｸﾘｰﾄ厚";
    case F::Gravel: return "・砂利地業厚";
    case F::Over: return "・出幅";
    case F::Finish: return "・仕上厚";
    case F::PileDia: return "・杭径";
    case F::PileCount: return "・杭本数";
    case F::AllRoot: return sw::isSoilBeamRoot(kind) ? "・総掘－梁下" : "・総掘－基礎下";
    case F::WallMark: return "・壁記号";
    // The rubble fields in their frame "ラップルコンクリート".
    case F::RupFlag: return "計算する";
    case F::RupHeight: return "高さ";
    case F::RupDehaba: return "出幅";
    case F::RupYohaba: return "掘削余幅";
    case F::RupX: return "Ｘ";
    case F::RupY: return "Ｙ";
    case F::HenkeiFlag: return "変形基礎は外周面積を掘削数量とする";
    case F::RetainQty: return "山留め数量を計上する";
    case F::RetainName: return "名称:";
    case F::EmptyVolume: return "根切り数量ではなく、空m3で計上する";
    case F::GravExist: return "地業不要";
    case F::Height: return "・高さ";
    default: return "";
  }
}

// The title of the fields frame by kind.
const char* fieldsTitle(int partKind, int kind) {
  return partKind == sw::kSoilRetainingLine ? "山留線情報"
         : kind == sw::kSoilAllRoot         ? "総掘情報"
         : kind == sw::kSoilBaseFloor       ? "礎版情報"
         : kind == sw::kSoilFloor           ? "地業情報"
         : kind == sw::kSoilPlow            ? "すきとり・地業情報"
                                            : "根切り・地業情報";
}

constexpr int kFieldsBlock = 1, kSumsBlock = 2;

// The frames of a screen kind in the page's grid: the fields frame (block 1) down the left over
// every row; down the right, as the kind has them, the adjustment grid, the colours, the
// quantities (block 2) and the preview; a beam root's beam frame at the far right over every row.
// The numbers of the frames it has not are 0.
struct SoilFrames {
  std::vector<ScreenBlock> blocks;
  int rows = 0;
  int adjust = 0, colours = 0, beam = 0, rubble = 0, footing = 0;
  int mark = 0, level = 0;  // the floor's frames of its mark and of its GL
  int previewRow = -1;
};

// The rubble concrete's fields, in a frame of their own on a footing root's screen.
bool rubbleField(F f) { return f >= F::RupFlag && f <= F::HenkeiFlag; }

SoilFrames soilFrames(int partKind, int kind) {
  SoilFrames f;
  if (kind == sw::kSoilFloor) {
    // The floor: its mark and id, its GL and its bedding, one frame below the other; it shows no
    // quantities.
    f.rows = 3;
    f.blocks = {{fieldsTitle(partKind, kind), 0, 2, 0}, {"数量情報", 0, 0, 1},
                {"床記号", 0, 0, 0},                     {"GL-床天端", 0, 1, 0}};
    f.mark = 3, f.level = 4;
    return f;
  }
  const bool hasGrid = sw::isSoilRootOrPlow(kind), hasColours = hasGrid || kind == sw::kSoilAllRoot;
  const bool hasRubble = sw::isSoilFootingRoot(kind);
  const int gridRow = hasGrid ? f.rows++ : -1, colourRow = hasColours ? f.rows++ : -1, sumsRow = f.rows++;
  if (kind == sw::kSoilFootRoot || kind == sw::kSoilAreaFootRoot || sw::isSoilBeamRoot(kind)) f.previewRow = f.rows++;
  f.blocks = {{fieldsTitle(partKind, kind), 0, 0, 0, f.rows, 1}, {"数量情報", 0, sumsRow, 1}};
  const auto add = [&f](const ScreenBlock& b) {
    f.blocks.push_back(b);
    return static_cast<int>(f.blocks.size());
  };
  if (hasGrid) f.adjust = add({"調整数量", 0, gridRow, 1, 1, 1, true});
  if (hasColours) f.colours = add({"色設定", 0, colourRow, 1});
  // A footing root shows its footing over the rubble concrete.
  const bool footingFrame = sw::isSoilFootingRoot(kind);
  if (footingFrame) f.footing = add({kind == sw::kSoilFootRoot ? "独立基礎情報" : "連続基礎情報", 0, 0, 2});
  if (hasRubble) f.rubble = add({"ラップルコンクリート", 0, footingFrame ? 1 : 0, 2, footingFrame ? f.rows - 1 : f.rows, 1});
  if (sw::isSoilBeamRoot(kind)) f.beam = add({"基礎梁情報", 0, 0, 2, f.rows, 1});
  return f;
}

// The units beside the beam's or footing's sizes and the thickening's caption.
std::vector<ui::FaceText> soilTexts(int kind, const SoilFrames& f) {
  if (f.footing && kind == sw::kSoilFootRoot) return {{f.footing, 1, 2, "㎜"}, {f.footing, 2, 2, "㎜"}, {f.footing, 3, 2, "㎜"}};
  if (f.footing) return {{f.footing, 1, 2, "㎜"}, {f.footing, 2, 2, "㎜"}};
  if (!f.beam) return {};
  return {{f.beam, 1, 2, "㎜"}, {f.beam, 2, 2, "㎜"}, {f.beam, 4, 0, "・増打", 3}};
}

// The unit after a field's box: the lengths in millimetres, the piles by number; the rubble
// concrete's boxes stand in their frame without.
const char* unitOf(F f) {
  switch (f) {
    case F::Depth: case F::Margin1: case F::Margin2: case F::Margin3: case F::Margin4: case F::Conc: case F::Gravel:
    case F::Over: case F::Finish: case F::PileDia: case F::AllRoot: case F::Height:
      return "㎜";
    case F::PileCount: return "本";
    default: return "";
  }
}

// What a box of a footing root takes (the others take any text): half-width digits up to its
// length, the continuous footing's end margins with a sign, its wall mark any five half-width
// characters; a beam root's overall excavation five digits; the retaining name at most 40
// characters.
struct BoxRule {
  enum { Any, Digits, Signed, HalfWidth } chars = Any;
  int length = 0;
};
BoxRule boxRule(int kind, F f) {
  if (f == F::RetainName) return {BoxRule::Any, 40};
  // A beam root's overall excavation is the same depth below it as a footing root's: what the
  // box shows is then what the part keeps.
  if (sw::isSoilBeamRoot(kind) && f == F::AllRoot) return {BoxRule::Digits, 5};
  if (!sw::isSoilFootingRoot(kind)) return {};
  switch (f) {
    case F::Depth: case F::AllRoot: case F::Margin1: case F::Margin2: return {BoxRule::Digits, 5};
    case F::Margin3: case F::Margin4:
      return {kind == sw::kSoilAreaFootRoot ? BoxRule::Signed : BoxRule::Digits, 5};
    case F::PileCount: return {BoxRule::Digits, 2};
    case F::WallMark: return {BoxRule::HalfWidth, 5};
    default: return {BoxRule::Digits, 4};
  }
}

// The screen's own controls of the table: the grids, the preview and the labels (the ids, the
// quantities and the beam's figures "-----" until they are filled).
QWidget* makeSoilControl(std::string_view name, QWidget* parent) {
  if (name == "vaConFrm") return new QTableWidget(5, 3, parent);
  if (name == "CADBuilder") return new platform::cad::view::DrawingView(parent);
  if (name == "vasMStrike") return properties::screens::thickeningGrid(parent, false, true);
  if (name == "lblUnit") return new QLabel("単位：ｍ", parent);
  if (name == "lblOutTitle") return new QLabel("・余幅（中心線）", parent);
  if (name == "lblTipNote") return new QLabel("<先端部ありの場合>", parent);
  return new QLabel("-----", parent);
}

// The texts in a box's row of its frame: its caption before it and what stands beside it in its
// cell (its unit).
std::vector<QLabel*> labelsBeside(QWidget* box) {
  std::vector<QLabel*> out;
  auto* grid = box->parentWidget() ? qobject_cast<QGridLayout*>(box->parentWidget()->layout()) : nullptr;
  if (!grid) return out;
  for (int i = 0; i < grid->count(); ++i) {
    QLayoutItem* item = grid->itemAt(i);
    QLayout* cell = item->layout();
    if (item->widget() != box && !(cell && cell->indexOf(box) >= 0)) continue;
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(i, &row, &column, &rows, &columns);
    if (QLayoutItem* before = column > 0 ? grid->itemAtPosition(row, column - 1) : nullptr)
      if (auto* caption = qobject_cast<QLabel*>(before->widget())) out.push_back(caption);
    for (int k = 0; cell && k < cell->count(); ++k)
      if (auto* text = qobject_cast<QLabel*>(cell->itemAt(k)->widget())) out.push_back(text);
    break;
  }
  return out;
}

}  // namespace

std::vector<ScreenBox> soilBoxes(int partKind, int screenKind) {
  std::vector<ScreenBox> boxes;
  const SoilFrames f = soilFrames(partKind, screenKind);
  int row = 0, rubbleRow = 0;
  if (screenKind == sw::kSoilPlow) boxes.push_back({{"lblID", {kFieldsBlock, row++, 1, "・ID"}}, BoxKind::Own});
  if (screenKind == sw::kSoilBaseFloor) {
    boxes.push_back({{"lblFlrMark", {kFieldsBlock, row++, 1, "・礎版記号"}}, BoxKind::Own});
    boxes.push_back({{"lblID", {kFieldsBlock, row++, 1, "ID："}}, BoxKind::Own});
  }
  if (f.mark) {
    boxes.push_back({{"lblFlrMark", {f.mark, 0, 0}}, BoxKind::Own});
    boxes.push_back({{"lblID", {f.mark, 0, 2, "ID："}}, BoxKind::Own});
  }
  if (screenKind == sw::kSoilPlow) {
    boxes.push_back({{"cmbSpList", {kFieldsBlock, row, 1, "・床記号"}}, BoxKind::List});
    boxes.push_back({{"lblRcID1", {kFieldsBlock, row++, 1}}, BoxKind::Own});
    boxes.push_back({{"cmbBflr", {kFieldsBlock, row, 1, "・礎版記号"}}, BoxKind::List});
    boxes.push_back({{"lblRcID0", {kFieldsBlock, row++, 1}}, BoxKind::Own});
  }
  const bool linear = screenKind == sw::kSoilAreaFootRoot || sw::isSoilBeamRoot(screenKind);
  for (F field : soilFieldsOf(screenKind)) {
    const char* name = boxName(partKind, field);
    const bool rubble = f.rubble && rubbleField(field);
    const int block = rubble ? f.rubble : kFieldsBlock;
    int& at = rubble ? rubbleRow : row;
    // The margins under their heading, the ends of a root along a member under its note.
    if (field == F::Margin1) boxes.push_back({{"lblOutTitle", {block, at++, 0, "", 0, 2}}, BoxKind::Own});
    // The overall excavation's figures round its depth.
    if (field == F::Depth && screenKind == sw::kSoilAllRoot) {
      boxes.push_back({{"lblAreaSize", {block, at++, 1, "・面積"}, ui::InCell::Filling, "", "m2"}, BoxKind::Own});
      boxes.push_back({{"lblID", {block, at++, 1, "ID："}}, BoxKind::Own});
      boxes.push_back({{"lblAreaLeng", {block, at++, 1, "・周長"}, ui::InCell::Filling, "", "m"}, BoxKind::Own});
    }
    if (field == F::Depth && f.level) {
      boxes.push_back({{name, {f.level, 0, 0}, ui::InCell::Filling, "", unitOf(field)}, BoxKind::Text});
      continue;
    }
    if (field == F::Margin3 && linear) boxes.push_back({{"lblTipNote", {block, at++, 0, "", 0, 2}}, BoxKind::Own});
    if (field == F::Height)
      boxes.push_back({{name, {kSumsBlock, 0, 0}, ui::InCell::Filling, captionOf(partKind, field), "㎜"}, BoxKind::Text});
    else if (soilCheckField(field))
      boxes.push_back({{name, {block, at++, 0, "", 0, 2}}, BoxKind::Check, {}, captionOf(partKind, field)});
    else {
      // A beam's overall excavation is a depth below it.
      const char* before = field == F::AllRoot && sw::isSoilBeamRoot(screenKind) ? "-" : "";
      boxes.push_back({{name, {block, at++, 1, captionOf(partKind, field)}, ui::InCell::Filling, before,
                        rubble ? "" : unitOf(field)},
                       BoxKind::Text});
    }
    if (field == F::Depth && screenKind == sw::kSoilAllRoot)
      boxes.push_back({{"lblRtNum", {block, at++, 1, "・根切り数量"}, ui::InCell::Filling, "", "m3"}, BoxKind::Own});
  }
  boxes.push_back({{"lblSumVal", {kSumsBlock, 1, 0}}, BoxKind::Own});
  boxes.push_back({{"cmdSum", {kSumsBlock, 2, 0}}, BoxKind::Button, ui::InputType::SignedDecimal, "計算"});
  if (f.adjust) {
    boxes.push_back({{"lblUnit", {f.adjust, 0, 0}}, BoxKind::Own});
    boxes.push_back({{"vaConFrm", {f.adjust, 1, 0}}, BoxKind::Own});
  }
  // The two colours side by side: the frame is their row.
  constexpr auto kButton = ui::InputType::SignedDecimal;  // unused by a button
  if (f.colours) boxes.push_back({{"btnCol(0)", {f.colours, 0, 0}}, BoxKind::Button, kButton, "表示線色"});
  if (f.colours && screenKind != sw::kSoilAllRoot)
    boxes.push_back({{"btnCol(1)", {f.colours, 0, 0}}, BoxKind::Button, kButton, "塗りつぶし色"});
  if (f.previewRow >= 0) boxes.push_back({{"CADBuilder", {0, f.previewRow, 1}}, BoxKind::Own});
  if (f.footing && screenKind == sw::kSoilFootRoot) {
    boxes.push_back({{"lblBsSpinf(0)", {f.footing, 0, 1, "・記号"}}, BoxKind::Own});
    boxes.push_back({{"lblBsSpinf(1)", {f.footing, 1, 1, "・Ｘ方向寸法"}}, BoxKind::Own});
    boxes.push_back({{"lblBsSpinf(2)", {f.footing, 2, 1, "・Ｙ方向寸法"}}, BoxKind::Own});
    boxes.push_back({{"lblBsSpinf(3)", {f.footing, 3, 1, "・高さ"}}, BoxKind::Own});
    boxes.push_back({{"lblID", {f.footing, 4, 1, "ID："}}, BoxKind::Own});
  } else if (f.footing) {
    boxes.push_back({{"lblBsSpinf(0)", {f.footing, 0, 1, "・記号"}}, BoxKind::Own});
    boxes.push_back({{"lblBsSpinf(1)", {f.footing, 1, 1, "・巾"}}, BoxKind::Own});
    boxes.push_back({{"lblBsSpinf(2)", {f.footing, 2, 1, "・高さ"}}, BoxKind::Own});
    boxes.push_back({{"lblID", {f.footing, 3, 1, "ID："}}, BoxKind::Own});
  }
  if (f.beam) {
    boxes.push_back({{"lblBsSpinf(0)", {f.beam, 0, 1, "・記号"}}, BoxKind::Own});
    boxes.push_back({{"lblBsSpinf(1)", {f.beam, 1, 1, "・梁巾"}}, BoxKind::Own});
    boxes.push_back({{"lblBsSpinf(2)", {f.beam, 2, 1, "・梁成"}}, BoxKind::Own});
    boxes.push_back({{"lblID", {f.beam, 3, 1, "ID："}}, BoxKind::Own});
    boxes.push_back({{"vasMStrike", {f.beam, 5, 0, "", 0, 4}}, BoxKind::Own});
  }
  return boxes;
}

SoilEditScreen::SoilEditScreen(model::EditorContext& editor, int partKind, std::function<void()> notify,
                               QWidget* parent)
    : PropertyWindow(qt(soilScreenCaption(partKind)), editor.dispSet.enterKey, parent), editor_(editor),
      partKind_(partKind), notify_(std::move(notify)), form_(soilScreenKind(partKind)),
      sheet_(std::make_unique<platform::cad::Document>()) {
  setObjectName(qt(model::member::SoilScreenRegistry::screenName(partKind)));
  build();
}

// A box that still has the focus reports editingFinished while QWidget's destructor takes the
// focus away, after this object's members are gone: cut the boxes off before that.
SoilEditScreen::~SoilEditScreen() {
  for (const auto& [field, edit] : boxes_) edit->disconnect(this);
  if (grid_ != nullptr) grid_->disconnect(this);
}

void SoilEditScreen::build() {
  const int kind = form_.kind();
  const SoilFrames frames = soilFrames(partKind_, kind);
  auto* page = new QGridLayout;
  body()->addLayout(page);
  const std::vector<ScreenBox> table = soilBoxes(partKind_, kind);
  const auto grids = layOutBoxes(page, frames.blocks, table, soilTexts(kind, frames), makeSoilControl);
  QGridLayout* fieldGrid = grids[kFieldsBlock];
  fieldGrid->setRowStretch(fieldGrid->rowCount(), 1);
  if (frames.rubble) {
    QGridLayout* rubbleGrid = grids[std::size_t(frames.rubble)];
    rubbleGrid->setRowStretch(rubbleGrid->rowCount(), 1);
  }
  QWidget* sums = grids[kSumsBlock]->parentWidget();
  // The part's id (and a slab's mark) in the frame of its kind.
  lblID_ = boxAs<QLabel>("lblID");
  if (sw::isSoilSlab(kind)) lblFlrMark_ = boxAs<QLabel>("lblFlrMark");
  if (kind == sw::kSoilAllRoot) {
    figures_ = {boxAs<QLabel>("lblAreaSize"), boxAs<QLabel>("lblAreaLeng"), boxAs<QLabel>("lblRtNum")};
    sums->hide();  // its figures stand in its frame
  }
  if (kind == sw::kSoilPlow) {
    const char* names[] = {"cmbSpList", "cmbBflr"};
    const char* ids[] = {"lblRcID1", "lblRcID0"};
    for (int k = 0; k < 2; ++k) {
      marks_[k] = boxAs<QComboBox>(names[k]);
      marks_[k]->setMinimumWidth(120);
      markIds_[k] = boxAs<QLabel>(ids[k]);
      connect(marks_[k], &QComboBox::activated, this, [this, k](int item) {
        form_.chooseMark(k == 0 ? SoilMark::Floor : SoilMark::Slab, markItems_[k], item);
        recompute();
      });
    }
  }
  for (F f : soilFieldsOf(kind)) {
    if (soilCheckField(f)) {
      auto* box = boxAs<QCheckBox>(boxName(partKind_, f));
      checks_.emplace_back(f, box);
      // A click settles a box shown grey (the parts of an area differ) to ticked or not.
      connect(box, &QCheckBox::clicked, this, [this, f, box] {
        const bool on = box->checkState() != Qt::Unchecked;
        box->setTristate(false);
        box->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        if (f == F::RupFlag) {
          if (form_.setRubble(on, model::plan_files::planSettings(editor_).plan.soil)) refill();
          return;
        }
        form_.enter(f, on ? "1" : "0");
      });
      continue;
    }
    auto* edit = boxAs<ui::TextBox>(boxName(partKind_, f));
    const BoxRule rule = boxRule(kind, f);
    if (rule.chars == BoxRule::Digits) edit->setFilter(ui::TextBoxEx::filterFor(int(ui::InputType::DigitsOnly)));
    if (rule.chars == BoxRule::Signed)
      edit->setFilter([](QChar c) { return (c >= '0' && c <= '9') || c == '-' || c == '+'; });
    if (rule.chars == BoxRule::HalfWidth)
      edit->setFilter([](QChar c) { return (c >= ' ' && c <= '~') || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F); });
    if (rule.length > 0) edit->setLimit(rule.length);
    if (f == F::Depth && kind == sw::kSoilAllRoot) edit->setSelectAllOnFocus(true);
    if (f >= F::Margin1 && f <= F::Margin4) marginLabels_[std::size_t(int(f) - int(F::Margin1))] = labelsBeside(edit);
    edit->setAlignment(Qt::AlignRight);
    edit->setMinimumWidth(80);
    edit->setMaximumWidth(120);
    boxes_.emplace_back(f, edit);
    connect(edit, &QLineEdit::textEdited, this, [this, f, edit](const QString& t) {
      const std::string shown = form_.enter(f, t.toStdString());
      if (shown != t.toStdString()) edit->setText(qt(shown));
      if (f == F::Conc || f == F::Gravel || (f == F::Depth && form_.kind() != sw::kSoilBaseFloor)) recompute();
    });
    connect(edit, &QLineEdit::editingFinished, this, [this, f, edit] {
      // The slab's figures follow its GL and height once the box is left with a value in it.
      if ((f == F::Depth || f == F::Height) && form_.kind() == sw::kSoilBaseFloor) {
        if (!edit->text().trimmed().isEmpty()) recompute();
        return;
      }
      if (f == F::Depth) leaveDepth();
      else if (f == F::AllRoot) leaveAllRoot();
      else if ((f >= F::Margin1 && f <= F::Margin4) || (f == F::Finish && form_.kind() == sw::kSoilPlow)) recompute();
    });
  }
  if (frames.adjust) {
    grid_ = boxAs<QTableWidget>("vaConFrm");
    grid_->setHorizontalHeaderLabels({"X", "Y", "深さ"});
    grid_->horizontalHeader()->setDefaultSectionSize(70);
    grid_->verticalHeader()->setDefaultSectionSize(22);
    grid_->setFixedSize(260, 140);
    connect(grid_, &QTableWidget::cellChanged, this, [this](int r, int c) {
      if (filling_) return;
      auto* item = grid_->item(r, c);
      const std::string text = item ? item->text().toStdString() : std::string();
      // A refused text gives the cell back its value, a number shows as the cell keeps it.
      form_.enterCell(r, c, text);
      if (item && item->text() != qt(form_.cell(r, c))) {
        filling_ = true;
        item->setText(qt(form_.cell(r, c)));
        filling_ = false;
      }
    });
  }
  if (frames.colours) {
    lineColour_ = boxAs<QPushButton>("btnCol(0)");
    connect(lineColour_, &QPushButton::clicked, this, [this] { chooseLineColour(); });
    fillColour_ = boxAs<QPushButton>("btnCol(1)");
    if (fillColour_) connect(fillColour_, &QPushButton::clicked, this, [this] { chooseFillColour(); });
  }
  lblSum_ = boxAs<QLabel>("lblSumVal");
  cmdSum_ = boxAs<QPushButton>("cmdSum");
  connect(cmdSum_, &QPushButton::clicked, this, [this] { recompute(); });
  // The floor shows no quantities.
  if (kind == sw::kSoilFloor) sums->hide();
  if (frames.previewRow >= 0) {
    // The footing or beam and its excavation as placed, drawn when one part is opened.
    preview_ = boxAs<platform::cad::view::DrawingView>("CADBuilder");
    preview_->setFixedSize(260, 180);
    preview_->setDocument(sheet_.get());
  }
  if (frames.footing) {
    grids[std::size_t(frames.footing)]->parentWidget()->setObjectName("fraFooting");
    const char* info[] = {"lblBsSpinf(0)", "lblBsSpinf(1)", "lblBsSpinf(2)", "lblBsSpinf(3)"};
    for (std::size_t i = 0; i < (kind == sw::kSoilFootRoot ? 4u : 3u); ++i) beamInfo_[i] = boxAs<QLabel>(info[i]);
  }
  if (frames.beam) {
    QGridLayout* beamGrid = grids[std::size_t(frames.beam)];
    beamGrid->parentWidget()->setObjectName("fraBeam");
    const char* info[] = {"lblBsSpinf(0)", "lblBsSpinf(1)", "lblBsSpinf(2)"};
    for (std::size_t i = 0; i < 3; ++i) beamInfo_[i] = boxAs<QLabel>(info[i]);
    // Shown only: the beam's own screen edits its thickening. Every column in view: the frame
    // is as wide as the grid.
    vasMStrike_ = boxAs<ui::Grid>("vasMStrike");
    int width = 0;
    for (int c = 1; c <= vasMStrike_->columnCount(); ++c) width += vasMStrike_->columnWidthPixels(c);
    vasMStrike_->setMinimumWidth(width + 6);
    beamGrid->setColumnStretch(3, 1);
    beamGrid->setRowStretch(6, 1);
  }
  // The right column keeps to the top when the fields frame is the taller.
  if (QWidget* last = preview_ ? static_cast<QWidget*>(preview_) : kind == sw::kSoilFloor ? nullptr : sums) {
    page->setAlignment(last, Qt::AlignTop);
    page->setRowStretch(frames.rows - 1, 1);
  }
  lblBUIREC_ = new QLabel("選択数：", this);
  QHBoxLayout* buttons = addButtons("取消し");
  buttons->insertWidget(0, lblBUIREC_);
  CmdOK->setDefault(enterKey() == 0);
  CmdOK->setAutoDefault(false);
  CmdCancel->setAutoDefault(false);
}

std::optional<sw::SoilSpartInf> SoilEditScreen::read(const std::string& group) const {
  if (group.empty()) return std::nullopt;
  for (const auto no : editor_.soil.groupElements(group)) {
    const auto* e = editor_.soil.element(no);
    if (!e || e->type == platform::cad::ElementType::Group || e->type == platform::cad::ElementType::Fill) continue;
    return sw::readSoilUserArea(editor_.soil, no);
  }
  return std::nullopt;
}

bool SoilEditScreen::SetInitialInf(const std::string& groupName) {
  const auto part = read(groupName);
  if (!part || !form_.openOne(*part)) return false;
  // A root is edited beside the member copy it was made from: without it the part is damaged.
  if (sw::isSoilRoot(form_.kind()) && sw::searchSoilElmNo(editor_.soil, part->memberId, part->memberKind) == 0)
    return false;
  group_ = groupName;
  plowX_ = plowY_ = 0;
  if (form_.kind() == sw::kSoilPlow) {
    const auto els = editor_.soil.groupElements(groupName);
    if (const auto lengths = els.empty() ? std::nullopt
                                         : calc::earthwork::plowPlanLengths(editor_.soil, els.front(), editor_.curFlr)) {
      plowX_ = lengths->first;
      plowY_ = lengths->second;
    }
  }
  drawPreview(*part, groupName);
  return true;
}

void SoilEditScreen::drawPreview(const sw::SoilSpartInf& part, const std::string& groupName) {
  if (preview_) {
    bool drawn = false;
    if (form_.kind() == sw::kSoilFootRoot) {
      const auto footing = soilFootingOf(editor_, part);
      footingAngle_ = footing ? footing->angle : 0;
      drawn = footing && drawFootRootPreview(*sheet_, *footing, part.foot.margins);
    } else if (const auto member = soilBeamOf(editor_, part)) {
      drawn = drawBeamRootPreview(*sheet_, *member,
                                  form_.kind() == sw::kSoilAreaFootRoot ? part.areaFoot.margins : part.beam.margins);
    } else if (const auto footing = soilCurvedFootingOf(editor_, part)) {
      drawn = drawCurvedFootingRootPreview(*sheet_, *footing, part.areaFoot.margins);
    } else if (const auto curved = soilCurvedBeamOf(editor_, part)) {
      drawn = drawCurvedBeamRootPreview(*sheet_, editor_.soil, *curved, groupName);
    }
    // No footing or beam entry: no preview; the screen works without it.
    if (!drawn) sheet_->remove(sheet_->elements());
    // The drawing with a margin round it.
    double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
    const auto take = [&](platform::cad::Point p) {
      x1 = std::min(x1, p.x), y1 = std::min(y1, p.y), x2 = std::max(x2, p.x), y2 = std::max(y2, p.y);
    };
    for (const auto no : sheet_->elements()) {
      const auto* e = sheet_->element(no);
      if (e->type != platform::cad::ElementType::Arc) {
        for (const auto& p : e->points) take(p);
        continue;
      }
      // An arc by points along it, not by its whole circle.
      double end = e->endAngle;
      if (end < e->startAngle) end += 360;
      for (int k = 0; k <= 16; ++k) {
        const double t = (e->startAngle + (end - e->startAngle) * k / 16) * 3.14159265358979323846 / 180;
        take({e->points[0].x + e->radius * std::cos(t), e->points[0].y + e->radius * std::sin(t)});
      }
    }
    if (x2 > x1) {
      const double margin = 0.25 * std::max(x2 - x1, y2 - y1);
      preview_->zoomRect({x1 - margin, y1 - margin}, {x2 + margin, y2 + margin});
    }
    preview_->reDraw();
  }
}

bool SoilEditScreen::SetInitialAreaInf(const std::vector<std::string>& groups) {
  std::vector<sw::SoilSpartInf> parts;
  for (const auto& g : groups)
    if (const auto p = read(g)) parts.push_back(*p);
  group_.clear();
  if (!form_.openArea(parts)) return false;
  // A beam root's area shows the first part's beam and excavation.
  if (sw::isSoilBeamRoot(form_.kind()) && !groups.empty()) drawPreview(parts.front(), groups.front());
  return true;
}

bool SoilEditScreen::GetEditAreaInf(int index) {
  const auto record = form_.areaRecord(index);
  if (!record) return false;
  editor_.spResults.PutSoilEditResult(static_cast<sw::I2>(form_.kind()), model::member::SoilEditInf{*record});
  return true;
}

QLineEdit* SoilEditScreen::box(SoilField f) const {
  for (const auto& [field, edit] : boxes_)
    if (field == f) return edit;
  return nullptr;
}

QCheckBox* SoilEditScreen::check(SoilField f) const {
  for (const auto& [field, box] : checks_)
    if (field == f) return box;
  return nullptr;
}

QString SoilEditScreen::quantityText() const { return lblSum_->text(); }

void SoilEditScreen::fill() {
  refill();
  if (form_.kind() == sw::kSoilFootRoot && !form_.areaMode() && form_.starting().foot.depth < 0)
    ui::messages().show({windowTitle(),
                         QString("GL-基礎下値が不正です。マイナス値は入力できません。\n（現在 GL-基礎下：%1)")
                             .arg(form_.starting().foot.depth),
                         ui::Icon::Information});
  if (focusAllRoot_)
    if (auto* b = box(F::AllRoot)) b->setFocus();
}

void SoilEditScreen::refill() {
  filling_ = true;
  for (const auto& [f, check] : checks_) {
    // Grey where the parts of an area differ; 地業不要 then shows unticked.
    const std::string shown = form_.shown(f);
    const bool grey = form_.areaMode() && !form_.applies(f) && f != F::GravExist;
    check->setTristate(grey);
    check->setCheckState(grey ? Qt::PartiallyChecked : shown == "1" ? Qt::Checked : Qt::Unchecked);
  }
  for (const auto& [f, edit] : boxes_) {
    edit->setText(qt(form_.shown(f)));
    if (f >= F::Margin1 && f <= F::Margin4) {
      // A margin without a box greys its number and unit with it.
      const int i = static_cast<int>(f) - static_cast<int>(F::Margin1);
      edit->setEnabled(!form_.marginDisabled(i));
      for (QLabel* l : marginLabels_[std::size_t(i)]) l->setEnabled(edit->isEnabled());
    }
  }
  if (grid_)
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 3; ++c) grid_->setItem(r, c, new QTableWidgetItem(qt(form_.cell(r, c))));
  filling_ = false;
  if (sw::isSoilBeamRoot(form_.kind()) && form_.areaMode()) {
    // An area of beam roots takes no GL: each keeps its own beam's.
    QLineEdit* gl = box(F::Depth);
    gl->setEnabled(false);
    QPalette grey = gl->palette();
    grey.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
    gl->setPalette(grey);
  }
  if (vasMStrike_) fillBeamFrame();
  else if (sw::isSoilFootingRoot(form_.kind())) fillFootingFrame();
  else lblID_->setText(form_.areaMode() ? QString("-----") : QString::number(form_.starting().id));
  if (lblFlrMark_) lblFlrMark_->setText(qt(form_.slabMark()));
  lblBUIREC_->setText(qt(form_.countLabel()));
  fillMarks();
  showColours();
  cmdSum_->setEnabled(!form_.areaMode());
  recompute();
}

// The mark combos: the storey's floor and footing-slab entries, the item of each mark selected
// (none when the mark is not among them or the parts of an area differ in it).
void SoilEditScreen::fillMarks() {
  if (!marks_[0]) return;
  const int lists[] = {model::member::kFloor, model::member::kBaseFloor};
  for (int k = 0; k < 2; ++k) {
    const auto list = model::member::spSectionList(lists[k]);
    markItems_[k] = soilMarkItems(list ? editor_.data.sections[static_cast<std::size_t>(*list)]
                                       : std::vector<model::start::SectionEntry>{},
                                  editor_.curFlr);
    QSignalBlocker quiet(marks_[k]);
    marks_[k]->clear();
    for (const auto& item : markItems_[k]) marks_[k]->addItem(qt(item.text));
    marks_[k]->setCurrentIndex(form_.markItem(k == 0 ? SoilMark::Floor : SoilMark::Slab, markItems_[k]));
    const auto& p = form_.starting().plow;
    // An area of parts shows no linked id, as it shows no id of its own.
    markIds_[k]->setText(form_.areaMode() ? QString("-----") : QString::number(k == 0 ? p.floorId : p.slabId));
  }
}

// The thickness of the floor and of the footing slab the skimming names (each the first size of
// its entry on the storey); a mark without an entry adds nothing.
double SoilEditScreen::plowSlabThickness(const sw::SoilPlowInf& plow) const {
  double total = 0;
  const auto add = [&](int kind, const std::string& code, const std::string& symbol) {
    int index = -1;
    const auto list = model::member::spSectionList(kind);
    if (code.empty() || symbol.empty() || !list ||
        !model::member::SpListSearch(editor_.data, kind, editor_.curFlr, code, symbol, index) || index < 0)
      return;
    const auto& entries = editor_.data.sections[static_cast<std::size_t>(*list)];
    if (static_cast<std::size_t>(index) < entries.size() && !entries[static_cast<std::size_t>(index)].sizes.empty())
      total += entries[static_cast<std::size_t>(index)].sizes.front();
  };
  add(model::member::kFloor, plow.floorKind, plow.floorSymbol);
  add(model::member::kBaseFloor, plow.slabKind, plow.slabSymbol);
  return total;
}

std::optional<model::member::SpBeamInf> SoilEditScreen::rootBeam() const {
  const auto& e = form_.edited();
  const auto member = e.memberId > 0 ? sw::searchSoilElmNo(editor_.soil, e.memberId, e.memberKind) : 0;
  model::member::SpProperty property;
  model::member::I4 id = 0;
  if (member == 0 || model::member::ReadSpUserArea(editor_.soil, property, model::member::recordFigure(editor_.soil, member),
                                                   model::member::kBeam, id) != 0)
    return std::nullopt;
  return property.current<model::member::SpBeamInf>();
}

// One part: its beam's entry in the section list on the current storey (kind code and symbol),
// its width and depth, the part's id and the beam's thickening. Without a beam or an entry the
// labels keep "-----"; an area of parts is not shown here.
void SoilEditScreen::fillBeamFrame() {
  for (QLabel* l : beamInfo_)
    if (l) l->setText("-----");
  lblID_->setText("-----");
  for (int r = 1; r <= 4; ++r)
    for (int c = properties::screens::kThickeningThick; c <= properties::screens::kThickeningLength; ++c)
      vasMStrike_->setText(r, c, QString());
  if (form_.areaMode()) return;
  const auto beam = rootBeam();
  if (!beam) return;
  int index = -1;
  const auto list = model::member::spSectionList(model::member::kBeam);
  if (!list || !model::member::SpListSearch(editor_.data, model::member::kBeam, editor_.curFlr, beam->Sect.KindCode,
                                            beam->Sect.Symbol, index) ||
      index < 0 || static_cast<std::size_t>(index) >= editor_.data.sections[static_cast<std::size_t>(*list)].size())
    return;
  const auto& sizes = editor_.data.sections[static_cast<std::size_t>(*list)][static_cast<std::size_t>(index)].sizes;
  // "######": whole millimetres, nothing for 0.
  const auto whole = [](double v) {
    const long long n = std::llround(v);
    return n == 0 ? QString() : QString::number(n);
  };
  beamInfo_[0]->setText(qt(beam->Sect.KindCode + beam->Sect.Symbol));
  beamInfo_[1]->setText(whole(sizes.size() > 0 ? sizes[0] : 0));
  beamInfo_[2]->setText(whole(sizes.size() > 1 ? sizes[1] : 0));
  lblID_->setText(QString::number(form_.starting().id));
  properties::screens::showThickening(*vasMStrike_, *beam);
}

// One part: its continuous footing's entry in the section list on the current storey, its mark,
// width and height ("#####0"), and the part's id. Without a footing or an entry the labels keep
// "-----"; an area of parts is not shown here.
void SoilEditScreen::fillFootingFrame() {
  for (QLabel* l : beamInfo_)
    if (l) l->setText("-----");
  lblID_->setText(form_.areaMode() ? QString("-----") : QString::number(form_.starting().id));
  if (form_.areaMode()) return;
  const auto& e = form_.starting();
  if (form_.kind() == sw::kSoilFootRoot) {
    // The isolated footing's mark, X and Y ("######": nothing for 0), the other way round for a
    // footing turned a quarter, and its height with the slope's for a footing of sloped top.
    const auto footing = soilFootingOf(editor_, e);
    if (!footing) return;
    const auto& s = footing->entry.sizes;
    const auto at = [&s](std::size_t i) { return i < s.size() ? s[i] : 0.0; };
    const auto whole = [](double v) {
      const long long n = std::llround(v);
      return n == 0 ? QString() : QString::number(n);
    };
    double x = at(0), y = at(2);
    if (soilFootingTurned(footing->angle)) std::swap(x, y);
    beamInfo_[0]->setText(qt(footing->entry.kindCode + footing->entry.mark));
    beamInfo_[1]->setText(whole(x));
    beamInfo_[2]->setText(whole(y));
    beamInfo_[3]->setText(whole(at(4) + (footing->entry.type == 2 ? at(5) : 0)));
    return;
  }
  const auto member = e.memberId > 0 ? sw::searchSoilElmNo(editor_.soil, e.memberId, e.memberKind) : 0;
  model::member::SpAreaFoundationInf footing;
  model::member::I4 id = 0;
  if (member == 0 || e.memberKind != model::member::kAreaFoundation ||
      model::member::ReadFreshSpUserArea(editor_.soil, member, model::member::kAreaFoundation, id, footing) != 0)
    return;
  int index = -1;
  const auto list = model::member::spSectionList(model::member::kAreaFoundation);
  if (!list ||
      !model::member::SpListSearch(editor_.data, model::member::kAreaFoundation, editor_.curFlr, footing.Sect.KindCode,
                                   footing.Sect.Symbol, index) ||
      index < 0 || static_cast<std::size_t>(index) >= editor_.data.sections[static_cast<std::size_t>(*list)].size())
    return;
  const auto& sizes = editor_.data.sections[static_cast<std::size_t>(*list)][static_cast<std::size_t>(index)].sizes;
  beamInfo_[0]->setText(qt(footing.Sect.KindCode + footing.Sect.Symbol));
  beamInfo_[1]->setText(QString::number(std::llround(sizes.size() > 0 ? sizes[0] : 0)));
  beamInfo_[2]->setText(QString::number(std::llround(sizes.size() > 2 ? sizes[2] : 0)));
}

SoilEditScreen::BeamFigures SoilEditScreen::beamFigures() const {
  BeamFigures out;
  const auto found = rootBeam();
  if (!found) return out;
  const auto& beam = *found;
  out.depth = sw::soilBeamDepth(editor_.data, editor_.curFlr, beam);
  const auto bottom = beamBottomThickening(beam);
  out.bottomText = bottom.text;
  out.bottomInForce = bottom.inForce;
  return out;
}

// The depth the margin question computes margins for: a footing's GL, a beam's bottom.
double SoilEditScreen::marginDepth() const {
  if (!sw::isSoilBeamRoot(form_.kind())) return form_.depthValue();
  const BeamFigures b = beamFigures();
  return beamMarginDepth(b.depth, form_.depthValue(), b.bottomText);
}

void SoilEditScreen::recompute() {
  if (form_.areaMode() || group_.empty()) {
    lblSum_->setText("-----");
    for (QLabel* l : figures_)
      if (l) l->setText("-----");
    return;
  }
  const auto& e = form_.edited();
  const auto& s = form_.starting();
  const QLineEdit* allRootBox = box(F::AllRoot);
  const std::string allRoot = allRootBox ? allRootBox->text().toStdString() : std::string();
  switch (form_.kind()) {
    case sw::kSoilFootRoot: {
      std::array<double, 4> sizes{};
      const auto els = editor_.soil.groupElements(group_);
      if (els.empty() || !sw::makeRootArea(editor_.soil, sw::kSoilFootRoot, els.front(), e.id, {}, sizes)) return;
      // The outline's sizes come X first; a footing turned a quarter shows them the other way.
      const auto q = footRootQuantity(sizes[0], sizes[1], MarginChange{s.foot.margins, e.foot.margins}, footingAngle_,
                                      e.foot, allRoot);
      lblSum_->setText(QString("・根切り長さ（Ｘ） %1 m\n・根切り長さ（Ｙ） %2 m\n・根切り深さ %3 m\n・根切り数量 %4 m3")
                           .arg(qt(formatTwo(q.x)), qt(formatTwo(q.y)), qt(formatTwo(q.depth)), qt(formatTwo(q.volume))));
      return;
    }
    case sw::kSoilBaseFloor: {
      // The slab's sizes and shared volumes as the plan calculation wrote them; no file: 0.
      std::array<double, 4> sizes{};
      const auto els = editor_.soil.groupElements(group_);
      const auto csv = editor_.dataFolder() / (editor_.start.planName + "_礎版.csv");
      if (els.empty() || !sw::makeRootArea(editor_.soil, sw::kSoilBaseFloor, els.front(), e.id, csv, sizes)) return;
      const auto q = slabVoidQuantity(sizes[0], sizes[1], sizes[2], sizes[3], e.slab->Height);
      lblSum_->setText(QString("空ｍ3計算\n・礎版面積 %1 X %2 = %3 m2\n・取合い体積 %4 m3\n（空ｍ3） = %5 m3")
                           .arg(qt(formatOneTwo(sizes[0] / 1000.0)), qt(formatOneTwo(sizes[1] / 1000.0)),
                                qt(formatOneTwo(q.area)), qt(formatOneTwo(q.shared)), qt(formatOneTwo(q.voidVolume))));
      return;
    }
    case sw::kSoilAreaFootRoot:
    case sw::kSoilGirderRoot:
    case sw::kSoilSmallBeamRoot: {
      // The excavation the part's record and member give (a footing or beam on an arc measured
      // along its centre line), not the outline as drawn.
      std::array<double, 2> sizes{};
      if (!sw::linearRootArea(editor_.soil, editor_.data, editor_.curFlr, s, sizes)) return;
      const double width = sizes[0], length = sizes[1];
      RootQuantity q;
      if (form_.kind() == sw::kSoilAreaFootRoot) {
        q = areaFootRootQuantity(width, length, MarginChange{s.areaFoot.margins, e.areaFoot.margins}, e.areaFoot,
                                 allRoot);
      } else {
        const BeamFigures b = beamFigures();
        q = beamRootQuantity(width, length, MarginChange{s.beam.margins, e.beam.margins}, b.depth,
                             b.bottomInForce ? b.bottomText : 0, e.beam, allRoot);
      }
      lblSum_->setText(QString("・根切り幅 %1 m\n・根切り長さ %2 m\n・根切り深さ %3 m\n・根切り数量 %4 m3")
                           .arg(qt(formatTwo(q.x)), qt(formatTwo(q.y)), qt(formatTwo(q.depth)), qt(formatTwo(q.volume))));
      return;
    }
    case sw::kSoilPlow: {
      const auto q = plowQuantity(plowX_, plowY_, plowSlabThickness(e.plow), e.plow);
      lblSum_->setText(QString("・すきとり面積 %1 X %2 = %3 m2\n(取合い面積) - %4 m2\n(面積計) %5 m2\n"
                               "・すきとり厚 %6 m\n・すきとり数量 %7 m3")
                           .arg(plain(q.x), plain(q.y), plain(q.area), plain(q.sharedArea), plain(q.areaTotal),
                                qt(formatOneTwo(q.depth)), plain(q.volume)));
      return;
    }
    case sw::kSoilAllRoot: {
      // The outline's area and perimeter (0 without one), the volume from the area as shown; a
      // retaining line has its length only.
      const auto outline = calc::earthwork::allRootOutline(editor_.soil, group_);
      const auto m = outline ? calc::earthwork::allRootMeasures(*outline) : calc::earthwork::AllRootMeasures{};
      const auto q = allRootQuantity(m.area, e.allRoot.depth);
      const bool line = e.allRoot.retainLine == 1;
      figures_[0]->setText(line ? QString("-----") : qt(formatPlain(q.area)));
      figures_[1]->setText(qt(formatPlain(roundHalfUp(m.perimeter / 1000, 2))));
      figures_[2]->setText(line ? QString("-----") : qt(formatPlain(q.volume)));
      return;
    }
    default: lblSum_->setText("-----");
  }
}

// The margin question; Yes puts the standards' margins for the depth into the boxes. True for Yes.
bool SoilEditScreen::askMargins(const QString& question, double depth) {
  if (ui::messages().show({"余幅変更確認", question, ui::Icon::Question, ui::Buttons::YesNo}) != ui::Answer::Yes)
    return false;
  const auto& stand = model::plan_files::planSettings(editor_).plan.soil;
  sw::SoilMargins m{};
  const auto& t = form_.kind() == sw::kSoilFootRoot       ? form_.edited().foot.thick
                  : form_.kind() == sw::kSoilAreaFootRoot ? form_.edited().areaFoot.thick
                                                          : form_.edited().beam.thick;
  sw::getSoilMarginDef(stand, form_.kind(), depth, m, false, t.concThk, t.grvThk);
  form_.fillMargins(m);
  // Only the margin boxes take the answer; the others keep the text typed in them.
  for (const auto& [f, edit] : boxes_)
    if (f >= F::Margin1 && f <= F::Margin4 && edit->isEnabled()) edit->setText(qt(form_.shown(f)));
  return true;
}

void SoilEditScreen::leaveDepth() {
  const auto* d = box(F::Depth);
  const auto* a = box(F::AllRoot);
  if (!d || !form_.asksOnDepthLeave(d->text().toStdString(), a ? a->text().toStdString() : "0")) return;
  const QString q = sw::isSoilBeamRoot(form_.kind()) ? "[GL-梁天端]変更値に合わせ[余幅]まで変更しますか？"
                                                     : "[GL-基礎下]変更値に合わせ[余幅]まで変更しますか？";
  askMargins(q, marginDepth());
  // A beam root keeps the GL it opened with: the question comes each time the box is left
  // while the GL differs from it.
  if (!sw::isSoilBeamRoot(form_.kind())) form_.acceptDepth();
  recompute();
}

void SoilEditScreen::leaveAllRoot() {
  const auto* a = box(F::AllRoot);
  if (!a || !form_.asksOnAllRootLeave(a->text().toStdString())) return;
  const QString q = sw::isSoilBeamRoot(form_.kind()) ? "[総掘-梁下]変更値に合わせ[余幅]まで変更しますか？"
                                                     : "[総掘-基礎下]変更値に合わせ[余幅]まで変更しますか？";
  const std::string text = a->text().toStdString();
  // Yes takes the text into the part, an emptied box too; No leaves the part's, and an emptied
  // box then asks again the next time it is left.
  if (askMargins(q, soilAllRootDepth(text, marginDepth()))) form_.takeAllRoot(text);
  form_.acceptAllRoot();
  recompute();
}

void SoilEditScreen::chooseLineColour() {
  // The overall excavation chooses its line colour from the continuous footing root's default.
  const int kind = form_.kind() == sw::kSoilAllRoot ? int{sw::kSoilAreaFootRoot} : form_.kind();
  SoilColourScreen screen(kind, form_.lineColour(),
                          [this](int index) { return editor_.soil.paletteColor(index); }, this);
  if (screen.refused()) {
    ui::messages().show({"編集不可能", kSoilColourRefusal, ui::Icon::Exclamation});
    return;
  }
  // A cancel keeps the index shown on the button, and the button counts as used.
  const int index = ui::dialogs()
                        .run<std::optional<int>>(QStringLiteral("frmSoilEditSpColor"),
                                                 [&screen]() -> std::optional<int> {
                                                   if (screen.exec() != QDialog::Accepted) return std::nullopt;
                                                   return screen.chosen();
                                                 })
                        .value_or(form_.lineColour());
  form_.setLineColour(static_cast<sw::I2>(index));
  showColours();
}

void SoilEditScreen::showColours() {
  if (lineColour_) lineColour_->setIcon(soilColourSwatch(editor_.soil.paletteColor(form_.lineColour())));
  if (fillColour_) fillColour_->setIcon(soilColourSwatch(static_cast<std::uint32_t>(form_.fillColour())));
}

void SoilEditScreen::chooseFillColour() {
  const QColor start = QColor::fromRgb(static_cast<QRgb>(form_.fillColour()));
  const QColor use = ui::dialogs()
                         .chooseColourTitled("画面色の設定", start, fillColour_->mapToGlobal(QPoint(0, fillColour_->height())), this)
                         .value_or(start);
  form_.setFillColour(static_cast<sw::I4>(use.rgb() & 0xFFFFFF));
  showColours();
}

void SoilEditScreen::confirm() {
  if (sw::isSoilFootingRoot(form_.kind())) leaveDepth();
  // A cell still being typed in is taken first: F5 reaches the window while the cell's editor
  // keeps the focus, and the editor's text would be lost with the window.
  if (grid_)
    if (QWidget* typing = grid_->indexWidget(grid_->currentIndex())) {
      emit grid_->itemDelegate()->commitData(typing);
      emit grid_->itemDelegate()->closeEditor(typing, QAbstractItemDelegate::NoHint);
    }
  if (grid_ && grid_->currentItem()) form_.enterCell(grid_->currentRow(), grid_->currentColumn(),
                                                      grid_->currentItem()->text().toStdString());
  editor_.spResults.PutSoilEditResult(static_cast<sw::I2>(form_.kind()), model::member::SoilEditInf{form_.posted()});
  gbRet = true;
  if (notify_) notify_();
  accept();
}

void SoilEditScreen::showModal() {
  gbRet = false;
  if (!form_.areaMode() && group_.empty()) return;
  fill();
  exec();
}

void registerSoilScreens(model::EditorContext& editor, QWidget* parent, std::function<void()> notify) {
  for (int kind : {sw::kSoilBaseFloor, sw::kSoilFloor, sw::kSoilFootRoot, sw::kSoilAreaFootRoot, sw::kSoilGirderRoot,
                   sw::kSoilPlow, sw::kSoilAllRoot})
    editor.soilScreens.add(kind, [&editor, parent, notify](int k) {
      return std::make_unique<SoilEditScreen>(editor, k, notify, parent);
    });
}

}  // namespace planeditor::properties::earthwork::screens
