/*
 * Runs the channel relocation dialog, with one table row per fixture channel showing its library
 * description and the DMX channel that channel lands on. The constructor fills `values` from the
 * owner's first-channel box plus the owner's relocation offsets. The delegate's spin boxes edit
 * `values` and the cell text together, and `clearReloc` resets both to consecutive channels.
 * `save` turns `values` back into the owner's first channel and offsets.
 */
#include "visualisation/dmx_reloc.h"

#include "visualisation/fixture_xml.h"
#include "visualisation/modi_fxt.h"

#include "model/globals.h"
#include "model/v_project.h"

#include <QHash>
#include <QHeaderView>
#include <QSpinBox>

#include <algorithm>

namespace {

constexpr int DMX_CHANNELS = 512;

// The descriptions of an item's channels 1..count in the language the
// translation names (its code is the translation of "en"), else in English.
QStringList channelDescriptions(const xml_node* item, int count, const QString& language)
{
    // Every slot starts empty, so callers can index any channel 0..count-1 even when the item, its
    // dmx node or a description is missing.
    QStringList out;
    for (int i = 0; i < count; ++i)
        out.append(QString());
    const xml_node* dmx = fixtureXml::child(item, QStringLiteral("dmx"));
    if (!dmx)
        return out;
    // The first channel node of each number counts.
    QHash<QString, const xml_node*> channels;
    for (const xml_node& c : dmx->nodes) {
        if (c.name != QLatin1String("channel"))
            continue;
        // Channel nodes without an nr attribute are skipped.
        if (const QString* nr = c.attrValue(QStringLiteral("nr")))
            if (!channels.contains(*nr))
                channels.insert(*nr, &c);
    }
    for (int i = 0; i < count; ++i) {
        const xml_node* description =
            fixtureXml::child(channels.value(QString::number(i + 1)), QStringLiteral("description"));
        if (!description)
            continue;
        // The requested language wins; English is the fallback, and a description with neither
        // stays empty.
        const QString* text = description->elementValue(language);
        if (!text)
            text = description->elementValue(QStringLiteral("en"));
        if (text)
            out[i] = *text;
    }
    return out;
}

}  // namespace

dmxReloc_class::dmxReloc_class(ModiFxt_class* owner) : QDialog(owner), owner(owner)
{
    setupUi(this);
    fixture = owner->fixture;
    // The table never has more rows than the universe has channels, and a negative count gives an
    // empty table.
    count = std::clamp(owner->chnlCount, 0, DMX_CHANNELS);
    values = QVector<int>(count, 0);

    twReloc->verticalHeader()->hide();
    twReloc->setColumnCount(2);
    twReloc->setRowCount(count);
    twReloc->setHorizontalHeaderLabels({tr("Fixture channel"), tr("DMX channel")});
    twReloc->setColumnWidth(0, 250);
    twReloc->setColumnWidth(1, count <= 3 ? 115 : 100);
    twReloc->setItemDelegate(new dmxReloc_delegate(this));

    const int first = owner->sbDmx->value();
    const int nr = owner->cbVariant->currentData().toInt();
    const v_project* vp = theVisualProject;
    const xml_node* item = vp ? fixtureXml::numbered(vp->library, QStringLiteral("item"), nr) : nullptr;
    const QStringList descriptions = channelDescriptions(item, count, tr("en"));
    // The owner's offsets are used only when they have exactly one entry per row; otherwise the
    // rows start out consecutive.
    const bool ownTable = owner->reloc.size() == count;
    for (int i = 0; i < count; ++i) {
        // With first = 10 and offsets {0, 0, 5}, the rows show 10, 11 and 17.
        values[i] = first + i + (ownTable ? owner->reloc[i] : 0);
        auto* name = new QTableWidgetItem(QStringLiteral("( %1 ) ").arg(i + 1) + descriptions.at(i));
        // Only the DMX column takes edits.
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        name->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        twReloc->setItem(i, 0, name);
        auto* channel = new QTableWidgetItem(QString::number(values[i]));
        channel->setTextAlignment(Qt::AlignCenter);
        twReloc->setItem(i, 1, channel);
    }
    twReloc->viewport()->update();

    connect(pbCancel, &QPushButton::pressed, this, &QDialog::close);
    connect(pbOk, &QPushButton::pressed, this, &dmxReloc_class::save);
    connect(pbClear, &QPushButton::pressed, this, &dmxReloc_class::clearReloc);
}

dmxReloc_class::~dmxReloc_class() = default;

int dmxReloc_class::firstRowMinimum() const
{
    return std::max(1, owner->sbDmx->minimum());
}

int dmxReloc_class::firstRowMaximum() const
{
    // What row 0 shows becomes the owner's first channel as it is: never
    // more than the owner's box takes.
    return std::max(firstRowMinimum(), std::min(DMX_CHANNELS + 1 - count, owner->sbDmx->maximum()));
}

void dmxReloc_class::clearReloc()
{
    const int first = owner->sbDmx->value();
    // Only the dialog's rows change here; the owner's offsets stay as they were until `save`.
    for (int i = 0; i < count; ++i) {
        values[i] = first + i;
        if (QTableWidgetItem* channel = twReloc->item(i, 1))
            channel->setText(QString::number(values[i]));
    }
    twReloc->viewport()->update();
}

void dmxReloc_class::save()
{
    // No row names the first channel: the owner keeps what it has.
    if (count == 0) {
        // Rejecting leaves the owner's first channel and offsets unchanged.
        reject();
        return;
    }
    const int first = values[0];
    if (owner->reloc.size() != count)
        owner->reloc = QVector<int>(count, 0);
    // Each offset is measured from the consecutive position behind row 0. With values 10, 11, 17,
    // `reloc[2]` = 17 − 10 − 2 = 5. Entry 0 is not written here.
    for (int i = 1; i < count; ++i)
        owner->reloc[i] = values[i] - first - i;
    // The owner's box is set only when the first channel actually moved.
    if (owner->sbDmx->value() != first)
        owner->sbDmx->setValue(first);
    accept();
}

dmxReloc_delegate::dmxReloc_delegate(QObject* owner)
    : cellEditorDelegate(owner), owner(qobject_cast<dmxReloc_class*>(owner))
{
}

QWidget* dmxReloc_delegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    if (index.column() != 1 || !owner)
        return nullptr;
    auto* box = new QSpinBox(parent);
    // Row 0 becomes the owner's first channel, so it gets the owner's limits; the other rows may
    // take any channel of the universe.
    if (index.row() == 0)
        box->setRange(owner->firstRowMinimum(), owner->firstRowMaximum());
    else
        box->setRange(1, DMX_CHANNELS);
    return opened(box);
}

void dmxReloc_delegate::loadEditor(QWidget* editor, const QModelIndex& index) const
{
    auto* box = qobject_cast<QSpinBox*>(editor);
    if (!box || index.column() != 1 || !owner || index.row() < 0 || index.row() >= owner->values.size())
        return;
    box->setValue(owner->values[index.row()]);
}

void dmxReloc_delegate::storeEditor(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* box = qobject_cast<QSpinBox*>(editor);
    if (!box || index.column() != 1 || !owner || index.row() < 0 || index.row() >= owner->values.size())
        return;
    // Text typed but not yet confirmed in the box is taken into its value first.
    box->interpretText();
    owner->values[index.row()] = box->value();
    // The cell text follows the stored value, so the table and `values` stay in step.
    model->setData(index, box->text(), Qt::DisplayRole);
    owner->update();
}

void dmxReloc_delegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}
