// Exports 255 full scenes (every channel set, times and descriptions) as a
// DMX sheet and imports it back (read, parse, store; the page refresh is
// not counted), each set beside a plain write and a plain read of the same
// bytes. The scene page does both within a click: each stays under 50 ms.
//
// Before that, reads sheets of the size a sheet may have in the shapes that
// cost the reader most since cells may run over lines and the encoding is
// known only at the end: quotes that each run over a line end before the
// last one is known to be read as written, cells over lines everywhere, the
// descriptions of every column in Windows-1250. Each is read within a few
// seconds, and what the read adds to the process's peak memory stays within
// the table's descriptions (some ten MB), whatever the sheet's size.

#include "bench_dialogs.h"
#include "bench_timing.h"
#include "support/sample_show.h"

#include "editors/scenes/dmx_sheet.h"
#include "model/config_image.h"
#include "model/kv310_controller.h"

#include "seams/regular_file.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <functional>

#include <sys/resource.h>

using benchTiming::bestOf;

namespace {

long peakKilobytes()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A sheet of `line` repeated after `start`, a MB short of the size bound.
QByteArray hostileSheet(const QByteArray& start, const QByteArray& line)
{
    const qsizetype end = qsizetype(fileLimit::bytes(fileLimit::dmxSheetMB)) - 1024 * 1024;
    QByteArray sheet = start;
    sheet.reserve(end + line.size());
    while (sheet.size() + line.size() <= end)
        sheet += line;
    return sheet;
}

// Reads each hostile shape once; false when one is refused.
bool readHostileShapes()
{
    QByteArray overLines = "desc";
    for (int k = 0; k < 10; ++k)
        overLines += ";\"" + QByteArray(100, 'w') + "\r\n" + QByteArray(100, 'v') + "\"";
    overLines += "\n";
    QByteArray eightBit = "desc";
    for (int k = 0; k < 10240; ++k)
        eightBit += ";\xAF\xF3\xB3ty \xB3\xB9ka " + QByteArray::number(k);
    eightBit += "\n";
    const struct {
        const char* name;
        QByteArray sheet;
    } shapes[] = {
        {"quotes over lines, one after another", hostileSheet("KVO DMX sheet\ndesc;\"a\n", "desc;\"\"\"c\n")},
        {"cells over lines everywhere", hostileSheet("KVO DMX sheet\n", overLines)},
        {"descriptions in Windows-1250", hostileSheet("KVO DMX sheet\n", eightBit)},
        {"one quoted cell over the sheet", hostileSheet("KVO DMX sheet\ndesc;\"", QByteArray(4096, 'w'))},
    };
    std::printf("%-38s %8s %9s %14s\n", "shape", "MB", "read ms", "peak added MB");
    for (const auto& shape : shapes) {
        QBuffer in;
        in.setData(shape.sheet);
        in.open(QIODevice::ReadOnly);
        const long before = peakKilobytes();
        QElapsedTimer timer;
        timer.start();
        dmxSheetColumns columns;
        const dmxSheet::readStatus status = dmxSheet::read(in, dmxSheetKind::scenes(), columns);
        const qint64 ms = timer.elapsed();
        std::printf("%-38s %8.1f %9lld %14.1f\n", shape.name, double(shape.sheet.size()) / (1024 * 1024),
                    static_cast<long long>(ms), double(peakKilobytes() - before) / 1024);
        if (status != dmxSheet::READ_OK)
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchDialogs::quietDialogs quiet;
    installDialogSeam(&quiet);
    if (!readHostileShapes()) {
        std::fprintf(stderr, "a hostile sheet was refused\n");
        return 1;
    }
    QTemporaryDir dir;
    kv310_controller_class c;
    sampleShow::build(c, sampleShow::full);
    const dmxSheetKind& kind = dmxSheetKind::scenes();
    const QString sheetPath = dir.filePath(QStringLiteral("scenes.csv"));
    const QString plainPath = dir.filePath(QStringLiteral("plain.csv"));
    constexpr int first = 100, last = 354, rounds = 5;

    bool ok = true;
    const double exportMs = bestOf(rounds, [&] {
        ok = ok && writeFileWhole(sheetPath, [&](QIODevice& out) {
                       return dmxSheet::write(out, kind, c.configImage, c.sceneDescriptions.data(), first, last);
                   }).whole();
    });
    QFile written(sheetPath);
    if (!ok || !written.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "the sheet could not be written\n");
        return 1;
    }
    const QByteArray bytes = written.readAll();
    written.close();
    const double plainWriteMs = bestOf(rounds, [&] {
        ok = ok && writeFileWhole(plainPath, bytes).whole();
    });

    kv310_controller_class target;
    int stored = 0;
    const double importMs = bestOf(rounds, [&] {
        QFile file(sheetPath);
        dmxSheetColumns columns;
        ok = ok && file.open(QIODevice::ReadOnly) && dmxSheet::read(file, kind, columns) == dmxSheet::READ_OK;
        stored = ok ? dmxSheet::store(columns, kind, target.configImage, target.sceneDescriptions.data(),
                                      columns.front()->number, columns.back()->number, 0)
                             .stored
                    : 0;
    });
    QByteArray plain;
    const double plainReadMs = bestOf(rounds, [&] {
        QFile file(plainPath);
        ok = ok && file.open(QIODevice::ReadOnly);
        plain = file.readAll();
    });
    if (!ok || stored != last - first + 1 || plain != bytes
        || std::memcmp(target.configImage + img::sceneChannelsOf(first), c.configImage + img::sceneChannelsOf(first),
                       size_t(stored) * 512) != 0) {
        std::fprintf(stderr, "the sheet did not come back\n");
        return 1;
    }

    std::printf("sheet of %d scenes: %lld bytes\n", stored, static_cast<long long>(bytes.size()));
    std::printf("export:                %8.2f ms   plain write %6.2f ms   (export at most 50 ms)\n", exportMs,
                plainWriteMs);
    std::printf("import (parse, store): %8.2f ms   plain read  %6.2f ms   (import at most 50 ms)\n", importMs,
                plainReadMs);
    installDialogSeam(nullptr);
    return 0;
}
