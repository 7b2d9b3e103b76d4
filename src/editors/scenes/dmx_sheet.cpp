#include "editors/scenes/dmx_sheet.h"

#include "editors/scenes/sheet_fields.h"
#include "model/config_image.h"

#include <QByteArray>
#include <QDebug>
#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr int CHANNELS = img::CHANNELS;
constexpr uint16_t NO_NUMBER = 0xFFFF;
constexpr uint16_t INFINITE = 0xFFFF;
constexpr uint16_t ONE_SECOND = 10;

constexpr qint64 READ_CHUNK = 64 * 1024;
constexpr qsizetype WRITE_CHUNK = 256 * 1024;
// What the reader keeps of a row name, of a number and of a description:
// no name it knows and no number it takes is longer, a row name it does not
// know is shown by its first 40 characters, and a description of this
// program holds at most 100 characters. Bytes beyond are passed over, so
// that a hostile cell costs no memory.
constexpr int NAME_SHOWN = 40;
constexpr size_t NAME_CAP = 4 * NAME_SHOWN;
constexpr size_t NUMBER_CAP = 64;
constexpr size_t DESCRIPTION_CAP = size_t(dmxSheet::descriptionBytes);

// A mask sheet's header alone, without a line end, is no sheet.
const char BARE_HEADER[] = "Kvotera DMX sheet";
constexpr size_t BARE_HEADER_LENGTH = sizeof BARE_HEADER - 1;

// A decimal integer with an optional sign and blanks around it. Values
// saturate far beyond every field's range, where the clamps take them.
bool parseInteger(const char* p, size_t n, qint64& value)
{
    size_t i = 0;
    while (i < n && (p[i] == ' ' || p[i] == '\t'))
        ++i;
    while (n > i && (p[n - 1] == ' ' || p[n - 1] == '\t'))
        --n;
    bool negative = false;
    if (i < n && (p[i] == '+' || p[i] == '-')) {
        negative = p[i] == '-';
        ++i;
    }
    if (i == n)
        return false;
    qint64 v = 0;
    for (; i < n; ++i) {
        const unsigned digit = unsigned(static_cast<unsigned char>(p[i])) - unsigned('0');
        if (digit > 9)
            return false;
        if (v < 1000000000)
            v = v * 10 + digit;
    }
    value = negative ? -v : v;
    return true;
}

// ---- Writing --------------------------------------------------------------------

void appendNumber(QByteArray& out, int v)
{
    char text[12];
    char* const end = text + sizeof text;
    char* p = end;
    unsigned u = v < 0 ? unsigned(-qint64(v)) : unsigned(v);
    do {
        *--p = char('0' + u % 10);
        u /= 10;
    } while (u);
    if (v < 0)
        *--p = '-';
    out.append(p, end - p);
}

// ";0" to ";255", made once: the channel rows are nearly the whole sheet.
struct levelCells {
    char text[256][4];
    uint8_t length[256];
    levelCells()
    {
        for (int v = 0; v < 256; ++v) {
            QByteArray cell(";");
            appendNumber(cell, v);
            std::memcpy(text[v], cell.constData(), size_t(cell.size()));
            length[v] = uint8_t(cell.size());
        }
    }
};

// A separator in a description would shift every later column and a line
// break would end the row, so they are written as what cannot: a "," for a
// ";", a blank for a line break (LF, CR LF or a lone CR) and, as the reader
// takes it, for a zero character. A description that begins with a quote
// would be taken for a quoted cell by every spreadsheet: it alone is written
// quoted, its quotes doubled.
struct descriptionCellText {
    QByteArray cell;           // as written
    qsizetype keptBytes = 0;   // what the reader keeps of it: the text inside the quotes
    bool changed = false;      // it held what a sheet cannot carry, now written as said above
    bool unencodable = false;  // the system's encoding has no bytes for some of its characters
};

