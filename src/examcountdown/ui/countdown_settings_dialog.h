#pragma once
// TForm102, the countdown settings dialog ("中考高考倒计时"): edits the widget's fields live so
// the widget previews each change at once, and writes countdown.ini on "确定" after every value
// has been checked.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "examcountdown/countdown_session.h"
#include "examcountdown/ui/bar_link.h"
#include "examcountdown/ui/hub.h"
#include "session/context.h"
#include "session/ui/prompts.h"

namespace examcountdown {

class Tform101;

class TForm102 : public QDialog {
  Q_OBJECT

 public:
  TForm102(session::Context& ctx, CountdownSession& session, session::Prompts& prompts, Hub& hub,
           Tform101& widget, QWidget* parent = nullptr);

  // "确定" and "取消" as the buttons run them.
  void confirm();
  void cancel();
  // "更换壁纸文件夹".
  void changePictureFolder();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  void buildControls();
  void fill();
  void connectLive();
  void updateEnabled();
  void placeBesideWidget();

  // The controls, named by what they set; each has its name as objectName (tests find them so
  // and drive them as a teacher would).
  QDateEdit* examDate;
  QButtonGroup* sizeStep;  // ids 0, 1, 2, 3, 6
  QComboBox* dayFont;
  QButtonGroup* examType;  // ids 1, 2, 3
  QComboBox* examName;
  QButtonGroup* sloganType;  // ids 1 … 6
  QPushButton* editSlogans;
  QCheckBox* autoColour;
  QPushButton* backColour;
  QPushButton* textColour;
  QComboBox* sloganFontName;
  QPushButton* sloganFontDialog;
  QCheckBox* idleSwitch;
  QComboBox* idleMinutes;
  QComboBox* changeMinutes;
  QCheckBox* showSlogan;
  QCheckBox* transparent;
  QSlider* sloganSize;
  QSlider* sloganLength;
  QSlider* scrollSpeed;
  QSlider* opacity;
  QCheckBox* noPicture;
  QCheckBox* randomBack;
  QCheckBox* keepOwnWallpaper;
  QCheckBox* showCountdown;
  QCheckBox* showLessons;
  QCheckBox* showClock;
  QCheckBox* showWeek;
  QCheckBox* showSloganOnBoard;
  QComboBox* teachingWeek;
  QComboBox* marginLeft;
  QComboBox* marginRight;
  QComboBox* marginBottom;
  QPushButton* pictureFolder;
  QCheckBox* embedInWallpaper;
  QCheckBox* floatingWidget;
  QPushButton* okButton;
  QPushButton* cancelButton;

  session::Context& ctx_;
  CountdownSession& session_;
  session::Prompts& prompts_;
  Hub& hub_;
  Tform101& widget_;
  // What "取消" puts back, and the embedding as it was at opening.
  int keptSloganlen_ = 50;
  bool keptSingleLine_ = false;
  bool keptSlogan_ = true;
  bool embeddedAtOpening_ = true;
  bool closing_ = false;
  bool dragging_ = false;
  QPoint dragOffset_;
};

}  // namespace examcountdown
