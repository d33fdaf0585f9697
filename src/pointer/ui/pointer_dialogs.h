#pragma once
// The questions the pointer asks the teacher (file names, overwrite, colour) and the messages
// it shows, behind one interface so tests answer them without a dialog on screen.
#include <QColor>
#include <QString>
#include <optional>

class QWidget;

namespace pointer {

class PointerDialogs {
 public:
  virtual ~PointerDialogs() = default;
  // Empty when cancelled.
  virtual QString saveFileName(QWidget* parent, const QString& proposed) = 0;
  virtual QString openFileName(QWidget* parent, const QString& folder) = 0;
  virtual bool askYesNo(QWidget* parent, const QString& question) = 0;
  virtual void message(QWidget* parent, const QString& text) = 0;
  virtual std::optional<QColor> chooseColor(QWidget* parent, QColor initial) = 0;
};

// The real dialogs (Qt's own file dialog, so it looks the same on every desktop).
class QtPointerDialogs : public PointerDialogs {
 public:
  QString saveFileName(QWidget* parent, const QString& proposed) override;
  QString openFileName(QWidget* parent, const QString& folder) override;
  bool askYesNo(QWidget* parent, const QString& question) override;
  void message(QWidget* parent, const QString& text) override;
  std::optional<QColor> chooseColor(QWidget* parent, QColor initial) override;
};

}  // namespace pointer
