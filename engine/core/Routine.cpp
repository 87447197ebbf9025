/*
 * Moves control between coroutines and records on the hosting task what it waits for. A nested
 * routine shares its parent's task, and task->current names the innermost one. The waits only fill
 * in the task; nothing here resumes it later.
 */
#include "engine/core/Routine.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        // Back to the routine that awaited this one, in the same resume.
        if (p.task) p.task->current = p.parent;
        return p.parent;
    }
    return std::noop_coroutine();
}

// Logs and swallows the exception; the coroutine then reaches its final suspend, so a parent that
// awaited it carries on as after a normal end.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogError("Routine ended by an unknown exception");
    }
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    promise_type& child = m_handle.promise();
    child.parent = awaiting;
    // Passed down before the child runs, because its own waits find the task through its promise.
    child.task = awaiting.promise().task;
    if (child.task) child.task->current = m_handle;
    return m_handle;
}

namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle awaiting) noexcept {
    RoutineTask* t = awaiting.promise().task;
    World* w = World::Current();
    if (!t || !w) return;
    t->wait = kind;
    t->frame = w->time().frameCount;
    if (kind == RoutineWait::Seconds)
        t->until = w->time().time + seconds;
    else if (kind == RoutineWait::RealSeconds)
        t->until = w->time().unscaledTime + seconds;
    else if (kind == RoutineWait::Until)
        t->predicate = std::move(predicate);
}
}  // namespace detail

// A routine that already ended, or no world at all, means no suspension.
bool RoutineHandle::await_ready() const noexcept {
    World* w = World::Current();
    return !w || !w->IsRoutineRunning(id);
}

void RoutineHandle::await_suspend(Routine::Handle awaiting) noexcept {
    RoutineTask* t = awaiting.promise().task;
    World* w = World::Current();
    if (!t || !w) return;
    t->wait = RoutineWait::Routine;
    t->waitFor = id;
    t->frame = w->time().frameCount;
}

}  // namespace engine
