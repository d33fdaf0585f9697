/*
 * Provides the desktop services of the application on Linux through Qt, X11, /proc and helper
 * programs started as separate processes. What must outlast a single call sits in one Impl object:
 * the grabbed keys, the current sound, the last disk listing and the fallback idle clock. A hot
 * key runs from an X grab through the native event filter to a queued callback, and the ends of
 * sounds and shutdown requests are also queued, so none of these callbacks runs inside the call or
 * signal that caused it. Removable disks are found by parsing the mount table and comparing
 * successive listings on a timer.
 */
#include "platform/linux/linux_platform.h"

#include <QDir>
#include <QLockFile>

#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractNativeEventFilter>
#include <QAudioOutput>
#include <QCursor>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMediaPlayer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>

#include "common/atomic_file.h"
#include "common/path_utf8.h"
#include "platform/linux/desktop_wallpaper.h"
#include "platform/linux/session_watch.h"
#include "platform/shell_words.h"

// X11 last: its macros (Bool, Status, None, …) clash with Qt's headers.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/extensions/scrnsaver.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

namespace platform {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& q) { return q.toStdString(); }

// The kernel writes blanks and backslashes in mount points as three octal digits, which keeps the
// fields separable by whitespace. For "\040" the digits "040" give 32, a space; i moves on by 3
// and the loop adds the fourth step. Anything that is not a full escape is copied unchanged.
std::string unescapeMount(const std::string& field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      const std::string oct = field.substr(i + 1, 3);
      if (oct.size() == 3 && oct.find_first_not_of("01234567") == std::string::npos) {
        out += static_cast<char>(std::stoi(oct, nullptr, 8));
        i += 3;
        continue;
      }
    }
    out += field[i];
  }
  return out;
}

// A missing file or text that is not a number fails the extraction and counts as false.
bool readFlag(const std::filesystem::path& p) {
  std::ifstream in(p);
  int v = 0;
  return (in >> v) && v != 0;
}

// Resolves the sysfs link of a device number to its device directory. A partition has no
// "removable" file of its own, so the parent directory, which is the whole disk, is asked as well.
// File systems without a block device have no such link and end at the error check.
bool isRemovableDevice(const std::string& majorMinor, const std::string& sysRoot) {
  std::error_code ec;
  const std::filesystem::path link = std::filesystem::path(sysRoot) / "dev/block" / majorMinor;
  const std::filesystem::path dev = std::filesystem::canonical(link, ec);
  if (ec) return false;
  if (readFlag(dev / "removable") || readFlag(dev.parent_path() / "removable")) return true;
  // Many USB sticks report themselves as fixed disks; the bus tells the truth.
  return dev.string().find("/usb") != std::string::npos;
}

// Empty when the program is not on PATH; the callers use it as a test for presence.
std::string commandFor(const std::string& program) {
  const QString found = QStandardPaths::findExecutable(q(program));
  return s(found);
}

unsigned long keysymFor(Key key) {
  switch (key) {
    case Key::F5: return XK_F5;
    case Key::F8: return XK_F8;
    case Key::Escape: return XK_Escape;
    case Key::Space: return XK_space;
    case Key::Left: return XK_Left;
    case Key::Right: return XK_Right;
    case Key::PageUp: return XK_Page_Up;
    case Key::PageDown: return XK_Page_Down;
  }
  // Reached only by a value outside the cases above.
  return XK_F8;
}

// xdotool takes X keysym names, hence "Prior" and "Next" for the page keys and a lower-case
// "space".
const char* xdotoolName(Key key) {
  switch (key) {
    case Key::F5: return "F5";
    case Key::F8: return "F8";
    case Key::Escape: return "Escape";
    case Key::Space: return "space";
    case Key::Left: return "Left";
    case Key::Right: return "Right";
    case Key::PageUp: return "Prior";
    case Key::PageDown: return "Next";
  }
  return "F5";
}

// Null before the application object exists and when Qt does not run on X11, so each caller has to
// check. The connection belongs to Qt and must not be closed here.
Display* x11Display() {
  if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
    return x11->display();
  }
  return nullptr;
}

}  // namespace

