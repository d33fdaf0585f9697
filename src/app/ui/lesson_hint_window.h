#pragma once
// TForm6: the small panel that slides open under the bar while the pointer moves over it,
// listing today's lessons (or tomorrow's after the last one).
#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace app {

class TForm6 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm6(const QString& fontFace);

  // Texts use "\r" as line break, as the lesson lists are built.
  void setTexts(const QString& heading, const QString& body);
  QString heading() const { return heading_->text(); }
  QString body() const { return body_->text(); }
  // The pointer moved over the bar: open (2 px per 20 ms) and close again 2 s after it rests.
  void hoverOpen();
  // Folds away at once (the bar's menu opens where the panel would cover it).
  void foldNow();
  int fullHeight() const;
  bool opening() const { return open_.isActive(); }
  bool closing() const { return close_.isActive(); }

 private:
  void openTick();
  void closeTick();

  QWidget* panel_;
  QLabel* heading_;
  QLabel* body_;
  QTimer open_, close_, closeDelay_;
};

}  // namespace app
