/*
 * Turns a text line into words, looks up the first one in a table of handlers and calls the
 * handler with the rest. Errors thrown while splitting, looking up or handling end in one place,
 * which prints them and lets the session go on. Scripts pass through the same path line by line,
 * so a failing line does not stop those after it.
 */
#include "host/core/Commands.h"
#include "host/core/Printed.h"

#include <cerrno>
#include <cstdlib>

namespace host {

void Commands::add(const std::string &name, const std::string &usage, const std::string &help,
                   CommandHandler handler)
{
    commands_[name] = Command{usage, help, std::move(handler)};
}

std::vector<std::string> Commands::split(const std::string &line)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Only a quote or another backslash is escaped: "a\"b" gives a"b, while the backslash
            // in "C:\dir" stays as it is.
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\'))
                word += line[++i];
            else if (c == '"')
                quoted = false;
            else
                word += c;
        } else if (c == '"') {
            quoted = true;
            // Set by the quote itself, so that "" yields an empty word instead of vanishing.
            inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted)
        throw CommandError("unterminated quote");
    // The last word has no blank after it to close it, so it is added here.
    if (inWord)
        words.push_back(word);
    return words;
}

Commands::Outcome Commands::run(Host &host, const std::string &line, std::ostream &out, bool person)
{
    try {
        const std::vector<std::string> words = split(line);
        // The first word can be empty when the line starts with "", so front() is called on it
        // only after that check.
        if (words.empty() || (!words.front().empty() && words.front().front() == '#'))
            return Outcome::Continue;
        const std::string &name = words.front();
        // Leaving and help are matched before the table, so a command added under one of these
        // names would not be reached.
        if (name == "quit" || name == "exit")
            return Outcome::Quit;
        if (name == "help") {
            help(out);
            return Outcome::Continue;
        }
        const auto it = commands_.find(name);
        if (it == commands_.end())
            throw CommandError("unknown command \"" + name + "\" (try \"help\")");
        CommandContext context{host, out, person};
        it->second.handler(context, std::vector<std::string>(words.begin() + 1, words.end()));
    } catch (const std::exception &error) {
        out << "error: " << printedValue(model::errorText(error)) << "\n";
    } catch (...) {
        out << "error: unknown failure\n";
    }
    out.flush();
    return Outcome::Continue;
}

Commands::Outcome Commands::runScript(Host &host, std::istream &in, std::ostream &out, bool echo)
{
    std::string line;
    while (std::getline(in, line)) {
        if (echo && !line.empty())
            out << "> " << line << "\n";
        if (run(host, line, out) == Outcome::Quit)
            return Outcome::Quit;
    }
    return Outcome::Continue;
}

void Commands::help(std::ostream &out) const
{
    out << "help -- this list\nquit -- shut the plug-ins down and leave\n";
    // The map sorts by name, so the list does not depend on the order in which modules add their
    // commands.
    for (const auto &[name, command] : commands_)
        out << command.usage << " -- " << command.help << "\n";
    if (!guide_.empty())
        out << "\n" << guide_;
}

long long integerArgument(const std::string &text, const std::string &what)
{
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would make
    // a good number fail.
    errno = 0;
    char *end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // The end pointer must reach the end of the text: "12x" stops at the x and is refused. Empty
    // text would pass that test, hence its own check.
    if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE)
        throw CommandError(what + " must be a whole number, not \"" + text + "\"");
    return value;
}

void expectCount(const std::vector<std::string> &arguments, std::size_t least, std::size_t most,
                 const std::string &usage)
{
    if (arguments.size() < least || arguments.size() > most)
        throw CommandError("usage: " + usage);
}

std::string joined(const std::vector<std::string> &words)
{
    std::string text;
    for (const auto &word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

} // namespace host
