/*
 * Turns the countdown's settings, the widget's colours and texts and the bar's data into one Scene
 * value, without painting anything. The colours come first: boardColours picks them and buildScene
 * takes them ready-made. buildScene then fills the scene part by part, the small text functions
 * supplying its lines, with a shown flag for the parts that can be switched off. Date, week, clock
 * and renewal line are all taken from the same in.now, so they cannot disagree.
 */
#include "examcountdown/board.h"

#include <QLocale>

#include "examcountdown/exam_calendar.h"
#include "examcountdown/slogans.h"

namespace examcountdown {

QColor toQColor(common::Color c) {
  return QColor(common::colorRed(c), common::colorGreen(c), common::colorBlue(c));
}

// With fautocolor off only the slogan's two colours come from the settings; heading, unit and day
// count keep the defaults of BoardColours: blue, blue and red.
BoardColours boardColours(const CountdownSettings& s, const ColourCycle& cycle) {
  BoardColours c;
  if (!s.fautocolor) {
    c.sloganText = toQColor(s.fontcolor);
    c.stripBackground = toQColor(s.backcolor);
    return c;
  }
  c.sloganText = toQColor(cycle.sloganText());
  c.stripBackground = toQColor(cycle.stripBackground());
  c.heading = toQColor(cycle.heading());
  c.unit = toQColor(cycle.unit());
  c.dayCount = toQColor(cycle.dayCount());
  return c;
}

QString lessonLine(const QString& lessonstr) { return " 今日课程：" + lessonstr; }

QString weekLine(int teachingWeek) { return "第" + QString::number(teachingWeek) + "周 "; }

QString longTimeText(const QTime& time) {
  QString format = QLocale().timeFormat(QLocale::LongFormat);
  // In Qt's formats t stands for the time zone. Trimming removes the space it leaves: "H:mm:ss t"
  // becomes "H:mm:ss".
  format.remove('t');
  return QLocale().toString(time, format.trimmed());
}

QString renewalLine(const QDateTime& now) {
  return "壁纸更新时间：" + QLocale().toString(now.date(), QLocale::ShortFormat) + " " +
         longTimeText(now.time()) + "   ";
}

Scene buildScene(const CountdownSettings& s, const BoardInputs& in, const BoardColours& colours,
                 common::RandomSource& random) {
  Scene sc;
  sc.screen = in.screen;
  const QDate today = in.now.date();
  const int weekday = today.dayOfWeek();

  sc.lessonText = lessonLine(in.lessonstr);
  // The slogan text colour plus 15000, as the stored colour number.
  const common::Color slogan = common::makeColor(
      colours.sloganText.red(), colours.sloganText.green(), colours.sloganText.blue());
  // Widened to 64 bits before adding, so the sum cannot overflow on its way to normalizeColor.
  sc.lessonColor = toQColor(common::normalizeColor(static_cast<std::int64_t>(slogan) + 15000));
  sc.lessonShown = s.fkecheng;

  sc.schoolLine = in.schoolname + in.classname + "班";
  sc.dateLine = QString::number(today.month()) + "月" + QString::number(today.day()) + "日";
  sc.weekdayLine = QString::fromStdString(weekdayText(weekday));
  const int week = isoWeek(today.year(), today.month(), today.day());
  sc.weekLine = weekLine(teachingWeek(week, s.startweek));
  sc.cardShown = s.fzhouci;
  sc.dateLabel = QLocale().toString(today, QLocale::ShortFormat) + "  " + sc.weekdayLine + " ";
  // The label stands in for the card: exactly one of the two is shown.
  sc.dateLabelShown = !sc.cardShown;

  const int step = s.fontsize;
  sc.headingPoints = headingPoints(step);
  sc.heading = in.heading;
  QFont heading = atPoints(in.headingBase, headingPoints(step));
  heading.setBold(true);
  sc.headingFont = heading;
  sc.headingColor = colours.heading;
  sc.unitColor = colours.unit;
  sc.days = " " + QString::number(in.datenum) + " ";
  QFont day(QString::fromStdString(s.dayfont));
  day = atPoints(day, dayCountPoints(step));
  day.setBold(true);
  sc.dayFont = day;
  sc.dayColor = colours.dayCount;
  sc.fontsize = step;
  sc.countdownShown = in.barCountdownSwitch && s.fdaojishi && !s.fcountdownwindow;

  sc.slogan = QString::fromStdString(wallpaperSloganText(in.slogan.trimmed().toStdString()));
  sc.sloganFont = in.sloganBase;
  sc.sloganColor = colours.sloganText;
  sc.sloganBackground = colours.stripBackground;
  // Starting each channel at 128 keeps the box in the light half of the range.
  sc.sloganPanelColor =
      QColor(128 + random.below(128), 128 + random.below(128), 128 + random.below(128));
  sc.sloganleft = s.sloganleft;
  sc.sloganright = s.sloganright;
  sc.sloganbottom = s.sloganbottom;
  sc.sloganShown = s.fbiaoyu;

  sc.renewal = renewalLine(in.now);
  sc.clock = longTimeText(in.now.time());
  sc.clockShown = s.fshijian && !in.forWallpaper;

  sc.photoShown = !s.fblackscreen;
  // The random colour needs both switches; behind a photo the background stays black.
  if (s.fblackscreen && s.frandombackcolor) {
    sc.background = QColor(random.below(64), random.below(64), random.below(64));
  } else {
    sc.background = Qt::black;
  }
  return sc;
}

}  // namespace examcountdown
