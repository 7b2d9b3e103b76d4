#include "kv310_controller.h"

#include "compressed_block.h"
#include "project_text.h"
#include "text_encoding.h"
#include "xml/xml_node.h"
#include "xml/xml_report.h"
#include "xml/xml_writer.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>

// The project area of the image holds the project description for the
// controller, in one of three forms, all of them UTF-8 text (areas written by
// earlier releases hold Latin-1, which is read as such: see text_encoding.h):
//   plain       the text, ended by a zero byte when it is shorter than the area
//   compressed  "<compressed size=N >", N bytes of a compressed block
//               (compressed_block.h),
//               "</compressed>" and a line feed
//   partial     "<partial>", a line feed and the beginning of the text, when
//               even the compressed form does not fit

namespace {

constexpr qsizetype AREA = qsizetype(img::PROJECT_AREA_SIZE);
constexpr char COMPRESSED_MARK[] = "<compressed";
constexpr char COMPRESSED_HEADER[] = "<compressed size=";
constexpr char COMPRESSED_END[] = "</compressed>\n";
constexpr char PARTIAL_MARK[] = "<partial>";
constexpr char PARTIAL_HEADER[] = "<partial>\n";
// Room kept after the compressed block for its closing marker.
constexpr qsizetype CLOSING_ROOM = 15;
// zlib never expands a byte to more than 1032.
constexpr quint64 ZLIB_MAX_RATIO = 1032;

std::atomic<qint64> storedTextBytes{maxStoredText};

template <size_t N>
constexpr qsizetype length(const char (&)[N])
{
    return qsizetype(N - 1);
}

template <size_t N>
bool startsWith(const char* area, const char (&mark)[N])
{
    return std::memcmp(area, mark, N - 1) == 0;
}

// Why a text is stored in part when the area is too small for it.
QString sizeReason()
{
    return kv310_controller_class::tr("Compressed project size exceeds reserved flash area!\n"
                                      "Some information will not be stored in the device!");
}

// Why a text read back was not taken whole when the send stored only its
// beginning, cut by the end of the area. The stored form does not tell why
// the send cut it: the area was too small for it, or the text passed a
// bound of the area's reader (64 MB, the plan's size, its nesting), which
// the send names too big to read back; these words are true of both.
QString storedInPartReason()
{
    return kv310_controller_class::tr("The controller holds only the beginning of the project description!\n"
                                      "When it was sent, the whole description was too big for the controller's "
                                      "flash area or too big to read back.");
}

// Why a text is stored in part when the area's reader would not take it
// whole: it passes `limit`.
QString readerReason(const QString& limit)
{
    return kv310_controller_class::tr("The project description would be too big to read back!\nThe limit is %1.\n"
                                      "Some information will not be read back from the device!")
        .arg(limit);
}

// Why a text read back was not taken whole: it passes `limit`, as the
// reader says of any text from the controller beyond a bound.
QString tooBigToRead(const QString& limit)
{
    return kv310_controller_class::tr("The project description read from the controller is too big!\n"
                                      "The limit is %1.")
        .arg(limit);
}

// The bound of the text expanded from the compressed form, in words.
QString storedTextLimitInWords()
{
    const qint64 bytes = storedTextLimit();
    if (bytes % 0x100000 == 0)
        return kv310_controller_class::tr("%1 MB").arg(bytes / 0x100000);
    return kv310_controller_class::tr("%n bytes", nullptr, int(std::min<qint64>(bytes, INT_MAX)));
}

// Why a compressed area gave no text: its block does not expand (or the
// header around it is broken), or it would expand beyond what is taken.
QString notExpandedReason(bool tooBig)
{
    if (tooBig)
        return tooBigToRead(storedTextLimitInWords());
    return kv310_controller_class::tr("The project description stored in the controller is damaged!\n"
                                      "Its compressed form cannot be expanded.");
}

// The text of a compressed area, or a null array when the area does not
// hold a block that decompresses; `tooBig` tells a block that announces
// more than the text taken from the area may hold.
QByteArray decompressedText(const char* area, bool& tooBig)
{
    tooBig = false;
    if (!startsWith(area, COMPRESSED_HEADER))
        return QByteArray();
    qsizetype pos = length(COMPRESSED_HEADER);
    while (pos < AREA && area[pos] == ' ')
        ++pos;
    qsizetype size = 0;
    const qsizetype digits = pos;
    while (pos < AREA && area[pos] >= '0' && area[pos] <= '9' && size < AREA)
        size = size * 10 + (area[pos++] - '0');
    if (pos == digits || size >= AREA)
        return QByteArray();

    const char* gt = static_cast<const char*>(std::memchr(area, '>', size_t(AREA)));
    if (!gt)
        return QByteArray();
    const qsizetype start = gt - area + 1;
    if (size > AREA - start)
        return QByteArray();
    const quint64 limit = std::min<quint64>(quint64(storedTextLimit()), quint64(size) * ZLIB_MAX_RATIO);
    // The block's frame announces the length it expands to; one that no
    // block of its size can reach, or whose stream does not begin as a zlib
    // stream does, is damaged, not too big.
    const auto* b = reinterpret_cast<const uint8_t*>(area + start);
    const quint64 announced = cfgfile::announcedLength(area + start, size);
    tooBig = size >= 6 && announced > quint64(storedTextLimit()) && announced <= quint64(size) * ZLIB_MAX_RATIO
             && (b[4] & 0x0F) == 8 && (b[4] << 8 | b[5]) % 31 == 0;
    // A zero byte inside stands for a blank, as in every text from outside:
    // it does not end the text.
    QByteArray text = cfgfile::inflateBlock(area + start, size, uint32_t(limit));
    return text.isEmpty() ? QByteArray() : text;
}

} // namespace

