#pragma once

// An in-memory document behind the suite functions Selection To Artboards calls: selected art,
// artboards with value-copied properties, one undo context, alerts and failure injection.

#include "sdk/SuiteList.h"

#include <map>
#include <string>
#include <vector>

namespace s2atest {

struct FakeArt
{
    std::string name;
    AIDoubleRect bounds;
    bool layer = false;
    bool fullySelected = true;
};

struct FakeArtboard
{
    AIDoubleRect rect;
    std::string name;
    bool singlePrecision = false; // the position was last set through the single-precision call
    int id = 0;                   // tells copies of one artboard from new ones

    bool operator==(const FakeArtboard &other) const
    {
        return rect.left == other.rect.left && rect.top == other.rect.top &&
               rect.right == other.rect.right && rect.bottom == other.rect.bottom &&
               name == other.name && singlePrecision == other.singlePrecision && id == other.id;
    }
};

class FakeDocument
{
public:
    FakeDocument();  // installs its suites
    ~FakeDocument(); // restores the suites that were there

    // Makes the current artboards the start of the undo context.
    void beginContext();
    // Makes the named suite function answer `code` for the next `times` calls.
    void fail(const std::string &function, sdk::ErrorCode code, int times = 1);
    sdk::ErrorCode injected(const std::string &function);

    std::vector<FakeArt> selection;
    std::vector<FakeArtboard> artboards;
    std::vector<FakeArtboard> contextStart;
    std::string undoText;
    std::string redoText;
    std::vector<std::string> alerts;
    std::vector<std::string> calls; // names of the document and undo calls, in order
    int liveMemory = 0;
    int liveProperties = 0;
    int nextId = 1;
    int newArtboards = 0;

    static FakeDocument *current;

private:
    sdk::SuitePointers saved;
    std::map<std::string, std::pair<sdk::ErrorCode, int>> failures;
};

std::vector<FakeArtboard> artboardsOf(std::initializer_list<AIDoubleRect> rects);

} // namespace s2atest
