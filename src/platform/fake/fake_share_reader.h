#pragma once
// A file server in memory for tests: folders of files, a server that is down, and a server that
// does not answer (visits wait until the test lets them go). Safe to use from several threads.
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>

#include "platform/share/share_reader.h"

namespace platform {

class FakeShareReader final : public ShareReader {
 public:
  void setFile(const std::string& folder, const std::string& name, std::string bytes);
  void removeFile(const std::string& folder, const std::string& name);
  // A file that is there but cannot be read.
  void setUnreadable(const std::string& folder, const std::string& name, std::string why);
  // Empty: the server answers; otherwise every visit fails with this reason.
  void setDown(std::string why);
  // While held, a visit waits without answering until release() (or the fake's end).
  void hold();
  void release();
  int visits() const;
  // Visits that have begun waiting because the fake is held.
  int waiting() const;

  ShareVisit visit(const std::string& folder, const std::vector<std::string>& names,
                   const ShareLimits& limits) override;

  ~FakeShareReader() override;

 private:
  struct Entry {
    std::string bytes;
    std::string unreadable;
  };
  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::map<std::string, std::map<std::string, Entry>> folders_;
  std::string down_;
  bool held_ = false;
  int visits_ = 0;
  int waiting_ = 0;
};

}  // namespace platform
