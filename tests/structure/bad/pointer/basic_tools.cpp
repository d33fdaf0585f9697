/*
 * Branches on numeric tool codes; a press with code 44 returns early.
 */
namespace pointer {
bool keepsWidth(int code) { return code != 1002; }
void Tool::press() {
  if (code_ == 44) return;
  switch (code_) {
    case 7: break;
  }
}
}  // namespace pointer
