#pragma once
// Tform9: the pointer toolbar at the right screen edge. It starts and stops the pointer, shows
// the pointer session's drawing settings, the tool buttons (one radio group, with their
// drop-down panels), and the commands on the whole canvas. The canvas window TForm11 exists
// only while the pointer is active; the session (pen, tool, history, boards) outlives it.
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "common/date_time.h"
#include "common/io_result.h"
#include "common/random.h"
#include "session/ui/screen_capture.h"
#include "platform/platform.h"
#include "session/ui/prompts.h"
#include "session/ui/window_drag.h"
#include "pointer/board_pages.h"
#include "pointer/pen_settings.h"
#include "pointer/pointer_session.h"
#include "pointer/ui/selection_toolbar.h"
#include "pointer/ui/toolbar_controls.h"

namespace pointer {

class TForm11;
class PageNavigator;
class SubjectGallery;

// Takes the picture of the whole screen (the toolbar is hidden by then).
using CaptureSource = session::CaptureSource;

class Tform9 : public QWidget {
  Q_OBJECT
 public:
  struct Hooks {
    std::function<QString()> proposedName;      // the save dialog's proposed file name
    std::function<QString()> brandTime;         // the canvas's brand clock caption
    std::function<void(int left, int top)> closed;  // the bar stores form9left/form9top
    // The canvas came over the screen (true) or went (false): the program's other floating
    // windows step aside meanwhile.
    std::function<void(bool active)> activeChanged;
    // The subject gallery: 素材 beside the program, the clock of a saved component's name, the
    // shell that opens 素材, and the gallery's stored top (tukutop) with its writer.
    std::filesystem::path materialFolder;
    std::function<common::DateTime()> now;
    std::function<common::IoResult(const std::filesystem::path&)> openFolder;
    std::function<int()> galleryTop;
    std::function<void(int top)> galleryMoved;
    // The annotated screen is kept when the pointer stops, in `autoSaveFolder` ("板书" in the
    // data folder; empty: never); the stored switch and its writer.
    std::filesystem::path autoSaveFolder;
    std::function<bool()> autoSaveOn;
    std::function<void(bool on)> autoSaveSwitched;
  };
  Tform9(PointerSession& session, platform::HotKeys& hotKeys, common::RandomSource& random,
         session::Prompts& prompts, CaptureSource capture, Hooks hooks);
  ~Tform9() override;

  // --- the pointer ----------------------------------------------------------------------
  void jiaobianstart();
  void jiaobianend();
  bool active() const { return active_; }
  TForm11* canvas() { return canvas_.get(); }
  // 0: capture at once (tests); the real toolbar waits until it has left the screen.
  void setStartDelay(int ms) { startDelayMs_ = ms; }
  // Keeping the annotated screen at the stop (menu "自动保存板书"); the picture is written on a
  // worker thread. Tests wait for it; the path of the last picture kept (empty: none yet).
  bool autoSave() const { return autoSave_; }
  void waitForAutoSave();
  const std::filesystem::path& lastAutoSave() const { return lastAutoSave_; }
  void openAutoSaveFolder();  // "打开板书文件夹"

  // --- settings the tools read ---------------------------------------------------------
  // The pen, the options, the tool, the history and the boards the toolbar shows and changes.
  PointerSession& session() { return session_; }
  // The global hot key Alt+F8, under an identifier of its own among the program's hot keys.
  static constexpr int HotKeyId = 0x3F09;

  // Saving a selection as a gallery component: whoever owns the gallery gives the saver; until
  // then the selection toolbar hides its button.
  void setSelectionComponentSaver(SelectionComponentSaver saver);

  void selectTool(int code);
  void chooseColor(common::Color color);
  void chooseWidth(int width);
  void swatchClick();
  void widthTextChanged(const QString& text);
  void handleKey(QKeyEvent* e);

  // --- commands on the canvas ------------------------------------------------------------
  void clearAll();
  void undo();
  void redo();
  void zoomIn();
  void zoomOut();
  void actualSize();
  void savePicture();
  void openPicture();
  void fillWholePage();
  void toggleDrawState();

