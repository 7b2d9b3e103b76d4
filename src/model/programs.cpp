/*
 * Holds the light programs and moves them in and out of a controller configuration image. Each
 * programRecord owns its steps, and only the first stepCount() of them count. programTable finds a
 * record by its number and passes each per-step get or set on to it; a missing program or step
 * gives -1, null, false or a zero time. packPrograms counts all steps before it writes anything,
 * then lays the step records end to end from STEP_ADDRESS_BASE. It then points the owner's extra
 * entries, kept in the top slots, into their source programs' steps. unpackPrograms rebuilds the
 * records and extra entries from that layout, and timesFromScenes refreshes step times from
 * theController's scene times.
 */
#include "programs.h"

#include "seams/dialog_seam.h"
#include "seams/gui_base.h"
#include "config_image.h"
#include "globals.h"
#include "kv310_controller.h"
#include "time_codes.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>

// ---- stepClipEntry ----------------------------------------------------------------

namespace {

// The event is never copied, so the clipboard, setStep and getStep never carry a step's event over
// to another step.
void copyStepContent(programStep& to, const programStep& from)
{
    to.scene = from.scene;
    to.fadeUp = from.fadeUp;
    to.duration = from.duration;
    to.fadeDown = from.fadeDown;
    to.infinite = from.infinite;
}

} // namespace

stepClipEntry::stepClipEntry(int fromRow, const programStep& from) : row(fromRow)
{
    copyStepContent(step, from);
}

stepClipEntry::stepClipEntry(const stepClipEntry& other) : row(other.row)
{
    // The step member starts from programStep's defaults, so a copy always ends with event -1.
    copyStepContent(step, other.step);
}

stepClipEntry& stepClipEntry::operator=(const stepClipEntry& other)
{
    row = other.row;
    copyStepContent(step, other.step);
    // The target may still hold an event of its own, which copyStepContent leaves alone; clearing
    // it makes assignment give the same result as copy construction.
    step.event = -1;
    return *this;
}

// ---- programRecord ----------------------------------------------------------------

programRecord::programRecord(int programNumber) : number(programNumber) {}

programRecord::~programRecord() = default;

programStep* programRecord::step(int i) const
{
    // Both bounds are checked because after setStepCount lowers the count, the vector holds more
    // steps than inUse.
    if (i < 0 || i >= inUse || size_t(i) >= steps.size())
        return nullptr;
    return steps[size_t(i)].get();
}

void programRecord::removeStep(int i)
{
    // Even an index out of range resets inUse to the whole list, so steps hidden by a smaller
    // setStepCount come back into use.
    if (i >= 0 && size_t(i) < steps.size())
        steps.erase(steps.begin() + i);
    inUse = int(steps.size());
}

void programRecord::insertStep(int i, std::unique_ptr<programStep> s)
{
    // A null step inserts nothing, but inUse still becomes the size of the list.
    if (s) {
        if (i <= 0)
            steps.insert(steps.begin(), std::move(s));
        else if (size_t(i) >= steps.size())
            steps.push_back(std::move(s));
        else
            steps.insert(steps.begin() + i, std::move(s));
    }
    inUse = int(steps.size());
}

int programRecord::appendStep(std::unique_ptr<programStep> s)
{
    if (!s)
        return -1;
    steps.push_back(std::move(s));
    ++inUse;
    return 0;
}

void programRecord::setStepCount(int n)
{
    // Negative n counts as 0. For example, five steps and setStepCount(3) leave steps 3 and 4 in
    // the vector; setStepCount(5) then brings them back unchanged, without new defaults.
    n = std::max(n, 0);
    while (steps.size() < size_t(n))
        steps.push_back(std::make_unique<programStep>());
    inUse = n;
}

void programRecord::clear()
{
    steps.clear();
    inUse = 0;
}

void programRecord::timesFromScenes()
{
    if (steps.empty() || inUse == 0 || !theController)
        return;
    const uint8_t* image = theController->configImage;
    for (int i = 0; i < inUse; ++i) {
        programStep* s = step(i);
        // A scene number beyond the scenes has no times to take.
        if (!s || s->scene >= img::SCENES)
            continue;
        // Scene times are stored in tenths of a second. A duration of 0xFFFF marks the scene as
        // infinite, and the step then keeps its old duration value.
        const fadeTimes t = fadeTimes::read(image + img::sceneTimesOf(s->scene));
        s->fadeUp = fromTenths(t.fadeUp);
        if (t.duration == 0xFFFF) {
            s->infinite = true;
        } else {
            s->duration = fromTenths(t.duration);
            s->infinite = false;
        }
        // Only the last step of a repeating program takes a fade-down, because packPrograms writes
        // a fade time only there.
        if (i == inUse - 1 && recurrences != 0)
            s->fadeDown = fromTenths(t.fadeDown);
    }
}

