#pragma once
// Keeps the classroom's copy of the school's timetables fresh: one fetch at start and then one
// every few minutes, each on a worker thread with a time limit, so that the window thread never
// waits on the server. Lives on the window thread; the address is read from the session's
// settings (`schoolshare`) at each fetch, and a changed address is fetched at once.
#include <QObject>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/share/share_reader.h"
#include "schoolshare/background_fetch.h"
#include "schoolshare/share_fetch.h"
#include "session/session_state.h"

namespace schoolshare {

struct ShareTiming {
  std::chrono::milliseconds interval{std::chrono::minutes(5)};
  // For the network part of one fetch (the server's answers), `--print-status` included.
  std::chrono::milliseconds timeLimit{std::chrono::seconds(10)};
};

class ShareSync : public QObject {
  Q_OBJECT
 public:
  using Timing = ShareTiming;

  ShareSync(std::filesystem::path dataDir, session::SessionState& state,
            std::shared_ptr<platform::ShareReader> reader, Timing timing = {});
  ~ShareSync() override;

  // The first fetch (when an address is set), then one every interval.
  void start();
  // A fetch now, unless one is running.
  void fetchNow();
  bool fetching() const { return fetching_; }
  // The outcome of the last fetch that ended, for the address in use.
  const std::optional<FetchOutcome>& lastOutcome() const { return last_; }
  const Timing& timing() const { return timing_; }

  // A test of an address typed in the settings dialog: nothing is kept. `done` runs on this
  // thread, unless `receiver` is gone by then.
  void test(const std::string& address, QObject* receiver,
            std::function<void(const FetchOutcome&)> done);

 signals:
  // A kept copy changed: the bar takes the new timetable.
  void copiesChanged();
  // A fetch ended (lastOutcome() holds it).
  void fetched();

 private:
  struct Mailbox;
  void settingsChanged();
  BackgroundFetch::Post post();

  std::filesystem::path dataDir_;
  session::SessionState& state_;
  std::shared_ptr<platform::ShareReader> reader_;
  Timing timing_;
  std::shared_ptr<Mailbox> mailbox_;
  std::unique_ptr<BackgroundFetch> fetch_;
  std::unique_ptr<BackgroundFetch> tests_;
  QTimer timer_;
  std::string address_;  // the address of the fetch running or last ended
  bool fetching_ = false;
  bool started_ = false;
  std::optional<FetchOutcome> last_;
};

}  // namespace schoolshare
