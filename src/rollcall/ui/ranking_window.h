#pragma once
// TForm701 ("点名统计"): the ranking of call counts from dianmingtongji.ini, highest first,
// with the button that wipes the counts. Built from the file at each opening.
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>

#include "rollcall/call_counts.h"
#include "session/ui/prompts.h"

namespace rollcall {

class TForm701 : public QDialog {
  Q_OBJECT
 public:
  TForm701(CallCounts& counts, session::Prompts& prompts, QWidget* parent = nullptr);

  void clearClick();

 private:
  CallCounts& counts_;
  session::Prompts& prompts_;
  QTableWidget* grid_ = nullptr;
  QPushButton *clearButton_ = nullptr, *closeButton_ = nullptr;
};

}  // namespace rollcall
