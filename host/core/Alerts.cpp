/*
 * Keeps what the plug-ins show and reports each event through the print function as it happens.
 * Folder dialogs draw on a queue of prepared answers before they turn to a prompt.
 */
#include "host/core/Alerts.h"
#include "host/core/Printed.h"

namespace host {

Alerts::Alerts(std::function<void(const std::string &)> print)
    : print_(std::move(print))
{}

void Alerts::add(Alert::Kind kind, const std::string &text)
{
    alerts_.push_back({kind, text});
    print_(std::string(kind == Alert::Kind::Error ? "alert (error): " : "alert (warning): ") +
           printedValue(text));
}

void Alerts::queueFolderAnswer(std::optional<std::string> folder)
{
    folderAnswers_.push_back(std::move(folder));
}

void Alerts::setFolderPrompt(
    std::function<std::optional<std::string>(const std::string &title)> ask)
{
    prompt_ = std::move(ask);
}

std::optional<std::string> Alerts::chooseFolder(const std::string &title)
{
    std::optional<std::string> answer;
    // A queued cancel is an answer too: the outer test looks at the queue, not at the value, so a
    // nullopt taken from it ends the dialog without asking the prompt.
    if (!folderAnswers_.empty()) {
        answer = folderAnswers_.front();
        folderAnswers_.pop_front();
    } else if (prompt_) {
        answer = prompt_(title);
    }
    print_("folder dialog " + quotedValue(title) + ": " +
           (answer ? printedValue(*answer) : "cancelled"));
    return answer;
}

void Alerts::reveal(const std::string &folder)
{
    revealed_.push_back(folder);
    print_("reveal folder: " + printedValue(folder));
}

} // namespace host
