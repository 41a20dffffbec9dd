#pragma once

// A small payload kind for the tests: a text, with bounds when it has a position.

#include "host/model/ArtPayload.h"

namespace host::model::test {

class NotePayload final : public ArtPayload
{
public:
    static constexpr const char *kKind = "test-note";

    explicit NotePayload(std::string text, std::optional<Rect> box = std::nullopt)
        : text(std::move(text))
        , box(box)
    {}
    std::string kind() const override { return kKind; }
    std::unique_ptr<ArtPayload> clone() const override
    {
        return std::make_unique<NotePayload>(*this);
    }
    nlohmann::json save() const override;
    std::string defaultName() const override { return text; }
    std::optional<Rect> bounds() const override { return box; }

    static void registerKind();

    std::string text;
    std::optional<Rect> box;
};

} // namespace host::model::test
