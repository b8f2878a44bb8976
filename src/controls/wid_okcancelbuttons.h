// SPDX-License-Identifier: MIT
#pragma once

#include "vorlanewidgets_export.h"

#include <QWidget>

class QBoxLayout;
class QPushButton;

/// \brief The standard row of dialog buttons: an OK-type button and a Cancel-type button whose
/// captions come from a fixed vocabulary (ButtonText), with the clicks re-emitted as clickedOK()
/// and clickedCancel().
///
/// The OK button is the dialog's default button. The buttons and the bar's layout are children of
/// the bar.
///
/// addBar() appends a right-aligned bar to an existing dialog layout and
/// connects it to the dialog's slots in one call:
///
/// \code
/// WID_OKCancelButtons::addBar(mainLayout, this, SLOT(accept()), SLOT(reject()));
/// \endcode
///
/// Only the captions "OK", "Cancel" and "&Apply" map back to a code (getCode());
/// any other caption, including the other values' own, reads back as
/// BUTTONTEXT_OK.
///
/// \since 0.1
class VORLANEWIDGETS_EXPORT WID_OKCancelButtons : public QWidget
{
    Q_OBJECT
    /// Whether the OK button is enabled.
    Q_PROPERTY(bool okEnabled READ isOKEnabled WRITE enableOK)
    /// Whether the Cancel button is enabled.
    Q_PROPERTY(bool cancelEnabled READ isCancelEnabled WRITE enableCancel)
    /// The OK button's caption.
    Q_PROPERTY(QString okText READ okText WRITE setOKText)
    /// The Cancel button's caption.
    Q_PROPERTY(QString cancelText READ cancelText WRITE setCancelText)
    /// The OK button's caption as a code; see getCode().
    Q_PROPERTY(ButtonText okCode READ okCode WRITE setOKCode)
    /// The Cancel button's caption as a code; see getCode().
    Q_PROPERTY(ButtonText cancelCode READ cancelCode WRITE setCancelCode)

public:
    /// The captions a button can be given by code; the comments show the untranslated text.
    /// The underlying type is fixed so that any int, also one outside the
    /// list (which getText() answers with "OK"), is a value of the type.
    enum ButtonText : int {
        BUTTONTEXT_OK = 0, ///< "OK"
        BUTTONTEXT_CANCEL = 1, ///< "Cancel"
        BUTTONTEXT_APPLY = 2, ///< "&Apply"
        BUTTONTEXT_OPEN = 3, ///< "&Open"
        BUTTONTEXT_CLOSE = 4, ///< "&Close"
        BUTTONTEXT_LOGIN = 5, ///< "&Login"
        BUTTONTEXT_CREATE = 6, ///< "&Create"
        BUTTONTEXT_DELETE = 7, ///< "&Delete"
        BUTTONTEXT_SAVE = 8, ///< "&Save"
        BUTTONTEXT_LOAD = 9, ///< "&Load"
        BUTTONTEXT_UNLOAD = 10, ///< "&Unload"
        BUTTONTEXT_EXPORT = 11, ///< "&Export"
        BUTTONTEXT_IMPORT = 12, ///< "&Import"
        BUTTONTEXT_ACCEPT = 13, ///< "&Accept"
        BUTTONTEXT_REJECT = 14, ///< "&Reject"
        BUTTONTEXT_SCAN = 15 ///< "&Scan"
    };
    Q_ENUM(ButtonText)

    /// "OK" and "Cancel"; \p name is the object name (null for none).
    explicit WID_OKCancelButtons(QWidget* parent = nullptr, const char* name = nullptr);
    /// Buttons with the captions of \p ok and \p cancel.
    WID_OKCancelButtons(QWidget* parent, ButtonText ok, ButtonText cancel, const char* name);
    ~WID_OKCancelButtons() override;

    /// The translated caption; a value outside the enumeration gives "OK".
    static QString getText(ButtonText code);
    /// The code of \p text when it is the caption of OK, Cancel or Apply; BUTTONTEXT_OK otherwise.
    static ButtonText getCode(const QString& text);

    /// The OK button's caption as shown.
    QString okText() const;
    /// The Cancel button's caption as shown.
    QString cancelText() const;
    /// getCode() of the OK button's caption.
    ButtonText okCode() const;
    /// getCode() of the Cancel button's caption.
    ButtonText cancelCode() const;
    /// Sets the OK button's caption; the bar's size follows it.
    void setOKText(const QString& text);
    /// Sets the Cancel button's caption; the bar's size follows it.
    void setCancelText(const QString& text);
    /// Sets the OK button's caption to getText() of \p code.
    void setOKCode(ButtonText code);
    /// Sets the Cancel button's caption to getText() of \p code.
    void setCancelCode(ButtonText code);
    /// The Cancel button becomes "&Close", for dialogs whose changes apply at once.
    void setCloseText();
    /// Makes OK the default button (\p b true) or not; the other buttons stay as they are.
    void setOKDefault(bool b);

    /// Whether the OK button is enabled.
    bool isOKEnabled() const;
    /// Whether the Cancel button is enabled.
    bool isCancelEnabled() const;

    /// The OK button, owned by the bar.
    QPushButton* getOKButton() const { return okButton; }
    /// The Cancel button, owned by the bar.
    QPushButton* getCancelButton() const { return cancelButton; }

    /// The bar's own layout; hides QWidget::layout() with the box-layout type.
    QBoxLayout* layout() const;

    /// Creates a bar below the content of layout, right-aligned and 10 pixels
    /// (unscaled) below what is above it, parented to layout's widget. A null
    /// slot text leaves that signal unconnected. A null layout creates nothing
    /// and returns null.
    static WID_OKCancelButtons* addBar(QBoxLayout* layout, QObject* receiver, const char* okSlot,
        const char* cancelSlot, ButtonText ok = BUTTONTEXT_OK, ButtonText cancel = BUTTONTEXT_CANCEL);

public Q_SLOTS:
    /// Enables or disables the OK button.
    void enableOK(bool enable);
    /// Enables or disables the Cancel button.
    void enableCancel(bool enable);

Q_SIGNALS:
    /// The OK button was clicked.
    void clickedOK();
    /// The Cancel button was clicked.
    void clickedCancel();

protected:
    /// Sets a caption and lets the bar's size follow it.
    void setButtonText(QPushButton* button, const QString& text);

    /// The OK button, for deriving bars; made by the constructors, never null afterwards.
    QPushButton* okButton = nullptr;
    /// The Cancel button, for deriving bars; made by the constructors, never null afterwards.
    QPushButton* cancelButton = nullptr;

private:
    void init(ButtonText ok, ButtonText cancel);
};
