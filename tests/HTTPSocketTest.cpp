#include "framework/HTTPSocket.h"
#include "framework/text/Exceptions.h"
#include "tests/support/FakeService.h"
#include "tests/support/TestCertificates.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

namespace {
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::vector<std::string> HeadersWithHost(const std::string& host)
{
    return {"Host: " + host, "Accept: */*", "Accept-Language: en"};
}

FakeResponse Page(std::string body, bool contentLength = true)
{
    FakeResponse response;
    response.body = std::move(body);
    response.contentLength = contentLength;
    return response;
}

class HTTPSocketTest : public ::testing::Test {
protected:
    void TearDown() override { HTTPSocket::TestClearHooks(); }

    std::string Local(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(service.Port()) + path; }

    FakeService service;
    HTTPSocket socket;
};

TEST_F(HTTPSocketTest, SendsThePathAsWrittenWithTheThreeHeaders)
{
    HTTPSocket::TestRouteHost("video.google.com", service.Port());
    const std::string local = "127.0.0.1:" + std::to_string(service.Port());
    struct Case {
        std::string url;
        std::string requestLine;
        std::string host;
    } cases[] = {
        {"http://" + local + "/timedtext?type=list&v=abc&t=42", "GET /timedtext?type=list&v=abc&t=42 HTTP/1.0", local},
        {"http://video.google.com/timedtext?type=list&v=abc", "GET /timedtext?type=list&v=abc HTTP/1.0", "video.google.com"},
        {"http://video.google.com:8080/x", "GET /x HTTP/1.0", "video.google.com:8080"},
        {"http://" + local, "GET / HTTP/1.0", local},
        {"http://" + local + "/a/../b/./c?q=%zz&r=\xC3\xA4#part", "GET /a/../b/./c?q=%zz&r=\xC3\xA4#part HTTP/1.0", local},
        // Bytes that would end the request line early cannot add headers of their own.
        {"http://" + local + "/x y\r\nInjected: 1\n\t", "GET /x%20y%0D%0AInjected:%201%0A%09 HTTP/1.0", local},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        socket.Get(c.url, 5);
        EXPECT_EQ(socket.ErrorCode(), 0);
        ASSERT_FALSE(service.Requests().empty());
        const FakeRequest request = service.Requests().back();
        EXPECT_EQ(request.requestLine, c.requestLine);
        EXPECT_EQ(request.headerLines, HeadersWithHost(c.host));
    }
    EXPECT_EQ(service.Requests().size(), std::size(cases));
}

TEST_F(HTTPSocketTest, GivesTheBodyBytesUnchanged)
{
    struct Case {
        const char* name;
        FakeResponse response;
    } cases[] = {
        {"not UTF-8, with length", Page(std::string("\xFF\xFE\0abc\x80\r\n", 9))},
        {"not UTF-8, to the close", Page(std::string("\xFF\xFE\0abc\x80\r\n", 9), false)},
        {"empty, with length", Page("")},
        {"empty, to the close", Page("", false)},
        {"gzip-looking", Page(std::string("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03\xCB\x48\x02\x00", 14))},
        {"chunked-looking", Page("5\r\nhello\r\n0\r\n\r\n", false)},
    };
    cases[4].response.headers = {"Content-Encoding: gzip", "Content-Type: text/xml"};
    cases[5].response.headers = {"Transfer-Encoding: chunked"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.Enqueue(c.response);
        EXPECT_EQ(socket.Get(Local("/page"), 5), c.response.body);
        EXPECT_EQ(socket.ErrorCode(), HTTPSocket::kPageComplete);
        EXPECT_EQ(socket.LastErrorCode(), 0);
        EXPECT_EQ(socket.HTTPStatusCode(), 200);
    }
}

TEST_F(HTTPSocketTest, AnyStatusIsRecordedAndItsBodyIsThePage)
{
    FakeResponse moved = Page("moved");
    moved.statusLine = "HTTP/1.0 301 Moved Permanently";
    moved.headers = {"Location: " + Local("/elsewhere")};
    FakeResponse unauthorized = Page("log in first", false);
    unauthorized.statusLine = "HTTP/1.1 401 Unauthorized";
    unauthorized.headers = {"WWW-Authenticate: Basic realm=\"x\""};
    service.Respond("/moved", moved);
    service.Respond("/private", unauthorized);
    service.Respond("/elsewhere", Page("the other page"));

    EXPECT_EQ(socket.Get(Local("/moved"), 5), "moved");
    EXPECT_EQ(socket.HTTPStatusCode(), 301);
    EXPECT_EQ(socket.ErrorCode(), 0);
    EXPECT_EQ(socket.Get(Local("/private"), 5), "log in first");
    EXPECT_EQ(socket.HTTPStatusCode(), 401);
    EXPECT_EQ(socket.ErrorCode(), 0);
    ASSERT_EQ(service.Requests().size(), 2u);
    EXPECT_EQ(service.Requests()[1].requestLine, "GET /private HTTP/1.0");
}

TEST_F(HTTPSocketTest, InactivityEndsTheWaitWithWhatHadArrived)
{
    FakeResponse silent;
    silent.sendHead = false;
    silent.ending = FakeResponse::Ending::Stall;
    FakeResponse headOnly = Page("never sent");
    headOnly.bodyBytes = 0;
    headOnly.ending = FakeResponse::Ending::Stall;
    FakeResponse partial = Page(std::string(100, 'x'));
    partial.bodyBytes = 40;
    partial.ending = FakeResponse::Ending::Stall;
    struct Case {
        const char* name;
        FakeResponse response;
        std::string body;
        int status;
    } cases[] = {
        {"nothing sent", silent, "", 0},
        {"head, then nothing", headOnly, "", 200},
        {"part of the body, then nothing", partial, std::string(40, 'x'), 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.Enqueue(c.response);
        const auto start = Clock::now();
        EXPECT_EQ(socket.Get(Local("/slow"), 1), c.body);
        EXPECT_GE(Clock::now() - start, 1s);
        EXPECT_EQ(socket.ErrorCode(), HTTPSocket::kTimedOut);
        EXPECT_EQ(socket.LastErrorCode(), HTTPSocket::kTimedOutConnectionError);
        EXPECT_EQ(socket.HTTPStatusCode(), c.status);
    }
}

TEST_F(HTTPSocketTest, BodyBytesArrivingInTimeKeepTheWaitGoing)
{
    FakeResponse drip = Page("0123456789");
    drip.delay = 400ms;
    drip.chunkSize = 2;
    drip.chunkInterval = 400ms;
    service.Enqueue(drip);
    const auto start = Clock::now();
    EXPECT_EQ(socket.Get(Local("/drip"), 1), "0123456789");
    EXPECT_GT(Clock::now() - start, 1500ms);
    EXPECT_EQ(socket.ErrorCode(), 0);
    EXPECT_EQ(socket.LastErrorCode(), 0);
}

TEST_F(HTTPSocketTest, AResetMidBodyIsAFailureWithThePartialBody)
{
    for (const bool contentLength : {true, false}) {
        SCOPED_TRACE(contentLength ? "with length" : "to the close");
        FakeResponse reset = Page("abcdefghij", contentLength);
        reset.bodyBytes = 5;
        reset.beforeEnding = 200ms;
        reset.ending = FakeResponse::Ending::Reset;
        service.Enqueue(reset);
        EXPECT_EQ(socket.Get(Local("/reset"), 5), "abcde");
        EXPECT_GT(socket.ErrorCode(), 0);
        EXPECT_EQ(socket.LastErrorCode(), socket.ErrorCode());
    }
}

TEST_F(HTTPSocketTest, ARefusedConnectionEndsTheWaitAtOnce)
{
    // A bound socket that does not listen refuses connections, and keeps its port from others.
    const int closed = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(closed, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(closed, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(getsockname(closed, reinterpret_cast<sockaddr*>(&address), &length), 0);

    const auto start = Clock::now();
    EXPECT_EQ(socket.Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x", 30), "");
    EXPECT_LT(Clock::now() - start, 10s);
    EXPECT_EQ(socket.ErrorCode(), 7); // CURLE_COULDNT_CONNECT
    EXPECT_EQ(socket.LastErrorCode(), 7);
    EXPECT_EQ(socket.HTTPStatusCode(), 0);
    close(closed);
}

TEST_F(HTTPSocketTest, AnAddressThatIsNoPlainServerPartSendsNothing)
{
    const std::string port = std::to_string(service.Port());
    const std::string urls[]
        = {"http://user:secret@127.0.0.1:" + port + "/x", "http://127.0.0.1:" + port + "x/y", "http://127.0.0.1:70000/x", "http:///x"};
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        EXPECT_EQ(socket.Get(url, 5), "");
        EXPECT_EQ(socket.ErrorCode(), 3); // CURLE_URL_MALFORMAT
        EXPECT_EQ(socket.LastErrorCode(), 3);
    }
    EXPECT_TRUE(service.Requests().empty());
}

TEST_F(HTTPSocketTest, TheBodyLimitEndsTheTransferAsAFailure)
{
    HTTPSocket::TestLimitBody(1000);
    struct Case {
        std::size_t size;
        bool contentLength;
        int error;
    } cases[] = {{1000, true, 0}, {1000, false, 0}, {1001, true, HTTPSocket::kBodyTooLarge}, {5000, false, HTTPSocket::kBodyTooLarge}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + (c.contentLength ? " with length" : " to the close"));
        service.Enqueue(Page(std::string(c.size, 'b'), c.contentLength));
        EXPECT_EQ(socket.Get(Local("/big"), 5), c.error == 0 ? std::string(c.size, 'b') : "");
        EXPECT_EQ(socket.ErrorCode(), c.error);
        EXPECT_EQ(socket.LastErrorCode(), c.error);
    }
}

TEST_F(HTTPSocketTest, AClientsOwnBodyLimitFailsALongerBodyOfThatClientOnly)
{
    socket.SetBodyLimit(1000);
    EXPECT_EQ(socket.BodyLimit(), 1000u);
    struct Case {
        std::size_t size;
        bool contentLength;
        int error;
    } cases[] = {{1000, false, 0}, {1001, true, HTTPSocket::kBodyTooLarge}, {5000, false, HTTPSocket::kBodyTooLarge}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + (c.contentLength ? " with length" : " to the close"));
        service.Enqueue(Page(std::string(c.size, 'b'), c.contentLength));
        EXPECT_EQ(socket.Get(Local("/big"), 5), c.error == 0 ? std::string(c.size, 'b') : "");
        EXPECT_EQ(socket.ErrorCode(), c.error);
        EXPECT_EQ(socket.LastErrorCode(), c.error);
    }

    HTTPSocket fresh;
    EXPECT_EQ(fresh.BodyLimit(), HTTPSocket::kBodyLimit);
    service.Enqueue(Page(std::string(5000, 'b')));
    EXPECT_EQ(fresh.Get(Local("/big"), 5), std::string(5000, 'b'));
    EXPECT_EQ(fresh.ErrorCode(), 0);

    // The lower of the client's limit and the test hook's holds.
    HTTPSocket::TestLimitBody(500);
    service.Enqueue(Page(std::string(800, 'b')));
    EXPECT_EQ(socket.Get(Local("/big"), 5), "");
    EXPECT_EQ(socket.ErrorCode(), HTTPSocket::kBodyTooLarge);
}

// Sets every proxy variable libcurl knows to one address for the life of the object.
class ProxyEnvironment {
public:
    explicit ProxyEnvironment(const std::string& proxy)
    {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            setenv(name, proxy.c_str(), 1);
        }
        for (const char* name : {"no_proxy", "NO_PROXY"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }

    ~ProxyEnvironment()
    {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    static constexpr const char* kNames[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"};
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class HTTPSocketTlsTest : public HTTPSocketTest {
protected:
    static void SetUpTestSuite() { certificates = std::make_unique<TestCertificates>(); }
    static void TearDownTestSuite() { certificates.reset(); }

    static std::unique_ptr<TestCertificates> certificates;
};

std::unique_ptr<TestCertificates> HTTPSocketTlsTest::certificates;

TEST_F(HTTPSocketTlsTest, HttpsGoesOverVerifiedTls)
{
    FakeService tls(certificates->Issue({"www.youtube.com", "video.google.com"}));
    tls.Respond("/api/timedtext?&v=abc&lang=en", Page("<transcript/>"));
    HTTPSocket::TestRouteHost("www.youtube.com", tls.Port());
    HTTPSocket::TestRouteHost("video.google.com", tls.Port());
    HTTPSocket::TestTrustCertificateAuthority(certificates->AuthorityFile());

    for (const std::string host : {"www.youtube.com", "video.google.com"}) {
        SCOPED_TRACE(host);
        EXPECT_EQ(socket.Get("https://" + host + "/api/timedtext?&v=abc&lang=en", 5), "<transcript/>");
        EXPECT_EQ(socket.ErrorCode(), 0);
        EXPECT_EQ(socket.HTTPStatusCode(), 200);
        ASSERT_FALSE(tls.Requests().empty());
        EXPECT_EQ(tls.Requests().back().requestLine, "GET /api/timedtext?&v=abc&lang=en HTTP/1.0");
        EXPECT_EQ(tls.Requests().back().headerLines, HeadersWithHost(host));
    }
}

TEST_F(HTTPSocketTlsTest, ACertificateThatDoesNotProveTheHostIsRefused)
{
    struct Case {
        const char* name;
        TlsIdentity identity;
        bool trustTestAuthority;
    } cases[] = {
        {"issued for another host", certificates->Issue({"other.example"}), true},
        {"signed by itself", certificates->IssueSelfSigned({"www.youtube.com"}), true},
        {"authority not trusted", certificates->Issue({"www.youtube.com"}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeService tls(c.identity);
        tls.Respond("/x", Page("secret"));
        HTTPSocket::TestClearHooks();
        HTTPSocket::TestRouteHost("www.youtube.com", tls.Port());
        if (c.trustTestAuthority)
            HTTPSocket::TestTrustCertificateAuthority(certificates->AuthorityFile());
        EXPECT_EQ(socket.Get("https://www.youtube.com/x", 5), "");
        EXPECT_EQ(socket.ErrorCode(), 60); // CURLE_PEER_FAILED_VERIFICATION
        EXPECT_EQ(socket.LastErrorCode(), 60);
        EXPECT_TRUE(tls.Requests().empty());
    }
}

TEST_F(HTTPSocketTlsTest, AProxyInTheEnvironmentIsIgnored)
{
    FakeService proxy;
    FakeService tls(certificates->Issue({"www.youtube.com"}));
    service.Respond("/timedtext?type=list&v=abc", Page("plain"));
    tls.Respond("/api/timedtext?&v=abc&lang=en", Page("secure"));
    const ProxyEnvironment environment("http://127.0.0.1:" + std::to_string(proxy.Port()));

    HTTPSocket::TestRouteHost("video.google.com", service.Port());
    EXPECT_EQ(socket.Get("http://video.google.com/timedtext?type=list&v=abc", 5), "plain");
    HTTPSocket::TestClearHooks();
    HTTPSocket::TestRouteHost("www.youtube.com", tls.Port());
    HTTPSocket::TestTrustCertificateAuthority(certificates->AuthorityFile());
    EXPECT_EQ(socket.Get("https://www.youtube.com/api/timedtext?&v=abc&lang=en", 5), "secure");
    EXPECT_EQ(socket.Get(Local("/timedtext?type=list&v=abc"), 5), "plain");
    EXPECT_TRUE(proxy.Requests().empty());
}

TEST_F(HTTPSocketTest, WhileWaitingEventsRunUnderABusyCursor)
{
    FakeResponse late = Page("late");
    late.delay = 500ms;
    service.Enqueue(late);
    std::optional<Qt::CursorShape> shapeDuringWait;
    QTimer::singleShot(100, [&] {
        if (const QCursor* cursor = QGuiApplication::overrideCursor())
            shapeDuringWait = cursor->shape();
    });
    EXPECT_EQ(socket.Get(Local("/late"), 5), "late");
    EXPECT_EQ(shapeDuringWait, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(HTTPSocketTest, WhileWaitingInputIsDroppedButAWindowStillCloses)
{
    FakeResponse late = Page("late");
    late.delay = 400ms;
    service.Enqueue(late);
    QWidget window;
    auto* field = new QLineEdit(&window);
    auto* button = new QPushButton("Press", &window);
    window.show();
    bool clicked = false;
    QObject::connect(button, &QPushButton::clicked, [&] { clicked = true; });
    QTimer::singleShot(50, [&] {
        QTest::keyClick(field, Qt::Key_A);
        QTest::mouseClick(button, Qt::LeftButton);
        window.close();
    });
    EXPECT_EQ(socket.Get(Local("/late"), 5), "late");
    EXPECT_FALSE(clicked);
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(window.isVisible());
}

TEST_F(HTTPSocketTest, GetIsRefusedOffTheMainThread)
{
    bool refused = false;
    std::thread([&] {
        try {
            socket.Get(Local("/x"), 5);
        } catch (const ThreadAccessingUIException&) {
            refused = true;
        }
    }).join();
    EXPECT_TRUE(refused);
    EXPECT_TRUE(service.Requests().empty());
}
}
