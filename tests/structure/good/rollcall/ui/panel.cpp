#include "rollcall/ui/panel.h"

namespace rollcall {
// The class list is the roll call's own file.
void Panel::save() { classes_.writeString(cname, "1", "王小明"); }
void Panel::load() { fair_ = state_.settings().fairround; }
}  // namespace rollcall
