/*
 * Checks that the protobuf envelope keeps its shape on the wire: a Bottle holds one letter, a
 * request or a response, and each side holds one tool step in its data oneof. The kSteps table
 * drives the parameterized tests, which read the generated descriptors through dataOneof and
 * expectCase and send each request case through bytes and back. The remaining tests pin exact
 * bytes, oneof switching, required fields, schema totals and the order of the tool modes. Tests
 * share only the constant table, so they can run in any order.
 */
#include <protocol/ToolModes.h>
#include <protocol/messages.pb.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::OneofDescriptor;

// One row per tool step: the case number and name shared by Request and Response, and the
// message types that the two cases carry.
struct Step
{
    // The field number inside the data oneof, and so also the value that data_case() returns for
    // this step.
    int number;
    const char *caseName;
    // Type names stand without their package; expectCase puts "protocol." in front.
    const char *requestType;
    const char *responseType;
};

// Rows run from 1 to 20 without a gap. A new step needs a row here and new totals in
// EachSideHasExactlyTwentyCases and HoldsFortyNineMessagesAndOneEnum.
const Step kSteps[] = {
    {1, "conicalLabelInfo", "ConicalLabelRequestInfo", "ConicalLabelResponseInfo"},
    {2, "conicalLabelParams", "ConicalLabelRequestParams", "ConicalLabelResponseParams"},
    {3, "conicalLabelDone", "ConicalLabelRequestDone", "ConicalLabelResponseDone"},
    {4, "renameGetNames", "RenameRequestGetNames", "RenameResponseGetNames"},
    {5, "renameSetNames", "RenameRequestSetNames", "RenameResponseSetNames"},
    {6, "selectGetNames", "SelectRequestGetNames", "SelectResponseGetNames"},
    {7, "selectSetSelection", "SelectRequestSetSelection", "SelectResponseSetSelection"},
    {8, "mergeSetParams", "MergeRequestSetParams", "MergeResponseSetParams"},
    {9, "mergeDone", "MergeRequestDone", "MergeResponseDone"},
    {10, "dynamicTextInformation", "DynamicTextsRequestInformation",
     "DynamicTextsResponseInformation"},
    {11, "dynamicTextPreview", "DynamicTextsRequestPreview", "DynamicTextsResponsePreview"},
    {12, "dynamicTextSetText", "DynamicTextsRequestSetText", "DynamicTextsResponseSetText"},
    {13, "dynamicTextDone", "DynamicTextsRequestDone", "DynamicTextsResponseDone"},
    {14, "colorBarInformation", "ColorBarRequestInformation", "ColorBarResponseInformation"},
    {15, "colorBarSetParameters", "ColorBarRequestSetParameters", "ColorBarResponseSetParameters"},
    {16, "colorBarDone", "ColorBarRequestDone", "ColorBarResponseDone"},
    {17, "collectGetData", "CollectRequestGetData", "CollectResponseGetData"},
    {18, "collectProcess", "CollectRequestProcess", "CollectResponseProcess"},
    {19, "sel2artboardsParams", "SelectionToArtboardsRequestParams",
     "SelectionToArtboardsResponseParams"},
    {20, "sel2artboardsDone", "SelectionToArtboardsRequestDone",
     "SelectionToArtboardsResponseDone"},
};

// Carries no state; it only hands one Step to each TEST_P, so three tests over twenty rows give
// sixty runs.
class EnvelopeCase : public testing::TestWithParam<Step>
{};

// Returns null after recording a failure. ASSERT_NE can't be used here because it needs a function
// that returns void.
const OneofDescriptor *dataOneof(const Descriptor *envelopeSide)
{
    const OneofDescriptor *oneof = envelopeSide->FindOneofByName("data");
    EXPECT_NE(oneof, nullptr);
    return oneof;
}

// Searches by message type, not by number, so a type carried by two cases is noticed as well as a
// missing or renumbered one.
void expectCase(const Descriptor *envelopeSide, const Step &step, const std::string &typeName)
{
    const OneofDescriptor *oneof = dataOneof(envelopeSide);
    // Ends only this helper, before the null oneof would be dereferenced.
    ASSERT_NE(oneof, nullptr);
    const std::string fullName = "protocol." + typeName;
    int matches = 0;
    const FieldDescriptor *match = nullptr;
    for (int i = 0; i < oneof->field_count(); ++i) {
        const FieldDescriptor *field = oneof->field(i);
        // message_type() is null for scalar fields, so the kind is settled before the name is
        // read.
        ASSERT_EQ(field->type(), FieldDescriptor::TYPE_MESSAGE);
        if (field->message_type()->full_name() == fullName) {
            ++matches;
            match = field;
        }
    }
    // Also guards the lines below: with no match, match is still null.
    ASSERT_EQ(matches, 1) << fullName;
    EXPECT_EQ(match->number(), step.number);
    EXPECT_EQ(match->name(), step.caseName);
}

