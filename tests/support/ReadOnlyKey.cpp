/*
 * Converts the SDDL text to a security descriptor and sets its DACL on the key, then frees the
 * descriptor. The result is the Win32 status of whichever step failed, or of the set.
 */
#include "support/ReadOnlyKey.h"

#include <sddl.h>

LONG MakeReadOnly(HKEY key) {
    PSECURITY_DESCRIPTOR readOnly = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;KR;;;WD)", SDDL_REVISION_1, &readOnly,
                                                              nullptr))
        return static_cast<LONG>(GetLastError());
    const LONG status =
        RegSetKeySecurity(key, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, readOnly);
    LocalFree(readOnly);
    return status;
}
