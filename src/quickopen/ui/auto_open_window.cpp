/*
 * Reads a removable disk's presentations on a worker thread, lists them in two panels and follows
 * an opened one with the slide-show key. The constructor builds the widgets, loads the settings
 * and starts the read; showContents takes the result on the window thread and closes, opens one
 * presentation or waits for a click. Clicks and automatic opening both go through open, which
 * notes the target and starts the countdown that slideShowTick ends. Closing destroys the window,
 * and a read still running then has its result dropped by the guard in runInBackground.
 */
#include "quickopen/ui/auto_open_window.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <filesystem>
#include <utility>

#include "common/path_utf8.h"
#include "quickopen/quickopen_settings.h"
#include "quickopen/ui/background.h"

namespace quickopen {
namespace {

// Counted by slideShowTick on a timer of 1000 ms, so F5 goes out about five seconds after the last
// successful open.
constexpr int kSlideShowTicks = 5;  // of one second

// Hands back two objects: the frame as the result and the list inside it through the reference.
// Both belong to the Qt parent chain, so the caller deletes neither.
QFrame* panel(QWidget* parent, const QString& title, QListWidget*& list) {
  auto* frame = new QFrame(parent);
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setAutoFillBackground(true);  // covers the notice behind it
  auto* layout = new QVBoxLayout(frame);
  layout->addWidget(new QLabel(title, frame));
  list = new QListWidget(frame);
  QFont f = list->font();
  f.setPointSize(f.pointSize() + 4);
  list->setFont(f);
  layout->addWidget(list);
  return frame;
}

// Appends without clearing, which suffices because showContents runs once per window. The visible
// text may differ from the path, so the path travels in UserRole and a click reads it from there.
void fill(QListWidget* list, const std::vector<FoundFile>& files) {
  for (const FoundFile& f : files) {
    auto* item = new QListWidgetItem(qs(f.shown), list);
    item->setData(Qt::UserRole, qs(f.path));
  }
}

}  // namespace

TForm20::TForm20(session::Context& ctx, session::SessionState& state, session::Prompts& prompts,
                 std::string root)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint),
      ctx_(ctx),
      state_(state),
      prompts_(prompts),
      root_(std::move(root)) {
  // close() also deletes the window, once control is back in the event loop; code after a close()
  // in a method must not count on the window staying.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("自动打开ppt课件");
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(166, 202, 240));  // sky blue
  setPalette(pal);
  resize(760, 560);

  heading = new QLabel("晴川讲台通发现你插入U盘,请点击列表中的课件名打开课件", this);
  QFont big = heading->font();
  big.setPointSize(big.pointSize() + 5);
  big.setBold(true);
  heading->setFont(big);
  notice = new QLabel("你的U盘根文件夹和课件秒开文件夹中没有发现ppt课件", this);
  notice->setStyleSheet("color: red;");
  notice->setFont(big);
  // Created after the notice, so the panels stack above it: a visible panel hides the red text,
  // and no code has to hide the label itself.
  Panel1 = panel(this, "课件秒开文件夹中课件", ListBox1);
  Panel2 = panel(this, "U盘根文件夹中课件", ListBox2);
  openFolderButton = new QPushButton("打开课件秒开文件夹", this);
  openDiskButton = new QPushButton("打开U盘", this);
  closeButton = new QPushButton("关闭", this);
  helpLink = new QLabel("<a href=\"help\">?</a>", this);
  CheckBox1 = new QCheckBox(
      "下次插入U盘时不自动打开此窗口。(关闭课件秒开功能,如需恢复请在主菜单中点设置，勾选文件秒开）",
      this);
  CheckBox2 = new QCheckBox("列表中只有一个课件时自动打开。", this);
  // The pointers are copied into this table, so it has to stand after the last widget is created.
  const std::pair<QObject*, const char*> named[] = {{heading, "heading"},
                                                    {notice, "notice"},
                                                    {Panel1, "Panel1"},
                                                    {Panel2, "Panel2"},
                                                    {ListBox1, "ListBox1"},
                                                    {ListBox2, "ListBox2"},
                                                    {openFolderButton, "openFolderButton"},
                                                    {openDiskButton, "openDiskButton"},
                                                    {closeButton, "closeButton"},
                                                    {helpLink, "helpLink"},
                                                    {CheckBox1, "CheckBox1"},
                                                    {CheckBox2, "CheckBox2"}};
  for (const auto& [part, name] : named) part->setObjectName(name);
  Panel1->hide();
  Panel2->hide();

  const Settings s = loadSettings(common::IniFile(settingsFile(ctx_)));
  pptopensoft_ = s.pptopensoft;
  fonefileautoopen_ = s.fonefileautoopen;
  // Set before the toggled handler below is connected, so loading the setting does not write it
  // straight back to the file.
  CheckBox2->setChecked(fonefileautoopen_);

  const auto openItem = [this](QListWidgetItem* item) {
    if (item) open(utf8(item->data(Qt::UserRole).toString()));
  };
  connect(ListBox1, &QListWidget::itemClicked, this, openItem);
  connect(ListBox2, &QListWidget::itemClicked, this, openItem);
  connect(openFolderButton, &QPushButton::clicked, this, [this] {
    // Asked off the window thread: the stick may be dying.
    runInBackground(
        this,
        [folder = stickFolderOf(root_)] {
          // The overload with an error code answers false on failure instead of throwing; an
          // exception leaving a detached thread would end the program.
          std::error_code ec;
          return std::filesystem::is_directory(common::pathFromUtf8(folder), ec);
        },
        [this](bool there) {
          (void)openFileManager(ctx_.platform, there ? stickFolderOf(root_) : root_);
        });
  });
  connect(openDiskButton, &QPushButton::clicked, this,
          [this] { (void)openFileManager(ctx_.platform, root_); });
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
  connect(helpLink, &QLabel::linkActivated, this, [this] {
    prompts_.message(this,
                     "建议将ppt课件复制到你的U盘中的课件秒开文件夹中。如果你的U盘中没有课件秒"
                     "开文件夹，请点击按钮创建。");
  });
  connect(CheckBox1, &QCheckBox::toggled, this, [this](bool ticked) {
    // "do not open this window again": the bar's launcher-at-start switch goes off with it.
    common::MainSettings s = state_.settings();
    // The box is worded negatively and the setting positively: ticked stores false, unticked
    // stores true again.
    s.fkejian = !ticked;
    constexpr std::string_view keys[] = {"fkejian"};
    if (const common::IoResult r = state_.change(s, keys); !r) prompts_.notice(this, qs(r.error));
  });
  connect(CheckBox2, &QCheckBox::toggled, this, [this](bool on) {
    // Set before saving, so the choice holds for this window even when the file cannot be written.
    fonefileautoopen_ = on;
    common::IniFile ini(settingsFile(ctx_));
    if (const common::IoResult r = saveOneFileAutoOpen(ini, on); !r) {
      prompts_.message(this, qs(r.error));
    }
  });

  slideShowTimer_.setInterval(1000);
  connect(&slideShowTimer_, &QTimer::timeout, this, [this] { slideShowTick(); });
  topmostTimer_.setSingleShot(true);
  topmostTimer_.setInterval(2000);
  // The window gives up its place above all others about 2.2 seconds after construction: 2000 ms
  // here and 200 ms more below.
  connect(&topmostTimer_, &QTimer::timeout, this, [this] {
    QTimer::singleShot(200, this, [this] {
      // Changing a window flag hides the window, so its visibility is noted first and restored
      // afterwards; a window not yet shown stays hidden.
      const bool shown = isVisible();
      setWindowFlag(Qt::WindowStaysOnTopHint, false);
      if (shown) QWidget::show();
    });
  });
  topmostTimer_.start();

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Centres by subtracting the window's own middle. For 760 x 560 on a free area of 1920 x 1040
    // at 0,0 that is (959, 519) - (379, 279) = (580, 240).
    move(screen->availableGeometry().center() - rect().center());
  }
  layoutPanels();

  // The clock is read here and the root copied, so the worker uses nothing that belongs to the
  // window.
  const common::DateTime now = ctx_.clock.now();
  runInBackground(
      this, [root = root_, now] { return readStick(root, now); },
      [this](StickContents contents) { showContents(contents); });
}

