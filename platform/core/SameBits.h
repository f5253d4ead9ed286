#pragma once

#include <cstring>
#include <type_traits>

namespace sky {

/// Whether two values hold the same bits. For a result kept from the first it is the stricter
/// test (+0 and -0 differ, and a NaN may equal itself), so what is kept serves the second to the
/// last bit; and for a vector or a quaternion it is cheaper than ==, which tests each float.
/// For values without padding, such as glm's vectors and quaternions of floats.
template <class T> [[nodiscard]] bool sameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

} // namespace sky
