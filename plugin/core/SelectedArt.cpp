/*
 * Reads the host's selection and hands its art on with normalised bounds. A Selection object owns
 * the memory block the host returns and exposes it as a range, so a loop over it frees the block
 * on leaving, also by an exception. The SelectionReading passed in decides whether a failed
 * reading throws or gives an empty range, and whether a skipped art is logged.
 */
#include "plugin/core/SelectedArt.h"

#include "plugin/core/ErrorText.h"
#include "plugin/core/Exception.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// The host's list of the selected art, released however the reading ends.
class Selection
{
public:
    explicit Selection(const SelectionReading &reading)
    {
        const sdk::SuitePointers &suites = sdk::suites();
        std::int32_t found = 0;
        sdk::ErrorCode error = suites.matchingArt->getSelectedArt(&memory, &found);
        void *data = nullptr;
        if (!error && found > 0 && memory)
            error = suites.mdMemory->getMemoryPointer(memory, &data);
        if (error) {
            // The destructor does not run for an object whose constructor throws, so the block
            // must be freed here first.
            release();
            if (reading.unreadable)
                throw Exception(error, reading.unreadable);
            // With arts null and count 0, begin equals end and a loop over the selection does
            // nothing.
            return;
        }
        if (found > 0 && data) {
            arts = static_cast<const sdk::ArtHandle *>(data);
            count = found;
        }
    }
    ~Selection() { release(); }
    Selection(const Selection &) = delete;
    Selection &operator=(const Selection &) = delete;

    const sdk::ArtHandle *begin() const { return arts; }
    const sdk::ArtHandle *end() const { return arts + count; }

private:
    void release()
    {
        // The exchange clears the member as it passes the handle on, so a second release, as from
        // the destructor after a failed reading, frees nothing twice.
        if (memory)
            sdk::suites().mdMemory->disposeMemory(std::exchange(memory, nullptr));
    }

    sdk::MemoryHandle memory = nullptr;
    const sdk::ArtHandle *arts = nullptr;
    std::int32_t count = 0;
};

} // namespace

Rect Rect::fromBounds(const AIDoubleRect &bounds)
{
    Rect rect{bounds.left, bounds.top, bounds.right, bounds.bottom};
    // Bounds with left 400 and right 300 become 300 and 400, so width gives 100 and not -100.
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.bottom > rect.top)
        std::swap(rect.bottom, rect.top);
    return rect;
}

Rect Rect::united(const Rect &other) const
{
    // As y grows upward, the outer top is the larger one and the outer bottom the smaller: {0, 10,
    // 10, 0} with {5, 30, 20, 5} gives {0, 30, 20, 0}.
    return {std::min(left, other.left), std::max(top, other.top), std::max(right, other.right),
            std::min(bottom, other.bottom)};
}

std::vector<sdk::ArtHandle> selectedArt()
{
    // The default reading has no message to throw, so a failure gives an empty vector; the handles
    // are copied out before the host's block is freed.
    const Selection selection(SelectionReading{});
    return {selection.begin(), selection.end()};
}

void logUnreadableArt(const SelectionReading &reading, const char *step, sdk::ErrorCode code)
{
    if (reading.logPrefix)
        spdlog::error("{} {}, error = {}", reading.logPrefix, step, errorText(code));
}

void forEachFullySelectedArt(const SelectionReading &reading,
                             const std::function<bool(sdk::ArtHandle)> &accept,
                             const std::function<void(sdk::ArtHandle, const Rect &)> &take)
{
    const sdk::ArtSuite &artSuite = *sdk::suites().art;
    // The temporary lives until the loop ends, so the host's list stays allocated while accept and
    // take run.
    for (sdk::ArtHandle art : Selection(reading)) {
        if (accept && !accept(art))
            continue;
        std::int32_t attributes = 0;
        if (sdk::ErrorCode error =
                artSuite.getArtUserAttributes(art, sdk::kArtFullySelected, &attributes)) {
            logUnreadableArt(reading, "can't get artwork attributes", error);
            continue;
        }
        if (attributes != sdk::kArtFullySelected)
            continue;
        AIDoubleRect bounds;
        if (sdk::ErrorCode error = artSuite.getArtBounds(art, &bounds)) {
            logUnreadableArt(reading, "can't get artwork bounds", error);
            continue;
        }
        take(art, Rect::fromBounds(bounds));
    }
}
