#pragma once
// The tests' own Samba server (tests/support/samba-server.sh): started on a free loopback port
// for one test and stopped at its end. Where smbd is not installed the test is skipped, saying
// so; where it is installed but cannot be started the test fails with smbd's output. A test
// begins with
//   testing_util::SambaServer samba;
//   if (samba.notInstalled()) GTEST_SKIP() << samba.notInstalled();
//   ASSERT_TRUE(samba.running());
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "../common/temp_dir.h"

namespace testing_util {

class SambaServer {
 public:
  SambaServer() { start(); }
  ~SambaServer() { run("stop"); }
  SambaServer(const SambaServer&) = delete;
  SambaServer& operator=(const SambaServer&) = delete;

  // Started; when false and smbd is installed, the constructor already failed the test with
  // the reason.
  bool running() const { return port_ > 0; }
  // Why no server could be started when smbd is not installed here; null otherwise.
  const char* notInstalled() const { return skipReason_.empty() ? nullptr : skipReason_.c_str(); }
  int port() const { return port_; }
  // The folder the server shares as "share".
  std::filesystem::path shareDir() const { return dir_.path() / "samba" / "share"; }
  // smb://127.0.0.1:<port>/share/<folder>
  std::string url(const std::string& folder) const {
    return "smb://127.0.0.1:" + std::to_string(port_) + "/share/" + folder;
  }
  // A file of the shared folder `folder`, written as a teacher's copy would land there.
  void put(const std::string& folder, const std::string& name, const std::string& bytes) const {
    const auto d = shareDir() / std::filesystem::path(std::u8string(folder.begin(), folder.end()));
    std::filesystem::create_directories(d);
    std::ofstream(d / std::filesystem::path(std::u8string(name.begin(), name.end())),
                  std::ios::binary)
        << bytes;
  }

  // The whole server stops answering (every smbd process), as a hung server does.
  void pause() const { signal(SIGSTOP); }
  void resume() const { signal(SIGCONT); }
  void stop() { run("stop"); }

 private:
  void start() {
    std::string out;
    const int status = run("start", &out);
    if (status == kSkipped) {
      skipReason_ = out;
      return;
    }
    if (status == 0) port_ = std::atoi(out.c_str());
    if (port_ <= 0) {
      ADD_FAILURE() << "The tests' Samba server could not be started (tests/support/"
                       "samba-server.sh, smbd on 127.0.0.1).\n" << out;
    }
  }
  int run(const char* command, std::string* out = nullptr) const {
    const std::string line = std::string("'") + JT_SAMBA_SCRIPT + "' " + command + " '" +
                             (dir_.path() / "samba").string() + "' 2>&1";
    FILE* p = popen(line.c_str(), "r");
    if (!p) return -1;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) {
      if (out) out->append(buffer, n);
    }
    const int status = pclose(p);
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void signal(int sig) const {
    std::ifstream in(dir_.path() / "samba" / "smbd.pid");
    int pid = 0;
    in >> pid;
    ASSERT_GT(pid, 0);
    ::kill(-pid, sig);
  }

  // The script's status for "smbd is not installed".
  static constexpr int kSkipped = 77;

  TempDir dir_;
  int port_ = 0;
  std::string skipReason_;
};

}  // namespace testing_util
