/*
 * Tests the seam that opens and writes only regular files: openRegularFile and openBoundedFile
 * must open a regular file or a link to one and refuse anything else, and writeFileWhole must
 * leave either the new bytes whole at the name or the earlier file untouched, with the system's
 * reason. Each test builds its own layout in a fresh QTemporaryDir, so rows share no state.
 * Failures are forced by a file size limit or by writing as an unprivileged user in a locked
 * folder; both come from the support header and are scoped to the write alone.
 */
#include "seams/regular_file.h"
#include "support/write_failures.h"

#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

// Each private slot is a test function, and a slot ending in _data supplies its rows, which QFETCH
// reads back by column name.
class tst_regular_file : public QObject {
    Q_OBJECT
private slots:
    // The row names the kind of path the test makes and whether it should open; a link is followed
    // to its file, so it opens like the file.
    void opensOnlyRegularFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("opens");
        QTest::newRow("regular file") << "file" << true;
        QTest::newRow("link to a file") << "link" << true;
        QTest::newRow("named pipe without writer") << "fifo" << false;
        QTest::newRow("directory") << "dir" << false;
        QTest::newRow("missing") << "missing" << false;
        QTest::newRow("character device") << "device" << false;
    }
    void opensOnlyRegularFiles()
    {
        QFETCH(QString, kind);
        QFETCH(bool, opens);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The regular file is made in every row, so the link has a target and any row that opens
        // can compare the five bytes.
        const QString plain = dir.filePath(QStringLiteral("plain.txt"));
        {
            QFile f(plain);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("line\n");
        }
        QString name = plain;
        if (kind == QLatin1String("link")) {
            name = dir.filePath(QStringLiteral("link.txt"));
            QVERIFY(QFile::link(plain, name));
        } else if (kind == QLatin1String("fifo")) {
            name = dir.filePath(QStringLiteral("pipe.31xcfg"));
            // No one ever opens the other end, so the row passes only if the refusal does not wait
            // for a writer.
            QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
        } else if (kind == QLatin1String("dir")) {
            name = dir.path();
        } else if (kind == QLatin1String("missing")) {
            name = dir.filePath(QStringLiteral("none"));
        } else if (kind == QLatin1String("device")) {
            // /dev/null is a character device present on any POSIX system, so no device has to be
            // made.
            name = QStringLiteral("/dev/null");
        }
        QFile file(name);
        // Both the return value and isOpen are checked, so a refusal must also leave the QFile
        // closed.
        QCOMPARE(openRegularFile(file), opens);
        QCOMPARE(file.isOpen(), opens);
        if (opens)
            QCOMPARE(file.readAll(), QByteArray("line\n"));
    }

    void refusesWritingAndAnOpenFile()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("a")));
        // openRegularFile is for reading: asking for WriteOnly fails even though the name is free,
        // and a QFile already open is refused too.
        QVERIFY(!openRegularFile(file, QIODevice::WriteOnly));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(!openRegularFile(file));
    }

    void boundedOpenCountsTheBytes_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("result");
        // The limit comes from fileLimit::bytes with the same argument 2 that openBoundedFile gets
        // below, so the rows sit exactly at it and one byte past it, whatever its value.
        const qint64 limit = fileLimit::bytes(2);
        QTest::newRow("empty") << qint64(0) << int(boundedOpen::opened);
        QTest::newRow("exactly the limit") << limit << int(boundedOpen::opened);
        QTest::newRow("one byte more") << limit + 1 << int(boundedOpen::tooBig);
        // resize on a new file leaves a 1 GiB hole with almost nothing stored, so the row expects
        // the size the file reports to count, not the blocks on disk.
        QTest::newRow("a gigabyte with a hole") << (qint64(1) << 30) << int(boundedOpen::tooBig);
        // -1 marks a row where the file is never made, which must give failed rather than tooBig.
        QTest::newRow("missing") << qint64(-1) << int(boundedOpen::failed);
    }
    void boundedOpenCountsTheBytes()
    {
        QFETCH(qint64, size);
        QFETCH(int, result);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("f")));
        if (size >= 0) {
            QVERIFY(file.open(QIODevice::WriteOnly));
            // QFile::resize extends with zeros, so the file reaches size bytes without writing
            // them.
            QVERIFY(file.resize(size));
            file.close();
        }
        QCOMPARE(int(openBoundedFile(file, 2)), result);
        // Only an opened result may leave the file open; tooBig and failed must leave it closed.
        QCOMPARE(file.isOpen(), result == int(boundedOpen::opened));
    }

    void writesOnlyRegularFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("writes");
        // A missing name, or a link whose target does not exist, counts as writable because the
        // write creates a regular file there; anything that is, or leads to, a pipe or a folder
        // does not.
        QTest::newRow("nothing there yet") << "missing" << true;
        QTest::newRow("regular file") << "file" << true;
        QTest::newRow("link to a file") << "link" << true;
        QTest::newRow("link that leads nowhere") << "dangling" << true;
        QTest::newRow("named pipe") << "fifo" << false;
        QTest::newRow("directory") << "dir" << false;
        QTest::newRow("link to a named pipe") << "link to fifo" << false;
        QTest::newRow("link to a directory") << "link to dir" << false;
    }
    // Nothing is written where the name leads to no regular file, and the
    // write says why; a file, or a link to one, is written as it always was.
    void writesOnlyRegularFiles()
    {
        QFETCH(QString, kind);
        QFETCH(bool, writes);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("target"));
        const QString behind = dir.filePath(QStringLiteral("behind"));
        // make builds the row's layout: link kinds put the real thing at behind and a symlink at
        // name, the rest put it at name itself.
        const auto make = [&] {
            QFile::remove(name);
            QFile::remove(behind);
            QDir(dir.path()).rmdir(QStringLiteral("target"));
            QDir(dir.path()).rmdir(QStringLiteral("behind"));
            // dangling is a link too: it points at behind, which is never made.
            const bool link = kind.startsWith(QLatin1String("link")) || kind == QLatin1String("dangling");
            const QString real = link ? behind : name;
            if (kind.endsWith(QLatin1String("fifo")))
                QCOMPARE(::mkfifo(QFile::encodeName(real).constData(), 0600), 0);
            else if (kind.endsWith(QLatin1String("dir")))
                QVERIFY(QDir(dir.path()).mkdir(QFileInfo(real).fileName()));
            else if (kind != QLatin1String("missing") && kind != QLatin1String("dangling"))
                QVERIFY(QFile(real).open(QIODevice::WriteOnly));
            if (link)
                QVERIFY(QFile::link(behind, name));
        };
        // The data a write leaves where the name leads, or what it is instead.
        const auto result = [&] {
            // QFileInfo follows links, so a link to a folder reports a folder here; stat also
            // follows them for the fifo check, and a fifo is never opened, since opening it would
            // block.
            const QFileInfo info(name);
            if (info.isDir())
                return QByteArray("dir");
            struct stat st;
            if (::stat(QFile::encodeName(name).constData(), &st) == 0 && S_ISFIFO(st.st_mode))
                return QByteArray("fifo");
            QFile f(name);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
        };
        // A reader on the pipe, so that a writer would not wait for one.
        const auto pipeReader = [&] {
            // O_NONBLOCK lets the read end open with no writer present; every other kind gets -1,
            // which nothingArrived takes as nothing to check.
            return kind.endsWith(QLatin1String("fifo"))
                       ? ::open(QFile::encodeName(name).constData(), O_RDONLY | O_NONBLOCK)
                       : -1;
        };
        const auto nothingArrived = [](int reader) {
            if (reader < 0)
                return true;
            char byte;
            // On this nonblocking pipe read gives 0 when no writer has it open, or -1 while one
            // does but has sent nothing; either counts as nothing arrived, and one byte would mean
            // the write reached the pipe.
            const bool none = ::read(reader, &byte, 1) <= 0;
            ::close(reader);
            return none;
        };

        make();
        // writesRegularFile is asked first and must agree with what writeFileWhole then does.
        QCOMPARE(writesRegularFile(name), writes);

        // The reader is opened before the write, so a write that wrongly opened the pipe would
        // neither block nor send its bytes unseen.
        const int reader = pipeReader();
        const fileWrite saved = writeFileWhole(name, QByteArray("saved"));
        QCOMPARE(saved.whole(), writes);
        if (!writes) {
            QCOMPARE(int(saved.outcome), int(fileWritten::notRegular));
            QCOMPARE(saved.reason, QStringLiteral("Not a regular file"));
        }
        QVERIFY(nothingArrived(reader));
        QCOMPARE(result(), writes ? QByteArray("saved") : QByteArray(kind.endsWith(QLatin1String("fifo")) ? "fifo" : "dir"));
        // A link must stay a link: the saved bytes reach the file behind it instead of replacing
        // it.
        if (kind.startsWith(QLatin1String("link")) || kind == QLatin1String("dangling"))
            QVERIFY(QFileInfo(name).isSymLink());
    }

    // A write that fails anywhere, the last piece included (which QSaveFile
    // keeps in its buffer until the end): the system's reason, the earlier
    // file byte for byte, and nothing left beside it.
    void aWriteEndsWholeOrNotAtAll_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("pieces");
        QTest::addColumn<qint64>("limit");  // negative: none
        QTest::addColumn<bool>("earlier");
        // Each shape runs once over an earlier file and once with none, giving sixteen rows.
        const struct {
            const char* name;
            int size, pieces;
            qint64 limit;
        } shapes[] = {
            {"under 16 kB, nothing fits", 8000, 1, 0},
            {"under 16 kB, cut in the middle", 8000, 20, 4000},
            {"in one large write, cut in it", 40000, 1, 20000},
            {"in small writes, cut in the first 16 kB", 40000, 100, 4000},
            {"in small writes, cut in the last 16 kB", 40000, 100, 38000},
            {"in small writes, one byte short", 40000, 100, 39999},
            {"exactly the limit", 40000, 100, 40000},
            {"no limit", 40000, 100, -1},
        };
        for (const auto& shape : shapes)
            for (const bool earlier : {true, false})
                QTest::newRow(qPrintable(QLatin1String(shape.name)
                                         + (earlier ? QStringLiteral(", over a file") : QStringLiteral(", new file"))))
                    << shape.size << shape.pieces << shape.limit << earlier;
    }
    void aWriteEndsWholeOrNotAtAll()
    {
        QFETCH(int, size);
        QFETCH(int, pieces);
        QFETCH(qint64, limit);
        QFETCH(bool, earlier);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("target"));
        const QByteArray before = "the file there before\n";
        if (earlier) {
            QFile f(name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(before), before.size());
        }
        // The content repeats the alphabet, so a piece written at the wrong offset would not
        // compare equal.
        QByteArray content(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            content[i] = char('a' + i % 26);

        fileWrite saved;
        {
            std::optional<fileSizeLimit> limited;
            if (limit >= 0) {
                limited.emplace(limit);
                QVERIFY(limited->set);
            }
            saved = writeFileWhole(name, [&](QIODevice& out) {
                // Each write is size / pieces bytes and min trims the last one: 40000 bytes in 100
                // pieces gives 400-byte writes, and 40000 in 1 gives a single write.
                const qsizetype piece = content.size() / pieces;
                for (qsizetype at = 0; at < content.size(); at += piece)
                    if (out.write(content.constData() + at, std::min(piece, content.size() - at)) < 0)
                        return false;
                return true;
            });
        }

        // The write fits when there is no limit or the limit is at least the size: 40000 under a
        // limit of 40000 fits, under 39999 it does not.
        const bool fits = limit < 0 || limit >= size;
        QCOMPARE(int(saved.outcome), int(fits ? fileWritten::whole : fileWritten::notWritten));
        QCOMPARE(saved.reason, fits ? QString() : QStringLiteral("File too large"));
        QFile f(name);
        // A failed write leaves the earlier file byte for byte, or no file at all where there was
        // none.
        if (fits || earlier) {
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), fits ? content : before);
        } else {
            QVERIFY(!f.exists());
        }
        // No temporary may remain beside the target, whatever happened.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (fits || earlier) ? QStringList{QStringLiteral("target")} : QStringList{});
    }

    // A writer that gives up for a reason of its own leaves the earlier
    // file as it was, whatever it wrote before.
    void aWriterMayGiveUp()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("target"));
        // The earlier file is itself made through writeFileWhole.
        QVERIFY(writeFileWhole(name, QByteArray("before")).whole());
        const fileWrite saved = writeFileWhole(name, [](QIODevice& out) {
            // 40000 bytes is more than the 16 kB the rows above treat as buffered, so part of it
            // may already be written before the writer returns false.
            out.write(QByteArray(40000, 'x'));
            return false;
        });
        // refused differs from notWritten: there is no system reason, yet the write did open.
        QCOMPARE(int(saved.outcome), int(fileWritten::refused));
        QVERIFY(saved.reason.isEmpty());
        QVERIFY(saved.opened());
        QFile f(name);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("before"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("target")});
    }

    // In a folder the user may not write in nothing can be made beside the
    // file: the write does not open, with the system's reason. Only a writer
    // allowed to rewrite the file in place writes it there, when the file
    // itself may be written.
    void aFolderTheUserMayNotWriteIn_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<QString>("file");  // writable, read-only, none
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("reason");
        // Without inPlace every case fails to open; in place, only an existing writable file is
        // written, and a new name still needs the folder.
        const int notOpened = int(fileWritten::notOpened);
        QTest::newRow("the file writable") << false << "writable" << notOpened << "Permission denied";
        QTest::newRow("the file read-only") << false << "read-only" << notOpened
                                            << "Existing file %1 is not writable";
        QTest::newRow("a new file") << false << "none" << notOpened << "Permission denied";
        QTest::newRow("in place, the file writable") << true << "writable" << int(fileWritten::whole) << "";
        QTest::newRow("in place, the file read-only") << true << "read-only" << notOpened
                                                      << "Existing file %1 is not writable";
        QTest::newRow("in place, a new file") << true << "none" << notOpened << "Permission denied";
    }
    void aFolderTheUserMayNotWriteIn()
    {
        QFETCH(bool, inPlace);
        QFETCH(QString, file);
        QFETCH(int, outcome);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // The folder locked holds there with "before", mode 0666 for the writable row and 0644
        // otherwise; the test takes an empty path as failure to make it.
        const lockedFolder locked(dir.path(), QStringLiteral("locked"), QStringLiteral("there"), "before",
                                  file == QLatin1String("writable") ? 0666 : 0644);
        const QString folder = locked.path;
        QVERIFY(!folder.isEmpty());
        const QString name = QDir(folder).filePath(file == QLatin1String("none") ? QStringLiteral("new")
                                                                                 : QStringLiteral("there"));
        fileWriteOptions options;
        options.inPlaceWhereNoTemporary = inPlace;
        fileWrite saved;
        {
            // The write alone runs within the user's scope, and user.ok must hold or the row
            // fails.
            unprivilegedUser user;
            QVERIFY(user.ok);
            saved = writeFileWhole(name, QByteArray("after"), options);
        }
        QCOMPARE(int(saved.outcome), outcome);
        // %1 is filled with the full name the write was given.
        QCOMPARE(saved.reason, reason.contains(QLatin1Char('%')) ? reason.arg(name) : reason);
        QFile there(QDir(folder).filePath(QStringLiteral("there")));
        QVERIFY(there.open(QIODevice::ReadOnly));
        // Only a whole write changes there; every failure, even a new-file row, leaves "before".
        QCOMPARE(there.readAll(), saved.whole() ? QByteArray("after") : QByteArray("before"));
        // Neither a temporary nor the new name may remain in the folder.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("there")});
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(tst_regular_file)
#include "tst_regular_file.moc"
