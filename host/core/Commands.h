// Host commands: one line each, from a script or the terminal. Every bad command or argument
// gets a one-line error ("error: ...") and the host goes on.
//
// Host modules add their own commands with add(); a handler throws CommandError (or any
// std::exception) for a one-line error.
#pragma once

#include "host/model/ModelError.h"

#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace host {

class Host;

// Its text is kept whole: a value it quotes may hold a NUL byte (model::errorText()).
class CommandError : public model::WholeTextError
{
public:
    using model::WholeTextError::WholeTextError;
};

struct CommandContext
{
    Host &host;
    std::ostream &out;
    // A person at the prompt reads the answer, not a script or test: an empty listing says "none".
    bool person = false;
};

using CommandHandler =
    std::function<void(CommandContext &context, const std::vector<std::string> &arguments)>;

class Commands
{
public:
    enum class Outcome { Continue, Quit };

    // Replaces a command of the same name.
    void add(const std::string &name, const std::string &usage, const std::string &help,
             CommandHandler handler);
    bool has(const std::string &name) const { return commands_.count(name) != 0; }

    // Runs one line (blank lines and lines starting with "#" do nothing); person as in
    // CommandContext.
    Outcome run(Host &host, const std::string &line, std::ostream &out, bool person = false);
    // Runs every line; echo prints each command as "> line" first. Stops at "quit".
    Outcome runScript(Host &host, std::istream &in, std::ostream &out, bool echo);
    void help(std::ostream &out) const;
    // Text that "help" prints after the command list, such as where to start.
    void setGuide(std::string guide) { guide_ = std::move(guide); }

    // Splits a line into words; "double quotes" keep spaces, \" and \\ escape inside them.
    static std::vector<std::string> split(const std::string &line);

private:
    struct Command
    {
        std::string usage;
        std::string help;
        CommandHandler handler;
    };
    std::map<std::string, Command> commands_;
    std::string guide_;
};

// Parses an integer argument or throws CommandError naming it.
long long integerArgument(const std::string &text, const std::string &what);

// Throws CommandError("usage: " + usage) unless there are least to most arguments.
void expectCount(const std::vector<std::string> &arguments, std::size_t least, std::size_t most,
                 const std::string &usage);

// The words with one space between each two, as the user typed them without quotes.
std::string joined(const std::vector<std::string> &words);

} // namespace host
