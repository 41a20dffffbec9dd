#pragma once

// The plug-in's replies as the Rename Everything tests give them.

#include <protocol/messages.pb.h>

#include <string>
#include <utility>
#include <vector>

// One option of the names reply: its title and its objects' names.
using ListedOption = std::pair<std::string, std::vector<std::string>>;

inline protocol::Bottle_Response namesReply(const std::vector<ListedOption> &options)
{
    protocol::Bottle_Response response;
    auto *names = response.mutable_renamegetnames();
    for (const auto &[title, listed] : options) {
        auto *option = names->add_options();
        option->set_title(title);
        for (const std::string &name : listed)
            option->add_names(name);
    }
    return response;
}

inline protocol::Bottle_Response setNamesReply(const char *error = nullptr)
{
    protocol::Bottle_Response response;
    auto *reply = response.mutable_renamesetnames();
    if (error)
        reply->set_error(error);
    return response;
}
