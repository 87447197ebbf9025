/*
 * Runs HTTP transfers through libcurl's multi interface. Send hands a request to the one pool,
 * whose Start configures an easy handle; Poll, hooked to the start of the frame, advances the
 * transfers, has CollectFinished record the outcomes and then runs the callbacks. The pool shares
 * ownership of a request from Send until Poll takes it out for its callback, so callers may drop
 * their own pointer. A request that cannot start goes straight to the finished list, and its
 * callback waits for a Poll like the others.
 */
#include "engine/platform/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "engine/core/Assert.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/CurlLibrary.h"

namespace engine {

// Every transfer of the process in one multi handle, so connections to the same server are kept
// and reused between requests. Only the main thread touches it.
struct WebTransferPool {
    // Created by Multi on first use; stays null while the curl library cannot be opened.
    CURLM* multi = nullptr;
    std::vector<std::shared_ptr<WebRequest>> running;   // added to the multi handle
    std::vector<std::shared_ptr<WebRequest>> finished;  // done, callback not run yet
    bool polling = false;                               // inside the transfer step of Poll

    ~WebTransferPool() {
        // Order matters: the easy handles leave the multi handle first, clearing the lists may
        // then destroy requests and their easy handles, and the multi handle goes last.
        for (auto& r : running)
            if (r->m_handle) CurlLibrary::Loaded()->multi_remove_handle(multi, static_cast<CURL*>(r->m_handle));
        running.clear();
        finished.clear();
        if (multi) CurlLibrary::Loaded()->multi_cleanup(multi);
    }

    CURLM* Multi() {
        if (!multi) {
            const CurlLibrary* curl = CurlLibrary::Open();
            if (curl) multi = curl->multi_init();
        }
        return multi;
    }

    // Sets the transfer up and adds it to the multi handle; the reason when it cannot start.
    std::string Start(WebRequest& r);
    void CollectFinished();
};

namespace {

WebTransferPool& Pool() {
    static WebTransferPool pool;
    return pool;
}

// Constructing the global below registers the module during static initialisation; the hook then
// polls at the start of each frame of a world.
struct Registrar {
    Registrar() {
        World::RegisterModule({"web",
                               [](World& w) {
                                   w.AddHook(
                                       FramePhase::FrameBegin, [] { WebRequest::Poll(); }, HookOrder::WebTransfers);
                               },
                               nullptr, ModuleOrder::Web});
    }
} g_registrar;

bool IsTokenChar(char c) {
    // The cast matters because isalnum is undefined for negative char values.
    return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

long Milliseconds(float seconds, float fallback) {
    // Written as a negated comparison so that NaN takes the fallback too, along with zero and
    // negative values.
    if (!(seconds > 0.0f)) seconds = fallback;
    // 2.5 seconds gives 2500. The minimum of 1 matters because curl reads a time-out of 0 as "use
    // the default" or "no limit": 0.0004 seconds would otherwise be cut to 0.
    return std::max(1L, static_cast<long>(seconds * 1000.0f));
}

// Loopback never goes through a proxy; the user's own exceptions still hold.
const std::string& NoProxyList() {
    // Built once, so later changes to the environment have no effect. The first non-empty variable
    // wins: NO_PROXY is read only when no_proxy is unset or empty.
    static const std::string list = [] {
        std::string l = "localhost,127.0.0.1,::1";
        for (const char* var : {"no_proxy", "NO_PROXY"})
            if (const char* v = std::getenv(var); v && *v) {
                l += ",";
                l += v;
                break;
            }
        return l;
    }();
    return list;
}

const std::string& UserAgent() {
    static const std::string agent = [] {
        std::string name = Application::productName();
        // Spaces would split the product token of the header: "My Game" at version 1.2 becomes
        // "MyGame/1.2".
        name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
        return name + "/" + Application::version();
    }();
    return agent;
}

}  // namespace

std::string WebTransferPool::Start(WebRequest& r) {
    // Method and scheme are checked before anything is allocated. The method comparison is
    // case-sensitive, the scheme comparison is not. A returned reason is non-empty; an empty
    // string means the transfer was added.
    if (r.m_method != "GET" && r.m_method != "POST") return "Unsupported request method '" + r.m_method + "'";
    bool secure = StartsWithNoCase(r.m_url, "https://");
    if (!secure && !StartsWithNoCase(r.m_url, "http://")) return "Only http and https addresses can be requested";
    CURLM* m = Multi();
    CURL* h = m ? CurlLibrary::Loaded()->easy_init() : nullptr;
    if (!h) return "The transfer library could not be initialised";
    // Stored at once, so that Send can free the handle if a later step fails.
    r.m_handle = h;
    r.m_errorBuffer = new char[CURL_ERROR_SIZE];
    // Emptied so that CollectFinished can tell whether curl wrote a message.
    r.m_errorBuffer[0] = '\0';

    CurlLibrary::Loaded()->easy_setopt(h, CURLOPT_URL, r.m_url.c_str());
    // Lets CollectFinished get from the easy handle back to its request. The pointer stays valid
    // because the pool holds the request while it runs.
    CurlLibrary::Loaded()->easy_setopt(h, CURLOPT_PRIVATE, &r);
    CurlLibrary::Loaded()->easy_setopt(h, CURLOPT_ERRORBUFFER, r.m_errorBuffer);
    // Keeps curl from using signals for its time-outs, which would affect the whole process.
    CurlLibrary::Loaded()->easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    CurlLibrary::Loaded()->easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // A secure request is never downgraded to plain text by a redirect.
    CurlLibrary::Loaded()->easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    // With a limit of 0 or less redirects are not followed, and the 3xx answer itself becomes the
    // result.
    CurlLibrary::Loaded()->easy_setopt(h, CURLOPT_FOLLOWLOCATION, r.m_maxRedirects > 0 ? 1L : 0L);
    CurlLibrary::Loaded()->easy_setopt(h, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, r.m_maxRedirects)));
    CurlLibrary::Loaded()->easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS,
                                       Milliseconds(r.m_connectTimeout, WebRequest::kDefaultConnectTimeout));
    CurlLibrary::Loaded()->easy_setopt(h, CURLOPT_TIMEOUT_MS, Milliseconds(r.m_timeout, WebRequest::kDefaultTimeout));
    CurlLibrary::Loaded()->easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes curl require that the certificate matches the host name.
    CurlLibrary::Loaded()->easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!r.m_trustedCertificates.empty()) {
        // CURL_BLOB_COPY makes curl take its own copy, so the local blob may go out of scope.
        curl_blob blob{r.m_trustedCertificates.data(), r.m_trustedCertificates.size(), CURL_BLOB_COPY};
        CurlLibrary::Loaded()->easy_setopt(h, CURLOPT_CAINFO_BLOB, &blob);
    }