TEST_P(EnvelopeCase, ResponseTypeIsFoundOnceWithTheStepsNumber)
{
    expectCase(protocol::Bottle_Response::descriptor(), GetParam(), GetParam().responseType);
}

TEST_P(EnvelopeCase, RequestTypeIsFoundOnceWithTheStepsNumber)
{
    expectCase(protocol::Bottle_Request::descriptor(), GetParam(), GetParam().requestType);
}

// A request whose case carries a default message (for field-less messages: an empty one) still
// arrives with its case set.
TEST_P(EnvelopeCase, RequestWithDefaultCaseMessageRoundTrips)
{
    const Step &step = GetParam();
    protocol::Bottle bottle;
    protocol::Bottle_Request *request = bottle.mutable_request();
    // Looks the case up by number and sets it through reflection, so one test body serves all the
    // generated types.
    const FieldDescriptor *field =
        protocol::Bottle_Request::descriptor()->FindFieldByNumber(step.number);
    ASSERT_NE(field, nullptr);
    // Asking for the mutable message is enough to select the case, even though nothing inside it
    // is filled in.
    request->GetReflection()->MutableMessage(request, field);

    // The partial calls skip the required-field check, which a default message may not pass. An
    // empty case still writes its tag and a zero length: step 20 gives 0a 03 a2 01 00, where a2 01
    // is the tag (20 << 3) | 2 as a varint.
    const std::string bytes = bottle.SerializePartialAsString();
    EXPECT_FALSE(bytes.empty());

    protocol::Bottle parsed;
    ASSERT_TRUE(parsed.ParsePartialFromString(bytes));
    ASSERT_TRUE(parsed.has_request());
    EXPECT_EQ(static_cast<int>(parsed.request().data_case()), step.number);
}

INSTANTIATE_TEST_SUITE_P(AllSteps, EnvelopeCase, testing::ValuesIn(kSteps),
                         [](const testing::TestParamInfo<Step> &info) {
                             // The case name becomes the test's suffix, as in .../mergeDone.
                             // GoogleTest needs these suffixes to be unique and made of letters,
                             // digits or underscores.
                             return std::string(info.param.caseName);
                         });

// The table tests can't see a case that has no row in kSteps; the totals here do.
TEST(Envelope, EachSideHasExactlyTwentyCases)
{
    EXPECT_EQ(dataOneof(protocol::Bottle_Request::descriptor())->field_count(), 20);
    EXPECT_EQ(dataOneof(protocol::Bottle_Response::descriptor())->field_count(), 20);
}

// The expected string is built with an explicit length of 4, because its last byte is zero and a
// plain C string would end after three.
TEST(Envelope, EmptyCaseSerializesToItsFieldNumberWithEmptyBody)
{
    protocol::Bottle bottle;
    bottle.mutable_request()->mutable_conicallabelinfo();
    const std::string bytes = bottle.SerializeAsString();
    // letter.request (field 1, length 2) holding data.conicalLabelInfo (field 1, length 0).
    EXPECT_EQ(bytes, std::string("\x0a\x02\x0a\x00", 4));

    protocol::Bottle parsed;
    ASSERT_TRUE(parsed.ParseFromString(bytes));
    EXPECT_TRUE(parsed.request().has_conicallabelinfo());
}

TEST(Envelope, SettingOneDataCaseClearsTheOther)
{
    protocol::Bottle_Request request;
    request.mutable_mergesetparams()->set_hdelimiter(",");
    ASSERT_EQ(request.data_case(), protocol::Bottle_Request::kMergeSetParams);
    request.mutable_mergedone()->set_commit(true);
    EXPECT_EQ(request.data_case(), protocol::Bottle_Request::kMergeDone);
    EXPECT_FALSE(request.has_mergesetparams());

    protocol::Bottle_Response response;
    response.mutable_renamegetnames();
    response.mutable_collectprocess();
    EXPECT_EQ(response.data_case(), protocol::Bottle_Response::kCollectProcess);
    EXPECT_FALSE(response.has_renamegetnames());
}

// Creating the response, even an empty one, drops the whole request with its commit flag.
TEST(Envelope, SettingOneLetterClearsTheOther)
{
    protocol::Bottle bottle;
    bottle.mutable_request()->mutable_mergedone()->set_commit(true);
    bottle.mutable_response()->mutable_mergedone();
    EXPECT_EQ(bottle.letter_case(), protocol::Bottle::kResponse);
    EXPECT_FALSE(bottle.has_request());
    bottle.clear_letter();
    EXPECT_EQ(bottle.letter_case(), protocol::Bottle::LETTER_NOT_SET);
}