std::vector<DriveInfo> drivesFromMountInfo(const std::string& mountinfo, const std::string& sysRoot) {
  std::vector<DriveInfo> drives;
  // The root comes first, so the duplicate check below also keeps a removable root from being
  // listed a second time.
  drives.push_back({'C', DriveType::Fixed, true, "/"});
  char next = 'D';
  std::istringstream lines(mountinfo);
  std::string line;
  // Letters run from D to Z, which leaves room for 23 removable mounts; later ones are left out.
  while (std::getline(lines, line) && next <= 'Z') {
    std::istringstream fields(line);
    std::string id, parent, majorMinor, root, mountPoint;
    // Only the first five fields matter. In "36 35 8:17 / /media/stick rw" the device number is
    // 8:17 and the mount point /media/stick; a shorter line is skipped.
    if (!(fields >> id >> parent >> majorMinor >> root >> mountPoint)) continue;
    if (!isRemovableDevice(majorMinor, sysRoot)) continue;
    const std::string point = unescapeMount(mountPoint);
    bool seen = false;
    // A mount point can be listed more than once when mounts are stacked on it; the first entry
    // keeps its letter.
    for (const auto& d : drives) seen |= d.root == point;
    if (seen) continue;
    // The letter advances only here, so skipped mounts leave no gaps. The third value tells
    // whether this process may read the mount point.
    drives.push_back({next++, DriveType::Removable, ::access(point.c_str(), R_OK) == 0, point});
  }
  return drives;
}

// The command goes in verbatim, so autorunValue reads the same text back. It has to be a single
// line, since a line break would end the Exec entry.
std::string autostartDesktopEntry(const std::string& name, const std::string& command) {
  return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + command +
         "\nX-GNOME-Autostart-enabled=true\n";
}

// Serves both as the private state and as the native event filter of the application, so it must
// be taken off the application before it is destroyed.
struct LinuxPlatform::Impl : QAbstractNativeEventFilter {
  struct HotKey {
    // X11 mask bits from x11Modifiers, without the lock bits, so they compare directly with the
    // masked state of an event.
    unsigned modifiers;
    int keycode;
    std::function<void()> onPressed;
  };
  std::map<int, HotKey> hotKeys;
  bool filterInstalled = false;

  // Every queued call below runs with this as its context, so none is left to run after the
  // backend is gone.
  QObject context;

  // Sounds are numbered; a completion carries the number of the sound it belongs to and is
  // dropped unless that sound is still the one playing. A damaged file reports both an error
  // and an invalid medium, and the second of them must not end the sound started after it.
  std::unique_ptr<QMediaPlayer> player;
  // Created with the first sound and shared by the players after it, which only point to it.
  std::unique_ptr<QAudioOutput> audio;
  std::function<void()> soundDone;
  std::uint64_t lastSound = 0;
  std::uint64_t playingSound = 0;  // 0: none

  QTimer diskTimer;
  // The listing that the next poll is compared with.
  std::vector<DriveInfo> lastDisks;

  LinuxPrograms programs;

  // Follows our own toggles only; the window manager is not asked. The first toggle therefore
  // sends "on" and the second "off".
  bool desktopShown = false;
  // These two serve only the idle time fallback; a move time of 0 means that the pointer has not
  // been sampled yet.
  QPoint lastCursor;
  qint64 lastCursorMoveMs = 0;

  // The name becomes part of the file name: "demo" gives autostart/demo.desktop below the user's
  // configuration folder.
  static std::filesystem::path autostartFile(const std::string& name) {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
    return common::pathFromUtf8(s(dir) + "/autostart/" + name + ".desktop");
  }

  // Stops the player of the sound that is playing, without reporting anything.
  void dropPlayer() {
    if (player) {
      // Disconnecting comes first so that stop() cannot signal an end. The pointer is released
      // before deleteLater() because the event loop then owns the player, and the unique_ptr must
      // not delete it too.
      player->disconnect();
      player->stop();
      player.release()->deleteLater();
    }
  }

