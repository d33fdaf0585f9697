// The one place that names tool codes.
namespace pointer {
bool isHighlighter(int code) { return code == 1002 || code == 1003; }
int family(int code) {
  switch (code) {
    case 44: return 1;
    default: return 0;
  }
}
}  // namespace pointer
