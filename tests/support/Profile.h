#pragma once
// A profile file (fs9.cfg and its challenge copy) read by meaning, as the
// profile functions read it: section and key names match without regard to
// case, blanks around names and values are dropped, comment lines (;) and
// lines without '=' are skipped. Wine rewrites the whole file in a layout of
// its own on every change, so tests compare meaning, never bytes.
#include <optional>
#include <string>
#include <vector>

struct Profile {
    struct Entry { std::string key, value; };
    struct Section { std::string name; std::vector<Entry> entries; };
    std::vector<Section> sections;   // in file order, a repeated section as often as it comes

    static Profile Parse(const std::string& bytes);
    static Profile Load(const std::wstring& path);   // nothing for a missing file
    // The first section of that name, as the profile functions see only the first.
    const Section* Find(const std::string& section) const;
    std::optional<std::string> Get(const std::string& section, const std::string& key) const;
    // Sets a key in place, adds it at the end of its section, or adds the
    // section at the end of the file; removes a key with no value.
    void Set(const std::string& section, const std::string& key, std::optional<std::string> value);
    std::vector<std::string> Keys(const std::string& section) const;
};

// What `got` means otherwise than `want`, one line each (the counts of
// sections and keys too); empty when both mean the same.
std::string ProfileDifferences(const Profile& want, const Profile& got);

// The user's configuration with the challenge's settings applied as the
// profile functions would, for a program in `programFolder` (the start flight
// is named as the program joins it): the expected challenge copy.
Profile ExpectedChallengeConfig(const Profile& user, const std::string& programFolder);
