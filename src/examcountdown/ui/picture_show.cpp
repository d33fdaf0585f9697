/*
 * Runs a full-screen board whose painting depends on just two members, scene_ and layout_.
 * arrange() rebuilds scene_ from the settings, the widget and the bar, puts the current photo back
 * into it and derives layout_ from it; the switches and the clock then alter single fields and ask
 * for a repaint. Photos take a slower path: a deck entry goes to loadPhoto(), and the loader's
 * callback stores the decoded image with its rectangle. Folder listings also arrive by callback
 * and may start such a load. showEvent() starts a run and closeShow() ends it by stopping both
 * timers.
 */
#include "examcountdown/ui/picture_show.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <algorithm>

#include "common/numeric.h"
#include "common/path_utf8.h"
#include "examcountdown/board.h"
#include "examcountdown/exam_calendar.h"
#include "examcountdown/ui/countdown_widget.h"
#include "examcountdown/widget_rules.h"
#include "session/ui/screen_geometry.h"

namespace examcountdown {
namespace {

using common::roundToInt;

const QString kKeyList =
    "           快捷键\r上 下 左 右箭头键：图像上下左右移动\r+ -键：图像放大缩小\r"
    "pageup pagedown键：上一张图像 下一张图像\r1 2 3 数字键：显示/关闭倒计时 显示/关闭 口号标语\r"
    "* 键 :适合图像  / 键：实际大小";

// The pictures of the small buttons: drawn here, white on a translucent round plate.
QIcon plateIcon(const std::function<void(QPainter&)>& draw) {
  QPixmap pm(32, 32);
  // A new QPixmap has undefined contents, so it is cleared before the plate is drawn.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 110));
  p.drawEllipse(1, 1, 30, 30);
  // The pen is ready before draw() runs, so the callbacks only add strokes in 32×32 coordinates.
  // The brush is cleared so that a closed path, such as the folder, stays an outline.
  p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  draw(p);
  return QIcon(pm);
}

// The pill spans x 1 to 63 and the knob keeps 5 pixels from its end: 38 + 20 = 58 when on, 6 when
// off. The caption takes the half that the knob leaves free.
QIcon switchIcon(bool on) {
  QPixmap pm(64, 28);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, 1.5));
  p.setBrush(on ? QColor(40, 170, 80) : QColor(110, 110, 110));
  p.drawRoundedRect(QRectF(1, 1, 62, 26), 13, 13);
  p.setBrush(Qt::white);
  p.drawEllipse(on ? QRectF(38, 4, 20, 20) : QRectF(6, 4, 20, 20));
  QFont f;
  f.setPixelSize(12);
  f.setBold(true);
  p.setFont(f);
  p.drawText(on ? QRectF(6, 0, 32, 28) : QRectF(28, 0, 32, 28), Qt::AlignCenter, on ? "ON" : "OFF");
  return QIcon(pm);
}

}  // namespace

