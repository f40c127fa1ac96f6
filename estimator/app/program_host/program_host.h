#pragma once
// The hand-over between the project manager and the main frame of an open project, after the
// login. The host holds what both windows share (the server's catalogue, the process-wide flags,
// the element-name cache, ProjectConn) and moves the user from one window to the other:
//
//   project manager --a project opens (lock taken, ProjectConn opened, the frame loaded)-->
//   main frame --closed--> project manager again (a new window, its whole load, the closed
//   project selected) ... --exit, or the project manager closed--> the program ends
//
// The program calls showProjectManager() once the login succeeded; `endProgram` runs after the
// user has been logged out, to stop the keep-alive timer, release the login session and quit.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "estimator/app/frame/mdifrm_menu.h"
#include "estimator/app/startup/keep_alive.h"
#include "estimator/project/connection_state.h"
#include "estimator/project/frame_context.h"
#include "estimator/project/manager/screens/frm_main.h"
#include "estimator/project/manager/screens/manager_host.h"
#include "platform/config/user_settings.h"
#include "platform/db/catalogue.h"

namespace estimator::app::program_host {

class ProgramHost : public QObject, public project::manager::screens::ManagerHost {
  Q_OBJECT
 public:
  // Throws platform::db::Error (Unreachable) when the server of the login (its server root, or
  // the catalogue of a server of the server engine) cannot be reached.
  ProgramHost(project::ConnectionState& state, platform::config::UserSettings& settings, std::function<void()> endProgram,
              QObject* parent = nullptr);
  ~ProgramHost() override;

  // Loads and shows the project manager, the project of that name selected when given. Returns
  // the window, or nullptr when its load failed (the program then ends).
  project::manager::screens::Frm_MAIN* showProjectManager(const QString& selectProject = QString());
  // BukkenList_Refresh: the project manager re-reads its list; it is loaded first when it is not.
  void BukkenList_Refresh();
  // The end of the desktop session ends the program as its exit does: the frame closes as its
  // exit command closes it (the user logged out, no project manager brought back), else the
  // project manager as its close box closes it. False when it was refused (said): a screen or a
  // dialog still open, the plan editor running; the program goes on as it was.
  bool closeAsTheSessionEnds();

  // The open command's hand-over: ProjectConn for the project, the frame loaded and shown. What
  // the frame's load throws comes back to the caller with the frame gone and ProjectConn closed.
  void openFrame(const std::string& projectDbName) override;

  project::manager::screens::Frm_MAIN* manager() const { return manager_; }
  app::frame::MDIFrm_MENU* frame() const { return frame_; }
  project::FrameContext& context() override { return context_; }
  project::ConnectionState& state() override { return state_; }
  platform::config::UserSettings& settings() override { return settings_; }
  platform::db::Catalogue& catalogue() override { return *catalogue_; }
  project::ProgramFlags& flags() override { return flags_; }
  const project::manager::screens::ManagerCommands* commands() const override { return managerCommands_; }
  // The project manager's items of the areas above it; set before the manager is shown.
  void setManagerCommands(const project::manager::screens::ManagerCommands& commands) { managerCommands_ = &commands; }
  // The program's keep-alive timer, which the About box and the masters' restore act on.
  void setKeepAlive(startup::KeepAlive* keepAlive) { keepAlive_ = keepAlive; }
  void setKeepAlivePeriod(int milliseconds) override {
    if (keepAlive_) keepAlive_->setPeriod(milliseconds);
  }
  void setKeepAliveTicking(bool on) override {
    if (keepAlive_) keepAlive_->setTicking(on);
  }

  // Called with every new frame before it loads, so later parts of the program install their
  // commands (the screen openers, the calculation, the print screen).
  std::function<void(app::frame::MDIFrm_MENU&)> onFrameCreated;

 signals:
  void frameOpened(estimator::app::frame::MDIFrm_MENU* frame);
  void managerShown(estimator::project::manager::screens::Frm_MAIN* manager);

 private:
  void managerUnloaded(project::manager::screens::Frm_MAIN* window);
  void frameClosed(const QString& projectName);
  void end();

  project::ConnectionState& state_;
  platform::config::UserSettings& settings_;
  std::function<void()> endProgram_;
  std::unique_ptr<platform::db::Catalogue> catalogue_;
  project::ProgramFlags flags_;
  shell::element_names::ElementNames elementNames_;
  std::unique_ptr<platform::db::Connection> projectConn_;
  project::FrameContext context_;
  QPointer<project::manager::screens::Frm_MAIN> manager_;
  QPointer<app::frame::MDIFrm_MENU> frame_;
  const project::manager::screens::ManagerCommands* managerCommands_ = nullptr;
  startup::KeepAlive* keepAlive_ = nullptr;
  bool ended_ = false;
};

}  // namespace estimator::app::program_host
