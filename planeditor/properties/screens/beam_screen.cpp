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

int beamTab = 0;

ui::TextBox* beamBox(QWidget* parent, const QString& name) {
  return numberBox(parent, name, int(ui::InputType::SignedDecimal));
}

// Three options of one choice, checked by index; -1 checks none.
void checkOption(const std::array<QRadioButton*, 3>& options, int index) {
  for (std::size_t i = 0; i < options.size(); ++i) {
    options[i]->setAutoExclusive(false);
    options[i]->setChecked(static_cast<int>(i) == index);
    options[i]->setAutoExclusive(true);
  }
}

}  // namespace

frmEditSpPbeam::frmEditSpPbeam(FormContext& c, int enterKey, QWidget* parent)
    : LineMemberScreen(std::make_unique<BeamForm>(c), QStringLiteral("梁 プロパティ"), QStringLiteral("梁記号 "), enterKey,
                     parent) {
  addTabs(beamTab);
  QVBoxLayout* pl = nullptr;
  QWidget* place = placePage(pl);
  auto* high = new QGroupBox(QStringLiteral("高低"), place);
  auto* hl = new QGridLayout(high);
  hl->addWidget(new QLabel(QStringLiteral("ＳＬ±梁天端"), high), 0, 0, 1, 4);
  const QString endNames[] = {QStringLiteral("左端"), QStringLiteral("右端")};
  for (int i = 0; i < 2; ++i) {
    hl->addWidget(new QLabel(endNames[i], high), 1, i * 2);
    txtSL[static_cast<std::size_t>(i)] = beamBox(high, QStringLiteral("txtSL%1").arg(i));
    hl->addWidget(txtSL[static_cast<std::size_t>(i)], 1, i * 2 + 1);
  }
  hl->addWidget(new QLabel(QStringLiteral("(Y方向梁は下側が左端)"), high), 2, 0, 1, 4);
  pl->addWidget(high);
  pl->addWidget(shift);
  pl->addStretch(1);
  SSTabInf->addPage(QStringLiteral("配置情報"), place);

  auto* endPage = new QWidget(SSTabInf);
  auto* el = new QHBoxLayout(endPage);
  const QString frames[] = {QStringLiteral("（左端部） "), QStringLiteral("（右端部） ")};
  const QString sides[] = {"L", "R"};
  const QStringList modes = {QStringLiteral("1/4計算"), QStringLiteral("1/6計算"), QStringLiteral("長さ")};
  for (int e = 0; e < 2; ++e) {
    EndControls& ec = ends[static_cast<std::size_t>(e)];
    auto* g = new QGroupBox(frames[e], endPage);
    auto* gl = new QGridLayout(g);
    ec.type = new QComboBox(g);
    ec.type->setObjectName(e == 0 ? "cmbEndSpLType" : "cmbEndSpRType");
    ec.type->addItems({QStringLiteral("　：一般"), QStringLiteral("B：垂直ﾊﾝﾁ"), QStringLiteral("C：水平ﾊﾝﾁ"),
                       QStringLiteral("F：片持梁")});
    gl->addWidget(ec.type, 0, 0, 1, 4);
    // The vertical haunch (成) and the horizontal one (巾), each with its length rule.
    for (int h = 0; h < 2; ++h) {
      auto* hg = new QGroupBox(h == 0 ? QStringLiteral("垂直ﾊﾝﾁ") : QStringLiteral("水平ﾊﾝﾁ"), g);
      auto* hgl = new QGridLayout(hg);
      const QString tag = sides[e] + (h == 0 ? "v" : "h");
      auto*& size = h == 0 ? ec.depth : ec.width;
      auto*& len = h == 0 ? ec.depthLen : ec.widthLen;
      auto& opts = h == 0 ? ec.depthMode : ec.widthMode;
      hgl->addWidget(new QLabel(h == 0 ? QStringLiteral("ﾊﾝﾁ成") : QStringLiteral("ﾊﾝﾁ巾"), hg), 0, 0);
      size = beamBox(hg, "txtHnc" + tag);
      hgl->addWidget(size, 0, 1);
      hgl->addWidget(new QLabel(QStringLiteral("ﾊﾝﾁ長"), hg), 1, 0);
      auto* group = new QButtonGroup(hg);
      for (int m = 0; m < 3; ++m) {
        opts[static_cast<std::size_t>(m)] = new QRadioButton(modes[m], hg);
        opts[static_cast<std::size_t>(m)]->setObjectName(QStringLiteral("optHnc%1%2").arg(tag).arg(m));
        group->addButton(opts[static_cast<std::size_t>(m)], m);
        hgl->addWidget(opts[static_cast<std::size_t>(m)], 1 + m, 1);
      }
      len = beamBox(hg, "txtHnc" + tag + "Len");
      hgl->addWidget(len, 3, 2);
      gl->addWidget(hg, 1 + h, 0, 1, 4);
      connect(group, &QButtonGroup::idClicked, this, [this, e, h](int m) {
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
    gl->addWidget(new QLabel(QStringLiteral("基礎梁底差J"), g), 3, 0);
    ec.bottom = beamBox(g, "txtBsbm" + sides[e]);
    gl->addWidget(ec.bottom, 3, 1);
    el->addWidget(g);
    connect(ec.type, &QComboBox::activated, this,
            [this, e](int t) { beam().beam().EndSpType[static_cast<std::size_t>(e)] = static_cast<I2>(t); });
    connect(ec.bottom, &QLineEdit::textChanged, this, [this, e](const QString& t) {
      if (!showing_) beam().beam().Haunch[static_cast<std::size_t>(e)].Bsbm = t.toStdString();
    });
  }
  SSTabInf->addPage(QStringLiteral("端部ﾀｲﾌﾟ"), endPage);
  settings = new BeamSettingsTabs(beam(), *SSTabInf);
  plus = new BeamPlusTabs(beam(), *SSTabInf, [this] {
    return std::array<std::string, 2>{txtSL[0]->text().toStdString(), txtSL[1]->text().toStdString()};
  });
  zatu = new MiscTakeoffTab(model::member::kBeam, SSTabInf);
  SSTabInf->addPage(QStringLiteral("雑入力"), zatu);
  SSTabInf->setCurrent(beamTab, false);
  addCountLabel();

  for (int i = 0; i < 2; ++i) {
    connect(txtSL[static_cast<std::size_t>(i)], &QLineEdit::textChanged, this, [this, i](const QString& t) {
      if (showing_) return;
      beam().setLevel(i, t.toStdString());
      showing_ = true;
      txtSL[1]->setText(qt(beam().levels[1]));
      showing_ = false;
    });
    connect(txtSL[static_cast<std::size_t>(i)], &QLineEdit::editingFinished, this, [this, i] { leaveLevel(i); });
  }
}

frmEditSpPbeam::~frmEditSpPbeam() = default;

void frmEditSpPbeam::leaveLevel(int index) {
  beam().leaveLevel(index);
  showing_ = true;
  for (std::size_t i = 0; i < 2; ++i) txtSL[i]->setText(qt(beam().levels[i]));
  showing_ = false;
}

void frmEditSpPbeam::showEnds() {
  const auto& b = beam().beam();
  for (std::size_t e = 0; e < 2; ++e) {
    EndControls& ec = ends[e];
    const auto& h = b.Haunch[e];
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

std::optional<PropertyScreen::Refusal> frmEditSpPbeam::check() {
  auto& f = beam();
  shift->store();
  settings->store();
  plus->store();
  for (std::size_t i = 0; i < 2; ++i) f.levels[i] = txtSL[i]->text().toStdString();
  if (!f.areaMode()) zatu->store(f.beam().Zatu);
  const auto r = f.confirmChecks();
  showing_ = true;
  for (std::size_t i = 0; i < 2; ++i) txtSL[i]->setText(qt(f.levels[i]));
  showing_ = false;
  if (r) return Refusal{qt(r->text), r->titled};
  return std::nullopt;
}

}  // namespace planeditor::properties::screens
