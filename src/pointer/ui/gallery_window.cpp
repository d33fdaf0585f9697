/*
 * Puts a floating picture gallery on a canvas widget and lets pictures be dragged out of it. The
 * constructor builds the tab frame and the size panel hidden; pages are filled on first use, the
 * custom one by a folder scan on a worker whose result is queued back to the GUI thread. Cells
 * pass their mouse events to beginDrag, dragTo and endDrag, which move one shared drag image and
 * give the dropped picture to a hook. A separate event filter moves the two frames together. Hooks
 * are optional and tested before they are called.
 */
#include "pointer/ui/gallery_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QThreadPool>
#include <QToolButton>
#include <QVBoxLayout>

#include "pointer/placement.h"

namespace pointer {
namespace {

constexpr int kSheetWidth = 300;   // a tab sheet
constexpr int kSheetHeight = 300;
constexpr int kScrollBoxWidth = 289;
constexpr int kTabRows = 2;
constexpr int kTabHeight = 24;

// The ratio changes no pixels, just the size they are drawn at: at 1.5, a picture rendered 90
// pixels wide takes up 60 units of the cell.
QPixmap cellPixmap(const QImage& picture, qreal dpr) {
  QPixmap p = QPixmap::fromImage(picture);
  p.setDevicePixelRatio(dpr);
  return p;
}

}  // namespace

// A picture cell: a built-in picture or a file of the custom gallery, loaded in full when a
// drag starts from it.
class ComponentCell : public QLabel {
 public:
  ComponentCell(QWidget* parent, SubjectGallery& gallery, QString hint)
      : QLabel(parent), gallery_(gallery) {
    setToolTip(hint);
    setFixedSize(kCellSize, kCellSize);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::OpenHandCursor);
  }
  void setBuiltIn(const QString& resource, double scale) {
    picture_ = ComponentPicture::vector(resource, scale);
    const qreal dpr = devicePixelRatioF();
    // The picture's own size gives the proportions here, and a small picture is enlarged too: one
    // twice as wide as high fills the cell's width and half its height. picture_ keeps its own
    // size, from which beginDrag works out the drag size.
    const QSize fit = picture_.ownSize().scaled(kCellSize, kCellSize, Qt::KeepAspectRatio);
    setPixmap(cellPixmap(picture_.render(fit * dpr), dpr));
  }
  // picture_ stays null here, which is how picture() knows that the file has still to be read.
  void setFile(const std::filesystem::path& file, const QImage& thumbnail) {
    file_ = file;
    setPixmap(QPixmap::fromImage(thumbnail));
  }
  // The picture to drag, or a message why there is none.
  const ComponentPicture* picture(QString& error) {
    // A file is read once and then kept, so the second call at the end of a drag reads nothing.
    // After a failed load picture_ is still null and the next press tries again. With neither a
    // picture nor a file the result is null and the error stays empty. The returned pointer points
    // into this cell and is valid as long as the cell lives.
    if (picture_.isNull() && !file_.empty()) {
      const LoadedComponent l = loadComponentPicture(file_);
      if (!l.error.isEmpty()) {
        error = l.error;
        return nullptr;
      }
      picture_ = ComponentPicture::bitmap(l.image, l.transparentCorner);
    }
    return picture_.isNull() ? nullptr : &picture_;
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    // Qt sends the moves and the release to the widget that took the press, even when the pointer
    // has left it; that lets the cell follow the drag across the canvas.
    if (e->button() == Qt::LeftButton) gallery_.beginDrag(this, e->globalPosition().toPoint());
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (e->buttons() & Qt::LeftButton) gallery_.dragTo(e->globalPosition().toPoint());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    // The release is passed in the cell's own coordinates, since endDrag tests whether it fell
    // inside the cell.
    if (e->button() == Qt::LeftButton) gallery_.endDrag(this, e->position().toPoint());
  }

 private:
  SubjectGallery& gallery_;
  ComponentPicture picture_;
  std::filesystem::path file_;
};

