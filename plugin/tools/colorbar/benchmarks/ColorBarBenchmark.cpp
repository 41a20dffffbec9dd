// Colour bars in the stand-in host (the tool's code linked into this program): a forced rebuild
// of one bar of 50 inks (4 process, 46 spot) with repeats 1 and 10, which the dialog does at every
// keystroke in its colour list; a bar of 8 inks at the dialog's largest repeats (10,000: goal
// at most 2 s); a keystroke in "Override colors" with five entries at 1,000 repeats (goal at
// most 100 ms); and the silent refresh of 100 bars with unchanged inks and after one new spot
// colour.

#include "plugin/tools/colorbar/ColorBar.h"
#include "plugin/tools/colorbar/Commands.h"

#include "plugin/core/Utils.h"

#include "DocumentLiterals.h"
#include "LinkedHost.h"
#include "SpotArt.h"

#include <benchkit/Table.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A CMYK document whose art paints with `spots` spot colours.
json documentWithSpots(int spots)
{
    json colors = json::array({literals::registrationColor()});
    json art = json::array();
    for (int i = 0; i < spots; ++i) {
        const std::string name = "Spot " + std::to_string(100 + i);
        colors.push_back(literals::spotColor(name, {i / 100.0, 0.5, 0.2, 0}));
        const double x = 12.0 * i;
        art.push_back(literals::filled(
            literals::pathArt("Swatch " + std::to_string(i), {x, 700, x + 10, 690}), name));
    }
    json doc = literals::documentOf(art);
    doc["customColors"] = colors;
    return doc;
}

ai::ColorSpace inksWithoutBars()
{
    const std::vector<sdk::ArtHandle> bars = ColorBar::allColorBars();
    return utils::documentColorSpace(std::set<sdk::ArtHandle>(bars.begin(), bars.end()));
}

double forcedRebuild(int repeats, int spots = 46, const char *colors = "")
{
    LinkedHost host;
    host.open(documentWithSpots(spots));
    double ms = 0;
    host.asHostMessage([&] {
        const sdk::ArtHandle group = ColorBar::createBarGroup(0);
        ColorBar::ColorBar bar(group, inksWithoutBars(), true);
        ColorBar::Parameters parameters = bar.parameters();
        parameters.repeats = repeats;
        parameters.columns = 10;
        parameters.colors = ai::UnicodeString(colors);
        bar.setParameters(parameters);
        bar.rebuild(); // the first build, as creating the bar does
        const auto start = Clock::now();
        bar.rebuild();
        ms = msSince(start);
    });
    return ms;
}

struct RefreshFigures
{
    double unchangedMs = 0;
    double newSpotMs = 0;
};

RefreshFigures refresh(int bars)
{
    LinkedHost host;
    host.open(documentWithSpots(4));
    host.asHostMessage([&] {
        const ai::ColorSpace inks = inksWithoutBars();
        for (int i = 0; i < bars; ++i) {
            ColorBar::ColorBar bar(ColorBar::createBarGroup(0), inks, true);
            bar.rebuild();
        }
    });
    RefreshFigures figures;
    host.asHostMessage([&] {
        const auto start = Clock::now();
        ColorBar::refreshColorBars();
        figures.unchangedMs = msSince(start);
    });
    host.asHostMessage([&] { spotart::addSpotArt("New Spot"); });
    host.asHostMessage([&] {
        const auto start = Clock::now();
        ColorBar::refreshColorBars();
        figures.newSpotMs = msSince(start);
    });
    return figures;
}

} // namespace

int main()
{
    for (int repeats : {1, 10}) {
        std::vector<double> seconds;
        for (int round = 0; round < 3; ++round)
            seconds.push_back(forcedRebuild(repeats) / 1e3);
        benchkit::printRow("Color Bar forced rebuild, one bar of 50 inks (4 process, 46 spot), "
                           "repeats " +
                               std::to_string(repeats),
                           benchkit::alone(seconds), benchkit::Unit::Seconds, benchkit::noGoal(),
                           std::to_string(50 * repeats) + " copies");
    }
    {
        const double seconds = forcedRebuild(10000, 4) / 1e3;
        const auto figures = benchkit::alone({seconds});
        benchkit::printRow("Color Bar forced rebuild, one bar of 8 inks (4 process, 4 spot), "
                           "repeats 10000",
                           figures, benchkit::Unit::Seconds,
                           benchkit::projectAtMost(2, benchkit::Unit::Seconds, figures),
                           "80000 copies");
    }
    {
        // Each keystroke in the list rebuilds the bar with the list as it stands.
        std::vector<double> seconds;
        for (int round = 0; round < 3; ++round)
            seconds.push_back(forcedRebuild(1000, 4, "Cyan, Magenta, Yellow, Black, Spot 100") /
                              1e3);
        const auto figures = benchkit::alone(seconds);
        benchkit::printRow("Color Bar \"Override colors\" keystroke, five entries (4 process, 1 "
                           "spot), repeats 1000",
                           figures, benchkit::Unit::Seconds,
                           benchkit::projectAtMost(0.1, benchkit::Unit::Seconds, figures),
                           "5000 copies");
    }
    const RefreshFigures figures = refresh(100);
    benchkit::printRow("Color Bar silent refresh of 100 bars of 8 inks, inks unchanged",
                       benchkit::alone({figures.unchangedMs / 1e3}), benchkit::Unit::Seconds,
                       benchkit::noGoal());
    benchkit::printRow("Color Bar silent refresh of 100 bars of 8 inks, one new spot colour",
                       benchkit::alone({figures.newSpotMs / 1e3}), benchkit::Unit::Seconds,
                       benchkit::noGoal());
    return 0;
}
