#pragma once
// TForm20: the window that pops up when a removable disk arrives (or from the launcher's
// "U盘中课件列表"): the presentations of the disk's folder "课件秒开" and of its root, one
// click to open one; the only one opens by itself, and a few seconds later the slide show
// starts and the window closes. One window per arrival or request; it closes when its disk
// is removed. The disk is read on a worker thread.
#include <QDialog>
#include <QTimer>
#include <string>

#include "quickopen/ui/opening.h"
#include "quickopen/usb_courseware.h"
#include "session/session_state.h"
#include "session/ui/prompts.h"

class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace quickopen {

class TForm20 : public QWidget {
  Q_OBJECT

 public:
  // `root`: the disk's root, found by the caller.
  TForm20(session::Context& ctx, session::SessionState& state, session::Prompts& prompts,
          std::string root);

  const std::string& root() const { return root_; }
  bool loaded() const { return loaded_; }
  // A disk went away: closes when this window's disk is not among `drives` any more.
  void diskRemoved(const std::vector<common::DriveInfo>& drives);

  // The slide-show key, once, after a presentation was opened.
  QTimer& slideShowTimer() { return slideShowTimer_; }

 signals:
  void loadedContents();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Each part has its name as objectName.
  QLabel* heading;
  QLabel* notice;
  QFrame* Panel1;
  QFrame* Panel2;
  QListWidget* ListBox1;
  QListWidget* ListBox2;
  QPushButton* openFolderButton;
  QPushButton* openDiskButton;
  QPushButton* closeButton;
  QLabel* helpLink;
  QCheckBox* CheckBox1;  // do not open at the next disk
  QCheckBox* CheckBox2;  // open the only presentation at once
  QTimer slideShowTimer_;
  QTimer topmostTimer_;
  void showContents(const StickContents& contents);
  void layoutPanels();
  void open(const std::string& path);
  void slideShowTick();

  session::Context& ctx_;
  session::SessionState& state_;
  session::Prompts& prompts_;
  std::string root_;
  std::string pptopensoft_;
  bool fonefileautoopen_ = true;
  bool loaded_ = false;
  int ticks_ = 0;
  platform::KeyTarget slideShowTarget_;  // the window the slide-show key may reach
};

}  // namespace quickopen
