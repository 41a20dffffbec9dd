// Rename Everything against the stand-in host's document model and suites, in one process:
// documents of 1,000 and 10,000 paths in nested groups over 10 layers. Figures: the snapshot of
// every family, the names reply (its size and the round trip of request and reply through the
// handler), and the rename of every path with the undo step the host makes of it.
#include "plugin/tools/rename/Communicator.h"
#include "plugin/tools/rename/Sources.h"

#include "host/model/Model.h"

#include "DocumentLiterals.h"
#include "LinkedHost.h"

#include <benchkit/Table.h>
#include <protocol/messages.pb.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <string>

namespace model = host::model;
using nlohmann::json;

namespace {

using Clock = std::chrono::steady_clock;

// The steady clock never steps back, and the double count keeps the fractions of a millisecond
// that short steps need.
double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// `paths` paths (groups not counted) spread over 10 layers.
json document(int paths)
{
    constexpr int layers = 10;
    constexpr int perBlock = 24;
    // With 1,000 paths each layer gets 100: 100 / 24 = 4 blocks, then loose paths at 96 to 99. The
    // total matches `paths` only if it divides by `layers` and `nestedBlock` makes `perBlock`
    // paths.
    const int perLayer = paths / layers;
    int counter = 0;
    json list = json::array();
    for (int l = 0; l < layers; ++l) {
        json art = json::array();
        for (int b = 0; b < perLayer / perBlock; ++b)
            art.push_back(literals::tree::nestedBlock(counter));
        for (int p = perLayer / perBlock * perBlock; p < perLayer; ++p)
            art.push_back(literals::tree::pathAt("loose " + std::to_string(counter++), p));
        list.push_back({{"title", "Layer " + std::to_string(l)}, {"art", art}});
    }
    return {{"format", "quillset-document"},
            {"version", 1},
            {"artboards", json::array({{{"name", "Page"}, {"position", {0, 792, 612, 0}}}})},
            {"layers", list}};
}

// The message opened here has to be closed on each way out, and the undo comes after closing it.
void rename(LinkedHost &bench, int paths)
{
    model::Document &doc = bench.openInMessage(document(paths));

    Clock::time_point start = Clock::now();
    // The constructor itself lists every family, so the document must be open by now and this line
    // is the whole snapshot.
    Rename::EverythingSource source;
    const double snapshot = millisecondsSince(start);
    Rename::Communicator communicator(&source);

    protocol::Bottle request;
    request.mutable_request()->mutable_renamegetnames();
    // Serializing the request and parsing the reply both count towards the round trip.
    start = Clock::now();
    const std::string reply = communicator.handleRequest(request.SerializeAsString());
    protocol::Bottle answer;
    const bool parsed = answer.ParseFromString(reply);
    const double namesTrip = millisecondsSince(start);
    // Option 0 is read below, so a reply without options must stop here.
    if (!parsed || answer.response().renamegetnames().options_size() == 0) {
        std::printf("the names reply does not parse or lists no option\n");
        bench.closeMessage();
        return;
    }

    protocol::Bottle set;
    protocol::RenameRequestSetNames *names = set.mutable_request()->mutable_renamesetnames();
    names->set_option(0);
    // The suffix makes each name differ from the listed one, since equal names are not written;
    // one name per listed object keeps the length the source demands.
    for (const std::string &name : answer.response().renamegetnames().options(0).names())
        names->add_names(name + " renamed");
    // Serialized before the clock starts, so building the request stays out of the rename figure.
    const std::string setText = set.SerializeAsString();
    start = Clock::now();
    communicator.handleRequest(setText);
    // Closed before the time is taken, so that the host's undo step is counted in.
    bench.closeMessage();
    const double renameAll = millisecondsSince(start);

    start = Clock::now();
    doc.undo();
    const double undo = millisecondsSince(start);

    const std::string size = std::to_string(paths) + " paths (" +
                             std::to_string(names->names_size()) + " objects listed)";
    const auto row = [&](const std::string &measure, double ms, const std::string &note = {}) {
        benchkit::printRow("Rename Everything " + measure + ", " + size,
                           benchkit::alone({ms / 1e3}), benchkit::Unit::Seconds, benchkit::noGoal(),
                           note);
    };
    row("snapshot", snapshot);
    row("names reply round trip", namesTrip, std::to_string(reply.size()) + " bytes");
    row("rename of every object with its undo step", renameAll);
    row("undo of that step", undo);
}

} // namespace

int main()
{
    LinkedHost bench;
    rename(bench, 1000);
    rename(bench, 10000);
    return 0;
}
