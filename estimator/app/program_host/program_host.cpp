#include "estimator/app/program_host/program_host.h"

#include <QApplication>

#include "estimator/project/manager/screens/frm_main.h"
#include "estimator/app/frame/mdifrm_menu.h"
#include "ui/services/message_service.h"
#include "ui/widgets/window_fit.h"

namespace estimator::app::program_host {

ProgramHost::ProgramHost(project::ConnectionState& state, platform::config::UserSettings& settings,
                         std::function<void()> endProgram, QObject* parent)
    : QObject(parent),
      state_(state),
      settings_(settings),
      endProgram_(std::move(endProgram)),
      catalogue_(state.openCatalogue(state.LoginUser)),
      context_{state_, settings_, *catalogue_, flags_, elementNames_, projectConn_} {}

ProgramHost::~ProgramHost() {
  delete frame_.data();
  delete manager_.data();
}

project::manager::screens::Frm_MAIN* ProgramHost::showProjectManager(const QString& selectProject) {
  if (manager_) {
    manager_->show();
    return manager_;
  }
  auto* window = new project::manager::screens::Frm_MAIN(*this);
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  manager_ = window;
  connect(window, &project::manager::screens::Frm_MAIN::unloaded, this, [this, window] { managerUnloaded(window); });
  if (!window->load()) {
    // Without its connection the window can do nothing; the program ends as from its close box.
    window->close();
    return nullptr;
  }
  ui::placeInsideAvailableArea(*window, window->size());
  window->show();
  if (!selectProject.isEmpty()) window->selectProject(selectProject);
  emit managerShown(window);
  return window;
}

void ProgramHost::BukkenList_Refresh() {
  if (!manager_) {
    showProjectManager();
    return;
  }
  manager_->BukkenListRead();
}

namespace {

// A window of the program shown over `main`: a dialog, a box being answered, a screen of its own.
bool windowOpenOver(const QWidget* main) {
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w != main && w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog)) return true;
  return false;
}

}  // namespace

bool ProgramHost::closeAsTheSessionEnds() {
  // Only the end of the session reaches the exit while such a window holds what the user is
  // doing (its routine still running under it): it is refused as the frame refuses an open screen.
  if (QWidget* main = frame_ ? static_cast<QWidget*>(frame_.data()) : manager_.data(); main && windowOpenOver(main)) {
    ui::refuse(QStringLiteral("修正中の画面をすべて閉じてください"));
    return false;
  }
  if (frame_) return frame_->closeAsTheSessionEnds();
  if (manager_) manager_->close();
  return true;
}

void ProgramHost::openFrame(const std::string& projectDbName) {
  projectConn_ = std::make_unique<platform::db::Connection>(catalogue_->open(projectDbName));
  auto* frame = new app::frame::MDIFrm_MENU(context_);
  frame_ = frame;
  if (onFrameCreated) onFrameCreated(*frame);
  if (manager_) manager_->setEnabled(false);
  try {
    frame->load();
  } catch (...) {
    frame_ = nullptr;
    delete frame;
    projectConn_.reset();
    if (manager_) manager_->setEnabled(true);
    throw;
  }
  connect(frame, &app::frame::MDIFrm_MENU::closedToManager, this, &ProgramHost::frameClosed);
  connect(frame, &app::frame::MDIFrm_MENU::programEnded, this, [this, frame] {
    frame->deleteLater();
    end();
  });
  ui::placeInsideAvailableArea(*frame, frame->size());
  frame->show();
  emit frameOpened(frame);
}

void ProgramHost::frameClosed(const QString& projectName) {
  if (frame_) frame_->deleteLater();
  showProjectManager(projectName);
}

void ProgramHost::managerUnloaded(project::manager::screens::Frm_MAIN* window) {
  const bool ends = window->Main_Unload_F != QLatin1String("0");
  if (manager_ == window) manager_ = nullptr;
  window->deleteLater();
  if (ends) end();
}

void ProgramHost::end() {
  if (ended_) return;
  ended_ = true;
  if (endProgram_) endProgram_();
}

}  // namespace estimator::app::program_host
