#include "editors/scenes/sheet_fields.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

enum eventKind : int { NAME, CELL, LINE_END, QUOTE_AS_WRITTEN };

// Events held back between two looks for what every reading agrees on, at
// the least: each look walks the events held since the last one.
constexpr uint64_t COMMON_STEP = 4096;

}  // namespace

struct sheetFields::heldEvent {
    int kind = LINE_END;
    int index = 0;
    bool cut = false;
    bool alone = false;
    bool delivered = false;  // gone to the sink, with every event before it
    uint64_t depth = 0;      // events before it in its chain when it was held
    std::string text;
    std::shared_ptr<heldEvent> before;  // the event held before this one

    heldEvent() = default;
    heldEvent(const heldEvent&) = delete;
    heldEvent& operator=(const heldEvent&) = delete;
    // A chain as long as a line has cells is let go a link at a time: the
    // default would recurse once per link.
    ~heldEvent()
    {
        std::shared_ptr<heldEvent> next = std::move(before);
        while (next && next.use_count() == 1) {
            std::shared_ptr<heldEvent> after = std::move(next->before);
            next = std::move(after);
        }
    }
};

struct sheetFields::world {
    enum mode_t : unsigned char { START, PLAIN, QUOTED };
    int field = 0;                    // 0 the row name, k cell k - 1
    sheetRowShape shape;              // of the row, once its name is read
    mode_t mode = START;              // START: no byte of the field yet
    quote own;                        // the own quoted field
    bool over = false;                // bytes beyond those kept came
    std::string text;                 // of the field, at most its cap and one byte (the CR of a line end)
    std::string name;                 // of the row, once read
    std::vector<quote> judges;        // fields this reading takes as plain that began with a quote, undecided
    std::shared_ptr<heldEvent> held;  // fields held back while other readings go on, the latest first
};

sheetFields::sheetFields(sheetFieldSink& sink, size_t nameCap, size_t spanCap)
    : sink(sink)
    , nameCap(nameCap)
    , spanCap(spanCap)
{
    worlds.emplace_back();
}

sheetFields::~sheetFields() = default;

// One byte after the opening quote of a field: whether it shows the field
// quoted (its single quote followed by a separator or the line end) or
// plain (a single quote followed by anything else, or a text over a line
// end longer than a description typed over lines can be).
sheetFields::verdict sheetFields::judge(quote& q, char c) const
{
    const auto grow = [this, &q](uint32_t n) {
        q.raw = uint32_t(std::min<size_t>(size_t(q.raw) + n, spanCap + 1));
    };
    switch (q.scan) {
    case quoteScan::IN:
        if (c == '"') {
            q.scan = quoteScan::SEEN;
            return verdict::OPEN;
        }
        grow(1);
        if (c == '\n')
            q.crossed = true;
        break;
    case quoteScan::SEEN:
        if (c == '"') {
            q.scan = quoteScan::IN;  // "" stands for one quote
            grow(2);
            break;
        }
        if (c == ';' || c == '\n')
            return verdict::QUOTED;
        if (c == '\r') {
            q.scan = quoteScan::CR_SEEN;
            return verdict::OPEN;
        }
        return verdict::PLAIN;
    case quoteScan::CR_SEEN:
        return c == '\n' ? verdict::QUOTED : verdict::PLAIN;
    }
    return q.crossed && q.raw > spanCap ? verdict::PLAIN : verdict::OPEN;
}

bool sheetFields::counts(const world& w) const
{
    return w.field == 0 || w.field - 1 < w.shape.cells;
}

size_t sheetFields::capOf(const world& w) const
{
    return w.field == 0 ? nameCap : w.shape.cap;
}

void sheetFields::append(world& w, const char* p, size_t n)
{
    if (!counts(w))
        return;
    const size_t keep = capOf(w) + 1;
    const size_t room = keep > w.text.size() ? keep - w.text.size() : 0;
    if (n > room) {
        w.text.append(p, room);
        w.over = true;
    } else {
        w.text.append(p, n);
    }
}

// A field that begins with a quote: this world reads it as it stands, a new
// one reads it quoted.
void sheetFields::split(world& w)
{
    world quoted = w;
    quoted.mode = world::QUOTED;
    quoted.own = quote{};
    born.push_back(std::move(quoted));
    append(w, "\"", 1);
    w.mode = world::PLAIN;
    quote q;
    q.field = w.field;
    q.named = w.field > 0;  // a row name quoted is named when it ends
    if (q.named)
        q.row = w.name;
    w.judges.push_back(std::move(q));
}

