#pragma once
// TForm2: the timetable editor ("请设定学校时间表"). Shows the period times of one seasonal
// timetable file in a 2 × 9 grid, lets the teacher pick or name the file in use and switch the
// automatic seasonal choice; "保存" checks the eight rows, writes the file and the two keys and
// lets the bar re-read everything.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

#include "session/context.h"
#include "session/session_state.h"
#include "session/ui/prompts.h"

namespace app {

class TForm2 : public QDialog {
  Q_OBJECT
 public:
  struct Hooks {
    std::function<void(bool)> autotimetableChanged;  // the bar's field follows the box at once
    std::function<void()> saved;                     // the bar's init
  };
  // Opens on the timetable and the automatic choice of the settings in use.
  TForm2(session::Context& ctx, session::SessionState& state, session::Prompts& prompts,
         Hooks hooks, QWidget* parent = nullptr);

  // Loads the file of that name into column 1; a file that cannot be read is reported and
  // the grid keeps what it held.
  bool loadTimetableFile(const QString& name);
  // The button "保存". True when the file and the keys were written.
  bool save();
  // Period p (1..8) as the grid holds it.
  QString periodText(int period) const;
  void setPeriodText(int period, const QString& text);

  QComboBox* timetableBox() const { return ComboBox1; }
  QCheckBox* autoBox() const { return CheckBox1; }
  QLabel* seasonLink() const { return Label3; }
  QTableWidget* grid() const { return StringGrid1; }
  QString lastMessage() const { return lastMessage_; }

 private:
  void writeHeadings();
  // A row's grip was dragged from visual place `from` to `to`.
  void rowDragged(int from, int to);
  QString cellText(int row, int column) const;
  void setCellText(int row, int column, const QString& text);
  void autoToggled(bool on);
  void openSeasonDialog();
  void tell(const QString& text);

  session::Context& ctx_;
  session::SessionState& state_;
  session::Prompts& prompts_;
  Hooks hooks_;
  QComboBox* ComboBox1;
  QCheckBox* CheckBox1;
  QLabel* Label3;  // the link "设置"
  QTableWidget* StringGrid1;
  QString loadedName_;
  QString lastMessage_;
};

}  // namespace app
