// SPDX-License-Identifier: MIT
#include "host/pl_file.h"

#include <QFileInfo>

PL_FileSpec::PL_FileSpec(const UT_String& path)
    : m_path(path)
{ }

bool PL_FileSpec::IsFile() const
{
    const QString path = m_path.ToQString();
    return !path.isEmpty() && QFileInfo(path).isFile();
}

int PL_FileSpec::TestAccess(bool write) const
{
    const QString path = m_path.ToQString();
    if (path.isEmpty())
        return -1;
    // Only a regular file can be read as one: a folder cannot be opened as a
    // file, and opening a named pipe or a device may block the caller.
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return -1;
    if (write && !info.isWritable())
        return -1;
    return 0;
}
