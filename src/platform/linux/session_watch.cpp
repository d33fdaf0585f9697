/*
 * Gathers what is needed to judge whether another program holds the screen, and turns end signals
 * into an ordinary callback. Window facts are read synchronously over Qt's own X connection,
 * whereas the session bus is asked asynchronously and each query returns the latest complete
 * answer. Signals pass through a socket pair: the handler writes a byte and a notifier on the
 * event loop reads it and runs the callback. The bus state and the socket pair are process-wide,
 * and both need a running application object.
 */
#include "platform/linux/session_watch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <xcb/xcb.h>

namespace platform {
namespace {

// Null without an application or when Qt does not run on X11. The connection is Qt's and is only
// borrowed.
xcb_connection_t* x11Connection() {
  if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
    return x11->connection();
  }
  return nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  // The 0 asks the server to create the name if needed, so XCB_ATOM_NONE results only from a
  // failed request. Replies are allocated with malloc, hence the deleter.
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The 32-bit values of a property (windows, atoms, cardinals); empty when it is missing or the
// window is gone.
std::vector<std::uint32_t> property32(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name,
                                      xcb_atom_t type) {
  std::vector<std::uint32_t> out;
  if (name == XCB_ATOM_NONE) return out;
  // The length counts 32-bit units, so up to 4096 values are read.
  const xcb_get_property_cookie_t cookie = xcb_get_property(c, 0, window, name, type, 0, 4096);
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(c, cookie, nullptr), &std::free);
  // Another format would make the cast below read the wrong element size. Unlike Xlib, xcb
  // delivers these values as real 32-bit integers.
  if (!reply || reply->format != 32) return out;
  const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  const int n = xcb_get_property_value_length(reply.get()) / 4;
  out.assign(values, values + n);
  return out;
}

// The order of the members matters: x11ScreenFacts fills them by position.
struct Atoms {
  xcb_atom_t active, stacking, state, fullScreen, hidden, pid, type, typeDesktop, typeDock;
};

// A window as the rule sees it; nothing when it is gone, unmapped or minimised.
std::optional<WindowOnScreen> windowFacts(xcb_connection_t* c, xcb_window_t root, xcb_window_t w,
                                          const Atoms& a) {
  std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr), &std::free);
  // Windows can vanish between two requests, so each reply here is checked and a missing one means
  // that there is no window.
  if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) return std::nullopt;
  WindowOnScreen out;
  for (const std::uint32_t s : property32(c, w, a.state, XCB_ATOM_ATOM)) {
    if (s == a.hidden) return std::nullopt;
    if (s == a.fullScreen) out.fullScreen = true;
  }
  const auto pid = property32(c, w, a.pid, XCB_ATOM_CARDINAL);
  // A window that does not state its process counts as belonging to another program.
  out.ownProcess = !pid.empty() && pid.front() == static_cast<std::uint32_t>(::getpid());
  std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
      xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr), &std::free);
  if (!geometry) return std::nullopt;
  // The geometry is relative to the parent, which is often a frame of the window manager;
  // translating the point 0,0 gives the position on the root window.
  std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, root, 0, 0), nullptr),
      &std::free);
  if (!at) return std::nullopt;
  // Stored as left, top, right and bottom: a window of 800 by 600 at 100,50 becomes 100, 50, 900,
  // 650.
  out.frame = {at->dst_x, at->dst_y, at->dst_x + geometry->width, at->dst_y + geometry->height};
  return out;
}

// A window may list several types; one match is enough.
bool desktopOrPanel(xcb_connection_t* c, xcb_window_t w, const Atoms& a) {
  for (const std::uint32_t t : property32(c, w, a.type, XCB_ATOM_ATOM)) {
    if (t == a.typeDesktop || t == a.typeDock) return true;
  }
  return false;
}

// --- the session bus --------------------------------------------------------------------------

struct InhibitQuery {
  // The last complete answer, kept while a new round of questions is under way.
  bool inhibited = false;
  int pending = 0;
  // Collects the replies of the current round and moves to `inhibited` when `pending` reaches 0,
  // so a half-answered round is never visible.
  bool anyTrue = false;
};

InhibitQuery& inhibitQuery() {
  static InhibitQuery q;
  return q;
}

// Only a session bus that is there: without one, the bus library would start a new bus daemon
// for the display by itself.
bool sessionBusPresent() {
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  return !runtime.isEmpty() && QFileInfo::exists(runtime + "/bus");
}

void askInhibit(const QDBusMessage& message) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  // Waits at most 2000 ms for a reply, without blocking. The watcher deletes itself in the handler
  // below.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, 2000), qApp);
  ++inhibitQuery().pending;
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, qApp,
                   [](QDBusPendingCallWatcher* w) {
                     InhibitQuery& q = inhibitQuery();
                     const QDBusPendingReply<bool> reply = *w;
                     // An error, such as a service that does not exist on this desktop, counts as
                     // "not inhibited" but still completes the round.
                     if (reply.isValid() && reply.value()) q.anyTrue = true;
                     if (--q.pending == 0) {
                       q.inhibited = q.anyTrue;
                       q.anyTrue = false;
                     }
                     w->deleteLater();
                   });
}

