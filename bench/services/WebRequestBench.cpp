// Web requests against a server on 127.0.0.1: the round trip of 200 sequential requester POSTs
// answered through the frame loop, and what polling the transfers costs a frame while one
// transfer is in flight.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/World.h"
#include "engine/platform/WebRequest.h"
#include "services/HTTPRequester.h"
#include "services/ProjectStarterData.h"
#include "support/LocalHttpServer.h"

using namespace VTCore;
using Clock = std::chrono::steady_clock;

namespace {

const char* kAnswer = R"({"projectName":"Garbage Truck","version":"0.0.1.0","buildNumber":42,"packages":["economy"]})";

// Each answer arrives through HTTPResponseReceived while frames run; round trip = PostRequest to
// the announcement. The server keeps connections alive, as a real one would.
void BM_SequentialRequesterPosts(benchmark::State& state) {
    nettest::LocalHttpServer server;
    server.server().Post("/project", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kAnswer, "application/json");
    });
    server.Start(true);
    engine::World world;
    int answers = 0;
    auto listener =
        HTTPRequester::ServerDataDelegate::FromFunctor(&answers, [&](std::shared_ptr<ServerData>) { ++answers; });
    HTTPRequester::HTTPResponseReceived.Add(listener);
    auto prototype = std::make_shared<ProjectStarterData>();
    std::vector<double> trips;
    for (auto _ : state) {
        trips.clear();
        for (int i = 0; i < 200; ++i) {
            int before = answers;
            auto start = Clock::now();
            HTTPRequester::PostRequest(server.Url("/project"), prototype);
            while (answers == before) {
                engine::WebRequest::WaitForActivity(2);
                world.Step(1.0f / 60.0f);
            }
            trips.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
    }
    HTTPRequester::HTTPResponseReceived.Remove(listener);
    std::sort(trips.begin(), trips.end());
    state.counters["median_us"] = trips[trips.size() / 2];
    state.counters["p90_us"] = trips[trips.size() * 9 / 10];
    state.counters["max_us"] = trips.back();
}
BENCHMARK(BM_SequentialRequesterPosts)->Iterations(1)->Unit(benchmark::kMillisecond);

// Server holding its answer until the benchmark ends, so the transfer stays in flight.
struct HeldTransfer {
    nettest::LocalHttpServer server;
    std::atomic<bool> release{false};
    std::shared_ptr<engine::WebRequest> request;

    HeldTransfer() {
        server.server().Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            res.set_content("done", "text/plain");
        });
        server.Start();
        request = engine::WebRequest::Get(server.Url("/held"));
        request->Send([](engine::WebRequest&) {});
        // Connected and the request written: from here on each poll finds nothing to read.
        for (int i = 0; i < 20; ++i) {
            engine::WebRequest::WaitForActivity(5);
            engine::WebRequest::Poll();
        }
    }
    ~HeldTransfer() {
        request->Abort();
        release = true;
    }
};

void BM_PollWithOneTransferInFlight(benchmark::State& state) {
    HeldTransfer held;
    for (auto _ : state) engine::WebRequest::Poll();
    if (held.request->isDone()) state.SkipWithError("the transfer ended early");
}
BENCHMARK(BM_PollWithOneTransferInFlight)->Unit(benchmark::kMicrosecond);

// A frame of an empty world, without and with a transfer in flight: the difference is what
// polling adds to a frame.
void BM_EmptyFrame(benchmark::State& state) {
    engine::World world;
    bool inFlight = state.range(0) != 0;
    std::unique_ptr<HeldTransfer> held;
    if (inFlight) held = std::make_unique<HeldTransfer>();
    for (auto _ : state) world.Step(1.0f / 60.0f);
    state.SetLabel(inFlight ? "one transfer in flight" : "no transfer");
}
BENCHMARK(BM_EmptyFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
