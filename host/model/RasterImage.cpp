/*
 * Works out what a raster of given art consists of: its colour channels, pixel size and box. For
 * rasterize, SpotCollector gathers the spot names, imageOver turns box and resolution into pixels,
 * and the result becomes the payload of new raster art. rasterImageOf reads that payload back, or
 * derives a substitute through the same imageOver. save and the loader in registerKind are two
 * ends of one format, so keys and ranges must change together.
 */
#include "host/model/RasterImage.h"

#include "host/model/JsonTree.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace host::model {

namespace {

int processChannels(ColorModel model)
{
    switch (model) {
    case ColorModel::Gray:
        return 1;
    case ColorModel::Rgb:
        return 3;
    case ColorModel::Cmyk:
        return 4;
    }
    // Reached only by a value that no case names; it counts as having no process channels.
    return 0;
}

// Pixels across a length in points at `resolution` pixels per inch; at least one.
int pixels(double points, double resolution)
{
    // A point is 1/72 inch and a started pixel counts whole: 100 points at 150 ppi is 208.33, so
    // 209 pixels.
    const double count = std::ceil(points * resolution / 72.0);
    // The cap applies while the count is still a double, because converting one beyond int's range
    // is undefined. NaN fails the comparison and gives 1.
    return count >= 1 ? static_cast<int>(std::min(count, double(RasterImage::kMaxPixels))) : 1;
}

RasterImage imageOver(ColorModel model, std::vector<std::string> spots, Rect box, double resolution)
{
    // A none box counts as zero by zero, which pixels() turns into a 1 x 1 image.
    const double width = box.isNone() ? 0 : box.right - box.left;
    const double height = box.isNone() ? 0 : std::abs(box.top - box.bottom);
    return RasterImage(model, std::move(spots), box, pixels(width, resolution),
                       pixels(height, resolution));
}

// Dereferences the art's document, so callers must first know that the art is in one.
bool isHidden(const Art &art)
{
    return (art.document()->attributes(art) & attr::Hidden) != 0;
}

bool isPainted(ArtType type)
{
    return type == ArtType::Path || type == ArtType::CompoundPath || type == ArtType::TextFrame;
}

// Both names and shown_ last across calls of walk, so one collector used for a whole list reports
// each name once and enters each symbol once.
class SpotCollector
{
public:
    // Depth first, each symbol's definition once however many instances show it.
    void walk(const Art &top)
    {
        std::vector<const Art *> pending{&top};
        // An explicit stack, so deeply nested art does not use up the call stack.
        while (!pending.empty()) {
            const Art &art = *pending.back();
            pending.pop_back();
            // Skipped before its children are pushed, so hidden art takes everything below it
            // along.
            if (isHidden(art))
                continue;
            if (art.type() == ArtType::Raster) {
                const RasterImage image = rasterImageOf(art);
                for (const std::string &name : image.spotColorants())
                    add(name);
                continue;
            }
            // A clipping path loses only its own fill and stroke here; its payload and children
            // are still looked at.
            if (isPainted(art.type()) && !art.isClippingPath()) {
                const PathStyle &style = art.style();
                if (style.fillPaint)
                    add(style.fill);
                if (style.strokePaint)
                    add(style.stroke);
            }
            if (art.payload()) {
                std::vector<std::string> used;
                art.payload()->addCustomColorsUsed(used);
                // Payloads give bare names; one the document does not know is dropped, and the
                // others must still pass the spot test in add.
                for (const std::string &name : used)
                    if (CustomColorPtr color = art.document()->findCustomColor(name))
                        add(color);
            }
            // Pushed last to first so that the first child is popped first, which keeps names in
            // order of first use.
            for (auto child = art.children().rbegin(); child != art.children().rend(); ++child)
                pending.push_back(child->get());
            // The insert into shown_ also ends the walk when a definition contains an instance of
            // its own symbol.
            if (const Symbol *symbol = art.symbolPlacement().symbol.get())
                if (symbol->definition()->document() && shown_.insert(symbol).second)
                    pending.push_back(symbol->definition());
        }
    }

    std::vector<std::string> names;

private:
    void add(const Color &color)
    {
        if (color.kind == ColorKind::Custom)
            add(color.custom);
    }
    void add(const CustomColorPtr &color)
    {
        // Process custom colours and the registration colour get no colorant of their own.
        if (color && color->definition().spot && !color->definition().registration)
            add(color->name());
    }

    void add(const std::string &name)
    {
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }

    std::set<const Symbol *> shown_;
};

} // namespace

RasterImage::RasterImage(ColorModel colorModel, std::vector<std::string> spotColorants, Rect box,
                         int width, int height)
    : colorModel_(colorModel)
    , spotColorants_(std::move(spotColorants))
    , box_(box)
    , width_(width)
    , height_(height)
{}