// Image000: the component at its drag size, following the pointer; it never takes the mouse.
class DragImage : public QWidget {
 public:
  explicit DragImage(QWidget* canvas) : QWidget(canvas) {
    setObjectName("Image000");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }
  // Just the pointer is kept and the picture stays with its cell, so endDrag sets it back to null
  // when the drag is over.
  void setPicture(const ComponentPicture* p) {
    picture_ = p;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!picture_) return;
    QPainter p(this);
    picture_->paint(p, QRectF(rect()));
  }

 private:
  const ComponentPicture* picture_ = nullptr;
};

SubjectGallery::SubjectGallery(QWidget* canvas, Settings settings, Hooks hooks)
    : QObject(canvas), canvas_(canvas), settings_(std::move(settings)), hooks_(std::move(hooks)) {
  // The order matters: the size panel takes its width from the finished gallery frame, and placeAt
  // needs the heights of both.
  buildTabs();
  buildSizePanel();
  image000_ = new DragImage(canvas_);
  // On a canvas 1920 wide this gives 1610; placeAt then moves the pair inward if it would cross an
  // edge.
  const int left = canvas_->width() - kSheetWidth - 10;
  placeAt(left, settings_.top);
}

SubjectGallery::~SubjectGallery() = default;

// The header just declares DragImage, so the conversion to QWidget has to be made where the class
// is defined.
QWidget* SubjectGallery::dragImage() const { return image000_; }
QWidget* SubjectGallery::tabButton(int index) const { return tabs_->button(index); }