TForm106::TForm106(session::Context& ctx, CountdownSession& session, session::Prompts& prompts,
                   BarLink& bar, Hub& hub, Tform101& widget)
    : QWidget(nullptr),
      ctx_(ctx),
      session_(session),
      prompts_(prompts),
      bar_(bar),
      hub_(hub),
      widget_(widget),
      loader_(this) {
  setWindowTitle("全屏显示倒计时");
  setWindowFlags(Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
  // Qt no longer erases the window before paintEvent(), so the painting has to cover the exposed
  // area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::ArrowCursor);

  auto button = [this](const QIcon& icon, const QString& tip) {
    auto* b = new QToolButton(this);
    b->setIcon(icon);
    b->setIconSize(QSize(32, 32));
    b->setAutoRaise(true);
    b->setToolTip(tip);
    // The buttons never take the focus, so key presses go on reaching keyPressEvent() after a
    // click.
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    return b;
  };
  sloganButton_ = button(plateIcon([](QPainter& p) {
                           // drawArc() counts in sixteenths of a degree: the arc starts at 30° and
                           // sweeps 300°, which leaves a 60° gap at the right. The two lines form
                           // the arrowhead at the arc's start, near (23, 12).
                           p.drawArc(QRectF(8, 8, 16, 16), 30 * 16, 300 * 16);
                           p.drawLine(QPointF(22, 6), QPointF(23, 12));
                           p.drawLine(QPointF(23, 12), QPointF(17, 12));
                         }),
                         "换一个");
  folderButton_ = button(plateIcon([](QPainter& p) {
                           QPainterPath f;
                           f.moveTo(8, 11);
                           f.lineTo(14, 11);
                           f.lineTo(16, 13);
                           f.lineTo(24, 13);
                           f.lineTo(24, 22);
                           f.lineTo(8, 22);
                           f.closeSubpath();
                           p.drawPath(f);
                         }),
                         "更改图片文件夹位置");
  menuButton_ = button(plateIcon([](QPainter& p) {
                         for (int y : {11, 16, 21}) p.drawLine(9, y, 23, y);
                       }),
                       "菜单");
  blackButton_ = new QToolButton(this);
  blackButton_->setText("黑屏");
  blackButton_->setCheckable(true);
  blackButton_->setFocusPolicy(Qt::NoFocus);
  onOff_ = new QToolButton(this);
  onOff_->setIcon(switchIcon(true));
  onOff_->setIconSize(QSize(64, 28));
  onOff_->setAutoRaise(true);
  onOff_->setFocusPolicy(Qt::NoFocus);
  leftArrow_ = new QLabel("《", this);
  rightArrow_ = new QLabel("》", this);
  for (QLabel* arrow : {leftArrow_, rightArrow_}) {
    QFont f = arrow->font();
    f.setPixelSize(40);
    f.setBold(true);
    arrow->setFont(f);
    arrow->setStyleSheet("color: rgba(255,255,255,200);");
    arrow->setCursor(Qt::PointingHandCursor);
    arrow->adjustSize();
    // A QLabel has no clicked signal, so eventFilter() picks up the presses on the arrows.
    arrow->installEventFilter(this);
  }

  connect(sloganButton_, &QToolButton::clicked, this, &TForm106::newSlogan);
  connect(folderButton_, &QToolButton::clicked, this, &TForm106::chooseFolder);
  connect(menuButton_, &QToolButton::clicked, this,
          [this] { menu_.popup(menuButton_->mapToGlobal(QPoint(0, 0))); });
  connect(blackButton_, &QToolButton::clicked, this, &TForm106::toggleBlackScreen);
  // The button is not checkable; infoOn_ holds its state and the icon is changed by the two
  // methods.
  connect(onOff_, &QToolButton::clicked, this, [this] {
    if (infoOn_) {
      switchOff();
    } else {
      switchOn();
    }
  });
  buildMenu();

  clockTimer_.setInterval(1000);
  connect(&clockTimer_, &QTimer::timeout, this, &TForm106::clockTick);
  pictureTimer_.setInterval(minutesToMs(session_.settings().changeinterval));
  connect(&pictureTimer_, &QTimer::timeout, this, &TForm106::activation);
  autosize = 1;
  setGeometry(session::primaryScreenRect());
}

TForm106::~TForm106() = default;

QSize TForm106::screenSize() const { return session::primaryScreenRect().size(); }

void TForm106::buildMenu() {
  auto add = [this](QMenu& m, const QString& caption, auto slot) {
    QAction* a = m.addAction(caption);
    // The slots hang on triggered, not toggled: setChecked() in updateChecks() then moves a check
    // mark without running a slot, while a click or trigger() runs it.
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  add(menu_, "更改图片文件夹位置", [this] { chooseFolder(); });
  add(menu_, "上一张", [this] { step(-1); });
  add(menu_, "下一张", [this] { step(1); });
  add(menu_, "换一个", [this] { newSlogan(); });
  QMenu* show = menu_.addMenu("显示");
  auto toggle = [&](const QString& caption, auto slot) {
    QAction* a = add(*show, caption, slot);
    a->setCheckable(true);
    a->setChecked(true);
    return a;
  };
  showSlogan_ = toggle("标语口号", [this] {
    // QAction flips its check before it emits triggered, so isChecked() is already the new state
    // here. The switch alters scene_ and not the settings, and arrange() replaces scene_ as a
    // whole, so the choice lasts until the next arrange().
    fslogan6 = showSlogan_->isChecked();
    scene_.sloganShown = fslogan6;
    update();
  });
  showCountdown_ = toggle("倒计时", [this] {
    fcountdown6 = showCountdown_->isChecked();
    // Even when switched on, the countdown stays off the board while the setting fcountdownwindow
    // is set.
    scene_.countdownShown = fcountdown6 && !session_.settings().fcountdownwindow;
    update();
  });
  showLessons_ = toggle("今日课程", [this] {
    scene_.lessonShown = showLessons_->isChecked();
    update();
  });
  showOther_ = toggle("其它信息", [this] {
    fother6 = showOther_->isChecked();
    // The date label and the date card exclude each other, so the label returns only when no card
    // is shown.
    scene_.dateLabelShown = fother6 && !scene_.cardShown;
    update();
  });
  showClock_ = toggle("时间", [this] {
    scene_.clockShown = showClock_->isChecked();
    update();
  });
  QMenu* scale = menu_.addMenu("缩放");
  add(*scale, "适合图像", [this] { setScaleMode(1); });
  add(*scale, "实际大小", [this] { setScaleMode(0); });
  add(*scale, "适合高度", [this] { setScaleMode(2); });
  add(*scale, "适合宽度", [this] { setScaleMode(3); });
  add(*scale, "放大", [this] { zoom(true); });
  add(*scale, "缩小", [this] { zoom(false); });
  QMenu* interval = menu_.addMenu("图像切换时间");
  // An action group is exclusive by default: checking one of its intervals unchecks the rest.
  auto* group = new QActionGroup(this);
  struct Choice {
    const char* caption;
    int ms;  // 0: the widget's change interval
  };
  for (const Choice c : {Choice{"系统", 0}, Choice{"3秒", 3000}, Choice{"5秒", 5000},
                         Choice{"10秒", 10'000}, Choice{"20秒", 20'000}, Choice{"60秒", 60'000},
                         Choice{"10分钟", 600'000}, Choice{"1小时", 3'600'000}}) {
    QAction* a = add(*interval, c.caption, [this, c] {
      // An entry of 0 reads the setting at the moment of the choice, so a value changed since
      // construction counts; 3000 is passed on as it is.
      setPictureInterval(c.ms ? c.ms : minutesToMs(session_.settings().changeinterval));
    });
    a->setCheckable(true);
    // The long intervals are checked beside the others.
    if (c.ms != 600'000 && c.ms != 3'600'000) group->addAction(a);
  }
  QMenu* order = menu_.addMenu("切换顺序");
  // The order takes effect at the next pickPhoto(); step() moves through the list in order
  // whatever is chosen here.
  add(*order, "按文件顺序", [this] { order_ = true; });
  add(*order, "随机", [this] { order_ = false; });
  add(menu_, "快捷键列表", [this] { prompts_.message(this, kKeyList); });
  add(menu_, "设置...", [this] {
    hub_.openSettings(SettingsFrom::Show);
    bar_.raiseBar();
  });
  add(menu_, "关闭", [this] { closeShow(); });
}

// Searches the menu tree level by level and returns the first match, or null. Submenus are
// appended to the list during the walk, which is why the loop uses an index and reads size() each
// time. A submenu's own title matches too.
QAction* TForm106::action(const QString& caption) const {
  QList<QMenu*> menus{const_cast<QMenu*>(&menu_)};
  for (int i = 0; i < menus.size(); ++i) {
    for (QAction* a : menus[i]->actions()) {
      if (a->menu()) menus << a->menu();
      if (a->text() == caption) return a;
    }
  }
  return nullptr;
}

// This is the path of the last photo that loadPhoto() decoded, not of one still being loaded.
QString TForm106::photoPath() const {
  return QString::fromStdString(common::pathToUtf8(photoPath_));
}

// Positions come from size(), so the window's geometry must be set first. At a height of 1080 the
// first button stands at y = 540 − 150 = 390, and each following one starts 6 pixels below the one
// before.
void TForm106::placeControls() {
  const QSize s = size();
  // Above the right arrow, which stands halfway down.
  int y = s.height() / 2 - 150;
  for (QToolButton* b : {sloganButton_, folderButton_, menuButton_}) {
    b->adjustSize();
    b->move(s.width() - b->width() - 8, y);
    y += b->height() + 6;
  }
  blackButton_->adjustSize();
  blackButton_->move(10, s.height() - blackButton_->height() - 10);
  onOff_->adjustSize();
  onOff_->move((s.width() - onOff_->width()) / 2, s.height() - onOff_->height() - 8);
  leftArrow_->move(0, (s.height() - leftArrow_->height()) / 2);
  rightArrow_->move(s.width() - rightArrow_->width() - 3, (s.height() - rightArrow_->height()) / 2);
}

void TForm106::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous show events come from the window system, for example when a window is restored;
  // they must not restart the show with another photo.
  if (event->spontaneous()) return;
  // The geometry comes first, because the controls, the photo rectangle and the board are all
  // computed from size().
  setGeometry(session::primaryScreenRect());
  placeControls();
  runShowSteps();
  clockTimer_.start();
  // The timer's first timeout is a second away, so the clock is filled in once by hand.
  clockTick();
  raise();
  activateWindow();
  setFocus();
}

void TForm106::runShowSteps() {
  const QDate today = ctx_.clock.nowQt().date();
  weekn = today.dayOfWeek();
  weekstr = QString::fromStdString(weekdayText(weekn));
  // Each show begins with fit scaling and random order, whatever was chosen during the one before.
  autosize = 1;
  order_ = false;
  fcountdown6 = fslogan6 = fother6 = true;
  // The folder's last good list serves at once; the folder is listed anew off the window
  // thread (it may lie on a server that does not answer) and its list taken when it comes.
  folder_ = common::pathFromUtf8(session_.settings().picdir);
  photos_.setFiles(session_.photoFolders().known(folder_));
  if (!photos_.empty()) {
    ctx_.random.reseedFromClock();
    photos_.random(ctx_.random);
    imagedir = QString::fromStdString(session_.settings().picdir);
    // The last argument limits the attempts when photos fail to decode: 3 photos allow 3 attempts,
    // 500 allow 20.
    loadPhoto(photoToShow(*photos_.current()), false, std::min(photos_.size(), 20));
  } else {
    // Without a list, the photo of an earlier show must not reappear, and its path goes with it.
    photo_ = QImage();
    photoPath_.clear();
  }
  relistFolder();
  // No pick here, since a photo has been requested above if there is a list. The timer check must
  // follow, because it reads scene_.photoShown, which arrange() sets.
  arrange(false);
  runPictureTimerIfWanted();
}

void TForm106::waitForPhotos() {
  // One pass is not enough: delivering a listing can start a load. The loop ends only when both
  // are idle after the delivery.
  for (;;) {
    while (session_.photoFolders().busy()) QThread::msleep(1);
    QCoreApplication::sendPostedEvents();  // the listing's result, which may ask for a photo
    loader_.waitForIdle();
    if (!session_.photoFolders().busy() && !loader_.busy()) return;
  }
}

void TForm106::relistFolder() {
  // The callback can run after this window is gone or after another folder was chosen. The
  // QPointer covers the first case, and this copy, compared with folder_, the second.
  const std::filesystem::path folder = folder_;
  session_.photoFolders().refresh(folder, [this, self = QPointer<TForm106>(this), folder](
                                              const PhotoDeck::Files& files, bool fresh) {
    if (!self || !fresh || folder != folder_)
      return;  // the last good list stays; or another folder now
    // With a list already in use, the deck only returns to the photo it stood on, and the picture
    // does not change. If the deck was empty, this listing supplies the first photo, provided the
    // show is visible. The current path is copied before setFiles() replaces the list.
    const bool hadNone = photos_.empty();
    const std::filesystem::path shown =
        photos_.empty() ? std::filesystem::path() : *photos_.current();
    photos_.setFiles(files);
    if (!hadNone) {
      photos_.moveTo(shown);
    } else if (!photos_.empty() && isVisible()) {
      imagedir = QString::fromStdString(common::pathToUtf8(folder));
      ctx_.random.reseedFromClock();
      photos_.random(ctx_.random);
      loadPhoto(photoToShow(*photos_.current()), false, std::min(photos_.size(), 20));
    }
  });
}

void TForm106::arrange(bool pick) {
  const CountdownSettings& s = session_.settings();
  // This replaces every field of scene_, so the photo, its rectangle and the bar copy have to be
  // put in again afterwards.
  scene_ = buildScene(s, widget_.boardInputs(size()), widget_.colours(), ctx_.random);
  scene_.photo = photo_;
  scene_.photoRect = photoRect_;
  const BarLink::Copy bar = bar_.barCopy();
  scene_.barCopyShown = true;
  scene_.barText = bar.text;
  scene_.barFont = bar.font;
  scene_.barColor = bar.colour;
  scene_.barPos = bar.pos;
  // While the information is switched off, a rebuilt scene must not bring it back. photoShown is
  // left alone, so the photo remains.
  if (!infoOn_) {
    scene_.countdownShown = scene_.cardShown = scene_.lessonShown = scene_.sloganShown = false;
    scene_.dateLabelShown = scene_.clockShown = false;
  }
  blackButton_->setChecked(!scene_.photoShown);
  updateChecks();
  // This has to wait for the new scene_: on a black screen no photo is picked or decoded.
  if (pick && scene_.photoShown) pickPhoto();
  // The layout comes after the last change to the visible parts, as it is computed from scene_.
  layout_ = arrangeScene(scene_);
  update();
  if (isVisible()) raise();
}

void TForm106::updateChecks() {
  const CountdownSettings& s = session_.settings();
  showSlogan_->setChecked(s.fbiaoyu);
  showCountdown_->setChecked(s.fdaojishi);
  showLessons_->setChecked(s.fkecheng);
  showClock_->setChecked(s.fshijian);
  // The other four checks follow the settings; this one follows the show's own member.
  showOther_->setChecked(fother6);
}

// With nochangeoldwallpaper set and a wallpaper path stored, that one photo takes the place of any
// pick. The deck still moves, so its current entry can differ from the photo on screen.
std::filesystem::path TForm106::photoToShow(const std::filesystem::path& picked) const {
  const CountdownSettings& s = session_.settings();
  if (s.nochangeoldwallpaper && !s.oldwallpaper.empty()) {
    return common::pathFromUtf8(s.oldwallpaper);
  }
  return picked;
}

void TForm106::pickPhoto() {
  relistFolder();  // photos added meanwhile join the list for the next change
  // current() is dereferenced below, so an empty deck stops here and the photo on screen stays.
  if (photos_.empty()) return;
  if (order_) {
    photos_.step(1);
  } else {
    ctx_.random.reseedFromClock();
    photos_.random(ctx_.random);
  }
  loadPhoto(photoToShow(*photos_.current()), false, std::min(photos_.size(), 20));
}

// The scale mode and window size are captured with the request, so the size asked of the decoder
// and the rectangle set in the callback come from the same values. Until the callback succeeds,
// the previous photo stays in place.
void TForm106::loadPhoto(const std::filesystem::path& file, bool reportFailure, int triesLeft) {
  const ScaleMode mode = static_cast<ScaleMode>(autosize);
  const QSize window = size();
  loader_.request(
      file, [mode, window](QSize source) { return photoRect(mode, source, window).size(); },
      [this, file, reportFailure, triesLeft, mode, window](DecodedPhoto d) {
        if (d.image.isNull()) {
          ++decodeFailures_;
          if (reportFailure) {
            prompts_.message(this, "图像文件解码出错！ lxl");
            return;
          }
          // Skip what cannot be shown: the next photo of the list, a few at most per change.
          if (triesLeft > 1 && photos_.size() > 1 && photoToShow(file) == file) {
            // triesLeft includes the attempt that just failed: a start at 3 gives at most three
            // decodes, and a start at 1, as in step() and chooseFolder(), gives no second one. The
            // search goes on in list order even when the order is random.
            photos_.step(1);
            loadPhoto(*photos_.current(), false, triesLeft - 1);
          }
          return;
        }
        // Image, source size, path and rectangle change together. rescaleForMode() later relies on
        // the source size, because photo_ itself may already be scaled down.
        photo_ = std::move(d.image);
        photoSource_ = d.sourceSize;
        photoPath_ = file;
        photoRect_ = photoRect(mode, photoSource_, window);
        scene_.photo = photo_;
        scene_.photoRect = photoRect_;
        update();
      });
}

void TForm106::activation() {
  // arrange() goes first because the timer check depends on the scene_.photoShown it sets.
  arrange(true);
  runPictureTimerIfWanted();
}

void TForm106::step(int direction) {
  // An empty deck ends the step before the slogan moves, so the two keep moving together.
  if (photos_.empty()) return;
  photos_.step(direction);
  loadPhoto(photoToShow(*photos_.current()), false, 1);
  const bool moved = direction < 0 ? session_.slogans().previous() : session_.slogans().next();
  // The widget gets the slogan before arrange() reads the board's inputs from it. arrange() is
  // told not to pick, as that would replace the photo just requested.
  if (moved) widget_.setSloganText(QString::fromStdString(*session_.slogans().current()));
  arrange(false);
}

void TForm106::newSlogan() {
  // If the list yields no slogan, the old text stays and the photo still changes.
  if (session_.slogans().random(ctx_.random)) {
    widget_.setSloganText(" " + QString::fromStdString(*session_.slogans().current()) + " ");
  }
  activation();
}

void TForm106::chooseFolder() {
  // The show stays on top of other windows, so it steps back for the file dialog. raise() comes
  // before the check for a cancelled dialog, so both outcomes bring it forward again.
  lower();
  const QString chosen = prompts_.openFileName(this, "选择图片", "图片 (*.jpg *.jpeg *.JPG)",
                                               QString::fromStdString(session_.settings().picdir));
  raise();
  if (chosen.isEmpty()) return;
  const std::filesystem::path file = common::pathFromUtf8(chosen.toStdString());
  const std::filesystem::path folder = file.parent_path();
  // The chosen photo at once; the rest of its folder when the listing comes.
  photos_.setFiles(session_.photoFolders().known(folder));
  // If the known list lacks the chosen file, a list of that file alone makes it the current entry
  // until the listing arrives.
  if (!photos_.moveTo(file)) photos_.setFiles({file});
  // folder_ must be set before relistFolder(), which reads it and later drops results for any
  // other folder.
  folder_ = folder;
  relistFolder();
  // A file chosen by hand reports a decoding failure instead of moving on to another photo.
  loadPhoto(photoToShow(file), true, 1);
  const std::string picdir = withTrailingSeparator(common::pathToUtf8(folder));
  (void)savePicdir(ctx_.dataDir, picdir);
  // The running settings take the folder as well, since runShowSteps() reads picdir from them at
  // the next show.
  session_.settings().picdir = picdir;
  imagedir = QString::fromStdString(picdir);
  raise();
  activateWindow();
  bar_.raiseBar();
}

void TForm106::closeShow() {
  hide();
  // Running timers would go on picking and decoding photos for a hidden window. The next
  // showEvent() starts the clock again.
  clockTimer_.stop();
  pictureTimer_.stop();
  hub_.showClosed();
}

// The rectangle is computed anew from the source size, so earlier zooming and moving are dropped.
// A new decode is requested only if the size differs from the image at hand.
void TForm106::rescaleForMode() {
  if (photo_.isNull()) return;
  photoRect_ = photoRect(static_cast<ScaleMode>(autosize), photoSource_, size());
  scene_.photoRect = photoRect_;
  if (photoRect_.size() != photo_.size() && !photoPath_.empty()) {
    // Decode again at the new size (the scaled photo stands in meanwhile).
    const QSize wanted = photoRect_.size();
    const std::filesystem::path file = photoPath_;
    loader_.request(
        file, [wanted](QSize) { return wanted; },
        [this, wanted](DecodedPhoto d) {
          // A later zoom or mode change may have altered the rectangle while this decode ran; its
          // result then no longer fits and is dropped.
          if (d.image.isNull() || photoRect_.size() != wanted) return;
          photo_ = std::move(d.image);
          scene_.photo = photo_;
          update();
        });
  }
  update();
}

void TForm106::setScaleMode(int mode) {
  // The mode outlives the present photo: loadPhoto() uses it for the following ones until the next
  // show resets it.
  autosize = mode;
  rescaleForMode();
}

void TForm106::zoom(bool in) {
  if (photo_.isNull()) return;
  const double f = in ? 1.2 : 1 / 1.2;
  const int w = roundToInt(photoRect_.width() * f), h = roundToInt(photoRect_.height() * f);
  // A photo zoomed beyond eight screens or below a few pixels stays as it is.
  const qint64 screenArea = qint64(width()) * height();
  if (w < 8 || h < 8 || qint64(w) * h > 8 * screenArea) return;
  // The corner moves by a tenth of the new size, so the photo grows and shrinks roughly about its
  // middle. From 1000×800 at (0, 0), zooming in gives 1200×960 at (−120, −96).
  const int dx = roundToInt(0.1 * w), dy = roundToInt(0.1 * h);
  photoRect_ = QRect(photoRect_.left() + (in ? -dx : dx), photoRect_.top() + (in ? -dy : dy), w, h);
  scene_.photoRect = photoRect_;
  const QSize wanted = photoRect_.size();
  loader_.request(
      photoPath_, [wanted](QSize) { return wanted; },
      [this, wanted](DecodedPhoto d) {
        // With two quick zooms from a width of 1000, the rectangle is already 1440 wide, so an
        // answer for 1200 is ignored.
        if (d.image.isNull() || photoRect_.size() != wanted) return;
        photo_ = std::move(d.image);
        scene_.photo = photo_;
        update();
      });
  update();
}

// The offset has no limit, so a photo can leave the window. It survives arrange(), which copies
// photoRect_, but not a new photo or scale mode.
void TForm106::movePhoto(int dx, int dy) {
  photoRect_.translate(dx, dy);
  scene_.photoRect = photoRect_;
  update();
}

// One second is the shortest interval; a timer set to 0 would fire on every pass of the event
// loop.
void TForm106::setPictureInterval(int ms) { pictureTimer_.start(std::max(ms, 1000)); }

void TForm106::runPictureTimerIfWanted() {
  if (session_.settings().fautochange && scene_.photoShown && infoOn_) {
    // start() on a running timer would begin its interval again, so a running one is left alone.
    if (!pictureTimer_.isActive()) pictureTimer_.start();
  } else {
    pictureTimer_.stop();
  }
}

void TForm106::toggleBlackScreen() {
  scene_.photoShown = !scene_.photoShown;
  // The setting changes along with scene_, because arrange() rebuilds the scene from the settings.
  // The photo already loaded returns without a new decode.
  session_.settings().fblackscreen = !scene_.photoShown;
  blackButton_->setChecked(!scene_.photoShown);
  if (scene_.photoShown && session_.settings().fautochange) {
    pictureTimer_.start();
  } else {
    pictureTimer_.stop();
  }
  update();
}

void TForm106::switchOff() {
  infoOn_ = false;
  CountdownSettings& s = session_.settings();
  // Only the settings in memory are cleared here; switchOn() reads the stored values back. layout_
  // can stay, as parts are only hidden.
  s.fshijian = s.fbiaoyu = s.fdaojishi = s.fzhouci = s.fkecheng = false;
  scene_.countdownShown = scene_.cardShown = scene_.lessonShown = scene_.sloganShown = false;
  scene_.dateLabelShown = scene_.clockShown = false;
  for (QToolButton* b : {sloganButton_, folderButton_, menuButton_}) b->hide();
  pictureTimer_.stop();
  onOff_->setIcon(switchIcon(false));
  update();
}

void TForm106::switchOn() {
  infoOn_ = true;
  onOff_->setIcon(switchIcon(true));
  const ShowSwitches stored = readShowSwitches(ctx_.dataDir);
  CountdownSettings& s = session_.settings();
  s.fshijian = stored.fshijian;
  s.fbiaoyu = stored.fbiaoyu;
  s.fdaojishi = stored.fdaojishi;
  s.fzhouci = stored.fzhouci;
  s.fkecheng = stored.fkecheng;
  scene_.clockShown = s.fshijian;
  scene_.sloganShown = s.fbiaoyu;
  // The countdown needs three conditions: its own switch, no separate countdown window and the
  // bar's switch.
  scene_.countdownShown = s.fdaojishi && !s.fcountdownwindow && bar_.countdownSwitch();
  scene_.cardShown = s.fzhouci;
  scene_.dateLabelShown = !s.fzhouci;
  scene_.lessonShown = s.fkecheng;
  for (QToolButton* b : {sloganButton_, folderButton_, menuButton_}) b->show();
  updateChecks();
  // The settings may have changed while the parts were hidden, so their places are computed again.
  // The timer check below relies on infoOn_ being true by now.
  layout_ = arrangeScene(scene_);
  runPictureTimerIfWanted();
  update();
}

void TForm106::followColours() {
  const BoardColours c = widget_.colours();
  scene_.sloganColor = c.sloganText;
  scene_.sloganBackground = c.stripBackground;
  scene_.headingColor = c.heading;
  scene_.unitColor = c.unit;
  scene_.dayColor = c.dayCount;
  // Colours move nothing, so layout_ stays valid. Uniting the rectangles gives one bounding
  // rectangle around the three parts, and only that is repainted.
  update(layout_.sloganPanel | layout_.heading | layout_.panel);
}

void TForm106::clockTick() {
  const QDateTime now = ctx_.clock.nowQt();
  // The old areas are kept for the repaint, since a shorter text would otherwise leave remains of
  // the longer one.
  const QRect before = layout_.clock | layout_.barCopy | layout_.dateLabel;
  scene_.dateLabel = QLocale().toString(now.date(), QLocale::ShortFormat) + "  " + weekstr + " ";
  scene_.clock = longTimeText(now.time());
  const BarLink::Copy bar = bar_.barCopy();
  scene_.barText = bar.text;
  scene_.barFont = bar.font;
  scene_.barColor = bar.colour;
  scene_.barPos = bar.pos;
  const SceneLayout next = arrangeScene(scene_);
  // Only the three texts that tick take new places. The repaint below covers just their areas, so
  // moving another part here would leave its old picture on screen.
  layout_.clock = next.clock;
  layout_.barCopy = next.barCopy;
  layout_.dateLabel = next.dateLabel;
  update(before | layout_.clock | layout_.barCopy | layout_.dateLabel);
}

void TForm106::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintScene(p, scene_, layout_);
}

void TForm106::keyPressEvent(QKeyEvent* event) {
  const bool pad = event->modifiers() & Qt::KeypadModifier;
  switch (event->key()) {
    case Qt::Key_Right:
      movePhoto(10, 0);
      return;
    case Qt::Key_Left:
      movePhoto(-10, 0);
      return;
    case Qt::Key_Up:
      movePhoto(0, -10);
      return;
    case Qt::Key_Down:
      movePhoto(0, 10);
      return;
    case Qt::Key_Equal:
      zoom(true);
      return;
    case Qt::Key_Plus:
      // Plus zooms only from the keypad; on the main keys the plain equals key does it, without
      // Shift.
      if (pad) zoom(true);
      return;
    case Qt::Key_Minus:
      zoom(false);
      return;
    case Qt::Key_1:
      // trigger() flips the check and runs the menu's slot, so key and menu entry stay in step.
      showSlogan_->trigger();
      return;
    case Qt::Key_2:
      showCountdown_->trigger();
      return;
    case Qt::Key_3:
      showOther_->trigger();
      return;
    case Qt::Key_4:
      showLessons_->trigger();
      return;
    case Qt::Key_5:
      showClock_->trigger();
      return;
    case Qt::Key_PageUp:
      step(-1);
      return;
    case Qt::Key_PageDown:
      step(1);
      return;
    case Qt::Key_8:
      setScaleMode(1);
      return;
    case Qt::Key_Asterisk:
      if (pad) setScaleMode(1);
      return;
    case Qt::Key_Slash:
      setScaleMode(0);
      return;
    case Qt::Key_Escape:
      closeShow();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void TForm106::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    closeShow();
    return;
  }
  if (event->button() == Qt::RightButton) menu_.popup(event->globalPosition().toPoint());
}

bool TForm106::eventFilter(QObject* watched, QEvent* event) {
  // The type is tested first because the cast to QMouseEvent is valid only for mouse events.
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == leftArrow_) {
      step(-1);
      // Returning true ends the press here. QLabel would otherwise pass it on to the window, where
      // a left press closes the show.
      return true;
    }
    if (watched == rightArrow_) {
      step(1);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace examcountdown
