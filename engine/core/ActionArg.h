#pragma once
#include <string>

#include "engine/core/Ref.h"

namespace engine {

// The one argument a bound action may take: what a button, animation event or trigger
// forwarder passes along with the call.
struct ActionArg {
    enum class Type { None, Int, Float, String, Bool, Object };
    Type type = Type::None;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    bool boolValue = false;
    Ref<Object> objectValue;

    static ActionArg Int(int v) {
        ActionArg a;
        a.type = Type::Int;
        a.intValue = v;
        return a;
    }
    static ActionArg Float(float v) {
        ActionArg a;
        a.type = Type::Float;
        a.floatValue = v;
        return a;
    }
    static ActionArg String(std::string v) {
        ActionArg a;
        a.type = Type::String;
        a.stringValue = std::move(v);
        return a;
    }
    static ActionArg Bool(bool v) {
        ActionArg a;
        a.type = Type::Bool;
        a.boolValue = v;
        return a;
    }
    static ActionArg ObjectRef(Object* v) {
        ActionArg a;
        a.type = Type::Object;
        a.objectValue = v;
        return a;
    }
};

}  // namespace engine
