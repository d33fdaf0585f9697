#pragma once
// Controls of the roll-call windows are made with the object name that tests and style sheets
// find them by.
#include <QObject>
#include <QString>
#include <utility>

namespace rollcall {

template <class T, class... Args>
T* named(const char* objectName, Args&&... args) {
  auto* made = new T(std::forward<Args>(args)...);
  made->setObjectName(QString::fromLatin1(objectName));
  return made;
}

}  // namespace rollcall