// ---- programTable: records and steps ----------------------------------------------

programTable::programTable() = default;
programTable::~programTable() = default;

programRecord* programTable::appendProgram(std::unique_ptr<programRecord> program)
{
    if (!program)
        return nullptr;
    // Duplicate numbers are not refused: findProgram and packPrograms both use the first record
    // with a number.
    list.push_back(std::move(program));
    return list.back().get();
}

void programTable::clear()
{
    list.clear();
}

programRecord* programTable::findProgram(int P) const
{
    for (const auto& p : list)
        if (p->number == P)
            return p.get();
    return nullptr;
}

int programTable::setRecurrences(int P, int r)
{
    programRecord* p = findProgram(P);
    if (!p)
        return -1;
    // r is stored without a range check, cut to 16 bits; 0 means endless.
    p->recurrences = uint16_t(r);
    return 0;
}

int programTable::recurrences(int P) const
{
    const programRecord* p = findProgram(P);
    // A missing program reads as one run.
    return p ? p->recurrences : 1;
}

void programTable::setStepCount(int P, int n)
{
    // Only a valid slot number may create a program here.
    if (P < 0 || P >= img::PROGRAM_SLOTS)
        return;
    programRecord* p = findProgram(P);
    if (!p)
        p = appendProgram(std::make_unique<programRecord>(P));
    p->setStepCount(n);
}

int programTable::stepCount(int P) const
{
    const programRecord* p = findProgram(P);
    return p ? p->stepCount() : -1;
}

void programTable::removeStep(int P, int S)
{
    if (programRecord* p = findProgram(P))
        p->removeStep(S);
}

void programTable::insertStep(int P, int S)
{
    programRecord* p = findProgram(P);
    if (!p)
        return;
    p->insertStep(S, std::make_unique<programStep>());
    // After the insert, hidden steps count as in use too. Removing at index MAX_PROGRAM_STEPS
    // drops the last steps until no more than that many remain; with a full program, inserting at
    // 0 drops the old last step.
    while (p->stepCount() > img::MAX_PROGRAM_STEPS)
        p->removeStep(img::MAX_PROGRAM_STEPS);
}

programStep* programTable::step(int P, int S) const
{
    const programRecord* p = findProgram(P);
    return p ? p->step(S) : nullptr;
}

int programTable::setFadeUp(int P, int S, const QTime& t)
{
    programStep* s = step(P, S);
    if (!s)
        return -1;
    s->fadeUp = t;
    return 0;
}

int programTable::setDuration(int P, int S, const QTime& t)
{
    programStep* s = step(P, S);
    if (!s)
        return -1;
    s->duration = t;
    // A finite duration ends the infinite flag, so a duration once set is what gets packed.
    s->infinite = false;
    return 0;
}

int programTable::setFadeDown(int P, int S, const QTime& t)
{
    programStep* s = step(P, S);
    if (!s)
        return -1;
    s->fadeDown = t;
    return 0;
}

QTime programTable::fadeUp(int P, int S) const
{
    const programStep* s = step(P, S);
    return s ? s->fadeUp : QTime(0, 0);
}

QTime programTable::duration(int P, int S) const
{
    const programStep* s = step(P, S);
    return s ? s->duration : QTime(0, 0);
}

QTime programTable::fadeDown(int P, int S) const
{
    const programStep* s = step(P, S);
    return s ? s->fadeDown : QTime(0, 0);
}

programStep* programTable::setInfinite(int P, int S)
{
    programStep* s = step(P, S);
    if (s)
        s->infinite = true;
    return s;
}

bool programTable::isInfinite(int P, int S) const
{
    const programStep* s = step(P, S);
    return s && s->infinite;
}

bool programTable::setStep(int P, int S, const programStep& from)
{
    programStep* s = step(P, S);
    if (!s)
        return false;
    copyStepContent(*s, from);
    return true;
}

bool programTable::getStep(int P, int S, programStep& to) const
{
    const programStep* s = step(P, S);
    if (!s)
        return false;
    copyStepContent(to, *s);
    return true;
}

