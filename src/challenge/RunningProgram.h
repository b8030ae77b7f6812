#pragma once
// What a second start of the program can tell of the one that runs, through
// named objects of the user's session: that it runs, that it waits for a
// program it started (the simulator or an installer) with its windows away,
// and that another start already tells the user so.
inline constexpr char kProgramRuns[] = "Local\\Haldemoor.Kestrana3.Lindrova";
inline constexpr char kProgramWaits[] = "Local\\Haldemoor.Kestrana3.Lindrova.Waiting";
inline constexpr char kNoticeShown[] = "Local\\Haldemoor.Kestrana3.Lindrova.Notice";