void TForm20::showContents(const StickContents& c) {
  loaded_ = true;
  fill(ListBox1, c.inFolder);
  fill(ListBox2, c.inRoot);
  openFolderButton->setVisible(c.folderExisted);
  Panel1->setVisible(!c.inFolder.empty());
  Panel2->setVisible(!c.inRoot.empty());
  // Has to follow the two setVisible calls, because the layout depends on which panels are shown.
  layoutPanels();
  // Emitted before the empty case closes the window, so listeners hear of a disk without
  // presentations too; loaded() is already true by then.
  emit loadedContents();
  if (c.inFolder.empty() && c.inRoot.empty()) {
    slideShowTimer_.stop();
    topmostTimer_.stop();
    close();
    return;
  }
  // Uses the current state of the check box, so a change made while the disk was being read still
  // counts. A null result leaves the choice to the user.
  if (const FoundFile* only = presentationToOpenAtOnce(c, fonefileautoopen_)) open(only->path);
}

// Places everything by hand from the window size. At 760 x 560 the heading ends at y 47, the
// panels span 67 to 442 and the buttons start at 462; two panels get (442 - 67 - 10) / 2 = 182
// each, a single one gets 375.
void TForm20::layoutPanels() {
  const int margin = 12;
  heading->setGeometry(margin, margin, width() - 2 * margin, 36);
  const int buttonsTop = height() - margin - 30 - 28 - 28;
  notice->setGeometry(margin, heading->geometry().bottom() + 40, width() - 2 * margin, 40);
  const int top = heading->geometry().bottom() + 20;
  const int bottom = buttonsTop - 20;
  const int w = width() - 2 * margin;
  // isVisibleTo answers as if the window itself were shown; isVisible would be false for both
  // during the constructor's call.
  const bool one = Panel1->isVisibleTo(this), two = Panel2->isVisibleTo(this);
  if (one && two) {
    const int h = (bottom - top - 10) / 2;
    Panel1->setGeometry(margin, top, w, h);
    Panel2->setGeometry(margin, top + h + 10, w, h);
  } else {
    (one ? Panel1 : Panel2)->setGeometry(margin, top, w, bottom - top);
  }
  int x = margin;
  for (QWidget* b : {static_cast<QWidget*>(openFolderButton), static_cast<QWidget*>(openDiskButton),
                     static_cast<QWidget*>(closeButton), static_cast<QWidget*>(helpLink)}) {
    b->adjustSize();
    b->move(x, buttonsTop);
    x += b->width() + 10;
  }
  CheckBox1->setGeometry(margin, buttonsTop + 34, w, 24);
  CheckBox2->setGeometry(margin, buttonsTop + 60, w, 24);
}

