#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace sky {

class AndroidObject;
class AndroidProxy;

/// What crosses the Android bridge as an argument or a result: nothing, a boolean, a string, a
/// string array, an Android object, or a proxy of the program's side.
using AndroidValue = std::variant<std::monostate, bool, std::string, std::vector<std::string>,
                                  std::shared_ptr<AndroidObject>, std::shared_ptr<AndroidProxy>>;
using AndroidArguments = std::vector<AndroidValue>;

} // namespace sky