  // --- boards and gallery (toolbar_boards.cpp) ---------------------------------------------
  // The five blackboard and five whiteboard pages and the current page of each (`blackboard`,
  // `whiteboard`, `nblackboard`, `nwhiteboard`) are the session's.
  void showBoard(Board b);  // Panel2 "白板", Panel3 "黑板"
  void nextPage();
  void previousPage();
  void closeBoard();
  void toggleGallery();  // SpeedButton22 "各科图库"
  // The save-as-component dialog TForm18 for a picture (the selection's pixels).
  void saveAsComponent(const QImage& picture);
  CanvasBoards* canvasBoards() { return canvasBoards_.get(); }
  PageNavigator* pageNavigator() { return navigator_; }
  SubjectGallery* gallery() { return gallery_; }

  // --- docking ---------------------------------------------------------------------------
  void dockAtEdge();
  void collapseToTab();
  void tabClick();
  void Timer1Timer();  // the slide to the right edge (every 10 ms)
  void Timer3Timer();  // one shot: shrink to the tab
  int timer3Interval() const { return timer3_.interval(); }
  bool sliding() const { return timer1_.isActive(); }
  void panelvisible();
  void togglePanel(QWidget* panel, QWidget* anchor, int left, int top);

  // The controls, typed; the lookups by object name are for tests and scripts.
  const ToolbarControls& controls() const { return ui_; }
  QToolButton* button(const QString& name) const;
  QWidget* panel(const QString& name) const;
  QMenu* settingsMenu() { return popupMenu1_; }
  QAction* menuItem(const QString& name) const;
  QComboBox* widthBox() { return ui_.ComboBox1; }

 signals:
  void visibilityChanged(bool shown);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  PointerSession& session_;
  platform::HotKeys& hotKeys_;  // Alt+F8
  common::RandomSource& random_;
  session::Prompts& prompts_;
  CaptureSource capture_;
  Hooks hooks_;
  std::unique_ptr<TForm11> canvas_;
  bool active_ = false;
  bool starting_ = false;
  int startDelayMs_ = 100;
  // The start button and the tab move the toolbar; a release within 9 pixels is a click.
  static constexpr int kHandleClickTolerance = 9;
  session::WindowDrag drag_{this};
  QPoint dragFrom_;  // the toolbar's place when the drag began
  bool hotKeyRegistered_ = false;
  QString lastSaveName_;
  SelectionComponentSaver componentSaver_;
  bool autoSave_ = true;
  QThreadPool autoSaver_;  // one thread: the pictures are written in the order of the stops
  std::filesystem::path lastAutoSave_;
  void keepAnnotatedScreen();

  std::unique_ptr<CanvasBoards> canvasBoards_;
  PageNavigator* navigator_ = nullptr;  // children of the canvas: gone with it
  SubjectGallery* gallery_ = nullptr;

  ToolbarControls ui_;
  QAction *N7_ = nullptr, *N10_ = nullptr, *N17_ = nullptr;  // auto-hide, angle snap, hints
  QAction* N26_ = nullptr;  // keeping the annotated screen
  QAction* smoothInk_ = nullptr;  // "平滑笔迹": anti-aliased strokes (the sharp look when off)
  QMenu* popupMenu1_ = nullptr;
  QTimer timer1_, timer2_, timer3_;

  void buildControls();
  void buildStrip();
  void buildToolButtons();
  void buildDropDowns();
  void buildFigurePanel();
  void buildCommands();
  void buildPalette();
  void buildWidthBox();
  void buildMenu();
  void buildBoardButtons();
  void attachBoards();  // a new canvas: its navigator and gallery
  void detachBoards();  // the canvas closes: the page showing is kept
  void afterBoardSwitch();
  void finishStart();
  void updateHistoryButtons();
  void updateActualSizeButton();
  void fitToChildren();
  void afterHandleRelease();
  void showFigurePanelButtonState();
  void keepAboveCanvas(bool on);  // the toolbar stays above the full-screen canvas
  bool remapping_ = false;        // hidden and shown again only for the window manager
  // The toolbar's own windows: itself and the canvas (their keys are the pointer's).
  bool isPointerWindow(QObject* object) const;
  QRect screen() const;
  void paintSwatch();
  void sessionChanged(PointerChange what);  // the controls follow the session
  void showDrawState();
  void setAlpha(int alpha) { setWindowOpacity(alpha / 255.0); }
};

}  // namespace pointer
