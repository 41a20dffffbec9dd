#pragma once

// A small in-memory document behind the host suites that Merge Texts calls: art with user
// attributes, bounds and paint order, text frames whose characters carry a character and a
// paragraph style, counted text-engine references, one undo context and failure injection.
// Constructing it points sdk::suites() at it; destroying it restores the previous tables.

#include "ai/UnicodeString.h"
#include "sdk/SuiteList.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

struct FakeText
{
    std::u16string chars;
    std::vector<int> charStyles; // one per character, 0 = no local style
    std::vector<int> paraStyles; // one per character, 0 = no local style

    bool operator==(const FakeText &) const = default;
};

struct FakeArt
{
    std::int16_t type = sdk::kPathArt;
    std::int32_t attributes = 0;
    AIDoubleRect bounds;
    FakeText text;

    bool operator==(const FakeArt &other) const
    {
        return type == other.type && attributes == other.attributes &&
               bounds.left == other.bounds.left && bounds.top == other.bounds.top &&
               bounds.right == other.bounds.right && bounds.bottom == other.bounds.bottom &&
               text == other.text;
    }
};

class FakeHost
{
public:
    FakeHost();
    ~FakeHost();
    FakeHost(const FakeHost &) = delete;
    FakeHost &operator=(const FakeHost &) = delete;

    // New art on top of the paint order; selected fully unless partly is set.
    int addText(const std::string &utf8, AIDoubleRect bounds, int style = 0,
                bool partlySelected = false);
    int addPath(AIDoubleRect bounds, bool selected = true);
    // Starts the undo context of a command: undoChanges goes back to this state.
    void beginCommand();

    static sdk::ArtHandle handle(int id);
    static int idOf(sdk::ArtHandle art);

    bool exists(int id) const { return arts.count(id) != 0; }
    bool hidden(int id) const;
    std::string textOf(int id) const;
    const FakeArt &art(int id) const { return arts.at(id); }
    // The one text frame that the plug-in created, 0 when there is none.
    int createdTextFrame() const;
    // Paint order from the bottom up.
    const std::vector<int> &paintOrder() const { return order; }
    bool sameAsAtCommandStart() const { return arts == snapshot && order == snapshotOrder; }

    // What the plug-in did, one line per call that changes something.
    std::vector<std::string> calls;
    std::vector<std::string> alerts;
    std::string undoText;
    std::string redoText;
    int liveReferences = 0; // text-engine references not yet released
    int liveMemory = 0;     // host memory blocks not yet disposed

    // Failure injection.
    sdk::ErrorCode selectedArtError = sdk::kNoError;
    sdk::ErrorCode newRectangleError = sdk::kNoError;
    int newAreaTextFailures = 0; // calls that fail with newAreaTextError
    sdk::ErrorCode newAreaTextError = sdk::kCantHappenError;
    std::set<int> framesWithoutText; // getTextFrameRef fails for these

    static FakeHost *current;

private:
    friend struct FakeSuites;
    int add(FakeArt art);

    std::map<int, FakeArt> arts;
    std::vector<int> order;
    std::map<int, FakeArt> snapshot;
    std::vector<int> snapshotOrder;
    int nextId = 1;
    std::set<int> created;
    sdk::SuitePointers saved;
};
