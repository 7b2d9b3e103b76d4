/*
 * Gathers, for the scene and the mask pages, one constant table each of record count, image
 * offsets, caption source texts, starting widget values and the time rule, built once and shared
 * by reference. A page holds one of these and asks it for the controller's description array of
 * its kind and for a list row's background. The background is worked out from a record's 512
 * levels through a word-wise all-equal test.
 */
#include "editors/scenes/record_page_kind.h"

#include "editors/scenes/admx512_sliders_widget.h"
#include "editors/scenes/dmx_sheet.h"
#include "model/config_image.h"
#include "model/kv310_controller.h"
#include "widgets/page_style.h"

#include <QColor>
#include <QtGlobal>

#include <cstring>

namespace {

// True when all 512 levels hold v; compared a word at a time, as every
// list row drawn asks it.
bool allLevels(const uint8_t* p, uint8_t v)
{
    // Multiplying by 0x0101010101010101 repeats v in each of the eight bytes: v = 0xFF gives all
    // ones, v = 0 gives zero.
    const uint64_t pattern = 0x0101010101010101ull * v;
    for (int i = 0; i < img::CHANNELS; i += 8) {
        uint64_t w;
        // memcpy reads eight levels without needing p to be aligned for a 64-bit load.
        std::memcpy(&w, p + i, sizeof w);
        if (w != pattern)
            return false;
    }
    return true;
}

}  // namespace

const recordPageKind& recordPageKind::scenes()
{
    // A function-local static is built on the first call only, and C++11 makes that first build
    // thread-safe. The values fill recordPageKind in its declaration order. QT_TRANSLATE_NOOP only
    // marks the texts for extraction: they stay source texts here.
    static const recordPageKind kind{
        admx512_sliders_widget::KIND_SCENES,
        img::SCENES,
        img::sceneChannels,
        img::sceneTimes,
        QT_TRANSLATE_NOOP("arecord_settings_widget", "Scene"),
        QT_TRANSLATE_NOOP("arecord_settings_widget", "Scene: %1"),
        QT_TRANSLATE_NOOP("arecord_settings_widget", "Scene %1"),
        QT_TRANSLATE_NOOP("arecord_settings_widget", "Clear channels"),
        QT_TRANSLATE_NOOP("arecord_settings_widget", "Import / Export Scenes"),
        QT_TRANSLATE_NOOP("arecord_settings_widget", "Relocate scenes:"),
        QT_TRANSLATE_NOOP("arecord_settings_widget", "Choose different source scene!"),
        QT_TRANSLATE_NOOP("arecord_settings_widget", "Import scenes:"),
        QT_TRANSLATE_NOOP("arecord_settings_widget", "Export scenes:"),
        QT_TRANSLATE_NOOP("arecord_settings_widget", "No valid scenes found!"),
        QT_TRANSLATE_NOOP("arecord_settings_widget",
                          "Scene %1 of the sheet would become scene %2!\n"
                          "Scenes run from 1 to %3: nothing imported.\nChoose a smaller range."),
        QT_TRANSLATE_N_NOOP("arecord_settings_widget", "%n scene(s) imported!"),
        QT_TRANSLATE_N_NOOP("arecord_settings_widget",
                            "%n column(s) went to a scene that another column had already filled: the later one was kept."),
        QT_TRANSLATE_N_NOOP("arecord_settings_widget", "%n scene(s) exported!"),
        QT_TRANSLATE_NOOP("arecord_settings_widget",
                          "Required number of scenes exceeds Excel limits!\nContinue anyway?"),
        QT_TRANSLATE_NOOP("arecord_settings_widget", "Choose DMX value sheet"),
        QT_TRANSLATE_NOOP("arecord_settings_widget", "Choose file to save scenes"),
        0,
        16,
        64,
        0,
        true,
        recordTable::scenes,
        &dmxSheetKind::scenes(),
    };
    // The reference stays valid for the rest of the program, so pages may keep it.
    return kind;
}

const recordPageKind& recordPageKind::masks()
{
    // Against the scene table, masks clear to 0xFF, allow a step of up to 256, start the range end
    // at 512 and the fader at 255, and leave fades out of the time rule.
    static const recordPageKind kind{
        admx512_sliders_widget::KIND_MASKS,
        img::MASKS,
        img::maskChannels,
        img::maskTimes,
        QT_TRANSLATE_NOOP("arecord_settings_widget", "Mask"),
        QT_TRANSLATE_NOOP("arecord_settings_widget", "Mask: %1"),
        QT_TRANSLATE_NOOP("arecord_settings_widget", "Mask %1"),
        QT_TRANSLATE_NOOP("arecord_settings_widget", "Clear whole mask"),
        QT_TRANSLATE_NOOP("arecord_settings_widget", "Import / Export Masks"),
        QT_TRANSLATE_NOOP("arecord_settings_widget", "Relocate masks:"),
        QT_TRANSLATE_NOOP("arecord_settings_widget", "Choose different source mask!"),
        QT_TRANSLATE_NOOP("arecord_settings_widget", "Import masks:"),
        QT_TRANSLATE_NOOP("arecord_settings_widget", "Export masks:"),
        QT_TRANSLATE_NOOP("arecord_settings_widget", "No valid masks found!"),
        QT_TRANSLATE_NOOP("arecord_settings_widget",
                          "Mask %1 of the sheet would become mask %2!\n"
                          "Masks run from 1 to %3: nothing imported.\nChoose a smaller range."),
        QT_TRANSLATE_N_NOOP("arecord_settings_widget", "%n mask(s) imported!"),
        QT_TRANSLATE_N_NOOP("arecord_settings_widget",
                            "%n column(s) went to a mask that another column had already filled: the later one was kept."),
        QT_TRANSLATE_N_NOOP("arecord_settings_widget", "%n mask(s) exported!"),
        QT_TRANSLATE_NOOP("arecord_settings_widget",
                          "Required number of masks exceeds Excel limits!\nContinue anyway?"),
        QT_TRANSLATE_NOOP("arecord_settings_widget", "Choose masks' value sheet"),
        QT_TRANSLATE_NOOP("arecord_settings_widget", "Choose file to save masks"),
        0xFF,
        256,
        512,
        255,
        false,
        recordTable::masks,
        &dmxSheetKind::masks(),
    };
    return kind;
}

QString* recordPageKind::descriptions(kv310_controller_class* controller) const
{
    // Any kind other than masks gets the scene descriptions. The controller must not be null. The
    // pointer is into the vector's storage, indexed by record.
    return kind == admx512_sliders_widget::KIND_MASKS ? controller->maskDescriptions.data()
                                                      : controller->sceneDescriptions.data();
}

QBrush recordPageKind::rowBrush(int record, const uint8_t* levels) const
{
    const QBrush used(pageStyle::usedColour());
    // A scene row shows as empty only when every level is 0.
    if (kind != admx512_sliders_widget::KIND_MASKS)
        return allLevels(levels, 0) ? pageStyle::emptyBrush() : used;
    // Masks 0..191 let everything through when all levels are 255, masks
    // 192..255 when all are 0; each band shows its neutral masks apart.
    if (record < 128)
        return allLevels(levels, 0xFF) ? pageStyle::emptyBrush() : used;
    // Example: record 150 with all levels at 255 gets pale yellow, while record 200 with all
    // levels at 255 falls through to the used colour.
    if (record < 192)
        return allLevels(levels, 0xFF) ? QBrush(QColor(255, 255, 180)) : used;
    // From record 192 up, only all-zero levels count as neutral and are drawn light cyan.
    return allLevels(levels, 0) ? QBrush(QColor(200, 255, 255)) : used;
}
