// Draws the application's images (tab icons, tab marker, logo, small marks) at 1x, 2x and 3x into
// a folder, with a resource file that lists them under "/qml/images". Deterministic: the same
// build always draws the same pixels.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <functional>

namespace {

using Draw = std::function<void(QPainter &)>;

// Collects the file name of each image it saves, so that writeResourceFile can list exactly those
// files. dir must be set and exist before the first write, because saving does not create folders.
struct Writer
{
    QDir dir;
    QStringList names;

    // Draws one image at each scale; `draw` works in 1x coordinates.
    bool write(const QString &name, int width, int height, const Draw &draw)
    {
        // A 24 x 48 image comes out as 24 x 48, 48 x 96 and 72 x 144 pixels. The "@2x" and "@3x"
        // suffixes are the names Qt looks for on high-density screens, so the plain name serves
        // all three.
        for (int scale = 1; scale <= 3; ++scale) {
            QImage image(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
            // A new QImage has undefined contents; without the fill, parts left undrawn would not
            // be transparent.
            image.fill(Qt::transparent);
            {
                // The inner block destroys the painter, and so ends the painting, before the image
                // is saved.
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing);
                // Scaling the painter instead of a finished bitmap keeps edges sharp. Pen widths
                // scale too: a 1.5 pen is 4.5 pixels wide at 3x.
                painter.scale(scale, scale);
                draw(painter);
            }
            const QString file = scale == 1 ? name + QStringLiteral(".png")
                                            : QStringLiteral("%1@%2x.png").arg(name).arg(scale);
            if (!image.save(dir.filePath(file), "PNG"))
                return false;
            names.append(file);
        }
        return true;
    }
};

// The round cap also turns drawPoint into a round dot of the pen's width, which the "about" and
// "help" glyphs rely on.
QPen linePen(const QColor &color, qreal width = 1.5)
{
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// The glyph of each tab inside its ring, drawn around the centre (12, 24) of a 24 x 48 cell.
void drawGlyph(QPainter &p, const QString &icon)
{
    // Uses the pen and brush the caller has set. A name that matches no branch draws nothing,
    // which would leave an empty ring.
    const QPointF c(12, 24);
    if (icon == QLatin1String("collect")) {
        p.drawRect(QRectF(c.x() - 5, c.y() - 3, 10, 7));
        p.drawLine(QPointF(c.x() - 5, c.y() - 3), QPointF(c.x() - 2, c.y() - 5));
    } else if (icon == QLatin1String("colorbar")) {
        for (int i = -1; i <= 1; ++i)
            p.drawLine(QPointF(c.x() + 3 * i, c.y() - 4), QPointF(c.x() + 3 * i, c.y() + 4));
    } else if (icon == QLatin1String("conical-label")) {
        p.drawPolygon(QPolygonF({QPointF(c.x() - 5, c.y() - 4), QPointF(c.x() + 5, c.y() - 4),
                                 QPointF(c.x() + 3, c.y() + 4), QPointF(c.x() - 3, c.y() + 4)}));
    } else if (icon == QLatin1String("dynamic-texts")) {
        p.drawLine(QPointF(c.x() - 4, c.y() - 4), QPointF(c.x() + 4, c.y() - 4));
        p.drawLine(QPointF(c.x(), c.y() - 4), QPointF(c.x(), c.y() + 4));
        p.drawEllipse(QPointF(c.x() + 4, c.y() + 3), 1.5, 1.5);
    } else if (icon == QLatin1String("merge")) {
        p.drawLine(QPointF(c.x() - 5, c.y() - 4), QPointF(c.x(), c.y()));
        p.drawLine(QPointF(c.x() - 5, c.y() + 4), QPointF(c.x(), c.y()));
        p.drawLine(QPointF(c.x(), c.y()), QPointF(c.x() + 5, c.y()));
    } else if (icon == QLatin1String("rename")) {
        p.drawLine(QPointF(c.x() - 4, c.y() + 4), QPointF(c.x() + 4, c.y() - 4));
        p.drawLine(QPointF(c.x() - 5, c.y() + 5), QPointF(c.x() - 2, c.y() + 5));
    } else if (icon == QLatin1String("artboards")) {
        p.drawRect(QRectF(c.x() - 5, c.y() - 5, 7, 7));
        p.drawRect(QRectF(c.x() - 2, c.y() - 2, 7, 7));
    } else if (icon == QLatin1String("select")) {
        p.drawPolygon(QPolygonF({QPointF(c.x() - 3, c.y() - 5), QPointF(c.x() - 3, c.y() + 4),
                                 QPointF(c.x(), c.y() + 1), QPointF(c.x() + 4, c.y() + 1)}));
    } else if (icon == QLatin1String("about")) {
        p.drawPoint(QPointF(c.x(), c.y() - 4));
        p.drawLine(QPointF(c.x(), c.y() - 1), QPointF(c.x(), c.y() + 4));
    } else if (icon == QLatin1String("settings")) {
        p.drawEllipse(c, 2.5, 2.5);
        // Eight spokes, 45 degrees apart. The origin moves to the centre so that each rotation
        // turns around it, and save and restore keep one turn from adding to the next.
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(c);
            p.rotate(45 * i);
            p.drawLine(QPointF(0, 3.5), QPointF(0, 5.5));
            p.restore();
        }
    } else if (icon == QLatin1String("help")) {
        QPainterPath hook;
        hook.moveTo(c.x() - 3, c.y() - 2);
        // Qt counts angles counter-clockwise from three o'clock, so this starts at the left (180)
        // and sweeps 270 degrees clockwise over the top to the bottom, (12, 24). The stem then
        // runs down to 25.5 and the dot sits at 28.5.
        hook.arcTo(QRectF(c.x() - 3, c.y() - 6, 6, 6), 180, -270);
        hook.lineTo(c.x(), c.y() + 1.5);
        p.drawPath(hook);
        p.drawPoint(QPointF(c.x(), c.y() + 4.5));
    }
}

// Any look other than "hover" and "pressed" gives the base colour. The factors are percentages of
// brightness: the grey's strongest channel, 142, becomes about 177 on hover and about 101 when
// pressed.
QColor tabColor(bool active, const QString &look)
{
    QColor color = active ? QColor(0xfa, 0xca, 0x43) : QColor(0x8c, 0x8e, 0x8d);
    if (look == QLatin1String("hover"))
        return color.lighter(125);
    if (look == QLatin1String("pressed"))
        return color.darker(140);
    return color;
}

// Entries are bare file names, which a resource file resolves against its own folder, so it has to
// stay beside the images.
bool writeResourceFile(const Writer &writer)
{
    QFile file(writer.dir.filePath(QStringLiteral("app_images.qrc")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Declared after the file, so it is destroyed first and flushes its buffer while the file is
    // still open.
    QTextStream out(&file);
    out << "<RCC>\n  <qresource prefix=\"/qml/images\">\n";
    for (const QString &name : writer.names)
        out << "    <file>" << name << "</file>\n";
    out << "  </qresource>\n</RCC>\n";
    return true;
}

} // namespace

// Exits with 2 for wrong usage, 1 when the folder or a file cannot be written and 0 on success.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    Writer writer;
    writer.dir = QDir(QString::fromLocal8Bit(argv[1]));
    // Creates the folder itself with any missing parents; an existing folder counts as success.
    if (!writer.dir.mkpath(QStringLiteral(".")))
        return 1;

    const QColor yellow(0xfa, 0xca, 0x43);
    const QColor grey(0x8c, 0x8e, 0x8d);
    // Every later step is guarded by this flag, so the first failure stops all further drawing and
    // no resource file is written.
    bool ok = true;

    const QStringList icons = {"collect", "colorbar", "conical-label", "dynamic-texts",
                               "merge",   "rename",   "artboards",     "select",
                               "about",   "settings", "help"};
    // 11 icons, 2 states and 3 looks give 66 images, or 198 files over the three scales, with
    // names such as "collect-active-hover".
    for (const QString &icon : icons) {
        for (const bool active : {true, false}) {
            for (const char *lookName : {"normal", "hover", "pressed"}) {
                const QString look = QString::fromLatin1(lookName);
                const QString name =
                    QStringLiteral("%1-%2-%3").arg(icon, active ? "active" : "inactive", look);
                // The captures by reference are sound because write calls the function before it
                // returns. The pen set here draws both ring and glyph.
                ok = ok && writer.write(name, 24, 48, [&](QPainter &p) {
                    p.setPen(linePen(tabColor(active, look)));
                    p.setBrush(Qt::NoBrush);
                    p.drawEllipse(QPointF(12, 24), 9.5, 9.5);
                    drawGlyph(p, icon);
                });
            }
        }
    }

    // Sits at the bottom edge of a cell the size of a tab icon. It starts at y = 43, while the
    // ring's stroke ends at 34.25, so the two do not touch.
    ok = ok && writer.write(QStringLiteral("triangle"), 24, 48, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(yellow);
        p.drawPolygon(QPolygonF({QPointF(12, 43), QPointF(17, 48), QPointF(7, 48)}));
    });
    ok = ok && writer.write(QStringLiteral("logo"), 64, 64, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1f, 0x1e, 0x24));
        p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
        p.setPen(linePen(yellow, 4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(30, 30), 16, 16);
        // Starts about 14.1 from the ring's centre, inside the ring's stroke (14 to 18), so the
        // joint shows no gap.
        p.drawLine(QPointF(40, 40), QPointF(50, 50));
        p.setPen(linePen(Qt::white, 2));
        p.drawLine(QPointF(22, 26), QPointF(38, 26));
        p.drawLine(QPointF(22, 34), QPointF(34, 34));
    });
    ok = ok && writer.write(QStringLiteral("about-norvane-icon"), 16, 16, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(yellow);
        p.drawEllipse(QPointF(8, 8), 7, 7);
        p.setPen(linePen(QColor(0x30, 0x30, 0x38), 1.5));
        p.drawLine(QPointF(5, 11), QPointF(5, 5));
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 11), QPointF(11, 5));
    });
    // Has the same size and points as "triangle-unsel", so swapping one for the other changes only
    // the colour.
    ok = ok && writer.write(QStringLiteral("triangle-sel"), 10, 13, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygonF({QPointF(2, 3), QPointF(8, 6.5), QPointF(2, 10)}));
    });
    ok = ok && writer.write(QStringLiteral("triangle-unsel"), 10, 13, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(grey);
        p.drawPolygon(QPolygonF({QPointF(2, 3), QPointF(8, 6.5), QPointF(2, 10)}));
    });
    for (const auto &[name, color] :
         {std::pair{QStringLiteral("classic-checkbox-check-black"), QColor(Qt::black)},
          std::pair{QStringLiteral("classic-checkbox-check-orange"), yellow}}) {
        // With half of the 1.6 pen added, the tick reaches x = 9.3 and y = 7.8, so the 10 x 9
        // image does not clip it.
        ok = ok && writer.write(name, 10, 9, [&](QPainter &p) {
            p.setPen(linePen(color, 1.6));
            p.drawLine(QPointF(1.5, 4.5), QPointF(4, 7));
            p.drawLine(QPointF(4, 7), QPointF(8.5, 1.5));
        });
    }

    // Comes last because the list of names is complete only after all images are saved.
    ok = ok && writeResourceFile(writer);
    if (!ok) {
        std::fprintf(stderr, "imagegen: could not write the images\n");
        return 1;
    }
    return 0;
}
