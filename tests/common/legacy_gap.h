#pragma once
// A character that the legacy code page of this system cannot hold, for tests of names that a
// legacy file would turn into other characters; empty where the code page holds them all.
#include <string>

#include "common/text_codec.h"

namespace testing_util {

inline std::string characterTheLegacyCodePageLacks() {
  // Private-use characters that GB18030 gave to the vertical punctuation forms: some converters
  // have no bytes for them.
  for (const char* c : {"\xEE\x9E\x8D", "\xEE\x9E\x8E", "\xEE\x9E\x96", "\xEE\x80\x80"}) {
    if (common::fromLegacy(common::toLegacy(c)) != c) return c;
  }
  return {};
}

}  // namespace testing_util
