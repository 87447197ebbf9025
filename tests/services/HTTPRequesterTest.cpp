/*
 * Sends real HTTP requests to a server on this machine and checks what HTTPRequester announces for
 * each. A request takes a prototype record; stepping the world moves the transfer on, and the
 * outcome arrives as a filled record on one event or a text on the other. The fixture collects
 * both in lists, so a test can tell a missing announcement from a doubled one. HTTPRequester is
 * static, so its listeners and limits are put back after each test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/platform/WebRequest.h"
#include "services/HTTPRequester.h"
#include "services/ProjectStarterData.h"
#include "support/LocalHttpServer.h"
#include "support/TestTimeScale.h"

using namespace VTCore;
using engine::LogCapture;
using engine::LogType;
using nettest::LocalHttpServer;

namespace {

const char* kProject =
    R"({"projectName":"Garbage Truck","bundleIdentifier":"org.garbagetruck.game","version":"0.0.1.0",)"
    R"("buildNumber":42,"packages":["economy","motion"]})";

// Listens to both events for the length of a test and serves the answers the tests ask for.
class HTTPRequesterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from the default limits, whatever ran before.
        HTTPRequester::SetLimits({});
        // The delegate is tied to `this`, and TearDown relies on that to take it off again.
        HTTPRequester::HTTPResponseReceived.Add(
            HTTPRequester::ServerDataDelegate::FromFunctor(this, [this](std::shared_ptr<ServerData> d) {
                // The cast gives null if the record is of another type, which is why the first
                // test asserts the pointer before it reads any fields.
                m_answers.push_back(std::dynamic_pointer_cast<ProjectStarterData>(d));
            }));
        HTTPRequester::HTTPErrorReceived.Add(HTTPRequester::StringDelegate::FromFunctor(
            this, [this](const std::string& error) { m_errors.push_back(error); }));

        auto& s = m_server.server();
        s.Post("/project", [this](const httplib::Request& req, httplib::Response& res) {
            m_contentType = req.get_header_value("Content-Type");
            m_bodyLength = req.body.size();
            res.set_content(kProject, "application/json");
        });
        // The digits in the path become the status code, so "/status/404" answers 404 with the
        // project name "error 404".
        s.Post("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content(R"({"projectName":"error )" + std::string(req.matches[1]) + R"("})", "application/json");
        });
        // Serves whatever the test last put in m_body. The handler runs on a server thread, so set
        // the body before sending the request.
        s.Post("/body", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(m_body, "application/json");
        });
        // Answers "first" only once the test lets it, or after two seconds.
        s.Post("/held", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 200 && !m_release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content(R"({"projectName":"first"})", "application/json");
        });
        m_server.Start();
    }
    void TearDown() override {
        // Lets a handler still waiting in "/held" finish now, so that stopping the server need not
        // sit out its two seconds.
        m_release = true;
        // The empty functors are never meant to run: they stand for the listeners added in SetUp,
        // matched by the same owner.
        HTTPRequester::HTTPResponseReceived.Remove(HTTPRequester::ServerDataDelegate::FromFunctor(this, [](auto) {}));
        HTTPRequester::HTTPErrorReceived.Remove(
            HTTPRequester::StringDelegate::FromFunctor(this, [](const std::string&) {}));
        HTTPRequester::SetLimits({});
    }

    // Frames until another answer or error was announced (or `seconds` passed), then a few more so
    // that a second announcement would show.
    void RunFrames(double seconds = 5.0) {
        // Counts answers and errors together, so whichever comes first ends the wait. The count is
        // taken on entry, so call this after sending the request and before stepping the world.
        size_t before = m_answers.size() + m_errors.size();
        nettest::StepUntil(
            m_world, [&] { return m_answers.size() + m_errors.size() > before; }, seconds * testsupport::TimeScale());
        for (int i = 0; i < 5; ++i) m_world.Step(1.0f / 60.0f);
    }

    engine::World m_world;
    LocalHttpServer m_server;
    std::vector<std::shared_ptr<ProjectStarterData>> m_answers;
    std::vector<std::string> m_errors;
    std::string m_contentType;
    // Starts at a value other than 0, so that the 0 checked later proves the handler ran and saw
    // an empty body.
    size_t m_bodyLength = 99;
    std::string m_body;
    // Written by the test and read by a server thread, hence atomic.
    std::atomic<bool> m_release{false};
};

TEST_F(HTTPRequesterTest, AJsonAnswerBecomesATypedRecord) {
    HTTPRequester::PostRequest(m_server.Url("/project"), std::make_shared<ProjectStarterData>());
    // The request counts as active as soon as it is posted, before any frame, and no longer once
    // it has been answered.
    EXPECT_TRUE(HTTPRequester::activeWebRequest());
    RunFrames();
    ASSERT_EQ(m_answers.size(), 1u);
    ASSERT_TRUE(m_answers[0]);
    EXPECT_EQ(m_answers[0]->projectName, "Garbage Truck");
    EXPECT_EQ(m_answers[0]->bundleIdentifier, "org.garbagetruck.game");
    EXPECT_EQ(m_answers[0]->buildNumber, 42);
    EXPECT_EQ(m_answers[0]->packages, (std::vector<std::string>{"economy", "motion"}));
    EXPECT_TRUE(m_errors.empty());
    EXPECT_EQ(m_contentType, "application/json");
    EXPECT_EQ(m_bodyLength, 0u) << "the requester sends no body";
    EXPECT_FALSE(HTTPRequester::activeWebRequest());

    // GetData and HTTPRequest are the same POST.
    HTTPRequester::GetData(m_server.Url("/project"), std::make_shared<ProjectStarterData>());
    RunFrames();
    HTTPRequester::HTTPRequest(m_server.Url("/project"), std::make_shared<ProjectStarterData>());
    RunFrames();
    EXPECT_EQ(m_answers.size(), 3u);
}

// The status code does not decide the outcome: a body that parses as the record is announced as an
// answer, even with 404 or 500.
TEST_F(HTTPRequesterTest, ErrorStatusesWithJsonBodiesAreAnsweredLikeSuccess) {
    for (int status : {404, 500}) {
        m_answers.clear();
        HTTPRequester::PostRequest(m_server.Url("/status/" + std::to_string(status)),
                                   std::make_shared<ProjectStarterData>());
        RunFrames();
        ASSERT_EQ(m_answers.size(), 1u) << status;
        EXPECT_EQ(m_answers[0]->projectName, "error " + std::to_string(status));
        EXPECT_TRUE(m_errors.empty()) << status;
    }
}

TEST_F(HTTPRequesterTest, FailedTransfersRaiseTheErrorWithThePlatformText) {
    nettest::RawPort refused(false);
    nettest::RawPort silent(true);
    nettest::SelfSignedCertificate certificate;
    // This server has a route that would answer properly, so the certificate is the one thing that
    // can make the request fail.
    LocalHttpServer tls(certificate);
    tls.server().Post("/project", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kProject, "application/json");
    });
    tls.Start();
    // One byte over the cap: 1048576 + 1 spaces.
    m_body = std::string((1u << 20) + 1, ' ');
    // Only the silent peer waits for the time limit; the others fail on their own, so they get a limit
    // a loaded machine's TLS handshake cannot reach (else it reads "timed out", not the certificate).
    const double scale = testsupport::TimeScale();
    struct Case {
        const char* name;
        std::string url;
        // A fragment of the expected text; "onnect" matches whether or not the platform writes a
        // capital C.
        const char* errorHas;
        double limit;
    };
    const Case cases[] = {
        {"connection refused (as offline)", refused.Url("/project"), "onnect", 4.0 * scale},
        {"never answers", silent.Url("/project"), "timed out", 0.4 * scale},
        {"self-signed certificate", tls.Url("/project"), "certificate", 4.0 * scale},
        {"body over the cap", m_server.Url("/body"), "limit of 1048576 bytes", 4.0 * scale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HTTPRequester::Limits limits;
        limits.timeout = static_cast<float>(c.limit);
        limits.connectTimeout = static_cast<float>(c.limit);
        HTTPRequester::SetLimits(limits);
        m_errors.clear();
        LogCapture log;
        auto started = std::chrono::steady_clock::now();
        HTTPRequester::PostRequest(c.url, std::make_shared<ProjectStarterData>());
        RunFrames();
        // At scale 1 the silent peer has to give up within 0.4 + 1.6 = 2 seconds, so a time limit
        // that was ignored shows up here.
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(),
                  c.limit + 1.6 * scale);
        ASSERT_EQ(m_errors.size(), 1u);
        EXPECT_NE(m_errors[0].find(c.errorHas), std::string::npos) << m_errors[0];
        // The answers are not cleared between cases, so one stray record would fail this and all
        // later cases.
        EXPECT_TRUE(m_answers.empty()) << "nothing is parsed";
        ASSERT_EQ(log.Count(LogType::Error), 1);
        EXPECT_EQ(log.lines()[0].message, "Error While Sending: " + m_errors[0]);
    }
}

// These bodies all arrive with status 200, so the transfer succeeds and the failure lies in
// reading them. Text that is not JSON is reported as such; valid JSON of the wrong shape names the
// field or the record type. 1e400 is well-formed JSON but larger than a double can hold, and the
// bytes ff and fe never occur in UTF-8.
TEST_F(HTTPRequesterTest, AnswersThatAreNotTheRecordRaiseAClearErrorAndNeverCrash) {
    struct Case {
        const char* name;
        std::string body;
        const char* errorHas;
    };
    const Case cases[] = {
        {"garbage", "<html>Service Unavailable</html>", "not valid JSON"},
        {"truncated", R"({"projectName":"Garbage Tr)", "not valid JSON"},
        {"empty", "", "not valid JSON"},
        {"an array", "[1,2,3]", "ProjectStarterData"},
        {"a field of the wrong type", R"({"projectName":"x","buildNumber":"forty-two"})", "buildNumber"},
        {"a list of the wrong type", R"({"packages":"economy"})", "packages"},
        {"a number out of range", R"({"buildNumber":1e400})", "ProjectStarterData"},
        {"invalid UTF-8", "{\"projectName\":\"\xff\xfe\"}", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_errors.clear();
        m_body = c.body;
        LogCapture log;
        HTTPRequester::PostRequest(m_server.Url("/body"), std::make_shared<ProjectStarterData>());
        RunFrames();
        EXPECT_TRUE(m_answers.empty());
        ASSERT_EQ(m_errors.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix.
        EXPECT_EQ(m_errors[0].rfind("Unreadable answer (HTTP 200): ", 0), 0u) << m_errors[0];
        EXPECT_NE(m_errors[0].find(c.errorHas), std::string::npos) << m_errors[0];
        EXPECT_EQ(log.Count(LogType::Error), 1);
        EXPECT_TRUE(log.Contains("HTTPRequester: Unreadable answer"));
    }
}

TEST_F(HTTPRequesterTest, ASecondRequestReplacesTheFirstWhichIsNeverAnnounced) {
    HTTPRequester::PostRequest(m_server.Url("/held"), std::make_shared<ProjectStarterData>());
    // Holds on to the first request so that its result can still be read after the second has
    // taken its place.
    auto first = HTTPRequester::activeWebRequest();
    // A few frames get the first request under way before it is replaced.
    for (int i = 0; i < 3; ++i) m_world.Step(1.0f / 60.0f);
    HTTPRequester::PostRequest(m_server.Url("/project"), std::make_shared<ProjectStarterData>());
    EXPECT_NE(HTTPRequester::activeWebRequest(), first);
    // The held handler may answer from here on, and the 30 extra frames below give that late
    // answer its chance to be wrongly announced.
    m_release = true;
    RunFrames();
    for (int i = 0; i < 30; ++i) {
        engine::WebRequest::WaitForActivity(5);
        m_world.Step(1.0f / 60.0f);
    }
    ASSERT_EQ(m_answers.size(), 1u);
    EXPECT_EQ(m_answers[0]->projectName, "Garbage Truck");
    EXPECT_TRUE(m_errors.empty());
    EXPECT_EQ(first->result(), engine::WebRequest::Result::Aborted);
}

TEST_F(HTTPRequesterTest, AListenerMayStartTheNextRequest) {
    int chained = 0;
    auto next = HTTPRequester::ServerDataDelegate::FromFunctor(&chained, [&](std::shared_ptr<ServerData>) {
        // Only the first answer starts another request; without the count, each answer would start
        // one more without end. Since the new request is posted from inside the announcement, the
        // requester must be finished with the old one by then, or it would lose the one just
        // started.
        if (++chained == 1)
            HTTPRequester::PostRequest(m_server.Url("/status/404"), std::make_shared<ProjectStarterData>());
    });
    HTTPRequester::HTTPResponseReceived.Add(next);
    HTTPRequester::PostRequest(m_server.Url("/project"), std::make_shared<ProjectStarterData>());
    nettest::StepUntil(m_world, [&] { return m_answers.size() >= 2; });
    HTTPRequester::HTTPResponseReceived.Remove(next);
    ASSERT_EQ(m_answers.size(), 2u);
    EXPECT_EQ(m_answers[1]->projectName, "error 404");
    EXPECT_FALSE(HTTPRequester::activeWebRequest());
}

TEST_F(HTTPRequesterTest, ARequestInFlightWhenTheWorldEndsIsNeverAnnounced) {
    {
        // A second world inside the fixture's own. It ends at the closing brace with the request
        // still held by the server.
        engine::World run;
        HTTPRequester::PostRequest(m_server.Url("/held"), std::make_shared<ProjectStarterData>());
        run.Step(1.0f / 60.0f);
    }
    EXPECT_FALSE(HTTPRequester::activeWebRequest());
    m_release = true;
    // Nothing should arrive, so this waits out its full 0.3 s (scaled); the short time keeps the
    // test quick.
    RunFrames(0.3);
    EXPECT_TRUE(m_answers.empty());
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(HTTPRequesterTest, WithoutAPrototypeNothingIsSent) {
    LogCapture log;
    HTTPRequester::PostRequest(m_server.Url("/project"), nullptr);
    EXPECT_FALSE(HTTPRequester::activeWebRequest());
    // A null prototype leaves no record to fill, so the call logs one error and makes no request.
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

}  // namespace