  // Queues the completion of sound `number` on the event loop.
  void postSoundEnd(std::uint64_t number) {
    // The delay of 0 lets the player's signal handler return before finishSound takes that player
    // apart.
    QTimer::singleShot(0, &context, [this, number] { finishSound(number); });
  }

  void finishSound(std::uint64_t number) {
    // Say sound 4 is damaged and posts two ends. The first sets playingSound to 0 and its callback
    // starts sound 5; the second still carries 4, differs from 5 and is dropped. Without the test
    // for 0, a number of 0 would match the idle state.
    if (number == 0 || number != playingSound) return;  // stopped, replaced or reported
    playingSound = 0;
    dropPlayer();
    // The callback is taken out before it runs because it may call playSound, which stores a new
    // one; clearing the member afterwards would lose that.
    if (auto done = std::exchange(soundDone, nullptr)) done();
  }

  // Returning true consumes the event, so Qt does not see a key press that matched a hot key.
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    auto* ev = static_cast<xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client and is not part of the event type.
    if ((ev->response_type & 0x7F) != XCB_KEY_PRESS) return false;
    auto* kp = reinterpret_cast<xcb_key_press_event_t*>(ev);
    // Drops the lock bits from the comparison. Ctrl with Num Lock on arrives as 0x14, and 0x14 &
    // 0x0D leaves 0x04, the plain Ctrl that was stored.
    const unsigned mask = XCB_MOD_MASK_1 | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT;
    for (auto& [id, hk] : hotKeys) {
      if (kp->detail == hk.keycode && (kp->state & mask) == hk.modifiers) {
        // Copied because the callback runs later and may by then have been unregistered, which
        // erases the map entry.
        auto cb = hk.onPressed;
        QTimer::singleShot(0, &context, [cb] { cb(); });
        return true;
      }
    }
    return false;
  }

  // Translates the platform's own flags to X11 bits: Ctrl with Shift gives 0x04 | 0x01 = 0x05.
  // Other bits are ignored.
  static unsigned x11Modifiers(unsigned m) {
    unsigned x = 0;
    if (m & ModAlt) x |= Mod1Mask;
    if (m & ModCtrl) x |= ControlMask;
    if (m & ModShift) x |= ShiftMask;
    return x;
  }
};

LinuxPlatform::LinuxPlatform(LinuxPrograms programs) : d_(std::make_unique<Impl>()) {
  d_->programs = std::move(programs);
}

LinuxPlatform::~LinuxPlatform() {
  // unregisterHotKey erases from the map: take the ids first.
  std::vector<int> ids;
  for (const auto& entry : d_->hotKeys) ids.push_back(entry.first);
  for (const int id : ids) unregisterHotKey(id);
  // qApp is null when the application object was destroyed before this backend.
  if (d_->filterInstalled && qApp) qApp->removeNativeEventFilter(d_.get());
}

std::optional<std::string> LinuxPlatform::autorunValue(const std::string& name) {
  // A missing file simply yields no lines, so the result is the same as for an entry without a
  // command.
  std::ifstream in(Impl::autostartFile(name));
  std::string line;
  while (std::getline(in, line)) {
    // rfind with position 0 only matches at the start of the line. The five characters of "Exec="
    // are cut off, and the first such line wins.
    if (line.rfind("Exec=", 0) == 0) return line.substr(5);
  }
  return std::nullopt;
}

IoResult LinuxPlatform::setAutorunValue(const std::string& name, const std::string& command) {
  const auto file = Impl::autostartFile(name);
  std::error_code ec;
  // An error here is not reported by itself; the caller gets the result of the write that follows.
  std::filesystem::create_directories(file.parent_path(), ec);
  return common::writeFileAtomic(file, autostartDesktopEntry(name, command));
}

IoResult LinuxPlatform::removeAutorunValue(const std::string& name) {
  std::error_code ec;
  // Removing a file that does not exist sets no error, so an entry that is already gone counts as
  // success.
  std::filesystem::remove(Impl::autostartFile(name), ec);
  if (ec) return IoResult::failure("无法删除自动启动项：" + ec.message());
  return IoResult::success();
}

