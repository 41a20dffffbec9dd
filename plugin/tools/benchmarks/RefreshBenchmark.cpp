// The automatic refresh as a user waits for it: one timer message to the plug-in (its handlers and
// the builds' tools linked into this program, as the build for major 30) on documents of 1,000
// and 5,000 dynamic texts and 100 colour bars, first with the inks unchanged, then after one new
// spot colour, which every bar without overrides is rebuilt for. Then one menu update of the three
// colour-bar items, as the host sends before showing the menu, with 5,000 elements selected.
//
//     plugin_refresh_benchmark

#include "plugin/tools/colorbar/ColorBar.h"

#include "DocumentLiterals.h"
#include "LinkedHost.h"
#include "SpotArt.h"
#include "TempFolder.h"

#include "host/model/Document.h"
#include "host/suites/DocumentModule.h"
#include "sdk/Messages.h"

#include <benchkit/Table.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

constexpr int bars = 100;
constexpr int rounds = 5;

// `texts` dynamic text frames in a grid and four paths painted with spot colours.
json documentWith(int texts)
{
    json colors = json::array({literals::registrationColor()});
    json art = json::array();
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Spot " + std::to_string(i);
        colors.push_back(literals::spotColor(name, {i / 4.0, 0.5, 0.2, 0}));
        art.push_back(literals::filled(
            literals::pathArt("Swatch " + std::to_string(i), {12.0 * i, 700, 12.0 * i + 10, 690}),
            name));
    }
    for (int i = 0; i < texts; ++i) {
        json text = literals::textArt("Text " + std::to_string(i), (i % 50) * 100.0,
                                      10000 - (i / 50) * 30.0, 90, 20, "old");
        text["dictionary"] = {{"com.tessel.quillset.dynamic-text-format",
                               {{"type", "unicode"}, {"value", "{filename}, {date} {time}"}}}};
        art.push_back(text);
    }
    json doc = literals::documentOf(art);
    doc["customColors"] = colors;
    return doc;
}

void addBars(LinkedHost &host)
{
    host.asHostMessage([] {
        const ai::ColorSpace inks = utils::documentColorSpace(std::set<sdk::ArtHandle>{});
        for (int i = 0; i < bars; ++i) {
            ColorBar::ColorBar bar(ColorBar::createBarGroup(0), inks, true);
            bar.rebuild();
        }
    });
}

void addSpotColour(LinkedHost &host, int round)
{
    host.asHostMessage([round] { spotart::addSpotArt("New Spot " + std::to_string(round)); });
}

double timerMessage(LinkedHost &host)
{
    sdk::TimerObject *timer = host.host().timers().find("Quillset Long Timer");
    return benchkit::seconds([&] { host.host().fireTimer(*timer); });
}

int textInsertions()
{
    return host::DocumentModule::installed()
        ->documents()
        .documents()
        .current()
        ->textInsertionCount();
}

void refreshRows(int texts)
{
    LinkedHost host;
    host.open(documentWith(texts));
    addBars(host);
    std::vector<double> unchanged, newSpot;
    int rewritten = 0;
    for (int round = 0; round < rounds; ++round) {
        const int before = textInsertions();
        unchanged.push_back(timerMessage(host));
        rewritten = textInsertions() - before;
        addSpotColour(host, round);
        newSpot.push_back(timerMessage(host));
    }
    const std::string size =
        std::to_string(texts) + " dynamic texts and " + std::to_string(bars) + " colour bars";
    const std::string note = std::to_string(rewritten) + " texts rewritten";
    benchkit::printRow("Refresh by a timer, " + size + ", inks unchanged",
                       benchkit::alone(unchanged), benchkit::Unit::Seconds, benchkit::noGoal(),
                       note);
    benchkit::printRow("Refresh by a timer, " + size + ", one new spot colour",
                       benchkit::alone(newSpot), benchkit::Unit::Seconds, benchkit::noGoal(), note);
}

void menuUpdateRow()
{
    LinkedHost host;
    json art = json::array();
    for (int i = 0; i < 5000; ++i)
        art.push_back(literals::pathArt(
            "Path " + std::to_string(i),
            {(i % 100) * 6.0, 700 - (i / 100) * 6.0, (i % 100) * 6.0 + 5, 695 - (i / 100) * 6.0}));
    host.open(literals::documentOf(art));
    addBars(host);
    std::ostringstream out;
    host.host().commands().run(host.host(), "select Layer 1", out);
    host.host().commands().run(host.host(), "deselect Color Bar", out);
    std::vector<sdk::MenuItemObject *> items;
    for (const char *name : {"Quillset Color Bar Parameters", "Quillset Create Simple Color Bar",
                             "Quillset Create 40-80-100 Color Bar"})
        items.push_back(host.host().menus().findItem(name));
    std::vector<double> figures;
    for (int round = 0; round < rounds; ++round) {
        figures.push_back(benchkit::seconds([&] {
            for (sdk::MenuItemObject *item : items) {
                sdk::MenuMessage message;
                message.menuItem = item;
                host.host().send(*item->owner, sdk::kMenuCaller, sdk::kUpdateSelector, message.d);
            }
        }));
    }
    benchkit::printRow("Menu update of the three colour-bar items, 5000 elements selected",
                       benchkit::alone(figures), benchkit::Unit::Seconds, benchkit::noGoal());
}

} // namespace

int main()
{
    // The plug-in's log goes to a folder of this run.
    TempFolder temp;
    setenv("TMPDIR", temp.path().c_str(), 1);
    for (int texts : {1000, 5000})
        refreshRows(texts);
    menuUpdateRow();
    return 0;
}