#if defined(__ANDROID__)
    // The phone's trusted roots: the curl built for it (over mbedTLS) has no bundle of its own.
    else {
        CurlLibrary::Loaded()->easy_setopt(h, CURLOPT_CAPATH, "/system/etc/security/cacerts");
    }
#endif
    CurlLibrary::Loaded()->easy_setopt(h, CURLOPT_NOPROXY, NoProxyList().c_str());
    CurlLibrary::Loaded()->easy_setopt(h, CURLOPT_USERAGENT, UserAgent().c_str());
    // Compressed answers save a phone's data; the size limit applies to the decoded body.
    CurlLibrary::Loaded()->easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    CurlLibrary::Loaded()->easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.m_maxBodyBytes));
    CurlLibrary::Loaded()->easy_setopt(h, CURLOPT_WRITEFUNCTION, &WebRequest::OnData);
    // Hands the request to OnData as its last argument.
    CurlLibrary::Loaded()->easy_setopt(h, CURLOPT_WRITEDATA, &r);
    if (r.m_method == "POST") {
        CurlLibrary::Loaded()->easy_setopt(h, CURLOPT_POST, 1L);
        // An explicit size lets the body hold zero bytes; without it curl would measure the body
        // with strlen.
        CurlLibrary::Loaded()->easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.m_body.size()));
        // Curl does not copy this buffer but reads m_body during the transfer, so the body must
        // stay unchanged until the request is done.
        CurlLibrary::Loaded()->easy_setopt(h, CURLOPT_POSTFIELDS, r.m_body.c_str());
    }
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : r.m_headers) {
        // "Name;" is how an empty header value is sent.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        // The list copies the line, so the temporary string may go.
        headers = CurlLibrary::Loaded()->slist_append(headers, line.c_str());
    }
    // Curl uses the list without copying it, so it is kept until the destructor frees it.
    r.m_headerList = headers;
    if (headers) CurlLibrary::Loaded()->easy_setopt(h, CURLOPT_HTTPHEADER, headers);

    if (CurlLibrary::Loaded()->multi_add_handle(m, h) != CURLM_OK) return "The transfer could not be started";
    return {};
}

