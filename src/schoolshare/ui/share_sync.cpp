/*
 * Runs the fetches of the shared folder in the background and brings their outcomes back to the
 * window thread. The timer, start() and a changed address all lead to fetchNow(), which lets one
 * fetch run at a time and remembers its address. When the outcome arrives, it is kept and
 * announced only if that address is still the one set; otherwise a new fetch begins. Tests use a
 * BackgroundFetch of their own and leave this state alone.
 */
#include "schoolshare/ui/share_sync.h"

#include <QMetaObject>
#include <QPointer>
#include <mutex>

#include "schoolshare/plan_source.h"

namespace schoolshare {

// Where the workers' results are posted: the sync object while it exists, nothing after.
struct ShareSync::Mailbox {
  // Held both while posting and while clearing the target, so a worker cannot post to an object
  // that is being destroyed.
  std::mutex mutex;
  QObject* target = nullptr;
};

ShareSync::ShareSync(std::filesystem::path dataDir, session::SessionState& state,
                     std::shared_ptr<platform::ShareReader> reader, Timing timing)
    : dataDir_(std::move(dataDir)),
      state_(state),
      reader_(std::move(reader)),
      timing_(timing),
      mailbox_(std::make_shared<Mailbox>()) {
  // Must precede the two post() calls' use by workers: a task posted while the target is null is
  // dropped.
  mailbox_->target = this;
  fetch_ = std::make_unique<BackgroundFetch>(reader_, post());
  tests_ = std::make_unique<BackgroundFetch>(reader_, post());
  timer_.setInterval(timing_.interval);
  connect(&timer_, &QTimer::timeout, this, &ShareSync::fetchNow);
  connect(&state_, &session::SessionState::changed, this, [this](session::Change what) {
    if (what == session::Change::Settings) settingsChanged();
  });
}

ShareSync::~ShareSync() {
  std::lock_guard lock(mailbox_->mutex);
  mailbox_->target = nullptr;
}

// The closure shares ownership of the mailbox and does not capture this, so a worker may still
// call it after the sync object is gone. The queued call runs the task on the target's thread.
BackgroundFetch::Post ShareSync::post() {
  return [mailbox = mailbox_](std::function<void()> task) {
    std::lock_guard lock(mailbox->mutex);
    if (mailbox->target) {
      QMetaObject::invokeMethod(mailbox->target, std::move(task), Qt::QueuedConnection);
    }
  };
}

void ShareSync::start() {
  started_ = true;
  timer_.start();
  fetchNow();
}

void ShareSync::settingsChanged() {
  if (!started_ || state_.settings().schoolshare == address_) return;
  // Another address: what was learnt about the old one no longer tells anything.
  last_.reset();
  // Restarts the interval, so the next periodic fetch comes a full interval after this one.
  timer_.start();
  fetchNow();
}

void ShareSync::fetchNow() {
  const std::string address = state_.settings().schoolshare;
  if (address.empty() || fetching_) {
    // Forgetting the address makes the same one count as changed when it is entered again after
    // being cleared.
    if (address.empty()) address_.clear();
    return;
  }
  fetching_ = true;
  address_ = address;
  FetchRequest request;
  request.address = address;
  request.copyFolder = copyFolderOf(dataDir_);
  fetch_->start(std::move(request), timing_.timeLimit, [this, address](FetchOutcome outcome) {
    // Cleared first, because the fetchNow() below would otherwise return at once.
    fetching_ = false;
    if (address != state_.settings().schoolshare) {
      // The address changed meanwhile: fetch the new one.
      fetchNow();
      return;
    }
    const bool changed = outcome.copiesChanged;
    // Stored before the signals, so that their receivers already find it in lastOutcome().
    last_ = std::move(outcome);
    if (changed) emit copiesChanged();
    emit fetched();
  });
}

void ShareSync::test(const std::string& address, QObject* receiver,
                     std::function<void(const FetchOutcome&)> done) {
  FetchRequest request;
  request.address = address;
  request.keep = false;
  tests_->start(std::move(request), timing_.timeLimit,
                [guard = QPointer<QObject>(receiver), done = std::move(done)](FetchOutcome o) {
                  if (guard) done(o);
                });
}

}  // namespace schoolshare
