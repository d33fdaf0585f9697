// The removable disk looked up off the caller's thread: the answer when the drives give it in
// time, the last answer while they do not.
#include "quickopen/disk_lookup.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "../common/blocking_folder_access.h"

namespace {

using namespace std::chrono_literals;
using common::DriveInfo;
using common::DriveType;

// Drives that answer from a list the test sets, or wait while held (a dying stick).
struct Drives {
  std::mutex mutex;
  std::condition_variable released;
  bool held = false;
  std::vector<DriveInfo> list;

  std::vector<DriveInfo> operator()() {
    std::unique_lock lock(mutex);
    released.wait(lock, [&] { return !held; });
    return list;
  }
  void set(std::vector<DriveInfo> l) {
    std::lock_guard lock(mutex);
    list = std::move(l);
  }
  void hold() {
    std::lock_guard lock(mutex);
    held = true;
  }
  void release() {
    {
      std::lock_guard lock(mutex);
      held = false;
    }
    released.notify_all();
  }
};

struct Answer {
  std::string root;
  bool fresh = false;
  bool came = false;
};

class DiskLookupTest : public ::testing::Test {
 protected:
  ~DiskLookupTest() override {
    drives->release();
    for (int i = 0; i < 500 && lookup.busy(); ++i) std::this_thread::sleep_for(10ms);
  }
  Answer ask() {
    auto a = std::make_shared<Answer>();
    lookup.lookUp([a](const std::string& root, bool fresh) {
      a->root = root;
      a->fresh = fresh;
      a->came = true;
    });
    answers.push_back(a);
    return *a;
  }
  void deliverUntil(const std::shared_ptr<Answer>& a) {
    while (!a->came && mailbox.deliver() > 0) {
    }
  }

  std::shared_ptr<Drives> drives = std::make_shared<Drives>();
  testing_util::Mailbox mailbox;
  quickopen::DiskLookup lookup{[d = drives] { return (*d)(); }, mailbox.post(), 150ms};
  std::vector<std::shared_ptr<Answer>> answers;
};

const DriveInfo kStick{'E', DriveType::Removable, true, "E:\\"};
const DriveInfo kFixed{'C', DriveType::Fixed, true, "C:\\"};

TEST_F(DiskLookupTest, AnswersWithTheDiskAndKeepsIt) {
  drives->set({kFixed, kStick});
  EXPECT_FALSE(ask().came);  // never on the caller's thread by itself
  deliverUntil(answers.back());
  EXPECT_TRUE(answers.back()->fresh);
  EXPECT_EQ(answers.back()->root, "E:\\");
  EXPECT_EQ(lookup.last(), "E:\\");
  EXPECT_EQ(lookup.lastDrives().size(), 2u);
}

TEST_F(DiskLookupTest, LastAnswerHoldsWhileTheDrivesDoNotAnswer) {
  drives->set({kStick});
  ask();
  deliverUntil(answers.back());
  ASSERT_EQ(lookup.last(), "E:\\");
  drives->set({});  // pulled out, but the system does not say so in time
  drives->hold();
  const auto before = std::chrono::steady_clock::now();
  ask();
  deliverUntil(answers.back());
  EXPECT_GE(std::chrono::steady_clock::now() - before, 150ms);
  EXPECT_FALSE(answers.back()->fresh);
  EXPECT_EQ(answers.back()->root, "E:\\");
  drives->release();
  for (int i = 0; i < 500 && lookup.busy(); ++i) std::this_thread::sleep_for(10ms);
  ask();
  deliverUntil(answers.back());
  EXPECT_TRUE(answers.back()->fresh);
  EXPECT_EQ(answers.back()->root, "");
}

TEST_F(DiskLookupTest, LookupsAskedMeanwhileAllGetTheAnswer) {
  drives->set({kStick});
  drives->hold();
  ask();  // the launcher's scan at start …
  ask();  // … and the disk that was in before the start
  drives->release();
  deliverUntil(answers[0]);
  deliverUntil(answers[1]);
  for (const auto& a : answers) {
    EXPECT_TRUE(a->fresh);
    EXPECT_EQ(a->root, "E:\\");
  }
}

}  // namespace
