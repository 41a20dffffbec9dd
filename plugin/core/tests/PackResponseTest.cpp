/*
 * Checks that packResponse() puts each of twenty response messages into the right case of a
 * protocol::Bottle and refuses messages that have no case. A response is filled through reflection
 * and packed, the envelope is parsed again, and the message found inside is compared byte for byte
 * with the response serialized alone. The table at the end pairs the message types with their case
 * numbers; the refusals are tested separately by the text of the exception.
 */
#include "plugin/core/PackResponse.h"

#include <protocol/messages.pb.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Sets every singular scalar or string field, so that a lost copy shows.
void fill(google::protobuf::Message &message)
{
    const google::protobuf::Descriptor *descriptor = message.GetDescriptor();
    const google::protobuf::Reflection *reflection = message.GetReflection();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const google::protobuf::FieldDescriptor *field = descriptor->field(i);
        // The singular setters used below are a fatal error on a repeated field, and setting one
        // member of a oneof would clear another.
        if (field->is_repeated() || field->containing_oneof() != nullptr)
            continue;
        using F = google::protobuf::FieldDescriptor;
        switch (field->cpp_type()) {
        case F::CPPTYPE_STRING:
            reflection->SetString(&message, field, "text " + field->name());
            break;
        case F::CPPTYPE_DOUBLE:
            reflection->SetDouble(&message, field, 2.5);
            break;
        case F::CPPTYPE_BOOL:
            reflection->SetBool(&message, field, true);
            break;
        case F::CPPTYPE_INT32:
            reflection->SetInt32(&message, field, 7);
            break;
        // Other kinds, such as enums and nested messages, stay unset, so a filled message may
        // still lack required fields.
        default:
            break;
        }
    }
}

struct PackCase
{
    const char *type;
    int caseNumber;
    // The function hides the message type, which lets cases for different types share one
    // parameter type and one test body.
    std::function<std::pair<std::string, std::string>()> pack; // envelope, response alone
};

// Response cannot be deduced and is named by the caller. The type name and number are given by
// hand, so they are an expectation independent of the packing code.
template<typename Response>
PackCase packCase(const char *type, int caseNumber)
{
    return {type, caseNumber, [] {
                Response response;
                fill(response);
                // The partial form serializes even when required fields are missing, which fill()
                // does not rule out.
                return std::make_pair(packResponse(response), response.SerializePartialAsString());
            }};
}

class PackResponseTest : public testing::TestWithParam<PackCase>
{};

TEST_P(PackResponseTest, PutsTheResponseIntoItsCase)
{
    const auto [envelope, response] = GetParam().pack();
    protocol::Bottle bottle;
    // Parsing is partial for the same reason: a missing required field should not hide what was
    // packed.
    ASSERT_TRUE(bottle.ParsePartialFromString(envelope));
    ASSERT_TRUE(bottle.has_response());
    const protocol::Bottle_Response &data = bottle.response();
    // The descriptor is null when no case is set, so it is checked before its number is read.
    const google::protobuf::FieldDescriptor *field = data.GetReflection()->GetOneofFieldDescriptor(
        data, protocol::Bottle_Response::descriptor()->FindOneofByName("data"));
    ASSERT_NE(field, nullptr);
    // For RenameResponseGetNames the field number must be 4 and the full type name
    // "protocol.RenameResponseGetNames". Checking both catches a response placed in a neighbouring
    // case.
    EXPECT_EQ(field->number(), GetParam().caseNumber);
    EXPECT_EQ(field->message_type()->full_name(), std::string("protocol.") + GetParam().type);
    EXPECT_EQ(data.GetReflection()->GetMessage(data, field).SerializePartialAsString(), response);
}

// The last argument names each test after its message type, so a type may be listed only once:
// test names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Responses, PackResponseTest,
    testing::Values(
        packCase<protocol::ConicalLabelResponseInfo>("ConicalLabelResponseInfo", 1),
        packCase<protocol::ConicalLabelResponseParams>("ConicalLabelResponseParams", 2),
        packCase<protocol::ConicalLabelResponseDone>("ConicalLabelResponseDone", 3),
        packCase<protocol::RenameResponseGetNames>("RenameResponseGetNames", 4),
        packCase<protocol::RenameResponseSetNames>("RenameResponseSetNames", 5),
        packCase<protocol::SelectResponseGetNames>("SelectResponseGetNames", 6),
        packCase<protocol::SelectResponseSetSelection>("SelectResponseSetSelection", 7),
        packCase<protocol::MergeResponseSetParams>("MergeResponseSetParams", 8),
        packCase<protocol::MergeResponseDone>("MergeResponseDone", 9),
        packCase<protocol::DynamicTextsResponseInformation>("DynamicTextsResponseInformation", 10),
        packCase<protocol::DynamicTextsResponsePreview>("DynamicTextsResponsePreview", 11),
        packCase<protocol::DynamicTextsResponseSetText>("DynamicTextsResponseSetText", 12),
        packCase<protocol::DynamicTextsResponseDone>("DynamicTextsResponseDone", 13),
        packCase<protocol::ColorBarResponseInformation>("ColorBarResponseInformation", 14),
        packCase<protocol::ColorBarResponseSetParameters>("ColorBarResponseSetParameters", 15),
        packCase<protocol::ColorBarResponseDone>("ColorBarResponseDone", 16),
        packCase<protocol::CollectResponseGetData>("CollectResponseGetData", 17),
        packCase<protocol::CollectResponseProcess>("CollectResponseProcess", 18),
        packCase<protocol::SelectionToArtboardsResponseParams>("SelectionToArtboardsResponseParams",
                                                               19),
        packCase<protocol::SelectionToArtboardsResponseDone>("SelectionToArtboardsResponseDone",
                                                             20)),
    [](const testing::TestParamInfo<PackCase> &info) { return std::string(info.param.type); });

TEST(PackResponseErrorTest, MessageThatIsNoResponseCaseThrowsWithItsTypeName)
{
    // An exception of another type is not caught here and fails the test through the framework.
    const auto expectRefused = [](const google::protobuf::Message &message, const char *text) {
        try {
            packResponse(message);
            ADD_FAILURE() << "no exception for " << text;
        } catch (const std::runtime_error &e) {
            EXPECT_STREQ(e.what(), text);
        }
    };
    expectRefused(protocol::MergeRequestDone(),
                  "Bottle does not support provided response type: protocol.MergeRequestDone");
    // The envelope itself is no response either, so it cannot be nested.
    expectRefused(protocol::Bottle(),
                  "Bottle does not support provided response type: protocol.Bottle");
    // A nested message is written with an underscore in C++ but with a dot in its protobuf full
    // name, which is the form the text uses.
    expectRefused(protocol::RenameResponseGetNames_Option(),
                  "Bottle does not support provided response type: "
                  "protocol.RenameResponseGetNames.Option");
}

} // namespace
