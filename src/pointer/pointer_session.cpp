/*
 * Applies commands to the stored pen and tool, then emits `changed` with the kind of change. The
 * value is stored before the signal goes out, so a slot that reads the session back finds the new
 * one; the signal is sent even when the value is the same as before. The swatch and the colour
 * keys both go through chooseColour().
 */
#include "pointer/pointer_session.h"

#include "pointer/canvas_model.h"

namespace pointer {

const PenSettings& PointerSession::toolPen() {
  // Worked out again at each call into one member, so a reference returned earlier shows the
  // newest result, not a snapshot.
  toolPen_ = penForTool(pen_, tool_);
  return toolPen_;
}

int PointerSession::width() const {
  return usesHighlighterWidth(tool_) ? pen_.highlighterWidth : pen_.linewidth;
}

void PointerSession::chooseColour(common::Color colour) {
  pen_.linecolor = colour;
  if (canvas_) canvas_->selection().curcolor2 = colour;
  emit changed(PointerChange::Colour);
}

void PointerSession::nextSwatchColour() {
  const common::Color colour = swatchColor(ncolor_);
  ncolor_ = nextSwatchIndex(ncolor_);
  chooseColour(colour);
}

bool PointerSession::colourKey(QChar key) {
  const std::optional<ColourKey> k = colourForKey(key);
  if (!k) return false;
  ncolor_ = k->ncolor;
  chooseColour(k->color);
  return true;
}

void PointerSession::setWidth(int width) {
  widthForTool(pen_, tool_) = width;
  emit changed(PointerChange::Width);
}

void PointerSession::setLineStyle(LineStyle style) { changePen(&PenSettings::mylinestyle, style); }
void PointerSession::setMixMode(MixMode mode) { changePen(&PenSettings::penmode, mode); }
void PointerSession::setBrush(Qt::BrushStyle brush) { changePen(&PenSettings::mybrushstyle, brush); }
void PointerSession::setAngleSnap(bool on) { changePen(&PenSettings::angleSnap, on); }
void PointerSession::setHints(bool on) { changePen(&PenSettings::fhint, on); }
void PointerSession::setSmoothInk(bool on) { changePen(&PenSettings::smoothInk, on); }

void PointerSession::toggleDrawState() {
  pen_.fdraw = !pen_.fdraw;
  emit changed(PointerChange::DrawState);
}

void PointerSession::selectTool(int code) {
  tool_ = code;
  emit changed(PointerChange::Tool);
}

}  // namespace pointer
