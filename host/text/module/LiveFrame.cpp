/*
 * Keeps one shared, editable story per text frame art and reconciles it with the art's payload. A
 * map from art to weak pointer lets repeated requests find the same frame without keeping it
 * alive. Payload identity, remembered in seen_, tells whether the art changed since the last look.
 */
#include "host/text/module/LiveFrame.h"

#include "host/model/Document.h"

#include <map>

namespace host::text {

namespace {

// Never destroyed, so frames released during exit still find it.
std::map<const model::Art *, std::weak_ptr<LiveFrame>> &liveFrames()
{
    static auto *frames = new std::map<const model::Art *, std::weak_ptr<LiveFrame>>;
    return *frames;
}

const TextFramePayload &payloadOf(const model::Art &art)
{
    if (art.type() != model::ArtType::TextFrame) {
        throw ai::Error(sdk::kWrongTypeError);
    }
    const auto *payload = dynamic_cast<const TextFramePayload *>(art.payload().get());
    if (!payload) {
        throw ai::Error(sdk::kBadHandleError);
    }
    return *payload;
}

} // namespace

std::shared_ptr<LiveFrame> LiveFrame::of(model::Art &art)
{
    auto &frames = liveFrames();
    // An expired entry falls through and is overwritten by the new frame below.
    if (auto found = frames.find(&art); found != frames.end()) {
        if (auto live = found->second.lock()) {
            live->sync();
            return live;
        }
    }
    auto live = std::make_shared<LiveFrame>(art);
    // Entered only after construction succeeded, so art refused by payloadOf adds no entry.
    frames[&art] = live;
    return live;
}

LiveFrame::LiveFrame(model::Art &art)
    : art_(&art)
{
    const TextFramePayload &payload = payloadOf(art);
    story_ = std::make_shared<Story>(payload.story());
    seen_ = art.payload();
}

LiveFrame::~LiveFrame()
{
    auto &frames = liveFrames();
    // An entry that points at another living frame stays.
    if (auto found = frames.find(art_); found != frames.end() && found->second.expired()) {
        frames.erase(found);
    }
}

void LiveFrame::sync()
{
    if (!model::Art::isLive(art_)) {
        throw ai::Error(sdk::kBadHandleError);
    }
    // Compares pointers, not contents: a replaced payload counts as a change even if its text is
    // equal.
    if (art_->payload() != seen_) {
        story_->replaceContent(payloadOf(*art_).story());
        seen_ = art_->payload();
    }
}

const TextFramePayload &LiveFrame::payload()
{
    sync();
    return payloadOf(*art_);
}

void LiveFrame::checkEditable() const
{
    if (!model::Art::isLive(art_) || !art_->document()) {
        throw ai::Error(sdk::kBadHandleError);
    }
}

void LiveFrame::commit()
{
    const TextFramePayload &current = payloadOf(*art_);
    // An edit that changed nothing leaves the payload alone and records no change in the document.
    if (current.story() == story_->content()) {
        return;
    }
    auto next = std::make_shared<const TextFramePayload>(current.geometry(), story_->content());
    art_->document()->setPayload(*art_, next);
    // Remembers our own payload, so the next sync does not mistake it for an outside change.
    seen_ = art_->payload();
}

} // namespace host::text
