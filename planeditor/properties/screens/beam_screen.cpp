/*
 * Puts together the beam's property screen: the placing page with the two end levels, the page of
 * end types and haunches, and the tabs made by helper objects that share the same BeamForm. Edits
 * here go into the form's working beam as they are made, and showValues fills everything from it.
 * The levels are the exception: they pass through the form's levels texts, which the form may
 * change and the screen then shows again. On OK, check first stores what is still being edited,
 * then lets the form judge the result.
 */
#include "planeditor/properties/screens/beam_screen.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "planeditor/properties/screens/beam_plus_tabs.h"
#include "planeditor/properties/screens/beam_settings_tabs.h"
#include "planeditor/properties/screens/line_offset_frame.h"
#include "planeditor/properties/screens/misc_takeoff_tab.h"
#include "ui/input/box_wrappers.h"
#include "ui/input/text_box.h"
#include "ui/services/message_service.h"
#include "ui/widgets/tab_pages.h"

namespace planeditor::properties::screens {

namespace {

// Kept outside the class so that the value outlasts a single screen; the constructor opens the
// page it gives.
int beamTab = 0;

// 配置情報's level at both ends, before the offsets.
const ScreenBlock kBeamLevelBlocks[] = {{"高低", 0, 0, 0}};
const ScreenBox kBeamLevelBoxes[] = {{{"txtSL0", {1, 1, 1, "左端"}}}, {{"txtSL1", {1, 1, 3, "右端"}}}};
const ui::FaceText kBeamLevelTexts[] = {{1, 0, 0, "ＳＬ±梁天端", 4}, {1, 2, 0, "(Y方向梁は下側が左端)", 4}};

// 端部ﾀｲﾌﾟ: each end's type, its vertical haunch (成) and horizontal one (巾), each with its
// length rule, and the footing beam's bottom difference.
const ScreenBlock kBeamEndBlocks[] = {{"（左端部）", 0, 0, 0}, {"垂直ﾊﾝﾁ", 1, 1, 0, 1, 4}, {"水平ﾊﾝﾁ", 1, 2, 0, 1, 4},
                                      {"（右端部）", 0, 0, 0}, {"垂直ﾊﾝﾁ", 4, 1, 0, 1, 4}, {"水平ﾊﾝﾁ", 4, 2, 0, 1, 4}};
// The constructor builds these names from parts: L or R for the end, then v or h for the haunch,
// then Len or the option's number. Blocks 1 and 4 are the ends, and each holds its two haunch
// blocks, 2 and 3 or 5 and 6.
const ScreenBox kBeamEndBoxes[] = {
    {{"cmbEndSpLType", {1, 0, 0, "", 0, 4}}, BoxKind::List},
    {{"txtHncLv", {2, 0, 1, "ﾊﾝﾁ成"}}},
    {{"optHncLv0", {2, 1, 1, "ﾊﾝﾁ長"}}, BoxKind::Option, {}, "1/4計算"},
    {{"optHncLv1", {2, 2, 1}}, BoxKind::Option, {}, "1/6計算"},
    {{"optHncLv2", {2, 3, 1}}, BoxKind::Option, {}, "長さ"},
    {{"txtHncLvLen", {2, 3, 2}}},
    {{"txtHncLh", {3, 0, 1, "ﾊﾝﾁ巾"}}},
    {{"optHncLh0", {3, 1, 1, "ﾊﾝﾁ長"}}, BoxKind::Option, {}, "1/4計算"},
    {{"optHncLh1", {3, 2, 1}}, BoxKind::Option, {}, "1/6計算"},
    {{"optHncLh2", {3, 3, 1}}, BoxKind::Option, {}, "長さ"},
    {{"txtHncLhLen", {3, 3, 2}}},
    {{"txtBsbmL", {1, 3, 1, "基礎梁底差J"}}},
    {{"cmbEndSpRType", {4, 0, 0, "", 0, 4}}, BoxKind::List},
    {{"txtHncRv", {5, 0, 1, "ﾊﾝﾁ成"}}},
    {{"optHncRv0", {5, 1, 1, "ﾊﾝﾁ長"}}, BoxKind::Option, {}, "1/4計算"},
    {{"optHncRv1", {5, 2, 1}}, BoxKind::Option, {}, "1/6計算"},
    {{"optHncRv2", {5, 3, 1}}, BoxKind::Option, {}, "長さ"},
    {{"txtHncRvLen", {5, 3, 2}}},
    {{"txtHncRh", {6, 0, 1, "ﾊﾝﾁ巾"}}},
    {{"optHncRh0", {6, 1, 1, "ﾊﾝﾁ長"}}, BoxKind::Option, {}, "1/4計算"},
    {{"optHncRh1", {6, 2, 1}}, BoxKind::Option, {}, "1/6計算"},
    {{"optHncRh2", {6, 3, 1}}, BoxKind::Option, {}, "長さ"},
    {{"txtHncRhLen", {6, 3, 2}}},
    {{"txtBsbmR", {4, 3, 1, "基礎梁底差J"}}},
};

// Three options of one choice, checked by index; -1 checks none.
void checkOption(const std::array<QRadioButton*, 3>& options, int index) {
  for (std::size_t i = 0; i < options.size(); ++i) {
    options[i]->setAutoExclusive(false);
    options[i]->setChecked(static_cast<int>(i) == index);
    options[i]->setAutoExclusive(true);
  }
}

}  // namespace

// The pages appear in the order they are added, and settings and plus add theirs while being
// constructed, so moving a line here moves a tab. The current page is chosen only after the last
// one is in, since beamTab may point at any of them.
frmEditSpPbeam::frmEditSpPbeam(FormContext& c, int enterKey, QWidget* parent)
    : LineMemberScreen(std::make_unique<BeamForm>(c), QStringLiteral("梁 プロパティ"), QStringLiteral("梁記号 "), enterKey,
                     parent) {
  addTabs(beamTab);
  QVBoxLayout* pl = nullptr;
  QWidget* place = placePage(pl);
  layOutBoxes(pl, kBeamLevelBlocks, kBeamLevelBoxes, kBeamLevelTexts);
  for (std::size_t i = 0; i < 2; ++i) txtSL[i] = numberAt(indexed("txtSL", i));
  pl->addWidget(shift);
  pl->addStretch(1);
  SSTabInf->addPage(QStringLiteral("配置情報"), place);

  auto* endPage = new QWidget(SSTabInf);
  layOutBoxes(new QHBoxLayout(endPage), kBeamEndBlocks, kBeamEndBoxes);
  const std::string sides[] = {"L", "R"};
  for (int e = 0; e < 2; ++e) {
    EndControls& ec = ends[static_cast<std::size_t>(e)];
    const std::string& side = sides[e];
    ec.type = boxAs<QComboBox>("cmbEndSp" + side + "Type");
    ec.type->addItems({QStringLiteral("　：一般"), QStringLiteral("B：垂直ﾊﾝﾁ"), QStringLiteral("C：水平ﾊﾝﾁ"),
                       QStringLiteral("F：片持梁")});
    // h is 0 for the vertical haunch and 1 for the horizontal one. With the right end and h = 1
    // the tag is "Rh", giving txtHncRh, txtHncRhLen and optHncRh0 to 2.
    for (int h = 0; h < 2; ++h) {
      const std::string tag = side + (h == 0 ? "v" : "h");
      auto*& size = h == 0 ? ec.depth : ec.width;
      auto*& len = h == 0 ? ec.depthLen : ec.widthLen;
      size = numberAt("txtHnc" + tag);
      len = numberAt("txtHnc" + tag + "Len");
      connect(optionGroup("optHnc" + tag, h == 0 ? ec.depthMode : ec.widthMode), &QButtonGroup::idClicked, this,
              [this, e, h](int m) {
                // The haunch is looked up again at each edit, so the handler holds no reference
                // into the record.
                auto& hn = beam().beam().Haunch[static_cast<std::size_t>(e)];
                (h == 0 ? hn.HncVType : hn.HncHType) = static_cast<I2>(m);
              });
      connect(size, &QLineEdit::textChanged, this, [this, e, h](const QString& t) {
        if (showing_) return;
        auto& hn = beam().beam().Haunch[static_cast<std::size_t>(e)];
        (h == 0 ? hn.HncV : hn.HncH) = t.toStdString();
      });
      connect(len, &QLineEdit::textChanged, this, [this, e, h](const QString& t) {
        if (showing_) return;
        auto& hn = beam().beam().Haunch[static_cast<std::size_t>(e)];
        (h == 0 ? hn.HncVLen : hn.HncHLen) = t.toStdString();
      });
    }
    ec.bottom = numberAt("txtBsbm" + side);
    // The item's index is the stored type, so the order of the four items above must not change: 0
    // is 一般 and 3 is 片持梁.
    connect(ec.type, &QComboBox::activated, this,
            [this, e](int t) { beam().beam().EndSpType[static_cast<std::size_t>(e)] = static_cast<I2>(t); });
    connect(ec.bottom, &QLineEdit::textChanged, this, [this, e](const QString& t) {
      if (!showing_) beam().beam().Haunch[static_cast<std::size_t>(e)].Bsbm = t.toStdString();
    });
  }
  SSTabInf->addPage(QStringLiteral("端部ﾀｲﾌﾟ"), endPage);
  settings = new BeamSettingsTabs(beam(), *SSTabInf);
  // Reads the boxes when called, so "自動" works with level texts that are still being typed.
  plus = new BeamPlusTabs(beam(), *SSTabInf, [this] {
    return std::array<std::string, 2>{txtSL[0]->text().toStdString(), txtSL[1]->text().toStdString()};
  });
  zatu = new MiscTakeoffTab(model::member::kBeam, SSTabInf);
  SSTabInf->addPage(QStringLiteral("雑入力"), zatu);
  SSTabInf->setCurrent(beamTab, false);
  addCountLabel();

  for (int i = 0; i < 2; ++i) {
    // Typing in either box may change the right level in the form, so the right box is brought
    // into line at once. showing_ stops that write from coming back in here as another edit. The
    // left box is rewritten only on leaving a box.
    connect(txtSL[static_cast<std::size_t>(i)], &QLineEdit::textChanged, this, [this, i](const QString& t) {
      if (showing_) return;
      beam().setLevel(i, t.toStdString());
      // Only a changed text is written back: writing moves the cursor of the box typed in.
      if (txtSL[1]->text() != qt(beam().levels[1])) {
        showing_ = true;
        txtSL[1]->setText(qt(beam().levels[1]));
        showing_ = false;
      }
    });
    // Qt sends editingFinished on Enter and when the box loses the focus, the point where
    // rewriting its text no longer disturbs the typing.
    connect(txtSL[static_cast<std::size_t>(i)], &QLineEdit::editingFinished, this, [this, i] { leaveLevel(i); });
  }
}

frmEditSpPbeam::~frmEditSpPbeam() = default;

// Lets the form finish the level just left, then shows both again, as the form's answer may differ
// from what was typed.
void frmEditSpPbeam::leaveLevel(int index) {
  beam().leaveLevel(index);
  showing_ = true;
  for (std::size_t i = 0; i < 2; ++i) txtSL[i]->setText(qt(beam().levels[i]));
  showing_ = false;
}

// Doesn't set showing_ itself. The caller must have it set, or each setText would write its text
// back to the record.
void frmEditSpPbeam::showEnds() {
  const auto& b = beam().beam();
  for (std::size_t e = 0; e < 2; ++e) {
    EndControls& ec = ends[e];
    const auto& h = b.Haunch[e];
    // A type outside 0 to 3 shows as no choice and stays in the record until the user picks one.
    ec.type->setCurrentIndex(b.EndSpType[e] >= 0 && b.EndSpType[e] < 4 ? b.EndSpType[e] : -1);
    ec.depth->setText(qt(h.HncV));
    ec.depthLen->setText(qt(h.HncVLen));
    ec.width->setText(qt(h.HncH));
    ec.widthLen->setText(qt(h.HncHLen));
    ec.bottom->setText(qt(h.Bsbm));
    checkOption(ec.depthMode, h.HncVType);
    checkOption(ec.widthMode, h.HncHType);
  }
}

// The flag covers only this class's own boxes. It is cleared before the helper tabs are filled, as
// BeamPlusTabs guards its boxes with a flag of its own.
void frmEditSpPbeam::showValues() {
  auto& f = beam();
  showing_ = true;
  for (std::size_t i = 0; i < 2; ++i) {
    txtSL[i]->setText(qt(f.levels[i]));
  }
  showPlace();
  showEnds();
  showing_ = false;
  settings->showValues();
  plus->showValues();
  showCount();
  zatu->showEntry(f.beam().Zatu, f.areaMode());
}

// Runs on OK. The cells still being typed into have to be stored before confirmChecks, or it would
// judge the values from before the last edit. An empty result means there is no objection.
std::optional<PropertyScreen::Refusal> frmEditSpPbeam::check() {
  auto& f = beam();
  shift->store();
  settings->store();
  plus->store();
  for (std::size_t i = 0; i < 2; ++i) f.levels[i] = txtSL[i]->text().toStdString();
  // In area mode the take-off page is not read back, so the record's Zatu stays as it was.
  if (!f.areaMode()) zatu->store(f.beam().Zatu);
  const auto r = f.confirmChecks();
  showing_ = true;
  // confirmChecks may rewrite the levels. They are shown before the result is looked at, so the
  // boxes agree with the form after a refusal too.
  for (std::size_t i = 0; i < 2; ++i) txtSL[i]->setText(qt(f.levels[i]));
  showing_ = false;
  if (r) return Refusal{qt(r->text), r->titled};
  return std::nullopt;
}

}  // namespace planeditor::properties::screens