void TForm20::resizeEvent(QResizeEvent* event) {
  // Qt holds resize events back while a window is hidden, so the constructor's resize does not
  // arrive here before the child widgets exist.
  QWidget::resizeEvent(event);
  layoutPanels();
}

void TForm20::open(const std::string& path) {
  // A failed start returns before touching the target or the timer, so a countdown from an earlier
  // opening goes on.
  const platform::Started opened = openWithProgram(ctx_.platform, pptopensoft_, path);
  if (!opened.result) {
    prompts_.notice(this, "打开课件遇到不明错误！");
    return;
  }
  slideShowTarget_ = {opened.process, platform::titlePartOf(path)};
  // Opening a second file during the countdown starts it afresh for the new target.
  ticks_ = 0;
  slideShowTimer_.start();
}

// Ticks one to four only count; the fifth acts. The window closes whether or not the key was sent.
void TForm20::slideShowTick() {
  if (++ticks_ < kSlideShowTicks) return;
  slideShowTimer_.stop();
  ticks_ = 0;
  if (!ownWindowInFront()) (void)ctx_.platform.sendKeyToWindowOf(platform::Key::F5, slideShowTarget_);
  close();
}

void TForm20::diskRemoved(const std::vector<common::DriveInfo>& drives) {
  for (const auto& d : drives) {
    // A drive still listed at this root but no longer ready or removable counts as gone, and so
    // does an empty list.
    if (d.root == root_ && d.type == common::DriveType::Removable && d.ready) return;
  }
  close();
}

}  // namespace quickopen
