/*
 * Answers the dialog's requests for one bar: it sends out the current parameters with the
 * document's symbols and unit, takes changed parameters back, and passes on the commit flag that
 * ends the run. Changed parameters first go through refusal(), then replace the bar's whole set,
 * after which the bar is rebuilt and the document redrawn. The bar is held as a plain pointer, so
 * it must outlive the communicator.
 */
#include "plugin/tools/colorbar/Communicator.h"

#include "plugin/tools/colorbar/ColorBar.h"

#include "plugin/core/UnitInfo.h"

#include <protocol/ToolModes.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace ColorBar {

namespace {

protocol::ColorBarSharedParameters shared(const Parameters &p)
{
    protocol::ColorBarSharedParameters out;
    out.set_symbol(p.symbol.getInStdString(ai::kUtf8Encoding));
    out.set_corner(p.corner);
    out.set_columnsfirst(p.columnsFirst);
    out.set_rows(p.rows);
    out.set_columns(p.columns);
    out.set_hstep(p.hstep);
    out.set_vstep(p.vstep);
    out.set_repeats(p.repeats);
    out.set_colors(p.colors.getInStdString(ai::kUtf8Encoding));
    return out;
}

// A carriage return counts as well as a line feed, although parsePropertiesText splits the entry
// only at line feeds.
bool holdsLineBreak(const std::string &text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

// The dialog's largest repeats and rows or columns limit: beyond them a rebuild's work has no
// bound a user would wait for.
constexpr int kMaxRepeats = 10000;
constexpr int kMaxLimit = 10000;

// Why parameters from the dialog cannot be used; empty when they can.
std::string refusal(const protocol::ColorBarSharedParameters &in)
{
    // The entry keeps one name a line; a step that is no finite number puts art nowhere.
    if (holdsLineBreak(in.symbol()) || holdsLineBreak(in.colors()))
        return "The symbol and the colors cannot hold line breaks.";
    // Stored in the entry, such a step would also stop parsePropertiesText at that point, and the
    // repeats and the names after it would be lost.
    if (!std::isfinite(in.hstep()) || !std::isfinite(in.vstep()))
        return "The steps must be finite numbers.";
    if (in.repeats() > kMaxRepeats)
        return "The repeats must be at most " + std::to_string(kMaxRepeats) + ".";
    // Only the upper end is checked here: a limit of 0 or less passes and means no wrapping,
    // because Grid::advance wraps only for a limit above 0.
    if (in.rows() > kMaxLimit || in.columns() > kMaxLimit)
        return "The rows and columns limits must be at most " + std::to_string(kMaxLimit) + ".";
    // The length is taken after the same conversion that setParameters makes, so it is that of the
    // name the bar gets and not a count of UTF-8 bytes.
    if (ai::UnicodeString(in.symbol(), ai::kPlatformEncoding).length() >
        static_cast<std::size_t>(sdk::kMaxSymbolNameLength))
        return "The symbol name must be at most " + std::to_string(sdk::kMaxSymbolNameLength) +
               " characters long.";
    return {};
}

} // namespace

Communicator::Communicator(ColorBar *bar, RunEnd *end)
    : RequestDispatcher(protocol::modes::colorBar, {.end = end})
    , bar(bar)
{
    serve(Case::kColorBarInformation, [this](const Request &) { return information(); });
    serveApplying<protocol::ColorBarResponseSetParameters>(
        Case::kColorBarSetParameters,
        [this](const Request &request, protocol::ColorBarResponseSetParameters &) {
            setParameters(request.colorbarsetparameters());
        },
        {.emptyText = "Unknown error"});
    serveDone<protocol::ColorBarResponseDone>(Case::kColorBarDone, [](const Request &request) {
        return request.colorbardone().commit();
    });
}

protocol::ColorBarResponseInformation Communicator::information()
{
    protocol::ColorBarResponseInformation response;
    std::vector<ai::UnicodeString> names;
    std::int32_t count = 0;
    // The same flag goes to countSymbols and getNthSymbol, so that i runs over the list that was
    // counted.
    sdk::suites().symbol->countSymbols(true, &count);
    for (std::int32_t i = 0; i < count; ++i) {
        sdk::SymbolHandle symbol = nullptr;
        ai::UnicodeString name;
        // A symbol whose handle or name cannot be had is left out of the list; the rest of the
        // answer still goes out.
        if (sdk::suites().symbol->getNthSymbol(i, true, &symbol) == sdk::kNoError &&
            sdk::suites().symbol->getSymbolName(symbol, &name) == sdk::kNoError)
            names.push_back(name);
    }
    std::sort(
        names.begin(), names.end(),
        [](const ai::UnicodeString &a, const ai::UnicodeString &b) { return a.compare(b) < 0; });
    for (const ai::UnicodeString &name : names)
        response.add_symbols(name.getInStdString(ai::kUtf8Encoding));
    *response.mutable_parameters() = shared(bar->parameters());
    const auto [unitName, points] = utils::documentUnit();
    response.set_unitname(unitName);
    // The inverse turns points into units: with a unit of 36 points the multiplier is 1/36, and a
    // step of 72 points shows as 2.
    response.set_unitmultiplier(1 / points);
    return response;
}

void Communicator::setParameters(const protocol::ColorBarRequestSetParameters &request)
{
    const protocol::ColorBarSharedParameters &in = request.parameters();
    // The check comes before the bar is touched, so a refused request leaves its parameters and
    // art as they were.
    if (const std::string refused = refusal(in); !refused.empty())
        throw std::invalid_argument(refused);
    Parameters p;
    p.symbol = ai::UnicodeString(in.symbol(), ai::kPlatformEncoding);
    p.colors = ai::UnicodeString(in.colors(), ai::kPlatformEncoding);
    p.corner = in.corner();
    p.columnsFirst = in.columnsfirst();
    p.rows = in.rows();
    p.columns = in.columns();
    p.hstep = in.hstep();
    p.vstep = in.vstep();
    p.repeats = in.repeats();
    // A new id forces the rebuild.
    p.id = ai::UnicodeString("random-hash-" + std::to_string(std::rand()));
    // The order matters: the rebuild must find the new parameters in place, and the redraw comes
    // last so that it shows the rebuilt art.
    bar->setParameters(p);
    bar->rebuild();
    sdk::suites().document->redrawDocument();
}

} // namespace ColorBar
