#include "xml/xml_writer.h"

#include <QTextStream>

#include <algorithm>
#include <limits>

#include <iterator>

namespace {

const QString rootName = QStringLiteral("@root");

void writeIndent(QTextStream& out, int level)
{
    static const QString blanks(64, u' ');
    while (level > 0) {
        const int n = qMin(level, int(blanks.size()));
        out << QStringView(blanks).left(n);
        level -= n;
    }
}

void writeOpening(QTextStream& out, const QString& name, const xml_list<xml_attr>& attrs)
{
    out << QLatin1Char('<') << QStringView(name).trimmed();
    for (const xml_attr& a : attrs)
        out << QLatin1Char(' ') << a;
}

void writeNode(QTextStream& out, const xml_node& node)
{
    const bool isRoot = node.name == rootName;
    const bool empty = node.comment.isEmpty() && node.elements.isEmpty() && node.nodes.isEmpty();
    if (!isRoot) {
        writeIndent(out, node.level);
        writeOpening(out, node.name, node.attrs);
        out << (empty ? QLatin1String("/>\n") : QLatin1String(">\n"));
    }
    if (empty)
        return;
    if (!node.comment.isEmpty()) {
        writeIndent(out, node.level);
        out << QLatin1String(" <!-- ") << node.comment << QLatin1String(" -->\n");
    }
    for (const xml_element& e : node.elements)
        out << e;
    for (const xml_node& n : node.nodes)
        writeNode(out, n);
    if (!isRoot) {
        writeIndent(out, node.level);
        out << QLatin1String("</") << QStringView(node.name).trimmed() << QLatin1String(">\n");
    }
}

}  // namespace

QTextStream& operator<<(QTextStream& out, const xml_attr& attr)
{
    if (attr.name.isEmpty() && attr.value.isEmpty())
        return out;
    out << QStringView(attr.name).trimmed() << QLatin1String("=\"") << attr.value << QLatin1Char('"');
    return out;
}

QTextStream& operator<<(QTextStream& out, const xml_element& element)
{
    writeIndent(out, element.level);
    writeOpening(out, element.name, element.attrs);
    if (element.value.isEmpty()) {
        out << QLatin1String("/>\n");
    } else {
        out << QLatin1Char('>') << element.value << QLatin1String("</") << QStringView(element.name).trimmed()
            << QLatin1String(">\n");
    }
    return out;
}

QTextStream& operator<<(QTextStream& out, const xml_node& node)
{
    writeNode(out, node);
    return out;
}

namespace {

// What a free text cannot hold as it is, and its written form. Line breaks
// are references so that the text stays on its line: the reader would join
// the lines of a value with "\r\n" and drop a leading line break. The quote
// is written so only where the text is an attribute's value.
struct escapeEntry {
    char16_t c;
    QLatin1String written;
};
constexpr escapeEntry ESCAPES[] = {
    {u'&', QLatin1String("&&")},     {u'<', QLatin1String("&lt;")},  {u'>', QLatin1String("&gt;")},
    {u'\n', QLatin1String("&#10;")}, {u'\r', QLatin1String("&#13;")}, {u'"', QLatin1String("&quot;")},
};
constexpr int TEXT_ESCAPES = 5;
// A zero character is written as a blank, and never read back as one: the
// controller's project area ends its text at a zero byte, so one zero in one
// description would cost every text after it.
constexpr escapeEntry ZERO = {u'\0', QLatin1String(" ")};

// The characters of the first `entries` escapes, and the zero unless it
// is kept, as bits of their codes (all below 64): most characters are told
// apart by one test.
constexpr quint64 escapeMask(int entries, bool zero)
{
    quint64 mask = zero ? 1 : 0;
    for (int i = 0; i < entries; ++i)
        mask |= quint64(1) << ESCAPES[i].c;
    return mask;
}

// What is escaped, and how: the first `entries` escapes of ESCAPES, the
// characters of `mask`.
struct escapeSet {
    int entries;
    quint64 mask;
};
constexpr escapeSet TEXT = {TEXT_ESCAPES, escapeMask(TEXT_ESCAPES, true)};
constexpr escapeSet ATTRIBUTE = {int(std::size(ESCAPES)), escapeMask(int(std::size(ESCAPES)), true)};
constexpr escapeSet TEXT_KEEPING_ZEROS = {TEXT_ESCAPES, escapeMask(TEXT_ESCAPES, false)};

const escapeEntry* escapeOf(char16_t c, const escapeSet& set)
{
    if (c >= 64 || !((set.mask >> c) & 1))
        return nullptr;
    if (c == ZERO.c)
        return &ZERO;
    for (int i = 0; i < set.entries; ++i)
        if (ESCAPES[i].c == c)
            return &ESCAPES[i];
    return nullptr;
}

QString escaped(const QString& text, const escapeSet& set, blankedZeros* blanked)
{
    // Most texts hold nothing to escape: they are returned as they are,
    // shared rather than copied; the others are copied in runs, and only
    // they can hold a zero to count.
    const QStringView in(text);
    qsizetype i = 0;
    while (i < in.size() && !escapeOf(in[i].unicode(), set))
        ++i;
    if (i == in.size())
        return text;
    QString result;
    result.reserve(text.size() + text.size() / 8 + 8);
    qsizetype from = 0;
    qsizetype zeros = 0;
    for (; i < in.size(); ++i) {
        const escapeEntry* e = escapeOf(in[i].unicode(), set);
        if (!e)
            continue;
        result += in.mid(from, i - from);
        result += e->written;
        from = i + 1;
        if (e == &ZERO)
            ++zeros;
    }
    result += in.mid(from);
    if (blanked && zeros > 0) {
        ++blanked->texts;
        blanked->characters += zeros;
    }
    return result;
}

QString unescaped(const QString& text, int entries)
{
    const QStringView in(text);
    qsizetype i = in.indexOf(u'&');
    if (i < 0)
        return text;
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    while (i >= 0) {
        const QStringView rest = in.mid(i);
        const escapeEntry* found = nullptr;
        for (int e = 0; e < entries && !found; ++e)
            if (rest.startsWith(ESCAPES[e].written))
                found = &ESCAPES[e];
        if (!found) {
            // An "&" of no sequence stays as it is.
            i = in.indexOf(u'&', i + 1);
            continue;
        }
        result += in.mid(from, i - from);
        result += QChar(found->c);
        from = i + found->written.size();
        i = in.indexOf(u'&', from);
    }
    result += in.mid(from);
    return result;
}

} // namespace

