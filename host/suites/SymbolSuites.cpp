// AI Symbol and AI Transform Art suites over the document model.
#include "ai/UnicodeString.h"
#include "host/core/SuiteRegistry.h"
#include "host/model/Document.h"
#include "host/suites/DocumentHost.h"
#include "host/suites/DocumentSuites.h"

#include <cmath>

namespace host {

namespace {

using model::Art;

// Looked up on each call rather than stored, because the suite tables are static and would
// otherwise hold on to the host that was active when they were built.
DocumentHost &dh()
{
    return DocumentHost::active();
}

// The current document's symbols that a call with `includeUnlisted` sees.
std::vector<model::Symbol *> visibleSymbols(bool includeUnlisted)
{
    // The document's order is kept and its symbols are not copied. With A listed, B unlisted and C
    // listed, index 1 is C for a call without unlisted symbols and B for a call with them.
    std::vector<model::Symbol *> symbols;
    for (const model::SymbolPtr &symbol : dh().current().symbols())
        if (includeUnlisted || symbol->listed())
            symbols.push_back(symbol.get());
    return symbols;
}

// The values newSymbolFromArt takes: a registration point of the nine of a box (0 to 8), the
// symbol kind (0 or 1) and the guides switch. They do not change what this host stores.
constexpr std::int16_t kLastRegistrationPoint = 8;
constexpr std::int16_t kLastSymbolKind = 1;

// The entries are lambdas without captures, as plain function pointers need, so they reach the
// document through `dh()` or the handle passed in. Failures leave as a thrown ai::Error, and a
// normal return gives kNoError.
sdk::SymbolSuite makeSymbolSuite()
{
    sdk::SymbolSuite s;
    s.isEditingSymbol = [](bool *editing) {
        out(editing) = dh().current().editingSymbol() != nullptr;
        return sdk::kNoError;
    };
    s.countSymbols = [](bool includeUnlisted, std::int32_t *count) {
        out(count) = static_cast<std::int32_t>(visibleSymbols(includeUnlisted).size());
        return sdk::kNoError;
    };
    s.getNthSymbol = [](std::int32_t index, bool includeUnlisted, sdk::SymbolHandle *symbol) {
        // Cleared first, so a refused index leaves the caller with a null handle instead of an old
        // one.
        out(symbol) = nullptr;
        // The index runs over the filtered list, so its range is what `countSymbols` gives for the
        // same includeUnlisted.
        std::vector<model::Symbol *> symbols = visibleSymbols(includeUnlisted);
        if (index < 0 || static_cast<std::size_t>(index) >= symbols.size())
            throw ai::Error(sdk::kBadParameterError);
        *symbol = DocumentHost::handle(symbols[static_cast<std::size_t>(index)]);
        return sdk::kNoError;
    };
    s.getSymbolName = [](sdk::SymbolHandle symbol, ai::UnicodeString *name) {
        out(name) = ai::UnicodeString::FromUTF8(dh().symbol(symbol).name());
        return sdk::kNoError;
    };
    s.setSymbolName = [](sdk::SymbolHandle symbol, const ai::UnicodeString &name) {
        model::Symbol &sym = dh().symbol(symbol);
        // The length is taken from the UnicodeString before its conversion, so the limit is not
        // one of UTF-8 bytes. A name of exactly the limit passes.
        if (name.length() > static_cast<std::size_t>(sdk::kMaxSymbolNameLength))
            throw ai::Error(sdk::kBadParameterError);
        // Goes through the symbol's own document, which need not be the current one.
        sym.document()->setSymbolName(sym, name.toUtf8());
        return sdk::kNoError;
    };
    s.getSymbolArt = [](sdk::SymbolHandle symbol, sdk::ArtHandle *art) {
        out(art) = DocumentHost::handle(dh().symbol(symbol).definition());
        return sdk::kNoError;
    };
    // The unnamed bool is the guides switch. The art handle is resolved before the numbers are
    // checked, so a bad handle is reported ahead of a bad number.
    s.newSymbolFromArt = [](sdk::ArtHandle art, std::int16_t registrationPoint,
                            std::int16_t symbolKind, bool, sdk::SymbolHandle *symbol) {
        out(symbol) = nullptr;
        Art &source = dh().art(art);
        // The numbers are checked although they have no effect on the result: registration point 8
        // passes and 9 is refused.
        if (registrationPoint < 0 || registrationPoint > kLastRegistrationPoint || symbolKind < 0 ||
            symbolKind > kLastSymbolKind)
            throw ai::Error(sdk::kBadParameterError);
        *symbol = DocumentHost::handle(source.document()->newSymbol(source).get());
        return sdk::kNoError;
    };
    s.placeSymbolCentered = [](sdk::SymbolHandle symbol, sdk::Point center, std::int16_t placement,
                               sdk::ArtHandle reference, sdk::ArtHandle *instance) {
        out(instance) = nullptr;
        model::Symbol &sym = dh().symbol(symbol);
        auto where = model::placementFromNumber(placement);
        if (!where)
            throw ai::Error(sdk::kBadParameterError);
        // The reference is optional; a null handle is passed on as no reference instead of being
        // looked up.
        Art *ref = reference ? &dh().art(reference) : nullptr;
        // The instance is made in the symbol's document, so a reference from another document
        // cannot give it a place.
        if (ref && ref->document() != sym.document())
            throw ai::Error(sdk::kBadParameterError);
        *instance = DocumentHost::handle(
            &sym.document()->placeSymbol(sym, {center.x, center.y}, *where, ref));
        return sdk::kNoError;
    };
    return s;
}

// This host moves art; turning, scaling and skewing it are not part of it.
sdk::TransformArtSuite makeTransformArtSuite()
{
    sdk::TransformArtSuite s;
    // `lineScale` must be finite and above zero but is not used further, since a plain move leaves
    // line widths alone. The last argument is ignored.
    s.transformArt = [](sdk::ArtHandle art, const sdk::Matrix &matrix, double lineScale,
                        std::int32_t) {
        Art &a = dh().art(art);
        if (!std::isfinite(matrix.tx) || !std::isfinite(matrix.ty) || !std::isfinite(lineScale) ||
            !(lineScale > 0))
            throw ai::Error(sdk::kBadParameterError);
        // Compared exactly, so even a turn by a tiny angle is refused rather than dropped. Bad
        // offsets have been reported by now, so a scaling matrix with an infinite tx gives
        // kBadParameterError.
        if (matrix.a != 1 || matrix.b != 0 || matrix.c != 0 || matrix.d != 1)
            throw ai::Error(sdk::kNotImplementedError);
        a.document()->translate(a, matrix.tx, matrix.ty);
        return sdk::kNoError;
    };
    return s;
}

} // namespace

const sdk::SymbolSuite &symbolSuite()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const sdk::SymbolSuite table = makeSymbolSuite();
    return table;
}

const sdk::TransformArtSuite &transformArtSuite()
{
    static const sdk::TransformArtSuite table = makeTransformArtSuite();
    return table;
}

} // namespace host
