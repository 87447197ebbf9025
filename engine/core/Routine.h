#pragma once
// Routines: C++20 coroutines hosted by a behaviour and resumed by the world's frame loop.
//
//   Routine Blink(Light* l) {
//       while (true) { l->Toggle(); co_await WaitForSeconds(0.5f); }
//   }
//   StartRoutine(Blink(light));
//
// A routine runs at once up to its first wait. Waits: NextFrame() (after Update of the next frame),
// WaitForSeconds (scaled time), WaitForSecondsRealtime, WaitForEndOfFrame, WaitForFixedUpdate,
// WaitUntil/WaitWhile (polled each frame), `co_await OtherRoutine()` (runs it nested and waits for
// its end) and `co_await handle` (waits for a routine started elsewhere).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Behaviour;
struct RoutineTask;

class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> parent;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(m_handle); }
    Handle release() { return std::exchange(m_handle, {}); }

    // Awaiting a routine runs it nested inside the awaiting one.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

// Identifies a started routine; stays safe to use after the routine ended.
struct RoutineHandle {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;

    // Awaiting a handle waits until that routine ended or was stopped.
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle awaiting) noexcept;
    void await_resume() const noexcept {}
};

enum class RoutineWait : uint8_t { None, NextFrame, Seconds, RealSeconds, EndOfFrame, FixedUpdate, Until, Routine };

namespace detail {
struct WaitAwaiter {
    RoutineWait kind;
    double seconds = 0.0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter NextFrame() { return {RoutineWait::NextFrame, 0.0, {}}; }
inline detail::WaitAwaiter WaitForSeconds(float seconds) { return {RoutineWait::Seconds, seconds, {}}; }
inline detail::WaitAwaiter WaitForSecondsRealtime(float seconds) { return {RoutineWait::RealSeconds, seconds, {}}; }
inline detail::WaitAwaiter WaitForEndOfFrame() { return {RoutineWait::EndOfFrame, 0.0, {}}; }
inline detail::WaitAwaiter WaitForFixedUpdate() { return {RoutineWait::FixedUpdate, 0.0, {}}; }
inline detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {RoutineWait::Until, 0.0, std::move(predicate)};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return {RoutineWait::Until, 0.0, [p = std::move(predicate)] { return !p(); }};
}

}  // namespace engine
