#pragma once

// Writes that fail as on a full disk or in a folder the user may not write
// in, without root and without a disk to fill.

#include <QDir>
#include <QFile>
#include <QString>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// While it lives, a write that would take a file of this process beyond
// `bytes` fails with EFBIG exactly where one onto a full disk fails with
// ENOSPC: the system takes what fits and refuses the rest. SIGXFSZ is
// ignored, so the process lives on. Only the writer under test may write
// while it lives.
class fileSizeLimit {
public:
    explicit fileSizeLimit(qint64 bytes)
    {
        if (::getrlimit(RLIMIT_FSIZE, &before) != 0)
            return;
        previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before;
        limit.rlim_cur = rlim_t(bytes);
        set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~fileSizeLimit()
    {
        if (set)
            ::setrlimit(RLIMIT_FSIZE, &before);
        if (previous != SIG_ERR)
            std::signal(SIGXFSZ, previous);
    }
    fileSizeLimit(const fileSizeLimit&) = delete;
    fileSizeLimit& operator=(const fileSizeLimit&) = delete;

    bool set = false;

private:
    rlimit before{};
    void (*previous)(int) = SIG_ERR;
};

// While it lives, the process has the rights of a user without privileges
// (real and effective) where it runs as root (for whom permissions stop nothing); run as any
// other user it changes nothing, the permissions already hold. The folders
// it works in must let that user through (openFolderTo).
class unprivilegedUser {
public:
    static constexpr uid_t nobody = 65534;
    unprivilegedUser()
    {
        // The real user too, which access(2) asks about; root stays the
        // saved one, to come back to.
        if (::geteuid() == 0)
            switched = ::setresuid(nobody, nobody, 0) == 0;
        ok = ::geteuid() != 0 && ::getuid() != 0;
    }
    ~unprivilegedUser()
    {
        if (switched)
            (void)::setresuid(0, 0, 0);
    }
    unprivilegedUser(const unprivilegedUser&) = delete;
    unprivilegedUser& operator=(const unprivilegedUser&) = delete;

    bool ok = false;

private:
    bool switched = false;
};

// Lets every user through `path` (read and search, not write).
inline bool openFolderTo(const QString& path)
{
    return ::chmod(QFile::encodeName(path).constData(), 0755) == 0;
}

// A folder `name` inside `parent` that no user but root may write in, with
// a file `file` of `content` in it of the mode given (0666: everyone may
// write the file itself); `parent` lets every user through. It may be
// written in again once this is gone, so that its parent can be removed.
class lockedFolder {
public:
    lockedFolder(const QString& parent, const QString& name, const QString& file, const QByteArray& content,
                 mode_t fileMode = 0644)
    {
        const QString folder = QDir(parent).filePath(name);
        if (!openFolderTo(parent) || !QDir(parent).mkpath(name))
            return;
        QFile f(QDir(folder).filePath(file));
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
            return;
        f.close();
        if (::chmod(QFile::encodeName(f.fileName()).constData(), fileMode) != 0
            || ::chmod(QFile::encodeName(folder).constData(), 0555) != 0)
            return;
        path = folder;
    }
    ~lockedFolder()
    {
        if (!path.isEmpty())
            ::chmod(QFile::encodeName(path).constData(), 0755);
    }
    lockedFolder(const lockedFolder&) = delete;
    lockedFolder& operator=(const lockedFolder&) = delete;

    QString path;  // empty when it could not be made
};
