#pragma once
// Writes files on one background thread, so that a slow disk (on a USB stick one atomic
// replacement, with its two flushes, takes tenths of a second) never holds up a window.
//  - Each write is handed over as a job that builds the file's bytes from a snapshot taken by
//    the caller and replaces the file atomically; the caller keeps the newest state in memory
//    and reads it from there.
//  - A file has at most one job waiting. A newer job for it replaces the waiting one, which
//    keeps its place in the queue: the files only ever go from an older to a newer state, and
//    the newest state is always written last. Jobs run one at a time, oldest place first.
//  - Failures are kept with their messages until taken; `failureNotice` is called on the
//    writer's thread after each failure (before flush() can return), so that the owner can ask
//    its own thread to take them and tell the teacher.
//  - flush() waits, without spinning, until everything handed over is written; the destructor
//    flushes, so nothing handed over is lost when the owner goes away.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/io_result.h"

namespace rollcall {

class BackgroundWriter {
 public:
  // Runs on the writer's thread. It may run more than once (retryFailed), so it only reads
  // what it captured.
  using Job = std::function<common::IoResult()>;

  explicit BackgroundWriter(std::function<void()> failureNotice = {});
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  void submit(const std::filesystem::path& file, Job job);
  // Waits until every job handed over so far has run.
  void flush();
  // Queues once more the last job of every file whose last write failed and that has not
  // been handed a newer one since (a USB stick that was pulled out and is back).
  void retryFailed();
  // Messages of the failed writes since the last call, oldest first.
  std::vector<std::string> takeFailures();

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable work_;  // a job was handed over, or the writer stops
  std::condition_variable done_;  // the queue ran empty
  std::deque<std::filesystem::path> order_;
  std::map<std::filesystem::path, Job> waiting_;
  std::map<std::filesystem::path, Job> failed_;
  std::vector<std::string> failures_;
  bool writing_ = false;
  bool stopping_ = false;
  std::function<void()> failureNotice_;
  std::thread thread_;  // last: starts once everything above is set up
};

}  // namespace rollcall
