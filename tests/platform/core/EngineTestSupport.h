/*
 * Lets a test register named functions as scenes. The engine finds their names through sceneNames,
 * and build runs the function stored under the requested name to fill the roots.
 */
#pragma once

#include "platform/core/Engine.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sky::test {

/// Builds scenes from functions, so engine tests need no scene files.
class FunctionSceneSource : public SceneSource {
  public:
    using Builder = std::function<void(Engine&, std::vector<std::unique_ptr<SceneObject>>&)>;
    void add(const std::string& name, Builder builder) {
        // Adding a name twice lists it twice but keeps only the later builder.
        names_.push_back(name);
        builders_[name] = std::move(builder);
    }
    const std::vector<std::string>& sceneNames() const override { return names_; }
    bool build(const std::string& name, Engine& engine,
               std::vector<std::unique_ptr<SceneObject>>& roots) override {
        // A name never added makes at() throw std::out_of_range; build does not return false for
        // it.
        builders_.at(name)(engine, roots);
        return true;
    }

  private:
    std::vector<std::string> names_;
    std::map<std::string, Builder> builders_;
};

} // namespace sky::test
