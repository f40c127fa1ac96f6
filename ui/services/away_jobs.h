#pragma once
// Jobs that may keep their caller waiting (a connect to a server that does not answer lasts its
// whole timeout) run away from the window thread, each on a thread of its own, so that the
// window shows and answers meanwhile. The answer comes back to the owner's thread while the
// owner lives; one that comes after it has gone is dropped.
//
// The thread is never waited for: a job holds copies of all it needs, since it may end after
// its owner, and it does not throw.
#include <QMetaObject>
#include <QObject>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace ui {

class AwayJobs {
 public:
  explicit AwayJobs(QObject* owner) : link_(std::make_shared<Link>()) { link_->owner = owner; }
  // Answers that arrive after this go nowhere. A member of the owner, so that this runs while the owner
  // is still whole.
  ~AwayJobs() {
    const std::lock_guard<std::mutex> lock(link_->m);
    link_->owner = nullptr;
  }
  AwayJobs(const AwayJobs&) = delete;
  AwayJobs& operator=(const AwayJobs&) = delete;

  // Runs job on a thread of its own, then `answered` with its answer on the owner's thread.
  template <class Answer>
  void run(std::function<Answer()> job, std::function<void(const Answer&)> answered) {
    std::thread([link = link_, job = std::move(job), answered = std::move(answered)]() mutable {
      auto answer = std::make_shared<const Answer>(job());
      // Posted while the owner is known to live; an event still queued when it goes goes with it.
      const std::lock_guard<std::mutex> lock(link->m);
      if (!link->owner) return;
      QMetaObject::invokeMethod(
          link->owner, [answered = std::move(answered), answer] { answered(*answer); }, Qt::QueuedConnection);
    }).detach();
  }

 private:
  struct Link {
    std::mutex m;
    QObject* owner = nullptr;
  };
  std::shared_ptr<Link> link_;
};

}  // namespace ui
