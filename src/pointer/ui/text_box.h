#pragma once
// Paneltext: the text tool's entry box on the canvas. It opens at the press point, grows with
// the text typed, and hands the text with its font, colour and place to the canvas when
// committed (Enter or "√"); "×" or any press on the canvas drops it. Its font (set by the font
// button) stays for the next text.
#include <QColor>
#include <QFont>
#include <QFrame>
#include <functional>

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
  void cancel() { hide(); }
  void chooseFont();

  QLineEdit* Edit1() const { return edit1_; }
  QToolButton* SpeedButton1a() const { return ok_; }
  QToolButton* SpeedButton1b() const { return cancel_; }
  QToolButton* SpeedButton1() const { return font_; }
  QFont textFont() const { return textFont_; }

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
