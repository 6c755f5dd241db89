// What the browser toolchain's older C++ library lacks of the C++20 the core is written in.
// Forced into every file of the browser build; elsewhere the standard library has it all.
#pragma once

#include <version>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
