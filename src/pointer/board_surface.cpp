// The blank blackboard and whiteboard: vector pictures stretched to the whole screen, so that
// they are as sharp on a 4K screen as on a small one.
#include <QPainter>

#include "pointer/board_pages.h"
#include "pointer/vector_art.h"

namespace pointer {

QImage boardSurface(Board b, QSize size) {
  QImage out(size, QImage::Format_RGB32);
  out.fill(b == Board::Black ? QColor(0x1E, 0x3A, 0x2C) : QColor(Qt::white));
  const VectorArt art = VectorArt::load(b == Board::Black ? QStringLiteral(":/pointer/art/blackboard.svg")
                                                          : QStringLiteral(":/pointer/art/whiteboard.svg"));
  if (art.isNull() || size.isEmpty()) return out;
  QPainter p(&out);
  art.paint(p, QRectF(QPointF(0, 0), QSizeF(size)));
  return out;
}

}  // namespace pointer
