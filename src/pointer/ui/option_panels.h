#pragma once
// The canvas's option panels, built from their descriptions (pointer/tool_options.h): a frame
// with a " || " grip, a heading and one control per field. Each panel edits the shared
// ToolOptions: a box's edit is validated as the description's rule says when the edit ends
// (refused text gives way to the last valid value), check boxes and radio buttons write their flags, and the panel's links run after
// every change. No edit ever shows a message.
#include <QFrame>
#include <QPoint>
#include <QRect>
#include <functional>
#include <vector>

#include "common/random.h"
#include "pointer/tool_options.h"

namespace pointer {

class OptionPanelWidget : public QFrame {
 public:
  OptionPanelWidget(const OptionPanel& description, ToolOptions& options,
                    common::RandomSource& random, QWidget* parent);
  const OptionPanel& description() const { return description_; }
  // The controls show the stored values again (a tool may have changed one).
  void refresh();
  bool shownFor(int code) const;
  // Where the program last put the panel; a panel elsewhere was dragged by the teacher.
  QPoint placedAt() const { return placedAt_; }
  void placeAt(QPoint topLeft) {
    placedAt_ = topLeft;
    move(topLeft);
  }

 private:
  const OptionPanel& description_;
  QPoint placedAt_;
  ToolOptions& options_;
  common::RandomSource& random_;
  struct Control {
    const OptionField* field;
    QWidget* control;  // named after the field
    QWidget* holder;   // what is hidden or disabled with it (its caption, its arrows)
  };
  std::vector<Control> controls_;
  bool refreshing_ = false;

  void changed(const OptionField& field);
};

// All panels of one canvas window.
class OptionPanels {
 public:
  OptionPanels(QWidget* canvas, ToolOptions& options, common::RandomSource& random);
  // Centred horizontally, the top 141 pixels above the bottom of `screen`.
  void place(QSize screen);
  // Shows exactly the panel of `code` (none for a tool without options).
  void showFor(int code);
  // The pen works over `working` (canvas coordinates, the stroke so far with its width): a
  // shown panel that lies in the way moves clear of it within `area`, so that the next press
  // there reaches the canvas. A panel the teacher dragged stays where it was put.
  void keepClearOf(const QRect& working, const QRect& area);
  void refresh();
  OptionPanelWidget* panel(const QString& name) const;
  const std::vector<OptionPanelWidget*>& all() const { return panels_; }

 private:
  std::vector<OptionPanelWidget*> panels_;  // children of the canvas
};

}  // namespace pointer