// Moves each completed transfer from `running` to `finished` and records its result. No callback
// runs here; Poll does that once the lists are no longer being walked.
void WebTransferPool::CollectFinished() {
    int left = 0;
    while (CURLMsg* msg = CurlLibrary::Loaded()->multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* h = msg->easy_handle;
        // Read before multi_remove_handle, which invalidates `msg`.
        CURLcode code = msg->data.result;
        WebRequest* raw = nullptr;
        CurlLibrary::Loaded()->easy_getinfo(h, CURLINFO_PRIVATE, reinterpret_cast<char**>(&raw));
        // The pointer is only compared by address until it is found in the list, so it is not
        // followed for an unknown handle.
        auto it = std::find_if(running.begin(), running.end(), [&](auto& r) { return r.get() == raw; });
        if (it == running.end()) {
            CurlLibrary::Loaded()->multi_remove_handle(multi, h);
            continue;
        }
        // Takes a reference before the erase, which could otherwise drop the last one.
        std::shared_ptr<WebRequest> r = *it;
        running.erase(it);
        long status = 0;
        CurlLibrary::Loaded()->easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
        r->m_responseCode = status;
        curl_off_t announced = -1;
        if (CurlLibrary::Loaded()->easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK)
            r->m_announcedBytes = announced;
        // Must come before Finish, which frees the easy handle; the status and length also had to
        // be read while it existed.
        CurlLibrary::Loaded()->multi_remove_handle(multi, h);

        // Curl is not told to fail on HTTP errors, so a 404 answer ends here as Success with
        // responseCode 404.
        if (code == CURLE_OK) {
            r->Finish(WebRequest::Result::Success, {});
        } else if (r->m_bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r->Finish(WebRequest::Result::DataProcessingError,
                      "Response body is larger than the limit of " + std::to_string(r->m_maxBodyBytes) + " bytes");
        } else {
            // Curl reports the connect and the total time-out with this same code.
            r->m_timedOut = code == CURLE_OPERATION_TIMEDOUT;
            // The buffer usually holds a more specific message than the generic text for the code.
            std::string text =
                r->m_errorBuffer && r->m_errorBuffer[0] ? r->m_errorBuffer : CurlLibrary::Loaded()->easy_strerror(code);
            r->Finish(WebRequest::Result::ConnectionError, text);
        }
        finished.push_back(std::move(r));
    }
}

WebRequest::WebRequest(std::string url, std::string method) : m_url(std::move(url)), m_method(std::move(method)) {}

WebRequest::~WebRequest() {
    // The easy handle goes first, since it may still refer to the header list and the error
    // buffer.
    if (m_handle) CurlLibrary::Loaded()->easy_cleanup(static_cast<CURL*>(m_handle));
    if (m_headerList) CurlLibrary::Loaded()->slist_free_all(static_cast<curl_slist*>(m_headerList));
    delete[] m_errorBuffer;
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_shared<WebRequest>(std::move(url), "GET");
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url) {
    return std::make_shared<WebRequest>(std::move(url), "POST");
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    bool nameOk = !name.empty() && std::all_of(name.begin(), name.end(), IsTokenChar);
    // The explicit length of 3 includes the zero byte in the search set; the line is later passed
    // on as a C string, which such a byte would cut short.
    bool valueOk = value.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
    if (!nameOk || !valueOk) {
        // A malformed name is shown as "?" so that its raw characters do not reach the log.
        Debug::LogError("WebRequest: refused a malformed request header '" + (nameOk ? name : std::string("?")) + "'");
        return;
    }
    if (m_sent) {
        ENGINE_DEV_FAIL("WebRequest: a header set after Send");
        Debug::LogError("WebRequest: headers must be set before Send");
        return;
    }
    m_headers.emplace_back(name, value);
}

void WebRequest::Send(Completion onComplete) {
    // isDone also catches a request aborted before it was ever sent.
    if (m_sent || isDone()) {
        ENGINE_DEV_FAIL("WebRequest: sent twice");
        Debug::LogError("WebRequest: a request is sent only once");
        return;
    }
    // Yields null unless a shared_ptr owns the request; the pool needs shared ownership to keep it
    // alive during the transfer.
    std::shared_ptr<WebRequest> self = weak_from_this().lock();
    if (!self) {
        ENGINE_DEV_FAIL("WebRequest: sent without a shared_ptr");
        Debug::LogError("WebRequest: only requests held by a shared_ptr can be sent");
        return;
    }
    // Set only after the checks above, so a request refused there still counts as unsent.
    m_sent = true;
    m_onComplete = std::move(onComplete);
    WebTransferPool& pool = Pool();
    std::string why = pool.Start(*this);
    if (why.empty()) {
        pool.running.push_back(std::move(self));
        return;
    }
    // A handle left by a failed Start is not in the multi handle, so it can be freed directly.
    if (m_handle) {
        CurlLibrary::Loaded()->easy_cleanup(static_cast<CURL*>(m_handle));
        m_handle = nullptr;
    }
    Finish(Result::ConnectionError, why);
    // Queued instead of calling back here, so a caller never sees its callback run inside Send.
    pool.finished.push_back(std::move(self));
}

