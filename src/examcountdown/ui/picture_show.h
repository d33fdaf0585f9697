#pragma once
// TForm106, the full-screen show: the display board (a photo of the picture folder, the
// countdown, the slogan, today's lessons, the date card) with a large clock and a copy of the
// bar, changing photo at intervals. A click anywhere or Esc closes it. Its board is the same
// scene that the wallpaper is rendered from.
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <filesystem>

#include "examcountdown/countdown_session.h"
#include "examcountdown/photos.h"
#include "examcountdown/scene.h"
#include "examcountdown/ui/bar_link.h"
#include "examcountdown/ui/hub.h"
#include "examcountdown/ui/photo_loader.h"
#include "session/context.h"
#include "session/ui/prompts.h"

namespace examcountdown {

class Tform101;

class TForm106 : public QWidget {
  Q_OBJECT

 public:
  TForm106(session::Context& ctx, CountdownSession& session, session::Prompts& prompts,
           BarLink& bar, Hub& hub, Tform101& widget);
  ~TForm106() override;

  // --- steps -------------------------------------------------------------------------------
  // Texts of the day, the show's own switches back on, the photo list, a random photo.
  void runShowSteps();
  // Places every part from the widget's settings; with `pickPhoto` the next photo is taken.
  void arrange(bool pickPhoto);
  // The window was shown or the picture timer ticked: a new photo and everything arranged.
  void activation();
  // "上一张" (−1) and "下一张" (+1): the photo and the widget's slogan move together.
  void step(int direction);
  // "换一个": a random slogan from the widget's list, then the activation.
  void newSlogan();
  void chooseFolder();
  // A click on the board or Esc: the widget's idle check starts again and the show closes.
  void closeShow();
  void setScaleMode(int mode);
  void zoom(bool in);
  void movePhoto(int dx, int dy);
  void setPictureInterval(int ms);
  void toggleBlackScreen();
  void switchOff();  // "ON" pressed: the information goes away
  void switchOn();   // "OFF" pressed: the information comes back as stored
  // The widget's colours cycled: the board takes them.
  void followColours();

  // --- parts, for tests -------------------------------------------------------------------
  const PhotoDeck& photos() const { return photos_; }
  bool fileOrder() const { return order_; }
  const Scene& scene() const { return scene_; }
  const SceneLayout& layout() const { return layout_; }
  const QImage& photo() const { return photo_; }
  QRect photoPlace() const { return photoRect_; }
  QString photoPath() const;
  bool photoVisible() const { return scene_.photoShown; }
  QTimer& pictureTimer() { return pictureTimer_; }
  QTimer& clockTimer() { return clockTimer_; }
  PhotoLoader& loader() { return loader_; }
  // Tests: waits until the photo list and the photo asked for have come and were taken.
  void waitForPhotos();
  QMenu* menu() { return &menu_; }
  QAction* action(const QString& caption) const;
  QToolButton* blackButton() { return blackButton_; }
  QToolButton* onOffButton() { return onOff_; }
  bool infoOn() const { return infoOn_; }
  int decodeFailures() const { return decodeFailures_; }
  void clockTick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenu();
  void placeControls();
  void loadPhoto(const std::filesystem::path& file, bool reportFailure, int triesLeft);
  std::filesystem::path photoToShow(const std::filesystem::path& picked) const;
  void pickPhoto();
  void relistFolder();
  void rescaleForMode();
  void runPictureTimerIfWanted();
  void updateChecks();
  QSize screenSize() const;

  session::Context& ctx_;
  CountdownSession& session_;
  session::Prompts& prompts_;
  BarLink& bar_;
  Hub& hub_;
  Tform101& widget_;
  QString weekstr;
  QString imagedir;
  bool order_ = false;  // false random, true file order
  bool fcountdown6 = true, fslogan6 = true, fother6 = true;
  int weekn = 1;
  int autosize = 1;   // 1 fit, 0 actual size, 2 fit height, 3 fit width
  PhotoDeck photos_;  // `picindex` is photos_.index(), `n` photos_.size()
  PhotoLoader loader_;
  Scene scene_;
  SceneLayout layout_;
  QImage photo_;
  QSize photoSource_;
  QRect photoRect_;
  std::filesystem::path photoPath_;
  std::filesystem::path folder_;  // the folder the photo list comes from
  bool infoOn_ = true;
  int decodeFailures_ = 0;

  QToolButton* sloganButton_;
  QToolButton* folderButton_;
  QToolButton* menuButton_;
  QToolButton* blackButton_;
  QToolButton* onOff_;
  QLabel* leftArrow_;
  QLabel* rightArrow_;
  QMenu menu_;
  QAction* showSlogan_ = nullptr;
  QAction* showCountdown_ = nullptr;
  QAction* showLessons_ = nullptr;
  QAction* showOther_ = nullptr;
  QAction* showClock_ = nullptr;
  QTimer clockTimer_, pictureTimer_;
};

}  // namespace examcountdown