QString escapeText(const QString& text, blankedZeros* blanked)
{
    return escaped(text, TEXT, blanked);
}

QString escapeAttribute(const QString& text, blankedZeros* blanked)
{
    return escaped(text, ATTRIBUTE, blanked);
}

QString escapeTextKeepingZeros(const QString& text)
{
    return escaped(text, TEXT_KEEPING_ZEROS, nullptr);
}

QString unescapeText(const QString& text)
{
    return unescaped(text, TEXT_ESCAPES);
}

QString unescapeAttribute(const QString& text)
{
    return unescaped(text, int(std::size(ESCAPES)));
}

qsizetype blankZeros(QString& text)
{
    qsizetype count = 0;
    for (qsizetype i = text.indexOf(QChar(u'\0')); i >= 0; i = text.indexOf(QChar(u'\0'), i + 1)) {
        text[i] = QLatin1Char(' ');
        ++count;
    }
    return count;
}

void blankZeroLines(QString& text, qsizetype from, blankedZeros& blanked)
{
    qsizetype lineEnd = -1;  // of the last line counted
    for (qsizetype i = text.indexOf(QChar(u'\0'), from); i >= 0; i = text.indexOf(QChar(u'\0'), i + 1)) {
        text[i] = QLatin1Char(' ');
        ++blanked.characters;
        if (i < lineEnd)
            continue;
        ++blanked.texts;
        lineEnd = text.indexOf(QLatin1Char('\n'), i);
        if (lineEnd < 0)
            lineEnd = text.size();
    }
}

namespace {

// Walks the tags of a text as the writers here write it: `tag` is called
// with the position of each tag's '<', the entries it makes (none for a
// closing tag, a comment or a declaration, one for an opening tag and one
// per attribute) and the change it makes to the levels open (+1 opening,
// -1 closing, 0 else); a false answer ends the walk.
template <typename Tag>
void walkTags(QStringView text, Tag tag)
{
    for (qsizetype lt = text.indexOf(u'<'); lt >= 0; lt = text.indexOf(u'<', lt + 1)) {
        const QChar next = lt + 1 < text.size() ? text[lt + 1] : QChar();
        if (next == u'/' || next == u'!' || next == u'?') {
            if (!tag(lt, 0, next == u'/' ? -1 : 0))
                return;
            continue;
        }
        // A tag ends at its first '>'; its attribute values hold no quote.
        const qsizetype gt = text.indexOf(u'>', lt);
        const QStringView inside = text.mid(lt, gt < 0 ? text.size() - lt : gt - lt);
        if (!tag(lt, 1 + (inside.count(u'"') + 1) / 2, inside.endsWith(u'/') ? 0 : 1) || gt < 0)
            return;
        lt = gt;
    }
}

} // namespace

qint64 writtenEntries(QStringView text)
{
    qint64 entries = 0;
    walkTags(text, [&entries](qsizetype, qint64 made, int) {
        entries += made;
        return true;
    });
    return entries;
}

int writtenDepth(QStringView text)
{
    qint64 open = 0;
    qint64 deepest = 0;
    walkTags(text, [&](qsizetype, qint64, int change) {
        // A comment is read as an entry of the level it stands in.
        deepest = std::max(deepest, change < 0 ? open : open + 1);
        open = std::max<qint64>(open + change, 0);
        return true;
    });
    return int(std::min<qint64>(deepest, std::numeric_limits<int>::max()));
}

qsizetype linesWithinEntries(QStringView text, qint64 limit)
{
    // A cut text may leave a mark at each level still open, and one for a
    // line it cuts in two.
    qint64 entries = 0;
    qint64 open = 0;
    qint64 deepest = 0;
    qsizetype lineStart = 0;
    qsizetype scanned = 0;  // line ends are looked for once, up to here
    qsizetype within = text.size();
    walkTags(text, [&](qsizetype lt, qint64 made, int change) {
        const qsizetype lf = text.mid(scanned, lt - scanned).lastIndexOf(u'\n');
        if (lf >= 0)
            lineStart = scanned + lf + 1;
        scanned = lt;
        entries += made;
        open = std::max<qint64>(open + change, 0);
        deepest = std::max(deepest, open);
        if (entries + deepest + 1 <= limit)
            return true;
        within = lineStart;
        return false;
    });
    return within;
}
