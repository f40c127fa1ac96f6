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

int parapetTab = 0;

}  // namespace

frmEditSpPparapet::frmEditSpPparapet(FormContext& c, int enterKey, QWidget* parent)
    : LineMemberScreen(std::make_unique<ParapetForm>(c), QStringLiteral("パラペット プロパティ"),
                       QStringLiteral("パラペット記号"), enterKey, parent) {
  addTabs(parapetTab);
  auto* page = new QWidget(SSTabInf);
  auto* pl = new QVBoxLayout(page);
  auto* values = new QGroupBox(page);
  auto* vl = new QGridLayout(values);
  const int digits = int(ui::InputType::DigitsOnly);
  const struct {
    const char* caption;
    const char* name;
    int type;
    ui::TextBox** box;
  } rows[] = {{"ｺｰﾅｰ補強個所", "txtCorner", digits, &txtCorner},
              {"ｱｺﾞ止型枠個所", "txtAfrmNum", digits, &txtAfrmNum},
              {"接続記号（左）", "txtConSp0", int(ui::InputType::Printable), &txtConSp[0]},
              {"接続記号（右）", "txtConSp1", int(ui::InputType::Printable), &txtConSp[1]},
              {"集計階", "SumKai", int(ui::InputType::CapitalsDigits), &SumKai},
              {"躯体区分", "txtKubun", digits, &txtKubun}};
  int r = 0;
  for (const auto& row : rows) {
    vl->addWidget(new QLabel(QString::fromUtf8(row.caption), values), r, 0);
    *row.box = numberBox(values, QString::fromUtf8(row.name), row.type);
    vl->addWidget(*row.box, r++, 1);
  }
  vl->setColumnStretch(2, 1);
  pl->addWidget(values);
  shift = new LineOffsetFrame(parapet(), page);
  pl->addWidget(shift);
  pl->addStretch(1);
  SSTabInf->addPage(QStringLiteral("拾い情報"), page);
  zatu = new MiscTakeoffTab(model::member::kParapet, SSTabInf);
  SSTabInf->addPage(QStringLiteral("雑入力"), zatu);
  SSTabInf->setCurrent(parapetTab, false);
  addCountLabel();
  // A places box holding no number is emptied as it is typed.
  for (auto [box, field] : {std::pair{txtCorner, &model::member::SpParapetInf::Corner},
                            std::pair{txtAfrmNum, &model::member::SpParapetInf::AfrmNum}})
    connect(box, &QLineEdit::textChanged, this, [this, box, field](const QString& t) {
      if (showing_) return;
      const std::string kept = ParapetForm::places(t.toStdString());
      parapet().parapet().*field = kept;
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
  setFixedSize(sizeHint().expandedTo(QSize(560, 0)));
}

frmEditSpPparapet::~frmEditSpPparapet() = default;

void frmEditSpPparapet::showValues() {
  auto& p = parapet().parapet();
  showing_ = true;
  txtCorner->setText(qt(p.Corner));
  txtAfrmNum->setText(qt(p.AfrmNum));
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
  shift->store();
  if (!f.areaMode()) zatu->store(f.parapet().Zatu);
  if (const auto r = f.confirmChecks()) return Refusal{qt(r->text), r->titled};
  return std::nullopt;
}

}  // namespace planeditor::properties::screens
