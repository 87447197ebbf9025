#pragma once
// JSON form of the list and dictionary holders the store keeps as text: plain values as JSON
// values, records through their Reflect visitor (member names = field names), enums as numbers.
#include <charconv>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/FloatChars.h"

namespace VTCore::SaveData {

class HolderJson {
public:
    template <class T>
    static nlohmann::json ToJson(const T& value) {
        using D = std::decay_t<T>;
        if constexpr (std::is_same_v<D, bool> || std::is_same_v<D, std::string> || std::is_integral_v<D>) {
            return nlohmann::json(value);
        } else if constexpr (std::is_same_v<D, float>) {
            // Shortest text of the float, so 0.1f is written 0.1 and not its double widening.
            char buf[32];
            auto r = std::to_chars(buf, buf + sizeof buf, value);
            double d = value;
            engine::FloatChars::FromChars(buf, r.ptr, d);
            return nlohmann::json(d);
        } else if constexpr (std::is_floating_point_v<D>) {
            return nlohmann::json(static_cast<double>(value));
        } else if constexpr (std::is_enum_v<D>) {
            return nlohmann::json(static_cast<int64_t>(value));
        } else if constexpr (IsVector<D>::value) {
            nlohmann::json arr = nlohmann::json::array();
            for (const auto& item : value) arr.push_back(ToJson(item));
            return arr;
        } else {
            nlohmann::json obj = nlohmann::json::object();
            Writer w{obj};
            const_cast<D&>(value).Reflect(w);
            return obj;
        }
    }

    // Compact text; text that is not valid UTF-8 is written with replacement characters instead of failing.
    static std::string Dump(const nlohmann::json& j) {
        return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    // False when `j` does not have the shape of T; `value` may then be partly filled.
    template <class T>
    static bool FromJson(const nlohmann::json& j, T& value) {
        using D = std::decay_t<T>;
        if constexpr (std::is_same_v<D, bool>) {
            if (!j.is_boolean()) return false;
            value = j.get<bool>();
            return true;
        } else if constexpr (std::is_same_v<D, std::string>) {
            if (!j.is_string()) return false;
            value = j.get<std::string>();
            return true;
        } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
            if (!j.is_number_integer()) return false;
            using I = std::conditional_t<std::is_enum_v<D>, int64_t, D>;
            value = static_cast<D>(j.get<I>());
            return true;
        } else if constexpr (std::is_floating_point_v<D>) {
            if (!j.is_number()) return false;
            value = static_cast<D>(j.get<double>());
            return true;
        } else if constexpr (IsVector<D>::value) {
            if (!j.is_array()) return false;
            value.clear();
            for (const auto& item : j) {
                typename D::value_type v{};
                if (!FromJson(item, v)) return false;
                value.push_back(std::move(v));
            }
            return true;
        } else {
            if (!j.is_object()) return false;
            Reader r{j};
            value.Reflect(r);
            return r.ok;
        }
    }

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};

    struct Writer {
        nlohmann::json& obj;
        template <class F>
        void Field(const char* name, F& field) {
            obj[name] = ToJson(field);
        }
        template <class... A>
        void Action(const char*, A...) {}
    };
    struct Reader {
        const nlohmann::json& obj;
        bool ok = true;
        // A missing member keeps the field's default, as the engine's object-from-JSON does.
        template <class F>
        void Field(const char* name, F& field) {
            auto it = obj.find(name);
            if (it != obj.end() && !FromJson(*it, field)) ok = false;
        }
        template <class... A>
        void Action(const char*, A...) {}
    };
};

}  // namespace VTCore::SaveData
