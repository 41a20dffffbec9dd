#pragma once

// Letting go of a JSON value without taking memory. The JSON library's own destructor moves a
// list's or an object's members to a new list of its own before it frees them, so freeing a large
// value when memory has run out would end the process: what a document's reading builds is freed
// here instead, innermost members first, and only empty lists and objects are destroyed.

#include <nlohmann/json.hpp>

namespace host::model {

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