// Whether the text is all ASCII, as nearly every description is.
bool asciiOnly(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

descriptionCellText descriptionCell(const QString& description)
{
    static const QString special = QStringLiteral(";\r\n") + QChar(u'\0');
    bool plain = true;
    for (const QChar c : description)
        if (special.contains(c)) {
            plain = false;
            break;
        }
    QString text = description;
    if (!plain) {
        text.replace(QLatin1String("\r\n"), QLatin1String(" "));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        text.replace(QChar(u'\0'), QLatin1Char(' '));
        text.replace(QLatin1Char(';'), QLatin1Char(','));
    }
    const bool quoted = text.startsWith(QLatin1Char('"'));
    const qsizetype quotes = quoted ? text.count(QLatin1Char('"')) : 0;
    if (quoted) {
        text.replace(QLatin1String("\""), QLatin1String("\"\""));
        text = QLatin1Char('"') + text + QLatin1Char('"');
    }
    QByteArray cell = text.toLocal8Bit();
    const qsizetype kept = quoted ? cell.size() - 2 - quotes : cell.size();
    // What the encoding could not hold comes back as something else.
    const bool unencodable = !asciiOnly(text) && QString::fromLocal8Bit(cell) != text;
    return {std::move(cell), kept, !plain, unencodable};
}

// ---- Reading --------------------------------------------------------------------

const unsigned char BYTE_ORDER_MARK[] = {0xEF, 0xBB, 0xBF};

// How the texts of a sheet are taken, chosen once its last byte is known.
enum class sheetText { UTF8, WINDOWS_1250, LOCAL };

// Whether bytes taken as they come are UTF-8 (no overlong forms, no
// surrogates, nothing beyond U+10FFFF), in constant memory.
class utf8Check {
public:
    void take(const char* p, size_t n)
    {
        const auto* s = reinterpret_cast<const unsigned char*>(p);
        size_t i = 0;
        while (i < n && !broken) {
            if (need == 0) {
                // Nearly all of a sheet is ASCII: eight bytes at a time.
                uint64_t eight = 0;
                while (i + 8 <= n && (std::memcpy(&eight, s + i, 8), (eight & 0x8080808080808080ull) == 0))
                    i += 8;
                if (i == n)
                    break;
                const unsigned b = s[i++];
                lo = 0x80;
                hi = 0xBF;
                if (b < 0x80) {
                    continue;
                } else if (b >= 0xC2 && b <= 0xDF) {
                    need = 1;
                } else if (b >= 0xE0 && b <= 0xEF) {
                    need = 2;
                    lo = b == 0xE0 ? 0xA0 : 0x80;  // no overlong form
                    hi = b == 0xED ? 0x9F : 0xBF;  // no surrogate
                } else if (b >= 0xF0 && b <= 0xF4) {
                    need = 3;
                    lo = b == 0xF0 ? 0x90 : 0x80;
                    hi = b == 0xF4 ? 0x8F : 0xBF;  // nothing beyond U+10FFFF
                } else {
                    broken = true;
                }
            } else {
                const unsigned b = s[i++];
                if (b < lo || b > hi) {
                    broken = true;
                } else {
                    --need;
                    lo = 0x80;
                    hi = 0xBF;
                }
            }
        }
    }

    // At the end of the input.
    bool valid() const { return !broken && need == 0; }

private:
    unsigned need = 0;  // continuation bytes still to come
    unsigned lo = 0x80, hi = 0xBF;  // the range of the next one
    bool broken = false;
};

// Windows-1250, the code page a spreadsheet on a Polish Windows saves in:
// the characters of bytes 0x80..0xFF, those the code page leaves undefined
// taken as the control of their own value, as Windows and browsers take
// them. Qt decodes it only where it is built with ICU.
const char16_t WINDOWS_1250[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 0x98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // 0xA8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // 0xB8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // 0xC8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // 0xD8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // 0xE8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // 0xF8
};

QString fromWindows1250(const char* p, size_t n)
{
    QString text(qsizetype(n), Qt::Uninitialized);
    QChar* out = text.data();
    for (size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(p[i]);
        out[i] = b < 0x80 ? QChar(char16_t(b)) : QChar(WINDOWS_1250[b - 0x80]);
    }
    return text;
}

bool blanksOnly(const char* text, size_t n)
{
    return std::all_of(text, text + n, [](char c) { return c == ' ' || c == '\t'; });
}

// A description cut at the cap ends whole characters (UTF-8): the bytes
// of them.
size_t wholeCharacters(const char* text, size_t n)
{
    size_t start = n;
    while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80)
        --start;
    if (start == 0)
        return n;
    const unsigned lead = static_cast<unsigned char>(text[start - 1]);
    if (lead < 0xC0)
        return n;
    const size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    return n - (start - 1) < need ? start - 1 : n;
}

