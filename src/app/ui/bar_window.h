#pragma once
// TForm1: the bar. A small borderless always-on-top window with one line of large shadowed
// text (countdown, next lesson or clock), its pop-up menu and tray icon. It owns the period
// tracker and applies what each tick decides; the settings it shows live in the session state.
// The subsystems reach it only through the list of their descriptions (session/subsystem.h).
#include <QMenu>
#include <QPoint>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

#include "app/bar_rules.h"
#include "app/ui/bar_editors.h"
#include "app/ui/bar_menu.h"
#include "schoolshare/plan_source.h"
#include "session/context.h"
#include "session/session_state.h"
#include "session/subsystem.h"
#include "session/ui/bar_access.h"
#include "session/ui/prompts.h"
#include "session/ui/window_drag.h"
#include "timetable/period_tracker.h"

namespace schoolshare {
class ShareSync;
}

namespace app {

class Tinfoform;
class TForm6;
class TForm2;
class TForm4;
class TForm5;
class TForm13;
class TForm16;

class TForm1 : public QWidget, public session::BarAccess {
  Q_OBJECT
 public:
  // A subsystem that is not in the list (a build or a test without it) shows nothing in the
  // bar; without a roll-call or pointer dock nothing docks around lessons.
  TForm1(session::Context& ctx, session::SessionState& state, session::Prompts& prompts,
         session::Subsystems subsystems = {});
  ~TForm1() override;

  // Everything again from the files: the settings, then the plan (at creation).
  void init();
  // Re-reads lessontimer.ini into the session state and applies it (the settings dialog's
  // "确定"). The tracker keeps its place in the day.
  void reloadSettings();
  // Re-reads the timetable, the lesson flags and the subjects, and starts the tracker afresh
  // (the timetable and lesson plan editors' "保存").
  void reloadPlan();
  // Takes the timetable again without restarting the day (the school's copy changed): the
  // tracker keeps its status, so only a real change of period fires the change effects.
  void reloadTimetable();

  // The school's shared timetables, when main keeps them in sync (may stay null). A changed
  // copy reaches the tracker through reloadTimetable().
  void setSchoolShare(schoolshare::ShareSync* sync);
  schoolshare::ShareSync* schoolShare() const { return schoolShare_; }
  // Where the timetable in use comes from (the settings dialog says it).
  const schoolshare::PlanSource& planSource() const { return planSource_; }

  // One tick of the period tracker (Timer1, every 5 s).
  void Timer1Timer();
  // The re-show timer (Timer2).
  void Timer2Timer();
  // Opens, ten seconds after start, what the settings ask for.
  void starttimerTimer();

  // `fontop`: the bar is meant to stay on top (true after every reload, "总在最前").
  bool onTop() const { return fontop_; }
  // `fhint`: the information board may still pop up before the next lesson.
  bool mayPopUpBoard() const { return fhint_; }
  const QString& lessonstr() const { return lessonstr_; }

  QString barText() const { return text_; }
  const BarColors& colors() const { return colors_; }
  const QFont& barFont() const { return font_; }
  QMenu* menu() { return menu_->menu(); }
  Tinfoform* infoBoard() { return infoBoard_.get(); }
  TForm6* hintWindow() { return hintWindow_.get(); }
  TForm16* shutdownCountdown() { return shutdown_.get(); }
  timetable::PeriodTracker& tracker() { return *tracker_; }
  bool tickTimerActive() const { return timer1_.isActive(); }
  const session::Subsystems& subsystems() const { return subsystems_; }

  // The editors and dialogs, wired to this bar. The open… functions run them modally; the
  // make… ones give the window to a caller that drives it.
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

  // Previews of the settings dialog. They change only what the bar shows; beginPreview keeps
  // what it showed before, and endPreview(false) ("取消") brings that back.
  void beginPreview();
  void endPreview(bool keep);
  void previewFontFace(const QString& family);
  void previewFontSize(int points);
  void previewTextColor(common::Color c);
  void previewBackColor(common::Color c);
  void previewBorderColor(common::Color c);
  void previewOpacity(int percent);
  // Off: the background and frame take `back` and `border` (the colours the dialog holds).
  void previewTransparent(bool on, common::Color back, common::Color border);
  void previewBorder(bool on);
  void previewAutoColor(bool on);

  // Menu commands, callable from tests.
  void applyRandomScheme();
  void applyFixedScheme(FixedScheme scheme);
  void setFontSize(int points);
  void placeBar(BarPosition position);
  void toggleOnTop();
  // Topmost or not, without taking a shown bar off the screen.
  void setStaysOnTop(bool on);
  void toggleAutoHide();
  // "升级": the newer program from a removable disk.
  void updateFromDisk();

  // session::BarAccess
  bool barVisible() const override { return isVisible(); }
  void hideBar() override;
  void showBar(bool visible) override;
  bool inLesson() const override;
  QString lessonText() const override { return lessonstr_; }
  Copy barCopy() const override;
  void raiseBar() override { raiseIfShown(); }
  void backOnTop() override;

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
  // What the bar shows of the appearance settings: colours, opacity, frame, font.
  struct Look {
    BarColors colors;
    QFont font;
    double opacity = 1;
    bool transparent = true;
    bool border = true;
  };

  void applyAppearance(const common::MainSettings& s);
  void placeFromSettings();
  void showLook(const Look& look);
  Look currentLook() const;
  void updateTrackerSettings();
  void setBarText(const QString& text);
  void relayout();
  int shadowOffset() const;
  int frameWidth() const;
  void applyTick(const timetable::TickResult& r);
  void openShutdownCountdown();
  void playSequence(std::vector<std::string> files);
  void saveOnClose();
  // Both docked windows at the same place: the toolbar moves beside the panel.
  void separateDockedWindows();
  // Brings the bar to the front only when it is shown: a bar that auto-hide took away stays
  // away until the tracker shows it.
  void raiseIfShown();
  QRect barScreen() const;

  session::Context& ctx_;
  session::SessionState& state_;
  session::Prompts& prompts_;
  session::Subsystems subsystems_;
  BarEditors editors_;
  // The docks of the list (null without one).
  session::RollCallDock* rollCall_ = nullptr;
  session::PointerDock* pointer_ = nullptr;
  schoolshare::ShareSync* schoolShare_ = nullptr;
  schoolshare::PlanSource planSource_;
  std::unique_ptr<timetable::PeriodTracker> tracker_;
  std::unique_ptr<Tinfoform> infoBoard_;
  std::unique_ptr<TForm6> hintWindow_;
  std::unique_ptr<TForm13> classTimetable_;
  std::unique_ptr<TForm16> shutdown_;
  QSystemTrayIcon tray_;
  std::unique_ptr<BarMenu> menu_;
  QTimer timer1_, timer2_, starttimer_;

  bool fontop_ = true;
  bool fhint_ = true;
  QString lessonstr_;
  QString text_;
  BarColors colors_;
  QFont font_;
  bool transparent_ = true;
  bool border_ = true;
  std::optional<Look> beforePreview_;
  bool painted_ = false;
  bool settingsLoaded_ = false;
  // A plan (lesson flags and timetable) has been read whole once: later readings that fail
  // keep it.
  bool planLoaded_ = false;
  // Between hideBar and showBar (a screenshot): the tick neither shows the bar nor slides the
  // board over the frozen picture; a board that was due comes when the bar is back.
  bool hiddenByCommand_ = false;
  bool boardDue_ = false;
  session::WindowDrag drag_{this};
};

}  // namespace app
