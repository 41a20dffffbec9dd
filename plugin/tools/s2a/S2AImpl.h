#pragma once

#include "plugin/tools/s2a/Element.h"

#include "plugin/core/RunEnd.h"

#include "ai/ArtboardList.h"

#include <vector>

namespace S2A {

// One run of Selection To Artboards on the current document. Every parameter set replaces the
// document's artboards at once (the document is the preview); the destructor ends the run as its
// final request decided (RunEnd): the result kept as one undo step, or the document rolled back.
class S2AImpl
{
public:
    S2AImpl();
    ~S2AImpl();
    S2AImpl(const S2AImpl &) = delete;
    S2AImpl &operator=(const S2AImpl &) = delete;

    // Reads the selection, groups it and copies the document's artboards; changes nothing.
    // Throws std::runtime_error when nothing is fully selected, Exception on a host failure.
    void prepare();
    // Stores the parameters and applies them.
    void setParams(bool groupOverlappingElements, bool nameAfterElement, bool removeOldArtboards,
                   double paddingLeft, double paddingTop, double paddingRight,
                   double paddingBottom);
    // Replaces every artboard that exists now by the copies of the original ones (unless they
    // are to be removed) and one artboard per element or group. Throws on a host failure.
    void apply();
    RunEnd &runEnd() { return end; }

    const std::vector<Element> &selected() const { return elements; }
    const std::vector<Element> &grouped() const { return groups; }

private:
    std::vector<ai::ArtboardProperties> artboards;
    std::vector<Element> elements;
    std::vector<Element> groups;
    bool groupOverlappingElements = true;
    bool nameAfterElement = true;
    bool removeOldArtboards = true;
    double paddingLeft = 0;
    double paddingTop = 0;
    double paddingRight = 0;
    double paddingBottom = 0;
    RunEnd end;
};

} // namespace S2A
