/*
 * Runs the countdown widget as one cycle: a show that the program asks for reloads the settings
 * into the shared session, and refresh then turns them into timers, fonts, colours, layout, size
 * and position. Later changes come from timers, menus and the mouse, which either call refresh
 * again or alter just the strip, the colours or the clock. The session holds the settings, day
 * count, colour cycle and slogan list, so a change made here is seen by its other users. The hub
 * is told when the wallpaper or other windows may have to follow. Settings must be loaded before
 * refresh, and the layout done before the window is sized and placed.
 */
#include "examcountdown/ui/countdown_widget.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <chrono>

#include "common/path_utf8.h"
#include "examcountdown/wallpaper.h"
#include "session/first_place.h"
#include "session/ui/screen_geometry.h"
#include "qtcommon/utf8_text.h"
#include "qtcommon/window_thread.h"

namespace examcountdown {
namespace {

// Keeps the size at 1 or more, because QFont refuses a point size of zero or below.
QFont boldFont(const QFont& base, int points) {
  QFont f = base;
  f.setPointSize(std::max(1, points));
  f.setBold(true);
  return f;
}

using qtcommon::qs;

// The categories of the "选择标语" menu, in its order.
constexpr int kMenuCategories[] = {1, 2, 3, 5, 4};

}  // namespace

// Builds the parts, connections and timer intervals only. No settings are read and no timer is
// started here; that waits for runShowSteps.
Tform101::Tform101(session::Context& ctx, CountdownSession& session, BarLink& bar, Hub& hub)
    : QWidget(nullptr), ctx_(ctx), session_(session), bar_(bar), hub_(hub) {
  setWindowTitle("中考高考倒计时");
  session::keepFirstPlacesClear(this);
  // Without a frame there is no title bar to drag, so eventFilter moves the window. The
  // translucent background lets paintEvent leave pixels fully clear.
  setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
  setAttribute(Qt::WA_TranslucentBackground);

  heading_ = new QLabel(this);
  shadow_ = new QLabel(this);
  day_ = new QLabel(this);
  unit_ = new QLabel("天  ", this);
  clock_ = new QLabel("00:00:00", this);
  oneLinePanel_ = new QWidget(this);
  oneLine_ = new ScrollingText(oneLinePanel_);
  strip_ = new ScrollingText(this);
  strip_->setText(kInitialSlogan);
  menuButton_ = new QPushButton("设\n置", this);
  closeButton_ = new QPushButton("关闭", this);
  settingsButton_ = new QPushButton("设置", this);
  changeButton_ = new QPushButton("更换标语", this);
  for (QLabel* l : {heading_, shadow_, day_, unit_, clock_}) {
    l->setAttribute(Qt::WA_TranslucentBackground);
  }
  // The shadow is a second label with the same text, so it goes beneath its siblings and its
  // offset copy does not cover the number or the heading.
  shadow_->lower();
  menuButton_->setFocusPolicy(Qt::NoFocus);
  // The window itself is filtered too, so a press on the bare background drags as well. A press
  // that a label ignores travels on to the window and is filtered twice, which does no harm: both
  // passes compute the same offset from the same global position.
  for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(heading_),
                     static_cast<QWidget*>(day_), static_cast<QWidget*>(shadow_),
                     static_cast<QWidget*>(strip_), static_cast<QWidget*>(oneLine_)}) {
    w->installEventFilter(this);
  }
  connect(strip_, &ScrollingText::doubleClicked, this,
          [this] { sloganMenus_[0]->popup(QCursor::pos()); });
  connect(menuButton_, &QPushButton::clicked, this,
          [this] { menu_.popup(menuButton_->mapToGlobal(QPoint(0, 0))); });
  connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
  connect(settingsButton_, &QPushButton::clicked, this,
          [this] { hub_.openSettings(SettingsFrom::WidgetButton); });
  // Unlike nextSlogan and previousSlogan, randomSlogan does not renew the wallpaper, so it is
  // asked for here, and only if a slogan was found.
  connect(changeButton_, &QPushButton::clicked, this, [this] {
    if (randomSlogan()) hub_.renewWallpaperIfEmbedded();
  });

  // The reference to the pointer is needed to fill the array itself. The menus stay empty until
  // buildSloganMenus runs at the first show.
  for (QMenu*& m : sloganMenus_) m = new QMenu(this);
  buildMenu();

  hourlyTimer_.onTimeout([this] { refresh(); });
  connect(&scrollTimer_, &QTimer::timeout, this, &Tform101::scrollTick);
  // The refresh comes first because the one-line layout writes the current slogan to the strip;
  // the random pick then replaces it.
  sloganTimer_.onTimeout([this] {
    refresh();
    randomSlogan();
  });
  // One tick each 300 ms and new steps each 60,000 ms give about 200 colour changes before the
  // direction of change is drawn again.
  colourTimer_.setInterval(300);
  connect(&colourTimer_, &QTimer::timeout, this, &Tform101::colourTick);
  colourStepTimer_.setInterval(60'000);
  connect(&colourStepTimer_, &QTimer::timeout, this, [this] {
    ctx_.random.reseedFromClock();
    session_.cycle().newSteps(ctx_.random);
  });
  clockTimer_.setInterval(1000);
  connect(&clockTimer_, &QTimer::timeout, this, &Tform101::clockTick);
  idleTimer_.setInterval(10'000);
  connect(&idleTimer_, &QTimer::timeout, this, &Tform101::idleCheckTick);
  // For a slogan that fits the strip and so does not scroll out: scrollTick starts this single
  // shot, and 30 seconds later the next slogan takes its place.
  oneByOneTimer_.setInterval(30'000);
  oneByOneTimer_.setSingleShot(true);
  connect(&oneByOneTimer_, &QTimer::timeout, this, [this] {
    if (session_.slogans().next()) {
      strip_->setText(qs(*session_.slogans().current()));
      strip_->startAtRightOrCentre();
    }
  });
  // The day count, the widget and the wallpaper follow the calendar while the program runs: a
  // new day (at midnight, or found after the computer wakes) refreshes them.
  dayTimer_.setInterval(30'000);
  connect(&dayTimer_, &QTimer::timeout, this, &Tform101::dayTick);
  // primaryScreen() is null when no screen is available. When the resolution shrinks, the widget
  // is pulled back inside.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    connect(screen, &QScreen::geometryChanged, this, [this] { keepOnScreen(); });
  }
}

Tform101::~Tform101() = default;

void Tform101::buildMenu() {
  // Returns the action so that the entries that make sense only with a slogan strip can be
  // collected in sloganOnlyActions_, which refresh shows or hides.
  auto add = [this](QMenu& m, const QString& caption, auto slot) {
    QAction* a = m.addAction(caption);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  add(menu_, "设置...", [this] { hub_.openSettings(SettingsFrom::WidgetMenu); });
  sloganOnlyActions_ << add(menu_, "编辑标语", [this] { hub_.openSloganEditor(this, false); });
  categoryMenu_.setTitle("选择标语");
  for (int category : kMenuCategories) {
    // The category becomes current before its menu opens, because chooseSlogan selects by index in
    // the current list. The menu is found by category number, not by position in kMenuCategories:
    // the fourth entry is category 5 and opens sloganMenus_[4].
    add(categoryMenu_, qs(categoryMenuCaption(category)), [this, category] {
      chooseCategory(category);
      sloganMenus_[static_cast<size_t>(category - 1)]->popup(
          menuButton_->mapToGlobal(QPoint(0, 0)));
    });
  }
  sloganOnlyActions_ << menu_.addMenu(&categoryMenu_);
  sloganOnlyActions_ << add(menu_, "换一条标语", [this] {
    if (randomSlogan()) hub_.renewWallpaperIfEmbedded();
  });
  sloganOnlyActions_ << add(menu_, "下一条标语", [this] { nextSlogan(); });
  sloganOnlyActions_ << add(menu_, "上一条标语", [this] { previousSlogan(); });
  add(menu_, "更换墙纸", [this] { hub_.makeWallpaper(); });
  add(menu_, "全屏", [this] { hub_.showFullScreen(); });
  add(menu_, "关闭", [this] { close(); });
}

// Finds an entry by its exact caption, including any dots, first in the main menu and then in the
// category submenu; null if neither has it.
QAction* Tform101::action(const QString& caption) const {
  for (QAction* a : menu_.actions()) {
    if (a->text() == caption) return a;
  }
  for (QAction* a : categoryMenu_.actions()) {
    if (a->text() == caption) return a;
  }
  return nullptr;
}

// Refills the five menus from the slogan files. Each action carries its line index, for selecting
// in the list, and the whole slogan, since the caption is the result of menuItemText. A category
// without lines gets an empty menu.
void Tform101::buildSloganMenus() {
  ++menusBuilt_;
  for (int category = 1; category <= 5; ++category) {
    QMenu* m = sloganMenus_[static_cast<size_t>(category - 1)];
    m->clear();
    const SloganLoad load = loadSlogans(ctx_.dataDir, category);
    for (int i = 0; i < static_cast<int>(load.lines.size()); ++i) {
      const QString full = qs(load.lines[static_cast<size_t>(i)]);
      QAction* a = m->addAction(qs(menuItemText(load.lines[static_cast<size_t>(i)])));
      connect(a, &QAction::triggered, this, [this, i, full] { chooseSlogan(i, full); });
    }
  }
}

QRect Tform101::screenRect() const { return session::screenRectOf(this); }

void Tform101::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous show events come from the window system, for example on restoring a minimised
  // window. Skipping them keeps the settings in memory from being replaced by those on disk.
  if (!event->spontaneous()) runShowSteps();
}

// Reads heading, fonts and slogan back from the widget and the day count from the session, so a
// board shows what was last set here. Only the time is taken fresh.
BoardInputs Tform101::boardInputs(QSize screen) const {
  BoardInputs in;
  in.screen = screen;
  in.now = ctx_.clock.nowQt();
  in.datenum = session_.datenum();
  in.heading = headingText();
  in.headingBase = headingFont();
  in.sloganBase = sloganFont();
  in.slogan = sloganText();
  in.schoolname = bar_.schoolName();
  in.classname = bar_.className();
  in.lessonstr = bar_.lessonText();
  in.barCountdownSwitch = bar_.countdownSwitch();
  in.forWallpaper = session_.cutting();
  return in;
}

// The order matters: everything after the load reads the settings, and the load replaces whatever
// was changed in memory but not written.
void Tform101::runShowSteps() {
  session_.setCutting(false);
  dragging_ = false;
  const QRect screen = screenRect();
  settings() = loadCountdownSettings(ctx_.dataDir, screen.width(), screen.height());
  // Dividing by 255.0 keeps the fraction: 255 is fully opaque, 204 gives 0.8.
  setWindowOpacity(settings().transparentvalue / 255.0);
  checkPicdir();
  move(settings().left, settings().top);
  takeOverOldWallpaper(ctx_.platform, ctx_.dataDir, settings());

  ctx_.random.reseedFromClock();
  session_.cycle().start(ctx_.random);
  startIdleCheckIfWanted();
  menuButton_->setText("设\n置");
  ensureSloganFiles(ctx_.dataDir);
  // Must come before the first placement below, which uses the frame size that fitToContents sets.
  // At the very first show no category has been loaded yet, so the strip may still hold
  // kInitialSlogan.
  refresh();
  if (!settings().placeStored) {
    // Never placed by a teacher: the top right of the primary screen, clear of the bar and the
    // launcher, instead of the middle of the screen.
    const session::Box b = session::firstPlace(session::FirstPlace::CountdownWidget,
                                               session::primaryFreeBox(), frameGeometry().width(),
                                               frameGeometry().height(),
                                               session::placesToKeepClear(this));
    move(b.left, b.top);
  }

  // Later shows leave the menus, the slogan list and the chosen slogan as they are. The list has
  // to be loaded before randomSlogan can draw from it.
  if (!firstShowDone_) {
    firstShowDone_ = true;
    closeButton_->hide();
    settingsButton_->hide();
    changeButton_->hide();
    buildSloganMenus();
    loadCurrentCategory();
    ctx_.random.reseedFromClock();
    randomSlogan();
    hub_.armWallpaperTimer();
  }
  // Remembers the day just counted, so that dayTick acts only once the date differs from it.
  lastDay_ = ctx_.clock.nowQt().date();
  dayTimer_.start();
}

// A picture folder that is not there now (a removed disk, a server that does not answer in
// time) is replaced for this run only: the stored folder works again once it answers. The
// folder is asked off the window thread; until it answers, its last answer holds.
void Tform101::checkPicdir() {
  const std::string stored = settings().picdir;
  // A folder already found missing is replaced at once, without waiting for the new answer.
  if (!stored.empty() && stored == picdirMissing_) settings().picdir = defaultPicdir(ctx_.dataDir);
  const std::string used = settings().picdir;
  // The answer comes later, so both paths are captured by value. If the folder was missing before,
  // `used` is the default folder; a positive answer then clears picdirMissing_ and puts the stored
  // folder back.
  session_.photoFolders().checkFolder(
      common::pathFromUtf8(stored), [this, stored, used](std::optional<bool> there) {
        // No answer at all counts as missing, the same as a plain no.
        const bool missing = !there.value_or(false);
        picdirMissing_ = missing ? stored : std::string();
        if (settings().picdir != used) return;  // chosen anew meanwhile
        settings().picdir = missing ? defaultPicdir(ctx_.dataDir) : stored;
      });
}

// QTimer::start begins the interval anew, so the colour and clock timers are started only when
// idle; otherwise frequent refreshes would keep pushing their next tick away. The scroll timer is
// always restarted because its interval follows the speed setting.
void Tform101::applyTimers() {
  scrollTimer_.start(scrollIntervalMs(settings().speed));
  hourlyTimer_.start(3'600'000);
  if (settings().fautochange) {
    sloganTimer_.start(minutesToMs(settings().changeinterval));
  } else {
    sloganTimer_.stop();
  }
  if (settings().fautocolor) {
    if (!colourTimer_.isActive()) colourTimer_.start();
    if (!colourStepTimer_.isActive()) colourStepTimer_.start();
  } else {
    colourTimer_.stop();
    colourStepTimer_.stop();
  }
  if (settings().fsec) {
    if (!clockTimer_.isActive()) clockTimer_.start();
  } else {
    clockTimer_.stop();
  }
}

// Safe to repeat after any change of a field. Heading text, day count and fonts are set before the
// layout measures them; the layout fixes the geometry that fitToContents needs, and keepOnScreen
// needs the resulting size.
void Tform101::refresh() {
  applyTimers();
  // Without the day count only the one-line layout fits. This writes to the shared settings, so
  // fsingleline stays true after fcountdown is switched on again, until something sets it back.
  if (!settings().fcountdown) settings().fsingleline = true;
  // Only the family is replaced, so weight or slant given through setSloganFontStyle survive. The
  // size always comes from the settings.
  sloganFont_.setFamily(qs(settings().sloganfont));
  QFont slogan = sloganFont_;
  slogan.setPointSize(settings().sloganfontsize);
  strip_->setTextFont(slogan);

  heading_->setText(qs(examcountdown::headingText(settings().examtype, settings().examname)));
  session_.countDays(ctx_.clock.now());
  day_->setFont(boldFont(QFont(qs(settings().dayfont)), dayCountPoints(settings().fontsize)));
  shadow_->setFont(day_->font());

  applyColours();
  if (settings().fsingleline) {
    layoutOneLine();
  } else {
    layoutMultiLine();
  }
  // Shows the right time at once instead of the old text until the next tick.
  if (settings().fsec) clockTick();
  fitToContents();
  keepOnScreen();
  // isVisibleTo ignores whether the window itself is shown, so the entries follow the strip's own
  // state.
  for (QAction* a : sloganOnlyActions_) a->setVisible(strip_->isVisibleTo(this));
  update();
}

// Also runs on each colour tick, so it changes colours only and leaves fonts and geometry alone.
void Tform101::applyColours() {
  const BoardColours c = colours();
  // The strip is see-through only while backcolor is 0 and the colours are not cycling; in other
  // cases its background has to be painted.
  const bool clearStrip =
      settings().ftransparent && settings().backcolor == 0 && !settings().fautocolor;
  strip_->setColours(c.sloganText, c.stripBackground);
  strip_->setTransparentBackground(clearStrip);
  const QColor oneLineBack =
      settings().fautocolor ? toQColor(session_.cycle().oneLineBackground()) : c.stripBackground;
  oneLine_->setColours(c.dayCount, oneLineBack);
  oneLine_->setTransparentBackground(clearStrip);
  auto paint = [](QLabel* l, const QColor& colour) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
  };
  paint(day_, c.dayCount);
  paint(heading_, c.heading);
  paint(unit_, c.unit);
  paint(clock_, c.unit);
  paint(shadow_, Qt::gray);
}

// Stacks the parts from top to bottom, each placed from the edges of those before it, so all
// labels get their final size before the first move. The size step `st` scales the gaps as well as
// the fonts.
void Tform101::layoutMultiLine() {
  const int st = settings().fontsize;
  heading_->show();
  day_->show();
  shadow_->show();
  unit_->show();
  oneLinePanel_->hide();
  const QFont small = boldFont(QFont(), headingPoints(st));
  heading_->setFont(small);
  unit_->setFont(small);
  day_->setText(" " + QString::number(session_.datenum()) + " ");
  shadow_->setText(day_->text());
  for (QLabel* l : {heading_, day_, shadow_, unit_}) l->adjustSize();
  heading_->move(15, 4);
  // QRect::bottom() is the last row inside the rectangle, hence the + 1. A heading 20 high at y =
  // 4 has bottom 23; with st = 2 the number starts at 23 + 1 + 16 + 5 = 45.
  day_->move(15, heading_->geometry().bottom() + 1 + 8 * st + 5);
  // The offset grows with the step: 6 right and 4 down for st = 2, none for st = 0.
  shadow_->move(day_->x() + 3 * st, day_->y() + 2 * st);
  unit_->move(day_->geometry().right() + 1 + 3 * st + 5,
              day_->geometry().bottom() + 1 - unit_->height());
  // The strip is at least sloganlen wide, but grows to reach past the unit, or past the clock when
  // that is shown. With sloganlen 300, st = 2 and the unit's right at 259, the other value is 290,
  // so 300 holds.
  int stripWidth = std::max(settings().sloganlen, unit_->geometry().right() + 1 + 10 * st + 10);
  clock_->setVisible(settings().fsec);
  if (settings().fsec) {
    clock_->setFont(unit_->font());
    clock_->adjustSize();
    clock_->move(unit_->geometry().right() + 1, unit_->y());
    stripWidth = std::max(settings().sloganlen, clock_->geometry().right() + 1 + 10);
  }
  int buttonsTop;
  if (settings().fslogan) {
    strip_->show();
    menuButton_->show();
    strip_->setGeometry(15, shadow_->geometry().bottom() + 1 + st, stripWidth,
                        strip_->lineHeight() + 6);
    menuButton_->setGeometry(0, strip_->y(), 15, 30);
    buttonsTop = strip_->geometry().bottom() + 1 + 10;
  } else {
    // The menu button goes with the strip; a right click still opens the same menu.
    strip_->hide();
    menuButton_->hide();
    buttonsTop = shadow_->geometry().bottom() + 1 + 10;
  }
  int x = 15;
  for (QPushButton* b : {closeButton_, settingsButton_, changeButton_}) {
    b->adjustSize();
    b->move(x, buttonsTop);
    x += b->width() + 5;
  }
}

// Shares the length sloganlen between the countdown panel and the strip, or gives it all to one of
// them. The heading label is hidden but its text is still used, so refresh must have set it.
void Tform101::layoutOneLine() {
  const int len = settings().sloganlen;
  strip_->show();
  menuButton_->show();
  for (QWidget* w :
       {static_cast<QWidget*>(heading_), static_cast<QWidget*>(day_),
        static_cast<QWidget*>(shadow_), static_cast<QWidget*>(unit_), static_cast<QWidget*>(clock_),
        static_cast<QWidget*>(closeButton_), static_cast<QWidget*>(settingsButton_),
        static_cast<QWidget*>(changeButton_)}) {
    w->hide();
  }
  QFont big = sloganFont_;
  big.setPointSize(settings().sloganfontsize + 10);
  oneLine_->setTextFont(big);
  // Both parts take their height from the countdown's font, which is 10 points larger than the
  // strip's, so they line up.
  const int height = oneLine_->lineHeight() + 3;
  const int top = 2;
  if (settings().fcountdown) {
    oneLinePanel_->show();
    oneLine_->setText(heading_->text() + ":" + QString::number(session_.datenum()) + "天");
    if (settings().fslogan) {
      // With no current slogan, as before the first load, the strip keeps its text.
      if (const std::string* current = session_.slogans().current()) strip_->setText(qs(*current));
      // The strip takes the remainder, so nothing is lost in rounding: 400 gives 133 for the panel
      // and 267 for the strip, which starts at 15 + 133 = 148.
      const int panelWidth = len / 3;
      oneLinePanel_->setGeometry(15, top, panelWidth, height);
      strip_->setGeometry(oneLinePanel_->geometry().right() + 1, top, len - panelWidth, height);
    } else {
      strip_->setText({});
      oneLinePanel_->setGeometry(15, top, len, height);
      strip_->hide();
    }
    oneLine_->setGeometry(0, 0, oneLinePanel_->width(), height);
  } else {
    // With the countdown off the strip fills the whole length, whatever fslogan says.
    oneLinePanel_->hide();
    strip_->setGeometry(15, top, len, height);
  }
  menuButton_->setGeometry(0, top, 15, std::max(30, height));
}

// Sizes the window to the visible direct children plus a margin of 5. The one-line label is not a
// direct child; its panel stands for it.
void Tform101::fitToContents() {
  QRect bounds;
  for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (w->isVisibleTo(this)) bounds |= w->geometry();
  }
  resize(bounds.right() + 1 + 5, bounds.bottom() + 1 + 5);
}

