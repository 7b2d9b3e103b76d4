#pragma once

#include <QFile>
#include <QString>

#include <functional>

class QWidget;

// Opens `file` (for reading unless told otherwise) only when its name leads
// to a regular file. A named pipe would block open() until a writer comes, a
// directory or a device is nothing a reader can take; both fail here at once,
// with the file left closed, so the caller shows its usual "cannot open"
// message. The check is made on the opened descriptor, so nothing can be
// swapped in between.
bool openRegularFile(QFile& file, QIODevice::OpenMode mode = QIODevice::ReadOnly);

// ---- Reading within a bound -------------------------------------------------

// The largest file each reader takes, in megabytes (2^20 bytes): the largest
// honest file of its kind, with ample room. A reader that takes a whole file
// into memory refuses a larger one before it reads a byte of it, so a huge
// (or sparse) file costs neither memory nor time, and changes nothing.
namespace fileLimit {
// The compressed image (under 6 MB even when it does not compress) and the
// project text: every description, and a visual project of at most 2,000
// fixtures (v_project::maxFixtures) with the library items they use, a few
// MB. A reader holds a text in memory as UTF-16 while it reads it, a
// one-line file several times over: every reader stays below 1 GB of
// memory on any file within its bound, a save after it included
// (bench/bench_big_files).
constexpr int configurationMB = 64;
// A library of 100,000 fixture models takes some 25 MB; a visual project
// far less.
constexpr int fixtureLibraryMB = 64;
constexpr int visualProjectMB = 64;
// 10240 scene columns of 518 rows, descriptions of 100 characters: under 30 MB.
constexpr int dmxSheetMB = 64;
// A 400-byte header and at most six flash blocks of 128 kB.
constexpr int upgradeFileMB = 16;
// 366 short lines; a language choice; 64 buttons: a few kB each.
constexpr int sunTimesMB = 1;
constexpr int languageFileMB = 1;
constexpr int rcuFileMB = 1;

constexpr qint64 bytes(int megabytes)
{
    return qint64(megabytes) << 20;
}
}  // namespace fileLimit

enum class boundedOpen { opened, failed, tooBig };

// Opens `file` for reading as openRegularFile does and refuses, leaving it
// closed, a file of more than `limitMB` megabytes. The size is the opened
// file's own.
boundedOpen openBoundedFile(QFile& file, int limitMB, QIODevice::OpenMode mode = QIODevice::ReadOnly);

// Tells the user that a file was refused as too big: "Invalid file!",
// "File too big!\n<name>\nThe limit is <limit> MB."
void showFileTooBig(QWidget* parent, const QString& fileName, int limitMB);

// ---- Writing a file whole or not at all --------------------------------------

// Whether writing `fileName` would write a regular file: nothing of that
// name exists yet (a link that leads nowhere included), or the name leads to
// a regular file, directly or through links. A device, a named pipe, a
// directory or a link to one of them is no file: writing there would replace
// the node or feed the device, so every writer refuses it and writes nothing.
bool writesRegularFile(const QString& fileName);

// How a write of a file ended.
enum class fileWritten {
    whole,       // every byte reached the disk and the file is in place
    notRegular,  // the name leads to a device, a named pipe or a folder: nothing written
    notOpened,   // the file could not be made
    notWritten,  // it was made, but not every byte reached the disk
    refused,     // the writer gave up for a reason of its own
};

struct fileWrite {
    fileWritten outcome = fileWritten::notOpened;
    // Why, for notRegular, notOpened and notWritten, in the system's words
    // ("No space left on device"), in the user's language where the
    // catalogue has them. Empty for whole and refused: a writer that gives
    // up knows why.
    QString reason;

    bool whole() const { return outcome == fileWritten::whole; }
    // A writer's "cannot open" message fits only a file that did not open;
    // one that opened and failed says it could not be written.
    bool opened() const
    {
        return outcome == fileWritten::whole || outcome == fileWritten::notWritten || outcome == fileWritten::refused;
    }
};

struct fileWriteOptions {
    // Line ends as the platform writes text.
    bool text = false;
    // Where no file can be made beside the named one (a folder the user may
    // not write in), the file itself is rewritten in place. The write is
    // checked all the same, but a failure there loses the earlier content.
    bool inPlaceWhereNoTemporary = false;
};

// What a writer writes: everything through `out`, whose writes end whole or
// fail with the system's reason (never short). False gives the write up:
// notWritten when a write failed, refused otherwise.
using fileContent = std::function<bool(QIODevice& out)>;

// The one way the program writes a file; no writer opens one itself.
//
// The content is written to a file made beside the named one, which
// replaces it only once its last byte is known to be on the disk: write,
// flush and check, sync and check, then commit. On any failure the writing
// is cancelled: the earlier file stays byte for byte, no temporary file is
// left, and the result says why. Qt 6.4's QSaveFile alone does not do it:
// it keeps writes below 16 kB in a buffer that commit() writes, and when
// that write fails (a full disk, a file-size limit) commit() still renames
// the short file over the user's and returns true.
//
// A name that leads to no regular file (writesRegularFile) is refused with
// nothing written: renaming over it would replace the node.
fileWrite writeFileWhole(const QString& fileName, const fileContent& content, const fileWriteOptions& options = {});
fileWrite writeFileWhole(const QString& fileName, const QByteArray& bytes, const fileWriteOptions& options = {});
