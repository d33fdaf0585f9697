#pragma once
// Paneltext: the text tool's entry box on the canvas. It opens at the press point, grows with
// the text typed, and hands the text with its font, colour and place to the canvas when
// committed (Enter or "√"); "×", Escape or any press on the canvas drops it. Its font (set by
// the font button) stays for the next text; its size follows the pen width.
//
// While the box has the keyboard every key is its own: letters and digits are text, the arrows
// move the text cursor, Escape drops the text. No key reaches the canvas or the toolbar.
#include <QColor>
#include <QFont>
#include <QFrame>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QToolButton;

namespace session {
class Prompts;
}

namespace pointer {

class TextBox : public QFrame {
 public:
  // `committed` gets the text, its font and colour, and the window point of its top left.
  using Committed = std::function<void(const QString&, const QFont&, const QColor&, QPoint)>;
  TextBox(QWidget* canvas, session::Prompts* prompts, const QFont& font, Committed committed);

  // Opens the box with its text field's left edge at `windowPoint`, vertically centred there,
  // for text in `colour`; the field starts with two spaces and has the keyboard.
  void openAt(QPoint windowPoint, const QColor& colour);
  void commit();
  void cancel();
  void chooseFont();
  // The text's size for a pen width (the font keeps its family and style); an open box
  // grows or shrinks with it.
  void setSizeForWidth(int linewidth);
  // The box is open and its field has the keyboard.
  bool hasKeyboard() const;

  QLineEdit* Edit1() const { return edit1_; }
  QToolButton* SpeedButton1a() const { return ok_; }
  QToolButton* SpeedButton1b() const { return cancel_; }
  QToolButton* SpeedButton1() const { return font_; }
  QFont textFont() const { return textFont_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  session::Prompts* prompts_;
  Committed committed_;
  QFont textFont_;
  QColor colour_;
  QLineEdit* edit1_ = nullptr;
  QToolButton* ok_ = nullptr;
  QToolButton* cancel_ = nullptr;
  QToolButton* font_ = nullptr;
  QWidget* grip_ = nullptr;

  void fitToText(int gap);
  void layoutRow(int gap);
};

}  // namespace pointer
