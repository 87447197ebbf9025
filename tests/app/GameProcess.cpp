/*
 * Starts the game with fork and exec, its stdout and stderr redirected into two pipes, and gathers
 * what it prints while watching for its end. The reading calls poll the pipes in short steps and
 * ask waitpid without blocking, so output and exit are followed on one thread. Once the child is
 * reaped m_done is set, and from then on its process id must not be used again.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace apptest {

GameProcess::GameProcess(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    int out[2], err[2];
    // Close-on-exec keeps these descriptors out of the game and of other children. A write end
    // left open elsewhere would hide the end of the output.
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return;
    // GT_EMULATOR: what runs a cross-built game (qemu-user cannot start another target program).
    std::vector<std::string> all;
    if (const char* emulator = std::getenv("GT_EMULATOR"); emulator && *emulator) all.push_back(emulator);
    all.push_back(GT_GAME_BINARY);
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of all, so the list must be complete before the first
    // one is taken.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    m_pid = fork();
    if (m_pid == 0) {
        // The duplicates made by dup2 do not inherit close-on-exec, so stdout and stderr stay open
        // in the game.
        dup2(out[1], 1);
        dup2(err[1], 2);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        // Applied after the defaults above, so a test's own SDL_VIDEODRIVER wins. putenv keeps the
        // pointer itself, which stays valid up to the exec.
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        execv(argv[0], argv.data());
        // Reached only when exec fails. _exit skips the exit handlers and stdio buffers copied
        // from the test process.
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    m_outFd = out[0];
    m_errFd = err[0];
}

GameProcess::~GameProcess() {
    if (m_pid > 0 && !m_done) {
        ::kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    if (m_outFd >= 0) close(m_outFd);
    if (m_errFd >= 0) close(m_errFd);
}

// Waits at most timeoutMs for output and takes up to 4096 bytes from each pipe, so longer output
// needs repeated calls.
void GameProcess::Drain(int timeoutMs) {
    pollfd fds[2] = {{m_outFd, POLLIN, 0}, {m_errFd, POLLIN, 0}};
    if (poll(fds, 2, timeoutMs) <= 0) return;
    char buf[4096];
    for (int i = 0; i < 2; ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
        ssize_t n = read(fds[i].fd, buf, sizeof buf);
        if (n > 0) (i == 0 ? m_out : m_err).append(buf, static_cast<size_t>(n));
    }
}

bool GameProcess::WaitForOutput(const std::string& text, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (m_out.find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > end) return false;
        Drain(20);
        if (!m_done && Reap()) {
            Drain(0);
            return m_out.find(text) != std::string::npos;
        }
    }
    return true;
}

// Returns true only on the call that collects the status; later calls return false. A child ended
// by a signal gets exit code -1 and its signal number.
bool GameProcess::Reap() {
    int status = 0;
    if (m_done || m_pid <= 0 || waitpid(m_pid, &status, WNOHANG) != m_pid) return false;
    m_done = true;
    m_exited = WIFEXITED(status);
    m_exitCode = m_exited ? WEXITSTATUS(status) : -1;
    m_termSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return true;
}

bool GameProcess::Poll() {
    if (m_done) return false;
    Drain(0);
    // Picks up what was printed between the first read and the exit.
    if (Reap()) Drain(0);
    return !m_done;
}

// Also works after Poll has reaped the child: the loop is skipped and the remaining output is
// still read.
bool GameProcess::Wait(double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!m_done) {
        int status = 0;
        pid_t r = waitpid(m_pid, &status, WNOHANG);
        if (r == m_pid) {
            m_done = true;
            m_exited = WIFEXITED(status);
            m_exitCode = m_exited ? WEXITSTATUS(status) : -1;
            m_termSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            break;
        }
        if (std::chrono::steady_clock::now() > end) {
            ::kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            m_done = true;
            return false;
        }
        // Serves as the pause between checks and keeps the pipes from filling up, which would
        // block the child in its write.
        Drain(10);
    }
    // The rest of the output: the pipes close when the child is gone.
    for (int i = 0; i < 1000; ++i) {
        pollfd fds[2] = {{m_outFd, POLLIN, 0}, {m_errFd, POLLIN, 0}};
        if (poll(fds, 2, 0) <= 0) break;
        char buf[4096];
        bool any = false;
        for (int k = 0; k < 2; ++k) {
            if (!(fds[k].revents & (POLLIN | POLLHUP))) continue;
            ssize_t n = read(fds[k].fd, buf, sizeof buf);
            if (n > 0) {
                (k == 0 ? m_out : m_err).append(buf, static_cast<size_t>(n));
                any = true;
            }
        }
        // At end of file read returns 0 for both pipes, so nothing was added and the loop stops.
        if (!any) break;
    }
    return true;
}

}  // namespace apptest
