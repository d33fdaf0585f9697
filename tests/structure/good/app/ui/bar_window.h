/*
 * A bar widget of fixed height that keeps its own text and takes its extensions at construction;
 * refresh() reads the settings file afresh and may replace the text.
 */
#pragma once
#include <QWidget>
#include <functional>

#include "session/bar_extensions.h"

namespace app {

class Bar : public QWidget {
  Q_OBJECT
 public:
  struct Hooks {  // an aggregate: its fields are the point
    std::function<void(int)> moved;
    int margin = 4;
  };
  enum class Side { Left, Right };
  Bar(session::Context& ctx, QWidget* parent = nullptr,
      session::BarExtensions extensions = {});
  static constexpr int kHeight = 30;
  static int instances;
  using Callback = std::function<void(const QString&)>;
  int height() const { return height_ = kHeight; }
  QLabel* label() const { return label_; }
  // Only the text is stored; size has no effect.
  void setText(const QString& text, int size = 10) { text_ = text; (void)size; }
  Bar& operator=(const Bar&) = delete;
  friend class BarTest;

 signals:
  void clicked();

 public slots:
  void refresh();

 private:
  // Mutable because the const height() assigns it on each call.
  mutable int height_ = 0;
  QLabel* label_ = nullptr;
  QString text_{"{ not a block }"};
  Hooks hooks_;
};

struct Plain {
  int x = 0;
  QLabel* label = nullptr;
};

}  // namespace app
