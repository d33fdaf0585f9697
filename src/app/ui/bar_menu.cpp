/*
 * Builds the bar's pop-up menu once, then keeps it current. Clicks go to the bar, the platform or
 * a subsystem's callback. The subsystems' check marks and visibility are asked for again through
 * their callbacks whenever the menu is about to show, while the marks of the bar's own two
 * switches are set from outside.
 */
#include "app/ui/bar_menu.h"

#include <QActionGroup>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>

#include "app/bar_rules.h"
#include "app/ui/bar_window.h"
#include "common/data_files.h"
#include "qtcommon/utf8_text.h"

namespace app {

// Entries appear in the order they are added, so the two calls for subsystem commands fix where
// those land. Their `checked` and `visible` callbacks already run in here and must be ready by
// then.
BarMenu::BarMenu(TForm1& bar, session::Context& ctx, session::Prompts& prompts,
                 const session::Subsystems& subsystems)
    : bar_(bar), ctx_(ctx), prompts_(prompts), subsystems_(subsystems), menu_(new QMenu(&bar)) {
  menu_->setObjectName("barMenu");
  QObject::connect(menu_, &QMenu::aboutToShow, menu_, [this] { updateCheckMarks(); });
  addLookMenu();
  menu_->addAction("设置...", &bar_, [this] { bar_.openSettings(); });
  addSubsystemCommands(session::MenuPlace::AfterSettings);

  // A click flips the mark by itself first; the bar then sets it from the window's real state
  // through setOnTop.
  onTop_ = menu_->addAction("总在最前", &bar_, [this] { bar_.toggleOnTop(); });
  onTop_->setCheckable(true);
  onTop_->setChecked(true);
  autoHide_ = menu_->addAction("自动隐藏", &bar_, [this] { bar_.toggleAutoHide(); });
  autoHide_->setCheckable(true);
  menu_->addAction("显示桌面", &bar_, [this] { ctx_.platform.toggleDesktop(); });
  addSubsystemCommands(session::MenuPlace::AfterShowDesktop);
  menu_->addAction("关闭屏幕", &bar_, [this] { ctx_.platform.monitorOff(); });

  // A hidden chain of region and school menus that ends in the class timetable view.
  QMenu* chain = menu_->addMenu("课程表");
  chain->menuAction()->setVisible(false);
  chain->addMenu("本地区")->addMenu("本校")->addAction("课程表", &bar_,
                                                     [this] { bar_.showClassTimetable(); });
  addHelpMenu();
  menu_->addAction("退出", &bar_, [this] { bar_.close(); });
}

void BarMenu::addLookMenu() {
  QMenu* look = menu_->addMenu("外观");
  // Hidden commands that open the editors (the settings dialog reaches them too).
  look->addAction("设置班级及学生...", &bar_, [this] { bar_.openClassSettings(); })->setVisible(false);
  look->addAction("设置课程表...", &bar_, [this] { bar_.openLessonPlanEditor(); })->setVisible(false);
  look->addAction("设置时间表...", &bar_, [this] { bar_.openTimetableEditor(); })->setVisible(false);
  QMenu* sizes = look->addMenu("字体大小");
  auto* fontGroup = new QActionGroup(menu_);
  const char* sizeNames[] = {"很小", "小", "中", "大", "很大"};
  // `sizeNames` has five entries, so `kFontSizes` may not have more. The mark starts on index 2,
  // "中"; the group is exclusive, so picking another size clears it.
  for (size_t i = 0; i < kFontSizes.size(); ++i) {
    QAction* a = sizes->addAction(sizeNames[i]);
    a->setCheckable(true);
    a->setChecked(i == 2);
    fontGroup->addAction(a);
    // Copied out so that the lambda holds the number itself and not the loop index.
    const int points = kFontSizes[i];
    QObject::connect(a, &QAction::triggered, &bar_, [this, points] { bar_.setFontSize(points); });
  }
  sizes->addAction("更多...", &bar_, [this] { bar_.openSettings(); });
  QMenu* schemes = look->addMenu("配色方案");
  schemes->addAction("黑白", &bar_, [this] { bar_.applyFixedScheme(FixedScheme::BlackWhite); });
  schemes->addAction("白黑", &bar_, [this] { bar_.applyFixedScheme(FixedScheme::WhiteBlack); });
  schemes->addAction("红黑", &bar_, [this] { bar_.applyFixedScheme(FixedScheme::RedBlack); });
  schemes->addAction("更多方案...", &bar_, [this] { bar_.openSettings(); });
  // A command that carries a check mark: each click gives new colours and the mark stays.
  QAction* autoScheme = schemes->addAction("自动");
  autoScheme->setCheckable(true);
  autoScheme->setChecked(true);
  QObject::connect(autoScheme, &QAction::triggered, &bar_, [this, autoScheme] {
    // The click has just toggled the mark off, so it is set again. setChecked does not emit
    // `triggered`, so this cannot call itself.
    autoScheme->setChecked(true);
    bar_.applyRandomScheme();
  });
  schemes->setDefaultAction(autoScheme);
  QMenu* positions = look->addMenu("位置");
  auto* positionGroup = new QActionGroup(menu_);
  const std::pair<const char*, BarPosition> places[] = {{"左上", BarPosition::LeftTop},
                                                        {"中上", BarPosition::CentreTop},
                                                        {"右上", BarPosition::RightTop}};
  for (const auto& [name, pos] : places) {
    QAction* a = positions->addAction(name);
    a->setCheckable(true);
    a->setChecked(pos == BarPosition::CentreTop);
    positionGroup->addAction(a);
    // The init-capture copies the position, as `pos` is a structured binding that refers to the
    // local array.
    QObject::connect(a, &QAction::triggered, &bar_, [this, pos = pos] { bar_.placeBar(pos); });
  }
}

// Adds the commands meant for one place, in subsystem order and then in each one's own order.
// Commands naming the same submenu share it within one call; the same name at another place gets a
// second submenu, because the map is local.
void BarMenu::addSubsystemCommands(session::MenuPlace place) {
  std::map<QString, QMenu*> submenus;
  for (const session::Subsystem& sub : subsystems_) {
    for (const session::MenuCommand& c : sub.commands) {
      if (c.place != place) continue;
      QMenu* target = menu_;
      if (!c.submenu.isEmpty()) {
        // A reference into the map: a new name yields a null pointer, and the assignment below
        // stores the created menu for the next command.
        QMenu*& submenu = submenus[c.submenu];
        if (!submenu) submenu = menu_->addMenu(c.submenu);
        target = submenu;
      }
      QAction* a = target->addAction(c.caption);
      a->setObjectName(c.objectName);
      if (c.checked) {
        a->setCheckable(true);
        a->setChecked(c.checked());
        // The callback is kept beside its action so that updateCheckMarks can ask again.
        checkMarks_.emplace_back(a, c.checked);
      }
      // After the click the mark says what the command did, not what the click toggled.
      if (c.triggered) {
        QObject::connect(a, &QAction::triggered, &bar_, [this, f = c.triggered] {
          f();
          updateCheckMarks();
        });
      }
      if (c.visible) {
        // Tied to the top menu even for an entry in a submenu, so it is settled before that
        // submenu can open. The action is the context object, which ends the connection when it is
        // destroyed.
        QObject::connect(menu_, &QMenu::aboutToShow, a,
                         [a, visible = c.visible] { a->setVisible(visible()); });
        a->setVisible(c.visible());
      }
    }
  }
}

// setChecked emits `toggled` but not `triggered`, so refreshing the marks runs no command.
void BarMenu::updateCheckMarks() {
  for (const auto& [action, checked] : checkMarks_) action->setChecked(checked());
}

void BarMenu::addHelpMenu() {
  QMenu* help = menu_->addMenu("帮助\\升级\\版权信息");
  help->addAction("使用帮助...", &bar_, [this] { showHelp(); });
  help->addAction("关于...", &bar_, [this] {
    QMessageBox::about(&bar_, "关于", "晴川讲台通\n教师的讲台助手：课时提醒、课堂点名、电子教鞭。");
  });
  help->addAction("升级", &bar_, [this] { bar_.updateFromDisk(); });
}

void BarMenu::showHelp() {
  QDialog dialog(&bar_);
  dialog.setWindowTitle("使用帮助");
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel("点击讲台通的时间条打开菜单；拖动时间条可以移动它。", &dialog));
  auto* button = new QPushButton("使用教程", &dialog);
  layout->addWidget(button);
  QObject::connect(button, &QPushButton::clicked, &dialog, [this, &dialog] {
    const std::string pdf = ctx_.fileUtf8(common::files::kHelpDocument);
    // A missing file short-circuits the test and openPath is not tried; both failures show the
    // same message.
    if (!QFileInfo::exists(qtcommon::qs(pdf)) || !ctx_.platform.openPath(pdf).ok) {
      prompts_.message(&dialog, "无法打开 讲台通使用说明.pdf，请检查文件是清洁存在!", "使用帮助");
    }
  });
  // The dialog is on the stack and owns its label, button and layout, so they all go when this
  // method returns.
  prompts_.exec(dialog);
}

}  // namespace app