int programTable::setStepEvent(int P, int S, int e)
{
    programStep* s = step(P, S);
    if (!s)
        return -1;
    s->event = int16_t(e);
    return 0;
}

int programTable::stepEvent(int P, int S) const
{
    const programStep* s = step(P, S);
    // The stored int16 is read as unsigned, so "no event" (-1) reads as 0xFFFF; -1 comes back only
    // for a missing step.
    return s ? int(uint16_t(s->event)) : -1;
}

int programTable::setScene(int P, int S, int sc)
{
    programStep* s = step(P, S);
    if (!s)
        return -1;
    // No range check here: timesFromScenes skips a scene at or beyond img::SCENES.
    s->scene = uint16_t(sc);
    return 0;
}

int programTable::scene(int P, int S) const
{
    const programStep* s = step(P, S);
    return s ? int(s->scene) : -1;
}

// ---- Packing ----------------------------------------------------------------------

namespace {

// A time as a 16-bit code no larger than `max`: longer times are kept at
// the longest one the field holds instead of wrapping into another value
// (or into one of the step markers).
uint16_t timeCode(const QTime& t, uint16_t max)
{
    // Example: with max 0xFFFE, two hours is 72000 tenths, which is over the limit, so 0xFFFE is
    // written.
    return uint16_t(std::min(toTenths(t), int(max)));
}

constexpr uint16_t MAX_FADE = 0xFFFF;
constexpr uint16_t MAX_DURATION = 0xFFFE;  // 0xFFFF is infinite
constexpr uint16_t MAX_LAST_FADE_DOWN = 0xFFFD;  // 0xFFFE, 0xFFFF are markers

// An empty slot has no steps, no start address and one run. Only an extra slot also clears its
// chain event and entry info.
void writeEmptySlot(uint8_t* image, int j, bool extraSlot)
{
    img::putU16(image, img::programStepCountOf(j), 0);
    img::putU32(image, img::programStartAddressOf(j), img::NONE32);
    img::putU16(image, img::programRecurrencesOf(j), 1);
    if (extraSlot) {
        img::putU16(image, img::programChainEventOf(j), img::NONE16);
        img::putU32(image, img::programEntryInfoOf(j), img::NONE32);
    }
}

} // namespace

