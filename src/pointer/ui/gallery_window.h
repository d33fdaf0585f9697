#pragma once
// The subject gallery on the canvas (PageControl1): a tab per subject with its picture cells,
// the custom tab read from 素材, the size panel below it (Panel1) and the drag image (Image000)
// that follows a component from its cell to the place where it is stamped. The gallery moves by
// its tab strip, the size panel by itself; both stay on the screen.
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "pointer/custom_gallery.h"
#include "pointer/gallery.h"

namespace pointer {

class ComponentCell;
class DragImage;

class SubjectGallery : public QObject {
  Q_OBJECT
 public:
  struct Settings {
    std::filesystem::path materialFolder;
    double pictureScale = 1.0;  // the built-in pictures' size against a 1080-line screen
    int top = 0;                // tukutop
    int tab = 0;                // tabindex
  };
  struct Hooks {
    // A component was released away from its cell with its drag image at `drag` (canvas
    // coordinates).
    std::function<void(const ComponentPicture&, const QRect& drag)> dropped;
    std::function<void(int top)> moved;       // the gallery was dragged by its tab strip
    std::function<void(int tab)> tabChanged;  // tabindex
    std::function<void()> editCustom;         // "编辑修改自定义元件"
    std::function<void(const QString&)> message;
    // The toolbar's frame on the screen: the gallery opens clear of it.
    std::function<QRect()> avoid;
  };
  SubjectGallery(QWidget* canvas, Settings settings, Hooks hooks);
  ~SubjectGallery() override;

  // SpeedButton22: shows or hides the gallery and its size panel, on the tab of `tabindex`.
  void toggle(int tab);
  void hide();  // the size panel's "关闭"
  bool isShown() const;
  int currentTab() const;
  void setCurrentTab(int index);
  StampSize stampSize() const;
  void setStampSize(StampSize size);

  QFrame* gallery() const { return pageControl1_; }
  QFrame* sizePanel() const { return panel1_; }
  QWidget* dragImage() const;
  QWidget* tabButton(int index) const;
  // The cells of a tab, built on first use (the custom tab's once it has been read).
  std::vector<QWidget*> cells(int tab);
  bool customBuilt() const { return customBuilt_; }
  QComboBox* categoryBox() const { return comboBox2_; }
  QScrollArea* scrollBox() const { return scrollBox5_; }
  const std::vector<QLabel*>& customHeadings() const { return headings_; }

  // The drag of a cell (called by the cells).
  void beginDrag(ComponentCell* cell, QPoint global);
  void dragTo(QPoint global);
  void endDrag(ComponentCell* cell, QPoint local);

 signals:
  void customGalleryBuilt();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* canvas_;
  Settings settings_;
  Hooks hooks_;
  QFrame* pageControl1_ = nullptr;
  QFrame* panel1_ = nullptr;
  QWidget* tabStrip_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QButtonGroup* tabs_ = nullptr;
  QButtonGroup* sizes_ = nullptr;
  DragImage* image000_ = nullptr;
  std::vector<bool> built_;
  // The custom tab.
  QComboBox* comboBox2_ = nullptr;
  QScrollArea* scrollBox5_ = nullptr;
  QWidget* customContent_ = nullptr;
  std::vector<QLabel*> headings_;
  std::vector<int> headingTops_;
  bool customBuilt_ = false;
  bool customLoading_ = false;
  // A drag in progress.
  QPointer<ComponentCell> dragCell_;
  QPoint pressGlobal_;
  QRect dragStart_;
  // Moving the gallery or the size panel.
  bool moving_ = false;
  QPoint movePress_;
  QPoint moveOrigin_;
  bool moved_ = false;

  void buildTabs();
  void buildSizePanel();
  void buildBuiltInTab(int index);
  void buildCustomTab();
  void showTab(int index);
  void startCustomScan();
  void fillCustomTab(const CustomGallery& g);
  void placeAt(int left, int top);  // the gallery at (left, top), the size panel below
  void placeSizePanelAt(QPoint topLeft);
  QRect clampToCanvas(QRect r) const;
};

}  // namespace pointer
