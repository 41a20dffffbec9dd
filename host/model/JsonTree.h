#pragma once

// The JSON value a document's reading builds: how its numbers are kept, and how it is let go of.
//
// Numbers kept as written. A number of the file whose text the writer would not give back for
// the value it reads as ("-0", "1.50", "1E2", a whole number beyond 64 bits, more digits than a
// double holds) is kept in the value as that text, so that data the host keeps as read (an
// unknown payload's) is written back as it was read. It is a binary value of a subtype of its
// own, which a document's text never makes otherwise, holding the number the JSON library read
// and the text. What reads such data as numbers (the reader's typed fields, a payload's loader)
// takes it through readNumber or readNumbers, and gets what the JSON library alone would give.
//
// Values made whole. Some of the JSON library's ways of making a value set its kind before they
// allocate its storage: json::binary, and push_back, emplace_back, emplace, operator[] and update
// on a null value, which turn it into a list or an object. Running out of memory there leaves a
// value of that kind without storage, whose destruction ends the process. What a document's
// reading builds is made only by the library's constructors (from a value, or of a kind, as
// json(json::value_t::binary)), which allocate before the value exists, and then filled without
// allocating or by members added to a list or object that exists already.
//
// Letting go of a JSON value without taking memory. The JSON library's own destructor moves a
// list's or an object's members to a new list of its own before it frees them, so freeing a large
// value when memory has run out would end the process: what a document's reading builds is freed
// here instead, innermost members first, and only empty lists and objects are destroyed.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string_view>

namespace host::model {

// The number written `text`, which the JSON library read as `read` (a number).
nlohmann::json writtenNumber(std::string_view text, const nlohmann::json &read);
bool isWrittenNumber(const nlohmann::json &value);
// The text of a number kept as written.
std::string_view writtenNumberText(const nlohmann::json &written);
// What the JSON library read a number kept as written as: the float, or the 0 of "-0".
nlohmann::json readNumber(const nlohmann::json &written);
// Every number kept as written inside `value` (itself too) turned into what readNumber gives.
void readNumbers(nlohmann::json &value) noexcept;

// Leaves `value` an empty list or object (other values as they were), allocating nothing.
void dismantle(nlohmann::json &value) noexcept;

// A JSON value that is dismantled when it goes.
class DismantledJson
{
public:
    DismantledJson() = default;
    DismantledJson(const DismantledJson &) = delete;
    DismantledJson &operator=(const DismantledJson &) = delete;
    ~DismantledJson() { dismantle(value); }

    nlohmann::json value;
};

} // namespace host::model
