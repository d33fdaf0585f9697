/*
 * Shows a small floating window with two buttons and the menus behind them, through which scanned
 * courseware, programs, recent items and a removable disk's presentations are opened. init loads
 * the session, looks up the disk and starts a scan on a worker; applyScan turns the result into
 * menu entries. Slow questions about paths go through runInBackground and answer on the window
 * thread, where generation counters drop outdated scans and recent-item checks. Openings that give
 * a process end in openedPresentation, which arms or cancels the delayed F5. Mouse handling for
 * both buttons and the menu sits in eventFilter.
 */
#include "quickopen/ui/launcher_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWidgetAction>
#include <filesystem>

#include "common/path_utf8.h"
#include "qtcommon/window_thread.h"
#include "quickopen/launcher_rules.h"
#include "quickopen/ui/background.h"
#include "quickopen/ui/settings_dialog.h"
#include "quickopen/usb_courseware.h"
#include "session/first_place.h"
#include "session/ui/screen_geometry.h"
#include "session/ui/topmost_guard.h"

namespace quickopen {
namespace {

// Time between opening a presentation and sending F5; a further presentation opened meanwhile
// starts it again.
constexpr int kSlideShowDelayMs = 7000;
// Upper bound handed to the name search, which keeps the menu short while typing.
constexpr size_t kSearchShown = 30;

const char kUsage[] =
    "功能：1、将电脑中的课件或各种文件，以菜单方式呈现出来\r不必打开我的电脑（资源管理器），就可以方"
    "便地打开\r课件、图像、 音频 、视频文件, word excel文档了！\r第一次使用此功能前需点击设置，将你"
    "需要快捷打开的\r课件所在的文件夹添加进来\r2、快速打开常用软件";
const char kInsertStick[] =
    "请插入U盘！\r功能说明：快速打开U盘中 课件秒开 文件夹中的ppt课件，请将ppt课件复制到此文件夹中，"
    "然后将U盘插入到学校的一体机上。";

// Errors count as "not there": the error-code overloads do not throw, which matters because this
// mostly runs on detached threads. With folder set, a plain file at the path gives false.
bool exists(const std::string& path, bool folder) {
  std::error_code ec;
  const auto p = common::pathFromUtf8(path);
  return folder ? std::filesystem::is_directory(p, ec) : std::filesystem::exists(p, ec);
}

// The whole screen, including the room of a taskbar. Callers use only width and height; the fixed
// size stands in when Qt reports no screen.
QRect screenRect() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

TForm201::TForm201(session::Context& ctx, session::SessionState& state, session::Prompts& prompts,
                   LauncherSession& session, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      ctx_(ctx),
      state_(state),
      prompts_(prompts),
      session_(session) {
  setWindowTitle("文件秒开");
  session::keepFirstPlacesClear(this);
  // Above a slide show that comes to the front; the program's own dialogs open above it.
  session::keepAboveOthers(this);
  setAttribute(Qt::WA_TranslucentBackground);
  SpeedButton1 = new QPushButton("1", this);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->setGeometry(1, 0, 30, 20);
  SpeedButton1->setToolTip("文件秒开");
  // Clicks, drags and double-clicks are told apart in eventFilter, so no clicked signal is
  // connected for either button.
  SpeedButton1->installEventFilter(this);
  SpeedButton2 = new QPushButton("PPT", this);
  SpeedButton2->setObjectName("SpeedButton2");
  SpeedButton2->setGeometry(0, 41, 32, 18);
  SpeedButton2->setToolTip("快速打开U盘课件秒开文件夹中的PPT课件");
  SpeedButton2->setCursor(Qt::PointingHandCursor);
  SpeedButton2->setStyleSheet("color: red; font-weight: bold; padding: 0px;");
  SpeedButton2->installEventFilter(this);
  // Just encloses both buttons: 30 + 2 = 32 wide for the lower one, and 41 + 18 = 59 high.
  setFixedSize(SpeedButton1->width() + 2, 59);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->installEventFilter(this);
  pptmenu = new QMenu(this);
  // Creates the submenus and the insertion mark firstFixed_, so it has to run before rebuildrecent
  // and init use them.
  buildFixedItems();

  Timer1.setInterval(5000);
  connect(&Timer1, &QTimer::timeout, this, [this] { keepOnScreen(); });
  Timer1.start();
  // Single shot: one opening sends at most one key, and start() on a running timer begins the
  // delay again.
  Timer2.setSingleShot(true);
  Timer2.setInterval(kSlideShowDelayMs);
  connect(&Timer2, &QTimer::timeout, this, [this] { startSlideShow(); });

  session_.loadRecent();
  rebuildrecent();
  // Loads the session before the stored place is read for the move below; the scan itself finishes
  // later.
  init();
  const QRect scr = screenRect();
  move(resolvedLeft(session_.settings(), scr.width()),
       resolvedTop(session_.settings(), scr.height()));
}

TForm201::~TForm201() {
  // The worker holds its own reference to the flag, so setting it here tells a running scan to
  // stop even though this object goes away. Before the first scan there is no flag.
  if (cancel_) cancel_->store(true);
}

// Builds the lasting part of the menu. The search field stays first, search results go directly
// below it, and the subject entries are inserted before firstFixed_.
void TForm201::buildFixedItems() {
  searchEdit_ = new QLineEdit;
  searchEdit_->setPlaceholderText("搜索课件：名称或拼音首字母");
  searchEdit_->setClearButtonEnabled(true);
  searchAction_ = new QWidgetAction(PopupMenu1);
  // The action takes ownership of the field, which is why the field was created without a parent.
  searchAction_->setDefaultWidget(searchEdit_);
  PopupMenu1->addAction(searchAction_);
  connect(searchEdit_, &QLineEdit::textChanged, this, [this](const QString& t) { showSearch(t); });
  connect(PopupMenu1, &QMenu::aboutToShow, this, [this] {
    // Clearing a non-empty field fires textChanged, and showSearch then removes the results of the
    // previous opening.
    searchEdit_->clear();
    // The menu is not on screen yet during aboutToShow, so the focus is set one turn of the event
    // loop later.
    QTimer::singleShot(0, searchEdit_, [this] { searchEdit_->setFocus(); });
  });

  firstFixed_ = PopupMenu1->addAction("U盘中课件列表", this, [this] {
    // The answer comes through a callback; an empty root means that no disk was found.
    session_.disks().lookUp([this](const std::string& root, bool) {
      if (root.empty()) {
        prompts_.message(this, "请插入U盘！");
      } else {
        emit autoOpenRequested();
      }
    });
  });
  PopupMenu1->addAction("打开课件秒开文件夹", this, [this] { openStickFolder(); });
  PopupMenu1->addSeparator();
  PopupMenu1->addAction("设置", this, [this] {
    TForm202 dialog(ctx_, prompts_, session_, *this, this);
    prompts_.exec(dialog);
  });
  PopupMenu1->addAction("刷新", this, [this] {
    // Reset before the new scan; applyScan sets it again if the limit is still exceeded.
    session_.setTooManyFiles(false);
    init();
  });
  PopupMenu1->addAction("使用说明", this, [this] { prompts_.message(this, kUsage); });
  PopupMenu1->addAction("退出", this, [this] { quit(); });
  PopupMenu1->addSeparator();
  // This submenu and dirmenu are filled by applyScan, the two recent ones by rebuildrecent.
  softwaremenu = PopupMenu1->addMenu("常用软件");
  PopupMenu1->addSeparator();
  dirmenu = PopupMenu1->addMenu("打开课件文件夹");
  PopupMenu1->addSeparator();
  recentdirmenu = PopupMenu1->addMenu("最近打开过的文件夹");
  recentfilemenu = PopupMenu1->addMenu("最近打开过的文件");
}

// Searches only the top level and compares the full text; gives the first match in menu order, or
// null.
QAction* TForm201::command(const QString& caption) const {
  for (QAction* a : PopupMenu1->actions()) {
    if (a->text() == caption) return a;
  }
  return nullptr;
}

// A submenu's action belongs to the submenu, which goes with it.
void TForm201::discard(QAction* action) {
  // The entry leaves the menu at once, but deletion waits for the event loop, so a signal still
  // being handled does not lose its sender.
  PopupMenu1->removeAction(action);
  // Only an action parented directly to PopupMenu1 is deleted by itself; for any other the parent
  // is taken to be its submenu. Passing an action of some other owner would delete that owner.
  QObject* owner = action->parent() == PopupMenu1 ? action : action->parent();
  owner->deleteLater();
}

void TForm201::init() {
  session_.load();
  setTranslucency(session_.settings().touming, session_.settings().toumingvalue);

  if (cancel_) cancel_->store(true);  // a newer scan replaces a running one
  // Each lookup and scan carries the number it started with. If a refresh raises it from 1 to 2
  // during a scan, whatever arrives with 1 is ignored.
  const int generation = ++generation_;
  // Stays true through the disk lookup as well, until the result of the newest scan arrives.
  scanning_ = true;
  // The removable disk first, off the window thread: its courseware folder is the last subject.
  session_.disks().lookUp([this, generation](const std::string& root, bool) {
    if (generation != generation_) return;
    // Has to precede scan, which takes the subjects from the session when it builds its request.
    session_.diskFound(root);
    scan(generation);
  });
}

void TForm201::scan(int generation) {
  // Built on the window thread and moved into the worker, which therefore does not reach into the
  // session.
  ScanRequest request{session_.subjects(), session_.software(), fileTypesOf(session_.settings())};
  // A new flag for each scan: the previous one stays set for its own worker, and reusing it would
  // revive a scan meant to stop.
  cancel_ = std::make_shared<std::atomic<bool>>(false);
  runInBackground(
      this,
      [request = std::move(request), cancel = cancel_] {
        return scanCourseware(request, cancel.get());
      },
      [this, generation](std::shared_ptr<const ScanResult> result) {
        // Needed besides the cancel flag, since a result may already be queued when a newer scan
        // is requested.
        if (generation != generation_) return;
        scanning_ = false;
        applyScan(std::move(result));
      });
}

// Replaces what the previous scan put into the menus; the fixed entries, the recent lists and any
// search results stay.
void TForm201::applyScan(std::shared_ptr<const ScanResult> result) {
  for (QAction* a : subjectActions_) discard(a);
  subjectActions_.clear();
  // Set before the loop, because entryAction looks its entries up in result_.
  result_ = std::move(result);
  for (const int entry : result_->subjectEntries) {
    QAction* a = entryAction(entry, PopupMenu1);
    // Inserting each one before the same mark keeps the order of the scan.
    PopupMenu1->insertAction(firstFixed_, a);
    subjectActions_.push_back(a);
  }
  if (!result_->subjectEntries.empty()) {
    // The separator is recorded with the entries, so the next scan removes it too and none pile
    // up.
    subjectActions_.push_back(PopupMenu1->insertSeparator(firstFixed_));
  }

  dirmenu->clear();
  for (const Shortcut& s : result_->subjectFolders) {
    QAction* a = dirmenu->addAction(qs(menuText(s.caption)), this,
                                    [this, path = s.path] { openSubjectFolder(path); });
    a->setEnabled(s.enabled);
  }
  softwaremenu->clear();
  for (const Shortcut& s : result_->software) {
    // Only the caption is kept; openProgram reads the command line from the settings file at the
    // click, so a later edit there takes effect.
    QAction* a = softwaremenu->addAction(qs(menuText(s.caption)), this,
                                         [this, name = qs(s.caption)] { openProgram(name); });
    a->setEnabled(s.enabled);
  }
  // An empty message means the scan stayed within its limit. Otherwise the entries found are still
  // shown, together with the notice.
  if (!result_->limitMessage.empty()) {
    session_.setTooManyFiles(true);
    prompts_.noticeOnce(this, "courseware limit", qs(result_->limitMessage));
  }
  emit scanFinished();
}

// A folder entry with entries under it is a submenu, filled when first opened; one without
// opens the folder; a file entry opens the file.
QAction* TForm201::entryAction(int entry, QMenu* into) {
  // The reference is used only during this call; the handlers below copy the path, since they run
  // much later.
  const MenuEntry& e = result_->entries[static_cast<size_t>(entry)];
  const QString text = qs(menuText(e.caption));
  QAction* action = nullptr;
  if (e.kind == MenuEntry::Kind::File) {
    action = new QAction(text, into);
    connect(action, &QAction::triggered, this, [this, path = e.path] { openFileEntry(path); });
  } else if (e.children.empty()) {
    action = new QAction(text, into);
    connect(action, &QAction::triggered, this, [this, path = e.path] { openFolderEntry(path); });
  } else {
    auto* sub = new QMenu(text, into);
    auto result = result_;  // the entries stay alive with the menu that shows them
    connect(sub, &QMenu::aboutToShow, this, [this, sub, entry, result] {
      // Filled once, at the first opening. The entry is an index, valid only in the result it came
      // from, while fillFolderMenu reads result_; after a new scan the same number could name
      // something else, so an old submenu stays empty.
      if (sub->actions().isEmpty() && result == result_) fillFolderMenu(sub, entry);
    });
    action = sub->menuAction();
  }
  action->setEnabled(e.enabled);
  return action;
}

// Goes one level down only: a child folder with entries becomes an empty submenu that fills when
// it is opened itself, so a deep tree costs nothing until browsed.
void TForm201::fillFolderMenu(QMenu* menu, int entry) {
  for (const int child : result_->entries[static_cast<size_t>(entry)].children) {
    menu->addAction(entryAction(child, menu));
  }
}

void TForm201::showSearch(const QString& text) {
  // Old results go first, also for blank text, so emptying the field restores the plain menu.
  for (QAction* a : searchResults_) discard(a);
  searchResults_.clear();
  if (!result_ || text.trimmed().isEmpty()) return;
  // Read after the old results are gone, otherwise it could point at one of them. Index 0 is the
  // search field itself.
  QAction* before = PopupMenu1->actions().value(1);  // right below the field
  const std::vector<int> found = result_->names.find(utf8(text), kSearchShown);
  for (const int n : found) {
    // The search numbers names, not menu entries: n leads through fileEntries to the position in
    // entries.
    const int entry = result_->fileEntries[static_cast<size_t>(n)];
    QAction* a = entryAction(entry, PopupMenu1);
    a->setToolTip(qs(result_->entries[static_cast<size_t>(entry)].path));
    PopupMenu1->insertAction(before, a);
    searchResults_.push_back(a);
  }
  if (found.empty()) {
    QAction* none = new QAction("没有找到", PopupMenu1);
    // A disabled line tells "nothing found" apart from a field left blank.
    none->setEnabled(false);
    PopupMenu1->insertAction(before, none);
    searchResults_.push_back(none);
  }
  // Recorded like a result, so the next keystroke removes it too.
  searchResults_.push_back(PopupMenu1->insertSeparator(before));
}

// Refills both menus from the session and then has the paths checked. The menu order has to equal
// the list order, since checkRecentExist matches its answers by position.
void TForm201::rebuildrecent() {
  recentfilemenu->clear();
  recentdirmenu->clear();
  const RecentLists& recent = session_.recent();
  for (size_t i = 0; i < recent.files.size() && i < static_cast<size_t>(kRecentShown); ++i) {
    QAction* a = recentfilemenu->addAction(qs(menuText(recent.files[i])), this,
                                           [this, p = recent.files[i]] { openRecentFile(p); });
    // Starts from the last known answers until the new check returns; positions without one are
    // enabled. With three answers and five files, the fourth and fifth start enabled.
    a->setEnabled(i >= recentFileExists_.size() || recentFileExists_[i]);
  }
  for (size_t i = 0; i < recent.folders.size() && i < static_cast<size_t>(kRecentShown); ++i) {
    QAction* a = recentdirmenu->addAction(qs(menuText(recent.folders[i])), this,
                                          [this, p = recent.folders[i]] { openRecentFolder(p); });
    a->setEnabled(i >= recentDirExists_.size() || recentDirExists_[i]);
  }
  checkRecentExist();
}

// Whether recent items still exist is asked off the window thread: a network folder that
// does not answer would otherwise freeze the launcher.
void TForm201::checkRecentExist() {
  const RecentLists& recent = session_.recent();
  // The worker gets copies, cut to the number shown, so the session's lists can change meanwhile.
  std::vector<std::string> files(recent.files.begin(),
                                 recent.files.begin() +
                                     std::min<std::ptrdiff_t>(kRecentShown, std::ssize(recent.files)));
  std::vector<std::string> dirs(recent.folders.begin(),
                                recent.folders.begin() +
                                    std::min<std::ptrdiff_t>(kRecentShown, std::ssize(recent.folders)));
  // A counter of its own, apart from the scan's: a refresh does not discard this check, nor this
  // check a scan.
  const int generation = ++recentGeneration_;
  runInBackground(
      this,
      [files, dirs] {
        std::pair<std::vector<bool>, std::vector<bool>> found;
        for (const auto& f : files) found.first.push_back(exists(f, false));
        for (const auto& d : dirs) found.second.push_back(exists(d, true));
        return found;
      },
      [this, generation](std::pair<std::vector<bool>, std::vector<bool>> found) {
        // Every rebuild raises the counter, so a passing answer belongs to the menus as they stand
        // and position i means the same path in both.
        if (generation != recentGeneration_) return;
        recentFileExists_ = std::move(found.first);
        recentDirExists_ = std::move(found.second);
        const auto files = recentfilemenu->actions();
        const auto dirs = recentdirmenu->actions();
        for (qsizetype i = 0; i < files.size() && i < std::ssize(recentFileExists_); ++i)
          files[i]->setEnabled(recentFileExists_[static_cast<size_t>(i)]);
        for (qsizetype i = 0; i < dirs.size() && i < std::ssize(recentDirExists_); ++i)
          dirs[i]->setEnabled(recentDirExists_[static_cast<size_t>(i)]);
      });
}

void TForm201::openFileEntry(const std::string& path) {
  // The program is planned from the path and the class current at the moment of the click.
  const FileOpening plan = session_.planOpening(path, state_.classnow());
  // A file gone since the scan is not handed to a program (which would start and show nothing)
  // and does not become a recent file.
  const bool there = exists(path, false);
  platform::Started opened;
  if (there) opened = openWithProgram(ctx_.platform, plan.program, path);
  if (!there || !opened.result) {
    prompts_.notice(this, "打开文件遇到错误，可能是文件不存在。");
    return;
  }
  openedPresentation(path, opened.process);
  (void)session_.fileOpened(path);  // the opening counts even when this fails
  // Brings the file just opened into the recent menu and starts a new existence check.
  rebuildrecent();
}

void TForm201::openedPresentation(const std::string& path, std::uint64_t process) {
  // The slide-show key only follows a presentation; anything else opened later cancels it.
  if (isPresentation(path)) {
    // Process and title part together name the window the key is meant for; a later presentation
    // replaces both.
    slideShowTarget_ = {process, platform::titlePartOf(path)};
    Timer2.start();
  } else {
    Timer2.stop();
  }
}

void TForm201::startSlideShow() {
  // When one of the program's own windows is in front the key is dropped, not postponed, as the
  // timer fires once.
  if (!ownWindowInFront()) (void)ctx_.platform.sendKeyToWindowOf(platform::Key::F5, slideShowTarget_);
}

// Whether `path` is there is asked off the window thread (a folder on a server that stopped
// answering would otherwise freeze the launcher); `then` runs on the window thread with it.
void TForm201::whenChecked(const std::string& path, bool folder, std::function<void(bool)> then) {
  // With the launcher as receiver, the answer is dropped once it is destroyed, so callbacks passed
  // as `then` may use `this`.
  runInBackground(
      this, [path, folder] { return exists(path, folder); },
      [then = std::move(then)](bool there) { then(there); });
}

void TForm201::openFolderEntry(const std::string& folder) {
  whenChecked(folder, true, [this, folder](bool there) {
    if (!there) {
      prompts_.message(this, "文件夹不存在");
      return;
    }
    if (!openFileManager(ctx_.platform, folder)) {
      prompts_.message(this, "打开文件夹遇到不明错误！");
      return;
    }
    // Reached only after the file manager has started, so a missing folder or a failed start
    // leaves the recent list as it was.
    session_.folderOpened(folder);
    rebuildrecent();
  });
}

// Differs from openFolderEntry in leaving the recent folders untouched.
void TForm201::openSubjectFolder(const std::string& folder) {
  whenChecked(folder, true, [this, folder](bool there) {
    if (!there) {
      prompts_.message(this, "文件夹不存在");
    } else if (!openFileManager(ctx_.platform, folder)) {
      prompts_.message(this, "打开文件遇到不明错误！");
    }
  });
}

void TForm201::openProgram(const QString& caption) {
  const std::string line =
      lookUpNamedPath(common::IniFile(session_.settingsFile()), kSoftwareSection, utf8(caption));
  // An empty line means no command was found under this caption; the platform is then not asked,
  // and the same message appears.
  if (line.empty() || !ctx_.platform.startCommandLine(line)) {
    prompts_.message(this, "打开程序" + qs(line) + "失败");
  }
}

// Lets the platform choose the program for the path instead of planning one, and leaves the order
// of the recent list alone.
void TForm201::openRecentFile(const std::string& path) {
  whenChecked(path, false, [this, path](bool there) {
    if (!there) {
      prompts_.notice(this, "文件不存在");
    } else if (const platform::Started opened = ctx_.platform.openPathProcess(path);
               !opened.result) {
      prompts_.notice(this, "文件或文件夹不存在，无法打开！");
    } else {
      openedPresentation(path, opened.process);
    }
  });
}

void TForm201::openRecentFolder(const std::string& folder) {
  whenChecked(folder, true, [this, folder](bool there) {
    if (!there) {
      prompts_.message(this, "文件夹不存在");
    } else if (!openFileManager(ctx_.platform, folder)) {
      prompts_.message(this, "文件或文件夹不存在，无法打开！");
    } else {
      // The user has moved on to a folder, so an F5 still waiting for an earlier presentation is
      // called off.
      Timer2.stop();
    }
  });
}

void TForm201::openStickFolder() {
  session_.disks().lookUp([this](const std::string& root, bool) {
    if (root.empty()) {
      (void)openFileManager(ctx_.platform, root);
      return;
    }
    // The disk is checked again at each request; without its courseware folder the root is opened
    // instead.
    runInBackground(
        this, [root] { return exists(stickFolderOf(root), true); },
        [this, root](bool there) {
          (void)openFileManager(ctx_.platform, there ? stickFolderOf(root) : root);
        });
  });
}

// The presentations of the disk's courseware folder: the only one opens at once, several
// pop up as a menu. The disk is read on a worker (a slow stick must not freeze the launcher).
void TForm201::stickPresentations(QPoint at) {
  // The point is carried along, since the menu can open only after the lookup and the reading of
  // the disk.
  session_.disks().lookUp(
      [this, at](const std::string& root, bool) { stickPresentationsOn(root, at); });
}

void TForm201::stickPresentationsOn(const std::string& root, QPoint at) {
  if (root.empty()) {
    prompts_.message(this, kInsertStick);
    return;
  }
  // Carries the worker's whole outcome back in one value: what became of the folder, the error
  // text if any, and the files.
  struct Found {
    FolderCreation folder = FolderCreation::Existed;
    std::string error;
    std::vector<FoundFile> files;
  };
  // Read before the worker starts, so the clock is used on the window thread only.
  const common::DateTime now = ctx_.clock.now();
  runInBackground(
      this,
      [root, now] {
        Found f;
        // Creates the folder when it is missing, so asking for the presentations may write to the
        // disk.
        const FolderCreated c = createStickFolder(root, launcherNote(now));
        f.folder = c.outcome;
        f.error = c.error;
        // A folder created a moment ago has no presentations yet, so only one that was there
        // before is searched.
        if (c.outcome == FolderCreation::Existed) {
          f.files = findPresentations(stickFolderOf(root), false, kLauncherPresentationLimit);
        }
        return f;
      },
      [this, at](Found f) {
        // Four outcomes end in a message or an opening: just created, failed, present but without
        // presentations, exactly one file. Two or more files make a menu.
        if (f.folder == FolderCreation::Created) {
          prompts_.message(this,
                           "U盘中没有 课件秒开 文件夹，已为你创建课件秒开文件夹，请将课件"
                           "复制到此文件夹中。");
        } else if (f.folder == FolderCreation::Failed) {
          prompts_.message(this, qs(f.error));
        } else if (f.files.empty()) {
          prompts_.message(this,
                           "U盘中的课件秒开文件夹中没有ppt文件！,请将ppt课件复制到U盘中的课"
                           "件秒开文件夹中");
        } else if (f.files.size() == 1) {
          openStickPresentation(f.files.front().path, "打开文件遇到不明错误！");
        } else {
          // The menu object is reused, so the entries of the previous disk or request have to go
          // first.
          pptmenu->clear();
          for (const FoundFile& file : f.files) {
            pptmenu->addAction(qs(menuText(file.shown)), this, [this, path = file.path] {
              openStickPresentation(path, "打开课件遇到不明错误！");
            });
          }
          pptmenu->popup(at);
        }
      });
}

// Opens with the program for the current class and arms the slide-show key, but adds nothing to
// the recent files. The caller supplies the failure text, because opening directly and opening
// from the menu word it differently.
void TForm201::openStickPresentation(const std::string& path, const QString& failure) {
  const platform::Started opened =
      openWithProgram(ctx_.platform, session_.stickProgram(state_.classnow()), path);
  if (!opened.result) {
    prompts_.notice(this, failure);
    return;
  }
  openedPresentation(path, opened.process);
}

void TForm201::quit() {
  common::IniFile ini(session_.settingsFile());
  // A place that cannot be saved is reported but does not hold up the exit: the window still hides
  // and quitted is still emitted.
  const common::IoResult r = savePosition(ini, x(), y());
  if (!r) prompts_.message(this, qs(r.error));
  hide();
  emit quitted();
}

void TForm201::keepOnScreen() {
  const QRect scr = screenRect();
  // The namespace is spelled out because the member of the same name would hide the free function.
  const Placement p = quickopen::keepOnScreen({x(), y()}, {width(), height()},
                                              {scr.width(), scr.height()});
  // Moves only on a difference, so the regular check leaves a well-placed window alone.
  if (p.left != x() || p.top != y()) move(p.left, p.top);
}

void TForm201::setTranslucency(bool on, int opacity) {
  session_.setTranslucency(on, opacity);
  // Opacity runs from 0 to 255 and Qt wants 0.0 to 1.0: 128 gives about 0.5. Dividing by 255.0
  // matters, as whole-number division would give 0 for anything below 255.
  setWindowOpacity(on ? opacity / 255.0 : 1.0);
  update();
}

void TForm201::showAtStart() {
  // Setting a window flag can hide a visible window; show() at the end brings it back.
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  // Without a stored place, the first showing finds a place clear of the bar and of the exam
  // countdown widget (or the room it takes at its own first place); later shows keep the place.
  if (!placed_ && session_.settings().left == kCentred && session_.settings().top == kCentred) {
    const session::Box screen = session::primaryFreeBox();
    std::vector<session::Box> taken = session::placesToKeepClear(this);
    // The countdown widget's place is worked out with the places already taken and then joins
    // them, so the launcher's own search avoids it even if that widget is not open.
    taken.push_back(session::firstPlace(session::FirstPlace::CountdownWidget, screen,
                                        session::kCountdownWidgetRoomWidth,
                                        session::kCountdownWidgetRoomHeight, taken));
    const session::Box b =
        session::firstPlace(session::FirstPlace::Launcher, screen, width(), height(), taken);
    move(b.left, b.top);
  }
  // Set on the first showing even when a stored place was used, so no later call searches for a
  // place again.
  placed_ = true;
  show();
  raise();
}

void TForm201::popupAt(QPoint at) {
  // Point and time are noted before the menu opens; eventFilter compares the next press with them
  // to recognise a double-click.
  popupPoint_ = at;
  sincePopup_.start();
  PopupMenu1->popup(at);
}

bool TForm201::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                     type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
  if (!mouse) return QWidget::eventFilter(watched, event);
  auto* me = static_cast<QMouseEvent*>(event);
  // Global coordinates, because the button moves along with the window during a drag and local
  // ones would shift under the pointer.
  const QPoint p = me->globalPosition().toPoint();

  if (watched == PopupMenu1) {
    // The second click of a double-click on "1" lands on the menu that the first one opened.
    const bool secondClick = (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
                             sincePopup_.isValid() &&
                             sincePopup_.elapsed() < QApplication::doubleClickInterval() &&
                             (p - popupPoint_).manhattanLength() <= 6;
    // Other mouse events go on to the menu as usual. A press 3 right and 2 down of the first gives
    // 5 and counts as the second click; 4 and 3 give 7 and do not.
    if (!secondClick) return false;
    // Spends the recorded click, so one opening of the menu can lead to only one double-click.
    sincePopup_.invalidate();
    PopupMenu1->close();
    stickPresentations(p);
    return true;
  }
  if (watched == SpeedButton2) {
    if (type == QEvent::MouseButtonDblClick) {
      openStickFolder();
      return true;
    }
    // Acts on release, and only inside the button, so dragging off before letting go cancels. The
    // event filter leaves the press to the button, which keeps its pressed look.
    if (type == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton &&
        SpeedButton2->rect().contains(me->position().toPoint())) {
      stickPresentations(p);
      return true;
    }
    return false;
  }
  if (watched != SpeedButton1) return false;
  switch (type) {
    case QEvent::MouseButtonDblClick:
      stickPresentations(p);
      return true;
    case QEvent::MouseButtonPress:
      fdown = true;
      // press_ keeps the starting point for telling a click from a drag, while last_ follows the
      // pointer.
      last_ = press_ = p;
      return true;
    case QEvent::MouseMove:
      if (fdown) {
        // Moves by the step since the last event: from (100, 100) to (103, 98) the window goes 3
        // right and 2 up.
        move(pos() + (p - last_));
        last_ = p;
      }
      return true;
    case QEvent::MouseButtonRelease: {
      // The release after a double-click arrives with fdown false, as only a plain press sets it,
      // so it does not open the menu on top.
      if (!fdown) return true;
      fdown = false;
      if (session_.settings().tiebian) {
        const QRect scr = screenRect();
        const Placement snapped = snapToEdges({x(), y()}, {width(), height()},
                                              {scr.width(), scr.height()});
        move(snapped.left, snapped.top);
      }
      // Compares the pointer's positions at press and release, not the window's, so snapping to an
      // edge does not turn a click into a drag.
      if (isClick(press_.x(), press_.y(), p.x(), p.y())) popupAt(p);
      return true;
    }
    default:
      return false;
  }
}

void TForm201::paintEvent(QPaintEvent*) {
  // See-through around the buttons; translucent, the whole window is a dark tile.
  if (!session_.settings().touming) return;
  QPainter painter(this);
  // Painted solid; the see-through effect comes from the window opacity set in setTranslucency,
  // which is why that method asks for a repaint.
  painter.fillRect(rect(), Qt::black);
}

}  // namespace quickopen
