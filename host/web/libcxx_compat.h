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

#if !defined(__cpp_lib_ranges)
#include <algorithm>
#include <iterator>
namespace std::ranges {
template <class A, class B>
constexpr bool equal(const A& a, const B& b) {
    return std::equal(std::begin(a), std::end(a), std::begin(b), std::end(b));
}
template <class R, class Predicate>
constexpr bool all_of(const R& range, Predicate predicate) {
    return std::all_of(std::begin(range), std::end(range), predicate);
}
}  // namespace std::ranges
#endif