// --- end signals ------------------------------------------------------------------------------

int signalPipe[2] = {-1, -1};

// Runs in signal context, where only async-signal-safe calls such as write are allowed. errno is
// restored because the interrupted code may be about to read it.
void onEndSignal(int) {
  const int saved = errno;
  const char byte = 1;
  (void)!::write(signalPipe[0], &byte, 1);
  errno = saved;
}

}  // namespace

ScreenFacts x11ScreenFacts() {
  ScreenFacts facts;
  for (const QScreen* screen : QGuiApplication::screens()) {
    // Native pixels: the screen's origin stays, its size grows by the scale factor.
    const QRect g = screen->geometry();
    const qreal dpr = screen->devicePixelRatio();
    // A screen of 1280 by 720 with a ratio of 1.5 is entered as 1920 by 1080, which matches the
    // pixel frames of the windows.
    facts.monitors.push_back({g.x(), g.y(), g.x() + qRound(g.width() * dpr),
                              g.y() + qRound(g.height() * dpr)});
  }
  xcb_connection_t* c = x11Connection();
  // Without an X connection the result holds the monitors only.
  if (!c || xcb_connection_has_error(c)) return facts;
  const xcb_setup_t* setup = xcb_get_setup(c);
  const xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
  if (!it.rem) return facts;
  const xcb_window_t root = it.data->root;
  const Atoms a{atom(c, "_NET_ACTIVE_WINDOW"),
                atom(c, "_NET_CLIENT_LIST_STACKING"),
                atom(c, "_NET_WM_STATE"),
                atom(c, "_NET_WM_STATE_FULLSCREEN"),
                atom(c, "_NET_WM_STATE_HIDDEN"),
                atom(c, "_NET_WM_PID"),
                atom(c, "_NET_WM_WINDOW_TYPE"),
                atom(c, "_NET_WM_WINDOW_TYPE_DESKTOP"),
                atom(c, "_NET_WM_WINDOW_TYPE_DOCK")};
  const auto active = property32(c, root, a.active, XCB_ATOM_WINDOW);
  if (!active.empty() && active.front() != XCB_WINDOW_NONE &&
      !desktopOrPanel(c, active.front(), a)) {
    // Stays empty when the active window is the desktop or a panel, or is no longer visible.
    facts.active = windowFacts(c, root, active.front(), a);
  }
  // Bottom to top: the last ordinary window of another program is the one in front.
  const auto stacking = property32(c, root, a.stacking, XCB_ATOM_WINDOW);
  for (auto w = stacking.rbegin(); w != stacking.rend(); ++w) {
    if (desktopOrPanel(c, *w, a)) continue;
    const auto window = windowFacts(c, root, *w, a);
    // Skips our own windows as well as hidden and closed ones, and goes on to the next one below.
    if (!window || window->ownProcess) continue;
    facts.topOther = window;
    break;
  }
  facts.screenSaverInhibited = screenSaverInhibited();
  return facts;
}

// Returns at once with the result of the last finished round and starts a new one if none is
// pending. The first call therefore returns false, and a change shows up only in a later call.
bool screenSaverInhibited() {
  InhibitQuery& q = inhibitQuery();
  if (!qApp || !sessionBusPresent()) return false;
  if (q.pending == 0 && QDBusConnection::sessionBus().isConnected()) {
    // GNOME's session manager: flag 8 is "idle" (the screen saver and blanking).
    QDBusMessage gnome = QDBusMessage::createMethodCall(
        "org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager",
        "IsInhibited");
    gnome << 8u;
    askInhibit(gnome);
    // The freedesktop power manager (KDE, Xfce), which also counts the screen saver's inhibits.
    askInhibit(QDBusMessage::createMethodCall(
        "org.freedesktop.PowerManagement", "/org/freedesktop/PowerManagement/Inhibit",
        "org.freedesktop.PowerManagement.Inhibit", "HasInhibit"));
  }
  return q.inhibited;
}

void watchEndSignals(std::function<void()> onEnding) {
  static std::function<void()> callback;
  static bool ran = false;
  // Replaced by each call, while the socket pair and the handlers are set up only once.
  callback = std::move(onEnding);
  if (signalPipe[0] >= 0) return;
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
  // The reader is in place before the handlers are installed, so a signal that comes right away is
  // not lost.
  auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, qApp);
  QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
    char bytes[16];
    (void)!::read(signalPipe[1], bytes, sizeof bytes);
    // SIGTERM followed by SIGHUP wakes the notifier twice, but the closing steps run once.
    if (ran || !callback) return;
    ran = true;
    // A copy is run, so a call to watchEndSignals from within it can replace the stored callback
    // without harm.
    const auto run = callback;
    run();
  });
  struct sigaction action {};
  action.sa_handler = &onEndSignal;
  sigemptyset(&action.sa_mask);
  // A second signal of the same kind ends the process should the closing steps hang.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

}  // namespace platform
