#pragma once
// What the display board shows, worked out from the countdown's settings, the widget's current
// texts and colours and what the bar knows (school, class, today's lessons): the scene that the
// full-screen show paints and the wallpaper is rendered from.
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QString>

#include "common/random.h"
#include "examcountdown/countdown_settings.h"
#include "examcountdown/scene.h"
#include "examcountdown/widget_rules.h"

namespace examcountdown {

// The colours the widget shows now: the settings' own, or the cycling ones.
struct BoardColours {
  QColor sloganText = Qt::red;
  QColor stripBackground = Qt::black;
  QColor heading = Qt::blue;
  QColor unit = Qt::blue;
  QColor dayCount = Qt::red;
};
BoardColours boardColours(const CountdownSettings& s, const ColourCycle& cycle);
QColor toQColor(common::Color c);

struct BoardInputs {
  QSize screen;
  QDateTime now;
  int datenum = 0;
  QString heading;
  QFont headingBase;  // the family and style of the widget's heading
  QFont sloganBase;   // the family and style of the widget's slogan
  QString slogan;     // the widget's current slogan, as it stands
  QString schoolname, classname, lessonstr;
  bool barCountdownSwitch = true;
  bool forWallpaper = false;  // while composing: the clock stays off
};

// The scene with every text, font and colour in place and every part shown as the settings
// say (the show's own switches change only the current view until the next arrangement); the
// photo is left for the caller. The slogan box gets a random light colour and, with
// `fblackscreen` and `frandombackcolor`, the background a random dark one.
Scene buildScene(const CountdownSettings& s, const BoardInputs& in, const BoardColours& colours,
                 common::RandomSource& random);

// " 今日课程：" + lessons.
QString lessonLine(const QString& lessonstr);
// "第" + teaching week + "周 ".
QString weekLine(int teachingWeek);
// "壁纸更新时间：" + short date + " " + long time + "   ".
QString renewalLine(const QDateTime& now);
// The time in the system's long time format, without a time-zone name.
QString longTimeText(const QTime& time);

}  // namespace examcountdown
