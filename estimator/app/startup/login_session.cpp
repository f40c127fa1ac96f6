#include "estimator/app/startup/login_session.h"

namespace estimator::shell::startup {

LoginSession::LoginSession(QObject* parent) : QObject(parent) {
  connect(&timer_, &QTimer::timeout, this, &LoginSession::beat);
}

LoginSession::~LoginSession() = default;

void LoginSession::hold(std::unique_ptr<estimator::project::BasicInfoConnection> session) {
  session_ = std::move(session);
  if (session_) timer_.start(kSessionHeartbeatMilliseconds);
}

void LoginSession::release() {
  timer_.stop();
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

}  // namespace estimator::shell::startup