// One byte for one reading; false when the byte shows it wrong.
bool sheetFields::step(world& w, char c)
{
    bool reportRowName = false;  // a quote of the row name, reported once the name is read
    for (size_t j = 0; j < w.judges.size();) {
        quote& q = w.judges[j];
        switch (judge(q, c)) {
        case verdict::QUOTED:
            return false;
        case verdict::PLAIN:
            if (q.crossed) {
                if (q.named)
                    readAsWritten(w, q);
                else
                    reportRowName = true;
            }
            w.judges.erase(w.judges.begin() + std::ptrdiff_t(j));
            break;
        case verdict::OPEN:
            ++j;
            break;
        }
    }
    switch (w.mode) {
    case world::QUOTED: {
        const quoteScan before = w.own.scan;
        switch (judge(w.own, c)) {
        case verdict::OPEN:
            if (before == quoteScan::IN && c == '\n') {
                // A line break inside is one blank, whether LF or CR LF.
                if (counts(w) && !w.text.empty() && w.text.back() == '\r')
                    w.text.back() = ' ';
                else
                    append(w, " ", 1);
            } else if ((before == quoteScan::IN && c != '"') || (before == quoteScan::SEEN && c == '"')) {
                // Text, or the second quote of "": the first stands for nothing.
                append(w, &c, 1);
            }
            break;
        case verdict::QUOTED:
            finish(w, true, c == '\n');
            break;
        case verdict::PLAIN:
            return false;
        }
        break;
    }
    case world::START:
        if (c == '"') {
            split(w);
            break;
        }
        [[fallthrough]];
    case world::PLAIN:
        if (c == ';' || c == '\n') {
            finish(w, false, c == '\n');
        } else {
            append(w, &c, 1);
            w.mode = world::PLAIN;
        }
        break;
    }
    if (reportRowName) {
        quote q;
        q.row = w.name;
        readAsWritten(w, q);
    }
    return true;
}

// The end of the input for one reading: a quote followed by it closes.
bool sheetFields::stepAtEnd(world& w)
{
    for (const quote& q : w.judges)
        if (q.scan != quoteScan::IN)
            return false;
    // Over a line end, each has had its row name read.
    for (const quote& q : w.judges)
        if (q.crossed)
            readAsWritten(w, q);
    w.judges.clear();
    switch (w.mode) {
    case world::QUOTED:
        if (w.own.scan == quoteScan::IN)
            return false;
        finish(w, true, true);
        break;
    case world::START:
        if (w.field > 0)
            finish(w, false, true);  // the empty cell after a last separator
        break;
    case world::PLAIN:
        finish(w, false, true);
        break;
    }
    return true;
}

void sheetFields::stepAll(char c)
{
    size_t kept = 0;
    for (size_t i = 0; i < worlds.size(); ++i)
        if (step(worlds[i], c)) {
            if (kept != i)
                worlds[kept] = std::move(worlds[i]);
            ++kept;
        }
    worlds.resize(kept);
    settle();
}

void sheetFields::finish(world& w, bool quoted, bool endsLine)
{
    if (counts(w)) {
        // The CR of a CR LF line end belongs to no field.
        if (!quoted && endsLine && !w.over && !w.text.empty() && w.text.back() == '\r')
            w.text.pop_back();
        const size_t cap = capOf(w);
        const bool cut = w.over || w.text.size() > cap;
        if (w.text.size() > cap)
            w.text.resize(cap);
        if (w.field == 0) {
            w.shape = sink.shapeOf(w.text.data(), w.text.size(), cut);
            w.name = w.text;
            for (quote& q : w.judges)
                if (!q.named) {
                    q.row = w.name;
                    q.named = true;
                }
            output(w, NAME, -1, w.text, cut, endsLine);
        } else {
            output(w, CELL, w.field - 1, w.text, cut, false);
        }
    }
    w.text.clear();
    w.over = false;
    if (endsLine) {
        endLine(w);
        return;
    }
    ++w.field;
    w.mode = world::START;
}

void sheetFields::endLine(world& w)
{
    output(w, LINE_END, 0, std::string(), false, false);
    w.field = 0;
    w.shape = sheetRowShape{};
    w.mode = world::START;
}

void sheetFields::readAsWritten(world& w, const quote& q)
{
    output(w, QUOTE_AS_WRITTEN, q.field, q.row, false, false);
}

// The reading alone goes to the sink at once; one of several is held back.
void sheetFields::output(world& w, int kind, int index, const std::string& text, bool cut, bool alone)
{
    if (worlds.size() + born.size() == 1) {
        deliver(kind, index, text, cut, alone);
        return;
    }
    auto e = std::make_shared<heldEvent>();
    e->kind = kind;
    e->index = index;
    e->cut = cut;
    e->alone = alone;
    e->text = text;
    e->depth = w.held ? w.held->depth + 1 : 0;
    e->before = std::move(w.held);
    w.held = std::move(e);
    ++heldCount;
}

