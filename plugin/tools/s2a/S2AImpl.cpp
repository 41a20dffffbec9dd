/*
 * Turns the selected elements into artboards, with the document itself showing each result.
 * prepare() must run first: it takes the elements, their groups and copies of the original
 * artboards, which later calls only read. Each setParams() then rebuilds the whole artboard list
 * from those copies, so results do not build up from one parameter set to the next.
 */
#include "plugin/tools/s2a/S2AImpl.h"

#include "plugin/tools/s2a/ArtboardPosition.h"
#include "plugin/tools/s2a/GroupOverlapping.h"
#include "plugin/tools/s2a/SelectedElements.h"

#include "plugin/core/Exception.h"

#include "sdk/SuiteList.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <stdexcept>

namespace S2A {

S2AImpl::S2AImpl()
    : end("Undo Selection To Artboards", "Redo Selection To Artboards")
{}

S2AImpl::~S2AImpl()
{
    end.finish();
}

void S2AImpl::prepare()
{
    elements = selectedElements();
    if (elements.empty())
        throw std::runtime_error("At least one fully selected element is needed.");
    groups = groupOverlapping(elements);
    spdlog::info("Found {} elements, grouped them into {} groups", elements.size(), groups.size());

    ai::ArtboardList list;
    ai::ArtboardID count = 0;
    list.GetCount(count);
    artboards.clear();
    artboards.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (ai::ArtboardID index = 0; index < count; ++index) {
        ai::ArtboardProperties properties;
        list.GetArtboardProperties(index, properties);
        artboards.push_back(properties);
    }
}

void S2AImpl::setParams(bool groupOverlappingElements, bool nameAfterElement,
                        bool removeOldArtboards, double paddingLeft, double paddingTop,
                        double paddingRight, double paddingBottom)
{
    this->groupOverlappingElements = groupOverlappingElements;
    this->nameAfterElement = nameAfterElement;
    this->removeOldArtboards = removeOldArtboards;
    this->paddingLeft = paddingLeft;
    this->paddingTop = paddingTop;
    this->paddingRight = paddingRight;
    this->paddingBottom = paddingBottom;
    apply();
}

void S2AImpl::apply()
{
    ai::ArtboardList list;
    ai::ArtboardID existing = 0;
    checkError("getting number of artboards", list.GetCount(existing));

    // The originals come from the copies made in prepare(), because after a first apply the
    // document already holds this run's artboards.
    const std::size_t kept = removeOldArtboards ? 0 : artboards.size();
    const std::vector<Element> &source = groupOverlappingElements ? groups : elements;
    for (std::size_t j = 0; j < kept + source.size(); ++j) {
        ai::ArtboardProperties properties;
        if (j < kept) {
            properties = artboards[j];
        } else {
            const Element &e = source[j - kept];
            AIDoubleRect rect;
            // Vertical values grow upwards, so padding is added to the top and taken from the
            // bottom. With 10 on every side, left 0, top 100, right 50, bottom 0 becomes -10, 110,
            // 60, -10.
            rect.left = e.left - paddingLeft;
            rect.top = e.top + paddingTop;
            rect.right = e.right + paddingRight;
            rect.bottom = e.bottom - paddingBottom;
            checkError("set artboard position", setArtboardPosition(properties, rect));
            if (nameAfterElement)
                checkError("setting artboard name", properties.SetName(e.name));
        }
        // New artboards go behind the existing ones: with 2 existing, the first gets index 2, the
        // next 3. The existing ones thus keep indices 0 and 1 for the deletion below.
        ai::ArtboardID index = existing + static_cast<ai::ArtboardID>(j);
        checkError("inserting artboard", list.Insert(properties, index));
    }

    // Deleting comes last, so the replacements are already in place; prepare() refuses an empty
    // selection, so there is at least one.
    if (existing > 0) {
        std::vector<ai::ArtboardID> old(static_cast<std::size_t>(existing));
        for (ai::ArtboardID i = 0; i < existing; ++i)
            old[static_cast<std::size_t>(i)] = i;
        checkError("deleting old artboards", list.Delete(old));
    }

    const sdk::SuitePointers &suites = sdk::suites();
    suites.document->syncDocument();
    suites.document->redrawDocument();
}

} // namespace S2A
