#pragma once

#include "core/widgets/widget_texts.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

namespace orvella {

// The message texts of the delete confirmation, by default the message class's yes, no and
// doYouReallyWantToDeleteThis in the current locale.
struct DeleteConfirmationTexts
{
    QString question = widget_texts::message(&S::doYouReallyWantToDeleteThis, "Do you really want to delete this");
    QString yes = widget_texts::message(&S::yes, "Yes");
    QString no = widget_texts::message(&S::no, "No");
};

// The card of the delete confirmation: the question with the item's name, a picture, and
// the buttons "No" (objectName "deleteNoButton") and "Yes" ("deleteYesButton").
class DeleteConfirmationDialog final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeleteConfirmationDialog)
public:
    DeleteConfirmationDialog(const QString& itemName, const DeleteConfirmationTexts& texts,
                             QWidget* parent = nullptr);

    // The question as shown: question, two spaces, the item name and "?".
    static QString questionText(const QString& question, const QString& itemName);

Q_SIGNALS:
    void answered(bool yes);
};

// Opens the confirmation over `context`'s window and completes with true only when the user
// presses "Yes"; "No", a tap outside the card, Escape or the window going away give false.
// Nothing is deleted here: the caller runs its own delete on true.
QCoro::Task<bool> showDeleteConfirmationDialog(QWidget* context, QString itemName,
                                               DeleteConfirmationTexts texts = {});

} // namespace orvella
