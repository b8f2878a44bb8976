// SPDX-License-Identifier: MIT
// Voice tables: a WID_VoiceSelectionTable of voices beside a
// WID_VoiceMappingTable of character names. Drag voices onto names, names
// onto names, and the narrator-like names (state 1) between rows.

#include "controls/wid_hboxlayout.h"
#include "controls/wid_vboxlayout.h"
#include "gallerypages.h"
#include "voice/wid_voicemappingtable.h"
#include "voice/wid_voiceselectiontable.h"

#include <QFont>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QStyledItemDelegate>

#include <iterator>

namespace {

// One row of the voice list. id is the key the mapping delegate uses to find the name; the other
// three texts fill the three columns.
struct Voice
{
    const char* id;
    const char* name;
    const char* description;
    const char* labels;
};

// Twelve voices, one per row of the selection table in this order.
const Voice voices[] = {
    { "aria-en-1", "Aria", "Bright, clear", "en, female, young" },
    { "basil-en-2", "Basil", "Warm baritone", "en, male" },
    { "cora-de-1", "Cora", "Calm narrator", "de, female, narration" },
    { "dorian-en-3", "Dorian", "Gravelly, slow", "en, male, old" },
    { "elke-de-2", "Elke", "Crisp, formal", "de, female" },
    { "felix-fr-1", "Felix", "Playful", "fr, male, young" },
    { "greta-sv-1", "Greta", "Soft, breathy", "sv, female" },
    { "hugo-es-1", "Hugo", "Energetic announcer", "es, male" },
    { "iris-en-4", "Iris", "Whispering", "en, female, mystery" },
    { "jonas-de-3", "Jonas", "Neutral newsreader", "de, male, news" },
    { "kira-ja-1", "Kira", "Cheerful", "ja, female, young" },
    { "lev-ru-1", "Lev", "Deep, theatrical", "ru, male, drama" },
};

// Names in state 1 can be dropped between rows of the mapping table.
struct Character
{
    const char* name;
    // True gives the name state 1 and italics, which allows dropping it between rows.
    bool betweenRows;
};

// Eight characters, one per row of the mapping table. Only "Narrator" and "The Crowd" can be
// dropped between rows.
const Character characters[] = {
    { "Narrator", true },
    { "Captain Mara", false },
    { "Old Tobin", false },
    { "The Crowd", true },
    { "Yusuf", false },
    { "Little Pim", false },
    { "Guard", false },
    { "Innkeeper", false },
};

// Shows what the mapping table received, without touching the items' own
// texts (which the name drags carry): the voice's name for a voice payload,
// the names after an arrow for an alias payload, marked when it arrived
// between rows (state 2).
class PayloadDelegate : public QStyledItemDelegate
{
public:
    // Takes ownership of the id-to-name map by move. The map is only read afterwards.
    PayloadDelegate(QHash<QByteArray, QString> voiceNames, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_voiceNames(std::move(voiceNames))
    { }

protected:
    // Changes only the displayed text, never the item's data. A voice cell shows the known name
    // with the id in brackets, or the bare id if unknown: payload "basil-en-2" shows as "Basil
    // (basil-en-2)". Other cells keep their text with an arrow and the received names appended.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant payload = index.data(WID_VoiceMappingTable::payloadRole);
        // A cell without a payload, that is one nothing was dropped on, is drawn unchanged.
        if (!payload.isValid())
            return;
        const QByteArray bytes = payload.toByteArray();
        if (index.column() == WID_VoiceMappingTable::voiceIdx) {
            const QString name = m_voiceNames.value(bytes);
            option->text = name.isEmpty()
                ? QString::fromUtf8(bytes)
                : name + QStringLiteral(" (") + QString::fromUtf8(bytes) + QLatin1Char(')');
            return;
        }
        // State 2 marks a name that arrived between rows and picks the other arrow. The names sent
        // are joined by listSep, which becomes ", ".
        const bool betweenRows = index.data(WID_VoiceMappingTable::stateRole) == QVariant(2);
        option->text += (betweenRows ? QStringLiteral("  \u21f5 ") : QStringLiteral("  \u2190 "))
            + QString::fromUtf8(bytes).replace(WID_VoiceMappingTable::listSep, QStringLiteral(", "));
    }

private:
    QHash<QByteArray, QString> m_voiceNames;
};

} // namespace

