#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace host::model {

enum class Fault {
    BadParameter,    // a handle, index, placement or value that does not fit
    NoEditableLayer, // new art has no layer that can take it
    NotAllowed,      // the document refuses (the last layer, every artboard, undo while busy)
    BadFile,         // a document file that cannot be read
};

// An error whose text is kept whole: a value it quotes (a name from a file) may hold a NUL byte,
// where what() ends, and text() does not.
class WholeTextError : public std::runtime_error
{
public:
    explicit WholeTextError(const std::string &text)
        : std::runtime_error(text)
        , text_(text)
    {}
    const std::string &text() const noexcept { return text_; }

private:
    std::string text_;
};

// The whole text of any error: text() of a WholeTextError, what() of any other.
inline std::string errorText(const std::exception &error)
{
    if (const auto *whole = dynamic_cast<const WholeTextError *>(&error))
        return whole->text();
    return error.what();
}

class ModelError : public WholeTextError
{
public:
    ModelError(Fault fault, const std::string &what)
        : WholeTextError(what)
        , fault_(fault)
    {}
    Fault fault() const { return fault_; }

private:
    Fault fault_;
};

} // namespace host::model
