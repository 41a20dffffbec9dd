// Alerts the plug-ins show: recorded and printed, never waiting for anyone. The folder dialog is
// answered from queued answers (scripts, tests) or else by a prompt (the terminal), and revealed
// folders are recorded.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace host {

struct Alert
{
    enum class Kind { Error, Warning };
    Kind kind;
    std::string text; // UTF-8
};

class Alerts
{
public:
    explicit Alerts(std::function<void(const std::string &)> print);

    void add(Alert::Kind kind, const std::string &text);
    const std::vector<Alert> &all() const { return alerts_; }
    void clear() { alerts_.clear(); }

    // The folder dialog's next answers: a folder, or nullopt for cancel.
    void queueFolderAnswer(std::optional<std::string> folder);
    // Asked when no answer is queued; without one the dialog is cancelled.
    void setFolderPrompt(std::function<std::optional<std::string>(const std::string &title)> ask);
    std::optional<std::string> chooseFolder(const std::string &title);

    void reveal(const std::string &folder);
    const std::vector<std::string> &revealed() const { return revealed_; }

private:
    std::function<void(const std::string &)> print_;
    std::vector<Alert> alerts_;
    std::deque<std::optional<std::string>> folderAnswers_;
    std::function<std::optional<std::string>(const std::string &)> prompt_;
    std::vector<std::string> revealed_;
};

} // namespace host