void SubjectGallery::buildTabs() {
  pageControl1_ = new QFrame(canvas_);
  pageControl1_->setObjectName("PageControl1");
  pageControl1_->setAutoFillBackground(true);
  // A press on the gallery away from its cells is the gallery's: it never draws underneath.
  pageControl1_->setAttribute(Qt::WA_NoMousePropagation);
  pageControl1_->setStyleSheet(
      "#PageControl1 { background: #F0F0F0; border: 1px solid #808080; }"
      "#TabStrip QToolButton { font-size: 13px; border: 1px solid #A0A0A0; background: #E4E4E4; }"
      "#TabStrip QToolButton:checked { background: #FFFFFF; border-bottom: 1px solid #FFFFFF; font-weight: bold; }");
  auto* column = new QVBoxLayout(pageControl1_);
  column->setContentsMargins(1, 1, 1, 1);
  column->setSpacing(0);
  tabStrip_ = new QWidget(pageControl1_);
  tabStrip_->setObjectName("TabStrip");
  tabStrip_->setCursor(Qt::SizeAllCursor);
  tabStrip_->installEventFilter(this);
  column->addWidget(tabStrip_);
  pages_ = new QStackedWidget(pageControl1_);
  pages_->setFixedSize(kSheetWidth, kSheetHeight);
  pages_->setStyleSheet("QStackedWidget { background: white; }");
  column->addWidget(pages_);
  tabs_ = new QButtonGroup(this);
  tabs_->setExclusive(true);

  const auto& builtIn = builtInGallery();
  const int count = static_cast<int>(builtIn.size()) + 1;
  // Rounded up so that the tabs fit into the rows. With 9 tabs, (9 + 1) / 2 gives 5 a row, each
  // 300 / 5 = 60 wide, and tab 7 lands in column 2 of the second row, at (120, 24).
  const int perRow = (count + kTabRows - 1) / kTabRows;
  const int tabWidth = kSheetWidth / perRow;
  tabStrip_->setFixedSize(kSheetWidth, kTabRows * kTabHeight);
  for (int i = 0; i < count; ++i) {
    // kCustomTabIndex has to be the last index, count - 1: with another value the last pass would
    // read builtIn past its end.
    const bool custom = i == kCustomTabIndex;
    // Both branches yield a temporary GalleryTab, which the reference keeps alive until the end of
    // this pass.
    const auto& tab = custom ? GalleryTab{kCustomTabObject, kCustomTabCaption, {}}
                             : builtIn[static_cast<size_t>(i)];
    auto* b = new QToolButton(tabStrip_);
    b->setText(QString::fromUtf8(tab.caption));
    b->setCheckable(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry((i % perRow) * tabWidth, (i / perRow) * kTabHeight, tabWidth, kTabHeight);
    // A press on a tab goes to the button and not to the strip, so the buttons are watched as well
    // for a drag that starts on them.
    b->installEventFilter(this);
    // The button id, the page index and the index into built_ are one number; showTab uses it for
    // all three.
    tabs_->addButton(b, i);
    auto* page = new QWidget(pages_);
    page->setObjectName(QString::fromUtf8(tab.objectName));
    pages_->addWidget(page);
  }
  built_.assign(static_cast<size_t>(count), false);
  // idClicked comes from clicks and not from setChecked, so showTab can check a button without
  // coming back here, and a tab chosen by code is not reported to the hook.
  connect(tabs_, &QButtonGroup::idClicked, this, [this](int id) {
    showTab(id);
    if (hooks_.tabChanged) hooks_.tabChanged(id);
  });
  // Sized now, while still hidden, because the size panel and the first placement use these
  // measures.
  pageControl1_->adjustSize();
  pageControl1_->hide();
}

void SubjectGallery::buildSizePanel() {
  panel1_ = new QFrame(canvas_);
  panel1_->setObjectName("Panel1");
  panel1_->setAutoFillBackground(true);
  panel1_->setAttribute(Qt::WA_NoMousePropagation);
  panel1_->setStyleSheet("#Panel1 { background: #FFF8DC; border: 1px solid #808080; }");
  panel1_->setCursor(Qt::SizeAllCursor);
  panel1_->installEventFilter(this);
  auto* column = new QVBoxLayout(panel1_);
  column->setContentsMargins(6, 4, 6, 4);
  column->setSpacing(2);
  auto* row = new QHBoxLayout;
  sizes_ = new QButtonGroup(this);
  for (int i = 0; i < 5; ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(kStampSizeCaptions[i]), panel1_);
    r->setObjectName(QString("RadioButton%1").arg(i + 1));
    r->setFocusPolicy(Qt::NoFocus);
    r->setCursor(Qt::ArrowCursor);
    // The id is the number that stampSize casts to StampSize, so the captions must be in the order
    // of that enum.
    sizes_->addButton(r, i);
    row->addWidget(r);
  }
  sizes_->button(static_cast<int>(kDefaultStampSize))->setChecked(true);
  auto* close = new QToolButton(panel1_);
  close->setObjectName("SpeedButton3");
  close->setText("关闭");
  close->setFocusPolicy(Qt::NoFocus);
  close->setCursor(Qt::ArrowCursor);
  connect(close, &QToolButton::clicked, this, &SubjectGallery::hide);
  row->addStretch();
  row->addWidget(close);
  column->addLayout(row);
  for (const char* text : {"提示：请拖动元件到合适位置", "拖动此处或标题栏可移动本面板。"}) {
    auto* l = new QLabel(QString::fromUtf8(text), panel1_);
    l->setStyleSheet("color: #404040;");
    l->installEventFilter(this);
    column->addWidget(l);
  }
  panel1_->setFixedWidth(pageControl1_->width());
  panel1_->adjustSize();
  panel1_->hide();
}

void SubjectGallery::buildBuiltInTab(int index) {
  const GalleryTab& tab = builtInGallery()[static_cast<size_t>(index)];
  QWidget* page = pages_->widget(index);
  int i = 0;
  for (const GalleryPicture& pic : tab.pictures) {
    auto* cell = new ComponentCell(page, *this, QString::fromUtf8(pic.name));
    cell->setObjectName(QString("%1_%2").arg(tab.objectName).arg(i));
    cell->setBuiltIn(galleryResource(pic.resource), settings_.pictureScale);
    // Six cells to a row: picture 7 goes to column 1 of row 1, one kCellStep right of and below
    // the first cell.
    cell->move(5 + (i % 6) * kCellStep + 2, 5 + (i / 6) * kCellStep);
    // A child added to a parent that is already visible stays hidden until it is shown itself.
    cell->show();
    ++i;
  }
}

