#pragma once
// The program's prompts (session::Prompts: messages, questions, file dialogs, colours, modal
// runs), with the folder and font choices that the countdown's dialogs also need, so that
// tests answer all of them without a person at the screen.
#include <QFont>
#include <QString>
#include <QWidget>
#include <optional>

#include "session/ui/prompts.h"

namespace examcountdown {

class Prompts : public session::Prompts {
 public:
  // A folder chosen (a new one may be made there); empty on cancel.
  virtual QString folderName(QWidget* parent, const QString& start);
  virtual std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial);
};

}  // namespace examcountdown
