/*
 * Supplies the tables, arithmetic and drawing behind the gallery's components. A resource name
 * from the table becomes a path through galleryResource, and ComponentPicture::vector reads that
 * path; a bitmap component starts from an image already in memory. The component's own size goes
 * through dragSize to give the size of the drag image, and stampTarget turns the place where that
 * image was dropped into picture pixels. That rectangle suits paint, which stretches the component
 * into its target, while render makes a separate image. A component that could not be loaded stays
 * null and paints nothing.
 */
#include "pointer/gallery.h"

#include <QFile>
#include <QSvgRenderer>
#include <cmath>

#include "pointer/geometry.h"

namespace pointer {

// The table is built at the first call and lives until the program ends, so the reference and the
// pointers in it stay valid. A tab's place in the list is its index. Neither field identifies a
// cell: "试管" names several pictures, and lab/test_tube stands under both TabSheet7 and TabSheet2.
const std::vector<GalleryTab>& builtInGallery() {
  static const std::vector<GalleryTab> tabs = {
      {"TabSheet3", "电磁学",
       {{"em/power_symbol", "电源"},        {"em/power_supply", "电源"},
        {"em/switch_open", "开关"},         {"em/switch_closed", "开关"},
        {"em/knife_switch", "开关"},        {"em/lamp_symbol", "灯泡"},
        {"em/bulb", "灯泡"},                {"em/bell_symbol", "电铃"},
        {"em/bell", "电铃"},                {"em/rheostat_symbol", "滑动变阻器"},
        {"em/rheostat_three", "滑动变阻器"}, {"em/rheostat", "滑动变阻器"},
        {"em/resistor_symbol", "电阻"},     {"em/resistor_vertical", "电阻"},
        {"em/resistor", "电阻"},            {"em/motor_symbol", "电动机"},
        {"em/motor", "电动机"},             {"em/voltmeter_symbol", "电压表"},
        {"em/voltmeter", "电压表"},         {"em/ammeter_symbol", "电流表"},
        {"em/ammeter", "电流表"},           {"em/accumulator", "蓄电池"},
        {"em/cell_symbol", "干电池"},       {"em/dry_cell", "干电池"},
        {"em/resistance_box", "电阻箱"},    {"em/horseshoe_magnet", "蹄形磁铁"},
        {"em/solenoid", "螺线管"},          {"em/bar_magnet", "条形磁铁"},
        {"em/needle", "小磁针"},            {"em/compass", "小磁针"},
        {"em/series_circuit", "串联电路"},  {"em/galvanometer", "灵敏电流计"},
        {"em/diode", "二极管"},             {"em/parallel_circuit", "并联电路"},
        {"em/voltammetry", "伏安法测电阻电路"}}},
      {"TabSheet1", "力学",
       {{"mech/block", "木块"},                 {"mech/incline", "斜面"},
        {"mech/block_on_incline", "斜面上的木块"}, {"mech/cart", "小车"},
        {"mech/board_pulley", "带滑轮的长木板"},  {"mech/fixed_pulley", "定滑轮"},
        {"mech/movable_pulley", "动滑轮"},       {"mech/pulley_block", "滑轮组"},
        {"mech/spring", "弹簧"},                 {"mech/hanging_spring", "悬挂的弹簧"},
        {"mech/spring_oscillator", "弹簧振子"},  {"mech/spring_scale", "弹簧测力计"},
        {"mech/hook_weight", "钩码"},            {"mech/weights", "砝码"},
        {"mech/lever", "杠杆"},                  {"mech/crowbar", "撬棒"},
        {"mech/balance", "天平"},                {"mech/stopwatch", "秒表"},
        {"mech/pendulum", "单摆"},               {"mech/ball", "小球"},
        {"mech/cylinder", "圆柱体"},             {"mech/wall", "墙面"},
        {"mech/ceiling", "天花板"},              {"mech/ground", "地面"},
        {"mech/ticker_timer", "打点计时器"},     {"mech/paper_tape", "纸带"},
        {"mech/ruler", "刻度尺"},                {"mech/forces", "受力示意图"},
        {"mech/wheel_axle", "轮轴"},             {"mech/pressure_gauge", "压强计"},
        {"mech/connected_vessels", "连通器"},    {"mech/floating_block", "浮在水中的木块"}}},
      {"TabSheet8", "热学",
       {{"lab/thermometer", "温度计"},
        {"lab/alcohol_lamp", "酒精灯"},
        {"heat/heating_beaker", "烧杯加热"},
        {"heat/clinical_thermometer", "体温计"}}},
      {"TabSheet4", "光学",
       {{"optics/convex_lens", "凸透镜"},
        {"optics/concave_lens", "凹透镜"},
        {"optics/plane_mirror", "平面镜"},
        {"optics/concave_mirror", "凹面镜"},
        {"optics/convex_mirror", "凸面镜"},
        {"optics/prism", "三棱镜"},
        {"optics/ray", "光线"},
        {"optics/candle", "蜡烛"}}},
      {"TabSheet7", "数学",
       {{"math/set_square", "三角板"},
        {"math/compasses", "圆规"},
        {"lab/test_tube", "试管"},
        {"lab/test_tube_liquid", "试管"},
        {"lab/test_tube_stopper", "试管"},
        {"lab/test_tube_tilted", "试管"},
        {"lab/test_tube_rack", "试管"},
        {"lab/wide_mouth_bottle", "广口瓶"}}},
      {"TabSheet2", "化学",
       {{"lab/test_tube", "试管"},           {"lab/test_tube_liquid", "试管"},
        {"lab/test_tube_stopper", "试管"},   {"lab/water_trough", "水槽"},
        {"lab/flat_flask", "平底烧瓶"},      {"lab/round_flask", "圆底烧瓶"},
        {"lab/beaker", "烧杯"},              {"lab/thermometer", "温度计"},
        {"lab/iron_stand", "铁架台"},        {"lab/measuring_cylinder", "量筒"},
        {"lab/wide_mouth_bottle", "广口瓶"}, {"lab/periodic_table", "元素周期表"},
        {"lab/conical_flask", "锥形瓶"},     {"lab/funnel", "漏斗"},
        {"lab/separatory_funnel", "分液漏斗"}, {"lab/thistle_funnel", "长颈漏斗"},
        {"lab/alcohol_lamp", "酒精灯"},      {"lab/dropper", "胶头滴管"},
        {"lab/glass_rod", "玻璃棒"},         {"lab/tube_holder", "试管夹"},
        {"lab/evaporating_dish", "蒸发皿"},  {"lab/gas_jar", "集气瓶"},
        {"lab/delivery_tube", "导管"}}},
      {"TabSheet6", "生物", {{"bio/test_tube_sample", "试管"}}},
  };
  return tabs;
}

QString galleryResource(const char* resource) {
  return QStringLiteral(":/pointer/art/%1.svg").arg(QString::fromUtf8(resource));
}

double stampFactor(StampSize size) {
  switch (size) {
    case StampSize::VerySmall: return 0.5;
    case StampSize::Small: return 0.8;
    case StampSize::Medium: return 1.0;
    case StampSize::Large: return 1.5;
    case StampSize::VeryLarge: return 2.0;
  }
  // Reached only by a value outside the enumeration, for instance one cast from an integer; it
  // then counts as medium.
  return 1.0;
}

// Width and height are rounded separately, so proportions can shift by a fraction of a pixel. A
// 100 × 60 picture at Large gives 150 × 90.
QSize dragSize(QSize own, StampSize size) {
  const double f = stampFactor(size);
  return {roundi(own.width() * f), roundi(own.height() * f)};
}

// With a 960 × 540 view at (100, 50) showing a 1920 × 1080 picture, both ratios are 0.5. A 150 ×
// 90 drag image at (200, 100) has the offset (100, 50) and lands at (200, 100) with size 300 ×
// 180. The result is not clipped, so a drop partly left of or above the view gives negative
// coordinates. An empty view or picture gives a null rectangle, which also keeps the divisions
// below away from zero.
QRect stampTarget(const QRect& drag, const QRect& view, QSize pictureSize) {
  if (pictureSize.isEmpty() || view.isEmpty()) return {};
  // View pixels per picture pixel, worked out for this drop alone.
  const double rx = double(view.width()) / pictureSize.width();
  const double ry = double(view.height()) / pictureSize.height();
  const double dx = drag.left() - view.left();
  const double dy = drag.top() - view.top();
  const int left = roundi(dx / rx), top = roundi(dy / ry);
  // The far edges are rounded, not the size, so drag images that touch also touch in the picture.
  // At 1.5 view pixels per picture pixel, offset 2 and width 2 give edges 1 and 3, hence width 2,
  // though 2 / 1.5 alone would round to 1.
  const int right = roundi(dx / rx + drag.width() / rx);
  const int bottom = roundi(dy / ry + drag.height() / ry);
  return QRect(left, top, right - left, bottom - top);
}

// The match is exact and covers the whole image, not just the area joined to the corner: a spot of
// the same colour inside the figure turns transparent too. The caller's image stays as it was.
QImage leaveOutCornerColour(const QImage& image) {
  // This format holds one QRgb per pixel, which the cast of the scan line below relies on.
  QImage out = image.convertToFormat(QImage::Format_ARGB32);
  if (out.isNull()) return out;
  // Alpha is forced to opaque here and in the comparison, so that colour alone decides.
  const QRgb key = out.pixel(0, out.height() - 1) | 0xFF000000u;
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      if ((line[x] | 0xFF000000u) == key) line[x] = 0;
    }
  }
  return out;
}