// Makes the fixed parts of the tab, once; the headings and cells come later from fillCustomTab.
void SubjectGallery::buildCustomTab() {
  QWidget* page = pages_->widget(kCustomTabIndex);
  comboBox2_ = new QComboBox(page);
  comboBox2_->setObjectName("ComboBox2");
  comboBox2_->setGeometry(5, 4, kScrollBoxWidth, 24);
  // activated comes from the user's choice and not from setCurrentIndex, so filling the box does
  // not scroll. Items and headingTops_ are filled in the same order, which makes i the heading's
  // index.
  connect(comboBox2_, &QComboBox::activated, this, [this](int i) {
    if (i >= 0 && static_cast<size_t>(i) < headingTops_.size()) {
      scrollBox5_->verticalScrollBar()->setValue(headingTops_[static_cast<size_t>(i)]);
    }
  });
  auto* edit = new QToolButton(page);
  edit->setObjectName("Button2");
  edit->setText("编辑修改自定义元件");
  edit->setGeometry(5, 31, kScrollBoxWidth, 24);
  connect(edit, &QToolButton::clicked, this, [this] {
    if (hooks_.editCustom) hooks_.editCustom();
  });
  scrollBox5_ = new QScrollArea(page);
  scrollBox5_->setObjectName("ScrollBox5");
  scrollBox5_->setGeometry(5, 58, kScrollBoxWidth, kSheetHeight - 62);
  scrollBox5_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scrollBox5_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The content keeps the size that fillCustomTab gives it, and its height sets the scroll range.
  scrollBox5_->setWidgetResizable(false);
  customContent_ = new QWidget;
  customContent_->resize(scrollBox5_->viewport()->width(), 10);
  scrollBox5_->setWidget(customContent_);
  // Made after the tab was first shown: shown by hand.
  for (QWidget* w : {static_cast<QWidget*>(comboBox2_), static_cast<QWidget*>(edit),
                     static_cast<QWidget*>(scrollBox5_)}) {
    w->show();
  }
}

void SubjectGallery::startCustomScan() {
  // Leaving the tab and coming back while a scan is running must not start a second one.
  if (customLoading_) return;
  customLoading_ = true;
  auto* wait = new QLabel("正在读取素材文件夹……", customContent_);
  wait->setObjectName("CustomWait");
  wait->move(6, 6);
  wait->adjustSize();
  wait->show();
  // Reading hundreds of pictures from a slow disk must not stop the canvas: the folder is read
  // on a worker and the cells are made here when it is done (if the canvas still exists).
  QPointer<SubjectGallery> self(this);
  const std::filesystem::path folder = settings_.materialFolder;
  // The worker uses its own copies and does not touch the gallery. self is tested in the queued
  // call, on the GUI thread where the gallery is also destroyed, so it cannot vanish between the
  // test and the fill. The result is shared so that copying the lambda does not copy the whole
  // scan.
  QThreadPool::globalInstance()->start([self, folder] {
    auto result = std::make_shared<CustomGallery>(scanCustomGallery(folder, {kCellSize, kCellSize}));
    QMetaObject::invokeMethod(qApp, [self, result] {
      if (self) self->fillCustomTab(*result);
    }, Qt::QueuedConnection);
  });
}