// A text of the sheet as the encoding chosen reads it. A zero character,
// which the show's files cannot keep, becomes a blank.
QString decodeText(const std::string& bytes, sheetText encoding, bool cut, bool* hadZero = nullptr)
{
    QString text;
    switch (encoding) {
    case sheetText::UTF8:
        text = QString::fromUtf8(bytes.data(),
                                 qsizetype(cut ? wholeCharacters(bytes.data(), bytes.size()) : bytes.size()));
        break;
    case sheetText::WINDOWS_1250:
        text = fromWindows1250(bytes.data(), bytes.size());
        break;
    case sheetText::LOCAL:
        text = QString::fromLocal8Bit(bytes.data(), qsizetype(bytes.size()));
        // A cut within a character of a code page of several bytes.
        if (cut && text.endsWith(QChar(QChar::ReplacementCharacter)))
            text.chop(1);
        break;
    }
    if (text.contains(QChar(u'\0'))) {
        text.replace(QChar(u'\0'), QLatin1Char(' '));
        if (hadZero)
            *hadZero = true;
    }
    return text;
}

// At most n characters of a text, a surrogate pair counting as one.
QString firstCharacters(QString text, int n)
{
    qsizetype end = 0;
    for (int chars = 0; end < text.size() && chars < n; ++chars)
        end += text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate() ? 2 : 1;
    text.truncate(end);
    return text;
}

// Takes the fields of a sheet's lines and fills the columns of the cells it
// understands; a column is made by the first valid cell that reaches it.
class sheetRows : public sheetFieldSink {
public:
    explicit sheetRows(const dmxSheetKind& kind)
        : kind(kind)
    {
        found.resize(size_t(kind.records));
    }

    sheetRowShape shapeOf(const char* name, size_t n, bool cut) const override
    {
        const rowMeaning r = recognise(name, n, cut);
        if (r.row == ROW_IGNORED)
            return {};
        return {kind.records, r.row == ROW_DESCRIPTION ? DESCRIPTION_CAP : NUMBER_CAP};
    }

    void rowName(const char* name, size_t n, bool cut, bool alone) override
    {
        if (alone && n == 0 && !cut)
            return;  // an empty line
        current = recognise(name, n, cut);
        currentName.assign(name, n);
        if (current.row == ROW_IGNORED)
            notUnderstood(currentName, cut);
        if (alone)
            cell(0, "", 0, false);  // a row name alone: a row with one empty cell
    }

