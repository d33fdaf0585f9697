#pragma once
// A strip with one line of text that scrolls from right to left when it is wider than the
// strip and stands centred when it fits. Only the strip is repainted on a tick, and only the
// part of a long text that lies in the strip is drawn (a slogan may be 100,000 characters).
#include <QColor>
#include <QFont>
#include <QStaticText>
#include <QWidget>
#include <vector>

namespace examcountdown {

class ScrollingText : public QWidget {
  Q_OBJECT

 public:
  explicit ScrollingText(QWidget* parent = nullptr);

  void setText(const QString& text);
  const QString& text() const { return text_; }
  void setTextFont(const QFont& font);
  void setColours(const QColor& text, const QColor& background);
  void setTransparentBackground(bool on);
  // Height of one line of the text in its font.
  int lineHeight() const;
  int textWidth() const { return textWidth_; }
  int textLeft() const { return left_; }
  void setTextLeft(int left);
  // The text's first position: from the right edge when it is wider, centred otherwise.
  void startAtRightOrCentre();
  // The text's left edge at half the strip width.
  void startAtHalf();
  // One scroll step; returns true when the text has just left the strip and starts over.
  struct Tick {
    bool wrapped = false;
    bool fits = false;
  };
  Tick tick(int step);

 signals:
  void doubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void layoutText();

  QString text_;
  QFont font_;
  QColor textColour_ = Qt::red;
  QColor background_ = Qt::black;
  bool transparent_ = false;
  // The text in pieces with their offsets, so that painting skips what is out of view.
  struct Piece {
    int x = 0;
    int width = 0;
    QStaticText text;
  };
  std::vector<Piece> pieces_;
  int textWidth_ = 0;
  int left_ = 0;
};

}  // namespace examcountdown
