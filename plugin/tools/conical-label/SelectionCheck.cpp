/*
 * Sorts the selected art into what can be distorted and what would stay flat, then decides on one
 * warning and on whether to go on. checkSelection only counts and returns its verdict, leaving the
 * document unchanged; warningText supplies the message for the warning it chose.
 */
#include "plugin/tools/conical-label/ConicalLabelImpl.h"

#include "plugin/core/SelectedArt.h"

// The check of the selection before an envelope is made: what the host cannot distort.

namespace ConicalLabel {

namespace {

const sdk::SuitePointers &suites()
{
    return sdk::suites();
}

} // namespace

const char *warningText(SelectionWarning warning)
{
    switch (warning) {
    case MonochromeImages:
        return "The artwork you selected contains monochrome images.\n\nUnfortunately, Adobe "
               "Illustrator does not support monochrome images distortion, so they will be left "
               "flat.\n\nConsider converting the images to full-color to fix this.";
    case LinkedImages:
        return "The artwork you selected contains linked images.\n\nUnfortunately, Adobe "
               "Illustrator does not support linked images distortion, so they will be left "
               "flat.\n\nConsider embedding the images to fix this.";
    case NonNativeArt:
        return "The artwork you selected contains non-native art objects.\n\nUnfortunately, "
               "Adobe Illustrator does not support non-native art distortion, so they will be "
               "left flat.\n\nConsider rasterizing the objects to fix this.";
    case NoWarning:
        break;
    }
    return "";
}

SelectionCheck checkSelection()
{
    const sdk::SuitePointers &s = suites();
    int linked = 0;
    int foreign = 0;
    int distortable = 0;
    bool monochrome = false;
    for (sdk::ArtHandle art : selectedArt()) {
        std::int16_t type = 0;
        // Art whose type cannot be read, like a group, counts on neither side.
        if (s.art->getArtType(art, &type) != sdk::kNoError)
            continue;
        if (type == sdk::kGroupArt)
            continue;
        if (type == sdk::kPlacedArt) {
            ++linked;
        } else if (type == sdk::kForeignArt) {
            ++foreign;
        } else if (type == sdk::kRasterArt) {
            sdk::RasterInfo info;
            // One bit per pixel marks a monochrome image. If the raster's details cannot be read,
            // it counts as distortable and raises no warning.
            if (s.raster->getRasterInfo(art, &info) == sdk::kNoError && info.bitsPerPixel == 1)
                monochrome = true;
            else
                ++distortable;
        } else {
            ++distortable;
        }
    }
    SelectionCheck check;
    // Chosen after the loop, so the order of the art does not matter: a monochrome image followed
    // by a foreign object gives NonNativeArt.
    check.warning = linked       ? LinkedImages
                    : foreign    ? NonNativeArt
                    : monochrome ? MonochromeImages
                                 : NoWarning;
    // One distortable element is enough to go on despite a warning. A selection of groups alone
    // raises no warning and so also proceeds.
    check.proceed = check.warning == NoWarning || distortable > 0;
    return check;
}

} // namespace ConicalLabel