// --- ComponentPicture ------------------------------------------------------------------------------

ComponentPicture ComponentPicture::vector(const QString& resource, double scale) {
  ComponentPicture c;
  QFile f(resource);
  if (!f.open(QIODevice::ReadOnly)) return c;
  auto text = std::make_shared<const QByteArray>(f.readAll());
  QSvgRenderer renderer(*text);
  if (!renderer.isValid()) return c;
  // Set only once the text has proved to be valid SVG, so the early returns leave a null
  // component. Copies of the component share this one text.
  c.vector_ = std::move(text);
  const QSize nominal = renderer.defaultSize();
  // At least one pixel each way, so a small scale cannot round a side down to nothing.
  c.own_ = QSize(std::max(1, roundi(nominal.width() * scale)), std::max(1, roundi(nominal.height() * scale)));
  return c;
}

ComponentPicture ComponentPicture::bitmap(const QImage& image, bool transparentCorner) {
  ComponentPicture c;
  if (image.isNull()) return c;
  // The detour through RGB32 drops any alpha the image had, which leaves it fully opaque.
  c.image_ = transparentCorner ? leaveOutCornerColour(image)
                               : image.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32);
  c.own_ = c.image_.size();
  return c;
}

void ComponentPicture::paint(QPainter& painter, const QRectF& target) const {
  if (vector_) {
    // The text is parsed anew at each call, since the component keeps no renderer; frequent
    // repaints pay for that.
    QSvgRenderer renderer(*vector_);
    renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    renderer.render(&painter, target);
    painter.restore();
  } else if (!image_.isNull()) {
    // A picture file is stretched pixel by pixel, as the teacher saved it.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, image_);
    painter.restore();
  }
}

// A null component gives a fully transparent image, and a size below one pixel is raised to one.
QImage ComponentPicture::render(QSize size) const {
  QImage out(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  QPainter p(&out);
  // A resized bitmap is smoothed here, unlike in paint. At its own size it goes through paint and
  // keeps its pixels unchanged; vector pictures go there at any size.
  if (!vector_ && !image_.isNull() && size != image_.size()) {
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(QRectF(out.rect()), image_);
  } else {
    paint(p, QRectF(out.rect()));
  }
  return out;
}

}  // namespace pointer
