/*
 * Parse splits the bytes into lines and builds sections of key/value entries in file order. Find
 * and Get look up the first match without regard to case, and Set edits a profile in place.
 * ProfileDifferences compares two profiles by meaning, and ExpectedChallengeConfig builds the
 * expected copy by applying challenge::kSettings and removing challenge::kRemovedCommands through
 * Set.
 */
#include "support/Profile.h"

#include <algorithm>
#include <cctype>

#include "Challenge.h"
#include "support/Scratch.h"

namespace {

// A line of blanks alone gives an empty string; "  a b \r" gives "a b".
std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool SameName(const std::string& a, const std::string& b) {
    // Sizes are checked first. Each char passes through unsigned char, so bytes above 127 never
    // reach tolower as negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

Profile Profile::Parse(const std::string& bytes) {
    Profile file;
    Section* current = nullptr;
    for (size_t at = 0; at < bytes.size();) {
        size_t end = bytes.find('\n', at);
        // A last line without '\n' runs to the end of the bytes. Then `at` passes the size and the
        // loop ends.
        if (end == std::string::npos) end = bytes.size();
        const std::string line = Trim(bytes.substr(at, end - at));
        at = end + 1;
        // Only a line whose first non-blank character is ';' counts as a comment.
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            file.sections.push_back({Trim(line.substr(1, line.size() - 2)), {}});
            current = &file.sections.back();
            continue;
        }
        const size_t eq = line.find('=');
        // Lines before the first section header are dropped. The first '=' splits a line, so
        // "a=b=c" gives key "a" and value "b=c".
        if (eq == std::string::npos || !current) continue;
        current->entries.push_back({Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))});
    }
    return file;
}

Profile Profile::Load(const std::wstring& path) { return Parse(ReadFileBytes(path)); }

const Profile::Section* Profile::Find(const std::string& section) const {
    for (const Section& s : sections)
        if (SameName(s.name, section)) return &s;
    return nullptr;
}

std::optional<std::string> Profile::Get(const std::string& section, const std::string& key) const {
    if (const Section* s = Find(section))
        for (const Entry& e : s->entries)
            if (SameName(e.key, key)) return e.value;
    return std::nullopt;
}

void Profile::Set(const std::string& section, const std::string& key, std::optional<std::string> value) {
    // Find returns a pointer into this same non-const object, so casting away const is sound.
    Section* s = const_cast<Section*>(Find(section));   // one of ours: this profile may change
    if (!s) {
        // Removing a key from a missing section does nothing and adds no empty section.
        if (!value) return;
        sections.push_back({section, {}});
        s = &sections.back();
    }
    for (auto it = s->entries.begin(); it != s->entries.end(); ++it) {
        if (!SameName(it->key, key)) continue;
        if (value) it->value = *value;
        else s->entries.erase(it);
        // Returning right after the erase keeps the invalidated iterator from being used. Only the
        // first key of that name is changed or removed.
        return;
    }
    if (value) s->entries.push_back({key, *value});
}

std::vector<std::string> Profile::Keys(const std::string& section) const {
    std::vector<std::string> keys;
    if (const Section* s = Find(section))
        for (const Entry& e : s->entries) keys.push_back(e.key);
    return keys;
}

std::string ProfileDifferences(const Profile& want, const Profile& got) {
    std::string out;
    auto note = [&](const std::string& where, const std::string& w, const std::string& g) {
        out += where + ": want " + w + ", got " + g + "\n";
    };
    auto quoted = [](const std::string& value) { return "\"" + value + "\""; };
    if (want.sections.size() != got.sections.size())
        note("sections", std::to_string(want.sections.size()), std::to_string(got.sections.size()));
    // Lookups go through Find and Get, which see only the first section of a name. A repeated
    // section shows up only in the section count.
    for (const Profile::Section& s : want.sections) {
        const Profile::Section* t = got.Find(s.name);
        if (!t) {
            note("[" + s.name + "]", "section", "none");
            continue;
        }
        if (s.entries.size() != t->entries.size())
            note("[" + s.name + "] keys", std::to_string(s.entries.size()), std::to_string(t->entries.size()));
        for (const Profile::Entry& e : s.entries) {
            const std::optional<std::string> v = got.Get(s.name, e.key);
            if (!v) note("[" + s.name + "] " + e.key, quoted(e.value), "none");
            else if (*v != e.value) note("[" + s.name + "] " + e.key, quoted(e.value), quoted(*v));
        }
        // Keys that `got` has and `want` lacks.
        for (const Profile::Entry& e : t->entries)
            if (!want.Get(s.name, e.key)) note("[" + s.name + "] " + e.key, "none", quoted(e.value));
    }
    for (const Profile::Section& t : got.sections)
        if (!want.Find(t.name)) note("[" + t.name + "]", "none", "section");
    return out;
}

Profile ExpectedChallengeConfig(const Profile& user, const std::string& programFolder) {
    Profile expected = user;
    for (const challenge::Setting& s : challenge::kSettings)
        expected.Set(s.section, s.key, s.value ? s.value : programFolder + "\\Flights\\Lindrova-01.FLT");
    // Passing no value removes each listed key from KEYBOARD_MAIN.
    for (const char* key : challenge::kRemovedCommands) expected.Set("KEYBOARD_MAIN", key, std::nullopt);
    return expected;
}
