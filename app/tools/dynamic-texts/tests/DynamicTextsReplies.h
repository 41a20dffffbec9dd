/*
 * Builds canned protobuf replies for the tests: an information reply that joins a fixed variable
 * table to the frames a test supplies, both outcomes of setting a text, and a preview reply.
 * Frames go through one shared copying function, so a given Frame yields the same element fields
 * in the information reply and in the set reply. Each reply is a fresh message returned by value;
 * the only thing kept between calls is the constant table.
 */
#pragma once

// The plug-in's replies as the Dynamic Texts tests give them.

#include <protocol/messages.pb.h>

#include <string>
#include <vector>

// One text frame of the information reply.
struct Frame
{
    // A Frame given just a name and content is unselected, not dynamic and has an empty format, so
    // a test spells out only what differs.
    std::string name;
    std::string content;
    bool selected = false;
    bool dynamic = false;
    std::string format;
};

// The plug-in's variable table: name, group, description.
struct VariableRow
{
    // The pointers own nothing. The table fills them from string literals, which live as long as
    // the program; a row pointing into a temporary string would dangle.
    const char *name;
    const char *group;
    const char *description;
};

// The static is built on the first call, and since the function is inline, all sources that
// include this header share one table.
inline const std::vector<VariableRow> &variableTable()
{
    static const std::vector<VariableRow> rows = {
        {"time", "System", "Current time"},
        {"stime", "System", "Current time (short format)"},
        {"date", "System", "Current date"},
        {"sdate", "System", "Current date (short format)"},
        {"username", "System", "Current user name"},
        {"userorg", "System", "Current user organization"},
        {"os", "System", "Operating system"},
        {"osver", "System", "Operating system version"},
        {"aiver", "System", "Illustrator version"},
        {"path", "File", "Project file path, name and extension"},
        {"dir", "File", "Project file directory"},
        {"filename", "File", "Project file name and extension"},
        {"basename", "File", "Project file name without extension"},
        {"ext", "File", "Project file extension"},
        {"fonts-comma", "Document", "Document fonts, comma-separated"},
        {"fonts-lines", "Document", "Document fonts, one per line"},
        {"layers-comma", "Document", "Document layers, comma-separated"},
        {"layers-lines", "Document", "Document layers, one per line"},
        {"color-model", "Document", "Document color model"},
        {"color-profile", "Document", "Document color profile"},
        {"colors-count", "Document", "Number of the document colors"},
        {"colors-comma", "Document", "All the document colors, comma-separated"},
        {"colors-lines", "Document", "All the document colors, one per line"},
        {"spot-colors-count", "Document", "Number of the document spot colors"},
        {"spot-colors-comma", "Document", "Document spot colors, comma-separated"},
        {"spot-colors-lines", "Document", "Document spot colors, one per line"},
        {"process-colors-count", "Document", "Number of the document process colors"},
        {"process-colors-comma", "Document", "Document process colors, comma-separated"},
        {"process-colors-lines", "Document", "Document process colors, one per line"},
    };
    return rows;
}

inline void fillElement(protocol::DynamicTextsSharedTextElement &element, const Frame &frame)
{
    element.set_name(frame.name);
    element.set_content(frame.content);
    element.set_selected(frame.selected);
    element.set_dynamic(frame.dynamic);
    element.set_format(frame.format);
}

// The frames with the whole variable table.
inline protocol::Bottle_Response informationReply(const std::vector<Frame> &frames)
{
    protocol::Bottle_Response response;
    // The mutable_ accessor creates the submessage and marks it present, so the reply counts as an
    // information reply even before a row is added.
    auto *information = response.mutable_dynamictextinformation();
    for (const VariableRow &row : variableTable()) {
        auto *variable = information->add_vars();
        variable->set_name(row.name);
        variable->set_group(row.group);
        variable->set_description(row.description);
    }
    // Elements keep the order of the vector; with no frames the reply still carries the variables.
    for (const Frame &frame : frames)
        fillElement(*information->add_texts(), frame);
    return response;
}

// The set reply with the frame's new element.
inline protocol::Bottle_Response setTextReply(const Frame &frame)
{
    protocol::Bottle_Response response;
    fillElement(*response.mutable_dynamictextsettext()->mutable_text(), frame);
    return response;
}

// Sets the same submessage as setTextReply but leaves its text unset, so the two outcomes differ
// in which field is present.
inline protocol::Bottle_Response setTextError(const std::string &error)
{
    protocol::Bottle_Response response;
    response.mutable_dynamictextsettext()->set_error(error);
    return response;
}

inline protocol::Bottle_Response previewReply(const std::string &content)
{
    protocol::Bottle_Response response;
    response.mutable_dynamictextpreview()->set_content(content);
    return response;
}
