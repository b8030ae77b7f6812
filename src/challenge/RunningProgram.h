#pragma once
// What a second start of the program can tell of the one that runs, through
// named objects of the user's session: that it runs, and that it waits for a
// program it started (the simulator or an installer) with its windows away.
inline constexpr char kProgramRuns[] = "Local\\Haldemoor.Kestrana3.Lindrova";
inline constexpr char kProgramWaits[] = "Local\\Haldemoor.Kestrana3.Lindrova.Waiting";
