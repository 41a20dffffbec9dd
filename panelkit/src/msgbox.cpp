/*
 * Builds message boxes through makeBox and shows them in one of two ways. The overloads with a
 * callback go to showModalThen, which does not block when the parent's window already has a native
 * handle; the others run exec() and return after the user has answered. The first string argument
 * is ignored throughout.
 */
#include "panelkit/msgbox.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <memory>

namespace {

// The texts, icon and buttons of one box; buttons keep the order in which they are added.
std::unique_ptr<QMessageBox> makeBox(QMessageBox::Icon icon, const QString &title,
                                     const QString &text, QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setText(title);
    box->setInformativeText(text);
    box->setIcon(icon);
    // As in the system's own alerts, the texts can be selected and copied (an address, an error).
    for (QLabel *label : box->findChildren<QLabel *>()) {
        // Runs after both texts are set, since labels that are still empty are skipped.
        if (!label->text().isEmpty())
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    return box;
}

// Callers must not assume either order: with a native parent window this returns before `callback`
// runs, otherwise `callback` has already run on return. It is called unchecked, so it must not be
// empty.
void showModalThen(QMessageBox::Icon icon, const QString &title, const QString &text,
                   QWidget *parent, std::function<void()> callback)
{
    QWidget *window = parent ? parent->window() : nullptr;
    if (window && window->windowHandle()) {
        // Window-modal over a shown window: returns at once, `callback` runs on dismissal.
        QMessageBox *box = makeBox(icon, title, text, window).release();
        box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box->setWindowModality(Qt::WindowModal);
        // release() ended the unique_ptr's ownership, so closing the box has to delete it.
        box->setAttribute(Qt::WA_DeleteOnClose);
        // finished is emitted however the box is dismissed, so the callback cannot tell OK from
        // Escape.
        QObject::connect(box, &QMessageBox::finished, box,
                         [callback = std::move(callback)](int) { callback(); });
        box->open();
        return;
    }
    auto box = makeBox(icon, title, text, nullptr);
    box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box->exec();
    callback();
}

void showModal(QMessageBox::Icon icon, const QString &title, const QString &text)
{
    auto box = makeBox(icon, title, text, nullptr);
    box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box->exec();
}

} // namespace

// The parent is not used here: the box has none and blocks the caller through exec().
void MsgBox::alert(const QString &, const QString &title, const QString &text, QWidget *)
{
    showModal(QMessageBox::Critical, title, text);
}

void MsgBox::info(const QString &, const QString &title, const QString &text, QWidget *)
{
    showModal(QMessageBox::Information, title, text);
}

void MsgBox::alert(const QString &, const QString &title, const QString &text, QWidget *parent,
                   std::function<void()> callback)
{
    showModalThen(QMessageBox::Critical, title, text, parent, std::move(callback));
}

void MsgBox::info(const QString &, const QString &title, const QString &text, QWidget *parent,
                  std::function<void()> callback)
{
    showModalThen(QMessageBox::Information, title, text, parent, std::move(callback));
}

int MsgBox::yesNo(const QString &, const QString &title, const QString &text, QWidget *)
{
    auto box = makeBox(QMessageBox::Information, title, text, nullptr);
    QPushButton *yes = box->addButton(QStringLiteral("Yes"), QMessageBox::YesRole);
    box->addButton(QStringLiteral("No"), QMessageBox::NoRole);
    box->exec();
    // Anything but a click on Yes counts as No.
    return box->clickedButton() == yes ? Yes : No;
}

int MsgBox::savingConfirmation(const QString &, const QString &documentName, QWidget *)
{
    auto box =
        makeBox(QMessageBox::Warning,
                QStringLiteral("Do you want to save the changes you made in the document \"%1\"?")
                    .arg(documentName),
                QStringLiteral("Your changes will be lost if you don't save them."), nullptr);
    QPushButton *save = box->addButton(QStringLiteral("Save"), QMessageBox::AcceptRole);
    // As the one button with the reject role, Cancel is also what Escape triggers, so dismissing
    // the box does not end in the last return, which means discarding the changes.
    QPushButton *cancel = box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box->addButton(QStringLiteral("Don't Save"), QMessageBox::DestructiveRole);
    box->exec();
    if (box->clickedButton() == save)
        return Yes;
    if (box->clickedButton() == cancel)
        return Cancel;
    return No;
}
