#pragma once

#include "host/text/Story.h"
#include "host/text/module/TextFramePayload.h"

#include "ai/Error.h"
#include "host/model/Art.h"

#include <memory>
#include <stdexcept>

namespace host::text {

// The text engine's working copy of one text frame art while plug-ins hold references into it.
// Its story keeps the live ranges handed out; the art's payload stays the record of truth:
// - before every use, sync() takes the payload over when it changed behind the story's back
//   (undo, redo, another module), clamping the live ranges;
// - after every edit, commit() writes the story back as a new payload through the document, so
//   the edit is one primitive change that undo covers.
// One LiveFrame per art at a time (LiveFrame::of).
class LiveFrame
{
public:
    // The live frame of a text frame art; throws ai::Error(kBadHandleError) for other art or a
    // frame without text-engine data, ai::Error(kWrongTypeError) for art of another type.
    static std::shared_ptr<LiveFrame> of(model::Art &art);

    explicit LiveFrame(model::Art &art);
    ~LiveFrame();
    LiveFrame(const LiveFrame &) = delete;
    LiveFrame &operator=(const LiveFrame &) = delete;

    model::Art &art() const { return *art_; }
    const std::shared_ptr<Story> &story() const { return story_; }

    // The payload as it stands (after sync).
    const TextFramePayload &payload();
    void sync();
    // Runs an edit of the story and records the result as the art's new payload, one primitive
    // change of its document. A frame no longer in a document cannot change
    // (ai::Error(kBadHandleError)); positions outside the story fail with kBadParameterError.
    template<class Edit>
    void edit(Edit &&change)
    {
        checkEditable();
        sync();
        try {
            change();
        } catch (const std::out_of_range &) {
            throw ai::Error(sdk::kBadParameterError);
        }
        commit();
    }

private:
    void checkEditable() const;
    void commit();

    model::Art *art_;
    std::shared_ptr<Story> story_;
    model::PayloadPtr seen_;
};

} // namespace host::text
