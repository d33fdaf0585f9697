// Another program's full-screen top-most window, as a slide show or a whiteboard program makes
// one: covers the primary screen in magenta, takes the foreground, and closes itself after the
// number of seconds given as its argument (default 10). The Wine end-to-end test starts it
// beside classbell.exe and looks whether the bar is still seen above it.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cwchar>

namespace {

constexpr UINT_PTR kCloseTimer = 1;

LRESULT CALLBACK coverProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_TIMER:
      if (wp == kCloseTimer) DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const long seconds = argc > 1 ? std::wcstol(argv[1], nullptr, 10) : 10;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW wc{};
  wc.lpfnWndProc = coverProc;
  wc.hInstance = instance;
  wc.hbrBackground = CreateSolidBrush(RGB(255, 0, 255));
  wc.lpszClassName = L"JtTopmostCover";
  if (!RegisterClassW(&wc)) return 1;
  const HWND hwnd = CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"jt topmost cover", WS_POPUP,
                                    0, 0, GetSystemMetrics(SM_CXSCREEN),
                                    GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, instance,
                                    nullptr);
  if (!hwnd) return 1;
  ShowWindow(hwnd, SW_SHOW);
  SetForegroundWindow(hwnd);
  SetTimer(hwnd, kCloseTimer, static_cast<UINT>(seconds > 0 ? seconds : 10) * 1000, nullptr);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
