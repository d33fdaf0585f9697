#pragma once
// TForm5: the settings dialog ("晴川讲台通", heading "设置"). Every control shows the bar's
// current setting; several preview on the bar at once; "确定" checks the values, writes
// lessontimer.ini, sets the autorun entry and lets the bar re-read everything.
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
#include <functional>

#include "app/app_context.h"
#include "app/settings_form.h"

namespace app {

class TForm1;

class TForm5 : public QDialog {
  Q_OBJECT
 public:
  TForm5(AppContext& ctx, TForm1& bar, QWidget* parent = nullptr);

  // The controls as a form (what "确定" would save).
  SettingsForm form() const;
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
  QButtonGroup *rollCallGroup, *pointerGroup;
  QCheckBox *lessonHintBox, *countdownBox, *kejianBox;
  QPushButton *countdownButton, *kejianButton, *classButton, *lessonPlanButton, *timetableButton;
  QLabel* classLink;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fillClassBox();
  void updateEnabled();
  void openClassSettings();
  void tell(const QString& text);

  AppContext& ctx_;
  TForm1& bar_;
  SettingsForm initial_;
  QString lastMessage_;
  bool dragging_ = false;
  QPoint dragOffset_;
};

}  // namespace app
