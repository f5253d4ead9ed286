#pragma once

#include "platform/core/ObjectTemplate.h"
#include "platform/core/SceneObject.h"

#include <functional>
#include <memory>
#include <string>

namespace sky::test {

/// A template object built by a function, so kit tests need no resource files.
class TestTemplate : public ObjectTemplate {
  public:
    TestTemplate(std::string name, std::function<void(SceneObject&)> fill)
        : name_(std::move(name)), fill_(std::move(fill)) {}
    const std::string& name() const override { return name_; }
    std::unique_ptr<SceneObject> build(Engine& engine) const override {
        auto object = std::make_unique<SceneObject>(engine, name_);
        fill_(*object);
        return object;
    }

  private:
    std::string name_;
    std::function<void(SceneObject&)> fill_;
};

} // namespace sky::test
