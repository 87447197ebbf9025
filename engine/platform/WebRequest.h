#pragma once
// One HTTP(S) transfer that never blocks the frame. Send hands the request to a shared transfer
// pool; the frame loop polls the pool once per frame (at frame begin), and the completion callback
// runs there, on the main thread. A callback never runs inside Send, even when the request fails
// at once (a malformed URL completes on the next poll).
//
// Limits are on by default with values suited to a phone on a poor network, and every transfer
// verifies the TLS peer certificate and host name; there is no way to turn that off.
//
//   auto request = WebRequest::Post("https://example.org/answer");
//   request->SetRequestHeader("Content-Type", "application/json");
//   request->Send([](WebRequest& r) { if (r.result() == WebRequest::Result::Success) Use(r.text()); });
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    enum class Result {
        InProgress,           // not sent yet, or still running
        Success,              // an answer arrived, whatever its HTTP status (see responseCode)
        ConnectionError,      // no connection, name lookup failed, refused, timed out, TLS refused, cut off
        DataProcessingError,  // the answer broke a limit (body larger than maxBodyBytes)
        Aborted,              // Abort was called; the callback does not run
    };
    using Completion = std::function<void(WebRequest&)>;

    static constexpr float kDefaultConnectTimeout = 15.0f;  // seconds
    static constexpr float kDefaultTimeout = 30.0f;         // seconds
    static constexpr int kDefaultMaxRedirects = 5;
    static constexpr size_t kDefaultMaxBodyBytes = 8u << 20;  // 8 MiB

    // Only "GET" and "POST" are supported; anything else completes with ConnectionError.
    WebRequest(std::string url, std::string method);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    static std::shared_ptr<WebRequest> Get(std::string url);
    // A POST without a body unless SetBody gives one.
    static std::shared_ptr<WebRequest> Post(std::string url);

    // Before Send. A name that is not an HTTP token, or a value holding a line break, is refused
    // with a logged error (it could smuggle another header into the request).
    void SetRequestHeader(const std::string& name, const std::string& value);
    void SetBody(std::string body) { m_body = std::move(body); }
    // Seconds to reach the server (name lookup, TCP and TLS set-up); > 0; default 15.
    void SetConnectTimeout(float seconds) { m_connectTimeout = seconds; }
    // Seconds for the whole transfer including the body, so a server that drips its answer is cut off
    // too; > 0; default 30.
    void SetTimeout(float seconds) { m_timeout = seconds; }
    // Redirects followed before giving up; 0 follows none (the 3xx answer itself completes); default 5.
    // A request to https never follows a redirect to plain http.
    void SetMaxRedirects(int count) { m_maxRedirects = count; }
    // Largest answer body kept in memory, bytes; default 8 MiB. A larger body ends the transfer with
    // DataProcessingError.
    void SetMaxBodyBytes(size_t bytes) { m_maxBodyBytes = bytes; }

    // PEM certificates to trust instead of the system's store (a server's own authority, or a bundle
    // shipped with the app where the system has none). Verification stays on either way.
    void SetTrustedCertificates(std::string pem) { m_trustedCertificates = std::move(pem); }

    // Starts the transfer; the callback runs once, from a later Poll, unless the request is aborted.
    // A second Send is ignored with a logged error.
    void Send(Completion onComplete);
    // Stops the transfer; the callback never runs. Nothing when already done.
    void Abort();

    const std::string& url() const { return m_url; }
    const std::string& method() const { return m_method; }
    bool isDone() const { return m_result != Result::InProgress; }
    Result result() const { return m_result; }
    // The platform's text for a failure; empty on success.
    const std::string& error() const { return m_error; }
    // True when the failure was the connect or total time-out.
    bool timedOut() const { return m_timedOut; }
    // HTTP status of the answer (after redirects), 0 when none arrived.
    long responseCode() const { return m_responseCode; }
    // The downloaded body (may hold any bytes).
    const std::string& text() const { return m_download; }
    const std::vector<std::pair<std::string, std::string>>& requestHeaders() const { return m_headers; }
    // 0..1 while downloading when the size is announced, else 0 until done; 1 once done.
    float downloadProgress() const;

    // Advances every transfer without blocking and runs the callbacks of those that finished.
    // The frame loop calls it at frame begin; tools without a world call it themselves.
    static void Poll();
    // Blocks up to `milliseconds` until a transfer has something to do, for tools and tests that
    // wait between frames instead of spinning; the next Poll does the work.
    static void WaitForActivity(int milliseconds);
    // Transfers sent and not yet handed to their callback.
    static int activeCount();

private:
    friend struct WebTransferPool;
    void Finish(Result result, std::string error);

    std::string m_url;
    std::string m_method;                                        // "GET" or "POST"
    std::vector<std::pair<std::string, std::string>> m_headers;  // request headers in order
    std::string m_body;                                          // POST body; empty = none
    float m_connectTimeout = kDefaultConnectTimeout;             // seconds
    float m_timeout = kDefaultTimeout;                           // seconds
    int m_maxRedirects = kDefaultMaxRedirects;                   // >= 0
    size_t m_maxBodyBytes = kDefaultMaxBodyBytes;                // bytes
    std::string m_trustedCertificates;                           // PEM; empty = the system's store

    Completion m_onComplete;
    bool m_sent = false;
    bool m_bodyTooLarge = false;  // the write callback refused more data
    Result m_result = Result::InProgress;
    std::string m_error;
    bool m_timedOut = false;
    long m_responseCode = 0;
    std::string m_download;           // body received so far
    long long m_announcedBytes = -1;  // Content-Length of the answer, -1 while unknown

    // Transfer state of the platform library, owned here and known only to WebRequest.cpp.
    void* m_handle = nullptr;
    void* m_headerList = nullptr;
    char* m_errorBuffer = nullptr;
    static size_t OnData(char* data, size_t size, size_t count, void* self);
};

}  // namespace engine
