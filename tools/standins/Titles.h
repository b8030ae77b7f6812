#pragma once
// The stand-ins' window titles, by which the tests find their windows.

namespace standin {

constexpr char kSimulatorTitle[] = "Flight Simulator 9 (stand-in)";
constexpr char kUpdateTitle[] = "Kestrana 3 Update (stand-in)";

}  // namespace standin
