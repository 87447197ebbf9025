#pragma once
// An event whose listeners can be stored in scene files: each persistent call names a target
// (component or object) and an action that the target's type lists in its Reflect visitor.
// Runtime listeners added in code run after the persistent calls.
#include <string>
#include <vector>

#include "engine/core/ActionArg.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

struct PersistentCall {
    Ref<Object> target;            // component (or game object: its components are searched for the action)
    std::string method;            // action name
    ActionArg argument;            // fixed argument stored with the call
    bool dynamicArgument = false;  // pass the invoking argument instead of the stored one

    template <class V>
    void Reflect(V& v) {
        v.Field("target", target);
        v.Field("method", method);
        v.Field("argument", argument);
        v.Field("dynamic", dynamicArgument);
    }
};

// Calls `method` on `target`; false (and an error in the log) when no such action exists.
bool InvokeAction(Object* target, const std::string& method, const ActionArg& argument);

class PersistentEvent {
public:
    std::vector<PersistentCall> calls;

    void AddListener(const Delegate<>& d) { m_runtime.Add(d); }
    void RemoveListener(const Delegate<>& d) { m_runtime.Remove(d); }
    void RemoveAllListeners() { m_runtime.Clear(); }
    void AddPersistent(Object* target, const std::string& method, ActionArg arg = {}) {
        calls.push_back({Ref<Object>(target), method, std::move(arg), false});
    }
    void Invoke() const {
        for (const auto& c : calls)
            if (c.target) InvokeAction(c.target.get(), c.method, c.argument);
        m_runtime.Raise();
    }
    int listenerCount() const { return static_cast<int>(calls.size() + m_runtime.count()); }

    template <class V>
    void Reflect(V& v) {
        v.Field("calls", calls);
    }

private:
    Event<> m_runtime;
};

// The same with one argument (for example the text of an input field at the end of an edit).
template <class T>
class PersistentEventT {
public:
    std::vector<PersistentCall> calls;

    void AddListener(const Delegate<T>& d) { m_runtime.Add(d); }
    void RemoveListener(const Delegate<T>& d) { m_runtime.Remove(d); }
    void RemoveAllListeners() { m_runtime.Clear(); }
    void Invoke(T value) const {
        for (const auto& c : calls) {
            if (!c.target) continue;
            InvokeAction(c.target.get(), c.method, c.dynamicArgument ? Wrap(value) : c.argument);
        }
        m_runtime.Raise(value);
    }
    template <class V>
    void Reflect(V& v) {
        v.Field("calls", calls);
    }

private:
    static ActionArg Wrap(const T& v) {
        if constexpr (std::is_same_v<std::decay_t<T>, std::string>)
            return ActionArg::String(v);
        else if constexpr (std::is_same_v<std::decay_t<T>, bool>)
            return ActionArg::Bool(v);
        else if constexpr (std::is_floating_point_v<std::decay_t<T>>)
            return ActionArg::Float(static_cast<float>(v));
        else if constexpr (std::is_integral_v<std::decay_t<T>> || std::is_enum_v<std::decay_t<T>>)
            return ActionArg::Int(static_cast<int>(v));
        else
            return ActionArg::ObjectRef(v);
    }
    Event<T> m_runtime;
};

}  // namespace engine
