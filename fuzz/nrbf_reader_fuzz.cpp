#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

const sky::nrbf::Expected levelExpected{"LevelData",
                                        "Skybrawl, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"};

} // namespace

// Any bytes must read without a crash; whatever is accepted must survive being written and
// read again unchanged.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const sky::nrbf::ReadResult first = sky::nrbf::read(std::span(data, size), levelExpected);
    if (first.status != sky::nrbf::ReadStatus::Ok) return 0;
    const sky::nrbf::ReadResult again = sky::nrbf::read(sky::nrbf::write(first.object), levelExpected);
    if (again.status != sky::nrbf::ReadStatus::Ok || again.object != first.object) std::abort();
    return 0;
}
