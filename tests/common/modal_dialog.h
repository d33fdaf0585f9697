#pragma once
// Window tests meet modal dialogs (message boxes, countdowns, editors) that run their own event
// loop inside the call that opens them. These helpers act on such a dialog from a timer that
// fires inside that loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "qt_application.h"

namespace testing_util {

inline const ::testing::TestInfo* currentTest() {
  return ::testing::UnitTest::GetInstance()->current_test_info();
}

// Acts on the next modal dialog: `act` gets it (without one, it is closed). The dialog is
// looked for every 10 ms until it appears, so it may open at once or late; when none has
// opened within `deadline`, the test fails saying so. A search still running when its test
// ends stops there and reports the test's name, and never calls `act` (whose captures may be
// gone by then).
inline void closeNextModal(std::function<void(QWidget*)> act = {},
                           std::chrono::milliseconds deadline = std::chrono::seconds(10)) {
  const ::testing::TestInfo* test = currentTest();
  const std::string testName =
      test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("?");
  auto* poll = new QTimer(&application());
  poll->setInterval(10);
  QElapsedTimer waited;
  waited.start();
  QObject::connect(poll, &QTimer::timeout, poll, [poll, act, deadline, test, testName, waited] {
    const auto finish = [poll] {
      poll->stop();
      poll->deleteLater();
    };
    if (currentTest() != test) {
      finish();
      ADD_FAILURE() << "closeNextModal in " << testName
                    << ": the test ended before a modal dialog opened";
      return;
    }
    if (QWidget* w = QApplication::activeModalWidget()) {
      finish();
      if (act) {
        act(w);
      } else {
        w->close();
      }
      return;
    }
    if (waited.hasExpired(deadline.count())) {
      finish();
      ADD_FAILURE() << "closeNextModal in " << testName << ": no modal dialog opened within "
                    << deadline.count() << " ms";
    }
  });
  poll->start();
}

// While it lives, rejects (or closes) every modal dialog that opens and keeps its title, so a
// test can check that an action opens none without hanging in the dialog's loop when it does.
class ModalWatch {
 public:
  ModalWatch() {
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        titles_.push_back(w->windowTitle());
        if (auto* dialog = qobject_cast<QDialog*>(w)) {
          dialog->reject();
        } else {
          w->close();
        }
      }
    });
    poll_.start();
  }
  ModalWatch(const ModalWatch&) = delete;
  ModalWatch& operator=(const ModalWatch&) = delete;

  const std::vector<QString>& titles() const { return titles_; }

 private:
  QTimer poll_;
  std::vector<QString> titles_;
};

}  // namespace testing_util
