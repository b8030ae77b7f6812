#pragma once
// Pictures: decoded from JPEG files at run time or taken from the program's
// resources, and shared between the controls that show them.
#include <windows.h>

#include <memory>
#include <string>

namespace tk {

// A decoded picture, shared between the controls that show it.
class Picture {
public:
    Picture() = default;
    // From a JPEG (or any picture the platform decodes) file; raises a
    // failure naming the file when it is missing or unreadable.
    static Picture FromFile(const std::wstring& path);
    // A picture built into the program's resources (bitmap resource id).
    static Picture FromResource(int resourceId);

    bool Empty() const { return !data_; }
    int WidthPixels() const;
    int HeightPixels() const;
    // Draws at (x, y) at its own size, cut off at clipWidth x clipHeight.
    void Draw(HDC dc, int x, int y, int clipWidth, int clipHeight) const;

    // The file a picture came from and its state on disk: a set whose file
    // is unchanged (same full path, size and last write time) can be skipped.
    struct Source {
        std::wstring fullPath;
        ULONGLONG size = 0;
        FILETIME lastWrite{};
        bool SameAs(const Source& o) const;
    };
    const Source* FileSource() const;

    struct Data;

private:
    friend bool SetPictureFromFile(Picture& target, const std::wstring& path);
    std::shared_ptr<const Data> data_;
};

// Sets `target` to the picture in `path` unless `target` already shows that
// file unchanged on disk; returns true when `target` changed. Raises a
// failure naming the file when it is missing or unreadable.
bool SetPictureFromFile(Picture& target, const std::wstring& path);

}  // namespace tk
