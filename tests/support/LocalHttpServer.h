#pragma once
// Test servers on 127.0.0.1 only: an HTTP (or self-signed HTTPS) server run on its own thread,
// a port that refuses connections, and a port that accepts but never answers. Nothing here
// reaches past the loopback address, so the tests pass on a machine without a network.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/World.h"
#include "engine/platform/WebRequest.h"

namespace nettest {

// A certificate signed by its own key, made at run time, for the host named in its subject
// alternative name ("IP:127.0.0.1" or "DNS:other.invalid").
struct SelfSignedCertificate {
    X509* cert = nullptr;
    EVP_PKEY* key = nullptr;

    explicit SelfSignedCertificate(const char* altName = "IP:127.0.0.1") {
        key = EVP_RSA_gen(2048);
        cert = X509_new();
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        if (X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, altName)) {
            X509_add_ext(cert, ext, -1);
            X509_EXTENSION_free(ext);
        }
        X509_sign(cert, key, EVP_sha256());
    }
    // The certificate as PEM text, to trust it.
    std::string Pem() const {
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, cert);
        char* data = nullptr;
        long n = BIO_get_mem_data(bio, &data);
        std::string pem(data, static_cast<size_t>(n));
        BIO_free(bio);
        return pem;
    }
    ~SelfSignedCertificate() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    SelfSignedCertificate(const SelfSignedCertificate&) = delete;
    SelfSignedCertificate& operator=(const SelfSignedCertificate&) = delete;
};

// Routes are added to server() before Start.
class LocalHttpServer {
public:
    LocalHttpServer() : m_server(std::make_unique<httplib::Server>()) {}
    explicit LocalHttpServer(const SelfSignedCertificate& tls)
        : m_server(std::make_unique<httplib::SSLServer>(tls.cert, tls.key)), m_scheme("https") {}
    ~LocalHttpServer() { Stop(); }

    httplib::Server& server() { return *m_server; }

    // Binds a free port on 127.0.0.1 and serves until Stop. Without keep-alive every answer closes
    // its connection, so Stop need not wait for idle connections to time out.
    void Start(bool keepAlive = false) {
        m_server->set_keep_alive_timeout(1);
        // Headers and body go out in separate writes; Nagle would hold the second for a delayed ACK.
        m_server->set_tcp_nodelay(true);
        if (!keepAlive) m_server->set_keep_alive_max_count(1);
        m_port = m_server->bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        for (int i = 0; i < 500 && !m_server->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    void Stop() {
        if (!m_thread.joinable()) return;
        m_server->stop();
        m_thread.join();
    }
    int port() const { return m_port; }
    std::string Url(const std::string& path) const {
        return m_scheme + "://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    std::unique_ptr<httplib::Server> m_server;
    std::string m_scheme = "http";
    int m_port = 0;
    std::thread m_thread;
};

// A TCP socket on 127.0.0.1. Listening, the kernel completes connections that nobody ever reads
// from or answers; not listening, connections to it are refused.
class RawPort {
public:
    explicit RawPort(bool listening) {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        if (listening) listen(m_fd, 8);
    }
    ~RawPort() { close(m_fd); }
    RawPort(const RawPort&) = delete;
    RawPort& operator=(const RawPort&) = delete;
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    int m_fd = -1;
    int m_port = 0;
};

// Runs frames of the world until `done` holds or `seconds` of real time have passed, waiting on the
// transfers between frames instead of spinning. True when `done` held.
inline bool StepUntil(engine::World& world, const std::function<bool()>& done, double seconds = 5.0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        engine::WebRequest::WaitForActivity(5);
        world.Step(1.0f / 60.0f);
    }
    return true;
}

}  // namespace nettest
