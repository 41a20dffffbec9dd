#pragma once

#include <stdexcept>
#include <string>

namespace host::model {

enum class Fault {
    BadParameter,    // a handle, index, placement or value that does not fit
    NoEditableLayer, // new art has no layer that can take it
    NotAllowed,      // the document refuses (the last layer, every artboard, undo while busy)
    BadFile,         // a document file that cannot be read
};

class ModelError : public std::runtime_error
{
public:
    ModelError(Fault fault, const std::string &what)
        : std::runtime_error(what)
        , fault_(fault)
    {}
    Fault fault() const { return fault_; }

private:
    Fault fault_;
};

} // namespace host::model