// Switches in both directions, from error to text and back, since one member is a string and the
// other a message.
TEST(DynamicTextsSetText, SettingOneResultClearsTheOther)
{
    protocol::DynamicTextsResponseSetText reply;
    reply.set_error("bad format");
    reply.mutable_text()->set_name("a");
    EXPECT_EQ(reply.res_case(), protocol::DynamicTextsResponseSetText::kText);
    EXPECT_FALSE(reply.has_error());
    reply.set_error("again");
    EXPECT_EQ(reply.res_case(), protocol::DynamicTextsResponseSetText::kError);
    EXPECT_FALSE(reply.has_text());
}

TEST(DynamicTextsSetText, WithoutResultParsesWithNoCase)
{
    protocol::DynamicTextsResponseSetText empty;
    protocol::DynamicTextsResponseSetText parsed;
    ASSERT_TRUE(parsed.ParseFromString(empty.SerializeAsString()));
    EXPECT_EQ(parsed.res_case(), protocol::DynamicTextsResponseSetText::RES_NOT_SET);
}

// Alignment is the field still missing at the first check. The second half shows that the check
// reaches nested messages: an incomplete parameters message makes the whole Bottle uninitialized,
// and ParseFromString refuses its well-formed bytes.
TEST(RequiredFields, MissingOneFailsTheInitializationCheck)
{
    protocol::ConicalLabelRequestParams params;
    params.set_diametertop(10);
    params.set_diameterbottom(20);
    EXPECT_FALSE(params.IsInitialized());
    params.set_alignment(protocol::Bottom);
    EXPECT_TRUE(params.IsInitialized());

    protocol::Bottle bottle;
    protocol::ColorBarSharedParameters *shared =
        bottle.mutable_request()->mutable_colorbarsetparameters()->mutable_parameters();
    shared->set_symbol("bar");
    EXPECT_FALSE(bottle.IsInitialized());
    protocol::Bottle parsed;
    EXPECT_FALSE(parsed.ParseFromString(bottle.SerializePartialAsString()));
}

// The file descriptor counts only top-level messages, so the nested ones are added up separately:
// 43 + 6 = 49. Bottle must also stay the last message declared.
TEST(Schema, HoldsFortyNineMessagesAndOneEnum)
{
    const google::protobuf::FileDescriptor *file = protocol::Bottle::descriptor()->file();
    EXPECT_EQ(file->name(), "messages.proto");
    EXPECT_EQ(file->package(), "protocol");
    EXPECT_EQ(file->message_type_count(), 43);
    int nested = 0;
    for (int i = 0; i < file->message_type_count(); ++i) {
        nested += file->message_type(i)->nested_type_count();
    }
    EXPECT_EQ(nested, 6);
    EXPECT_EQ(file->message_type(file->message_type_count() - 1)->name(), "Bottle");
    ASSERT_EQ(file->enum_type_count(), 1);
    EXPECT_EQ(file->enum_type(0)->name(), "eConicalLabelAlignment");
}

// These numbers are what travels on the wire, so reordering the enumerators would change the
// meaning of messages already encoded.
TEST(Schema, AlignmentHasOnlyThreeValues)
{
    EXPECT_EQ(protocol::Top, 0);
    EXPECT_EQ(protocol::Middle, 1);
    EXPECT_EQ(protocol::Bottom, 2);
    EXPECT_FALSE(protocol::eConicalLabelAlignment_IsValid(3));
    EXPECT_EQ(protocol::eConicalLabelAlignment_descriptor()->value_count(), 3);
}

// The generated C++ classes join the names with an underscore, while descriptors use a dot. Name
// lookups such as the one in expectCase compare the dotted form.
TEST(Schema, NestedTypesJoinNamesWithADot)
{
    EXPECT_EQ(protocol::Bottle_Response::descriptor()->full_name(), "protocol.Bottle.Response");
    EXPECT_EQ(protocol::RenameResponseGetNames_Option::descriptor()->full_name(),
              "protocol.RenameResponseGetNames.Option");
}

// A packed field would give 0a 02 03 05 for the same two indices.
TEST(Schema, SelectionIndicesAreNotPacked)
{
    protocol::SelectRequestSetSelection selection;
    selection.add_indices(3);
    selection.add_indices(5);
    // Two separate varint fields (tag 0x08) rather than one packed run (tag 0x0a).
    EXPECT_EQ(selection.SerializeAsString(), std::string("\x08\x03\x08\x05", 4));
}

} // namespace

// position returns the first match, so the loop would also fail on a mode listed twice. The
// literal "merge" pins both spelling and place: it follows conical-label, rename and select, hence
// 3. An unknown name gives 8, one past the last index.
TEST(ToolModes, APositionIsTheModesPlaceInTheSharedOrder)
{
    for (std::size_t i = 0; i < std::size(protocol::modes::all); ++i)
        EXPECT_EQ(protocol::modes::position(protocol::modes::all[i]), i);
    EXPECT_EQ(protocol::modes::position("merge"), 3u);
    EXPECT_EQ(protocol::modes::position("paint"), std::size(protocol::modes::all));
    EXPECT_EQ(protocol::modes::position(""), std::size(protocol::modes::all));
}
