// Draws the images of the TesselUI module and writes them, with the resource list that packs
// them, into the folder given as the only argument. Each image exists at three scales: "x.png",
// "x@2x.png" and "x@3x.png". The drawing is deterministic: the same program gives the same files.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Draws in a canvas of the image's 1x size; the painter is already scaled.
using Drawing = std::function<void(QPainter &)>;

// One entry yields three files. `draw` is run anew for each scale, so the larger images are drawn
// at full detail and not enlarged from the small one.
struct Image
{
    QString name; // path under the module folder, without ".png"
    QSize size;   // 1x size in device-independent pixels
    Drawing draw;
};

// Made for a 24 by 24 canvas: the base from 8.5 to 15.5 is centred on x = 12, where the tip lies.
// The colour is captured by value because the drawing runs long after this call has returned.
Drawing downTriangle(QColor color)
{
    return [color](QPainter &p) {
        QPainterPath path;
        path.moveTo(8.5, 10.0);
        path.lineTo(15.5, 10.0);
        path.lineTo(12.0, 14.5);
        path.closeSubpath();
        p.fillPath(path, color);
    };
}

// Fits a 10 by 9 canvas closely. The pen is 2 wide and reaches 1 past each point, so the mark
// covers x from 0.2 to 9.8 and y from 0.4 to 8.4; a wider pen or points further out would be cut
// off at the edge.
Drawing checkMark(QColor color)
{
    return [color](QPainter &p) {
        QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        QPainterPath path;
        path.moveTo(1.2, 4.6);
        path.lineTo(3.8, 7.4);
        path.lineTo(8.8, 1.4);
        p.drawPath(path);
    };
}

// For a 24 by 24 canvas. The white stripe is painted over the filled shape, so it has to come
// second; it runs from x = 6 to 18 and leaves 1 of the folder's colour on either side.
Drawing folder(QColor color)
{
    return [color](QPainter &p) {
        QPainterPath path;
        path.moveTo(5.0, 7.0);
        path.lineTo(10.0, 7.0);
        path.lineTo(11.5, 8.5);
        path.lineTo(19.0, 8.5);
        path.lineTo(19.0, 17.0);
        path.lineTo(5.0, 17.0);
        path.closeSubpath();
        p.fillPath(path, color);
        p.fillRect(QRectF(6.0, 10.5, 12.0, 1.0), QColor(Qt::white));
    };
}

// The mark goes on top of the fill, so the order matters. An empty `mark` gives a bare square; the
// test is needed because calling an empty std::function throws.
Drawing square(QSize size, QColor fill, Drawing mark)
{
    return [size, fill, mark](QPainter &p) {
        p.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), fill);
        if (mark)
            mark(p);
    };
}

// The white marks of the 1.0 images, in a 16 by 16 or 22 by 22 canvas.
void checkMark16(QPainter &p)
{
    QPen pen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    QPainterPath path;
    path.moveTo(3.5, 8.0);
    path.lineTo(6.5, 11.0);
    path.lineTo(12.5, 4.5);
    p.drawPath(path);
}

void bar16(QPainter &p)
{
    p.fillRect(QRectF(4.0, 7.0, 8.0, 2.0), Qt::white);
}

void downTriangle22(QPainter &p)
{
    QPainterPath path;
    path.moveTo(7.0, 9.0);
    path.lineTo(15.0, 9.0);
    path.lineTo(11.0, 14.0);
    path.closeSubpath();
    p.fillPath(path, Qt::white);
}

// Two triangles mirrored about y = 11, the middle of the canvas: the bases lie at 9.5 and 12.5,
// the tips at 5.5 and 16.5.
void doubleArrow22(QPainter &p)
{
    QPainterPath path;
    path.moveTo(7.5, 9.5);
    path.lineTo(14.5, 9.5);
    path.lineTo(11.0, 5.5);
    path.closeSubpath();
    path.moveTo(7.5, 12.5);
    path.lineTo(14.5, 12.5);
    path.lineTo(11.0, 16.5);
    path.closeSubpath();
    p.fillPath(path, Qt::white);
}

void threeDots22(QPainter &p)
{
    // Without this the painter's default pen would draw a black outline around each dot.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (qreal x : {6.0, 11.0, 16.0})
        p.drawEllipse(QPointF(x, 15.0), 1.5, 1.5);
}

void cross22(QPainter &p)
{
    QPen pen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(QPointF(7.0, 7.0), QPointF(15.0, 15.0));
    p.drawLine(QPointF(15.0, 7.0), QPointF(7.0, 15.0));
}

// The 1.0 images: one square per state (normal, hover, pressed, disabled) with a white mark.
struct StateColors
{
    // Filled by position in addGenerationOne, so a change of this order would swap the colours of
    // the states.
    QColor normal, hover, pressed, disabled;
};

