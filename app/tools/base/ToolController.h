#pragma once

#include "BaseController.h"
#include "ToolRequest.h"

#include <QString>

#include <exception>
#include <optional>
#include <string>

// One kind of exchange with the plug-in as the user hears of its failure: the sentence shown in
// `error`, with "%1" where the technical cause goes, and for the tools that log their failures
// the start of the error-level log line, which the cause completes.
struct ToolStep
{
    QString text;
    const char *logPrefix = nullptr;
};

// The base of the tool dialogs' controllers: the connection to the plug-in, the `error` property,
// the request helper that every exchange goes through, the commit with its no-connection branch,
// and the wiring from a parameter change to sending. A tool writes only its properties, its
// requests' fields and what it does with a valid reply. (How a tool joins: ToolRegistry.h.)
class ToolController : public BaseController
{
    Q_OBJECT
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
public:
    QString error() const { return m_error; }

    // The tool's final request; true when the plug-in accepted it. The page quits on true.
    Q_INVOKABLE virtual bool commit() = 0;

signals:
    void errorChanged();

protected:
    ToolController(const QString &title, const QString &icon, const QString &qml,
                   const ToolConnection &connection);

    const ToolConnection &connection() const { return m_connection; }

    // Sets `error` and announces it (through notifyError()).
    void setError(const QString &text);
    // Sets `error` to a text the plug-in sent (UTF-8; empty clears an earlier error).
    void takeError(const std::string &replyError);
    // Announces a new `error`: errorChanged, unless a tool announces it with another signal.
    virtual void notifyError() { emit errorChanged(); }

    // One exchange: `fill` selects and fills the request case. Returns the checked response;
    // nothing when there is no connection (then nothing is sent and `error` stays) or when the
    // exchange failed (then `error` holds the step's text with the cause, logged when the step
    // has a log prefix). The caller takes the response's fields and its error form.
    template<typename Fill>
    std::optional<protocol::Bottle_Response> request(const ToolStep &step, Fill &&fill)
    {
        if (!m_connection)
            return std::nullopt;
        return send(step, fill);
    }

    // The final request: as request(), except that a missing connection is a failure shown as
    // "Can't connect to Illustrator" (and logged when the step logs its failures).
    template<typename Fill>
    std::optional<protocol::Bottle_Response> commitRequest(const ToolStep &step, Fill &&fill)
    {
        if (!m_connection) {
            reportNoConnection(step);
            return std::nullopt;
        }
        return send(step, fill);
    }

    // The commit of a tool whose final request is its done step with the commit flag set, e.g.
    // commitDone(kCommitStep, &protocol::Bottle_Request::mutable_mergedone). True when the
    // plug-in accepted it; `error` is left as it was then.
    template<typename Done>
    bool commitDone(const ToolStep &step, Done *(protocol::Bottle_Request::*done)())
    {
        return commitRequest(step,
                             [done](protocol::Bottle_Request &request) {
                                 (request.*done)()->set_commit(true);
                             })
            .has_value();
    }

    // Sends the parameters whenever `changed` is emitted: at once (direct) or after the handler
    // that changed them has returned (queued).
    template<typename Tool>
    void sendOnChange(void (Tool::*changed)(), void (Tool::*send)(),
                      Qt::ConnectionType type = Qt::DirectConnection)
    {
        Tool *tool = static_cast<Tool *>(this);
        connect(tool, changed, tool, send, type);
    }

    // A parameter's writer: stores a value that differs from the stored one and emits `changed`;
    // an equal value does nothing (a NaN never equals anything, so it always counts as a change).
    // True when the value was stored.
    template<typename Tool, typename T>
    bool setParameter(T &field, const T &value, void (Tool::*changed)())
    {
        if (field == value)
            return false;
        field = value;
        emit(static_cast<Tool *>(this)->*changed)();
        return true;
    }

private:
    template<typename Fill>
    std::optional<protocol::Bottle_Response> send(const ToolStep &step, Fill &fill)
    {
        protocol::Bottle bottle;
        fill(*bottle.mutable_request());
        try {
            return exchange(*m_connection, bottle);
        } catch (const std::exception &e) {
            reportFailure(step, e);
            return std::nullopt;
        }
    }

    void reportFailure(const ToolStep &step, const std::exception &cause);
    void reportNoConnection(const ToolStep &step);

    ToolConnection m_connection;
    QString m_error;
};
