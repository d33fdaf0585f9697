/*
 * Stands the exam countdown's windows on replacements the fixture owns, so a test decides every
 * answer and reads back every effect. A test puts its files into the temporary folder, moves the
 * clock if it must, then calls start(), which hands the windows the context, the prompts and the
 * bar. From then on dialogs are answered out of queues or by a callback, messages pile up in a
 * vector, and the bar's switch is a plain field.
 */
#pragma once
// A data folder, a recording OS layer, a clock the test sets, scripted prompts and a bar, for
// driving the exam countdown's real windows offscreen.
#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QPainter>
#include <deque>
#include <functional>

#include "../common/find_child.h"
#include "../common/qt_application.h"
#include "../common/temp_dir.h"
#include "common/path_utf8.h"
#include "common/picture_file.h"
#include "examcountdown/ui/bar_link.h"
#include "examcountdown/ui/exam_windows.h"
#include "platform/fake/fake_platform.h"
#include "session/clock.h"
#include "session/context.h"

namespace testing_util {

class ScriptedPrompts : public session::Prompts {
 public:
  // Texts from both message() and notice(), in the order they came; captions and icons are
  // dropped.
  std::vector<QString> messages;
  // Open and save dialogs take from this one queue: with {a, b}, a save gets a, the next open gets
  // b, and a third call gets an empty string.
  std::deque<QString> files;      // answers of the open and save dialogs, in order
  std::deque<QString> folders;    // answers of the folder dialog
  std::vector<QString> proposed;  // names proposed by save dialogs
  // Stands in for the dialog's own exec(): a test sets it to fill in or inspect the dialog, and
  // its return value is the result the caller sees. Left alone, every dialog ends as rejected.
  std::function<int(QDialog&)> onExec = [](QDialog&) { return QDialog::Rejected; };

  void message(QWidget*, const QString& text, const QString&, Icon) override {
    messages.push_back(text);
  }
  void notice(QWidget*, const QString& text, const QString&) override { messages.push_back(text); }
  bool question(QWidget*, const QString&, const QString&, bool) override { return true; }
  QString saveFileName(QWidget*, const QString&, const QString&, const QString& p, const QString&,
                       bool) override {
    proposed.push_back(p);
    return next(files);
  }
  QString openFileName(QWidget*, const QString&, const QString&, const QString&) override {
    return next(files);
  }
  QString folderName(QWidget*, const QString&, const QString&) override { return next(folders); }
  std::optional<QColor> chooseColor(QWidget*, const QColor&, const QString&) override {
    return QColor(0, 128, 255);
  }
  std::optional<QFont> chooseFont(QWidget*, const QFont& f) override { return f; }
  int exec(QDialog& dialog) override { return onExec(dialog); }

 private:
  static QString next(std::deque<QString>& q) {
    // An exhausted queue answers like a cancelled file dialog, so a test that wants a cancel need
    // not queue anything.
    if (q.empty()) return {};
    QString s = q.front();
    q.pop_front();
    return s;
  }
};

class FakeBar : public examcountdown::BarLink {
 public:
  bool fcountdown = true;
  int raised = 0;
  bool countdownSwitch() const override { return fcountdown; }
  void setCountdownSwitch(bool on) override { fcountdown = on; }
  QString schoolName() const override { return "星河中学"; }
  QString className() const override { return "1703"; }
  QString lessonText() const override { return "数学 语文 英语"; }
  Copy barCopy() const override {
    Copy c;
    c.text = "－＞数学:10";
    c.pos = QPoint(300, 5);
    return c;
  }
  void raiseBar() override { ++raised; }
};

inline std::string jpegBytes(int w, int h, QColor colour) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(colour);
  std::string out;
  // Borrows the image's memory, so img must outlive the encoding. The stride is passed along; at 4
  // bytes a pixel, a width of 10 gives 40.
  const common::PixelsBgrx px{img.constBits(), w, h, static_cast<int>(img.bytesPerLine())};
  common::encodeJpeg(px, 85, out);
  return out;
}

class ExamWindowsTest : public ::testing::Test {
 protected:
  ExamWindowsTest() {
    application();
    setNow(QDateTime(QDate(2026, 3, 5), QTime(7, 30, 0)));  // a Thursday of ISO week 10
  }
  ~ExamWindowsTest() override { windows.reset(); }

  // Writes countdown.ini (section and CR LF added) and the given photos into data/wallpaper.
  void settings(const std::string& lines) {
    // Only the header gets its line end here; a caller passing several keys puts the line ends
    // between them.
    writeBytes(dir / "countdown.ini", "[countdown]\r\n" + lines);
  }
  std::filesystem::path photoDir() {
    const auto p = dir.path() / "wallpaper";
    std::filesystem::create_directories(p);
    return p;
  }
  void slogans(int category, const std::string& gbkOrAscii) {
    // Category 2 becomes slogan2.txt. The bytes go through unconverted, so Chinese text must
    // already be GBK.
    writeBytes(dir / ("slogan" + std::to_string(category) + ".txt"), gbkOrAscii);
  }
  examcountdown::ExamCountdownWindows& start() {
    // On a second call the new windows are built before the old ones are destroyed, and references
    // from the earlier call then dangle.
    windows = std::make_unique<examcountdown::ExamCountdownWindows>(context, prompts, bar);
    return *windows;
  }
  std::string utf8(const std::filesystem::path& p) { return common::pathToUtf8(p); }
  // The clock stands at `at` until set again.
  void setNow(const QDateTime& at) { clock.simulate(at); }
  QDateTime now() const { return clock.nowQt(); }

  TempDir dir;
  platform::FakePlatform desk;
  session::Clock clock;
  common::Random random{7};
  ScriptedPrompts prompts;
  FakeBar bar;
  // Built from the four members above, so it must stay declared after them.
  session::Context context{dir.path(), desk, clock, random};
  std::unique_ptr<examcountdown::ExamCountdownWindows> windows;
};

}  // namespace testing_util