Wallpaper LinuxPlatform::currentWallpaper() { return currentDesktopWallpaper(); }

IoResult LinuxPlatform::setWallpaper(const Wallpaper& w) { return setCurrentDesktopWallpaper(w); }

void LinuxPlatform::toggleDesktop() {
  d_->desktopShown = !d_->desktopShown;
  QProcess::startDetached("wmctrl", {"-k", d_->desktopShown ? "on" : "off"});
}

void LinuxPlatform::monitorOff() { QProcess::startDetached("xset", {"dpms", "force", "off"}); }

// Success means that the program exited with 0, that is, the request was accepted, and not that
// the computer is already off. An empty callback is allowed.
void LinuxPlatform::shutdownNow(std::function<void(IoResult)> done) {
  // Started and watched without waiting: the window thread goes on while systemd decides.
  const std::string name = d_->programs.shutdown;
  auto* process = new QProcess(&d_->context);
  process->setProgram(q(name));
  QStringList args;
  for (const auto& a : d_->programs.shutdownArguments) args << q(a);
  process->setArguments(args);
  // Input and plain output are discarded, but the error output stays a pipe because the failure
  // message quotes it.
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  // Reported once, later, on this thread (a start that fails may be signalled inside start()).
  auto reported = std::make_shared<bool>(false);
  // Both connections below hold their own copy of this lambda; the shared flag lets whichever
  // comes first silence the other.
  auto report = [this, process, done, reported](IoResult result) {
    if (std::exchange(*reported, true)) return;
    process->deleteLater();
    QTimer::singleShot(0, &d_->context, [done, result] {
      if (done) done(result);
    });
  };
  QObject::connect(process, &QProcess::errorOccurred, &d_->context,
                   [report, name](QProcess::ProcessError error) {
                     if (error != QProcess::FailedToStart) return;  // `finished` follows
                     report(IoResult::failure("无法启动关机程序 " + name + "，电脑没有关机。"));
                   });
  QObject::connect(
      process, &QProcess::finished, &d_->context,
      [report, name, process](int exitCode, QProcess::ExitStatus status) {
        // Checked before the exit code, which has no meaning after a crash.
        if (status == QProcess::CrashExit) {
          report(IoResult::failure("关机程序 " + name + " 意外终止，电脑没有关机。"));
          return;
        }
        if (exitCode == 0) {
          report(IoResult::success());
          return;
        }
        // systemctl says why on its error output (no permission, a blocking inhibitor, …).
        const QStringList lines = QString::fromLocal8Bit(process->readAllStandardError())
                                      .split('\n', Qt::SkipEmptyParts);
        // Quotes only the last non-empty line, trimmed and cut to 200 characters; with no output
        // the message just gives the exit code.
        const std::string reason = lines.isEmpty() ? "" : "：" + s(lines.last().trimmed().left(200));
        report(IoResult::failure("系统没有接受关机（" + name + " 退出代码 " +
                                 std::to_string(exitCode) + reason + "），电脑没有关机。"));
      });
  process->start();
}

// Reads the mount table afresh on each call. If it cannot be read the text is empty and only the
// root entry comes back.
std::vector<DriveInfo> LinuxPlatform::drives() {
  std::ifstream in("/proc/self/mountinfo");
  std::stringstream all;
  all << in.rdbuf();
  return drivesFromMountInfo(all.str(), "/sys");
}

void LinuxPlatform::watchRemovableDisks(std::function<void(DiskEvent)> onEvent) {
  // Mount changes have no portable notification here; a two-second poll is cheap.
  d_->lastDisks = drives();
  // Drops the handler of an earlier call; otherwise both would fire on each tick.
  d_->diskTimer.disconnect();
  d_->diskTimer.setInterval(2000);
  QObject::connect(&d_->diskTimer, &QTimer::timeout, [this, onEvent] {
    const auto now = drives();
    auto roots = [](const std::vector<DriveInfo>& v) {
      std::vector<std::string> r;
      for (const auto& d : v)
        if (d.type == DriveType::Removable) r.push_back(d.root);
      return r;
    };
    // Compared by mount point and not by letter, since letters shift. With D on /media/a and E on
    // /media/b, removing the first turns /media/b into D, yet only one Removed event is due.
    const auto before = roots(d_->lastDisks), after = roots(now);
    // Stored before the callbacks run, so a tick that comes while a handler runs its own event
    // loop does not report the same change again.
    d_->lastDisks = now;
    for (const auto& r : after)
      if (std::find(before.begin(), before.end(), r) == before.end()) onEvent(DiskEvent::Arrived);
    for (const auto& r : before)
      if (std::find(after.begin(), after.end(), r) == after.end()) onEvent(DiskEvent::Removed);
  });
  d_->diskTimer.start();
}

