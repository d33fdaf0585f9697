#pragma once
// A window's part by its objectName, as the tests drive it. A part that is not there fails the
// test (gtest reports the exception) instead of crashing it.
#include <QObject>
#include <stdexcept>
#include <string>

namespace testing_util {

template <class T>
T* child(const QObject& parent, const char* name) {
  T* found = parent.findChild<T*>(name);
  if (!found) throw std::runtime_error(std::string("no part named ") + name);
  return found;
}

}  // namespace testing_util
