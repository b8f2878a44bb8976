// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QTableWidget>

#include <functional>
#include <memory>

class QKeyEvent;
class QMouseEvent;

/// \brief A three-column table of the available AI voices (columns nameIdx "Name", descriptionIdx
/// "Description", labelsIdx "Labels").
///
/// The application fills it and stores each voice's identifier in the Qt::UserRole data of the
/// row's items.
///
/// Dragging with the left button starts a drag of the selected voice: the
/// Qt::UserRole data of the first selected item, as a string trimmed of white
/// space and encoded in UTF-8, under WID_VoiceMappingTable's
/// voiceSelectionMimeType (an item without that data gives an empty payload;
/// the drag still runs). Drop it onto a WID_VoiceMappingTable. The table
/// accepts no drops itself and keeps no state about a drag: a move that
/// arrives with the left button still held after a drag was cancelled starts
/// the next one.
///
/// installKeyPressHandler() lets the application see key presses first.
/// The table owns nothing besides its items; QDrag::exec runs its nested
/// event loop inside mouseMoveEvent().
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_VoiceSelectionTable : public QTableWidget
{
    Q_OBJECT

public:
    ///@{
    /// Column numbers.
    static constexpr int nameIdx = 0;
    static constexpr int descriptionIdx = 1;
    static constexpr int labelsIdx = 2;
    ///@}

    /// An empty three-column table with the captions "Name", "Description" and "Labels";
    /// \p name is the object name (null for none).
    explicit WID_VoiceSelectionTable(QWidget* parent = nullptr, const char* name = nullptr);
    ~WID_VoiceSelectionTable() override;

    /// Replaces the handler that sees every key press before the table does;
    /// when it returns true the table leaves the key alone. An empty function
    /// removes the handler. The handler may install another handler or
    /// delete the table while it runs.
    void installKeyPressHandler(std::function<bool(QKeyEvent*)> handler);

protected:
    /// Hands the key to the installed handler first.
    void keyPressEvent(QKeyEvent* event) override;
    /// Remembers where a drag may start.
    void mousePressEvent(QMouseEvent* event) override;
    /// Starts the drag of the selected voice once the mouse moved far enough.
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> const d;
};
