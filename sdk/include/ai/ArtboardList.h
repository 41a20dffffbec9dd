// The artboards of the current document, through the AI Artboard Suite the plug-in acquired.
// Every member returns a host code; a failing construction is reported by the first call.
//
// Positions: the SDKs for 22 and 23 read and write a single-precision rectangle, the others a
// double-precision one; QUILLSET_SDK_MAJOR (default 30) chooses, per plug-in build.
#pragma once

#include "ai/UnicodeString.h"
#include "sdk/Errors.h"
#include "sdk/Handles.h"
#include "sdk/Types.h"

#include <cstdint>
#include <vector>

#ifndef QUILLSET_SDK_MAJOR
#define QUILLSET_SDK_MAJOR 30
#endif

namespace ai {

using ArtboardID = std::int32_t;
#if QUILLSET_SDK_MAJOR <= 23
using ArtboardRect = sdk::SingleRect;
#else
using ArtboardRect = AIDoubleRect;
#endif

// A value: copies hold all properties of their own.
class ArtboardProperties
{
public:
    ArtboardProperties();
    explicit ArtboardProperties(sdk::ArtboardPropertiesRef adopted);
    ArtboardProperties(const ArtboardProperties &other);
    ArtboardProperties &operator=(const ArtboardProperties &other);
    ~ArtboardProperties();

    sdk::ErrorCode GetPosition(ArtboardRect &position) const
    {
#if QUILLSET_SDK_MAJOR <= 23
        return getPositionSingle(position);
#else
        return getPositionDouble(position);
#endif
    }
    sdk::ErrorCode SetPosition(const ArtboardRect &position)
    {
#if QUILLSET_SDK_MAJOR <= 23
        return setPositionSingle(position);
#else
        return setPositionDouble(position);
#endif
    }
    sdk::ErrorCode GetName(UnicodeString &name) const;
    sdk::ErrorCode SetName(const UnicodeString &name);
    sdk::ErrorCode IsSelected(bool &selected) const;

    sdk::ArtboardPropertiesRef ref() const
    {
        return ref_;
    }

    // Both forms, for code compiled once for several builds that chooses at run time.
    sdk::ErrorCode getPositionDouble(AIDoubleRect &position) const;
    sdk::ErrorCode setPositionDouble(const AIDoubleRect &position);
    sdk::ErrorCode getPositionSingle(sdk::SingleRect &position) const;
    sdk::ErrorCode setPositionSingle(const sdk::SingleRect &position);

private:
    sdk::ArtboardPropertiesRef ref_ = nullptr;
    sdk::ErrorCode error_ = sdk::kNoError; // of the construction
};

class ArtboardList
{
public:
    ArtboardList(); // the current document's artboards
    ArtboardList(const ArtboardList &) = delete;
    ArtboardList &operator=(const ArtboardList &) = delete;
    ~ArtboardList();

    sdk::ErrorCode GetCount(ArtboardID &count) const;
    sdk::ErrorCode GetArtboardProperties(ArtboardID index, ArtboardProperties &properties) const;
    // index: where to insert; receives the index the artboard took.
    sdk::ErrorCode Insert(const ArtboardProperties &properties, ArtboardID &index);
    sdk::ErrorCode Delete(const std::vector<ArtboardID> &indices);
    sdk::ErrorCode Update(ArtboardID index, const ArtboardProperties &properties);
    // index -1 when there is no active artboard.
    sdk::ErrorCode GetActive(ArtboardID &index) const;

private:
    sdk::ArtboardListRef ref_ = nullptr;
    sdk::ErrorCode error_ = sdk::kNoError;
};

} // namespace ai
