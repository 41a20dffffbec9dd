#pragma once

#include <protocol/messages.pb.h>

#include <initializer_list>
#include <string>

// Replies of the plug-in to the Color Bar dialog's requests, for the controller and page tests.

// The information on a bar of `symbol` in a document with these symbols, in points unless a unit
// is given.
inline protocol::Bottle_Response informationReply(std::initializer_list<const char *> symbols,
                                                  const char *symbol, bool columnsFirst = false,
                                                  const char *unitName = "pt",
                                                  double unitMultiplier = 1.0)
{
    protocol::Bottle_Response response;
    auto *info = response.mutable_colorbarinformation();
    for (const char *name : symbols)
        info->add_symbols(name);
    info->set_unitname(unitName);
    info->set_unitmultiplier(unitMultiplier);
    auto *params = info->mutable_parameters();
    params->set_symbol(symbol);
    params->set_corner(2);
    params->set_columnsfirst(columnsFirst);
    params->set_rows(4);
    params->set_columns(6);
    params->set_hstep(14.1732);
    params->set_vstep(-3.5);
    params->set_repeats(2);
    params->set_colors("Cyan, Spot Red");
    return response;
}

inline protocol::Bottle_Response parametersReply(const char *error = nullptr)
{
    protocol::Bottle_Response response;
    auto *reply = response.mutable_colorbarsetparameters();
    if (error)
        reply->set_error(error);
    return response;
}