// keepInside works from the screen's own corner, while a second screen may start elsewhere on the
// desktop. With the screen's left at 1920, x = 2000 goes in as 80 and comes back as 2000.
void Tform101::keepOnScreen() {
  const QRect screen = screenRect();
  const Place p = keepInside(x() - screen.left(), y() - screen.top(), width(), height(),
                             screen.width(), screen.height());
  move(screen.left() + p.left, screen.top() + p.top);
}

void Tform101::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (settings().ftransparent) {
    // Source mode overwrites the pixels; blending a transparent colour over them would change
    // nothing.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(rect(), Qt::transparent);
  } else {
    p.fillRect(rect(), palette().color(QPalette::Button));
  }
}

void Tform101::setSloganText(const QString& text) { strip_->setText(text); }

// Only the family reaches the settings. The rest of the style lives in sloganFont_, except the
// size, which refresh takes from the settings.
void Tform101::setSloganFontStyle(const QFont& font) {
  sloganFont_ = font;
  settings().sloganfont = font.family().toStdString();
  refresh();
}

void Tform101::loadCurrentCategory() {
  session_.slogans().setLines(loadSlogans(ctx_.dataDir, settings().slogantype).lines);
}

// Changes the list but not the strip, which keeps its text until a slogan is picked or the
// one-line layout is refreshed.
void Tform101::chooseCategory(int category) {
  settings().slogantype = category;
  loadCurrentCategory();
}

