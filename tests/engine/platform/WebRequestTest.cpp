/*
 * Runs web requests against local servers and checks their results, limits, certificate checks and
 * callbacks. The servers answer while the test steps the world, and a finished request hands over
 * its callback during one of those steps, so waiting always means running frames. Most tests go
 * through one helper, which sends, steps until the callback has run and then checks that it ran
 * once. Options such as timeout and limits are set before sending.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/platform/WebRequest.h"
#include "support/LocalHttpServer.h"

using namespace engine;
using nettest::LocalHttpServer;
using nettest::StepUntil;

namespace {

// A server that answers a few fixed routes, with a drip whose pace the test chooses.
class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = m_server.server();
        // Sends back what arrived, joined by bars, so one comparison checks the method, the
        // headers, the body and their order.
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + "|" + req.get_header_value("Content-Type") + "|" +
                                req.get_header_value("X-Token") + "|" + req.get_header_value("User-Agent") + "|" +
                                req.body,
                            "text/plain");
        });
        s.Get("/echo",
              [](const httplib::Request& req, httplib::Response& res) { res.set_content(req.method, "text/plain"); });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'x'), "text/plain");
        });
        // No length announced: the limit has to hold while the body streams in.
        s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                // The provider is called again with the number of bytes sent so far, so this ends
                // the body after 64 parts of 1024 bytes.
                if (offset >= 64 * 1024) {
                    sink.done();
                    return true;
                }
                std::string part(1024, 'y');
                return sink.write(part.data(), part.size());
            });
        });
        s.Get("/drip", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
                // One byte goes out per call, so the offset counts the letters and the body is
                // eight long.
                if (offset >= 8) {
                    sink.done();
                    return true;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(m_dripMs.load()));
                return sink.write("d", 1);
            });
        });
        s.Get("/hop/(\\d+)", [this](const httplib::Request& req, httplib::Response& res) {
            int n = std::stoi(req.matches[1]);
            if (n == 0)
                res.set_content("landed", "text/plain");
            else
                res.set_redirect(m_server.Url("/hop/" + std::to_string(n - 1)));
        });
        s.Get("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("{\"why\":\"status\"}", "application/json");
        });
        // The server starts once its routes are in place, so no request can meet a half-filled
        // table.
        m_server.Start();
    }

    // Sends and runs frames until the callback ran; the request is returned either way.
    std::shared_ptr<WebRequest> Run(std::shared_ptr<WebRequest> r, double seconds = 5.0) {
        int calls = 0;
        r->Send([&](WebRequest&) { ++calls; });
        EXPECT_EQ(calls, 0) << "a callback never runs inside Send";
        EXPECT_TRUE(StepUntil(
            m_world, [&] { return calls > 0; }, seconds));
        // A few extra frames give a wrongly repeated callback the chance to show up in the count.
        for (int i = 0; i < 3; ++i) m_world.Step(1.0f / 60.0f);
        EXPECT_EQ(calls, 1);
        return r;
    }

    World m_world;
    LocalHttpServer m_server;
    // Atomic because the server reads it off the test's thread while the test may change it
    // between requests.
    std::atomic<int> m_dripMs{20};
};

TEST_F(WebRequestTest, PostCarriesHeadersAndBodyAndCompletesOnTheMainThreadInAFrame) {
    auto r = WebRequest::Post(m_server.Url("/echo"));
    r->SetRequestHeader("Content-Type", "application/json");
    r->SetRequestHeader("X-Token", "abc");
    r->SetBody("{\"a\":1}");
    std::thread::id where;
    // Frame counts are not negative, so -1 means the callback has not run yet.
    int frameOfCallback = -1;
    r->Send([&](WebRequest&) {
        where = std::this_thread::get_id();
        frameOfCallback = m_world.time().frameCount;
    });
    ASSERT_TRUE(StepUntil(m_world, [&] { return frameOfCallback >= 0; }));
    // Compared with the thread that steps the world; a callback made straight from a network
    // thread would fail here.
    EXPECT_EQ(where, std::this_thread::get_id());
    EXPECT_EQ(r->result(), WebRequest::Result::Success);
    EXPECT_EQ(r->responseCode(), 200);
    // The test sets no User-Agent, so that part comes from the request itself.
    EXPECT_EQ(r->text(), "POST|application/json|abc|GarbageTruck/0.0.1.0|{\"a\":1}");
    EXPECT_EQ(r->downloadProgress(), 1.0f);
    EXPECT_EQ(WebRequest::activeCount(), 0);

    auto get = Run(WebRequest::Get(m_server.Url("/echo")));
    EXPECT_EQ(get->text(), "GET");
}

TEST_F(WebRequestTest, AnHttpErrorStatusIsAnAnswerNotAFailure) {
    for (int status : {404, 500}) {
        auto r = Run(WebRequest::Get(m_server.Url("/status/" + std::to_string(status))));
        EXPECT_EQ(r->result(), WebRequest::Result::Success) << status;
        EXPECT_EQ(r->responseCode(), status);
        // The body of an error answer is kept, so callers can read the server's explanation. They
        // must check the response code, since the result alone says Success.
        EXPECT_EQ(r->text(), "{\"why\":\"status\"}");
        EXPECT_TRUE(r->error().empty());
    }
}

TEST_F(WebRequestTest, FailuresAndLimits) {
    nettest::RawPort refused(false);
    nettest::RawPort silent(true);
    struct Case {
        const char* name;
        std::string url;
        float timeout;
        size_t maxBody;
        int maxRedirects;
        WebRequest::Result result;
        bool timedOut;
        const char* errorHas;
    };
    // Each row trips one limit and leaves the others wide: 1 << 20 is a megabyte cap that these
    // small answers never reach. The text "onnect" matches the word with a capital or a small
    // first letter.
    const Case cases[] = {
        {"refused", refused.Url("/"), 2.0f, 1 << 20, 5, WebRequest::Result::ConnectionError, false, "onnect"},
        {"never answers", silent.Url("/"), 0.3f, 1 << 20, 5, WebRequest::Result::ConnectionError, true, "timed out"},
        {"announced body over the cap", m_server.Url("/big"), 2.0f, 1000, 5, WebRequest::Result::DataProcessingError,
         false, "limit of 1000 bytes"},
        {"streamed body over the cap", m_server.Url("/big-chunked"), 2.0f, 10000, 5,
         WebRequest::Result::DataProcessingError, false, "limit of 10000 bytes"},
        {"too many redirects", m_server.Url("/hop/4"), 2.0f, 1 << 20, 3, WebRequest::Result::ConnectionError, false,
         "redirect"},
        {"not a web address", "file:///etc/passwd", 2.0f, 1 << 20, 5, WebRequest::Result::ConnectionError, false,
         "Only http and https"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = WebRequest::Get(c.url);
        r->SetTimeout(c.timeout);
        r->SetMaxBodyBytes(c.maxBody);
        r->SetMaxRedirects(c.maxRedirects);
        auto started = std::chrono::steady_clock::now();
        Run(r);
        double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_EQ(r->result(), c.result);
        EXPECT_EQ(r->timedOut(), c.timedOut);
        EXPECT_NE(r->error().find(c.errorHas), std::string::npos) << r->error();
        // Grants one second beyond the timeout for slow machines, while still catching a request
        // that hangs.
        EXPECT_LT(took, c.timeout + 1.0);
        // Holds for failures too: the chunked body passes 10000 bytes in its tenth part (10240),
        // and the excess must not be kept.
        EXPECT_LE(r->text().size(), c.maxBody);
    }
}

TEST_F(WebRequestTest, RedirectsWithinTheLimitAreFollowed) {
    auto r = WebRequest::Get(m_server.Url("/hop/3"));
    // Exactly as many as /hop/3 needs, so an off-by-one in the counting would fail here; /hop/4
    // with the same limit is the failing side.
    r->SetMaxRedirects(3);
    Run(r);
    EXPECT_EQ(r->result(), WebRequest::Result::Success);
    EXPECT_EQ(r->text(), "landed");

    auto none = WebRequest::Get(m_server.Url("/hop/1"));
    none->SetMaxRedirects(0);
    Run(none);
    EXPECT_EQ(none->result(), WebRequest::Result::Success);
    // With no redirects allowed the redirect itself is the answer, which differs from running out
    // of a limit above zero, where the request fails.
    EXPECT_EQ(none->responseCode(), 302);
}

TEST_F(WebRequestTest, ADrippingBodyArrivesWholeWithinTheTimeoutAndIsCutOffBeyondIt) {
    m_dripMs = 25;  // 8 bytes in about 0.2 s
    auto slow = WebRequest::Get(m_server.Url("/drip"));
    slow->SetTimeout(3.0f);
    Run(slow);
    EXPECT_EQ(slow->result(), WebRequest::Result::Success);
    EXPECT_EQ(slow->text(), "dddddddd");

    m_dripMs = 150;  // 8 bytes in about 1.2 s
    auto tooSlow = WebRequest::Get(m_server.Url("/drip"));
    // Each gap of 0.15 s is shorter than the timeout, so a limit on single reads would never fire.
    // The limit has to span the whole request: bytes come at about 0.15 and 0.3 s, and the third
    // would be too late.
    tooSlow->SetTimeout(0.4f);
    auto started = std::chrono::steady_clock::now();
    Run(tooSlow);
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(tooSlow->result(), WebRequest::Result::ConnectionError);
    EXPECT_TRUE(tooSlow->timedOut());
    EXPECT_LT(tooSlow->text().size(), 8u);
    // A full drip takes about 1.2 s, so finishing sooner shows the request was cut off and not
    // waited out.
    EXPECT_LT(took, 1.2);
}

TEST_F(WebRequestTest, TlsVerifiesThePeerAndTheHostName) {
    // Served with a certificate for 127.0.0.1, and with one for another host name.
    nettest::SelfSignedCertificate forLoopback;
    nettest::SelfSignedCertificate forOtherHost("DNS:other.invalid");
    LocalHttpServer tls(forLoopback), wrongHost(forOtherHost);
    // Counts the requests that reached a handler, to show whether anything was sent after a failed
    // certificate check.
    std::atomic<int> served{0};
    for (LocalHttpServer* s : {&tls, &wrongHost}) {
        s->server().Get("/secret", [&](const httplib::Request&, httplib::Response& res) {
            ++served;
            res.set_content("secret", "text/plain");
        });
        s->Start();
    }
    struct Case {
        const char* name;
        std::string url;
        std::string trusted;  // PEM; empty: the system's store
        bool ok;
        const char* errorHas;
    };
    const Case cases[] = {
        {"self-signed, unknown to the system", tls.Url("/secret"), "", false, "certificate"},
        {"its own certificate trusted", tls.Url("/secret"), forLoopback.Pem(), true, ""},
        {"trusted, but for another host", wrongHost.Url("/secret"), forOtherHost.Pem(), false, "127.0.0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        served = 0;
        auto r = WebRequest::Get(c.url);
        r->SetTrustedCertificates(c.trusted);
        Run(r);
        EXPECT_EQ(r->result(), c.ok ? WebRequest::Result::Success : WebRequest::Result::ConnectionError);
        EXPECT_NE(r->error().find(c.errorHas), std::string::npos) << r->error();
        EXPECT_EQ(r->text(), c.ok ? "secret" : "");
        // A refused peer must fail before the request goes out, so the handler count stays 0 and
        // no headers or body reach it.
        EXPECT_EQ(served, c.ok ? 1 : 0);
    }
}

TEST_F(WebRequestTest, AnAbortedRequestNeverCallsBack) {
    // A port that never answers keeps the request under way, so the abort is sure to meet it
    // unfinished.
    nettest::RawPort silent(true);
    int calls = 0;
    auto r = WebRequest::Get(silent.Url("/"));
    r->Send([&](WebRequest&) { ++calls; });
    m_world.Step(1.0f / 60.0f);
    EXPECT_EQ(WebRequest::activeCount(), 1);
    r->Abort();
    // The result and the active count change within Abort, with no frame needed in between.
    EXPECT_EQ(r->result(), WebRequest::Result::Aborted);
    EXPECT_EQ(WebRequest::activeCount(), 0);

    // Finished but not yet handed over: aborting still keeps the callback from running.
    auto done = WebRequest::Get(m_server.Url("/echo"));
    // No frame runs between Send and Abort, and callbacks wait for a frame, so even a very quick
    // answer is still undelivered here.
    done->Send([&](WebRequest&) { ++calls; });
    done->Abort();
    for (int i = 0; i < 5; ++i) m_world.Step(1.0f / 60.0f);
    EXPECT_EQ(calls, 0);
}

TEST_F(WebRequestTest, HeadersThatCouldSmuggleLinesAreRefused) {
    LogCapture log;
    auto r = WebRequest::Post(m_server.Url("/echo"));
    // A carriage return and line feed end a header line, so this value would add a second header
    // of its own. The name in the next call is refused for its space.
    r->SetRequestHeader("X-Token", "a\r\nX-Evil: 1");
    r->SetRequestHeader("Bad Name", "v");
    r->SetRequestHeader("X-Token", "fine");
    // Both refusals are logged when the header is set, before anything is sent.
    EXPECT_EQ(log.Count(LogType::Error), 2);
    EXPECT_TRUE(log.Contains("refused a malformed request header"));
    // Refused headers leave no trace, and an earlier refusal does not block a later good value for
    // the same name.
    ASSERT_EQ(r->requestHeaders().size(), 1u);
    Run(r);
    EXPECT_NE(r->text().find("|fine|"), std::string::npos) << r->text();
}

}  // namespace
