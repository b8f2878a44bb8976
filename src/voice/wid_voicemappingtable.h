// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QString>
#include <QTableWidget>

#include <memory>

class QDragEnterEvent;
class QDropEvent;
class QMouseEvent;
class QPaintEvent;

/// \brief A two-column table (column nameIdx "Name", column voiceIdx "AI Voice") that maps
/// character names to AI voices.
///
/// The application fills and reads the items; the table supplies the drag and drop:
///
/// - A voice dragged out of a WID_VoiceSelectionTable (type
///   voiceSelectionMimeType, payload: the voice identifier in UTF-8) and
///   dropped onto a row is stored in that row's voice item; dropped onto a
///   selected row, it is stored in the voice item of every selected row. Rows
///   without a voice item are skipped.
/// - Name items can be dragged (type aliasMimeType, payload: the trimmed
///   names in UTF-8 joined with listSep, the pressed name first, then the
///   other selected names) and dropped onto another name item that is
///   neither selected nor in state 1; the dropped names are stored in it.
/// - A name item in state 1 (stateRole == 1), dragged out of this table, can
///   be dropped between rows: on the last pixel row or the first two pixel
///   rows of a name item that is not in state 1. The target then gets state 2
///   (written with the table's signals blocked) and the payload. A white line
///   shows that spot while such a drag runs.
///
/// Every drop stores the payload bytes unchecked in payloadRole of the
/// target item, as a QByteArray; the application learns of it through
/// itemChanged(), exactly once per item whose payload or state a drop
/// changed. Drops onto empty space, onto the wrong column or without data
/// end silently. The table never owns anything besides its items.
///
/// Dragging out of this table runs QDrag::exec's nested event loop inside
/// mouseMoveEvent(); the application may delete items or the table itself
/// from signal handlers during that loop.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_VoiceMappingTable : public QTableWidget
{
    Q_OBJECT

public:
    ///@{
    /// Column numbers.
    static constexpr int nameIdx = 0;
    static constexpr int voiceIdx = 1;
    ///@}
    /// Separator of the names in an alias payload: ",".
    static const QString listSep;

    ///@{
    /// Item data roles shared with WID_VoiceSelectionTable. Qt::UserRole
    /// (256) holds a voice identifier in a selection table; stateRole (257)
    /// the integer state of a name item; payloadRole (258) the QByteArray of
    /// the last drop onto the item.
    static constexpr int voiceIdRole = Qt::UserRole;
    static constexpr int stateRole = Qt::UserRole + 1;
    static constexpr int payloadRole = Qt::UserRole + 2;
    ///@}

    /// The drag-and-drop types, created when the library is loaded.
    /// "application/x-quendix-ai-voice-selection": a voice identifier.
    static const QString voiceSelectionMimeType;
    /// "applicaion/x-quendix-ai-char-name-alias": names. The misspelling is
    /// deliberate and must stay: other applications exchange name drags
    /// under exactly this string.
    static const QString aliasMimeType;

    /// An empty two-column table with the captions "Name" and "AI Voice", accepting drops;
    /// \p name is the object name (null for none).
    explicit WID_VoiceMappingTable(QWidget* parent = nullptr, const char* name = nullptr);
    ~WID_VoiceMappingTable() override;

    /// The voice-selection type, then the alias type.
    QStringList mimeTypes() const override;
    /// Qt::CopyAction only.
    Qt::DropActions supportedDropActions() const override;

    /// True while a drag started by this table runs (inside QDrag::exec).
    bool isDragging() const;
    /// The name item that drag started from; null when no such drag runs or
    /// when the item was removed from the table during the drag.
    QTableWidgetItem* draggedItem() const;

protected:
    /// Accepts every drag that proposes Qt::CopyAction; dropEvent() sorts out the data.
    void dragEnterEvent(QDragEnterEvent* event) override;
    /// Stores a drop as described above.
    void dropEvent(QDropEvent* event) override;
    /// Remembers where a drag of name items may start.
    void mousePressEvent(QMouseEvent* event) override;
    /// Starts a drag of name items once the mouse moved far enough.
    void mouseMoveEvent(QMouseEvent* event) override;
    /// Draws the white line at the spot between rows while such a drag runs.
    void paintEvent(QPaintEvent* event) override;
    /// The table starts its drags itself, with its own data; the item view's
    /// drag (which would carry the view's item data under the first of
    /// mimeTypes()) never starts.
    void startDrag(Qt::DropActions supportedActions) override;

private:
    struct Private;
    std::unique_ptr<Private> const d;
};