qint64 storedTextLimit()
{
    return storedTextBytes.load();
}

void setStoredTextLimit(qint64 bytes)
{
    storedTextBytes.store(bytes);
}

bool kv310_controller_class::storeProjectDescription(QString* why, blankedZeros* blanked)
{
    QString xml;
    writeProjectXml(xml, blanked);
    // Every size below counts bytes: a Polish letter takes two.
    const QByteArray text = xml.toUtf8();
    char* area = reinterpret_cast<char*>(configImage + img::projectArea);

    // What the area's reader would not take whole is stored as a text too
    // big for the area is: in part, as far as the reader takes it, and the
    // user is told which bound it passes. The show itself is sent all the
    // same.
    const QString limit = text.size() > storedTextLimit() ? storedTextLimitInWords() : projectLimitPassed(xml);
    if (limit.isEmpty()) {
        if (text.size() <= AREA) {
            std::memcpy(area, text.constData(), size_t(text.size()));
            // The reader stops at the zero byte, not at what the area held before.
            if (text.size() < AREA)
                area[text.size()] = '\0';
            return true;
        }
        const QByteArray block = cfgfile::compressBlock(text.constData(), text.size());
        const QByteArray header = COMPRESSED_HEADER + QByteArray::number(block.size()) + " >";
        if (!block.isEmpty() && header.size() + block.size() + CLOSING_ROOM <= AREA) {
            char* p = area;
            std::memcpy(p, header.constData(), size_t(header.size()));
            p += header.size();
            std::memcpy(p, block.constData(), size_t(block.size()));
            p += block.size();
            std::memcpy(p, COMPRESSED_END, size_t(length(COMPRESSED_END)));
            return true;
        }
    }

    if (why)
        *why = limit.isEmpty() ? sizeReason() : readerReason(limit);
    std::memcpy(area, PARTIAL_HEADER, size_t(length(PARTIAL_HEADER)));
    const qsizetype room = AREA - length(PARTIAL_HEADER);
    // The beginning holds no more entries than the reader takes: it ends on
    // the line before the one that would pass them (a zero byte then ends it).
    qsizetype kept = std::min(text.size(), room);
    const qsizetype lines = linesWithinEntries(QStringView(xml).left(room), xmlEntryLimit());
    if (lines < std::min(xml.size(), room))
        kept = std::min(kept, QStringView(xml).left(lines).toUtf8().size());
    std::memcpy(area + length(PARTIAL_HEADER), text.constData(), size_t(kept));
    if (kept < room)
        area[length(PARTIAL_HEADER) + kept] = '\0';
    return false;
}

projectTaken kv310_controller_class::loadStoredProjectDescription(QString* why)
{
    const char* area = reinterpret_cast<const char*>(configImage + img::projectArea);

    QString text;
    // A text that runs to the end of the area was cut there.
    bool toTheEnd = false;
    if (startsWith(area, COMPRESSED_MARK)) {
        bool tooBig = false;
        const QByteArray bytes = decompressedText(area, tooBig);
        if (bytes.isNull()) {
            if (why)
                *why = notExpandedReason(tooBig);
            return projectTaken::incomplete;
        }
        text = utf8OrLatin1(bytes);
    } else {
        // A text that runs to the end of the area (the partial form) was
        // cut there, maybe inside a letter.
        const char* zero = static_cast<const char*>(std::memchr(area, '\0', size_t(AREA)));
        toTheEnd = !zero;
        text = utf8OrLatin1(QByteArrayView(area, zero ? zero - area : AREA), toTheEnd);
    }

    // A text stored in part was cut on purpose: what stands whole before
    // the cut is taken, as from a file cut short.
    const bool partial = startsWith(area, PARTIAL_MARK);
    if (partial)
        text.remove(0, length(PARTIAL_MARK));
    parsedProject parsed = parseProjectText(std::move(text));
    // An area that holds no text (erased, or never written by this program)
    // has no descriptions to miss.
    if (!parsed.root && !parsed.tooManyEntries && !partial)
        return projectTaken::whole;
    QString reason;
    projectTaken taken = takeProjectText(parsed, partial, projectSource::controller(), &reason);
    // Something else than a project stands in the area.
    if (taken == projectTaken::whole && !parsed.hasProject) {
        taken = projectTaken::incomplete;
        if (!partial)
            reason = kv310_controller_class::tr("The project area of the controller holds no project description!");
    }
    // A text stored in part that did not pass a bound here was cut: by the
    // end of the area, or, ended before it, where the entries the reader
    // takes end.
    if (partial && taken != projectTaken::whole && reason.isEmpty())
        reason = toTheEnd ? storedInPartReason() : tooBigToRead(entriesLimit());
    if (why)
        *why = reason;
    return taken;
}