void Tform101::showSloganAtHalf(const std::string& slogan) {
  strip_->setText(qs(slogan));
  strip_->startAtHalf();
}

// False means there was nothing to pick and the strip is unchanged. current() is dereferenced only
// after a successful pick.
bool Tform101::randomSlogan() {
  if (!session_.slogans().random(ctx_.random)) return false;
  showSloganAtHalf(*session_.slogans().current());
  return true;
}

// The strip is set before the hub is called, because boardInputs reads the slogan from the strip.
void Tform101::nextSlogan() {
  if (!session_.slogans().next()) return;
  showSloganAtHalf(*session_.slogans().current());
  hub_.renewWallpaperIfEmbedded();
}

void Tform101::previousSlogan() {
  if (!session_.slogans().previous()) return;
  showSloganAtHalf(*session_.slogans().current());
  hub_.renewWallpaperIfEmbedded();
}

void Tform101::chooseSlogan(int index, const QString& text) {
  strip_->setText(text);
  strip_->startAtRightOrCentre();
  // Makes the following "next" and "previous" continue from this line. The index is that of the
  // line in its category's file.
  session_.slogans().select(index);
  hub_.renewWallpaperIfEmbedded();
}

void Tform101::scrollTick() {
  if (strip_->isVisibleTo(this)) {
    const ScrollingText::Tick t = strip_->tick(sloganStep(settings().sloganfontsize));
    // A scrolling slogan is replaced once it has run through; if there is no next one, the same
    // text goes round again.
    if (t.wrapped && settings().fonebyone && session_.slogans().next())
      strip_->setText(qs(*session_.slogans().current()));
    // A slogan that fits gives no such wrap, so time decides. Starting the timer only when idle
    // matters: a restart at every tick would keep it from ever running out.
    if (t.fits && settings().fonebyone && !oneByOneTimer_.isActive()) oneByOneTimer_.start();
  }
  if (settings().fsingleline && oneLinePanel_->isVisibleTo(this))
    oneLine_->tick(oneLineStep(settings().sloganfontsize));
}

