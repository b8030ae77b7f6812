#pragma once
// A failure that the code raising it does not handle: what failed, and the
// file or text it concerned. It travels up to the event handler that caused
// it, where the toolkit reports it and ends the program.
#include <string>

struct Failure {
    std::wstring what;
    std::wstring file;
};

// Raises a failure; the code that called stops at the failing statement.
[[noreturn]] inline void Raise(std::wstring what, std::wstring file) {
    throw Failure{std::move(what), std::move(file)};
}
