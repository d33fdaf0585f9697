/*
 * Builds a panel's controls from its field descriptions and keeps them in step with the shared
 * ToolOptions. An edit goes into the options first; then changed() runs the panel's links and
 * refresh() rewrites the controls from the stored values, so the options hold the truth and the
 * widgets just show it. refreshing_ keeps those rewrites from being taken for edits. OptionPanels
 * makes one widget per description and shows, places and moves them on the canvas. Handlers and
 * controls_ refer to the descriptions directly, so these must outlive the widgets.
 */
#include "pointer/ui/option_panels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string_view>

#include "pointer/placement.h"
#include "pointer/ui/grip.h"

namespace pointer {
namespace {

using Kind = OptionField::Kind;

// The arrows beside a box with an up-down control: one step within the box's range.
QWidget* upDown(QWidget* parent, QComboBox* box, const OptionField& f) {
  auto* holder = new QWidget(parent);
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  for (const int step : {1, -1}) {
    auto* b = new QToolButton(holder);
    b->setText(step > 0 ? "▴" : "▾");
    b->setFixedSize(14, 11);
    b->setFocusPolicy(Qt::NoFocus);
    QObject::connect(b, &QToolButton::clicked, box, [box, step, &f] {
      // Text that cannot be parsed counts as the minimum. With a range of 1 to 50, the up arrow
      // then gives 2, and the down arrow gives 0, clamped to 1. A fraction is cut off before the
      // step.
      const auto v = parseOption(f, box->currentText());
      const int next = std::clamp(static_cast<int>(v.value_or(f.min)) + step,
                                  static_cast<int>(f.min), static_cast<int>(f.max));
      box->setCurrentText(QString::number(next));
      // Setting the text from code does not end an edit in Qt, and the arrows take no focus, so
      // the signal is sent by hand to have the new number validated and stored.
      emit box->lineEdit()->editingFinished();
    });
    column->addWidget(b);
  }
  holder->setObjectName("UpDown1");
  return holder;
}

}  // namespace

OptionPanelWidget::OptionPanelWidget(const OptionPanel& d, ToolOptions& options,
                                     common::RandomSource& random, QWidget* parent)
    : QFrame(parent), description_(d), options_(options), random_(random) {
  setObjectName(d.name);
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  // The selector names this one object, so the border and background do not spread to the child
  // widgets.
  setStyleSheet(QString("#%1 { background: #F4F4F4; border: 1px solid #808080; }").arg(d.name));
  auto* rows = new QVBoxLayout(this);
  rows->setContentsMargins(2, 2, 6, 2);
  rows->setSpacing(2);
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  rows->addLayout(row);
  row->addWidget(new Grip(this));
  // Looks at the first character, so a panel without a heading needs an empty caption, not a null
  // one.
  if (*d.caption) row->addWidget(new QLabel(d.caption, this));
  for (const OptionField& f : d.fields) {
    if (f.newRow) {
      row->addStretch(1);
      row = new QHBoxLayout;
      row->setSpacing(4);
      row->addSpacing(20);  // under the grip
      rows->addLayout(row);
    }
    QWidget* control = nullptr;
    // Stays null for a control that stands alone; the control then serves as its own holder.
    QWidget* holder = nullptr;
    switch (f.kind) {
      case Kind::Number:
      case Kind::Real: {
        // The caption, the box and its arrows come and go together.
        holder = new QWidget(this);
        auto* line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(2);
        if (*f.caption) line->addWidget(new QLabel(f.caption, holder));
        auto* box = new QComboBox(holder);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        for (const QString& item : f.items) box->addItem(item);
        box->setMinimumContentsLength(3);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // The typed text counts when the edit ends: Return, a choice from the list, or the
        // focus leaving the box (a press on the canvas takes it before the press is handled).
        auto settle = [this, &f, box] {
          // Disabling or hiding a focused box during refresh() can take its focus and so end its
          // edit; that must not write to the options.
          if (refreshing_) return;
          // editOption() stores what it accepts and returns the text to show, which replaces
          // refused or differently written input.
          const QString shown = editOption(options_, f, box->currentText());
          if (box->currentText() != shown) box->setCurrentText(shown);
          changed(f);
        };
        connect(box->lineEdit(), &QLineEdit::editingFinished, this, settle);
        // A pick from the list does not end the line edit's own edit, hence the second signal.
        // Both may fire for one choice, so settling the same text twice must do no harm.
        connect(box, &QComboBox::textActivated, this, settle);
        control = box;
        line->addWidget(box);
        if (f.upDown) line->addWidget(upDown(holder, box, f));
        row->addWidget(holder);
        break;
      }
      case Kind::Check: {
        auto* check = new QCheckBox(f.caption, this);
        // clicked, unlike toggled, is not sent when refresh() calls setChecked(), so just the
        // user's clicks write the flag.
        connect(check, &QCheckBox::clicked, this, [this, &f](bool on) {
          setOptionChecked(options_, f, on);
          changed(f);
        });
        control = check;
        row->addWidget(check);
        break;
      }
      case Kind::Radio: {
        auto* radio = new QRadioButton(f.caption, this);
        // The sibling that Qt switches off in exchange sends no click, so this handler runs for
        // the newly chosen button alone.
        connect(radio, &QRadioButton::clicked, this, [this, &f](bool on) {
          setOptionChecked(options_, f, on);
          changed(f);
        });
        control = radio;
        row->addWidget(radio);
        break;
      }
      case Kind::Action: {
        auto* button = new QToolButton(this);
        button->setText(f.caption);
        connect(button, &QToolButton::clicked, this, [this, &f] {
          if (f.action) f.action(options_, random_);
          changed(f);
        });
        control = button;
        row->addWidget(button);
        break;
      }
    }
    // Each kind's case has to set control: a new kind without one would arrive here with a null
    // pointer.
    control->setObjectName(f.name);
    // Clicking a control without focus leaves the cursor in a box being typed into, so that edit
    // goes on.
    control->setFocusPolicy(f.kind == Kind::Number || f.kind == Kind::Real ? Qt::StrongFocus
                                                                             : Qt::NoFocus);
    controls_.push_back({&f, control, holder ? holder : control});
  }
  row->addStretch(1);
  refresh();
  hide();
}

// Compares names, not addresses, so several tool codes can share one panel. A code without a panel
// matches nothing.
bool OptionPanelWidget::shownFor(int code) const {
  const OptionPanel* panel = optionPanelFor(code);
  return panel && std::string_view(panel->name) == description_.name;
}

void OptionPanelWidget::changed(const OptionField& field) {
  if (refreshing_) return;
  // The links run before the refresh, so values they alter in other fields show up at once.
  if (description_.linked) description_.linked(options_, field, random_);
  refresh();
}

void OptionPanelWidget::refresh() {
  refreshing_ = true;
  for (const auto& [f, control, holder] : controls_) {
    // Acts on the holder, so a box's caption and arrows are disabled and hidden with it.
    holder->setEnabled(optionEnabled(options_, *f));
    holder->setVisible(optionShown(options_, *f));
    if (auto* box = qobject_cast<QComboBox*>(control)) {
      // A box being typed into keeps its text until the edit ends.
      if (!box->lineEdit()->hasFocus() && box->currentText() != optionText(options_, *f)) {
        box->setCurrentText(optionText(options_, *f));
      }
    } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
      check->setChecked(optionChecked(options_, *f));
    } else if (auto* radio = qobject_cast<QRadioButton*>(control)) {
      // Qt refuses to uncheck the checked button of an exclusive group; it goes off when the
      // sibling that is now chosen gets set.
      radio->setChecked(optionChecked(options_, *f));
    }
  }
  refreshing_ = false;
  // Fields may have appeared or vanished, so the frame is fitted to what is left.
  adjustSize();
}