    void cell(int k, const char* text, size_t n, bool cut) override
    {
        if (current.row == ROW_IGNORED || k >= kind.records)
            return;
        if (current.row == ROW_DESCRIPTION) {
            if (!found[size_t(k)] && n == 0)
                return;
            // Kept as bytes until the whole sheet tells its encoding.
            dmx_sheet_row& c = column(k);
            if (descriptionBytes.size() <= size_t(k))
                descriptionBytes.resize(size_t(k) + 1);
            descriptionBytes[size_t(k)].assign(text, n);
            c.descriptionCut = cut;
            return;
        }
        qint64 v = 0;
        if (cut || !parseInteger(text, n, v)) {
            if (cut || !blanksOnly(text, n))
                cannotRead(k);
            return;
        }
        dmx_sheet_row& c = column(k);
        switch (current.row) {
        case ROW_NUMBER:
            c.number = uint16_t(std::clamp<qint64>(v, 0, kind.records));
            break;
        case ROW_FADE_UP:
            c.fadeUp = uint16_t(std::clamp<qint64>(v, 0, 0xFFFF));
            break;
        case ROW_DURATION:
            c.duration = v < 0 || v > 0xFFFF ? INFINITE : uint16_t(v);
            break;
        case ROW_FADE_DOWN:
            c.fadeDown = uint16_t(std::clamp<qint64>(v, 0, 0xFFFF));
            break;
        case ROW_CHANNEL:
            c.channels[size_t(current.channel)] = uint8_t(std::clamp<qint64>(v, 0, 255));
            break;
        default:
            break;
        }
    }

    void lineEnd() override
    {
        current = rowMeaning{};
        currentName.clear();
    }

    void quoteReadAsWritten(const char* row, size_t n, int field) override
    {
        if (findings.quotesReadAsWritten++ == 0) {
            quoteRowBytes.assign(row, n);
            findings.quoteColumn = field;
        }
    }

    // The texts, once the encoding is chosen.
    void decode(sheetText encoding)
    {
        for (size_t k = 0; k < descriptionBytes.size(); ++k)
            if (found[k])
                found[k]->description =
                    decodeText(descriptionBytes[k], encoding, found[k]->descriptionCut, &found[k]->descriptionZero);
        if (findings.rowsNotUnderstood > 0)
            findings.firstRowNotUnderstood = firstCharacters(decodeText(notUnderstoodBytes, encoding, true), NAME_SHOWN);
        if (findings.quotesReadAsWritten > 0)
            findings.quoteRow = firstCharacters(decodeText(quoteRowBytes, encoding, true), NAME_SHOWN);
    }

    dmxSheetColumns found;  // by cell index; null where no valid cell came
    dmxSheetFindings findings;

private:
    enum rowKind { ROW_IGNORED, ROW_NUMBER, ROW_FADE_UP, ROW_DURATION, ROW_FADE_DOWN, ROW_CHANNEL, ROW_DESCRIPTION };

    struct rowMeaning {
        rowKind row = ROW_IGNORED;
        int channel = 0;
    };

    // Row names are taken exactly: "RiseTime " or "c2" is no row of the page.
    rowMeaning recognise(const char* text, size_t length, bool cut) const
    {
        rowMeaning r;
        if (cut)
            return r;
        const std::string_view name(text, length);
        if (name == kind.numberRow)
            r.row = ROW_NUMBER;
        else if (name == "RiseTime")
            r.row = ROW_FADE_UP;
        else if (name == "LastTime")
            r.row = ROW_DURATION;
        else if (name == "FallTime")
            r.row = ROW_FADE_DOWN;
        else if (name == "desc")
            r.row = ROW_DESCRIPTION;
        qint64 n = 0;
        if (r.row == ROW_IGNORED && !name.empty() && name[0] == 'C' && parseInteger(text + 1, length - 1, n)
            && n >= 1 && n <= CHANNELS) {
            r.row = ROW_CHANNEL;
            r.channel = int(n - 1);
        }
        return r;
    }

    // A row the page has no use for: the values it holds reach no record, so
    // the user hears of it beside the debug output.
    void notUnderstood(const std::string& name, bool cut)
    {
        if (findings.rowsNotUnderstood++ == 0)
            notUnderstoodBytes = name;
        if (!name.empty() && name[0] == 'C') {
            qint64 n = 0;
            if (cut || !parseInteger(name.data() + 1, name.size() - 1, n))
                n = 0;
            qDebug() << kind.badChannelText << n;
            return;
        }
        qDebug() << QString::fromLatin1(name.data(), qsizetype(name.size())) << ": niezinterpretowany!";
    }