// Fills a voice list and a character list side by side and reports in a label each change the
// mapping table makes. The voice names gathered while filling the list feed the mapping table's
// delegate.
QWidget* createVoicePage(GalleryWindow*)
{
    auto* page = new QWidget;
    auto* layout = new WID_VBoxLayout(page);
    layout->addWidget(createSectionTitle(QObject::tr("Voice tables"), page));
    auto* intro = new QLabel(
        QObject::tr("Drag a voice from the left onto a character; onto a selected row it goes to every "
                    "selected row. Drag a name onto another name to make it an alias. Names in italics "
                    "can also be dropped between two rows: a white line shows where."),
        page);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* tables = new WID_HBoxLayout(layout, 12, "voiceTables");
    auto* selection = new WID_VoiceSelectionTable(page, "voiceSelection");
    QHash<QByteArray, QString> voiceNames;
    // Row count is set first, because setItem needs the rows to exist.
    selection->setRowCount(int(std::size(voices)));
    for (int row = 0; row < int(std::size(voices)); ++row) {
        const Voice& voice = voices[row];
        const QString id = QString::fromLatin1(voice.id);
        voiceNames.insert(QByteArray(voice.id), QString::fromLatin1(voice.name));
        const QString texts[] = { QString::fromLatin1(voice.name), QString::fromLatin1(voice.description),
            QString::fromLatin1(voice.labels) };
        for (int column = 0; column < 3; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            // All three cells of a row carry the voice id under Qt::UserRole, not only the name
            // cell.
            item->setData(Qt::UserRole, id);
            // Clearing the editable flag means a double-click does not open an editor over the
            // fixed texts.
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            selection->setItem(row, column, item);
        }
    }
    selection->resizeColumnsToContents();
    tables->addWidget(selection, 3);

    auto* mapping = new WID_VoiceMappingTable(page, "voiceMapping");
    // The delegate gets its own copy of the names and has the table as parent.
    mapping->setItemDelegate(new PayloadDelegate(voiceNames, mapping));
    mapping->setRowCount(int(std::size(characters)));
    for (int row = 0; row < int(std::size(characters)); ++row) {
        auto* name = new QTableWidgetItem(QString::fromUtf8(characters[row].name));
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        // State 1 is what allows a name to be dropped between rows; italics make these names
        // visible as such, as the intro text describes.
        if (characters[row].betweenRows) {
            name->setData(WID_VoiceMappingTable::stateRole, 1);
            QFont font = name->font();
            font.setItalic(true);
            name->setFont(font);
        }
        mapping->setItem(row, WID_VoiceMappingTable::nameIdx, name);
        // Each row gets an empty, non-editable voice cell, so item(row, voiceIdx) is never null
        // when a drop arrives.
        auto* voice = new QTableWidgetItem;
        voice->setFlags(voice->flags() & ~Qt::ItemIsEditable);
        mapping->setItem(row, WID_VoiceMappingTable::voiceIdx, voice);
    }
    // Only the name column gets a fixed width of 220.
    mapping->setColumnWidth(WID_VoiceMappingTable::nameIdx, 220);
    tables->addWidget(mapping, 2);

    // What the application hears of the drops.
    auto* received = new QLabel(QObject::tr("Nothing dropped yet."), page);
    received->setObjectName(QStringLiteral("voiceReceived"));
    received->setWordWrap(true);
    layout->addWidget(received);
    QObject::connect(
        mapping, &QTableWidget::itemChanged, received, [mapping, received](QTableWidgetItem* item) {
            // Made after the table is filled, so the setup's own setData calls are not reported.
            // The name cell exists in every row, so item() is never null here.
            const QString name = mapping->item(item->row(), WID_VoiceMappingTable::nameIdx)->text();
            const QString payload
                = QString::fromUtf8(item->data(WID_VoiceMappingTable::payloadRole).toByteArray());
            // A voice-column change reports a voice. A name cell in state 2 reports a drop between
            // rows. Any other name-cell change reports aliases.
            if (item->column() == WID_VoiceMappingTable::voiceIdx)
                received->setText(QObject::tr("%1 now speaks with the voice \"%2\".").arg(name, payload));
            else if (item->data(WID_VoiceMappingTable::stateRole) == QVariant(2))
                received->setText(QObject::tr("\"%1\" dropped between rows at %2.").arg(payload, name));
            else
                received->setText(QObject::tr("%1 received the aliases \"%2\".").arg(name, payload));
        });

    // The application sees the voice list's key presses first; here it
    // takes the space bar, which the list would otherwise ignore.
    selection->installKeyPressHandler([received](QKeyEvent* event) {
        // Any key but space returns false, leaving it to the list.
        if (event->key() != Qt::Key_Space)
            return false;
        received->setText(QObject::tr("The voice list's key handler took the space bar."));
        // Returning true marks the space bar as taken by this handler.
        return true;
    });
    // The stretch keeps both tables and the label at the top of the page.
    layout->addStretch(1);
    return page;
}
