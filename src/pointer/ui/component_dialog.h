#pragma once
// TForm18: "保存为元件", the dialog that saves a selection of the canvas as a component of the
// custom gallery: choose or create a category, transparent background (BMP) or not (JPEG).
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <vector>

#include "common/date_time.h"
#include "session/ui/prompts.h"

namespace pointer {

class TForm18 : public QDialog {
 public:
  // `materialFolder` is 素材 beside the program; it need not exist yet.
  TForm18(const QImage& picture, std::filesystem::path materialFolder,
          std::function<common::DateTime()> now, session::Prompts& prompts, QWidget* parent = nullptr);

  QComboBox* categoryBox() const { return comboBox1_; }
  QCheckBox* transparentBox() const { return checkBox1_; }
  QPushButton* okButton() const { return button1_; }
  QPushButton* cancelButton() const { return button2_; }
  QPushButton* newCategoryButton() const { return button3_; }
  // The file written by the last successful save.
  const std::filesystem::path& savedFile() const { return saved_; }

  void Button1Click();  // 确定
  void Button3Click();  // 创建新的类别

 private:
  QImage picture_;  // the hidden image control's picture
  std::filesystem::path material_;
  std::function<common::DateTime()> now_;
  session::Prompts& prompts_;
  std::vector<std::filesystem::path> folders_;  // the category box's folders, in its order
  std::filesystem::path saved_;
  QComboBox* comboBox1_ = nullptr;
  QCheckBox* checkBox1_ = nullptr;
  QPushButton* button1_ = nullptr;
  QPushButton* button2_ = nullptr;
  QPushButton* button3_ = nullptr;

  void fillCategories();
};

// Opens TForm18 for `picture` (modal, through the prompts) and saves the component there.
void saveAsComponent(QWidget* parent, const QImage& picture, const std::filesystem::path& materialFolder,
                     const std::function<common::DateTime()>& now, session::Prompts& prompts);

}  // namespace pointer
