#pragma once
// A canvas on a plain white picture, driven as the canvas window drives it.
#include <QImage>

#include "pointer/canvas_model.h"
#include "pointer/tile_history.h"

namespace pointer_test {

inline QImage whitePicture(int w = 400, int h = 300) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

struct Canvas {
  explicit Canvas(QImage capture = whitePicture()) : model(capture, history) {
    model.recordShown();
    model.clearAll();
    // The tools' geometry is checked pixel by pixel in the sharp look (smooth ink has tests of
    // its own).
    pen.smoothInk = false;
  }
  pointer::TileHistory history;
  pointer::CanvasModel model;
  pointer::PenSettings pen;

  void drag(int code, QPoint a, QPoint b) {
    model.setTool(code);
    model.press(a, pen);
    model.move((a + b) / 2, pen);
    model.move(b, pen);
    model.release(b, pen);
  }
  QRgb at(int x, int y) const { return model.picture().pixel(x, y) & 0xFFFFFF; }
};

constexpr QRgb kWhiteRgb = 0xFFFFFF;
constexpr QRgb kRedRgb = 0xFF0000;

}  // namespace pointer_test
