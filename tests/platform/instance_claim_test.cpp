// One running copy per data folder, the same contract on every system's backend.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/roles.h"

namespace {

// A second claim for the same key fails while the first is held, a claim for another folder
// does not, and a released claim (a copy that ended) keeps no one out.
TEST(InstanceClaim, OneClaimPerKeyAndNoneLeftByACopyThatEnded) {
  const std::string key = "test" + std::to_string(std::random_device{}());
  auto first = platform::claimInstance(key);
  ASSERT_TRUE(first);
  EXPECT_FALSE(platform::claimInstance(key));
  EXPECT_TRUE(platform::claimInstance(key + "other"));
  first.reset();
  EXPECT_TRUE(platform::claimInstance(key));
}

}  // namespace
