#pragma once
// TForm5: the settings dialog ("晴川讲台通", heading "设置"). Every control shows the current
// setting; several preview on the bar at once, on a copy that "取消" throws away; "确定"
// checks the values, writes lessontimer.ini, sets the autorun entry and lets the bar re-read
// its settings.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <functional>

#include "app/settings_form.h"
#include "session/context.h"
#include "session/session_state.h"
#include "session/ui/prompts.h"
#include "session/ui/window_drag.h"

namespace app {

class TForm1;

class TForm5 : public QDialog {
  Q_OBJECT
 public:
  TForm5(session::Context& ctx, session::SessionState& state, session::Prompts& prompts,
         TForm1& bar, QWidget* parent = nullptr);
  ~TForm5() override;

  // The controls as a draft (what "确定" would save).
  SettingsDraft draft() const;
  // "确定": true when everything was written and the bar re-read it (the dialog then closes).
  bool confirm();
  // The colour buttons' effect after the colour chooser.
  void chooseTextColor(common::Color c);
  void chooseBackColor(common::Color c);
  void chooseBorderColor(common::Color c);
  // A class text that is not one of the choices goes back to the bar's class, with a message.
  void checkClassBox();

  QString lastMessage() const { return lastMessage_; }
  // The class list as read from class.ini (and the bar's class).
  QStringList classChoices() const;

  QFontComboBox* fontBox;
  QSlider* sizeSlider;
  QSlider* transparencySlider;
  QCheckBox *autoColorBox, *transparentBox, *borderBox;
  QPushButton *textColorButton, *backColorButton, *borderColorButton;
  QLineEdit *userEdit, *schoolEdit;
  QComboBox* classBox;
  QCheckBox *noHintBox, *schoolBox, *soundBox, *autorunBox, *reportBox, *powerOffBox;
  QLineEdit* soundEdit;
  QPushButton* soundButton;
  QLabel* soundLabel;
  QComboBox *hourBox, *minuteBox;
  QSpinBox* bellOffsetBox;  // belloffset: seconds the school's bell is ahead of this PC
  QButtonGroup *rollCallGroup, *pointerGroup;
  QCheckBox *lessonHintBox, *countdownBox, *kejianBox;
  QPushButton *countdownButton, *kejianButton, *classButton, *lessonPlanButton, *timetableButton;
  QLabel* classLink;
  // The school's shared timetables: the folder, its test, and which timetable is in use.
  QLineEdit* shareEdit;
  QPushButton* shareTestButton;
  QLabel* shareTestLabel;
  QLabel* shareStatusLabel;

  // "测试": checks the typed folder off the window thread; the answer goes to shareTestLabel.
  void testShare();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  void fillClassBox();
  void updateEnabled();
  void openClassSettings();
  void tell(const QString& text);
  void updateShareStatus();

  session::Context& ctx_;
  session::SessionState& state_;
  session::Prompts& prompts_;
  TForm1& bar_;
  // What the dialog opened with; the colour buttons change the colours here.
  SettingsDraft initial_;
  QString lastMessage_;
  session::WindowDrag drag_{this};
};

}  // namespace app
