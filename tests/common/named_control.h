#pragma once
// A window's control found by its objectName: windows keep their controls private, and the
// tests reach them as a screen reader would, by name. A missing control fails the test.
#include <gtest/gtest.h>

#include <QObject>
#include <QString>

namespace testing_util {

template <class W>
W* control(const QObject* window, const char* name) {
  W* found = window->findChild<W*>(QString::fromUtf8(name));
  EXPECT_NE(found, nullptr) << "no control named " << name;
  return found;
}

}  // namespace testing_util