// CMYK with two spot colorants gives 8 * (4 + 2) = 48 bits.
int RasterImage::bitsPerPixel() const
{
    if (monochrome_)
        return 1;
    return 8 * (processChannels(colorModel_) + static_cast<int>(spotColorants_.size()));
}

// Only the box of the copy moves; the pixel size stays, and so does this image.
std::unique_ptr<ArtPayload> RasterImage::translated(double dx, double dy) const
{
    auto moved = std::make_unique<RasterImage>(*this);
    moved->box_ = {box_.left + dx, box_.top + dy, box_.right + dx, box_.bottom + dy};
    return moved;
}

std::unique_ptr<ArtPayload> RasterImage::clone() const
{
    return std::make_unique<RasterImage>(*this);
}

nlohmann::json RasterImage::save() const
{
    // Built in place, as a mesh's data is: it holds as many spot colorants as its file did, and
    // should memory run out halfway, what was built goes without taking more.
    DismantledJson data;
    nlohmann::json &out = data.value = nlohmann::json::object();
    nlohmann::json &box = out["box"] = nlohmann::json::array();
    for (const double edge : {box_.left, box_.top, box_.right, box_.bottom})
        box.push_back(edge);
    out["colorModel"] = static_cast<int>(colorModel_);
    out["height"] = height_;
    // Written only when true; the loader takes a missing key as false.
    if (monochrome_)
        out["monochrome"] = true;
    nlohmann::json &spots = out["spots"] = nlohmann::json::array();
    spots.get_ref<nlohmann::json::array_t &>().reserve(spotColorants_.size());
    for (const std::string &spot : spotColorants_)
        spots.push_back(spot);
    out["width"] = width_;
    return std::move(data.value);
}

void RasterImage::registerKind()
{
    PayloadRegistry::add(kKind, [](const nlohmann::json &data) -> std::unique_ptr<ArtPayload> {
        const PayloadData in(data);
        // The range check comes before the cast, so a file cannot bring in a model that
        // processChannels does not know.
        const auto model = static_cast<ColorModel>(in.wholeNumber("colorModel", 0, 2));
        const std::vector<double> box = in.numbers("box", 4);
        const auto width = static_cast<int>(in.wholeNumber("width", 1, kMaxPixels));
        const auto height = static_cast<int>(in.wholeNumber("height", 1, kMaxPixels));
        auto image = std::make_unique<RasterImage>(
            model, in.texts("spots"), Rect{box[0], box[1], box[2], box[3]}, width, height);
        if (in.has("monochrome")) {
            const bool monochrome = in.boolean("monochrome");
            // bitsPerPixel answers 1 for any monochrome image, which would be wrong for one with
            // more channels than gray.
            if (monochrome && (model != ColorModel::Gray || !image->spotColorants().empty()))
                throw std::runtime_error("only a gray raster without spot colorants is monochrome");
            image->setMonochrome(monochrome);
        }
        return image;
    });
}

RasterImage rasterImageOf(const Art &raster)
{
    // The cast yields null both for no payload and for one of another kind, and either leads to
    // the derived image.
    if (auto image = std::dynamic_pointer_cast<const RasterImage>(raster.payload()))
        return *image;
    const Document *doc = raster.document();
    return imageOver(doc ? doc->colorModel() : ColorModel::Cmyk, {},
                     doc ? doc->bounds(raster) : Rect::none(), 72);
}

std::vector<std::string> spotColorsUsedBy(const std::vector<const Art *> &art)
{
    SpotCollector collector;
    for (const Art *item : art)
        if (item && item->document())
            collector.walk(*item);
    return collector.names;
}

Rect extentOf(const std::vector<const Art *> &art)
{
    Rect box = Rect::none();
    // The document test must precede isHidden, which dereferences it.
    for (const Art *item : art)
        if (item && item->document() && !isHidden(*item))
            box = box.united(item->document()->bounds(*item));
    return box;
}

Art &rasterize(Document &doc, const std::vector<const Art *> &art, const RasterSettings &settings,
               Rect box, Placement placement, Art *reference)
{
    // Written as a negation so that NaN is refused too.
    if (!(settings.resolution > 0))
        throw ModelError(Fault::BadParameter, "a raster needs a resolution above 0");
    std::vector<std::string> spots;
    if (settings.preserveSpotColors)
        spots = spotColorsUsedBy(art);
    // The image is complete before the document is touched, so a failure up to here leaves no
    // raster art without its payload.
    auto image = std::make_shared<const RasterImage>(
        imageOver(settings.colorModel, std::move(spots), box, settings.resolution));
    Art &raster = doc.newArt(ArtType::Raster, placement, reference);
    doc.setPayload(raster, image);
    return raster;
}

} // namespace host::model
