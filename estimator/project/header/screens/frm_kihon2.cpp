/*
 * Runs the calculation-conditions screen on the default conditions instead of a project's, with a
 * null ScreenContext, so the overrides here replace the base steps that need one.
 * openConditionDefaults takes the shared processing number, shows the screen in a local event loop
 * and resets the number afterwards. In between, onLoad opens the connection that saveForm writes
 * through and onUnload drops. The controls, the checks and the save on closing are inherited.
 */
#include "estimator/project/header/screens/frm_kihon2.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>

#include "estimator/project/connection_state.h"
#include "estimator/project/header/material_tables.h"
#include "estimator/project/shared_lock_table.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace estimator::project::header::screens {

namespace {

constexpr int kDefaultsProcessing = 400;

using ::estimator::shell::window_helpers::qt;

}  // namespace

Frm_Kihon2::Frm_Kihon2(platform::db::Catalogue& catalogue, std::function<void(QWidget*)> buildoutStandards, QWidget* parent,
                       std::function<void(QWidget*)> barNames)
    : Frm_KJ_Settei(QStringLiteral("Frm_Kihon2"), nullptr, parent), catalogue_(catalogue) {
  setWindowTitle(QStringLiteral("計算条件設定初期値"));
  OK = Command1;
  OK->setObjectName(QStringLiteral("OK"));
  haunchFrame_->setTitle(QStringLiteral("基礎梁ハンチ長"));

  fukashiFrame = new QGroupBox(QStringLiteral("⑦ふかし基準設定"), this);
  fukashiFrame->setObjectName(QStringLiteral("fukashiFrame"));
  auto* row = new QHBoxLayout(fukashiFrame);
  Command3 = new QPushButton(QStringLiteral("基準設定"), fukashiFrame);
  Command3->setObjectName(QStringLiteral("Command3"));
  row->addWidget(Command3);
  row->addStretch();
  // The last item of the common page is the stretch added by buildCommon, so count() - 1 puts the
  // group above it and the page still fills up from the top.
  commonLayout_->insertWidget(commonLayout_->count() - 1, fukashiFrame);
  // The build-out standards of the standard-values master, which new projects start from: a
  // screen of the plan link, given by the opener; without it the button is shown, not offered.
  Command3->setEnabled(static_cast<bool>(buildoutStandards));
  // Moving the function into the handler has to come after the enabled test above, because a
  // moved-from std::function no longer tells whether one was given.
  connect(Command3, &QPushButton::clicked, this, [this, open = std::move(buildoutStandards)] {
    if (open) open(this);
  });
  // The master's bar-name settings are a screen of the master maintenance, given by the opener;
  // without it the button is not offered.
  Command2->parentWidget()->setVisible(static_cast<bool>(barNames));
  // The base constructor has already connected this button to a project command. Without the
  // disconnect both handlers would run on one click.
  Command2->disconnect(this);
  connect(Command2, &QPushButton::clicked, this, [this, open = std::move(barNames)] {
    if (open) open(this);
  });

  // 11715 x 9550 twips, centred on the screen.
  resize(781, 637);
  if (const QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect area = s->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
}

Frm_Kihon2::~Frm_Kihon2() = default;

bool Frm_Kihon2::onLoad() {
  try {
    // Kept open as a member because saveForm needs it when the screen closes. The name-master
    // connection below lives only for its block.
    basicInfo_ = std::make_unique<platform::db::Connection>(catalogue_.open(kBasicInfo));
    Hako_Zaisyu_Combo->clear();
    {
      platform::db::Connection names = catalogue_.open(kNameMaster);
      int slot = 0;
      for (const auto r : names.query("SELECT 材種コード, 変更名称 FROM 鉄筋名称 ORDER BY 材種コード"))
        Hako_Zaisyu_Combo->addEntry(qt(r.text("材種コード") + " " + r.text("変更名称")), slot++);
    }
    Hako_Kei_Combo->clear();
    int i = 0;
    for (int d : header::kStandardDiameters) Hako_Kei_Combo->addEntry(QString::number(d), i++);
    const auto row = header::readConditionsRow(*basicInfo_);
    if (!row) {
      ui::dbError(QStringLiteral("「計算情報」に行がありません。"));
      return false;
    }
    header::ConditionsForm f = header::formFromRow(*row);
    // The defaults row of older masters may lack the switch: the fixed thickness.
    if (!f.slitAuto) f.slitAuto = 0;
    setForm(f);
    return true;
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
}

void Frm_Kihon2::saveForm(const std::vector<std::pair<std::string, platform::db::Value>>& assignments) {
  header::saveConditions(*basicInfo_, assignments);
}

// The base version is not called: it releases a project lock through ctx_, which is null here.
void Frm_Kihon2::onUnload() { basicInfo_.reset(); }

void Frm_Kihon2::closeButton() { requestClose(CloseReason::Code); }

bool openConditionDefaults(platform::db::Connection& basicInfo, platform::db::Catalogue& catalogue,
                           const std::string& loginUser, shell::UserPrompt& prompt, QWidget* owner,
                           std::function<void(QWidget*)> buildoutStandards, std::function<void(QWidget*)> barNames) {
  SharedLockTable locks(basicInfo, loginUser, prompt);
  // False is returned only for this refusal. A screen that fails to load still gives true, since
  // the result of the dialog run is not used.
  if (!locks.HaitaCommon_Take(kDefaultsProcessing, "")) return false;
  ui::dialogs().run<bool>(QStringLiteral("Frm_Kihon2"), [&] {
    auto* screen = new Frm_Kihon2(catalogue, buildoutStandards, owner, barNames);
    screen->setWindowFlag(Qt::Dialog);
    screen->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QObject::connect(screen, &ui::Screen::unloaded, &loop, &QEventLoop::quit);
    screen->display();
    // A failed load closes the screen without entering the loop. Otherwise the loop runs until the
    // screen reports that it is unloaded, and only then is the processing number reset.
    if (screen->loadFailed()) {
      screen->requestClose(ui::Screen::CloseReason::Code);
      return false;
    }
    loop.exec();
    return true;
  });
  locks.HaitaCommon_Reset();
  return true;
}

}  // namespace estimator::project::header::screens