void sheetFields::deliver(int kind, int index, const std::string& text, bool cut, bool alone)
{
    switch (kind) {
    case NAME:
        sink.rowName(text.data(), text.size(), cut, alone);
        break;
    case CELL:
        sink.cell(index, text.data(), text.size(), cut);
        break;
    case QUOTE_AS_WRITTEN:
        sink.quoteReadAsWritten(text.data(), text.size(), index);
        break;
    default:
        sink.lineEnd();
        break;
    }
}

// The events of a chain up to `last`, those not delivered yet, oldest first.
void sheetFields::deliverUpTo(heldEvent* last)
{
    std::vector<heldEvent*> events;
    for (heldEvent* e = last; e && !e->delivered; e = e->before.get())
        events.push_back(e);
    for (auto e = events.rbegin(); e != events.rend(); ++e)
        deliver((*e)->kind, (*e)->index, (*e)->text, (*e)->cut, (*e)->alone);
}

void sheetFields::flushHeld(world& w)
{
    deliverUpTo(w.held.get());
    w.held.reset();
}

// The events every open reading holds alike, those before the oldest quote
// still undecided, go to the sink: whichever reading holds, they are its.
void sheetFields::flushCommon()
{
    heldEvent* common = worlds.front().held.get();
    for (size_t i = 1; i < worlds.size() && common; ++i) {
        heldEvent* other = worlds[i].held.get();
        while (common != other) {
            if (!common || !other) {
                common = nullptr;
                break;
            }
            if (common->depth > other->depth) {
                common = common->before.get();
            } else if (other->depth > common->depth) {
                other = other->before.get();
            } else {
                common = common->before.get();
                other = other->before.get();
            }
        }
    }
    uint64_t longest = 0;
    for (const world& w : worlds)
        if (w.held)
            longest = std::max(longest, w.held->depth - (common ? common->depth : 0));
    if (common && !common->delivered) {
        deliverUpTo(common);
        common->delivered = true;
        common->before.reset();
        std::string().swap(common->text);
    }
    commonAt = heldCount + std::max(COMMON_STEP, longest);
}

void sheetFields::settle()
{
    for (world& w : born)
        worlds.push_back(std::move(w));
    born.clear();
    // One reading always holds: the one each decided quote agrees with.
    // Should none be left, the rest of the line is passed over.
    if (worlds.empty()) {
        worlds.emplace_back();
        worlds.back().field = 1;  // a cell of a row with none that counts
    }
    if (worlds.size() == 1) {
        if (worlds.front().held)
            flushHeld(worlds.front());
    } else if (heldCount >= commonAt) {
        flushCommon();
    }
}

void sheetFields::take(const char* p, size_t n)
{
    while (n > 0) {
        world& w = worlds.front();
        if (worlds.size() > 1 || !w.judges.empty() || w.mode == world::QUOTED) {
            stepAll(*p);
            ++p;
            --n;
            continue;
        }
        if (w.mode == world::START && *p == '"') {
            split(w);
            settle();
            ++p;
            --n;
            continue;
        }
        size_t i = 0;
        while (i < n && p[i] != ';' && p[i] != '\n')
            ++i;
        if (!counts(w)) {
            // Nothing of this field is kept: only where it ends matters.
            if (i == n) {
                w.mode = world::PLAIN;
                return;
            }
            if (p[i] == '\n') {
                endLine(w);
            } else {
                ++w.field;
                w.mode = world::START;
            }
        } else if (i < n && w.mode == world::START && w.field > 0) {
            // A whole cell within these bytes: straight to the sink, as
            // nearly every cell of a sheet comes.
            const bool endsLine = p[i] == '\n';
            const size_t length = endsLine && i > 0 && p[i - 1] == '\r' ? i - 1 : i;
            const bool cut = length > w.shape.cap;
            sink.cell(w.field - 1, p, cut ? w.shape.cap : length, cut);
            if (endsLine) {
                endLine(w);
            } else {
                ++w.field;
                w.mode = world::START;
            }
        } else {
            if (i > 0) {
                append(w, p, i);
                w.mode = world::PLAIN;
            }
            if (i == n)
                return;
            finish(w, false, p[i] == '\n');
        }
        p += i + 1;
        n -= i + 1;
    }
}

void sheetFields::end()
{
    size_t kept = 0;
    for (size_t i = 0; i < worlds.size(); ++i)
        if (stepAtEnd(worlds[i])) {
            if (kept != i)
                worlds[kept] = std::move(worlds[i]);
            ++kept;
        }
    worlds.resize(kept);
    settle();
}