int programTable::packPrograms(uint8_t* image, QString* why) const
{
    // Extra entries, capped at the slot count, take the top n slots, and limit is the first of
    // those slots. With three extras, programs numbered limit and above are not packed.
    const extraEntryList* extras = owner ? &owner->extraEntries : nullptr;
    const int n = extras ? int(std::min(extras->size(), size_t(img::PROGRAM_SLOTS))) : 0;
    const int limit = img::PROGRAM_SLOTS - n;

    // The program of each slot (the first of its number) and the step
    // records it needs, counted before anything is written: programs that
    // do not fit leave the image as it was, with no program half written
    // and no start address pointing at another program's steps.
    std::array<const programRecord*, img::PROGRAM_SLOTS> bySlot{};
    // The first record for each number wins, because a later duplicate finds its slot already
    // filled.
    for (const auto& p : list)
        if (p->number >= 0 && p->number < img::PROGRAM_SLOTS && !bySlot[size_t(p->number)])
            bySlot[size_t(p->number)] = p.get();
    std::array<int, img::PROGRAM_SLOTS> packed{};
    int total = 0;
    for (int j = 0; j < limit; ++j) {
        const programRecord* P = bySlot[size_t(j)];
        if (!P)
            continue;
        // packed[j] counts the non-null steps among the first MAX_PROGRAM_STEPS. The headers, the
        // step loop and the extra entries all use this same count.
        const int c = std::min(P->stepCount(), img::MAX_PROGRAM_STEPS);
        for (int k = 0; k < c; ++k)
            packed[size_t(j)] += P->step(k) != nullptr;
        total += packed[size_t(j)];
    }
    if (total > img::STEP_RECORDS) {
        const QString exceeded = QCoreApplication::translate("programTable", "Program steps limit exceed!");
        if (!why) {
            showMessage(QMessageBox::Critical, theMainWindow, QCoreApplication::translate("programTable", "Warning!"),
                        exceeded, QMessageBox::Ok);
            return -1;
        }
        // A reason already in why stays, and the new one follows on its own line.
        if (!why->isEmpty())
            *why += QLatin1Char('\n');
        *why += exceeded + QLatin1Char('\n')
                + QCoreApplication::translate("programTable", "The programs hold %n steps; the limit is %1.", nullptr,
                                              total)
                      .arg(img::STEP_RECORDS);
        return -1;
    }

    // start[j] keeps each program's first step address for the extra entries that point into it.
    std::array<uint32_t, img::PROGRAM_SLOTS> start{};
    // g is the index of the step record, shared across all programs, so each program's steps
    // follow the previous program's with no gap.
    int g = 0;
    for (int j = 0; j < limit; ++j) {
        // Entry info is cleared for every ordinary slot, so a slot that was an extra one loses its
        // link.
        img::putU32(image, img::programEntryInfoOf(j), img::NONE32);
        const programRecord* P = bySlot[size_t(j)];
        const int c = packed[size_t(j)];
        if (!P || c == 0) {
            // The program page edits chain event and break time in the image.
            writeEmptySlot(image, j, false);
            continue;
        }
        // Example: if the program before had four steps, g is 4 and the start is STEP_ADDRESS_BASE
        // + 32.
        start[size_t(j)] = img::STEP_ADDRESS_BASE + 8u * uint32_t(g);
        img::putU32(image, img::programStartAddressOf(j), start[size_t(j)]);
        img::putU16(image, img::programRecurrencesOf(j), P->recurrences);
        img::putU16(image, img::programStepCountOf(j), uint16_t(c));
        const int inUse = std::min(P->stepCount(), img::MAX_PROGRAM_STEPS);
        int written = 0;
        for (int k = 0; k < inUse; ++k) {
            const programStep* S = P->step(k);
            if (!S)
                continue;
            stepRecord r;
            r.scene = S->scene;
            r.fadeUp = timeCode(S->fadeUp, MAX_FADE);
            r.duration = S->infinite ? 0xFFFF : timeCode(S->duration, MAX_DURATION);
            // The fade-down field doubles as a marker. Every written step except the last gets
            // NOT_LAST; the last gets its fade-down clamped below the markers when the program
            // repeats, or ENDLESS_LAST when recurrences is 0.
            if (++written < c)
                r.fadeDown = stepRecord::NOT_LAST;
            else if (P->recurrences != 0)
                r.fadeDown = timeCode(S->fadeDown, MAX_LAST_FADE_DOWN);
            else
                r.fadeDown = stepRecord::ENDLESS_LAST;
            // Events go in an array beside the step records, indexed by the same g.
            img::putU16(image, img::stepEventsOf(g), uint16_t(S->event));
            r.write(image + img::programStepsOf(g));
            ++g;
        }
    }

    // firstExtraSlot is rewritten only while it holds a value no larger than PROGRAM_SLOTS; any
    // larger value is left as it stands.
    if (img::getU16(image, img::firstExtraSlot) <= img::PROGRAM_SLOTS)
        img::putU16(image, img::firstExtraSlot, uint16_t(limit));

    // An extra entry plays steps its source program has in the image; one
    // whose source is missing, not packed or too short becomes an empty slot.
    for (int j = limit; j < img::PROGRAM_SLOTS; ++j) {
        // This loop runs only when n > 0, which needs extras. Slot PROGRAM_SLOTS-1 takes entry 0,
        // the next slot down takes entry 1, and so on.
        const extraEntry* E = (*extras)[size_t(img::PROGRAM_SLOTS - 1 - j)].get();
        // Example: a source packed with 5 steps and fromStep 2 gives a 3-step slot starting at
        // start + 16. fromStep 5 or more makes the slot empty.
        const bool valid = E && E->program < limit && packed[E->program] > E->fromStep;
        if (!valid) {
            writeEmptySlot(image, j, true);
            continue;
        }
        img::putU16(image, img::programStepCountOf(j), uint16_t(packed[E->program] - E->fromStep));
        img::putU32(image, img::programStartAddressOf(j), start[E->program] + 8u * E->fromStep);
        img::putU16(image, img::programChainEventOf(j), img::NONE16);
        img::putU16(image, img::programRecurrencesOf(j), 1);
        entryInfo{E->program, E->fromStep}.write(image + img::programEntryInfoOf(j));
    }
    return 0;
}

