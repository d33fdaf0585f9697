// render_art --out DIR --root SRC [--scale N] [--max-side PX] FILE.svg...
// Renders each SVG (a path under SRC) into DIR/<same path>.png at N times its own size (no side
// above PX), and writes the SVG's own size into the PNG as the text "nominal" ("1920x1080"),
// which the program reads back as the picture's nominal size.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  QString out, root;
  double scale = 3.0;
  int maxSide = 1920;
  QStringList files;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--out" && hasValue) out = args[++i];
    else if (a == "--root" && hasValue) root = args[++i];
    else if (a == "--scale" && hasValue) scale = args[++i].toDouble();
    else if (a == "--max-side" && hasValue) maxSide = args[++i].toInt();
    else files << a;
  }
  if (out.isEmpty() || root.isEmpty() || scale <= 0 || maxSide <= 0) {
    std::fprintf(stderr, "usage: render_art --out DIR --root SRC [--scale N] [--max-side PX] FILE.svg...\n");
    return 2;
  }
  for (const QString& file : files) {
    const QString source = QDir(root).filePath(file);
    QSvgRenderer renderer(source);
    const QSize nominal = renderer.defaultSize();
    if (!renderer.isValid() || nominal.isEmpty()) {
      std::fprintf(stderr, "render_art: cannot read %s\n", qPrintable(source));
      return 1;
    }
    const double s = std::min(scale, double(maxSide) / std::max(nominal.width(), nominal.height()));
    const QSize size(std::max(1, qRound(nominal.width() * s)), std::max(1, qRound(nominal.height() * s)));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter p(&image);
      p.setRenderHint(QPainter::Antialiasing, true);
      renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
      renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    image.setText("nominal", QString("%1x%2").arg(nominal.width()).arg(nominal.height()));
    QString target = QDir(out).filePath(file);
    target.replace(target.size() - 4, 4, ".png");
    QDir().mkpath(QFileInfo(target).path());
    if (!image.save(target, "PNG")) {
      std::fprintf(stderr, "render_art: cannot write %s\n", qPrintable(target));
      return 1;
    }
  }
  return 0;
}