// Links are followed, and the times are whole seconds since the epoch. The first one is the
// inode's last status change, the next two are modification and access.
std::optional<FileTimes> LinuxPlatform::fileTimes(const std::string& path) {
  struct stat st {};
  if (::stat(common::pathFromUtf8(path).c_str(), &st) != 0) return std::nullopt;
  return FileTimes{st.st_ctim.tv_sec, st.st_mtim.tv_sec, st.st_atim.tv_sec};
}

IoResult LinuxPlatform::openPath(const std::string& path) {
  // fromLocalFile escapes characters such as '#' or '%' that would otherwise be read as URL
  // syntax. Success means that the file was handed over, not that a program has shown it.
  if (QDesktopServices::openUrl(QUrl::fromLocalFile(q(path)))) return IoResult::success();
  return IoResult::failure("无法打开 " + path);
}

IoResult LinuxPlatform::startProgram(const std::string& program,
                                     const std::vector<std::string>& arguments) {
  // Arguments are passed as a list without a shell, so spaces and quotes in them need no escaping.
  QStringList args;
  for (const auto& a : arguments) args << q(a);
  if (QProcess::startDetached(q(program), args)) return IoResult::success();
  return IoResult::failure("无法启动程序 " + program);
}

Started LinuxPlatform::openPathProcess(const std::string& path) {
  // The desktop's opener says nothing of the program it hands the file to.
  return {openPath(path), 0};
}

Started LinuxPlatform::startProgramProcess(const std::string& program,
                                           const std::vector<std::string>& arguments) {
  QStringList args;
  for (const auto& a : arguments) args << q(a);
  qint64 pid = 0;
  if (!QProcess::startDetached(q(program), args, QString(), &pid)) {
    return {IoResult::failure("无法启动程序 " + program), 0};
  }
  // A process id of 0 stands for unknown, as in openPathProcess.
  return {IoResult::success(), static_cast<std::uint64_t>(pid > 0 ? pid : 0)};
}

