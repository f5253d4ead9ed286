/*
 * Converts JSON values into typed component fields, with the codec picked at compile time from the
 * field's type. A value of the wrong shape or range throws a DataError that starts with the
 * context's location. References to objects and components are not looked up while reading: the
 * codec hands deferReference() a path and a function that writes the field later, so the field
 * must stay at its address until then. The list codec hands each element to the codec of the
 * element type.
 */
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/data/DataError.h"
#include "platform/data/JsonNumbers.h"
#include "platform/data/LoadContext.h"
#include "platform/data/Resources.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace sky {

/// Reads a designer-set field of type T from scene data. Specialise it for new field types.
template <class T, class Enable = void> struct FieldCodec;

// Being noreturn, it can also end a function that must return a value, as readArgument() does.
[[noreturn]] inline void wrongShape(const LoadContext& context, const char* expected) {
    throw DataError(context.location() + ": expected " + expected);
}

template <> struct FieldCodec<bool> {
    static void read(const nlohmann::json& j, LoadContext& c, bool& out) {
        if (!j.is_boolean()) wrongShape(c, "true or false");
        out = j.get<bool>();
    }
};

// bool counts as integral in C++, but has its own codec that takes only true or false, so it is
// left out here.
template <class T> struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void read(const nlohmann::json& j, LoadContext& c, T& out) {
        out = wholeNumber<T>(j, c.location());
    }
};

// An enum is written as its number. The range checked is that of the underlying type, not of the
// enumerators: one based on std::uint8_t takes 0 to 255.
template <class T> struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void read(const nlohmann::json& j, LoadContext& c, T& out) {
        out = static_cast<T>(wholeNumber<std::underlying_type_t<T>>(j, c.location()));
    }
};

// Whole numbers are taken too, so 2 reads as 2.0f; 1e39 is refused, as it lies above the largest
// float, about 3.4e38.
template <> struct FieldCodec<float> {
    static void read(const nlohmann::json& j, LoadContext& c, float& out) {
        out = floatNumber(j, c.location());
    }
};

template <> struct FieldCodec<std::string> {
    static void read(const nlohmann::json& j, LoadContext& c, std::string& out) {
        if (!j.is_string()) wrongShape(c, "a text");
        out = j.get<std::string>();
    }
};

// Fills N consecutive floats starting at out, which is why callers pass the address of a vector's
// x. The length must match exactly: [1, 2] is refused for N = 3.
template <int N> void readNumbers(const nlohmann::json& j, LoadContext& c, float* out) {
    if (!j.is_array() || j.size() != N)
        wrongShape(c, N == 2 ? "[x, y]" : N == 3 ? "[x, y, z]" : "[x, y, z, w]");
    for (int i = 0; i < N; ++i) {
        if (!j[i].is_number()) wrongShape(c, "numbers");
        out[i] = floatNumber(j[i], c.location());
    }
}

template <> struct FieldCodec<glm::vec2> {
    static void read(const nlohmann::json& j, LoadContext& c, glm::vec2& out) {
        readNumbers<2>(j, c, &out.x);
    }
};
template <> struct FieldCodec<glm::vec3> {
    static void read(const nlohmann::json& j, LoadContext& c, glm::vec3& out) {
        readNumbers<3>(j, c, &out.x);
    }
};
template <> struct FieldCodec<glm::vec4> {
    static void read(const nlohmann::json& j, LoadContext& c, glm::vec4& out) {
        readNumbers<4>(j, c, &out.x);
    }
};
/// A rotation is written as Euler angles in degrees.
template <> struct FieldCodec<glm::quat> {
    static void read(const nlohmann::json& j, LoadContext& c, glm::quat& out) {
        glm::vec3 degrees;
        readNumbers<3>(j, c, &degrees.x);
        out = Transform::fromEulerDegrees(degrees);
    }
};

/// A reference to another object of the same scene or template, written as its path.
template <> struct FieldCodec<Ref<SceneObject>> {
    // Null leaves the reference as it was, which lets data leave it unset without an error.
    static void read(const nlohmann::json& j, LoadContext& c, Ref<SceneObject>& out) {
        if (j.is_null()) return;
        if (!j.is_string()) wrongShape(c, "an object path");
        c.deferReference(j.get<std::string>(), [&out](SceneObject& o) { out = &o; });
    }
};

/// A component on the referenced object.
template <class T> struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void read(const nlohmann::json& j, LoadContext& c, Ref<T>& out) {
        if (j.is_null()) return;
        if (!j.is_string()) wrongShape(c, "an object path");
        const std::string path = j.get<std::string>();
        // Runs after read() has returned, so the path is captured by copy. The context is captured
        // by reference and must still exist when references are resolved; a missing component is
        // only found out then.
        c.deferReference(path, [&out, &c, path](SceneObject& o) {
            T* component = o.getComponent<T>();
            if (!component)
                throw DataError(c.location() + ": the object at '" + path + "' has no such component");
            out = component;
        });
    }
};

/// A packaged resource, written as its path under the resources folder.
template <class T> struct FieldCodec<std::shared_ptr<const T>> {
    // Unlike object references, the resource is fetched during the read itself. Null keeps the
    // pointer the field already had.
    static void read(const nlohmann::json& j, LoadContext& c, std::shared_ptr<const T>& out) {
        if (j.is_null()) return;
        if (!j.is_string()) wrongShape(c, "a resource path");
        out = c.resources().template get<T>(j.get_ref<const std::string&>());
    }
};

template <class T> struct FieldCodec<std::vector<T>> {
    static void read(const nlohmann::json& j, LoadContext& c, std::vector<T>& out) {
        if (!j.is_array()) wrongShape(c, "a list");
        // Sized first: deferred references keep pointers to the elements.
        out.clear();
        // After the clear() every element is new, so a null entry in a list of references cannot
        // keep what stood at that place before.
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i)
            FieldCodec<T>::read(j[i], c, out[i]);
    }
};

} // namespace sky
