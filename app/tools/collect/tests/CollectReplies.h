/*
 * Builds a collectgetdata reply from plain structs, copying file names, links and fonts in the
 * given order, without sorting or dropping duplicates. An empty vector still gives a reply with
 * collectgetdata set, because the mutable accessor runs before the loop.
 */
#pragma once

#include <protocol/messages.pb.h>

#include <string>
#include <vector>

// One open document as the plug-in describes it to the Collect Resources dialog (UTF-8).
struct CollectSourceReply
{
    std::string filename;
    std::vector<std::string> linked;
    std::vector<std::string> fonts;
};

inline protocol::Bottle_Response collectDataReply(const std::vector<CollectSourceReply> &sources)
{
    protocol::Bottle_Response response;
    auto *data = response.mutable_collectgetdata();
    for (const CollectSourceReply &source : sources) {
        auto *entry = data->add_sources();
        entry->set_filename(source.filename);
        for (const std::string &linked : source.linked)
            entry->add_linked(linked);
        for (const std::string &font : source.fonts)
            entry->add_fonts(font);
    }
    return response;
}
