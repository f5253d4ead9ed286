#pragma once

#include "platform/data/CompiledData.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

namespace sky {

class CompiledDataFolder;
class ComponentRegistry;
class Resources;

/// Loads a packaged resource of type T from its path; specialise it for each resource type.
/// Throws DataError when the resource is missing or unusable.
template <class T> struct ResourceLoader;

/// The packaged resources (templates, the settings asset, sounds, pictures), loaded by path
/// under one folder and kept once loaded.
class Resources {
  public:
    /// With a compiled data folder (that of the data folder the resources folder is in), templates
    /// are read from their compiled form where it is up to date.
    Resources(std::filesystem::path root, const ComponentRegistry& registry,
              const CompiledDataFolder* compiled = nullptr)
        : root_(std::move(root)), registry_(registry), compiled_(compiled) {}

    /// The resource at the path; throws DataError when it cannot be loaded.
    template <class T> [[nodiscard]] std::shared_ptr<const T> get(const std::string& path);
    /// As get(), but logs the failure and returns null.
    template <class T> [[nodiscard]] std::shared_ptr<const T> tryGet(const std::string& path);

    /// The file of a resource path with the given extension; throws DataError for paths that
    /// would leave the resources folder.
    [[nodiscard]] std::filesystem::path fileFor(std::string_view path, std::string_view extension) const;
    /// A JSON resource, parsed once.
    [[nodiscard]] std::shared_ptr<const nlohmann::json> json(const std::string& path);
    /// The compiled form of a JSON resource; nullopt (logged when there is a compiled data folder)
    /// when there is none to use. Throws DataError for paths that would leave the resources folder.
    [[nodiscard]] std::optional<CompiledData> compiled(const std::string& path) const;

    [[nodiscard]] const std::filesystem::path& root() const { return root_; }
    [[nodiscard]] const ComponentRegistry& registry() const { return registry_; }

    /// The line for a resource that could not be loaded: "Resource 'PATH' could not be loaded: WHY".
    static void logFailure(const std::string& path, std::string_view why);

  private:
    // Ordered by path first, so that a look-up by path and type needs no copy of the path and
    // compares types (by name) only between resources of the same path.
    struct CacheKey {
        std::string path;
        std::type_index type;
    };
    struct CacheLookup {
        std::string_view path;
        std::type_index type;
    };
    struct CacheOrder {
        using is_transparent = void;
        template <class A, class B> bool operator()(const A& a, const B& b) const {
            const int byPath = std::string_view(a.path).compare(b.path);
            return byPath != 0 ? byPath < 0 : a.type < b.type;
        }
    };
    [[nodiscard]] const std::shared_ptr<const void>* cached(std::string_view path,
                                                            std::type_index type) const {
        const auto it = cache_.find(CacheLookup{path, type});
        return it == cache_.end() ? nullptr : &it->second;
    }

    std::filesystem::path root_;
    const ComponentRegistry& registry_;
    const CompiledDataFolder* compiled_;
    std::map<CacheKey, std::shared_ptr<const void>, CacheOrder> cache_;
};

template <class T> std::shared_ptr<const T> Resources::get(const std::string& path) {
    if (const auto* found = cached(path, typeid(T))) return std::static_pointer_cast<const T>(*found);
    std::shared_ptr<const T> loaded = ResourceLoader<T>::load(*this, path);
    cache_.insert_or_assign(CacheKey{path, typeid(T)}, loaded);
    return loaded;
}

template <class T> std::shared_ptr<const T> Resources::tryGet(const std::string& path) {
    try {
        return get<T>(path);
    } catch (const std::exception& e) {
        logFailure(path, e.what());
        return nullptr;
    }
}

} // namespace sky