    dmx_sheet_row& column(int k)
    {
        std::unique_ptr<dmx_sheet_row>& c = found[size_t(k)];
        if (!c)
            c = std::make_unique<dmx_sheet_row>();
        return *c;
    }

    void cannotRead(int k)
    {
        if (findings.unreadCells++ == 0) {
            findings.unreadRow = QString::fromLatin1(currentName.data(), qsizetype(currentName.size()));
            findings.unreadColumn = k + 1;
        }
    }

    const dmxSheetKind& kind;
    rowMeaning current;        // the row being read
    std::string currentName;   // its name as the sheet gives it
    std::vector<std::string> descriptionBytes;  // by cell index, as the sheet gives them
    std::string notUnderstoodBytes;             // the first such row's name
    std::string quoteRowBytes;                  // the row of the first quote read as written
};

// The first line is the header, whatever it holds; the lines after it go
// through the field splitter to the rows. Every byte but a leading
// byte-order mark counts in whether the sheet is UTF-8.
class sheetReader {
public:
    explicit sheetReader(const dmxSheetKind& kind)
        : rows(kind)
        , fields(rows, NAME_CAP, DESCRIPTION_CAP)
    {
    }

    void take(const char* p, qsizetype n)
    {
        if (!markPassed) {
            while (n > 0 && markSeen < sizeof BYTE_ORDER_MARK
                   && static_cast<unsigned char>(*p) == BYTE_ORDER_MARK[markSeen]) {
                ++markSeen;
                ++p;
                --n;
            }
            if (markSeen < sizeof BYTE_ORDER_MARK && n == 0)
                return;  // all a mark so far
            markPassed = true;
            hadMark = markSeen == sizeof BYTE_ORDER_MARK;
            if (!hadMark)
                takeText(reinterpret_cast<const char*>(BYTE_ORDER_MARK), qsizetype(markSeen));
        }
        takeText(p, n);
    }

    // After the last byte.
    void inputEnded()
    {
        if (!markPassed) {
            markPassed = true;
            takeText(reinterpret_cast<const char*>(BYTE_ORDER_MARK), qsizetype(markSeen));
        }
    }

    void end()
    {
        if (firstLineEnded)
            fields.end();
    }

    sheetText encoding(bool localIsUtf8) const
    {
        if (localIsUtf8)
            return utf8.valid() ? sheetText::UTF8 : sheetText::WINDOWS_1250;
        return hadMark && utf8.valid() ? sheetText::UTF8 : sheetText::LOCAL;
    }

    bool anythingRead() const { return firstLineEnded || firstLineLength > 0; }
    bool onlyBareHeader() const
    {
        return !firstLineEnded && firstLineLength == BARE_HEADER_LENGTH
            && firstLine.compare(0, std::string::npos, BARE_HEADER) == 0;
    }

    sheetRows rows;

private:
    void takeText(const char* p, qsizetype n)
    {
        utf8.take(p, size_t(n));
        if (!firstLineEnded) {
            const char* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(n)));
            const qsizetype part = lf ? lf - p : n;
            if (firstLineLength < BARE_HEADER_LENGTH + 1)
                firstLine.append(p, size_t(qMin<qsizetype>(part, qsizetype(BARE_HEADER_LENGTH + 1))));
            firstLineLength += size_t(part);
            if (!lf)
                return;
            firstLineEnded = true;
            p += part + 1;
            n -= part + 1;
        }
        fields.take(p, size_t(n));
    }

    sheetFields fields;
    utf8Check utf8;
    size_t markSeen = 0;       // leading bytes that begin a byte-order mark
    bool markPassed = false;   // the bytes tell whether one leads
    bool hadMark = false;
    bool firstLineEnded = false;
    size_t firstLineLength = 0;
    std::string firstLine;  // its first bytes, enough to know the bare header
};

}  // namespace

