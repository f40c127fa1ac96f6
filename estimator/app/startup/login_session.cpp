/*
 * Keeps one session alive at a time: hold takes it over and starts a thread that beats on a
 * catalogue of its own until release stops and joins it. stopping_ is the flag the two threads
 * share, guarded by mutex_; the thread never touches session_.
 */
#include "estimator/app/startup/login_session.h"

#include <chrono>

#include "estimator/project/connection_state.h"

namespace estimator::app::startup {

LoginSession::LoginSession(QObject* parent) : QObject(parent) {}

LoginSession::~LoginSession() { release(); }

void LoginSession::hold(std::unique_ptr<estimator::project::BasicInfoConnection> session,
                        std::function<std::unique_ptr<platform::db::Catalogue>()> openOwn) {
  // The old thread must be joined first: assigning to a std::thread that is still joinable ends
  // the program.
  release();
  session_ = std::move(session);
  if (!session_) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = false;
  }
  if (!openOwn) openOwn = estimator::project::serverRootOpener(session_->catalogue().root().path());
  beater_ = std::thread([this, open = std::move(openOwn)] { beatUntilReleased(open); });
}

void LoginSession::release() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // The join may wait for a heartbeat under way, since the thread looks at the flag between beats.
  if (beater_.joinable()) beater_.join();
  session_.reset();
}

void LoginSession::beat() {
  if (!session_) return;
  try {
    session_->catalogue().heartbeat();
  } catch (const std::exception&) {
    // A server that does not answer now may answer at the next beat.
  }
}

void LoginSession::beatUntilReleased(std::function<std::unique_ptr<platform::db::Catalogue>()> open) {
  std::unique_ptr<platform::db::Catalogue> catalogue;  // this thread's own connection
  std::unique_lock lock(mutex_);
  for (;;) {
    if (wake_.wait_for(lock, std::chrono::milliseconds(kSessionHeartbeatMilliseconds), [this] { return stopping_; }))
      return;
    // Beating without the lock lets release set the flag while the server is slow to answer.
    lock.unlock();
    try {
      if (!catalogue) catalogue = open();
      catalogue->heartbeat();
    } catch (const std::exception&) {
      catalogue.reset();  // a server that does not answer now may answer at the next beat
    }
    lock.lock();
  }
}

}  // namespace estimator::app::startup
