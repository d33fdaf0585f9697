#pragma once
// TForm201: the quick-open launcher, a tiny always-on-top window with the buttons "1" and "PPT"
// that the teacher drags anywhere. A click on "1" pops up the courseware menu (subjects with
// their folders and files, a search field, the fixed commands, programs and recent items); a
// double-click on "1" or a click on "PPT" opens the presentations of the removable disk.
#include <QElapsedTimer>
#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/folder_access.h"
#include "quickopen/courseware_scan.h"
#include "quickopen/disk_lookup.h"
#include "quickopen/launcher_session.h"
#include "quickopen/quickopen_settings.h"
#include "quickopen/ui/opening.h"
#include "session/session_state.h"
#include "session/ui/prompts.h"

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidgetAction;

namespace quickopen {

class TForm201 : public QWidget {
  Q_OBJECT

 public:
  TForm201(session::Context& ctx, session::SessionState& state, session::Prompts& prompts,
           LauncherSession& session, QWidget* parent = nullptr);
  ~TForm201() override;

  // Reads kejian.ini and subjectlist.txt, looks for a removable disk and scans the folders
  // again (on a worker; the menus change when it has finished).
  void init();
  void rebuildrecent();
  // Opening a file entry of the menus (the rules of the current subject's presentations).
  void openFileEntry(const std::string& path);
  // Translucent at `opacity` (0 … 255), or opaque buttons on a see-through background.
  void setTranslucency(bool on, int opacity);
  // Shown at its stored place, topmost (start-up and the bar's "文件秒开"); without one, the
  // first time at its first place (session/first_place.h).
  void showAtStart();

  QMenu* popupMenu() const { return PopupMenu1; }
  QMenu* presentationMenu() const { return pptmenu; }
  QLineEdit* searchField() const { return searchEdit_; }
  bool scanning() const { return scanning_; }
  const ScanResult* scanResult() const { return result_.get(); }
  // The menu text of the fixed command `caption` (tests).
  QAction* command(const QString& caption) const;

  // The settings, lists, recent items and removable disk it shows (the settings dialog changes
  // them through it too).
  LauncherSession& session() { return session_; }
  // The slide-show key, once, after a presentation was opened.
  QTimer& slideShowTimer() { return Timer2; }

 signals:
  // "退出" hid the launcher: the bar takes the check mark off "文件秒开".
  void quitted();
  // "U盘中课件列表" with a removable disk present: the owner opens an auto-open window.
  void autoOpenRequested();
  void scanFinished();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void buildFixedItems();
  void applyScan(std::shared_ptr<const ScanResult> result);
  void scan(int generation);
  void whenChecked(const std::string& path, bool folder, std::function<void(bool)> then);
  void stickPresentationsOn(const std::string& root, QPoint at);
  void discard(QAction* action);
  QAction* entryAction(int entry, QMenu* into);
  void fillFolderMenu(QMenu* menu, int entry);
  void showSearch(const QString& text);
  void popupAt(QPoint at);
  void openFolderEntry(const std::string& folder);
  void openSubjectFolder(const std::string& folder);
  void openProgram(const QString& caption);
  void openRecentFile(const std::string& path);
  void openRecentFolder(const std::string& folder);
  // After an opening: a presentation gets the slide-show key later, in its own window only.
  void openedPresentation(const std::string& path, std::uint64_t process);
  void stickPresentations(QPoint at);
  void openStickPresentation(const std::string& path, const QString& failure);
  void openStickFolder();
  void quit();
  void keepOnScreen();
  void startSlideShow();
  void checkRecentExist();

  session::Context& ctx_;
  session::SessionState& state_;
  session::Prompts& prompts_;
  LauncherSession& session_;
  QPushButton* SpeedButton1;  // "1": the menu; dragged, the launcher
  QPushButton* SpeedButton2;  // "PPT": the disk's presentations
  QTimer Timer1;              // keeps the launcher on the screen
  QTimer Timer2;              // the slide-show key, once, after a presentation was opened
  QMenu* PopupMenu1;
  QMenu* pptmenu;
  QMenu* softwaremenu;
  QMenu* dirmenu;
  QMenu* recentfilemenu;
  QMenu* recentdirmenu;
  QAction* firstFixed_ = nullptr;
  QWidgetAction* searchAction_ = nullptr;
  QLineEdit* searchEdit_ = nullptr;
  std::vector<QAction*> searchResults_;
  std::vector<QAction*> subjectActions_;

  std::shared_ptr<const ScanResult> result_;
  std::shared_ptr<std::atomic<bool>> cancel_;
  int generation_ = 0;
  bool scanning_ = false;
  platform::KeyTarget slideShowTarget_;
  std::vector<bool> recentFileExists_, recentDirExists_;
  int recentGeneration_ = 0;

  bool placed_ = false;  // shown once: its place is kept from then on
  // Dragging: any button down on "1" starts it; positions are on the screen.
  bool fdown = false;
  QPoint last_, press_;
  QElapsedTimer sincePopup_;
  QPoint popupPoint_;
};

}  // namespace quickopen
