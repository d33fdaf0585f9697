#pragma once
// The bar sees one DockedWindows; the roll-call panel and the pointer toolbar each implement
// their half. This joins the two halves, each question going to the window it concerns.
#include "app/app_context.h"

namespace app {

class DockedPair final : public DockedWindows {
 public:
  DockedPair(DockedWindows& rollCall, DockedWindows& pointer)
      : rollCall_(rollCall), pointer_(pointer) {}

  bool hasRollCall() const override { return rollCall_.hasRollCall(); }
  void openRollCallDocked(bool setOpacity80) override {
    rollCall_.openRollCallDocked(setOpacity80);
  }
  void openRollCallFromMenu(bool inLesson) override { rollCall_.openRollCallFromMenu(inLesson); }
  void closeRollCall() override { rollCall_.closeRollCall(); }
  bool rollCallDocked() const override { return rollCall_.rollCallDocked(); }

  bool hasPointer() const override { return pointer_.hasPointer(); }
  void openPointerDocked() override { pointer_.openPointerDocked(); }
  void openPointer() override { pointer_.openPointer(); }
  void closePointer() override { pointer_.closePointer(); }
  bool pointerDocked() const override { return pointer_.pointerDocked(); }
  bool pointerChecked() const override { return pointer_.pointerChecked(); }

 private:
  DockedWindows& rollCall_;
  DockedWindows& pointer_;
};

}  // namespace app
