#include "common/atomic_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include "common/os/os_primitives.h"
#include "common/path_utf8.h"
#include "temp_dir.h"

using testing_util::readBytes;
using testing_util::TempDir;
using testing_util::writeBytes;

namespace {

TEST(AtomicFile, ReplacesContentAndLeavesNoTemporaryFiles) {
  TempDir dir;
  const auto target = dir / "class.ini";
  writeBytes(target, "old");
  ASSERT_TRUE(common::writeFileAtomic(target, "new content").ok);
  EXPECT_EQ(readBytes(target), "new content");
  EXPECT_EQ(testing_util::entriesIn(dir.path()), 1u);
}

TEST(AtomicFile, FailedWriteKeepsTheOldFile) {
  TempDir dir;
  const auto target = dir / "missing_folder" / "x.txt";
  const auto r = common::writeFileAtomic(target, "data");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("x.txt"), std::string::npos);

  // The target is a folder: the write fails and the folder is untouched.
  std::filesystem::create_directories(dir / "folder" / "inside");
  EXPECT_FALSE(common::writeFileAtomic(dir / "folder", "data").ok);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder" / "inside"));
}

TEST(AtomicFile, FolderCheckWritesNothingAndNamesTheFolderItCannotWriteInto) {
  TempDir dir;
  writeBytes(dir / "lessontimer.ini", "[info]\r\n");
  EXPECT_TRUE(common::checkFolderWritable(dir.path()).ok);
  EXPECT_EQ(testing_util::entriesIn(dir.path()), 1u);  // the probe is gone

  const common::IoResult missing = common::checkFolderWritable(dir / "gone");
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("gone"), std::string::npos);
#ifndef _WIN32
  if (::geteuid() != 0) {  // root writes into read-only folders
    std::filesystem::create_directories(dir / "stick");
    std::filesystem::permissions(dir / "stick", std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_exec);
    EXPECT_FALSE(common::checkFolderWritable(dir / "stick").ok);
    std::filesystem::permissions(dir / "stick", std::filesystem::perms::owner_all);
  }
#endif
}

#ifndef _WIN32
// Runs `save` in a child process whose files cannot grow past 64 KiB, which fails a write after
// its first bytes as a full disk does; the save must report it with a message naming `file`.
// Empty when it did; else what went wrong.
std::string saveOnAFullDisk(const std::function<common::IoResult()>& save, const std::string& file) {
  const pid_t pid = fork();
  if (pid < 0) return "fork failed";
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64 * 1024, 64 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
    const common::IoResult r = save();
    _exit(r.ok ? 1 : r.error.find(file) != std::string::npos ? 0 : 2);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status)) return "the save ended the process";
  switch (WEXITSTATUS(status)) {
    case 0: return {};
    case 1: return "reported as saved";
    case 2: return "the message does not name " + file;
    default: return "no file size limit";
  }
}

// A disk that fills up in the middle of a save: the save reports it, the old file stays whole
// and no half-written temporary file is left beside it.
TEST(AtomicFile, ADiskThatFillsUpDuringASaveKeepsTheOldFile) {
  TempDir dir;
  const auto target = dir / "class.ini";
  const std::string old(40 * 1024, 'A');
  writeBytes(target, old);
  EXPECT_EQ(saveOnAFullDisk([&] { return common::writeFileAtomic(target, std::string(200 * 1024, 'B')); },
                            "class.ini"),
            "");
  EXPECT_EQ(readBytes(target), old);
  EXPECT_EQ(testing_util::entriesIn(dir.path()), 1u);
}

// Files written together (the draw record's columns): the disk fills up at the third, and
// none of them is replaced, so the columns still agree line for line.
TEST(AtomicFile, FilesWrittenTogetherAreAllKeptWhenOneCannotBeWritten) {
  TempDir dir;
  const std::vector<std::string> names = {"dianming1.txt", "dianming2.txt", "dianming3.txt",
                                          "dianming4.txt"};
  for (const auto& name : names) writeBytes(dir / name, "old\r\n");
  const std::string small(1024, 'B'), large(200 * 1024, 'B');
  std::vector<common::FileContent> files;
  for (const auto& name : names) files.push_back({dir / name, name == "dianming3.txt" ? large : small});
  EXPECT_EQ(saveOnAFullDisk([&] { return common::writeFilesAtomic(files); }, "dianming3.txt"), "");
  for (const auto& name : names) EXPECT_EQ(readBytes(dir / name), "old\r\n") << name;
  EXPECT_EQ(testing_util::entriesIn(dir.path()), names.size());

  // Without a fault all of them are replaced.
  std::vector<std::string> fresh;
  for (const auto& name : names) fresh.push_back("new " + name);
  files.clear();
  for (std::size_t i = 0; i < names.size(); ++i) files.push_back({dir / names[i], fresh[i]});
  ASSERT_TRUE(common::writeFilesAtomic(files).ok);
  for (const auto& name : names) EXPECT_EQ(readBytes(dir / name), "new " + name);
  EXPECT_EQ(testing_util::entriesIn(dir.path()), names.size());
}

// A writer killed at any moment leaves the old or the new file, never a mix or an empty one.
TEST(AtomicFile, WriterKilledAtAnyPointLeavesOldOrNew) {
  TempDir dir;
  const auto target = dir / "roster.ini";
  const std::string a(512 * 1024, 'A');
  const std::string b(700 * 1024, 'B');
  writeBytes(target, a);
  std::mt19937 rng(12345);
  for (int round = 0; round < 25; ++round) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (int i = 0;; ++i) common::writeFileAtomic(target, i % 2 ? a : b);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200 + rng() % 20000));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    const std::string now = readBytes(target);
    ASSERT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
  }
}
#endif

TEST(AtomicFile, LeftoverTemporariesOfAnotherRunGoAndNothingElse) {
  TempDir dir;
  const std::string own = std::to_string(common::os::processId());
  const std::string other = own == "4242" ? "4243" : "4242";
  const std::vector<std::string> gone = {"lessontimer.ini." + other + ".0.tmp",
                                         "dianming1.txt." + other + ".17.tmp",
                                         ".jt-write-check." + other + ".2.tmp"};
  const std::vector<std::string> kept = {"lessontimer.ini", "lessontimer.ini." + own + ".5.tmp",
                                         "notes.tmp", "plan.x.1.tmp", "class.ini.12.tmp",
                                         "class.ini.1.2.tmp.bak", "课件.1.2.txt"};
  for (const auto& name : gone) writeBytes(dir / name, "half");
  for (const auto& name : kept) writeBytes(dir.path() / common::pathFromUtf8(name), "keep");
  std::filesystem::create_directories(dir / ("folder." + other + ".1.tmp"));

  EXPECT_EQ(common::removeLeftoverTemporaries(dir.path()), static_cast<int>(gone.size()));
  for (const auto& name : gone) EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
  for (const auto& name : kept)
    EXPECT_EQ(readBytes(dir.path() / common::pathFromUtf8(name)), "keep") << name;
  EXPECT_TRUE(std::filesystem::is_directory(dir / ("folder." + other + ".1.tmp")));
  // A folder that cannot be listed is left alone.
  EXPECT_EQ(common::removeLeftoverTemporaries(dir / "no such folder"), 0);
}

}  // namespace
