#pragma once
// TForm1: the bar. A small borderless always-on-top window with one line of large shadowed
// text (countdown, next lesson or clock), its pop-up menu and tray icon. It owns the period
// tracker and applies what each tick decides.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPoint>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "app/app_context.h"
#include "app/bar_rules.h"
#include "app/dialog_openers.h"
#include "app/main_settings.h"
#include "timetable/lesson_plan.h"
#include "timetable/period_tracker.h"
#include "timetable/timetable_file.h"

namespace app {

class Tinfoform;
class TForm6;
class TForm2;
class TForm4;
class TForm5;
class TForm13;

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  TForm1(AppContext& ctx, DockedWindows& docked);
  ~TForm1() override;

  // Re-reads every main setting, the lesson plan and the timetable, and applies them.
  void init();
  // One tick of the period tracker (Timer1, every 5 s).
  void Timer1Timer();
  // The re-show timer (Timer2).
  void Timer2Timer();
  // Opens, ten seconds after start, what the settings ask for.
  void starttimerTimer();

  // Shared state other windows read and write.
  MainSettings s;
  bool fautorun = true;
  bool fontop = true;
  bool fhint = true;
  bool fform7 = false;
  bool form7created = false;
  bool form9created = false;
  bool form1visible = true;
  QString classnow;
  QString lessonstr;

  QString barText() const { return text_; }
  const BarColors& colors() const { return colors_; }
  QMenu* menu() { return menu_; }
  Tinfoform* infoBoard() { return infoBoard_.get(); }
  TForm6* hintWindow() { return hintWindow_.get(); }
  timetable::PeriodTracker& tracker() { return *tracker_; }
  bool tickTimerActive() const { return timer1_.isActive(); }

  // Windows of other subsystems that the dialogs open; main fills them in.
  DialogOpeners openers;

  // The editors and dialogs, wired to this bar (saving re-runs init). The open… functions
  // run them modally; the make… ones give the window to a caller that drives it.
  std::unique_ptr<TForm5> makeSettingsDialog(QWidget* parent = nullptr);
  std::unique_ptr<TForm4> makeLessonPlanEditor(QWidget* parent = nullptr);
  std::unique_ptr<TForm2> makeTimetableEditor(QWidget* parent = nullptr);
  void openSettings();
  void openLessonPlanEditor(QWidget* parent = nullptr);
  void openTimetableEditor(QWidget* parent = nullptr);
  void openClassSettings(QWidget* parent = nullptr);
  // The hidden "课程表" command: the message, then the class timetable view.
  void showClassTimetable();
  TForm13* classTimetable() { return classTimetable_.get(); }

  // Previews of the settings dialog; the next init brings back what the file holds.
  const QFont& barFont() const { return font_; }
  void previewFontFace(const QString& family);
  void previewFontSize(int points);
  void previewTextColor(common::Color c);
  void previewBackColor(common::Color c);
  void previewBorderColor(common::Color c);
  void previewOpacity(int percent);
  void previewTransparent(bool on);
  void previewBorder(bool on);

  // Menu commands, callable from tests.
  void applyRandomScheme();
  void applyFixedScheme(FixedScheme scheme);
  void setFontSize(int points);
  void placeBar(BarPosition position);
  void toggleOnTop();
  // Topmost or not, without taking a shown bar off the screen.
  void setStaysOnTop(bool on);
  void toggleAutoHide();
  // "课堂点名": opens the roll-call panel or closes it.
  void toggleRollCall();
  // The panel was closed by its own "关闭".
  void rollCallClosed();

 signals:
  void firstPainted();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void buildMenu();
  void applyAppearance();
  void setBarText(const QString& text);
  void relayout();
  int shadowOffset() const;
  int frameWidth() const;
  void applyTick(const timetable::TickResult& r);
  void playSequence(std::vector<std::string> files);
  void reportError(const QString& message);
  void checkAutorun();
  void updateFromDisk();
  void saveOnClose();
  void syncRollCallCheck();

  AppContext& ctx_;
  DockedWindows& docked_;
  std::unique_ptr<timetable::PeriodTracker> tracker_;
  std::unique_ptr<Tinfoform> infoBoard_;
  std::unique_ptr<TForm6> hintWindow_;
  std::unique_ptr<TForm13> classTimetable_;
  QSystemTrayIcon tray_;
  QMenu* menu_ = nullptr;
  QAction* autoHideAction_ = nullptr;
  QAction* onTopAction_ = nullptr;
  QAction* rollCallAction_ = nullptr;
  QActionGroup* fontGroup_ = nullptr;
  QActionGroup* positionGroup_ = nullptr;
  QTimer timer1_, timer2_, starttimer_;

  QString text_;
  BarColors colors_;
  QFont font_;
  bool painted_ = false;
  bool dragging_ = false;
  QPoint lastPoint_, pressPoint_;
};

}  // namespace app
