#pragma once

// The plug-in's replies to the Conical Label dialog, as the controller and page tests queue them.
#include "FakeConnection.h"

#include <protocol/messages.pb.h>

#include <string>

inline protocol::Bottle_Response infoReply(double width, double height, const std::string &unit,
                                           double multiplier)
{
    protocol::Bottle_Response response;
    auto *info = response.mutable_conicallabelinfo();
    info->set_labelwidth(width);
    info->set_labelheight(height);
    info->set_unitname(unit);
    info->set_unitmultiplier(multiplier);
    return response;
}

inline protocol::Bottle_Response statusReply(bool flat, bool overlaps, double circumference,
                                             const std::string &error = std::string())
{
    protocol::Bottle_Response response;
    auto *status = response.mutable_conicallabelparams();
    status->set_flat(flat);
    status->set_overlaps(overlaps);
    status->set_circumference(circumference);
    status->set_error(error);
    return response;
}

inline protocol::ConicalLabelRequestParams lastParams(const FakeConnection &connection)
{
    return connection.parsedRequests().back().conicallabelparams();
}

// Millimetres per point: a length in points times this is the length in millimetres.
inline constexpr double kMillimetresPerPoint = 25.4 / 72.0;