int programTable::unpackPrograms(uint8_t* image)
{
    clear();
    extraEntryList* extras = owner ? &owner->extraEntries : nullptr;
    if (extras)
        extras->clear();

    // Leading extra slots without a source program are dropped.
    const int firstExtra = img::getU16(image, img::firstExtraSlot);
    // Slots from firstExtraSlot upward whose entry info names no program (0xFFFF) go back to being
    // ordinary slots. The stored value is written back only when it was in range and E has moved
    // past it.
    int E = std::min(firstExtra, img::PROGRAM_SLOTS);
    while (E < img::PROGRAM_SLOTS && entryInfo::read(image + img::programEntryInfoOf(E)).program == 0xFFFF)
        ++E;
    if (firstExtra <= img::PROGRAM_SLOTS && firstExtra < E)
        img::putU16(image, img::firstExtraSlot, uint16_t(E));

    std::array<const programRecord*, img::PROGRAM_SLOTS> bySlot{};
    for (int j = 0; j < E; ++j) {
        const uint32_t address = img::getU32(image, img::programStartAddressOf(j));
        if (address == img::NONE32)
            continue;
        const int count = img::getU16(image, img::programStepCountOf(j));
        const int c = std::min(count, img::MAX_PROGRAM_STEPS);
        // The subtraction is unsigned, so an address below the base wraps to a large offset. That
        // fails the readable test, and the program is still created with its runs but without
        // steps.
        const uint32_t offset = address - img::STEP_ADDRESS_BASE;
        int g = int((offset & 0xFFFFFF) / 8);
        const bool readable = offset <= 0xFFFF && count <= 8191;

        programRecord* P = appendProgram(std::make_unique<programRecord>(j));
        bySlot[size_t(j)] = P;
        P->recurrences = img::getU16(image, img::programRecurrencesOf(j));
        bool lastRead = false;
        // A step with a scene beyond the scenes ends the program, and so does
        // the end of the step records (a start address near their end).
        for (int k = 0; k < c && readable && g < img::STEP_RECORDS; ++k, ++g) {
            const stepRecord r = stepRecord::read(image + img::programStepsOf(g));
            if (r.scene >= img::SCENES)
                break;
            auto s = std::make_unique<programStep>();
            s->scene = r.scene;
            s->infinite = false;
            s->event = int16_t(img::getU16(image, img::stepEventsOf(g)));
            // An all-zero record is read as a default step with a one-second duration.
            if (r.fadeUp == 0 && r.duration == 0 && r.fadeDown == 0) {
                s->fadeUp = QTime(0, 0);
                s->duration = QTime(0, 0, 1);
                s->fadeDown = QTime(0, 0);
            } else {
                s->fadeUp = fromTenths(r.fadeUp);
                s->duration = fromTenths(r.duration);
                s->fadeDown = fromTenths(r.fadeDown);
                if (r.duration == 0xFFFF) {
                    s->infinite = true;
                    s->duration = QTime(0, 0);
                }
            }
            // Only a read of step c-1 decides the runs. ENDLESS_LAST makes the program endless;
            // otherwise runs outside 1..100 become 1, and a NOT_LAST marker on that step reads as
            // a zero fade-down.
            if (k == c - 1) {
                lastRead = true;
                if (r.fadeDown == stepRecord::ENDLESS_LAST) {
                    P->recurrences = 0;
                    s->fadeDown = QTime(0, 0);
                } else {
                    if (P->recurrences < 1 || P->recurrences > 100)
                        P->recurrences = 1;
                    if (r.fadeDown == stepRecord::NOT_LAST)
                        s->fadeDown = QTime(0, 0);
                }
            }
            P->appendStep(std::move(s));
        }
        // A program cut short keeps its runs only when they make sense.
        if (!lastRead && P->recurrences > 100)
            P->recurrences = 1;
    }

    if (extras) {
        // Entries are built from the top slot down, so entry i stands for slot PROGRAM_SLOTS-1-i,
        // as packPrograms expects. The source must be a slot below E with more steps than
        // fromStep; otherwise both fields become 0xFFFF.
        for (int j = img::PROGRAM_SLOTS - 1; j >= E; --j) {
            const entryInfo info = entryInfo::read(image + img::programEntryInfoOf(j));
            auto entry = std::make_unique<extraEntry>();
            entry->slot = uint16_t(j);
            const programRecord* source = info.program < E ? bySlot[info.program] : nullptr;
            if (source && info.fromStep < source->stepCount()) {
                entry->program = info.program;
                entry->fromStep = info.fromStep;
            } else {
                entry->program = 0xFFFF;
                entry->fromStep = 0xFFFF;
            }
            extras->push_back(std::move(entry));
        }
    }
    return 0;
}
