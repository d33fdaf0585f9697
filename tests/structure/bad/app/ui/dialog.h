/*
 * A dialog whose label, buttons and choice callback can be reached directly by its users.
 */
#pragma once
#include <QDialog>

namespace app {

class Dialog : public QDialog {
  Q_OBJECT
 public:
  explicit Dialog(QWidget* parent = nullptr);
  QLabel* title = nullptr;
  QPushButton *okButton, *cancelButton;
  std::function<void(int)> onChoice;

 private:
  int hidden_ = 0;
};

}  // namespace app
