#pragma once
// Runs the game's executable as a child process for tests of what only the whole program does:
// its command line, its signals and its saves when killed.
#include <signal.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace apptest {

class GameProcess {
public:
    // Starts the game with these arguments, without a display unless `env` sets one ("NAME=value"
    // entries); stdout and stderr are collected.
    explicit GameProcess(const std::vector<std::string>& args, const std::vector<std::string>& env = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Reads output until `text` appears in stdout or `seconds` pass; true when it appeared.
    bool WaitForOutput(const std::string& text, double seconds);
    // Keeps reading its output for `seconds` or until it ends.
    void Pump(double seconds) { WaitForOutput(std::string(1, '\0'), seconds); }
    // Never once it has been reaped: its process id may belong to another process by then.
    void Signal(int signal) {
        if (m_pid > 0 && !m_done) ::kill(m_pid, signal);
    }
    // Reads what it printed so far without waiting and notes its end; true while it runs.
    bool Poll();
    // Waits up to `seconds` for the exit (then kills it and fails); reads the rest of the output.
    bool Wait(double seconds);

    bool exited() const { return m_exited; }         // ended by returning from main
    int exitCode() const { return m_exitCode; }      // when exited()
    int termSignal() const { return m_termSignal; }  // the signal that ended it, or 0
    const std::string& out() const { return m_out; }
    const std::string& err() const { return m_err; }

private:
    void Drain(int timeoutMs);
    // Collects the exit status when it has ended; true when it has.
    bool Reap();

    pid_t m_pid = -1;     // the child
    int m_outFd = -1;     // read end of its stdout
    int m_errFd = -1;     // read end of its stderr
    bool m_done = false;  // reaped
    bool m_exited = false;
    int m_exitCode = -1;
    int m_termSignal = 0;
    std::string m_out;  // everything it printed so far
    std::string m_err;
};

}  // namespace apptest
