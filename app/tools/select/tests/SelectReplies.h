/*
 * Builds plug-in answers for tests as Bottle_Response messages: a names list filled in the order
 * given, or a selection result with an optional error.
 */
#pragma once

// The plug-in's replies as the Select By Name tests give them.

#include <protocol/messages.pb.h>

#include <vector>

// One element of the names reply.
struct Received
{
    // Must not be null; namesReply() copies the text into the message.
    const char *name;
    int level;
    bool selected = false;
    bool folder = false;
    bool expanded = false;
};

inline protocol::Bottle_Response namesReply(const std::vector<Received> &elements)
{
    protocol::Bottle_Response response;
    auto *names = response.mutable_selectgetnames();
    for (const Received &received : elements) {
        auto *element = names->add_elements();
        element->set_name(received.name);
        element->set_level(received.level);
        element->set_selected(received.selected);
        element->set_folder(received.folder);
        element->set_expanded(received.expanded);
    }
    return response;
}

inline protocol::Bottle_Response selectionReply(const char *error = nullptr)
{
    protocol::Bottle_Response response;
    // Asking for the mutable part already marks it as present, so a reply without an error still
    // carries a selection answer, just an empty one.
    auto *selection = response.mutable_selectsetselection();
    if (error)
        selection->set_error(error);
    return response;
}
