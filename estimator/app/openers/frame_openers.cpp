#include "estimator/app/openers/frame_openers.h"

#include <QGuiApplication>
#include <QPointer>
#include <stdexcept>

#include "estimator/app/frame/frame_menus.h"
#include "estimator/shell/menus/screen_choice.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "platform/db/error.h"
#include "ui/frame/screen.h"
#include "ui/services/message_service.h"

namespace estimator::app::openers {

namespace {

bool isOpenerCommand(const QString& command) {
  return command.startsWith(QLatin1String("Com_")) && command.endsWith(QLatin1String("_Click"));
}

// The hourglass while an overview, the storey table or a standards menu opens.
bool showsBusyPointer(const OpenerDef& d) {
  return d.family == Family::Overview1 || d.family == Family::Storey || d.code.starts_with("G") ||
         d.code.starts_with("K");
}

class BusyPointer {
 public:
  explicit BusyPointer(bool on) : on_(on) {
    if (on_) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~BusyPointer() {
    if (on_) QGuiApplication::restoreOverrideCursor();
  }

 private:
  bool on_;
};

std::string activityOf(const OpenerDef& d, const project::HaitaRefusal& r, bool simpleMode) {
  const bool simpleOverview = simpleMode && d.family == Family::Overview1;
  if (r.letter == 'a' || r.letter == 0) return simpleOverview ? "概要" : std::string(d.activity);
  // The simple storey checks 771-776 name the overview they conflict with as the combined one.
  if (r.number >= 771 && r.number <= 776 && r.letter == 'b') return "概要";
  if (r.column == "伏図入力") return "伏図取込";
  return r.column;
}

}  // namespace

std::string openerRefusalText(const OpenerDef& d, const project::HaitaRefusal& r, bool simpleMode) {
  const std::string activity = activityOf(d, r, simpleMode);
  const bool ownLock = r.letter == 'a' || r.letter == 0;
  const bool job = !ownLock && project::Haita_IsJobColumn(r.column);
  const bool propertyData = d.opener == "Com_H2_Click" && (r.letter == 'f' || r.letter == 'g');
  return std::string(propertyData ? "物件データ： ｢" : "ユーザー名： ｢") + r.holder + "｣ が ｢" + activity +
         (job ? "｣ 処理中です。" : "｣ 画面を編集中です。");
}

void FrameOpeners::registerScreen(std::string_view opener, ScreenShow show) {
  if (!findOpener(opener)) throw std::logic_error("no opener " + std::string(opener));
  screens_[std::string(opener)] = std::move(show);
}

void FrameOpeners::registerOpener(std::string_view opener, OwnOpener make) {
  if (!findOpener(opener)) throw std::logic_error("no opener " + std::string(opener));
  own_[std::string(opener)] = std::move(make);
}

bool FrameOpeners::isRegistered(std::string_view opener) const {
  return screens_.find(opener) != screens_.end() || own_.find(opener) != own_.end();
}

void FrameOpeners::install(frame::MDIFrm_MENU& frame, project::FrameContext& ctx) {
  frame::MDIFrm_MENU* f = &frame;
  for (const auto& [name, show] : screens_) {
    const OpenerDef* def = findOpener(name);
    frame.setCommand(QString::fromStdString(name), [this, def, f, &ctx] { open(*def, *f, ctx); });
  }
  for (const auto& [name, make] : own_) frame.setCommand(QString::fromStdString(name), make(frame, ctx));
  frame.setAfterEnabling([this, f, &ctx] { hideUnbuilt(*f, ctx); });
}

void FrameOpeners::hideUnbuilt(frame::MDIFrm_MENU& frame, const project::FrameContext& ctx) const {
  ui::ActionRegistry& actions = frame.actions();
  auto built = [this](const QString& command) { return !isOpenerCommand(command) || isRegistered(command.toStdString()); };
  for (const frame::MenuDef& m : frame::frameMenus()) {
    bool anyOpener = false, anyShown = false;
    for (const frame::MenuItemDef& i : m.items) {
      if (i.name.isEmpty() || !isOpenerCommand(i.command)) continue;
      anyOpener = true;
      if (!built(i.command)) actions.setVisible(i.name, false);
      else if (actions.isVisible(i.name)) anyShown = true;
    }
    // A menu of screens none of which the program has would open empty.
    if (!anyOpener) continue;
    const bool modeHides = m.name == QLatin1String("mnu_KIJYUN") && ctx.flags.SimpleMode;
    actions.setVisible(m.name, anyShown && !modeHides);
  }
  for (const frame::ToolButtonDef& b : frame::frameToolButtons())
    if (!b.key.isEmpty() && !built(b.command)) actions.setVisible(b.key, false);
  for (const frame::PanelButtonDef& b : frame::framePanelButtons())
    if (!built(b.command)) actions.setVisible(ui::indexedName(QStringLiteral("SSCommand1"), b.index), false);
}

void FrameOpeners::open(const OpenerDef& def, frame::MDIFrm_MENU& frame, project::FrameContext& ctx) {
  auto it = screens_.find(def.opener);
  if (it == screens_.end()) return;
  if (frame.Form_LoadCheck(QString::fromUtf8(def.openTest.data(), static_cast<qsizetype>(def.openTest.size()))) == 1)
    return;
  if (!ctx.projectConn) return;
  platform::db::Connection& project = *ctx.projectConn;
  const bool simple = ctx.flags.SimpleMode;

  project::ScreenLocks locks(project, ctx.state.LoginUser, shell::messagePrompt(), project::Sessions_Liveness(ctx.catalogue));
  const std::vector<int> checks = checkNumbers(def, simple);
  project::HaitaRefusal refusal;
  if (!locks.Haita_Take(checks, def.lock, &refusal)) {
    // A database error has been shown by the check; it leaves no holder to name.
    if (refusal.number == 0 && refusal.holder.empty()) return;
    if (checks.size() > 1) {
      // Every number is checked; the refusal names the last one that failed.
      for (int n : checks) {
        std::string holder;
        char letter = 0;
        if (!locks.Haita_Check(n, holder, letter) && letter != 0) {
          const auto list = project::Haita_ReportList(n);
          const auto i = static_cast<std::size_t>(letter - 'a');
          refusal = {n, letter, holder, i < list.size() ? std::string(list[i].column) : std::string()};
        }
      }
    }
    lastRefusal_ = refusal;
    ui::refuseUntitled(QString::fromStdString(openerRefusalText(def, refusal, simple)));
    return;
  }

  try {
    BusyPointer busy(showsBusyPointer(def));
    if (def.family == Family::TakeOffFigure && shell::menus::Gamen_FlagGet(project, def.key) == 1) {
      const auto rows = project.query("SELECT 1 FROM " + std::string(def.commentTable) + " WHERE " +
                                      std::string(def.commentWhere) + " LIMIT 1");
      if (!rows.empty()) {
        ui::messages().show({ui::kConfirmTitle,
                             QStringLiteral("コメント行が存在するので絵入力画面を開けません。表入力画面で開きます"),
                             ui::Icon::Exclamation, ui::Buttons::Ok});
        shell::menus::Gamen_FlagSet(project, def.key, "0");
      }
    }
    const int flag = def.key != 0 ? shell::menus::Gamen_FlagGet(project, def.key) : 0;
    const Variant variant = chooseVariant(def, simple, flag, StoreyDetailRequest);
    it->second(OpenRequest{def, variant, frame, ctx});
  } catch (const std::exception& e) {
    // The screen did not open: its lock goes with it.
    locks.Haita_Clear(def.lock);
    ui::dbError(e);
    return;
  }
  frame.BtnEnabledCTL(std::string(def.code), 1);
}

void releaseOnClose(ui::Screen* screen, const OpenerDef& def, frame::MDIFrm_MENU& frame, project::FrameContext& ctx) {
  QPointer<frame::MDIFrm_MENU> f(&frame);
  const int lock = def.lock;
  const std::string code(def.code);
  QObject::connect(screen, &ui::Screen::unloaded, &frame, [f, &ctx, lock, code](ui::Screen*) {
    if (!f) return;
    if (ctx.projectConn) project::ScreenLocks(*ctx.projectConn, ctx.state.LoginUser, shell::messagePrompt()).Haita_Clear(lock);
    f->BtnEnabledCTL(code, 0);
  });
}

}  // namespace estimator::app::openers