void SubjectGallery::fillCustomTab(const CustomGallery& g) {
  // Cleared before either way out, so that after an empty result showTab can start another scan.
  customLoading_ = false;
  // Removes the waiting text or the note of an earlier empty scan. Direct children are enough:
  // deleting one deletes what is inside it, and a recursive list would then hold pointers to
  // widgets already gone.
  qDeleteAll(customContent_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  headings_.clear();
  headingTops_.clear();
  comboBox2_->clear();
  const int clientWidth = scrollBox5_->viewport()->width();
  if (g.categories.empty()) {
    // Nothing to show: read again the next time the tab is shown.
    auto* none = new QLabel("素材文件夹中还没有类别。\n可以把选区保存为元件，\n或点“编辑修改自定义元件”放入图片。",
                            customContent_);
    none->move(6, 6);
    none->adjustSize();
    none->show();
    customContent_->resize(clientWidth, none->height() + 12);
    emit customGalleryBuilt();
    return;
  }
  QFont headingFont("Microsoft YaHei");
  headingFont.setPointSize(16);
  headingFont.setBold(true);
  // Measured from the font, because the layout needs the height before a label exists.
  const int headingHeight = QFontMetrics(headingFont).height() + 4;
  std::vector<int> counts;
  for (const auto& c : g.categories) counts.push_back(static_cast<int>(c.components.size()));
  // The layout is indexed below without a check, so it must hold one top for each category and one
  // position for each component, in the order of the counts.
  const CustomLayout layout = layoutCustomGallery(counts, kScrollBoxWidth, headingHeight);
  int number = 0;
  for (size_t i = 0; i < g.categories.size(); ++i) {
    const CustomCategory& c = g.categories[i];
    auto* heading = new QLabel(c.name, customContent_);
    heading->setObjectName(QString("celllabel%1").arg(i));
    heading->setFont(headingFont);
    heading->setStyleSheet("color: red; background: blue;");
    heading->setGeometry(0, layout.headingTops[i], clientWidth - 10, headingHeight);
    heading->show();
    headings_.push_back(heading);
    headingTops_.push_back(layout.headingTops[i]);
    comboBox2_->addItem(c.name);
    for (size_t k = 0; k < c.components.size(); ++k) {
      auto* cell = new ComponentCell(customContent_, *this, c.components[k].hint);
      // The number runs on across categories: with 3 components in the first, the second starts at
      // cellimage3.
      cell->setObjectName(QString("cellimage%1").arg(number++));
      cell->setFile(c.components[k].file, c.components[k].thumbnail);
      cell->move(layout.cells[i][k]);
      cell->show();
    }
  }
  int range = layout.range;
  // The note goes below the last row, and the range grows by its height so that it can be scrolled
  // into view.
  if (g.limitReached) {
    auto* more = new QLabel(QString("元件太多，只显示了前 %1 个。").arg(kMaxComponents), customContent_);
    more->move(4, range);
    more->adjustSize();
    more->show();
    range += more->height() + 4;
  }
  customContent_->resize(clientWidth, range);
  comboBox2_->setCurrentIndex(0);
  scrollBox5_->verticalScrollBar()->setValue(0);
  // From here on showTab starts no further scan, and the tab keeps what was read.
  customBuilt_ = true;
  emit customGalleryBuilt();
}

void SubjectGallery::showTab(int index) {
  // An index out of range, such as a stored -1, opens the first tab.
  if (index < 0 || index >= pages_->count()) index = 0;
  if (QAbstractButton* b = tabs_->button(index)) b->setChecked(true);
  pages_->setCurrentIndex(index);
  // A page is built once, but the custom scan is decided separately below because it may have to
  // be repeated. The page must come first: the scan puts its waiting text into customContent_.
  if (!built_[static_cast<size_t>(index)]) {
    built_[static_cast<size_t>(index)] = true;
    if (index == kCustomTabIndex) buildCustomTab();
    else buildBuiltInTab(index);
  }
  if (index == kCustomTabIndex && !customBuilt_) startCustomScan();
}

// Unlike showTab this does not check the index, which must belong to a tab. It builds the page but
// starts no scan, so the custom tab yields no cells until a scan begun by showTab has been filled
// in.
std::vector<QWidget*> SubjectGallery::cells(int tab) {
  if (!built_[static_cast<size_t>(tab)]) {
    built_[static_cast<size_t>(tab)] = true;
    if (tab == kCustomTabIndex) buildCustomTab();
    else buildBuiltInTab(tab);
  }
  std::vector<QWidget*> out;
  const QWidget* root = tab == kCustomTabIndex ? customContent_ : pages_->widget(tab);
  for (QObject* child : root->children()) {
    // ComponentCell has no Q_OBJECT macro, so qobject_cast cannot be used on it; the cast also
    // passes over headings and other labels.
    if (auto* c = dynamic_cast<ComponentCell*>(child)) out.push_back(c);
  }
  return out;
}

void SubjectGallery::toggle(int tab) {
  if (isShown()) {
    hide();
    return;
  }
  showTab(tab);
  if (hooks_.avoid) {
    // Opened where the toolbar does not cover it (both sit at the right edge); the stored top
    // stays, the gallery moves sideways.
    const QRect frame = hooks_.avoid();
    const QRect obstacle(canvas_->mapFromGlobal(frame.topLeft()), frame.size());
    // The height is taken from where the panel really is, since the gap above it is 1 or 2
    // depending on which part was last dragged. QRect::bottom() is the last row inside, hence the
    // + 1: a top of 100 and a bottom of 479 make 380.
    const QRect both(pageControl1_->pos(),
                     QSize(pageControl1_->width(), panel1_->geometry().bottom() + 1 - pageControl1_->y()));
    const QRect placed = placeClearOf(both, obstacle, canvas_->rect());
    if (placed != both) placeAt(placed.left(), placed.top());
  }
  // Both are raised so that they lie above the canvas's other children.
  pageControl1_->show();
  pageControl1_->raise();
  panel1_->show();
  panel1_->raise();
}

void SubjectGallery::hide() {
  pageControl1_->hide();
  panel1_->hide();
}

// isVisible is also false while the canvas itself is hidden, even if the gallery was left open.
bool SubjectGallery::isShown() const { return pageControl1_->isVisible(); }
int SubjectGallery::currentTab() const { return pages_->currentIndex(); }
void SubjectGallery::setCurrentTab(int index) { showTab(index); }

StampSize SubjectGallery::stampSize() const {
  // checkedId is -1 when no button is checked; that is read as the first size.
  return static_cast<StampSize>(std::max(0, sizes_->checkedId()));
}

void SubjectGallery::setStampSize(StampSize size) {
  // The size must be one of the five that have a button, as button() returns null for an unknown
  // id.
  sizes_->button(static_cast<int>(size))->setChecked(true);
}

// --- dragging a component ------------------------------------------------------------------------

void SubjectGallery::beginDrag(ComponentCell* cell, QPoint global) {
  // The picture is fetched before any drag state is set, so a file that cannot be read starts no
  // drag and at most gives a message.
  QString error;
  const ComponentPicture* picture = cell->picture(error);
  if (!picture) {
    if (!error.isEmpty() && hooks_.message) hooks_.message(error);
    return;
  }
  dragCell_ = cell;
  pressGlobal_ = global;
  const QSize size = dragSize(picture->ownSize(), stampSize());
  // The drag image is centred on the cell's top-left corner.
  const QPoint corner = cell->mapTo(canvas_, QPoint(0, 0));
  // A 200 by 100 picture from a cell at (1620, 100) starts at (1520, 50).
  dragStart_ = QRect(corner - QPoint(size.width() / 2, size.height() / 2), size);
  image000_->setPicture(picture);
  image000_->setGeometry(dragStart_);
  image000_->show();
  image000_->raise();
}

void SubjectGallery::dragTo(QPoint global) {
  if (!dragCell_) return;
  // Worked out from the start and the whole distance travelled, not step by step, so the image
  // keeps its offset to the pointer and errors do not add up.
  image000_->move(dragStart_.topLeft() + (global - pressGlobal_));
}

void SubjectGallery::endDrag(ComponentCell* cell, QPoint local) {
  // dragCell_ is a QPointer and turns null if the cell is deleted during the drag, and a release
  // from a cell that did not start the drag is ignored. The state is cleared next, so the hook at
  // the end runs with the drag over and the image hidden.
  if (!dragCell_ || dragCell_ != cell) return;
  dragCell_ = nullptr;
  const QRect drag = image000_->geometry();
  image000_->hide();
  image000_->setPicture(nullptr);
  // Released over its own cell: the drag is cancelled.
  if (local.x() > 0 && local.x() < cell->width() && local.y() > 0 && local.y() < cell->height()) return;
  QString error;
  const ComponentPicture* picture = cell->picture(error);
  if (picture && hooks_.dropped) hooks_.dropped(*picture, drag);
}

// --- moving the gallery and its size panel ------------------------------------------------------

QRect SubjectGallery::clampToCanvas(QRect r) const {
  const QRect area = canvas_->rect();
  // Right before left and bottom before top, so that the left and top edges win when the rectangle
  // is larger than the canvas: 300 wide on a canvas of 200, it is first moved to -100 and then to
  // 0. The size does not change.
  if (r.right() > area.right()) r.moveRight(area.right());
  if (r.left() < area.left()) r.moveLeft(area.left());
  if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
  if (r.top() < area.top()) r.moveTop(area.top());
  return r;
}

void SubjectGallery::placeAt(int left, int top) {
  // The gallery and its size panel stay on the screen together (a stored top may be anywhere).
  QRect both(left, top, pageControl1_->width(), pageControl1_->height() + 1 + panel1_->height());
  // Clamped as one rectangle: a stored top of 5000 on a canvas 1080 high, with a pair 500 high,
  // becomes 580.
  both = clampToCanvas(both);
  pageControl1_->move(both.topLeft());
  panel1_->move(both.left(), both.top() + pageControl1_->height() + 1);
}

void SubjectGallery::placeSizePanelAt(QPoint topLeft) {
  // Here the panel leads: the gallery is placed from the panel's clamped position and not from the
  // pointer, so the two stay together when the panel stops at an edge.
  QRect panel = clampToCanvas(QRect(topLeft, panel1_->size()));
  panel1_->move(panel.topLeft());
  pageControl1_->move(panel.left(), panel.top() - pageControl1_->height() - 2);
}

bool SubjectGallery::eventFilter(QObject* watched, QEvent* event) {
  // The strip and its tabs act as one handle, the panel and its labels as the other. The size
  // buttons and the close button are not watched and work as usual.
  const bool strip = watched == tabStrip_ || (qobject_cast<QToolButton*>(watched) &&
                                              static_cast<QWidget*>(watched)->parentWidget() == tabStrip_);
  const bool panel = watched == panel1_ || (qobject_cast<QLabel*>(watched) &&
                                            static_cast<QWidget*>(watched)->parentWidget() == panel1_);
  if (!strip && !panel) return false;
  auto* me = dynamic_cast<QMouseEvent*>(event);
  if (!me) return false;
  // Screen coordinates are needed, because the watched widget moves with the drag and its local
  // coordinates shift under the pointer.
  const QPoint global = me->globalPosition().toPoint();
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (me->button() != Qt::LeftButton) return false;
      moving_ = true;
      moved_ = false;
      movePress_ = global;
      moveOrigin_ = strip ? pageControl1_->pos() : panel1_->pos();
      return false;  // a press on a tab still chooses it
    case QEvent::MouseMove:
      if (!moving_ || !(me->buttons() & Qt::LeftButton)) return false;
      // A small tremor is still a click: with a start distance of 10, a move of 4 across and 5
      // down counts 9 and is ignored. Once passed, moved_ stays set, so the frame also follows the
      // pointer back to where it was pressed.
      if (!moved_ && (global - movePress_).manhattanLength() < QApplication::startDragDistance()) return false;
      moved_ = true;
      if (strip) {
        const QRect r = clampToCanvas(QRect(moveOrigin_ + (global - movePress_), pageControl1_->size()));
        pageControl1_->move(r.topLeft());
        panel1_->move(r.left(), r.top() + pageControl1_->height() + 1);
      } else {
        placeSizePanelAt(moveOrigin_ + (global - movePress_));
      }
      return true;
    case QEvent::MouseButtonRelease:
      if (!moving_) return false;
      moving_ = false;
      // Reported once, on release, with the clamped top; a drag by the size panel is not reported.
      if (moved_ && strip && hooks_.moved) hooks_.moved(pageControl1_->y());
      if (moved_) {
        // A drag by a tab does not also choose that tab.
        if (auto* b = qobject_cast<QToolButton*>(watched)) b->setDown(false);
        // The button saw the press but does not see this release, so it gives no click; without
        // setDown(false) it would go on looking pressed.
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace pointer