// Skips the full refresh, since a colour step moves nothing, and tells the hub afterwards so that
// others can read the new colours.
void Tform101::colourTick() {
  session_.cycle().step();
  applyColours();
  hub_.widgetColoursChanged();
}

// Works out the remaining seconds from the exam date each time instead of counting down, so late
// ticks add no error. The session's day count is left to refresh.
void Tform101::clockTick() {
  const DayCount count =
      countDays(settings().examyear, settings().exammon, settings().examday, ctx_.clock.now());
  clock_->setText(qs(clockText(count.secondsLeft)));
}

// Any differing date counts, even an earlier one after the clock was set back. The refresh
// recounts the days before the hub hears of the change.
void Tform101::dayTick() {
  const QDate today = ctx_.clock.nowQt().date();
  if (today == lastDay_) return;
  lastDay_ = today;
  refresh();
  hub_.dayChanged();
}

void Tform101::startIdleCheckIfWanted() {
  if (settings().fsaveenergy && bar_.countdownSwitch()) {
    // The watch is reset only when the check was not running, so calling this again does not
    // discard the idle time gathered so far.
    if (!idleTimer_.isActive()) idleWatch_.reset();
    idleTimer_.start();
  } else {
    idleTimer_.stop();
  }
}

void Tform101::idleCheckTick() {
  // Either switch may have been turned off since the last tick.
  if (!settings().fsaveenergy || !bar_.countdownSwitch()) {
    idleTimer_.stop();
    return;
  }
  // The steady clock is not moved by changes of the system time, which could otherwise fake or
  // hide a long wait.
  const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now().time_since_epoch())
                               .count();
  // Input first: a teacher at the keyboard is answer enough, without asking about the screen.
  const std::int64_t idle = ctx_.platform.millisecondsSinceLastInput();
  // Minutes to milliseconds, widened before multiplying so that a large value cannot overflow an
  // int: 5 gives 300,000.
  const std::int64_t wait = static_cast<std::int64_t>(settings().waittime) * 60000;
  const bool held = idle > wait && ctx_.platform.screenHeldByOtherProgram();
  if (!idleWatch_.check(now, idle, held, wait)) return;
  // Stopped first so that the timeout is reported once; startIdleCheckIfWanted has to start the
  // check again.
  idleTimer_.stop();
  hub_.idleTimeout();
}