// Adds four images that differ only in the colour of the square. `normalNamed` decides the first
// name: with it "combo-down" becomes "combo-down-normal", without it "checkbox-checked" stays
// bare. The other three states carry their suffix either way. A null `mark` leaves the square
// empty.
void addStates(std::vector<Image> &list, const QString &name, QSize size, StateColors colors,
               void (*mark)(QPainter &), bool normalNamed)
{
    const QString dir = QStringLiteral("1.0/resources/");
    const Drawing drawMark = mark ? Drawing(mark) : Drawing();
    list.push_back({dir + name + (normalNamed ? QStringLiteral("-normal") : QString()), size,
                    square(size, colors.normal, drawMark)});
    list.push_back(
        {dir + name + QStringLiteral("-hover"), size, square(size, colors.hover, drawMark)});
    list.push_back(
        {dir + name + QStringLiteral("-pressed"), size, square(size, colors.pressed, drawMark)});
    list.push_back(
        {dir + name + QStringLiteral("-disabled"), size, square(size, colors.disabled, drawMark)});
}

void addGenerationOne(std::vector<Image> &list)
{
    const QColor hover(0xBF, 0xBE, 0xB7);
    const StateColors box{QColor(0xAD, 0xAC, 0xA3), hover, QColor(0x81, 0x81, 0x7B),
                          QColor(0xE8, 0xE9, 0xE7)};
    const StateColors checked{QColor(0xAD, 0xAB, 0xA2), hover, QColor(0x81, 0x80, 0x7A),
                              QColor(0xF0, 0xF0, 0xF0)};
    const StateColors combo{QColor(0xAD, 0xAB, 0xA2), hover, QColor(0x81, 0x80, 0x7A),
                            QColor(0xF3, 0xF3, 0xF4)};
    // Differs from `combo` in the disabled colour alone.
    StateColors combo2 = combo;
    combo2.disabled = QColor(0xF0, 0xF0, 0xF0);
    addStates(list, QStringLiteral("checkbox-unchecked"), {16, 16}, box, nullptr, false);
    addStates(list, QStringLiteral("checkbox-checked"), {16, 16}, checked, checkMark16, false);
    addStates(list, QStringLiteral("checkbox-indeterminate"), {16, 16}, box, bar16, false);
    addStates(list, QStringLiteral("combo-down"), {22, 22}, combo, downTriangle22, true);
    addStates(list, QStringLiteral("combo-down-2"), {22, 22}, combo2, doubleArrow22, true);
    addStates(list, QStringLiteral("filepicker-browse"), {22, 22}, box, threeDots22, true);
    addStates(list, QStringLiteral("filepicker-remove"), {22, 22}, box, cross22, true);
}

// Collects 38 images: four for each of 2.0 and 2.1, two file picker images for 2.0 only, and seven
// groups of four states for 1.0. At three scales that makes 114 files.
std::vector<Image> images()
{
    const QColor enabled(0x91, 0x98, 0xA7);
    const QColor disabled(0xC8, 0xCA, 0xCE);
    const QColor white(0xFF, 0xFF, 0xFF);
    const QColor yellow(0xFA, 0xCA, 0x43);
    std::vector<Image> list;
    for (const QString &generation : {QStringLiteral("2.0"), QStringLiteral("2.1")}) {
        const QString dir = generation + QStringLiteral("/resources/");
        list.push_back({dir + "combo-indicator-enabled", {24, 24}, downTriangle(enabled)});
        list.push_back({dir + "combo-indicator-disabled", {24, 24}, downTriangle(disabled)});
        list.push_back({dir + "classic-checkbox-check-white", {10, 9}, checkMark(white)});
        list.push_back({dir + "classic-checkbox-check-orange", {10, 9}, checkMark(yellow)});
    }
    list.push_back({"2.0/resources/filepicker-browse-enabled", {24, 24}, folder(enabled)});
    list.push_back({"2.0/resources/filepicker-browse-disabled", {24, 24}, folder(disabled)});
    addGenerationOne(list);
    return list;
}

// Draws one image at one scale and saves it under `root`, making the folders on the way. Returns
// false when a folder cannot be made or the file cannot be saved.
bool writeImage(const QString &root, const Image &image, int scale, const QString &file)
{
    // A 10 by 9 image at scale 3 gets 30 by 27 pixels. A new QImage holds undefined pixels, so it
    // has to be cleared before anything is drawn.
    QImage canvas(image.size * scale, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        // The block ends the painter before the canvas is saved, so that drawing is finished by
        // then.
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        image.draw(painter);
    }
    const QString path = root + QLatin1Char('/') + file;
    return QDir().mkpath(QFileInfo(path).path()) && canvas.save(path, "PNG");
}

} // namespace

// Returns 2 for a wrong call and 1 when something cannot be written. It stops at the first image
// that fails, so the resource list is written only after all images are in place.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    QString qrc;
    QTextStream list(&qrc);
    // Under this prefix "2.0/resources/x.png" is found at
    // ":/qml-shared/TesselUI/2.0/resources/x.png".
    list << "<RCC>\n  <qresource prefix=\"/qml-shared/TesselUI\">\n";
    for (const Image &image : images()) {
        for (int scale : {1, 2, 3}) {
            // Qt looks for the "@2x" and "@3x" names by itself on screens of higher density, so
            // pages name just the plain file.
            const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
            const QString file = image.name + suffix + QStringLiteral(".png");
            if (!writeImage(root, image, scale, file)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return 1;
            }
            list << "    <file>" << file << "</file>\n";
        }
    }
    list << "  </qresource>\n</RCC>\n";
    // The list has to lie in `root` itself, because its entries are paths relative to the folder
    // of the list.
    QFile out(root + QStringLiteral("/tesselui_images.qrc"));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(qrc.toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write the resource list\n");
        return 1;
    }
    return 0;
}
