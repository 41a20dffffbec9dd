// Select By Name and select same font against the stand-in host's document model and suites, in
// one process: documents of 2,000 and 20,000 elements in nested groups over 20 layers (the
// snapshot, the names reply and its size, a commit of every position) and same font in mode 3
// over 5,000 text frames.
#include "plugin/tools/select/Communicator.h"
#include "plugin/tools/select/PathsByNameSource.h"
#include "plugin/tools/select/SameFont.h"

#include "DocumentLiterals.h"
#include "LinkedHost.h"

#include <benchkit/Table.h>
#include <protocol/messages.pb.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>

using nlohmann::json;

namespace {

using Clock = std::chrono::steady_clock;

// The result keeps fractions of a millisecond. benchkit is given seconds, so the callers divide by
// 1e3 before printing.
double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

json textFrame(const std::string &name, const char *font, double size, int row)
{
    // Tops repeat every 20 rows, from 700 down to 35, so a frame's lowest edge is 5 and it stays
    // within the 792 high artboard. Row 20 lies exactly over row 0.
    const double top = 700 - (row % 20) * 35;
    return {{"type", 12},
            {"name", name},
            {"closed", true},
            {"segments",
             json::array({{{"p", {0, top}}}, {{"p", {100, top}}}, {{"p", {100, top - 30}}}})},
            {"payload",
             {{"kind", "text-frame"},
              {"data",
               {{"kind", "area"},
                {"area", {0, top, 100, top - 30}},
                {"story",
                 {{"text", "text " + std::to_string(row)},
                  {"style", {{"chars", {{"font", font}, {"size", size}}}}}}}}}}}};
}

json document(json layers)
{
    return {{"format", "quillset-document"},
            {"version", 1},
            {"colorModel", 2},
            {"rulerUnits", 2},
            {"activeArtboard", 0},
            {"currentLayer", 0},
            {"artboards", json::array({{{"name", "Page"}, {"position", {0, 792, 612, 0}}}})},
            {"layers", layers}};
}

json layer(int index, json art)
{
    return {{"title", "Layer " + std::to_string(index)},
            {"visible", true},
            {"locked", false},
            {"art", art}};
}

// Builds, sends and serializes one names request. The mutable_ call is needed although the message
// has no content: it sets the request's case, without which the handler has nothing to serve.
// Building the request is part of the time the caller measures.
std::string names(Select::Communicator &communicator)
{
    protocol::Bottle bottle;
    bottle.mutable_request()->mutable_selectgetnames();
    return communicator.handleRequest(bottle.SerializeAsString());
}

void selectByName(LinkedHost &bench, int elements)
{
    // Per layer: its own group, whole blocks, then loose paths up to the layer's share.
    constexpr int blockSize = 27;
    // For 2,000 elements a layer has 100: its group, 3 blocks of 27 and 18 loose paths. For 20,000
    // it has 1,000: its group and 37 blocks, which fill it with no loose path. `blockSize` has to
    // agree with what nestedBlock adds, or the totals drift.
    const int perLayer = elements / 20;
    const int blocks = (perLayer - 1) / blockSize;
    // Runs on across the layers, so the loose paths do not repeat a name.
    int counter = 0;
    json layers = json::array();
    for (int l = 0; l < 20; ++l) {
        json art = json::array();
        for (int b = 0; b < blocks; ++b)
            art.push_back(literals::tree::nestedBlock(counter));
        // Starts at the count already used, the group plus the blocks, so the layer ends at
        // exactly `perLayer`.
        for (int p = 1 + blocks * blockSize; p < perLayer; ++p)
            art.push_back(literals::tree::pathAt("loose " + std::to_string(counter++), p));
        layers.push_back(layer(l, art));
    }
    // The document has to be open before the source is constructed, since the constructor is what
    // takes the snapshot.
    bench.openInMessage(document(layers));

    Clock::time_point start = Clock::now();
    Select::PathsByNameSource source;
    const double snapshot = millisecondsSince(start);
    Select::Communicator communicator(&source);
    start = Clock::now();
    const std::string reply = names(communicator);
    const double namesReply = millisecondsSince(start);

    protocol::Bottle commit;
    // Filled before the clock starts, so only serializing and handling the commit are timed. The
    // selection case is set inside the loop, so a source without elements would leave the envelope
    // without a request.
    for (std::size_t i = 0; i < source.elements().size(); ++i)
        commit.mutable_request()->mutable_selectsetselection()->add_indices(int(i));
    start = Clock::now();
    communicator.handleRequest(commit.SerializeAsString());
    const double commitAll = millisecondsSince(start);

    // The label shows the count the source really listed, not the one asked for.
    const std::string size = std::to_string(source.elements().size()) + " elements";
    benchkit::printRow("Select By Name snapshot, " + size, benchkit::alone({snapshot / 1e3}),
                       benchkit::Unit::Seconds, benchkit::noGoal());
    benchkit::printRow("Select By Name names reply, " + size, benchkit::alone({namesReply / 1e3}),
                       benchkit::Unit::Seconds, benchkit::noGoal(),
                       std::to_string(reply.size()) + " bytes");
    benchkit::printRow("Select By Name commit of every position, " + size,
                       benchkit::alone({commitAll / 1e3}), benchkit::Unit::Seconds,
                       benchkit::noGoal());
}

// Each layer gets frames / 20 frames, and a remainder is dropped: 5,000 gives 250 per layer. At
// least 20 are needed, because the first frame found is taken without a check for an empty list.
void sameFont(LinkedHost &bench, int frames)
{
    const char *fonts[] = {"DejaVuSans", "DejaVuSans-Bold"};
    json layers = json::array();
    for (int l = 0; l < 20; ++l) {
        json art = json::array();
        for (int f = 0; f < frames / 20; ++f) {
            // Numbers the frames through all layers. Font changes with row % 2 and size with row %
            // 3, which makes six pairs, each held by 833 or 834 of 5,000 frames, so one selected
            // frame has many matches and many more mismatches.
            const int row = l * (frames / 20) + f;
            art.push_back(
                textFrame("text " + std::to_string(row), fonts[row % 2], 10 + row % 3, row));
        }
        layers.push_back(layer(l, art));
    }
    bench.openInMessage(document(layers));
    // One frame selected.
    std::vector<sdk::ArtHandle> all = allTextFrames();
    sdk::suites().art->setArtUserAttributes(all.front(), sdk::kArtFullySelected,
                                            sdk::kArtFullySelected);

    // Listing the frames and selecting the first are left out of the time, as is counting the
    // result afterwards.
    const Clock::time_point start = Clock::now();
    selectSameFont(3);
    const double elapsed = millisecondsSince(start);
    benchkit::printRow("Select same font in mode 3, " + std::to_string(frames) + " text frames",
                       benchkit::alone({elapsed / 1e3}), benchkit::Unit::Seconds,
                       benchkit::noGoal(),
                       std::to_string(selectedTextFrames().size()) + " selected");
}

} // namespace

// One host serves all runs. Each run opens its own document before it measures, so none depends on
// the selection the previous one left.
int main()
{
    LinkedHost bench;
    selectByName(bench, 2000);
    selectByName(bench, 20000);
    sameFont(bench, 5000);
    return 0;
}
