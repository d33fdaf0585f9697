#include "app/simulation/month_simulation.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QWidget>
#include <mutex>
#include <unordered_set>

#include "platform/process_figures.h"

// Qt's table of hooks for debugging tools (qhooks_p.h): entry 3 is called with every QObject
// as it is made, entry 4 as it is destroyed. Declared here so that the private headers are not
// needed.
QT_BEGIN_NAMESPACE
extern Q_CORE_EXPORT quintptr qtHookData[];
QT_END_NAMESPACE

namespace app {

namespace census {
namespace {

constexpr int kAddQObject = 3;
constexpr int kRemoveQObject = 4;

struct Registry {
  std::mutex mutex;
  std::unordered_set<QObject*> live;
  quintptr nextAdd = 0;
  quintptr nextRemove = 0;
};

Registry& registry() {
  static Registry* r = new Registry;  // outlives every QObject, including static ones
  return *r;
}

void added(QObject* o) {
  Registry& r = registry();
  {
    const std::lock_guard<std::mutex> lock(r.mutex);
    r.live.insert(o);
  }
  if (r.nextAdd) reinterpret_cast<void (*)(QObject*)>(r.nextAdd)(o);
}

void removed(QObject* o) {
  Registry& r = registry();
  {
    const std::lock_guard<std::mutex> lock(r.mutex);
    r.live.erase(o);
  }
  if (r.nextRemove) reinterpret_cast<void (*)(QObject*)>(r.nextRemove)(o);
}

}  // namespace

void install() {
  Registry& r = registry();
  if (qtHookData[kAddQObject] == reinterpret_cast<quintptr>(&added)) return;
  // A debugging tool may have hooked in first: it is called on.
  r.nextAdd = qtHookData[kAddQObject];
  r.nextRemove = qtHookData[kRemoveQObject];
  qtHookData[kAddQObject] = reinterpret_cast<quintptr>(&added);
  qtHookData[kRemoveQObject] = reinterpret_cast<quintptr>(&removed);
}

int objects() {
  Registry& r = registry();
  const std::lock_guard<std::mutex> lock(r.mutex);
  return int(r.live.size());
}

int timers() {
  QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance();
  if (!loop) return 0;
  Registry& r = registry();
  const std::lock_guard<std::mutex> lock(r.mutex);
  int n = 0;
  // Objects of other threads are only compared by address here, never touched.
  for (QObject* o : r.live) n += int(loop->registeredTimers(o).size());
  return n;
}

}  // namespace census

namespace {

constexpr qint64 kStepMs = 5000;  // one tick of the bar

QDateTime morningOf(const QDate& d) { return QDateTime(d, QTime(6, 30)); }

bool isWeekday(const QDate& d) { return d.dayOfWeek() <= 5; }

}  // namespace

QDateTime nextSchoolMorning(const QDate& day) {
  QDate d = day.addDays(1);
  while (!isWeekday(d)) d = d.addDays(1);
  return morningOf(d);
}

QDateTime firstSchoolMorning(const QDateTime& t) {
  const QDate d = t.date();
  const int minute = t.time().hour() * 60 + t.time().minute();
  if (!isWeekday(d) || minute >= kSchoolDayEndMinute) return nextSchoolMorning(d);
  return minute < 6 * 60 + 30 ? morningOf(d) : t;
}

MonthSimulation::MonthSimulation(session::Clock& clock, session::SessionState& state, int days,
                                 Hooks hooks, std::ostream& out)
    : clock_(clock), state_(state), days_(days), hooks_(std::move(hooks)), out_(out) {
  connect(&state_, &session::SessionState::changed, this, [this](session::Change what) {
    if (what == session::Change::RollCallOpen && state_.rollCallOpen()) ++rollCallOpens_;
  });
  timer_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, &MonthSimulation::step);
}

void MonthSimulation::start(const QDateTime& from) {
  clock_.simulate(firstSchoolMorning(from));
  timer_.start();
}

void MonthSimulation::step() {
  clock_.advance(kStepMs);
  if (hooks_.tick) hooks_.tick();
  const bool pointerOpen = hooks_.pointerOpen && hooks_.pointerOpen();
  if (pointerOpen && !pointerWasOpen_) ++pointerOpens_;
  pointerWasOpen_ = pointerOpen;
  // The simulated clock itself, not the school bell's offset on top of it.
  const QDateTime now = clock_.nowQt().addSecs(-clock_.bellOffset());
  if (now.time().hour() * 60 + now.time().minute() >= kSchoolDayEndMinute) endDay();
}

void MonthSimulation::endDay() {
  // What windows closed during the day asked to be deleted later goes now, as it would over
  // the night.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ++day_;
  int shown = 0;
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (const QWidget* w : windows) shown += w->isVisible() ? 1 : 0;
  const platform::ProcessFigures p = platform::processFigures();
  out_ << "school_day " << day_ << " rss_kb " << p.residentBytes / 1024 << " windows "
       << windows.size() << " shown " << shown << " timers " << census::timers() << " handles "
       << p.openHandles << " objects " << census::objects() << " rollcall_opens "
       << rollCallOpens_ << " pointer_opens " << pointerOpens_ << std::endl;
  rollCallOpens_ = 0;
  pointerOpens_ = 0;
  if (day_ >= days_) {
    timer_.stop();
    QCoreApplication::quit();
    return;
  }
  const QDateTime now = clock_.nowQt().addSecs(-clock_.bellOffset());
  clock_.simulate(nextSchoolMorning(now.date()));
  if (hooks_.newDay) hooks_.newDay();
}

}  // namespace app
