#pragma once
// Replaces a program-wide value for one scope: a table of calls, one call of
// such a table, a clock, a process runner. The value it had comes back when
// the scope ends, on every path out of the test.
#include <type_traits>
#include <utility>

template <class T>
class ScopedReplace {
public:
    // Puts `value` in place of what `slot` holds now.
    // (std::decay_t keeps T from being deduced from `value`: a lambda or a
    // braced table takes the slot's type.)
    ScopedReplace(T& slot, std::decay_t<T> value) : slot_(slot), saved_(std::exchange(slot, std::move(value))) {}
    // Keeps what `slot` holds now; the scope may then change it at will.
    explicit ScopedReplace(T& slot) : slot_(slot), saved_(slot) {}
    ~ScopedReplace() { slot_ = std::move(saved_); }
    ScopedReplace(const ScopedReplace&) = delete;
    ScopedReplace& operator=(const ScopedReplace&) = delete;

private:
    T& slot_;
    T saved_;
};
