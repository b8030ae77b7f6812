// The program file names Windows 7 as the oldest Windows it runs on: in its
// PE header, which Windows reads before it loads the program (an older one
// refuses it with its own message), and in its manifest's supported systems.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "e2e/E2e.h"
#include "support/Scratch.h"

namespace {

struct Versions {
    WORD osMajor = 0, osMinor = 0, subsystemMajor = 0, subsystemMinor = 0;
};

// A record of the file's bytes at `offset`; false when the file is too short.
template <class Record>
bool ReadAt(const std::string& file, size_t offset, Record& record) {
    if (offset > file.size() || file.size() - offset < sizeof record) return false;
    std::memcpy(&record, file.data() + offset, sizeof record);
    return true;
}

template <class OptionalHeader>
bool ReadVersions(const std::string& file, size_t offset, Versions& versions) {
    OptionalHeader header;
    if (!ReadAt(file, offset, header)) return false;
    versions = {header.MajorOperatingSystemVersion, header.MinorOperatingSystemVersion,
                header.MajorSubsystemVersion, header.MinorSubsystemVersion};
    return true;
}

// The versions in the optional header of a 32-bit or a 64-bit program file.
bool ReadVersions(const std::string& file, Versions& versions) {
    IMAGE_DOS_HEADER dos;
    DWORD signature = 0;
    if (!ReadAt(file, 0, dos) || dos.e_magic != IMAGE_DOS_SIGNATURE) return false;
    const size_t nt = static_cast<size_t>(dos.e_lfanew);
    if (!ReadAt(file, nt, signature) || signature != IMAGE_NT_SIGNATURE) return false;
    const size_t optional = nt + sizeof signature + sizeof(IMAGE_FILE_HEADER);
    WORD magic = 0;
    if (!ReadAt(file, optional, magic)) return false;
    if (magic == IMAGE_NT_OPTIONAL_HDR32_MAGIC) return ReadVersions<IMAGE_OPTIONAL_HEADER32>(file, optional, versions);
    if (magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC) return ReadVersions<IMAGE_OPTIONAL_HEADER64>(file, optional, versions);
    return false;
}

// The manifest that Windows reads when it starts the program.
std::string ManifestOf(const std::wstring& program) {
    const HMODULE module = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) return {};
    std::string text;
    if (HRSRC found = FindResourceA(module, CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST)) {
        const HGLOBAL loaded = LoadResource(module, found);
        const void* bytes = loaded ? LockResource(loaded) : nullptr;
        if (bytes) text.assign(static_cast<const char*>(bytes), SizeofResource(module, found));
    }
    FreeLibrary(module);
    return text;
}

// The Ids of the manifest's supportedOS entries, in their order.
std::vector<std::string> SupportedOsIds(const std::string& manifest) {
    std::vector<std::string> ids;
    const std::string entry = "<supportedOS Id=\"";
    for (size_t at = manifest.find(entry); at != std::string::npos; at = manifest.find(entry, at)) {
        at += entry.size();
        const size_t end = manifest.find('"', at);
        if (end == std::string::npos) break;
        ids.push_back(manifest.substr(at, end - at));
    }
    return ids;
}

const char kWindows7[] = "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}";
// Windows 7 and the systems after it.
const char* const kWindows7AndLater[] = {
    kWindows7,
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",   // Windows 8
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",   // Windows 8.1
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",   // Windows 10 and 11
};

bool Windows7OrLater(const std::string& id) {
    for (const char* known : kWindows7AndLater)
        if (id == known) return true;
    return false;
}

TEST(E2EProgramFile, HeaderNamesWindows7AsTheOldestWindows) {
    Versions versions;
    ASSERT_TRUE(ReadVersions(ReadFileBytes(HostPath(LINDROVA_EXE)), versions));
    EXPECT_EQ(versions.osMajor, 6);
    EXPECT_EQ(versions.osMinor, 1);
    EXPECT_EQ(versions.subsystemMajor, 6);
    EXPECT_EQ(versions.subsystemMinor, 1);
}

TEST(E2EProgramFile, ManifestListsWindows7AndNothingOlder) {
    const std::vector<std::string> ids = SupportedOsIds(ManifestOf(HostPath(LINDROVA_EXE)));
    ASSERT_FALSE(ids.empty()) << "no supported systems in the manifest";
    EXPECT_NE(std::find(ids.begin(), ids.end(), kWindows7), ids.end()) << "Windows 7 is not listed";
    for (const std::string& id : ids) EXPECT_TRUE(Windows7OrLater(id)) << id << " is older or unknown";
}

}  // namespace