// ---- Kinds -----------------------------------------------------------------------

const dmxSheetKind& dmxSheetKind::scenes()
{
    static const dmxSheetKind kind{"KVO DMX sheet",   "scene",          true, img::SCENES, img::sceneChannels,
                                   img::sceneTimes, "Invalid value:", true};
    return kind;
}

const dmxSheetKind& dmxSheetKind::masks()
{
    static const dmxSheetKind kind{"Kvotera DMX sheet", "mask",          false, img::MASKS, img::maskChannels,
                                   img::maskTimes,      "Invalid value :", false};
    return kind;
}

bool sheetRowLess(const dmx_sheet_row* a, const dmx_sheet_row* b)
{
    return a->number < b->number;
}

// ---- Writing ---------------------------------------------------------------------

bool dmxSheet::write(QIODevice& out, const dmxSheetKind& kind, const uint8_t* image, const QString* descriptions,
                     int first, int last, writeReport* report, qint64 maxBytes)
{
    writeReport found;
    if (!report)
        report = &found;
    *report = writeReport();
    if (first < 0 || last >= kind.records || last < first)
        return false;
    static const levelCells levels;
    const int count = last - first + 1;
    QByteArray buffer;
    buffer.reserve(WRITE_CHUNK + 4 * 1024 + 4 * count);
    bool ok = true;
    qint64 flushed = 0;
    const auto flush = [&](bool always) {
        if (!ok || (!always && buffer.size() < WRITE_CHUNK))
            return;
        // Beyond what the reader takes nothing more is written.
        if (maxBytes >= 0 && flushed + buffer.size() > maxBytes) {
            report->tooBig = true;
            ok = false;
            return;
        }
        if (!buffer.isEmpty() && out.write(buffer) != buffer.size())
            ok = false;
        flushed += buffer.size();
        buffer.resize(0);
    };

    buffer.append(kind.header).append('\n');
    buffer.append(kind.numberRow);
    for (int r = first; r <= last; ++r) {
        buffer.append(';');
        appendNumber(buffer, r + 1);
    }
    buffer.append('\n');

    const auto timeRow = [&](const char* name, uint32_t field, bool infiniteAsMinusOne) {
        buffer.append(name);
        for (int r = first; r <= last; ++r) {
            const uint16_t code = img::getU16(image, kind.times + 8u * uint32_t(r) + field);
            buffer.append(';');
            appendNumber(buffer, infiniteAsMinusOne && code == INFINITE ? -1 : int(code));
        }
        buffer.append('\n');
    };
    timeRow("RiseTime", 0, false);
    if (kind.durationRow)
        timeRow("LastTime", 2, true);
    timeRow("FallTime", 4, false);

    const uint8_t* record0 = image + kind.channels;
    for (int ch = 0; ch < CHANNELS && ok; ++ch) {
        buffer.append('C');
        appendNumber(buffer, ch + 1);
        const uint8_t* level = record0 + size_t(CHANNELS) * size_t(first) + size_t(ch);
        for (int r = 0; r < count; ++r, level += CHANNELS)
            buffer.append(levels.text[*level], levels.length[*level]);
        buffer.append('\n');
        flush(false);
    }

    buffer.append("desc");
    for (int r = first; r <= last && ok; ++r) {
        buffer.append(';');
        const descriptionCellText cell = descriptionCell(descriptions[r]);
        buffer.append(cell.cell);
        if (cell.keptBytes > descriptionBytes)
            ++report->descriptionsCut;
        if (cell.changed)
            ++report->descriptionsChanged;
        if (cell.unencodable)
            ++report->descriptionsUnencodable;
        flush(false);
    }
    buffer.append('\n');
    flush(true);
    return ok;
}

// ---- Reading ---------------------------------------------------------------------

bool dmxSheet::localEncodingIsUtf8()
{
    static const bool utf8 = QString::fromLocal8Bit("\xC5\xBB\xC3\xB3") == QStringView(u"\u017B\u00F3");
    return utf8;
}

