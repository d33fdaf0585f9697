/*
 * Passes write jobs from the calling threads to one writer thread. submit() stores a job in
 * waiting_ under its file and queues the file in order_; run() takes both out together, so a file
 * is in one exactly when it is in the other. Jobs run without the mutex, which guards the shared
 * queues, flags and messages.
 */
#include "rollcall/background_writer.h"

#include <exception>

namespace rollcall {

BackgroundWriter::BackgroundWriter(std::function<void()> failureNotice)
    : failureNotice_(std::move(failureNotice)), thread_([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter() {
  {
    // Set under the mutex, so the thread cannot miss it between testing its condition and going to
    // sleep.
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_.notify_all();
  // The thread runs every job still waiting before it ends.
  thread_.join();
}

void BackgroundWriter::submit(const std::filesystem::path& file, Job job) {
  {
    const std::lock_guard lock(mutex_);
    failed_.erase(file);  // the newer state replaces the one that could not be written
    const auto [it, added] = waiting_.try_emplace(file, std::move(job));
    if (added) {
      order_.push_back(file);
    } else {
      // The file is already in order_, so it is not queued again: A1, B1, A2 handed over while the
      // thread is busy run as A2, B1.
      it->second = std::move(job);
    }
  }
  work_.notify_one();
}

void BackgroundWriter::flush() {
  std::unique_lock lock(mutex_);
  // An empty queue is not enough: the job being run has already left it.
  done_.wait(lock, [this] { return order_.empty() && !writing_; });
}

void BackgroundWriter::retryFailed() {
  {
    const std::lock_guard lock(mutex_);
    for (auto& [file, job] : failed_) {
      if (waiting_.try_emplace(file, std::move(job)).second) order_.push_back(file);
    }
    failed_.clear();
  }
  work_.notify_one();
}

std::vector<std::string> BackgroundWriter::takeFailures() {
  const std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  out.swap(failures_);
  return out;
}

void BackgroundWriter::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    work_.wait(lock, [this] { return stopping_ || !order_.empty(); });
    if (order_.empty()) return;  // stopping, and nothing is left to write
    const std::filesystem::path file = std::move(order_.front());
    order_.pop_front();
    const auto it = waiting_.find(file);
    Job job = std::move(it->second);
    waiting_.erase(it);
    // Set before the lock is released, or flush() could return in the middle of a write.
    writing_ = true;
    lock.unlock();

    common::IoResult result;
    try {
      result = job();
    } catch (const std::exception& e) {
      result = common::IoResult::failure("写入文件时出错：" + std::string(e.what()));
    } catch (...) {
      result = common::IoResult::failure("写入文件时出错。");
    }

    lock.lock();
    if (result) {
      failed_.erase(file);
    } else {
      // With a newer job waiting, keeping this one would let a retry put the older state back.
      if (!waiting_.count(file)) failed_[file] = std::move(job);
      failures_.push_back(result.error);
      // Called unlocked, so the notice may call takeFailures() or submit(). It must not call
      // flush(), which would wait for writing_ on the very thread that clears it.
      if (failureNotice_) {
        lock.unlock();
        failureNotice_();
        lock.lock();
      }
    }
    if (job) {
      // The snapshot it holds is released without holding up submit().
      lock.unlock();
      job = nullptr;
      lock.lock();
    }
    writing_ = false;
    if (order_.empty()) done_.notify_all();
  }
}

}  // namespace rollcall
