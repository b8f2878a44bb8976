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
    Q_PROPERTY(bool okEnabled READ isOKEnabled WRITE enableOK)
    Q_PROPERTY(bool cancelEnabled READ isCancelEnabled WRITE enableCancel)
    Q_PROPERTY(QString okText READ okText WRITE setOKText)
    Q_PROPERTY(QString cancelText READ cancelText WRITE setCancelText)
    Q_PROPERTY(ButtonText okCode READ okCode WRITE setOKCode)
    Q_PROPERTY(ButtonText cancelCode READ cancelCode WRITE setCancelCode)

public:
    enum ButtonText {
        BUTTONTEXT_OK = 0,
        BUTTONTEXT_CANCEL = 1,
        BUTTONTEXT_APPLY = 2,
        BUTTONTEXT_OPEN = 3,
        BUTTONTEXT_CLOSE = 4,
        BUTTONTEXT_LOGIN = 5,
        BUTTONTEXT_CREATE = 6,
        BUTTONTEXT_DELETE = 7,
        BUTTONTEXT_SAVE = 8,
        BUTTONTEXT_LOAD = 9,
        BUTTONTEXT_UNLOAD = 10,
        BUTTONTEXT_EXPORT = 11,
        BUTTONTEXT_IMPORT = 12,
        BUTTONTEXT_ACCEPT = 13,
        BUTTONTEXT_REJECT = 14,
        BUTTONTEXT_SCAN = 15
    };
    Q_ENUM(ButtonText)

    explicit WID_OKCancelButtons(QWidget* parent = nullptr, const char* name = nullptr);
    WID_OKCancelButtons(QWidget* parent, ButtonText ok, ButtonText cancel, const char* name);
    ~WID_OKCancelButtons() override;

    ///@{
    /// The translated caption; a value outside the enumeration gives "OK".
    static QString getText(ButtonText code);
    static ButtonText getCode(const QString& text);
    ///@}

    QString okText() const;
    QString cancelText() const;
    ButtonText okCode() const;
    ButtonText cancelCode() const;
    void setOKText(const QString& text);
    void setCancelText(const QString& text);
    void setOKCode(ButtonText code);
    void setCancelCode(ButtonText code);
    ///@{
    /// The Cancel button becomes "&Close", for dialogs whose changes apply at once.
    void setCloseText();
    void setOKDefault(bool b);
    ///@}

    bool isOKEnabled() const;
    bool isCancelEnabled() const;

    QPushButton* getOKButton() const { return okButton; }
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
    void enableOK(bool enable);
    void enableCancel(bool enable);

Q_SIGNALS:
    void clickedOK();
    void clickedCancel();

protected:
    /// Sets a caption and lets the bar's size follow it.
    void setButtonText(QPushButton* button, const QString& text);

    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    void init(ButtonText ok, ButtonText cancel);
};