OptionPanels::OptionPanels(QWidget* canvas, ToolOptions& options, common::RandomSource& random) {
  for (const OptionPanel& d : optionPanels()) {
    panels_.push_back(new OptionPanelWidget(d, options, random, canvas));
  }
}

// On a 1920 by 1080 screen a panel 400 wide lands at x 760, y 939. Going through placeAt() also
// makes a dragged panel count as untouched again.
void OptionPanels::place(QSize screen) {
  for (OptionPanelWidget* p : panels_) {
    p->adjustSize();
    p->placeAt(QPoint((screen.width() - p->width()) / 2, screen.height() - 41 - 100));
  }
}

void OptionPanels::keepClearOf(const QRect& working, const QRect& area) {
  for (OptionPanelWidget* p : panels_) {
    if (!p->isVisible() || p->pos() != p->placedAt()) continue;
    const QRect placed = placeClearOf(p->geometry(), working, area);
    // placeAt() records the new spot, so the panel can be moved out of the way again later.
    if (placed != p->geometry()) p->placeAt(placed.topLeft());
  }
}

void OptionPanels::showFor(int code) {
  for (OptionPanelWidget* p : panels_) {
    const bool show = p->shownFor(code);
    if (show) {
      // Hidden panels are skipped by refresh() below, so their values are brought up to date here
      // before showing.
      p->refresh();
      p->raise();
    }
    p->setVisible(show);
  }
}

void OptionPanels::refresh() {
  for (OptionPanelWidget* p : panels_) {
    if (p->isVisible()) p->refresh();
  }
}

OptionPanelWidget* OptionPanels::panel(const QString& name) const {
  for (OptionPanelWidget* p : panels_) {
    if (p->objectName() == name) return p;
  }
  return nullptr;
}

}  // namespace pointer
