/*
 * Writes a note payload to JSON and registers the reader that turns such JSON back into a note,
 * with both sides using the keys "text" and, for a note with a position, "box".
 */
#include "host/model/tests/TestPayload.h"

#include <stdexcept>

namespace host::model::test {

nlohmann::json NotePayload::save() const
{
    nlohmann::json j = {{"text", text}};
    if (box)
        j["box"] = {box->left, box->top, box->right, box->bottom};
    return j;
}

void NotePayload::registerKind()
{
    PayloadRegistry::add(kKind, [](const nlohmann::json &data) -> std::unique_ptr<ArtPayload> {
        if (!data.is_object() || !data.contains("text") || !data["text"].is_string())
            throw std::runtime_error("a note needs a text");
        std::optional<Rect> box;
        if (data.contains("box")) {
            // The order has to match save(): left, top, right, bottom. at() throws when there are
            // fewer than four numbers.
            auto b = data["box"].get<std::vector<double>>();
            box = Rect{b.at(0), b.at(1), b.at(2), b.at(3)};
        }
        return std::make_unique<NotePayload>(data["text"].get<std::string>(), box);
    });
}

} // namespace host::model::test
