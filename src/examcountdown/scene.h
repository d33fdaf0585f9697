#pragma once
// The display board that the full-screen show paints and that the wallpaper is made of: the
// photo (or a plain background), today's lessons at the top, the date card, the heading and the
// countdown panel on the right, the slogan box at the bottom left, the renewal and credit lines
// at the bottom right. arrangeScene() places every part from the texts and fonts alone, so the
// same arrangement is painted on the screen and rendered off screen into a picture.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace examcountdown {

inline const QString kCreditLine = "晴川讲台通   Disigned by Linxiaolan        ";

struct Scene {
  QSize screen;

  // Background: the photo in photoRect, over the background colour.
  QColor background = Qt::black;
  QImage photo;
  QRect photoRect;
  bool photoShown = true;

  bool lessonShown = true;
  QString lessonText;  // " 今日课程：" + the day's lessons
  QColor lessonColor = Qt::white;

  bool cardShown = true;  // the date card; the small date label stands in when hidden
  QString schoolLine, dateLine, weekdayLine, weekLine;
  bool dateLabelShown = false;
  QString dateLabel;

  // The countdown block: heading over a sky-blue panel with the day count and the unit.
  bool countdownShown = true;
  int headingPoints = 8;  // F: the card's line sizes follow it
  QString heading;
  QFont headingFont;  // point sizes are taken as 96-dpi pixels × 3/4
  QColor headingColor = Qt::blue;
  QString days;  // " " + count + " "
  QFont dayFont;
  QColor dayColor = Qt::red;
  QColor dayShadowColor = Qt::gray;
  QString unit = "天  ";
  QColor unitColor = Qt::blue;
  int fontsize = 2;  // the widget's size step: shadow offsets

  bool sloganShown = true;
  QString slogan;  // cut and wrapped, lines joined by carriage returns
  QFont sloganFont;
  QColor sloganColor = Qt::red;
  QColor sloganBackground = Qt::black;  // the shadow label's opaque background
  QColor sloganPanelColor = QColor(200, 200, 200);
  int sloganleft = 10, sloganright = 10, sloganbottom = 10;

  QString renewal;  // "壁纸更新时间：" + date and time + "   "

  // Parts of the live show only, never on the wallpaper.
  bool clockShown = false;
  QString clock;
  bool barCopyShown = false;
  QString barText;
  QFont barFont;
  QColor barColor = Qt::red;
  QPoint barPos;
};

struct SceneLayout {
  QRect lesson;
  QRect card;
  QRect cardLines[4];  // school, date, weekday, week
  QRect dateLabel;
  QRect heading;
  QRect panel;
  QRect days, dayShadow, unit;
  int sloganPoints = 0;  // the slogan's size after fitting it to the margins
  int sloganAvailable = 0;
  QRect sloganPanel, sloganLabel, sloganShadow;
  QRect renewal, credit;
  QRect clock;
  QRect barCopy;
};

// Pixels of a point size on the 96-dpi picture (the Windows desktop's scale).
int pointsToPixels(double points);
// `font` at `points` points, held as a pixel size so that screen and picture agree.
QFont atPoints(QFont font, double points);
// The width of the widest line and the height of all lines of a text whose lines are joined by
// carriage returns.
QSize textBlockSize(const QString& text, const QFont& font);

SceneLayout arrangeScene(const Scene& scene);
void paintScene(QPainter& painter, const Scene& scene, const SceneLayout& layout);
// The whole board at the scene's screen size.
QImage renderScene(const Scene& scene);

}  // namespace examcountdown