dmxSheet::readStatus dmxSheet::read(QIODevice& in, const dmxSheetKind& kind, dmxSheetColumns& columns,
                                    dmxSheetFindings* findings, bool localIsUtf8)
{
    sheetReader reader(kind);
    QByteArray chunk(READ_CHUNK, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(chunk.data(), READ_CHUNK);
        if (n <= 0)
            break;
        reader.take(chunk.constData(), qsizetype(n));
    }
    reader.inputEnded();
    if (!reader.anythingRead() || reader.onlyBareHeader())
        return READ_INVALID;
    reader.end();
    const sheetText encoding = reader.encoding(localIsUtf8);
    reader.rows.decode(encoding);
    reader.rows.findings.windows1250 = encoding == sheetText::WINDOWS_1250;
    if (findings)
        *findings = reader.rows.findings;

    columns.clear();
    std::vector<bool> used(size_t(kind.records) + 1);
    for (const auto& c : reader.rows.found)
        if (c && c->number != NO_NUMBER)
            used[c->number] = true;
    // Columns without a number take the free numbers from 1 up, in sheet
    // order, as the sheet's own numbers count from 1: a column inserted
    // without one moves no other column. The numbers 1..records always
    // leave one for each column the reader keeps.
    int next = 1;
    for (auto& c : reader.rows.found) {
        if (!c)
            continue;
        if (c->number == NO_NUMBER) {
            while (next <= kind.records && used[size_t(next)])
                ++next;
            if (next > kind.records)
                continue;
            c->number = uint16_t(next);
            used[size_t(next)] = true;
        }
        columns.push_back(std::move(c));
    }
    if (columns.empty())
        return READ_EMPTY;
    std::stable_sort(columns.begin(), columns.end(),
                     [](const auto& a, const auto& b) { return sheetRowLess(a.get(), b.get()); });
    return READ_OK;
}

// ---- Storing ---------------------------------------------------------------------

dmxSheet::storeResult dmxSheet::store(const dmxSheetColumns& columns, const dmxSheetKind& kind, uint8_t* image,
                                      QString* descriptions, int from, int to, int shift)
{
    storeResult result;
    const auto stored = [&](const dmx_sheet_row& c) { return c.number >= from && c.number <= to; };
    const auto target = [shift](const dmx_sheet_row& c) { return qint64(c.number) + shift - 1; };
    // A column that cannot be stored where the user asked would be lost
    // without a word: then the table is left as it is.
    for (const auto& c : columns)
        if (stored(*c) && (target(*c) < 0 || target(*c) >= kind.records)) {
            result.outside = c->number;
            return result;
        }
    // Columns of one number reach one record: the one furthest right in the
    // sheet, the last of them in the sorted order, is the one kept.
    for (size_t i = 0; i < columns.size(); ++i) {
        const dmx_sheet_row& c = *columns[i];
        if (!stored(c))
            continue;
        if (i + 1 < columns.size() && columns[i + 1]->number == c.number) {
            ++result.replaced;
            continue;
        }
        const uint32_t at = uint32_t(target(c));
        fadeTimes times = fadeTimes::read(image + kind.times + 8u * at);
        times.fadeUp = c.fadeUp;
        times.duration = c.duration;
        times.fadeDown = c.fadeDown;
        if (kind.timesNeverAllZero && times.fadeUp == 0 && times.duration == 0 && times.fadeDown == 0) {
            times.duration = ONE_SECOND;
            ++result.timesRepaired;
        }
        times.write(image + kind.times + 8u * at);
        std::memcpy(image + kind.channels + uint32_t(CHANNELS) * at, c.channels.data(), size_t(CHANNELS));
        descriptions[at] = c.description;
        if (c.descriptionCut)
            ++result.descriptionsCut;
        if (c.descriptionZero)
            ++result.descriptionsZero;
        ++result.stored;
    }
    return result;
}
