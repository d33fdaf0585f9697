// The blank blackboard and whiteboard: vector pictures stretched to the whole screen, so that
// they are as sharp on a 4K screen as on a small one.
#include <QPainter>
#include <QSvgRenderer>

#include "pointer/board_pages.h"

namespace pointer {

QImage boardSurface(Board b, QSize size) {
  QImage out(size, QImage::Format_RGB32);
  out.fill(b == Board::Black ? QColor(0x1E, 0x3A, 0x2C) : QColor(Qt::white));
  QSvgRenderer renderer(QString(b == Board::Black ? ":/pointer/art/blackboard.svg"
                                                  : ":/pointer/art/whiteboard.svg"));
  if (!renderer.isValid() || size.isEmpty()) return out;
  renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
  QPainter p(&out);
  p.setRenderHint(QPainter::Antialiasing, true);
  renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
  return out;
}

}  // namespace pointer
