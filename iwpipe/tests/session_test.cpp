#include "LocalSocketServer.h"
#include "ServerConnection.h"
#include "message_wire.h"
#include "socket_address.h"
#include "test_support.h"

#include <iwpipe/pipe_name.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <future>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace iwpipe {
namespace {

using namespace std::chrono_literals;

class FakeLiveness : public LivenessCheck
{
public:
    bool IsRunning(pid_t, std::string *end) override
    {
        if (!running && end) {
            *end = "exited with status 3";
        }
        return running;
    }
    ProcessEnd AwaitEnd(pid_t, std::chrono::milliseconds) override
    {
        if (!gone) {
            return {};
        }
        if (lastWords) {
            std::exchange(lastWords, nullptr)();
        }
        return end;
    }
    void Release(pid_t) override {}
    std::atomic<bool> running{true};
    // Whether the connected application has ended, and how; `end` is set before `gone`.
    std::atomic<bool> gone{false};
    ProcessEnd end;
    // What the application did just before it ended, done as the end is first seen; set before
    // `gone`.
    std::function<void()> lastWords;
};

// One server run in this process, on its own thread, as if this process were the application.
class Session : public testing::Test
{
protected:
    void TearDown() override
    {
        liveness_.running = false;
        if (server_thread_.joinable()) {
            server_thread_.join();
        }
        ::unlink(ServerSocketPath(pipe_).c_str());
    }

    void StartServer(pid_t application = ::getpid())
    {
        server_ =
            std::make_unique<LocalSocketServerImpl>(pipe_, &callback_, liveness_, replyLimit_);
        server_thread_ = std::thread([this, application] {
            ended_ = test::CaptureException([&] { server_->Run(application); });
        });
    }

    std::unique_ptr<IServerConnection> StartAndConnect()
    {
        StartServer();
        return test::ConnectWhenListening(pipe_);
    }

    // The exception that ended the run; waits for the end.
    std::exception_ptr RunEnd()
    {
        server_thread_.join();
        return ended_;
    }

