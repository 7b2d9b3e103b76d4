#include "seams/regular_file.h"

#include "seams/dialog_seam.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Hands a descriptor on to the file in blocking mode; closes it on failure.
bool adopt(QFile& file, int fd, QIODevice::OpenMode mode)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0
        || !file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

// Non-blocking, so that opening a pipe without a peer returns at once.
int openNonBlocking(const QByteArray& name, int flags)
{
    int fd;
    do {
        fd = ::open(name.constData(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool isRegular(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool openRegularFile(QFile& file, QIODevice::OpenMode mode)
{
    if (file.isOpen() || (mode & QIODevice::WriteOnly))
        return false;
    const QByteArray name = QFile::encodeName(file.fileName());
    if (name.isEmpty())
        return false;
    const int fd = openNonBlocking(name, O_RDONLY);
    if (fd < 0)
        return false;
    if (!isRegular(fd)) {
        ::close(fd);
        return false;
    }
    return adopt(file, fd, mode);
}

boundedOpen openBoundedFile(QFile& file, int limitMB, QIODevice::OpenMode mode)
{
    if (!openRegularFile(file, mode))
        return boundedOpen::failed;
    if (file.size() > fileLimit::bytes(limitMB)) {
        file.close();
        return boundedOpen::tooBig;
    }
    return boundedOpen::opened;
}

void showFileTooBig(QWidget* parent, const QString& fileName, int limitMB)
{
    showMessage(QMessageBox::Warning, parent, QCoreApplication::translate("regular_file", "Invalid file!"),
                QCoreApplication::translate("regular_file", "File too big!\n%1\nThe limit is %2 MB.")
                    .arg(fileName)
                    .arg(limitMB));
}

namespace {

// What a write would find at the name: 0 when it may write a regular file
// there; ENOTSUP when the name leads to something else; otherwise the
// error that keeps the name from being looked at.
int whatIsThere(const QString& fileName)
{
    const QByteArray name = QFile::encodeName(fileName);
    if (name.isEmpty())
        return ENOENT;
    struct stat st;
    if (::stat(name.constData(), &st) == 0)
        return S_ISREG(st.st_mode) ? 0 : ENOTSUP;
    // Nothing there yet: the writer makes a regular file. Anything else
    // that keeps the name from being looked at (a loop of links, a folder
    // that may not be searched) fails the write itself.
    return errno == ENOENT || errno == ENOTDIR ? 0 : errno;
}

}  // namespace

bool writesRegularFile(const QString& fileName)
{
    return whatIsThere(fileName) == 0;
}

namespace {

// Gathers what the writer writes into large pieces and hands each on to
// the save file, opened unbuffered, repeating what the system took only in
// part: the system answers a write that fills the disk with a short count
// and tells why only at the next one. So every write ends whole or with the
// system's reason, and nothing waits in a buffer of Qt's for commit() to
// write unchecked.
class wholeWrites final : public QIODevice {
public:
    explicit wholeWrites(QSaveFile& file) : file(file) {}
    bool isSequential() const override { return true; }

    // Whether the system refused a write.
    bool broken() const { return failed; }

    // Hands on what is gathered; false when the system refused it.
    bool drain()
    {
        const bool ok = put(gathered.constData(), gathered.size());
        gathered.clear();
        return ok;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (failed)
            return -1;
        if (gathered.size() + size <= piece) {
            gathered.append(data, size);
            return size;
        }
        if (!drain())
            return -1;
        if (size >= piece)
            return put(data, size) ? size : -1;
        gathered.append(data, size);
        return size;
    }

private:
    static constexpr qsizetype piece = 256 * 1024;

    bool put(const char* data, qint64 size)
    {
        for (qint64 done = 0; done < size && !failed;) {
            const qint64 n = file.write(data + done, size - done);
            if (n <= 0)
                failed = true;
            else
                done += n;
        }
        return !failed;
    }

    QSaveFile& file;
    QByteArray gathered;
    bool failed = false;
};

// Qt words the commonest reasons itself ("No space left on device",
// "Permission denied") and its own catalogue, which the program installs
// with a language, translates them; the C library words the others, in its
// own language: those a write meets are put in the user's here.
QString inUsersWords(const QString& said)
{
    static const struct {
        int code;
        const char* words;
    } libraryWords[] = {
        {EFBIG, QT_TRANSLATE_NOOP("regular_file", "File too large")},
        {EDQUOT, QT_TRANSLATE_NOOP("regular_file", "Disk quota exceeded")},
        {EROFS, QT_TRANSLATE_NOOP("regular_file", "Read-only file system")},
        {EPERM, QT_TRANSLATE_NOOP("regular_file", "Operation not permitted")},
        {EIO, QT_TRANSLATE_NOOP("regular_file", "Input/output error")},
    };
    for (const auto& w : libraryWords)
        if (said == qt_error_string(w.code))
            return QCoreApplication::translate("regular_file", w.words);
    return said;
}

QString reasonOf(const QFileDevice& file)
{
    if (file.error() == QFileDevice::NoError)
        return QCoreApplication::translate("regular_file", "The system did not say why");
    return inUsersWords(file.errorString());
}

}  // namespace

fileWrite writeFileWhole(const QString& fileName, const fileContent& content, const fileWriteOptions& options)
{
    fileWrite result;
    const int there = whatIsThere(fileName);
    if (there == ENOTSUP) {
        result.outcome = fileWritten::notRegular;
        result.reason = QCoreApplication::translate("regular_file", "Not a regular file");
        return result;
    }
    if (there != 0) {
        result.reason = inUsersWords(qt_error_string(there));
        return result;
    }
    QSaveFile file(fileName);
    file.setDirectWriteFallback(options.inPlaceWhereNoTemporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        result.reason = reasonOf(file);
        return result;
    }

    wholeWrites out(file);
    out.open(options.text ? QIODevice::WriteOnly | QIODevice::Text : QIODevice::WriteOnly);
    const bool given = content(out) && out.drain();
    out.close();
    // Every byte was handed to the system and taken; only the sync tells
    // whether the disk kept it (a network or a fuse file system tells there).
    const bool whole = given && file.flush() && file.error() == QFileDevice::NoError;
    if (whole && ::fsync(file.handle()) != 0 && errno != EINVAL) {
        result.outcome = fileWritten::notWritten;
        result.reason = inUsersWords(qt_error_string(errno));
        file.cancelWriting();
        return result;
    }
    if (whole && file.commit()) {
        result.outcome = fileWritten::whole;
        return result;
    }
    result.outcome = given || out.broken() || file.error() != QFileDevice::NoError ? fileWritten::notWritten
                                                                                   : fileWritten::refused;
    if (result.outcome == fileWritten::notWritten)
        result.reason = reasonOf(file);
    // Removes the file made beside the user's; a commit that failed has.
    file.cancelWriting();
    return result;
}

fileWrite writeFileWhole(const QString& fileName, const QByteArray& bytes, const fileWriteOptions& options)
{
    return writeFileWhole(
        fileName, [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); }, options);
}
