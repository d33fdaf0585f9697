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
#include <string_view>
#include <utility>
#include <vector>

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

  // "测试": checks the typed folder off the window thread; the answer goes to the label
  // "shareTestLabel".
  void testShare();

  // The controls are found by their objectName (findChild): a control that stands for one
  // setting is named as in the table of controls in the source ("sizeSlider", "soundBox", …).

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
  // Builds the dialog's parts, top to bottom.
  QLayout* buildButtonRow();
  QWidget* buildLookGroup();
  QWidget* buildOtherGroup();
  QLayout* buildWindowColumn();
  QWidget* buildShareGroup();
  QLayout* buildOkCancel();
  void connectControls();
  // Makes the control of a key of the table of controls (for radio buttons: their group box).
  QWidget* control(std::string_view key, QWidget* parent);
  // The control made for a key (for radio buttons: their QButtonGroup).
  template <class W>
  W* bound(std::string_view key) const;

  session::Context& ctx_;
  session::SessionState& state_;
  session::Prompts& prompts_;
  TForm1& bar_;
  // What the dialog opened with; the colour buttons change the colours here.
  SettingsDraft initial_;
  QString lastMessage_;
  // Controls that stand for one setting each, by key (the table of controls).
  std::vector<std::pair<std::string_view, QObject*>> bound_;
  QFontComboBox* fontBox_ = nullptr;
  QComboBox* classBox_ = nullptr;
  QLabel* classLink_ = nullptr;
  QLineEdit* soundEdit_ = nullptr;
  QPushButton* soundButton_ = nullptr;
  QLabel* soundLabel_ = nullptr;
  QComboBox *hourBox_ = nullptr, *minuteBox_ = nullptr;
  QPushButton *textColorButton_ = nullptr, *backColorButton_ = nullptr,
              *borderColorButton_ = nullptr;
  QPushButton *countdownButton_ = nullptr, *kejianButton_ = nullptr, *classButton_ = nullptr,
              *lessonPlanButton_ = nullptr, *timetableButton_ = nullptr;
  QPushButton *okButton_ = nullptr, *cancelButton_ = nullptr;
  QLineEdit* shareEdit_ = nullptr;
  QPushButton* shareTestButton_ = nullptr;
  QLabel *shareTestLabel_ = nullptr, *shareStatusLabel_ = nullptr;
  session::WindowDrag drag_{this};
};

}  // namespace app
