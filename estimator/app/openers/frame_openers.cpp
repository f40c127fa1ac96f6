/*
 * Runs the opening of a project's screens from the main frame. Screens are registered under opener
 * names, install turns the registrations into frame commands, and a command goes through open,
 * which takes the lock, picks a form, shows it and then switches the frame's buttons. jump joins
 * the same path unless a form of the opener is loaded already. Registration has to come before
 * install, which walks the maps as they stand at that moment. The callbacks hold this object, the
 * frame and the frame context by pointer or reference, so these must outlive the commands.
 */
#include "estimator/app/openers/frame_openers.h"

#include <QGuiApplication>
#include <memory>
#include <optional>
#include <stdexcept>

#include "estimator/project/project_register.h"
#include "estimator/shell/codingsheet/row_colours.h"
#include "estimator/shell/menus/menu_tables.h"
#include "estimator/shell/menus/screen_choice.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/menu_builder.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "platform/db/error.h"
#include "ui/frame/mdi_frame.h"
#include "ui/frame/screen.h"
#include "ui/services/message_service.h"

namespace estimator::app::openers {

namespace menus = shell::menus;
namespace window_helpers = shell::window_helpers;
using shell::ui_bridge::messagePrompt;

namespace {

// Asks the opener table, not the registrations: a command outside the table counts as no opener,
// and hideUnbuilt then leaves its items alone.
bool isOpenerCommand(std::string_view command) { return findOpener(command) != nullptr; }

using window_helpers::qt;

// The hourglass while an overview, the storey table or a standards menu opens.
bool showsBusyPointer(const OpenerDef& d) {
  // The test goes by the first letter of the enabling code, so a new row with a code in G or K
  // gets the hourglass too. The void list has code "V1" and gets none, although its opener is
  // named after a list.
  return d.family == Family::Overview1 || d.family == Family::Storey || d.code.starts_with("G") ||
         d.code.starts_with("K");
}

// Ties the hourglass to a scope, so it also goes when showing a screen throws. Qt keeps override
// cursors on a stack, and each set needs exactly one restore.
class BusyPointer {
 public:
  explicit BusyPointer(bool on) : on_(on) {
    if (on_) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~BusyPointer() {
    if (on_) QGuiApplication::restoreOverrideCursor();
  }

 private:
  // Remembered so that the destructor pops only what the constructor pushed; an unmatched restore
  // would take away a cursor set elsewhere.
  bool on_;
};

// Names what the holder is doing. Letter 'a' or 0 stands for the opener's own lock, named from the
// table, except that overview 1 in simple mode says "概要" instead of "概要１". Other letters are named
// by the column of the refusal.
std::string activityOf(const OpenerDef& d, const project::HaitaRefusal& r, bool simpleMode) {
  const bool simpleOverview = simpleMode && d.family == Family::Overview1;
  if (r.letter == 'a' || r.letter == 0) return simpleOverview ? "概要" : std::string(d.activity);
  // The simple storey checks 771-776 name the overview they conflict with as the combined one.
  if (r.number >= 771 && r.number <= 776 && r.letter == 'b') return "概要";
  // This column is shown to the user under a different word; the remaining columns go out as they
  // are.
  if (r.column == "伏図入力") return "伏図取込";
  return r.column;
}

// The empty test matters because many rows leave figure or simple blank: without it an empty name
// would pass as a form of Com_L5_Click.
bool isFormOf(const OpenerDef& d, std::string_view form) {
  return !form.empty() && (form == d.form || form == d.figure || form == d.simple);
}

}  // namespace

std::string openerRefusalText(const OpenerDef& d, const project::HaitaRefusal& r, bool simpleMode) {
  const bool ownLock = r.letter == 'a' || r.letter == 0;
  // With the own lock the message names the opener's activity, so the column is not asked whether
  // it is a job.
  const bool job = !ownLock && project::Haita_IsJobColumn(r.column);
  // Only the column take-off has this case: letters 'f' and 'g' there label the holder as project
  // data instead of a user.
  const bool propertyData = d.opener == "Com_H2_Click" && (r.letter == 'f' || r.letter == 'g');
  return project::Haita_RefusalText(r.holder, activityOf(d, r, simpleMode), job,
                                    propertyData ? "物件データ" : "ユーザー名");
}

std::string jumpRefusalText(std::string_view name, const OpenerDef& d, const project::HaitaRefusal& r,
                            bool simpleMode) {
  // Tested before the letter, because this sentence replaces the usual wording whatever the letter
  // is.
  if (r.column == "計算基準変更") return "物件データ： ｢" + r.holder + "｣ は ｢計算基準変更｣ 画面を編集中です。";
  const bool ownLock = r.letter == 'a' || r.letter == 0;
  // For the own lock the text uses the name handed in by the jump, not the activity of the table
  // row.
  return project::Haita_RefusalText(r.holder, ownLock ? std::string(name) : activityOf(d, r, simpleMode), false);
}

// --- registry -------------------------------------------------------------------------------------

void FrameOpeners::registerScreen(std::string_view opener, ScreenShow show) {
  if (!findOpener(opener)) throw std::logic_error("no opener " + std::string(opener));
  // Registering again replaces the general function but leaves single-form entries in place, and
  // showOf prefers those.
  shows_[std::string(opener)].any = std::move(show);
}

void FrameOpeners::registerForm(std::string_view opener, std::string_view form, ScreenShow show) {
  const OpenerDef* def = findOpener(opener);
  if (!def) throw std::logic_error("no opener " + std::string(opener));
  if (!isFormOf(*def, form)) throw std::logic_error(std::string(form) + " is no form of " + std::string(opener));
  // An opener may have form entries and no general function. It then counts as registered, while
  // canShow is still false for its other forms.
  shows_[std::string(opener)].forms[std::string(form)] = std::move(show);
}

// Names are not checked against the opener table here; a repeated name replaces the earlier
// function.
void FrameOpeners::registerCommand(std::string_view command, std::function<void(ScreenContext&)> run) {
  commands_[std::string(command)] = std::move(run);
}

bool FrameOpeners::isRegistered(std::string_view opener) const { return shows_.find(opener) != shows_.end(); }

// Looks for the form's own function first, then the general one. The last test turns an empty
// general function, left by an opener registered by form only, into null so that show never calls
// it.
const ScreenShow* FrameOpeners::showOf(const OpenerDef& def, std::string_view form) const {
  auto it = shows_.find(def.opener);
  if (it == shows_.end()) return nullptr;
  if (auto f = it->second.forms.find(form); f != it->second.forms.end()) return &f->second;
  return it->second.any ? &it->second.any : nullptr;
}

bool FrameOpeners::canShow(const OpenerDef& def, std::string_view form) const { return showOf(def, form) != nullptr; }

// Passes on the registered function's own result. False, from here or from that function, makes
// open release the lock.
bool FrameOpeners::show(const OpenerDef& def, const Variant& variant, ScreenContext& ctx,
                        const project::screens::SeqSeek* seek) const {
  const ScreenShow* show = showOf(def, variant.form);
  if (!show) return false;
  return (*show)(OpenRequest{variant.form, variant.hiddenSheet, def.lock, def.code, ctx, seek});
}

// --- the frame ------------------------------------------------------------------------------------

struct FrameOpeners::FrameBinding {
  // Filled before the context, which is built from it. Members are destroyed in reverse order, so
  // the context also goes first.
  std::optional<project::ScreenLocks> locks;
  std::optional<ScreenContext> context;
};

ScreenContext& FrameOpeners::bind(FrameBinding& b, frame::MDIFrm_MENU& frame, project::FrameContext& ctx) {
  // Only the first command builds the context; later ones get the same object, with the connection
  // and login user of that first call.
  if (b.context) return *b.context;
  b.locks.emplace(*ctx.projectConn, ctx.state.LoginUser, messagePrompt(), project::Sessions_Liveness(ctx.catalogue));
  b.context.emplace(ScreenContext{*ctx.projectConn, *b.locks, &frame});
  // The hooks below capture this reference, so the context must stay at its address for as long as
  // a hook can run. It lives inside the heap-allocated binding, which is not moved.
  ScreenContext& c = *b.context;
  frame::MDIFrm_MENU* f = &frame;
  c.BtnEnabledCTL = [f](const std::string& code, int flag) { f->BtnEnabledCTL(code, flag); };
  c.runCommand = [f](const QString& command) { f->runCommand(command); };
  c.setItemEnabled = [f](const QString& name, bool enabled) { f->actions().setEnabled(name, enabled); };
  // The mode is read through the frame context at each call, so a switch made by toDetailedMode is
  // seen without building the context again.
  c.simpleMode = [&ctx] { return ctx.flags.SimpleMode; };
  c.toDetailedMode = [&ctx, f] {
    ctx.flags.SimpleMode = false;
    f->BtnEnabledCTL("", 1);
  };
  c.jumpTo = [this, &c](std::string_view opener, const project::screens::SeqSeek& seek) {
    const OpenerDef* def = findOpener(opener);
    return def ? jump(*def, c, seek) : project::screens::JumpResult::NotBuilt;
  };
  c.switchMode = [&ctx] { return ctx.flags.SwitchMode; };
  c.tagColour = [f] { return shell::codingsheet::colourNumber(f->tagColour()); };
  c.openMaster = [&ctx](std::string_view database) { return ctx.catalogue.open(std::string(database)); };
  c.touchRegister = [&ctx] {
    project::DataTbl_TouchOpen([&ctx] { return ctx.catalogue.open(project::kBasicInfo); }, shell::ui_bridge::messagePrompt(),
                               ctx.state.ProjectDbName, ctx.state.CurrentFolder, project::localToday());
  };
  c.reloadElementNames = [&ctx] {
    if (ctx.projectConn) ctx.elementNames.Bui_TableLoad(*ctx.projectConn, [&ctx] { return ctx.catalogue.open(project::kNameMaster); });
  };
  // The storey table's "絵入力" and screen choice 12 = 1 go to the storey form screen when the
  // program has it; its lock stays taken across the switch.
  const OpenerDef* storey = findOpener("Com_G7_Click");
  // Both hooks are set only when the form can be shown, judged once at binding time. They call
  // show and not open, because open would test for a loaded screen and take the lock again.
  if (storey && storey->figure != storey->form && canShow(*storey, storey->figure))
    c.openStoreyForm = [this, storey, &c] { show(*storey, Variant{storey->figure, {}}, c); };
  if (storey && canShow(*storey, storey->form))
    c.openStoreyTable = [this, storey, &c] { show(*storey, Variant{storey->form, {}}, c); };
  return c;
}

void FrameOpeners::install(frame::MDIFrm_MENU& frame, project::FrameContext& ctx) {
  // One binding for all commands of this frame; the lambdas share ownership, so it lives until the
  // last of them is gone.
  auto binding = std::make_shared<FrameBinding>();
  frame::MDIFrm_MENU* f = &frame;
  for (const auto& entry : shows_) {
    // Not null: both register functions throw for a name outside the table. The row is in a static
    // table, so the pointer can be kept by the command.
    const OpenerDef* def = findOpener(entry.first);
    frame.setCommand(QString::fromStdString(entry.first), [this, def, binding, f, &ctx] {
      // Must come before bind, which dereferences the connection. Until a project is connected the
      // command does nothing.
      if (!ctx.projectConn) return;
      open(*def, bind(*binding, *f, ctx));
    });
  }
  for (const auto& entry : commands_) {
    // A std::map does not move its values when others are inserted, so this pointer stays good
    // while the entry exists.
    const auto* run = &entry.second;
    frame.setCommand(QString::fromStdString(entry.first), [this, run, binding, f, &ctx] {
      if (!ctx.projectConn) return;
      (*run)(bind(*binding, *f, ctx));
    });
  }
  frame.setAfterEnabling([this, f, &ctx] { hideUnbuilt(*f, ctx); });
}

void FrameOpeners::hideUnbuilt(frame::MDIFrm_MENU& frame, const project::FrameContext& ctx) const {
  ui::ActionRegistry& actions = frame.actions();
  auto built = [this](std::string_view command) { return !isOpenerCommand(command) || isRegistered(command); };
  for (const menus::MenuDef& m : menus::frameMenus()) {
    bool anyOpener = false, anyShown = false;
    for (const menus::MenuItemDef& i : m.items) {
      if (i.name.empty() || i.caption.empty()) continue;
      if (isOpenerCommand(i.command)) {
        anyOpener = true;
        if (!built(i.command)) actions.setVisible(qt(i.name), false);
      }
      // Tested after the hiding above, so an opener just hidden does not count. A visible item
      // that is no opener is enough to keep the menu.
      if (actions.isVisible(qt(i.name))) anyShown = true;
    }
    // A menu of screens none of which the program has would open empty.
    if (!anyOpener) continue;
    // The line below can also turn a menu visible again, so the simple-mode rule for this menu has
    // to be part of the same decision.
    const bool modeHides = m.name == "mnu_KIJYUN" && ctx.flags.SimpleMode;
    actions.setVisible(qt(m.name), anyShown && !modeHides);
  }
  for (const menus::ToolButtonDef& b : menus::frameToolButtons())
    if (!b.key.empty() && !built(b.command)) actions.setVisible(qt(b.key), false);
  for (const menus::PanelButtonDef& b : menus::framePanelButtons())
    if (!built(b.command)) actions.setVisible(ui::indexedName(QStringLiteral("SSCommand1"), b.index), false);
}

// --- the opener -----------------------------------------------------------------------------------

bool FrameOpeners::takeLock(const OpenerDef& def, ScreenContext& ctx, const project::screens::SeqSeek* seek) {
  project::ScreenLocks& locks = ctx.locks;
  if (def.family == Family::CheckAll) {
    std::string message;
    // All-lock openers skip checkNumbers and report by message text. An empty message means there
    // is nothing to tell the user, and lastRefusal_ keeps its earlier value.
    if (locks.Haita_TakeAll(def.lock, message)) return true;
    if (!message.empty()) ui::refuseUntitled(QString::fromStdString(message));
    return false;
  }
  const bool simple = ctx.isSimpleMode();
  // Checked and taken numbers can differ: Com_G1_Click in simple mode checks 1 to 6 but takes only
  // lock 1.
  const std::vector<int> checks = checkNumbers(def, simple);
  project::HaitaRefusal refusal;
  if (locks.Haita_Take(checks, def.lock, &refusal)) return true;
  // A database error has been shown by the check; it leaves no holder to name.
  if (refusal.number == 0 && refusal.holder.empty()) return false;
  if (checks.size() > 1) {
    // Every number is checked; the refusal names the last one that failed.
    for (int n : checks) {
      std::string holder;
      char letter = 0;
      if (!locks.Haita_Check(n, holder, letter) && letter != 0) {
        const auto list = project::Haita_ReportList(n);
        // The letter is an index into the report list: 'a' gives 0, 'c' gives 2. A letter beyond
        // the list leaves the column empty instead of reading past its end.
        const auto i = static_cast<std::size_t>(letter - 'a');
        refusal = {n, letter, holder, i < list.size() ? std::string(list[i].column) : std::string()};
      }
    }
  }
  // Only a refusal that names a holder or number gets this far; a later successful opening does
  // not reset it.
  lastRefusal_ = refusal;
  ui::refuseUntitled(QString::fromStdString(seek && !seek->refusalName.empty()
                                                ? jumpRefusalText(seek->refusalName, def, refusal, simple)
                                                : openerRefusalText(def, refusal, simple)));
  return false;
}

project::screens::JumpResult FrameOpeners::jump(const OpenerDef& def, ScreenContext& ctx,
                                                const project::screens::SeqSeek& seek) {
  using project::screens::JumpResult;
  if (!isRegistered(def.opener)) return JumpResult::NotBuilt;
  // The screen in use: a visible form of the opener before one kept loaded behind it.
  QWidget* loaded = nullptr;
  // The first visible form wins and ends the search. A hidden one is only remembered, so with the
  // overview loaded but hidden and the coding sheet visible, the sheet is used.
  if (ctx.frame)
    for (std::string_view form : {def.simple, def.figure, def.form, def.openTest}) {
      if (form.empty()) continue;
      QWidget* w = ctx.frame->screens().find(qt(form));
      if (!w) continue;
      if (w->isVisible()) {
        loaded = w;
        break;
      }
      if (!loaded) loaded = w;
    }
  // With nothing loaded the full opening runs. Each false from open, a failed showing included,
  // comes back as Refused.
  if (!loaded) return open(def, ctx, &seek) ? JumpResult::Moved : JumpResult::Refused;
  // The cast is dynamic because not every loaded widget needs to take a seek. Without that
  // interface, or without a seek function, the screen is merely brought forward and the jump still
  // counts as moved.
  if (auto* target = dynamic_cast<project::screens::SeqTarget*>(loaded); target && seek.seekOpenScreen)
    target->seekSeq(seek);
  if (auto* screen = qobject_cast<ui::Screen*>(loaded); screen && screen->isVisible()) screen->display();
  return JumpResult::Moved;
}

bool FrameOpeners::open(const OpenerDef& def, ScreenContext& ctx, const project::screens::SeqSeek* seek) {
  if (!isRegistered(def.opener)) return false;
  // Comes before the lock, so clicking an opener whose screen is loaded touches no lock.
  if (ctx.isLoaded(def.openTest)) return false;
  if (!takeLock(def, ctx, seek)) return false;
  // The question is asked once the lock is held, so a user who would be refused is not asked
  // first. A "no" gives the lock back.
  if (seek && seek->confirm && !seek->confirm()) {
    ctx.locks.Haita_Clear(def.lock);
    return false;
  }

  platform::db::Connection& project = ctx.project;
  bool opened = false;
  try {
    // Declared inside the try block so that the pointer is restored before the handler below shows
    // its error message.
    BusyPointer busy(showsBusyPointer(def));
    if (def.family == Family::TakeOffFigure && shell::menus::Gamen_FlagGet(project, def.key) == 1) {
      // One row is enough to decide. For Com_H1_Click the query reads: SELECT 1 FROM 基礎拾い WHERE
      // substr(記号, 1, 2) = '**' LIMIT 1.
      const auto rows = project.query("SELECT 1 FROM " + std::string(def.commentTable) + " WHERE " +
                                      std::string(def.commentWhere) + " LIMIT 1");
      if (!rows.empty()) {
        ui::messages().show({ui::kConfirmTitle,
                             QStringLiteral("コメント行が存在するので絵入力画面を開けません。表入力画面で開きます"),
                             ui::Icon::Exclamation, ui::Buttons::Ok});
        // Stored before the flag is read again below, so this opening already gets the table form.
        shell::menus::Gamen_FlagSet(project, def.key, "0");
      }
    }
    // Key 0 means the opener has no stored choice, so the database is not asked.
    const int flag = def.key != 0 ? menus::Gamen_FlagGet(project, def.key) : 0;
    // A seek can demand the detailed screens even in simple mode; this affects the choice of form,
    // while takeLock goes by the input mode.
    const bool simple = ctx.isSimpleMode() && !(seek && seek->detailedScreens);
    Variant variant = chooseVariant(def, simple, flag, StoreyDetailRequest);
    // A variant the program does not have yet: the opener's table form.
    if (!canShow(def, variant.form)) variant = {def.form, {}};
    // The open test knows the table form only: a figure screen already open comes to the front
    // (its lock taken again by the same user) instead of a second copy of the same take-off.
    ui::Screen* already = nullptr;
    if (ctx.frame && (def.family == Family::TakeOffFigure || def.family == Family::Storey) && variant.form != def.openTest)
      already = qobject_cast<ui::Screen*>(ctx.frame->screens().find(qt(variant.form)));
    if (already) {
      already->display();
      opened = true;
    } else {
      opened = show(def, variant, ctx, seek);
    }
  } catch (const std::exception& e) {
    // The screen did not open: its lock goes with it.
    ctx.locks.Haita_Clear(def.lock);
    shell::ui_bridge::dbError(e);
    return false;
  }
  // The registered function declined without throwing: the lock is released and no message is
  // shown here.
  if (!opened) {
    ctx.locks.Haita_Clear(def.lock);
    return false;
  }
  // The print settings open beside the frame in the switch mode: "ZZZ" keeps the frame usable.
  std::string code(def.code);
  if (def.opener == "mnu_IINSATU" && ctx.isSwitchMode()) code = "ZZZ";
  // Reached only after a screen is shown, so a refused or failed opening leaves the frame's
  // buttons as they were.
  ctx.buttons(code, 1);
  return true;
}

}  // namespace estimator::app::openers