IoResult LinuxPlatform::startCommandLine(const std::string& commandLine) {
  const auto words = commandLineWords(commandLine, [](const std::string& path) {
    struct stat st {};
    // Links to files count as files because stat follows them; folders do not.
    return ::stat(common::pathFromUtf8(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
  });
  if (!words) return IoResult::failure("命令行中的引号不成对：" + commandLine);
  if (words->empty()) return IoResult::failure("命令行是空的。");
  QStringList args;
  // The first word is the program, so the arguments start at index 1.
  for (size_t i = 1; i < words->size(); ++i) args << q((*words)[i]);
  if (QProcess::startDetached(q(words->front()), args)) return IoResult::success();
  return IoResult::failure("无法启动程序 " + words->front());
}

void LinuxPlatform::playSound(const std::string& path, std::function<void()> onFinished) {
  // The new sound replaces the old one, whose completion is never reported.
  d_->dropPlayer();
  // A new number is taken even when the file turns out to be missing, so that a late end of the
  // previous sound no longer matches.
  const std::uint64_t number = ++d_->lastSound;
  d_->playingSound = number;
  d_->soundDone = std::move(onFinished);
  if (!QFile::exists(q(path))) {
    if (Display* dpy = x11Display()) {  // the system's default sound
      XBell(dpy, 0);
      XFlush(dpy);
    }
    // The caller is told of an end in this case too, and not before playSound has returned.
    d_->postSoundEnd(number);
    return;
  }
  if (!d_->audio) d_->audio = std::make_unique<QAudioOutput>();
  d_->player = std::make_unique<QMediaPlayer>();
  d_->player->setAudioOutput(d_->audio.get());
  QObject::connect(d_->player.get(), &QMediaPlayer::mediaStatusChanged,
                   [this, number](QMediaPlayer::MediaStatus st) {
                     if (st == QMediaPlayer::EndOfMedia || st == QMediaPlayer::InvalidMedia) {
                       d_->postSoundEnd(number);
                     }
                   });
  QObject::connect(d_->player.get(), &QMediaPlayer::errorOccurred,
                   [this, number] { d_->postSoundEnd(number); });
  // The source is set only after the signals are connected, so that a failure reported at once is
  // not missed.
  d_->player->setSource(QUrl::fromLocalFile(q(path)));
  d_->player->play();
}

bool LinuxPlatform::registerHotKey(int id, unsigned modifiers, Key key,
                                   std::function<void()> onPressed) {
  Display* dpy = x11Display();
  if (!dpy) return false;
  // Releases the old grab under this id first. If the lookup below then fails, the id is left
  // without a hot key.
  unregisterHotKey(id);
  const int keycode = XKeysymToKeycode(dpy, keysymFor(key));
  // A keycode of 0 means that no key of the current keyboard map produces this symbol.
  if (keycode == 0) return false;
  const unsigned mods = Impl::x11Modifiers(modifiers);
  // Grab with and without Num Lock and Caps Lock so the key works whatever their state.
  for (unsigned extra : {0u, static_cast<unsigned>(Mod2Mask), static_cast<unsigned>(LockMask),
                         static_cast<unsigned>(Mod2Mask | LockMask)}) {
    // A grab matches one exact modifier state, hence four of them: for Ctrl they are 0x04, 0x14,
    // 0x06 and 0x16.
    XGrabKey(dpy, keycode, mods | extra, DefaultRootWindow(dpy), True, GrabModeAsync,
             GrabModeAsync);
  }
  // Sends the grabs and waits until the server has handled them.
  XSync(dpy, False);
  if (!d_->filterInstalled && qApp) {
    qApp->installNativeEventFilter(d_.get());
    d_->filterInstalled = true;
  }
  d_->hotKeys[id] = {mods, keycode, std::move(onPressed)};
  return true;
}

void LinuxPlatform::unregisterHotKey(int id) {
  const auto it = d_->hotKeys.find(id);
  if (it == d_->hotKeys.end()) return;
  if (Display* dpy = x11Display()) {
    // Has to go through the same four combinations as registerHotKey, or some of the grabs would
    // stay with the server.
    for (unsigned extra : {0u, static_cast<unsigned>(Mod2Mask), static_cast<unsigned>(LockMask),
                           static_cast<unsigned>(Mod2Mask | LockMask)}) {
      XUngrabKey(dpy, it->second.keycode, it->second.modifiers | extra, DefaultRootWindow(dpy));
    }
    XSync(dpy, False);
  }
  // The entry goes even when there is no display any more; the iterator must not be used after
  // this.
  d_->hotKeys.erase(it);
}

std::int64_t LinuxPlatform::millisecondsSinceLastInput() {
  if (Display* dpy = x11Display()) {
    int event = 0, error = 0;
    if (XScreenSaverQueryExtension(dpy, &event, &error)) {
      XScreenSaverInfo* info = XScreenSaverAllocInfo();
      // The value -1 marks a failed query and leads on to the pointer fallback.
      std::int64_t idle = -1;
      if (info && XScreenSaverQueryInfo(dpy, DefaultRootWindow(dpy), info)) idle = info->idle;
      XFree(info);
      if (idle >= 0) return idle;
    }
  }
  // Without the extension: time since the pointer was last seen moving.
  const QPoint now = QCursor::pos();
  const qint64 ms = QDateTime::currentMSecsSinceEpoch();
  // The first call counts as a movement and returns 0. If the pointer has not moved at a call 5000
  // ms later, that call returns 5000. The result is only as fine as the interval between calls.
  if (now != d_->lastCursor || d_->lastCursorMoveMs == 0) {
    d_->lastCursor = now;
    d_->lastCursorMoveMs = ms;
  }
  return ms - d_->lastCursorMoveMs;
}

Point LinuxPlatform::cursorPosition() {
  const QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

void LinuxPlatform::setCursorPosition(Point p) { QCursor::setPos(p.x, p.y); }

void LinuxPlatform::leftClick() {
  // Does nothing when xdotool is not installed; button 1 is the left one.
  if (!commandFor("xdotool").empty()) QProcess::startDetached("xdotool", {"click", "1"});
}

bool LinuxPlatform::screenHeldByOtherProgram() { return screenHeld(x11ScreenFacts()); }

void LinuxPlatform::watchSessionEnd(std::function<void()> onEnding) {
  watchEndSignals(std::move(onEnding));
}

void attachToParentConsole() {}

namespace {
// A lock file in the temporary folder; Qt takes over a lock whose process no longer runs.
class LockFileClaim final : public InstanceClaim {
 public:
  // A stale time of 0 switches off expiry by age, so a claim held for hours stays valid while its
  // process runs.
  explicit LockFileClaim(const QString& path) : lock_(path) { lock_.setStaleLockTime(0); }
  bool take() { return lock_.tryLock(100); }

 private:
  QLockFile lock_;
};
}  // namespace

// Null means that the lock could not be taken within 100 ms. The claim lasts as long as the
// returned object, whose lock is released on destruction.
std::unique_ptr<InstanceClaim> claimInstance(const std::string& key) {
  auto claim = std::make_unique<LockFileClaim>(
      QDir::temp().filePath("jiangtaitong-" + QString::fromStdString(key) + ".lock"));
  if (!claim->take()) return nullptr;
  return claim;
}

void LinuxPlatform::sendKeyToForeground(Key key) {
  if (!commandFor("xdotool").empty()) QProcess::startDetached("xdotool", {"key", xdotoolName(key)});
}

namespace {

// One property of `window`: its bytes, empty when it has none.
std::string windowProperty(Display* dpy, ::Window window, const char* name, Atom type) {
  // With True the name is only looked up. A name the server has never seen cannot be set on a
  // window, so the result is empty at once.
  const Atom property = XInternAtom(dpy, name, True);
  if (property == 0) return {};
  Atom actualType = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  std::string out;
  if (XGetWindowProperty(dpy, window, property, 0, 1024, False, type, &actualType, &format,
                         &items, &after, &data) == Success &&
      data) {
    const size_t bytes = items * static_cast<size_t>(format / 8);
    out.assign(reinterpret_cast<const char*>(data), bytes);
  }
  // Xlib allocates the buffer, and a successful call may return one even for zero items, so it is
  // freed whatever was copied.
  if (data) XFree(data);
  return out;
}

}  // namespace

bool LinuxPlatform::sendKeyToWindowOf(Key key, const KeyTarget& target) {
  Display* dpy = x11Display();
  if (!dpy) return false;
  // The window manager's active window, its process and its title (EWMH).
  const std::string active =
      windowProperty(dpy, DefaultRootWindow(dpy), "_NET_ACTIVE_WINDOW", XA_WINDOW);
  if (active.size() < sizeof(long)) return false;
  long id = 0;
  std::memcpy(&id, active.data(), sizeof id);
  if (id == 0) return false;
  const auto window = static_cast<::Window>(id);
  const std::string pidBytes = windowProperty(dpy, window, "_NET_WM_PID", XA_CARDINAL);
  std::uint64_t process = 0;
  if (pidBytes.size() >= sizeof(long)) {
    long pid = 0;
    std::memcpy(&pid, pidBytes.data(), sizeof pid);
    process = pid > 0 ? static_cast<std::uint64_t>(pid) : 0;
  }
  const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
  std::string title = windowProperty(dpy, window, "_NET_WM_NAME", utf8);
  if (title.empty()) title = windowProperty(dpy, window, "WM_NAME", XA_STRING);
  if (!isKeyTarget(target, process, title)) return false;
  sendKeyToForeground(key);
  return true;
}

}  // namespace platform
