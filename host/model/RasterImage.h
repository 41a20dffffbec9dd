#pragma once

// Rasterizing: art drawn into new raster art whose payload is a RasterImage. The image knows its
// place, its pixel size and its colour space: the process colorants of a colour model, then the
// spot colorants of the spot colours the drawn art paints with (when spot colours are kept).
// No pixels are kept: the host only has to say what a raster of that art would be made of.

#include <memory>
#include <string>
#include <vector>

#include "host/model/ArtPayload.h"
#include "host/model/Document.h"

namespace host::model {

struct RasterSettings
{
    ColorModel colorModel = ColorModel::Rgb;
    double resolution = 72; // pixels per inch, above 0
    bool preserveSpotColors = false;
};

class RasterImage final : public ArtPayload
{
public:
    static constexpr const char *kKind = "raster";
    // The most pixels a raster has each way.
    static constexpr int kMaxPixels = 1000000000;

    RasterImage(ColorModel colorModel, std::vector<std::string> spotColorants, Rect box, int width,
                int height);

    ColorModel colorModel() const { return colorModel_; }
    const std::vector<std::string> &spotColorants() const { return spotColorants_; }
    const Rect &box() const { return box_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Eight bits per channel: the process channels and one per spot colorant; a monochrome
    // image (a gray bitmap) has one bit per pixel.
    int bitsPerPixel() const;
    bool monochrome() const { return monochrome_; }
    void setMonochrome(bool monochrome) { monochrome_ = monochrome; }

    std::string kind() const override { return kKind; }
    std::unique_ptr<ArtPayload> clone() const override;
    nlohmann::json save() const override;
    std::optional<Rect> bounds() const override { return box_; }
    std::unique_ptr<ArtPayload> translated(double dx, double dy) const override;

    // Lets document files keep raster images.
    static void registerKind();

private:
    ColorModel colorModel_;
    std::vector<std::string> spotColorants_;
    Rect box_;
    int width_;
    int height_;
    bool monochrome_ = false;
};

// The image of raster art: its payload, or for raster art that has none (made by a plug-in or
// read without one) a 72 ppi image of its document's colour model over its bounds.
RasterImage rasterImageOf(const Art &raster);

// The spot colours the art paints with, by name in the order of first use: spot custom colours
// of fills and strokes and of what payloads paint with (the texts of text frames), walking into
// groups, compound paths and the definitions that symbol instances show, and the spot colorants
// of raster art. Hidden art and clipping paths draw nothing and are left out, as is art that is
// no longer in a document.
std::vector<std::string> spotColorsUsedBy(const std::vector<const Art *> &art);

// The box the art covers, hidden art and art no longer in a document left out; Rect::none()
// when nothing of it has extent.
Rect extentOf(const std::vector<const Art *> &art);

// Draws the art into new raster art covering `box`, placed as new art is (placement and
// reference as Document::newArt, which fails with Fault::NoEditableLayer when no layer can take
// it). Art without extent draws nothing: callers check extentOf first.
Art &rasterize(Document &doc, const std::vector<const Art *> &art, const RasterSettings &settings,
               Rect box, Placement placement, Art *reference);

} // namespace host::model
