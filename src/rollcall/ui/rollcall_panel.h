#pragma once
// TForm7 ("电子点名"): the roll-call panel at the right screen edge. Its "点名" button shows the
// roll-call display (TForm10) and hides it again; below it the draw options, to its right the
// draw record with its editor. Left alone it slides to the edge and shrinks to a red dot.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "rollcall/pool.h"
#include "rollcall/rollcall_session.h"
#include "session/context.h"
#include "session/session_state.h"
#include "session/ui/prompts.h"
#include "session/ui/window_drag.h"

namespace rollcall {

class TForm10;


// The red dot the collapsed panel shrinks to.
class RollCallDot : public QWidget {
 public:
  explicit RollCallDot(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override;
};

class TForm7 : public QWidget {
  Q_OBJECT
 public:
  // The class, the lesson and the colour switch come from the session state; "关闭" tells it
  // that the panel is closed. The roll call's own state is `session`'s, which outlives the
  // panel.
  TForm7(session::Context& ctx, session::SessionState& state, session::Prompts& prompts,
         RollCallSession& session);
  ~TForm7() override;

  // Openings by the bar.
  void openDocked(bool opacity80, int form7top);
  void openFromMenu(int form7top, bool inLesson);
  void closePanel();

  // What the display uses.
  RollCallSession& session() { return session_; }
  DrawMoment moment() const;
  std::string diskRoot() const;
  bool autoColour() const { return state_.settings().fautocolor; }
  session::Prompts& prompts() { return prompts_; }
  void disableStart();
  void setEditorName(const QString& name);
  void displayRated(Rating rating);  // the display's rating button
  void hideAction();                 // the display's "×": a click on "点名" while "隐藏"

  // Operations, callable from tests.
  void startClick();
  void startRelease(QPoint global);
  void tabRelease(QPoint global);
  void dotRelease();
  void optionsToggleClick();
  void recordToggleClick();
  void modeChanged();
  void classChosen(const QString& name);
  void levelButtonClick(int level);  // 0 好, 1 中, 2 差
  void countText(const QString& text, bool finished);
  void limitText(DrawLimit limit, const QString& text, bool finished);
  void gridClick(int row);
  void editorRatingClick(Rating rating);
  void saveClick();
  void openClassSettings();
  void openRanking();
  void rebuildPool();
  // "本轮不重复" switched (written to lessontimer.ini), and "新一轮".
  void fairRoundToggled(bool on);
  void newRoundClick();

  void slideTimerTick();
  void slideDelayTick();
  void collapseTick();
  void recordTimerTick();

  // Waits until the record and the counts are on the disk, trying failed writes once more,
  // and tells the teacher what could not be written. Runs when the application quits.
  void flushFiles();

  TForm10& display() { return *display_; }
  void dockRight();
  int opacity() const { return opacity_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  void buildOptions();
  void buildRecord();
  void setOpacity(int value);
  void setTab(const QString& caption, bool tall);
  void fillClassBox();
  // Loads the bar's class at an opening unless it is shown already or not a class of the file.
  void showBarClass(const QString& name);
  // The count goes back to 1; after a class change the result font follows it, at creation
  // the display keeps its first, larger font until the teacher sets a count.
  void fillCounts(const std::vector<int>& choices, bool resizeResult);
  // Repaints what the session says changed.
  void sessionChanged(const RollCallChange& change);
  // Shows the record's rows from `from` on; rows above it are unchanged (a year of draws makes
  // thousands of rows, and each draw touches only the last ones).
  void refreshGrid(std::size_t from = 0);
  void selectLastRow(int column);
  void colourEditor(Rating rating, bool pureRedForPoor);
  void enableControls();
  // The round's line and button, shown while "本轮不重复" is on.
  void updateRoundDisplay();
  // Shows the failed writes that the writer reported, one message for all that came in.
  void showWriteFailures(bool atExit);
  QRect screen() const;

  session::Context& ctx_;
  session::SessionState& state_;
  session::Prompts& prompts_;
  RollCallSession& session_;
  int listener_ = -1;
  bool showingFailures_ = false;
  std::unique_ptr<TForm10> display_;
  int opacity_ = 255;
  // Where the last press on the start button, the tab or the dot was, and whether the next
  // release on the start button is the display's "×" (always a click).
  int oldx0_ = 0, oldy0_ = 0;
  bool fbuttonclick_ = false;
  session::WindowDrag drag_{this};

  // Controls.
  RollCallDot* dot_ = nullptr;
  QPushButton *tabButton_ = nullptr, *startButton_ = nullptr, *optionsToggle_ = nullptr,
              *recordToggle_ = nullptr;
  QWidget* optionsArea_ = nullptr;
  std::array<QPushButton*, 3> levelButtons_{};
  std::array<QCheckBox*, 3> levelChecks_{};
  QRadioButton *nameMode_ = nullptr, *numberMode_ = nullptr, *seatMode_ = nullptr;
  QWidget *nameArea_ = nullptr, *numberArea_ = nullptr, *seatArea_ = nullptr;
  QPushButton* classSettingsButton_ = nullptr;
  QComboBox *classBox_ = nullptr, *highestBox_ = nullptr, *rowsBox_ = nullptr,
            *columnsBox_ = nullptr, *countBox_ = nullptr;
  QCheckBox* autoStopCheck_ = nullptr;
  QCheckBox* fairRoundCheck_ = nullptr;
  QLabel* roundLabel_ = nullptr;  // "本轮已点 n / N"
  QPushButton* newRoundButton_ = nullptr;
  QPushButton *statsButton_ = nullptr, *closeButton_ = nullptr;
  QWidget* recordArea_ = nullptr;
  QPushButton* recordCloseButton_ = nullptr;
  QTableWidget* recordGrid_ = nullptr;
  QWidget* editor_ = nullptr;
  QLabel* editorName_ = nullptr;
  std::array<QRadioButton*, 3> editorButtons_{};
  QPushButton* saveButton_ = nullptr;
  QTimer slideTimer_{this}, slideDelayTimer_{this}, collapseTimer_{this}, recordTimer_{this};
};

}  // namespace rollcall