    std::string pipe_ = MakePipeName();
    test::RecordingCallback callback_;
    FakeLiveness liveness_;
    std::chrono::milliseconds replyLimit_ = kReplySendLimit;
    std::unique_ptr<LocalSocketServerImpl> server_;
    std::thread server_thread_;
    std::exception_ptr ended_;
};

class SessionSizes : public Session, public testing::WithParamInterface<std::size_t>
{};

TEST_P(SessionSizes, RequestAndReplyArriveWhole)
{
    auto connection = StartAndConnect();
    const std::string request = test::Pattern(GetParam());
    EXPECT_EQ(connection->Request(request), request);
    EXPECT_EQ(connection->Request("next"), "next");
    ASSERT_EQ(callback_.Requests().size(), 2u);
    EXPECT_EQ(callback_.Requests()[0], request);
    connection->Request("#!child:close");
    EXPECT_TRUE(test::IsClientExited(RunEnd()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, SessionSizes,
                         testing::Values(1, 4095, 4096, 4097, 8192, 16384, 40000, 1 << 20));

TEST_F(Session, RepliesOfDifferentSizeThanTheRequest)
{
    callback_.SetHandler(
        [](const std::string &request) { return test::Pattern(std::stoul(request)); });
    auto connection = StartAndConnect();
    for (const std::size_t size : {4095u, 4096u, 4097u, 8192u, 1u}) {
        EXPECT_EQ(connection->Request(std::to_string(size)), test::Pattern(size)) << size;
    }
}

TEST_F(Session, EmptyReplyArrivesAsSendNothing)
{
    callback_.SetHandler([](const std::string &) { return std::string(); });
    auto connection = StartAndConnect();
    EXPECT_EQ(connection->Request("anything"), "#!send:nothing");
}

TEST_F(Session, EmptyRequestReachesTheHandler)
{
    auto connection = StartAndConnect();
    EXPECT_EQ(connection->Request(""), "#!send:nothing");
    ASSERT_EQ(callback_.Requests().size(), 1u);
    EXPECT_EQ(callback_.Requests()[0], "");
}

TEST_F(Session, ShortenedCloseTextIsAnOrdinaryRequest)
{
    auto connection = StartAndConnect();
    EXPECT_EQ(connection->Request("#!child:clos"), "#!child:clos");
    EXPECT_EQ(callback_.Requests().size(), 1u);
}

class SessionClose : public Session, public testing::WithParamInterface<const char *>
{};

TEST_P(SessionClose, CloseTextEndsTheRunWithoutReply)
{
    auto connection = StartAndConnect();
    EXPECT_EQ(connection->Request(GetParam()), "");
    EXPECT_TRUE(test::IsClientExited(RunEnd()));
    EXPECT_TRUE(callback_.Requests().empty());
    // The server has gone: a further request fails without a broken-pipe signal.
    try {
        connection->Request("after the end");
        FAIL() << "sending after the end succeeded";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "send_MessageToServer:Can't send message to server");
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, SessionClose,
                         testing::Values("#!child:close", "#!child:close and more bytes"));

TEST_F(Session, ClientClosingWithoutGoodbyeEndsTheRun)
{
    auto connection = StartAndConnect();
    EXPECT_EQ(connection->Request("one"), "one");
    connection.reset();
    EXPECT_TRUE(test::IsClientExited(RunEnd()));
}

// An application that dies with its dialog open (a signal, a non-zero status) fails the run,
// saying how it ended; one that exited with status 0, or still runs, ended it normally (above).
TEST_F(Session, ApplicationDyingAfterConnectingFailsTheRun)
{
    liveness_.end = {ProcessEnd::Kind::Failed, "was ended by signal 9 (Killed)"};
    auto connection = StartAndConnect();
    EXPECT_EQ(connection->Request("one"), "one");
    liveness_.gone = true;
    connection.reset();
    EXPECT_EQ(test::TextOf(RunEnd()), "was ended by signal 9 (Killed) after it connected");
}

TEST_F(Session, HandlerExceptionEndsTheRunAndThePendingRequestSeesTheEnd)
{
    callback_.SetHandler(
        [](const std::string &) -> std::string { throw std::logic_error("handler failed"); });
    auto connection = StartAndConnect();
    auto pending = std::async(std::launch::async, [&] { return connection->Request("boom"); });
    const std::exception_ptr end = RunEnd();
    server_.reset(); // leaving the run closes the sockets
    ASSERT_EQ(pending.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(pending.get(), "");
    EXPECT_EQ(test::TextOf(end), "handler failed");
}

TEST_F(Session, ApplicationGoneBeforeConnectingFailsTheRunWithinASecond)
{
    liveness_.running = false;
    const auto start = std::chrono::steady_clock::now();
    StartServer();
    EXPECT_EQ(test::TextOf(RunEnd()), "exited with status 3 before it connected");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);
}

TEST_F(Session, StaleFileAtTheSocketPathIsReplaced)
{
    std::ofstream(ServerSocketPath(pipe_)) << "left by an earlier run";
    auto connection = StartAndConnect();
    EXPECT_EQ(connection->Request("fresh"), "fresh");
}

TEST_F(Session, SocketFileIsOwnerOnly)
{
    auto connection = StartAndConnect();
    struct stat info = {};
    ASSERT_EQ(::stat(ServerSocketPath(pipe_).c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(Session, ForeignPeerIsClosedAndTheServerKeepsWaiting)
{
    // The launched application is another process, so this one is a stranger.
    StartServer(::getppid());
    const int foreign = test::ConnectRaw(ServerSocketPath(pipe_));
    ASSERT_GE(foreign, 0);
    ::send(foreign, "hello", 5, MSG_NOSIGNAL); // may already find the connection closed
    char byte;
    const ssize_t n = ::recv(foreign, &byte, 1, 0);
    EXPECT_LE(n, 0); // closed (or reset, since the request was never read)
    ::close(foreign);
    EXPECT_TRUE(callback_.Requests().empty());
    EXPECT_TRUE(server_thread_.joinable());
    liveness_.running = false;
    EXPECT_EQ(test::TextOf(RunEnd()), "exited with status 3 before it connected");
    EXPECT_TRUE(callback_.Requests().empty());
}

// An application whose connection goes without "#!child:close" while a reply is due, before the
// reply could be sent or leaving it unread (its connection then reset), has ended its run the way
// it ended: with status 0 normally, as the goodbye would; by a signal or a non-zero status with
// the failure saying how; still running, with the failure of the send or of the read.
enum class Gone { BeforeTheReply, LeavingTheReplyUnread };

struct GoneCase
{
    Gone gone;
    ProcessEnd end;
    const char *expected;
};

void PrintTo(const GoneCase &gone, std::ostream *out)
{
    *out << (gone.gone == Gone::BeforeTheReply ? "before the reply, " : "leaving it unread, ")
         << gone.expected;
}

class ReplyToAGoneClient : public Session, public testing::WithParamInterface<GoneCase>
{};

TEST_P(ReplyToAGoneClient, EndsTheRunAsTheApplicationEnded)
{
    liveness_.end = GetParam().end;
    std::promise<void> clientGone;
    std::shared_future<void> gone = clientGone.get_future().share();
    if (GetParam().gone == Gone::BeforeTheReply) {
        callback_.SetHandler([gone](const std::string &) {
            gone.wait();
            return std::string("too late");
        });
    }
    StartServer();
    const int client = test::ConnectRaw(ServerSocketPath(pipe_));
    ASSERT_GE(client, 0);
    ASSERT_EQ(::send(client, "request", 7, MSG_NOSIGNAL), 7);
    if (GetParam().gone == Gone::BeforeTheReply) {
        while (callback_.Requests().empty()) {
            std::this_thread::sleep_for(1ms);
        }
    } else {
        char first;
        ASSERT_EQ(::recv(client, &first, 1, MSG_PEEK), 1);
    }
    liveness_.gone = true;
    ::close(client);
    clientGone.set_value();
    EXPECT_EQ(test::TextOf(RunEnd()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ReplyToAGoneClient,
    testing::Values(
        GoneCase{Gone::BeforeTheReply, {ProcessEnd::Kind::Exited, ""}, "client exited"},
        GoneCase{Gone::BeforeTheReply,
                 {ProcessEnd::Kind::Failed, "exited with status 3"},
                 "exited with status 3 after it connected"},
        GoneCase{Gone::BeforeTheReply,
                 {ProcessEnd::Kind::StillRunning, ""},
                 "connect:Can't send reply to server"},
        GoneCase{Gone::BeforeTheReply,
                 {ProcessEnd::Kind::Untold, ""},
                 "connect:Can't send reply to server"},
        GoneCase{Gone::LeavingTheReplyUnread, {ProcessEnd::Kind::Exited, ""}, "client exited"},
        GoneCase{Gone::LeavingTheReplyUnread,
                 {ProcessEnd::Kind::Failed, "was ended by signal 9 (Killed)"},
                 "was ended by signal 9 (Killed) after it connected"},
        GoneCase{Gone::LeavingTheReplyUnread,
                 {ProcessEnd::Kind::StillRunning, ""},
                 "connect:Can't recv connection"}));

// The run is the launched application's, not its connection's: once the application has ended,
// its run ends as it ended, though a process it started still holds a copy of the connection (the
// test holds the client's end). A request the application left waiting is served first.
struct HeldCase
{
    ProcessEnd end;
    bool requestLeft;
    const char *expected;
};

void PrintTo(const HeldCase &held, std::ostream *out)
{
    *out << (held.requestLeft ? "a request left, " : "idle, ") << held.expected;
}

class ConnectionHeldAfterTheApplication : public Session,
                                          public testing::WithParamInterface<HeldCase>
{};

TEST_P(ConnectionHeldAfterTheApplication, RunEndsAsTheApplicationEnded)
{
    StartServer();
    const int client = test::ConnectRaw(ServerSocketPath(pipe_));
    ASSERT_GE(client, 0);
    ASSERT_EQ(::send(client, "first", 5, MSG_NOSIGNAL), 5);
    char reply[16] = {};
    ASSERT_EQ(::recv(client, reply, sizeof(reply), 0), 5);
    liveness_.end = GetParam().end;
    if (GetParam().requestLeft) {
        liveness_.lastWords = [client] { ::send(client, "last", 4, MSG_NOSIGNAL); };
    }
    liveness_.gone = true;
    // A guard only: should the run wait for the connection to go, the holder lets go.
    std::promise<void> ended;
    std::atomic<bool> letGo{false};
    std::thread holder([&, over = ended.get_future()] {
        if (over.wait_for(20s) != std::future_status::ready) {
            letGo = true;
            ::shutdown(client, SHUT_RDWR);
        }
    });
    const std::exception_ptr end = RunEnd();
    ended.set_value();
    holder.join();
    EXPECT_FALSE(letGo) << "the run waited for the connection to go";
    EXPECT_EQ(test::TextOf(end), GetParam().expected);
    if (GetParam().requestLeft) {
        EXPECT_EQ(callback_.Requests(), (std::vector<std::string>{"first", "last"}));
        EXPECT_EQ(::recv(client, reply, sizeof(reply), 0), 4);
    } else {
        EXPECT_EQ(callback_.Requests().size(), 1u);
    }
    ::close(client);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ConnectionHeldAfterTheApplication,
    testing::Values(HeldCase{{ProcessEnd::Kind::Exited, ""}, false, "client exited"},
                    HeldCase{{ProcessEnd::Kind::Exited, ""}, true, "client exited"},
                    HeldCase{{ProcessEnd::Kind::Failed, "exited with status 3"},
                             false,
                             "exited with status 3 after it connected"},
                    HeldCase{{ProcessEnd::Kind::Untold, ""}, false, "client exited"}));

// A reply that nobody reads because the application ended while it was made (a process it started
// holds the connection): the failed send ends the run as the application ended, not as a send
// that failed.
struct UnreadCase
{
    ProcessEnd end;
    const char *expected;
};

void PrintTo(const UnreadCase &unread, std::ostream *out)
{
    *out << unread.expected;
}

class ReplyUnreadAfterTheApplication : public Session,
                                       public testing::WithParamInterface<UnreadCase>
{};

TEST_P(ReplyUnreadAfterTheApplication, EndsTheRunAsTheApplicationEnded)
{
    replyLimit_ = 100ms;
    liveness_.end = GetParam().end;
    callback_.SetHandler([this](const std::string &) {
        liveness_.gone = true;
        return test::Pattern(2 << 20);
    });
    StartServer();
    const int client = test::ConnectRaw(ServerSocketPath(pipe_));
    ASSERT_GE(client, 0);
    ASSERT_EQ(::send(client, "large", 5, MSG_NOSIGNAL), 5);
    const std::exception_ptr end = RunEnd();
    ::close(client);
    EXPECT_EQ(test::TextOf(end), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ReplyUnreadAfterTheApplication,
    testing::Values(UnreadCase{{ProcessEnd::Kind::Exited, ""}, "client exited"},
                    UnreadCase{{ProcessEnd::Kind::Failed, "was ended by signal 9 (Killed)"},
                               "was ended by signal 9 (Killed) after it connected"},
                    UnreadCase{{ProcessEnd::Kind::Untold, ""},
                               "connect:Can't send reply to server"}));

// An application that keeps sending without reading the replies fills the connection both ways.
// The reply that cannot go out within the limit fails the run, as a send that failed, so the
// application cannot hold the run for ever; it sees the end once the run has been left.
TEST_F(Session, ClientThatStopsReadingFailsTheRunOnceAReplyCannotGoOut)
{
    replyLimit_ = 100ms;
    callback_.SetHandler([](const std::string &) { return test::Pattern(1000); });
    StartServer();
    const int client = test::ConnectRaw(ServerSocketPath(pipe_));
    ASSERT_GE(client, 0);
    // A guard only: should the run wait for ever, the client gives up and closes, which fails
    // the run too, but then the client has given up.
    const timeval guard{10, 0};
    ASSERT_EQ(::setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &guard, sizeof(guard)), 0);
    std::atomic<bool> gaveUp{false};
    std::atomic<int> sendError{0};
    std::thread flood([&] {
        while (::send(client, "request", 7, MSG_NOSIGNAL) == 7) {
        }
        sendError = errno;
        gaveUp = errno == EAGAIN || errno == EWOULDBLOCK;
        ::close(client);
    });
    const std::exception_ptr end = RunEnd();
    const bool clientGaveUpFirst = gaveUp;
    server_.reset(); // leaving the run closes the sockets
    flood.join();
    EXPECT_FALSE(clientGaveUpFirst);
    EXPECT_EQ(test::TextOf(end), "connect:Can't send reply to server");
    EXPECT_FALSE(callback_.Requests().empty());
    EXPECT_TRUE(sendError == EPIPE || sendError == ECONNRESET) << sendError;
}

// The limit on a reply is on its progress: a client that reads a large reply slowly but steadily
// keeps its run, however long the whole reply takes; one that reads none of it is cut.
TEST_F(Session, ClientReadingALargeReplySteadilyKeepsItsRun)
{
    replyLimit_ = 1s;
    constexpr std::size_t size = 2 << 20;
    callback_.SetHandler(
        [](const std::string &request) { return test::Pattern(std::stoul(request)); });
    StartServer();
    const int client = test::ConnectRaw(ServerSocketPath(pipe_));
    ASSERT_GE(client, 0);
    const timeval guard{10, 0}; // should the run be cut, the reads end here
    ASSERT_EQ(::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof(guard)), 0);
    const std::string request = std::to_string(size);
    ASSERT_EQ(::send(client, request.data(), request.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(request.size()));
    const std::string reply = test::ReadFramedSlowly(client, 4096, 5ms);
    EXPECT_EQ(reply.size(), size);
    EXPECT_TRUE(reply == test::Pattern(size));
    ::send(client, "#!child:close", 13, MSG_NOSIGNAL);
    const std::exception_ptr end = RunEnd();
    ::close(client);
    EXPECT_TRUE(test::IsClientExited(end)) << test::TextOf(end);
}

TEST_F(Session, ClientNotReadingALargeReplyIsCut)
{
    replyLimit_ = 100ms;
    callback_.SetHandler([](const std::string &) { return test::Pattern(2 << 20); });
    StartServer();
    const int client = test::ConnectRaw(ServerSocketPath(pipe_));
    ASSERT_GE(client, 0);
    ASSERT_EQ(::send(client, "large", 5, MSG_NOSIGNAL), 5);
    const std::exception_ptr end = RunEnd();
    ::close(client);
    EXPECT_EQ(test::TextOf(end), "connect:Can't send reply to server");
}

// The system makes room for more of a reply only once the application has read a whole piece of
// its queue (about a hundred KB here), so a reader slower than a piece per limit makes no room at
// all for long; yet it reads, and keeps its run. Each rate is that of a reader against the real
// limit; the test runs them against a shorter one, their pauses shortened alike, and reads for
// two limits before it takes the rest: far less than a piece at every rate.
struct ReaderRate
{
    std::size_t chunk;
    std::chrono::milliseconds pause; // before each read, against the real limit
};

void PrintTo(const ReaderRate &rate, std::ostream *out)
{
    *out << rate.chunk << " B every " << rate.pause.count() << " ms";
}

class SlowReader : public Session, public testing::WithParamInterface<ReaderRate>
{
protected:
    // Starts a run whose one request is answered with `size` bytes, and connects to it as a
    // client whose reads give up after a guard should the run be cut.
    int StartWithReplyOf(std::size_t size)
    {
        replyLimit_ = 1s;
        callback_.SetHandler([size](const std::string &) { return test::Pattern(size); });
        StartServer();
        const int client = test::ConnectRaw(ServerSocketPath(pipe_));
        const timeval guard{10, 0};
        if (client < 0 || ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof(guard)) ||
            ::send(client, "reply", 5, MSG_NOSIGNAL) != 5) {
            ADD_FAILURE() << "no connection";
        }
        return client;
    }
    std::chrono::milliseconds Scaled(std::chrono::milliseconds pause) const
    {
        return pause * replyLimit_.count() / kReplySendLimit.count();
    }

    static constexpr std::size_t kReplySize = 512 << 10;
};

TEST_P(SlowReader, KeepsItsRun)
{
    const int client = StartWithReplyOf(kReplySize);
    const std::string reply =
        test::ReadFramedSlowly(client, GetParam().chunk, Scaled(GetParam().pause), 2 * replyLimit_);
    EXPECT_EQ(reply.size(), kReplySize);
    EXPECT_TRUE(reply == test::Pattern(kReplySize));
    ::send(client, "#!child:close", 13, MSG_NOSIGNAL);
    const std::exception_ptr end = RunEnd();
    ::close(client);
    EXPECT_TRUE(test::IsClientExited(end)) << test::TextOf(end);
}

INSTANTIATE_TEST_SUITE_P(Rates, SlowReader,
                         testing::Values(ReaderRate{1, 10ms}, ReaderRate{512, 200ms},
                                         ReaderRate{1024, 250ms}, ReaderRate{4096, 1000ms},
                                         ReaderRate{4096, 4000ms}));

// A reader that stops, after reading part of the reply, is cut once it has read nothing for the
// limit.
TEST_F(SlowReader, ThatStopsIsCut)
{
    const int client = StartWithReplyOf(kReplySize);
    char part[1024];
    for (int read = 0; read < 20; ++read) {
        std::this_thread::sleep_for(Scaled(250ms));
        ASSERT_GT(::recv(client, part, sizeof(part), 0), 0);
    }
    const std::exception_ptr end = RunEnd();
    ::close(client);
    EXPECT_EQ(test::TextOf(end), "connect:Can't send reply to server");
}

// A request whose frame announces more than a message may hold fails the run at once; the client,
// still sending, sees the end. Its receive time-out is only a guard: had the run waited for the
// body, the client would have given up and closed, ending the run without the failure.
class OversizedRequest : public Session, public testing::WithParamInterface<std::uint64_t>
{};

TEST_P(OversizedRequest, FailsTheRunAtOnce)
{
    StartServer();
    const int client = test::ConnectRaw(ServerSocketPath(pipe_));
    ASSERT_GE(client, 0);
    const timeval guard{10, 0};
    ASSERT_EQ(::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof(guard)), 0);
    const std::string header = test::FrameHeader(GetParam()) + "the start of the body";
    ASSERT_EQ(::send(client, header.data(), header.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(header.size()));
    std::thread waiting([client] {
        char byte;
        ::recv(client, &byte, 1, 0);
        ::close(client);
    });
    const std::exception_ptr end = RunEnd();
    server_.reset(); // leaving the run closes the sockets
    waiting.join();
    EXPECT_EQ(test::TextOf(end), "connect:Can't recv connection");
    EXPECT_TRUE(callback_.Requests().empty());
}

INSTANTIATE_TEST_SUITE_P(Lengths, OversizedRequest,
                         testing::Values(wire::kLargestMessage + 1, std::uint64_t{1} << 62));

TEST_F(Session, NameThatIsAlreadyATmpPathIsUsedUnchanged)
{
    pipe_ = "/tmp/" + MakePipeName();
    StartServer();
    const int client = test::ConnectRaw(pipe_);
    ASSERT_GE(client, 0);
    ASSERT_EQ(::send(client, "direct", 6, MSG_NOSIGNAL), 6);
    char reply[16] = {};
    EXPECT_EQ(::recv(client, reply, sizeof(reply), 0), 6);
    EXPECT_STREQ(reply, "direct");
    ::close(client);
    EXPECT_TRUE(test::IsClientExited(RunEnd()));
}

TEST_F(Session, SocketPathThatDoesNotFitIsRefused)
{
    pipe_ = std::string(200, 'p');
    StartServer();
    EXPECT_EQ(test::TextOf(RunEnd()), "connect:Can't bind socket");
}

TEST(Client, ConnectingWithNothingListeningFailsAtOnce)
{
    const auto start = std::chrono::steady_clock::now();
    try {
        delete ConnectToServer(MakePipeName());
        FAIL() << "connected to nothing";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "connect_server:Can't connect to socket");
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

TEST(Client, RequestBeforeConnectingSendsNothing)
{
    ServerConnection connection(MakePipeName());
    EXPECT_EQ(connection.Request("hello"), "");
}

// A client connected to a bare listening socket of the test's own, which sends what the real
// server never would. accepted is negative when the connection could not be made.
struct BareServer
{
    BareServer()
    {
        SocketAddress address;
        if (!MakeSocketAddress(path, address))
            return;
        listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::bind(listening, reinterpret_cast<const sockaddr *>(&address.address),
                   address.length) != 0 ||
            ::listen(listening, 1) != 0)
            return;
        connection.reset(ConnectToServer(pipe));
        accepted = ::accept(listening, nullptr, nullptr);
    }
    ~BareServer()
    {
        if (accepted >= 0)
            ::close(accepted);
        if (listening >= 0)
            ::close(listening);
        ::unlink(path.c_str());
    }

    const std::string pipe = MakePipeName();
    const std::string path = ClientSocketPath(pipe);
    int listening = -1;
    int accepted = -1;
    std::unique_ptr<IServerConnection> connection;
};

// A reply whose frame announces more than a message may hold is refused unread: the request
// returns nothing, and the connection is over, so that the rest of the frame is never taken for
// the next reply.
TEST(Client, OversizedReplyEndsTheConnection)
{
    BareServer server;
    ASSERT_GE(server.accepted, 0);
    IServerConnection *connection = server.connection.get();
    const int accepted = server.accepted;
    auto pending = std::async(std::launch::async, [&] { return connection->Request("request"); });
    const std::string header = test::FrameHeader(std::uint64_t{1} << 62) + "the start";
    ASSERT_EQ(::send(accepted, header.data(), header.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(header.size()));
    // A guard only: a client that waits for the body is let go, and fails below.
    if (pending.wait_for(10s) != std::future_status::ready) {
        ADD_FAILURE() << "the client waits for the body";
        ::shutdown(accepted, SHUT_RDWR);
    }
    EXPECT_EQ(pending.get(), "");
    char request[16];
    EXPECT_EQ(::recv(accepted, request, sizeof(request), 0), 7);
    char more;
    EXPECT_EQ(::recv(accepted, &more, 1, 0), 0) << "the client kept its connection";
}

TEST(Client, ResetByTheServerIsABrokenPipe)
{
    BareServer server;
    ASSERT_GE(server.accepted, 0);
    IServerConnection *connection = server.connection.get();
    const int accepted = server.accepted;
    auto pending = std::async(std::launch::async, [&] { return connection->Request("unread"); });
    int waiting = 0;
    while (waiting == 0) {
        ASSERT_EQ(::ioctl(accepted, FIONREAD, &waiting), 0);
        std::this_thread::sleep_for(1ms);
    }
    // With the request unread: the client's connection is reset.
    ::close(std::exchange(server.accepted, -1));
    try {
        pending.get();
        ADD_FAILURE() << "a reset went unnoticed";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "receive_MessageFromServer:Broken pipe");
    }
}

} // namespace
} // namespace iwpipe
