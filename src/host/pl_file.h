// SPDX-License-Identifier: MIT
#pragma once

#include "host/ut_string.h"
#include "vorlanebasecore_export.h"

/// \brief A file path as the host knows it.
///
/// The path is kept exactly as given (no normalisation), so GetFilePath() returns what was passed
/// in.
///
/// \since 0.1
class VORLANEBASECORE_EXPORT PL_FileSpec
{
public:
    /// An empty path.
    PL_FileSpec() = default;
    /// Keeps \p path as it is.
    explicit PL_FileSpec(const UT_String& path);

    /// True when the path names an existing regular file (links are followed).
    bool IsFile() const;
    /// 0 when the path names a regular file (links are followed) that can be
    /// opened for reading; -1 otherwise, also for a folder, a named pipe or a
    /// device. With \p write true the file must also be writable.
    int TestAccess(bool write) const;
    /// The path exactly as given.
    UT_String GetFilePath() const { return m_path; }

private:
    UT_String m_path;
};
