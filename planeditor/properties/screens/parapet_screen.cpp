/*
 * Builds the parapet's property dialog and carries values between its boxes and the form's record.
 * A box writes its field as it is typed in, while the offset frame and the miscellaneous tab are
 * told to store in check(), just before the form's own checks run. showValues() goes the other
 * way, from record to screen, with showing_ raised so that filling a box is not taken for an edit.
 */
#include "planeditor/properties/screens/parapet_screen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "planeditor/properties/screens/misc_takeoff_tab.h"
#include "ui/input/box_wrappers.h"
#include "ui/input/text_box.h"
#include "ui/widgets/tab_pages.h"

namespace planeditor::properties::screens {

namespace {

// Outlives each screen: addTabs() keeps a pointer to it and done() writes the open page back, so
// the next parapet screen starts on that page.
int parapetTab = 0;

const ScreenBlock kParapetValueBlocks[] = {{"", 0, 0, 0}};
// The constructor fetches its boxes by these names through numberAt(), so a rename has to be made
// in both places.
const ScreenBox kParapetValueBoxes[] = {
    {{"txtCorner", {1, 0, 1, "ｺｰﾅｰ補強個所"}}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"txtAfrmNum", {1, 1, 1, "ｱｺﾞ止型枠個所"}}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"txtConSp0", {1, 2, 1, "接続記号（左）"}}, BoxKind::Number, ui::InputType::Printable},
    {{"txtConSp1", {1, 3, 1, "接続記号（右）"}}, BoxKind::Number, ui::InputType::Printable},
    {{"SumKai", {1, 4, 1, "集計階"}}, BoxKind::Number, ui::InputType::CapitalsDigits},
    {{"txtKubun", {1, 5, 1, "躯体区分"}}, BoxKind::Number, ui::InputType::DigitsOnly},
};

}  // namespace

frmEditSpPparapet::frmEditSpPparapet(FormContext& c, int enterKey, QWidget* parent)
    : LineMemberScreen(std::make_unique<ParapetForm>(c), QStringLiteral("パラペット プロパティ"),
                       QStringLiteral("パラペット記号"), enterKey, parent) {
  // Has to come first: it creates SSTabInf, the parent of both pages.
  addTabs(parapetTab);
  auto* page = new QWidget(SSTabInf);
  const auto grids = layOutBoxes(new QGridLayout(page), kParapetValueBlocks, kParapetValueBoxes);
  grids[1]->setColumnStretch(2, 1);
  txtCorner = numberAt("txtCorner");
  txtAfrmNum = numberAt("txtAfrmNum");
  txtConSp = {numberAt("txtConSp0"), numberAt("txtConSp1")};
  SumKai = numberAt("SumKai");
  txtKubun = numberAt("txtKubun");
  shift = new LineOffsetFrame(parapet(), page);
  grids[0]->addWidget(shift, 1, 0);
  grids[0]->setRowStretch(2, 1);
  SSTabInf->addPage(QStringLiteral("拾い情報"), page);
  zatu = new MiscTakeoffTab(model::member::kParapet, SSTabInf);
  SSTabInf->addPage(QStringLiteral("雑入力"), zatu);
  // The remembered index may be that of the second page, so it is applied once both are in.
  SSTabInf->setCurrent(parapetTab, false);
  addCountLabel();
  // A places box holding no number is emptied as it is typed.
  for (auto [box, field] : {std::pair{txtCorner, &model::member::SpParapetInf::Corner},
                            std::pair{txtAfrmNum, &model::member::SpParapetInf::AfrmNum}})
    connect(box, &QLineEdit::textChanged, this, [this, box, field](const QString& t) {
      if (showing_) return;
      const std::string kept = ParapetForm::places(t.toStdString());
      parapet().parapet().*field = kept;
      // setText() runs this handler again with the kept text; that pass ends here once places()
      // returns its input unchanged.
      if (kept != t.toStdString()) box->setText(qt(kept));
    });
  for (std::size_t i = 0; i < 2; ++i)
    connect(txtConSp[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
      if (!showing_) parapet().parapet().ConSp[i] = t.toStdString();
    });
  connect(SumKai, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!showing_) parapet().parapet().SumKai = t.toStdString();
  });
  connect(txtKubun, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!showing_) parapet().parapet().Kubun = t.toStdString();
  });
  // Taken last so that the hint counts every widget; a hint of 480 by 400 gives 560 by 400.
  setFixedSize(sizeHint().expandedTo(QSize(560, 0)));
}

frmEditSpPparapet::~frmEditSpPparapet() = default;

void frmEditSpPparapet::showValues() {
  auto& p = parapet().parapet();
  showing_ = true;
  // places() shapes the display alone: with showing_ up, the record keeps its own text until the
  // box is edited.
  txtCorner->setText(qt(ParapetForm::places(p.Corner)));
  txtAfrmNum->setText(qt(ParapetForm::places(p.AfrmNum)));
  for (std::size_t i = 0; i < 2; ++i) txtConSp[i]->setText(qt(p.ConSp[i]));
  SumKai->setText(qt(p.SumKai));
  txtKubun->setText(qt(p.Kubun));
  showing_ = false;
  shift->showValues();
  showCount();
  zatu->showEntry(p.Zatu, parapet().areaMode());
}

std::optional<PropertyScreen::Refusal> frmEditSpPparapet::check() {
  auto& f = parapet();
  // Stored before confirmChecks(), which would otherwise judge the values from before the edit.
  shift->store();
  if (!f.areaMode()) zatu->store(f.parapet().Zatu);
  if (const auto r = f.confirmChecks()) return Refusal{qt(r->text), r->titled};
  return std::nullopt;
}

}  // namespace planeditor::properties::screens
