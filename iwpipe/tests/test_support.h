// Helpers shared by the transport tests.
#pragma once

#include <iwpipe/client.h>
#include <iwpipe/server.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace iwpipe::test {

// A message of `size` bytes that never begins with a zero byte and differs from its neighbours.
std::string Pattern(std::size_t size);

// Records every request and answers through a replaceable handler (echo by default).
class RecordingCallback : public IServerCallback
{
public:
    std::string OnMessage(const std::string &request) override;
    void SetHandler(std::function<std::string(const std::string &)> handler);
    std::vector<std::string> Requests() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::function<std::string(const std::string &)> handler_;
};

// A fresh folder under /tmp, removed with everything in it when the object goes.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    const std::string &Path() const { return path_; }

private:
    std::string path_;
};

// Makes "<folder>/<bundleName>/Contents/MacOS/<executable>" a link to this test program and, when
// plistExecutable is given, writes an Info.plist naming it. Returns the bundle path.
std::string MakeBundleOfThisProgram(const std::string &folder, const std::string &bundleName,
                                    const std::string &executable,
                                    const std::string &plistExecutable = {});

// Waits until a file exists at path; false on time-out.
bool WaitForFile(const std::string &path, std::chrono::milliseconds limit);

// Connects to the server of the pipe, retrying while its socket is not yet listening.
std::unique_ptr<IServerConnection> ConnectWhenListening(const std::string &pipeName);

// Connects a plain socket to path, retrying while nothing listens there; -1 on time-out.
int ConnectRaw(const std::string &path, std::chrono::milliseconds limit = std::chrono::seconds(5));

// The header of a frame that announces `length` bytes: a zero byte and the length in 8 bytes,
// in network order.
std::string FrameHeader(std::uint64_t length);

// Reads one framed message from a plain socket `chunk` bytes at a time, pausing before each read,
// as a slow but steady reader does; after `slowFor`, the rest at once. When the connection ends or
// a read fails first (its time-out, say), what had arrived is returned.
std::string ReadFramedSlowly(int socket, std::size_t chunk, std::chrono::milliseconds pause,
                             std::chrono::milliseconds slowFor = std::chrono::milliseconds::max());

// Runs f and returns the exception it ended with (nullptr if none).
std::exception_ptr CaptureException(const std::function<void()> &f);
// Whether e is the normal end of a run.
bool IsClientExited(std::exception_ptr e);
// The text of e ("client exited" for the normal end).
std::string TextOf(std::exception_ptr e);

} // namespace iwpipe::test
