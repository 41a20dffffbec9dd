#pragma once

#include <google/protobuf/message.h>

#include <string>

// Serializes a protocol::Bottle whose response case is the one whose message type has the full
// name of `response`'s type; throws std::runtime_error when the envelope has no such case.
std::string packResponseMessage(const google::protobuf::Message &response);

template<typename Response>
std::string packResponse(const Response &response)
{
    return packResponseMessage(response);
}
