/*
 * Wraps a response in the envelope's matching case, found at run time through protobuf reflection,
 * so that callers need not name the field.
 */
#include "plugin/core/PackResponse.h"

#include <protocol/messages.pb.h>

#include <stdexcept>

std::string packResponseMessage(const google::protobuf::Message &response)
{
    protocol::Bottle bottle;
    protocol::Bottle_Response *envelope = bottle.mutable_response();

    const google::protobuf::OneofDescriptor *data =
        protocol::Bottle_Response::descriptor()->FindOneofByName("data");
    const std::string &typeName = response.GetDescriptor()->full_name();
    for (int i = 0; data != nullptr && i < data->field_count(); ++i) {
        const google::protobuf::FieldDescriptor *field = data->field(i);
        // Scalar fields have no message type and can't match.
        if (field->message_type() == nullptr || field->message_type()->full_name() != typeName)
            continue;
        // Asking for the mutable message also makes this field the oneof's active case.
        google::protobuf::Message *slot =
            envelope->GetReflection()->MutableMessage(envelope, field);
        if (slot->GetDescriptor() == response.GetDescriptor())
            slot->CopyFrom(response);
        else // same name from another descriptor pool: copy through the wire form
            slot->ParsePartialFromString(response.SerializePartialAsString());
        // Partial serialization skips the check for required fields, so a response lacking one is
        // still packed.
        return bottle.SerializePartialAsString();
    }
    throw std::runtime_error("Bottle does not support provided response type: " + typeName);
}