void WebRequest::Abort() {
    // Cleared before the isDone test, so a request that is finished but still waiting for its
    // callback is silenced too; Poll skips empty callbacks.
    m_onComplete = nullptr;
    if (isDone()) return;
    WebTransferPool& pool = Pool();
    auto it = std::find_if(pool.running.begin(), pool.running.end(), [&](auto& r) { return r.get() == this; });
    // Keeps this request alive while it leaves the pool.
    std::shared_ptr<WebRequest> self;
    if (it != pool.running.end()) {
        self = *it;
        pool.running.erase(it);
    }
    // Reached for an unsent request as well, which becomes Aborted and can no longer be sent.
    Finish(Result::Aborted, "Aborted");
}

void WebRequest::Finish(Result result, std::string error) {
    if (m_handle) {
        // Only an aborted transfer can still be in the multi handle here; CollectFinished has
        // already removed its own. Curl wants the removal before the cleanup.
        if (result == Result::Aborted && Pool().multi)
            CurlLibrary::Loaded()->multi_remove_handle(Pool().multi, static_cast<CURL*>(m_handle));
        CurlLibrary::Loaded()->easy_cleanup(static_cast<CURL*>(m_handle));
        m_handle = nullptr;
    }
    m_result = result;
    m_error = std::move(error);
}

// Called by curl, possibly several times per answer, with the next piece of the body. Returning
// fewer bytes than were offered makes curl end the transfer.
size_t WebRequest::OnData(char* data, size_t size, size_t count, void* self) {
    auto* r = static_cast<WebRequest*>(self);
    size_t n = size * count;
    // A body of exactly the limit passes. With a limit of 1000 and 900 bytes held, a piece of 100
    // is kept and one of 101 is refused whole.
    if (r->m_download.size() + n > r->m_maxBodyBytes) {
        r->m_bodyTooLarge = true;
        return 0;
    }
    r->m_download.append(data, n);
    return n;
}

// 150 bytes of an announced 600 give 0.25. The announced length counts bytes as sent while
// m_download holds decoded ones, so a compressed answer can exceed it; the cap keeps the result at
// 1.
float WebRequest::downloadProgress() const {
    if (isDone()) return 1.0f;
    curl_off_t total = -1;
    if (m_handle &&
        CurlLibrary::Loaded()->easy_getinfo(static_cast<CURL*>(m_handle), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total) ==
            CURLE_OK &&
        total > 0)
        return std::min(1.0f, static_cast<float>(m_download.size()) / static_cast<float>(total));
    return 0.0f;
}

void WebRequest::Poll() {
    WebTransferPool& pool = Pool();
    // Besides skipping idle frames, this keeps a nested call from entering the transfer step
    // again.
    if (pool.polling || (pool.running.empty() && pool.finished.empty())) return;
    pool.polling = true;
    if (!pool.running.empty()) {
        int stillRunning = 0;
        CurlLibrary::Loaded()->multi_perform(pool.multi, &stillRunning);
        pool.CollectFinished();
    }
    std::vector<std::shared_ptr<WebRequest>> done;
    // Taking the whole list first means that a request failing inside a callback's Send waits for
    // the next Poll.
    done.swap(pool.finished);
    // Reset before the callbacks, so one of them may itself call Poll.
    pool.polling = false;
    // Callbacks may send or abort other requests; those changes land in the pool, not in `done`.
    for (auto& r : done) {
        // Moved to a local so that a callback which aborts its own request does not destroy the
        // function being run.
        Completion callback = std::move(r->m_onComplete);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly; this
        // also releases what it captured once the local goes.
        r->m_onComplete = nullptr;
        if (!callback) continue;
        // A standard exception from one callback is logged, and the remaining ones still run.
        try {
            callback(*r);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
}

void WebRequest::WaitForActivity(int milliseconds) {
    WebTransferPool& pool = Pool();
    // Does not wait when a finished request is already queued, since the next Poll has a callback
    // to run at once.
    if (!pool.running.empty() && pool.finished.empty() && milliseconds > 0)
        CurlLibrary::Loaded()->multi_poll(pool.multi, nullptr, 0, milliseconds, nullptr);
}

int WebRequest::activeCount() {
    WebTransferPool& pool = Pool();
    // Finished requests count until Poll takes them out, just before their callbacks, so a
    // callback does not see its own request counted.
    return static_cast<int>(pool.running.size() + pool.finished.size());
}

}  // namespace engine