// The position goes both to the file and to the shared settings. A failed write is ignored, so it
// does not keep the widget from closing.
void Tform101::closeEvent(QCloseEvent* event) {
  (void)savePosition(ctx_.dataDir, x(), y());
  settings().left = x();
  settings().top = y();
  if (settings().fautowallpaper) {
    // Closing the widget ends the embedded countdown for now: the own wallpaper comes back
    // and no timer puts the countdown back over it until the countdown is shown again.
    hub_.stopWallpaperTimer();
    hub_.restoreWallpaper();
  }
  event->accept();
}

// Returns false nearly everywhere, so the watched widget still gets its event; only a double click
// on the day count or its shadow is consumed.
bool Tform101::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* me = static_cast<QMouseEvent*>(event);
      if (me->button() != Qt::LeftButton) return false;
      dragging_ = true;
      // The distance from the window's corner to the pointer, held for the whole drag. Pressing at
      // (510, 220) with the window at (500, 200) gives (10, 20); moving to (600, 300) then asks
      // for (590, 280).
      dragOffset_ = me->globalPosition().toPoint() - pos();
      return false;
    }
    case QEvent::MouseMove: {
      if (!dragging_) return false;
      auto* me = static_cast<QMouseEvent*>(event);
      const QPoint wanted = me->globalPosition().toPoint() - dragOffset_;
      const QRect screen = screenRect();
      const Place p = keepInside(wanted.x() - screen.left(), wanted.y() - screen.top(), width(),
                                 height(), screen.width(), screen.height());
      move(screen.left() + p.left, screen.top() + p.top);
      return false;
    }
    case QEvent::MouseButtonRelease:
      dragging_ = false;
      return false;
    case QEvent::MouseButtonDblClick:
      // The strip is absent here because it reports double clicks through its own signal.
      if (watched == day_ || watched == shadow_) {
        sloganMenus_[0]->popup(QCursor::pos());
        return true;
      }
      return false;
    default:
      return false;
  }
}

void Tform101::contextMenuEvent(QContextMenuEvent* event) { menu_.popup(event->globalPos()); }

}  // namespace examcountdown
