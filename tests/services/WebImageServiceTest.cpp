/*
 * Downloads images from a local HTTP server through WebImageService and checks decoding, sharing,
 * caching, failures and cancelling. Requests are started with static calls, and their callbacks
 * arrive while the world is stepped, so each test requests, settles and then reads what its
 * Outcome recorded. The server's handlers build PNGs on demand, count hits or hold a reply back
 * until the test releases it. Since those handlers run on other threads, the values they share
 * with the test are atomic.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIDrawList.h"
#include "services/BaseBehaviour.h"
#include "services/WebImageService.h"
#include "support/LocalHttpServer.h"

using namespace VTCore;
using nettest::LocalHttpServer;

namespace {

// A PNG of the given size: red at the top-left pixel, blue at the bottom-right, grey elsewhere.
std::string Png(int w, int h) {
    // Filling with 128 also makes the grey pixels half transparent; only the two marked corners
    // are opaque. The cast comes first so that the size is computed in size_t and not in int.
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 128);
    auto at = [&](int x, int y) { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; };
    // The length is given explicitly because the colour contains zero bytes, which would end a
    // string copy early. In a 1x1 image the second copy overwrites the first.
    std::memcpy(at(0, 0), "\xff\x00\x00\xff", 4);
    std::memcpy(at(w - 1, h - 1), "\x00\x00\xff\xff", 4);
    std::string out;
    // The writer takes a plain function pointer, so the lambda can capture nothing and receives
    // the output string through the context argument. It appends, as the data may come in several
    // pieces.
    stbi_write_png_to_func([](void* context, void* data,
                              int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
                           &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

// What one request saw.
struct Outcome {
    int successes = 0;
    int failures = 0;
    std::shared_ptr<engine::Sprite> sprite;
    std::string error;
    std::vector<float> progress;

    // The callbacks hold a pointer to this Outcome, so it must stay in place until its request has
    // finished or been cancelled.
    WebImageService::Success OnSuccess() {
        return [this](std::shared_ptr<engine::Sprite> s) {
            ++successes;
            sprite = std::move(s);
        };
    }
    WebImageService::Failure OnFailure() {
        return [this](const std::string& e) {
            ++failures;
            error = e;
        };
    }
    WebImageService::Progress OnProgress() {
        return [this](float p) { progress.push_back(p); };
    }
    // Counts both kinds of answer, so 0 means that the request has not been answered at all.
    int calls() const { return successes + failures; }
};

class WebImageServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = m_server.server();
        // The size comes from the address, so a test can ask for any dimensions. Only this route
        // counts hits, which is how tests tell a download from a cached answer.
        s.Get("/image/(\\d+)x(\\d+).png", [this](const httplib::Request& req, httplib::Response& res) {
            ++m_hits;
            res.set_content(Png(std::stoi(req.matches[1]), std::stoi(req.matches[2])), "image/png");
        });
        s.Get("/broken.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("this is not a picture", "image/png");
        });
        // The first third still begins like a real PNG, so the failure has to come from decoding
        // the data and not from an unknown format.
        s.Get("/truncated.png", [](const httplib::Request&, httplib::Response& res) {
            std::string png = Png(64, 64);
            res.set_content(png.substr(0, png.size() / 3), "image/png");
        });
        // The body is a valid image, so the request can fail only if the status is checked before
        // decoding.
        s.Get("/missing.png", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content(Png(2, 2), "image/png");
        });
        // Waits for the release, but for 2 seconds at most (200 times 10 ms), which is below the
        // 5-second default time-out. The optional number gives separate addresses, so that
        // requests need not share one download.
        s.Get("/held(\\d*).png", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 200 && !m_release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content(Png(4, 4), "image/png");
        });
        m_server.Start();
    }
    // Lets a handler that is still waiting return at once, so that shutting down the server need
    // not wait for it.
    void TearDown() override { m_release = true; }

    void Request(const std::string& path, Outcome& o, const std::string& key = "test", float timeout = 5.0f) {
        WebImageService::Request(m_server.Url(path), o.OnSuccess(), o.OnFailure(), o.OnProgress(), key, timeout);
    }
    // Frames until nothing is pending, then a few more so that a late second call would show.
    void Settle(double seconds = 5.0) {
        nettest::StepUntil(
            m_world, [] { return WebImageService::pendingCount() == 0; }, seconds);
        for (int i = 0; i < 5; ++i) m_world.Step(1.0f / 60.0f);
    }

    engine::World m_world;
    LocalHttpServer m_server;
    std::atomic<int> m_hits{0};
    std::atomic<bool> m_release{false};
};

TEST_F(WebImageServiceTest, AnImageIsDecodedIntoASpriteOfItsSizeAndCached) {
    Outcome first, shared;
    Request("/image/37x21.png", first);
    Request("/image/37x21.png", shared);
    // The count is of requests, not downloads: two are pending although they share one address.
    EXPECT_EQ(WebImageService::pendingCount(), 2);
    Settle();
    ASSERT_EQ(first.successes, 1);
    EXPECT_EQ(first.failures, 0);
    EXPECT_EQ(shared.successes, 1);
    EXPECT_EQ(m_hits, 1) << "both waited on one download";
    ASSERT_TRUE(first.sprite);
    EXPECT_EQ(first.sprite->width(), 37);
    EXPECT_EQ(first.sprite->height(), 21);
    // The texture store keeps rows bottom-up: the image's top-left pixel is in its last row.
    engine::UITexture* texture = engine::UITextureStore::Get(first.sprite->texture());
    ASSERT_TRUE(texture);
    // With 21 rows stored bottom-up, the top row has index 20, so the first pixel starts at byte
    // 20 * 37 * 4 = 2960. The bottom-right pixel is the last of row 0, at byte 36 * 4 = 144.
    const uint8_t* topLeft = &texture->rgba[(20u * 37u) * 4];
    const uint8_t* bottomRight = &texture->rgba[36u * 4];
    EXPECT_EQ(std::vector<uint8_t>(topLeft, topLeft + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(std::vector<uint8_t>(bottomRight, bottomRight + 4), (std::vector<uint8_t>{0, 0, 255, 255}));
    ASSERT_FALSE(first.progress.empty());
    EXPECT_EQ(first.progress.back(), 1.0f);
    // Progress may repeat a value but must not go back.
    EXPECT_TRUE(std::is_sorted(first.progress.begin(), first.progress.end()));
    // The cache is measured in decoded bytes, 4 per pixel: 3,108 here, counted once although two
    // requests used the image.
    EXPECT_EQ(WebImageService::cacheBytes(), 37u * 21u * 4u);

    // A UI image shows it.
    engine::GameObject* go = engine::GameObject::Create("Avatar");
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(first.sprite);
    EXPECT_EQ(image->sprite(), first.sprite);

    // From the cache: no download, and still not inside Request.
    Outcome again;
    Request("/image/37x21.png", again);
    // Even a cached image is delivered in a later frame, so a caller can finish its own set-up
    // before the callback runs.
    EXPECT_EQ(again.calls(), 0);
    Settle();
    EXPECT_EQ(again.successes, 1);
    EXPECT_EQ(again.sprite, first.sprite);
    EXPECT_EQ(m_hits, 1);
}

TEST_F(WebImageServiceTest, TheCacheKeepsTheMostRecentlyUsedWithinItsCapacity) {
    // Room for 400 bytes: the 10x10 image fills it alone, and the 10x9 one needs 360, so the two
    // never fit together.
    WebImageService::SetCacheCapacity(10u * 10u * 4u);
    Outcome a, b, a2, b2;
    Request("/image/10x10.png", a);
    Settle();
    Request("/image/10x9.png", b);
    Settle();
    EXPECT_EQ(m_hits, 2);
    Request("/image/10x9.png", b2);
    Settle();
    EXPECT_EQ(m_hits, 2) << "the last one is kept";
    // Fetching the first image again costs a third download and pushes out the second in turn, so
    // the total stays within 400 bytes.
    Request("/image/10x10.png", a2);
    Settle();
    EXPECT_EQ(m_hits, 3) << "the first one was dropped to make room";
    EXPECT_LE(WebImageService::cacheBytes(), 10u * 10u * 4u);
    EXPECT_EQ(a.successes + b.successes + a2.successes + b2.successes, 4);
    // The capacity belongs to the class and not to this fixture, so it is put back for whatever
    // runs next.
    WebImageService::SetCacheCapacity(WebImageService::kDefaultCacheBytes);
}

TEST_F(WebImageServiceTest, EveryFailureCallsTheFailureCallbackOnce) {
    // One port turns connections away and the other takes them but stays silent, which separates a
    // failed connection from a time-out.
    nettest::RawPort refused(false);
    nettest::RawPort silent(true);
    struct Case {
        const char* name;
        std::string url;
        // Only a part of the message is compared, since the rest may depend on the system.
        const char* errorHas;
    };
    const Case cases[] = {
        {"not an image", m_server.Url("/broken.png"), "Not an image"},
        {"truncated image", m_server.Url("/truncated.png"), "Not an image"},
        {"too many pixels", m_server.Url("/image/4097x1.png"), "Image too large: 4097x1"},
        {"HTTP error status", m_server.Url("/missing.png"), "HTTP 404"},
        {"connection refused", refused.Url("/a.png"), "Error While Downloading: "},
        {"time-out", silent.Url("/a.png"), "timed out"},
        {"not a web address", "file:///etc/hostname", "Only http and https"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome o;
        // The short time-out of 0.4 s keeps the silent port from holding up the test; the other
        // cases fail for their own reasons.
        WebImageService::Request(c.url, o.OnSuccess(), o.OnFailure(), o.OnProgress(), "k", 0.4f);
        Settle();
        EXPECT_EQ(o.failures, 1);
        EXPECT_EQ(o.successes, 0);
        EXPECT_NE(o.error.find(c.errorHas), std::string::npos) << o.error;
    }
    // None of the failed images may take up room in the cache.
    EXPECT_EQ(WebImageService::cacheBytes(), 0u);
}

// Drops its image requests when its object is destroyed.
class AvatarLoader : public Utils::BaseBehaviour {};

TEST_F(WebImageServiceTest, CancelledRequestsNeverCallBack) {
    Outcome cancelled, kept, owned;
    // Both requests use the same address under different keys, so cancelling one key must leave
    // the shared download running for the other.
    Request("/held.png", cancelled, "popup");
    Request("/held.png", kept, "other");
    engine::GameObject* go = engine::GameObject::Create("Loader");
    auto* loader = go->AddComponent<AvatarLoader>();
    // Held like the others, so that it cannot finish before its owner is gone.
    loader->ImageRequest(m_server.Url("/held2.png"), owned.OnSuccess(), owned.OnFailure(), owned.OnProgress(), "loader",
                         5.0f);
    m_world.Step(1.0f / 60.0f);
    // Taken after one frame, so that progress already reported is not mistaken for a report made
    // after the cancel.
    size_t progressBeforeCancel = cancelled.progress.size();
    WebImageService::Cancel("popup");
    // Destroying the object must drop its request without a call to Cancel. Of three requests,
    // only the one under "other" is still pending after the next frame.
    engine::Object::Destroy(go);
    m_world.Step(1.0f / 60.0f);
    EXPECT_EQ(WebImageService::pendingCount(), 1);
    // The replies are let go only now, so a cancelled request that was still listening would be
    // called during Settle and show up in the counts.
    m_release = true;
    Settle();
    EXPECT_EQ(cancelled.calls(), 0);
    EXPECT_EQ(cancelled.progress.size(), progressBeforeCancel);
    EXPECT_EQ(owned.calls(), 0);
    EXPECT_EQ(kept.successes, 1) << "a shared download goes on for those still waiting";
}

}  // namespace
