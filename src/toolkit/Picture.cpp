// Pictures: decoded once from a file or taken from the resources, then kept
// as a bitmap so that drawing is one BitBlt.
#include "toolkit/Internal.h"

#include <ole2.h>
#include <olectl.h>

#include <algorithm>
#include <string>

namespace tk {

// The state that copies of a Picture share through one shared_ptr<const Data>. The bitmap is owned
// here and freed with the last copy. fromFile is set only by Decode, so source is meaningful only
// for file pictures; resource pictures leave it false.
struct Picture::Data {
    UniqueGdiObject<HBITMAP> bitmap;
    int width = 0;
    int height = 0;
    bool fromFile = false;
    Source source;
};

namespace {

const wchar_t kCannotLoad[] = L"Cannot load the picture";

// The first call returns the buffer size including the terminating null, the second the length
// without it. If the second call needs more room than the first reported (m >= n), the path is
// returned as given.
std::wstring FullPath(const std::wstring& path) {
    const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0) return path;
    std::wstring full(n, L'\0');
    const DWORD m = GetFullPathNameW(path.c_str(), n, &full[0], nullptr);
    if (m == 0 || m >= n) return path;
    full.resize(m);
    return full;
}

// The file's state on disk; raises the failure when there is no such file.
Picture::Source Query(const std::wstring& path) {
    Picture::Source source;
    source.fullPath = FullPath(path);
    WIN32_FILE_ATTRIBUTE_DATA info;
    // An empty path, a missing file and a directory all raise the same failure, naming the full
    // path.
    if (path.empty() ||
        !GetFileAttributesExW(source.fullPath.c_str(), GetFileExInfoStandard, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        Raise(kCannotLoad, source.fullPath);
    // Joins the two 32-bit halves into one 64-bit size.
    source.size = (static_cast<ULONGLONG>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    source.lastWrite = info.ftLastWriteTime;
    return source;
}

// Decodes the file into a bitmap compatible with the screen.
std::shared_ptr<Picture::Data> Decode(const Picture::Source& source) {
    StartOle();
    UniqueCom<IPicture> picture;
    // A copy, because OleLoadPicturePath takes a non-const string.
    std::wstring path = source.fullPath;
    HRESULT hr = OleLoadPicturePath(&path[0], nullptr, 0, 0, IID_IPicture,
                                    reinterpret_cast<void**>(picture.put()));
    if (FAILED(hr) || !picture) Raise(kCannotLoad, source.fullPath);

    OLE_XSIZE_HIMETRIC hmWidth = 0;
    OLE_YSIZE_HIMETRIC hmHeight = 0;
    picture.get()->get_Width(&hmWidth);
    picture.get()->get_Height(&hmHeight);

    int width = 0, height = 0;
    SHORT type = PICTYPE_UNINITIALIZED;
    OLE_HANDLE handle = 0;
    picture.get()->get_Type(&type);
    picture.get()->get_Handle(&handle);
    BITMAP info{};
    // The 32-bit OLE handle is widened through UINT_PTR to a bitmap handle; it stays owned by the
    // IPicture.
    const HBITMAP decoded = reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle));
    const bool isBitmap = type == PICTYPE_BITMAP && decoded &&
                          GetObjectW(decoded, sizeof(info), &info) == sizeof(info);
    if (isBitmap) {
        width = info.bmWidth;
        // A negative height marks a top-down bitmap; only the magnitude is a size.
        height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    } else {
        // Non-bitmap pictures are sized from HIMETRIC, 2540 to the inch: 5080 across at 96 dpi
        // gives 192 pixels.
        width = MulDiv(hmWidth, detail::ScreenDpi().x, 2540);
        height = MulDiv(hmHeight, detail::ScreenDpi().y, 2540);
    }
    if (width <= 0 || height <= 0) Raise(kCannotLoad, source.fullPath);

    const UniqueWindowDC screen = ScreenDC();
    auto data = std::make_shared<Picture::Data>();
    // The result is copied into a bitmap of our own, because the IPicture and its handle are
    // released when Decode returns.
    data->bitmap.reset(CreateCompatibleBitmap(screen.get(), width, height));
    if (!data->bitmap) Raise(kCannotLoad, source.fullPath);
    data->width = width;
    data->height = height;
    data->fromFile = true;
    data->source = source;

    const UniqueMemoryDC target = MemoryDC(screen.get());
    const UniqueSelection into = Select(target.get(), data->bitmap.get());
    if (isBitmap) {
        const UniqueMemoryDC from = MemoryDC(screen.get());
        const UniqueSelection select = Select(from.get(), decoded);
        BitBlt(target.get(), 0, 0, width, height, from.get(), 0, 0, SRCCOPY);
    } else {
        RECT all{0, 0, width, height};
        // White under the picture, so areas it leaves undrawn show white rather than uninitialised
        // pixels.
        FillRect(target.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        // The source starts at hmHeight with a negative height because HIMETRIC y runs upward;
        // this draws the picture upright.
        hr = picture.get()->Render(target.get(), 0, 0, width, height, 0, hmHeight, hmWidth, -hmHeight, nullptr);
        if (FAILED(hr)) Raise(kCannotLoad, source.fullPath);
    }
    return data;
}

}  // namespace

// Size and last write time must match exactly; the full path is compared ordinally, ignoring case.
bool Picture::Source::SameAs(const Source& o) const {
    return size == o.size && CompareFileTime(&lastWrite, &o.lastWrite) == 0 &&
           CompareStringOrdinal(fullPath.c_str(), static_cast<int>(fullPath.size()),
                                o.fullPath.c_str(), static_cast<int>(o.fullPath.size()),
                                TRUE) == CSTR_EQUAL;
}

Picture Picture::FromFile(const std::wstring& path) {
    Picture picture;
    picture.data_ = Decode(Query(path));
    return picture;
}

// Resource pictures take the loaded bitmap directly, with fromFile left false, so FileSource
// returns null for them.
Picture Picture::FromResource(int resourceId) {
    HANDLE image = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resourceId),
                              IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    if (!image) Raise(L"Cannot load the built-in picture", L"#" + std::to_wstring(resourceId));
    auto data = std::make_shared<Data>();
    data->bitmap.reset(static_cast<HBITMAP>(image));
    BITMAP info{};
    GetObjectW(data->bitmap.get(), sizeof(info), &info);
    data->width = info.bmWidth;
    data->height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    Picture picture;
    picture.data_ = std::move(data);
    return picture;
}

int Picture::WidthPixels() const { return data_ ? data_->width : 0; }
int Picture::HeightPixels() const { return data_ ? data_->height : 0; }

void Picture::Draw(HDC dc, int x, int y, int clipWidth, int clipHeight) const {
    if (!data_ || !data_->bitmap) return;
    // Clips to the smaller of picture and area: a 300x200 picture in a 250x400 area blits 250x200.
    // A zero or negative result draws nothing.
    const int w = std::min(data_->width, clipWidth);
    const int h = std::min(data_->height, clipHeight);
    if (w <= 0 || h <= 0) return;
    const UniqueMemoryDC from = MemoryDC(dc);
    if (!from) return;
    const UniqueSelection select = Select(from.get(), data_->bitmap.get());
    BitBlt(dc, x, y, w, h, from.get(), 0, 0, SRCCOPY);
}

const Picture::Source* Picture::FileSource() const {
    return data_ && data_->fromFile ? &data_->source : nullptr;
}

bool SetPictureFromFile(Picture& target, const std::wstring& path) {
    // The file is queried before the comparison, so a missing file raises even when `target` shows
    // that file already. An unchanged file returns false without decoding.
    const Picture::Source source = Query(path);
    if (const Picture::Source* current = target.FileSource())
        if (current->SameAs(source)) return false;
    target.data_ = Decode(source);   // the file as just queried: no second look
    return true;
}

}  // namespace tk
