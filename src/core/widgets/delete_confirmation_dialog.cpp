/*
 * Shows a yes/no card and turns the answer into a bool that a coroutine can await. The card only
 * lays itself out and emits answered(); it knows nothing of the dialog around it.
 * showDeleteConfirmationDialog() puts the two together: it links the signal to the dialog,
 * presents the card and reads the QVariant that comes back.
 */
#include "core/widgets/delete_confirmation_dialog.h"

#include "core/ui/layout_kit.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/rounded_card.h"
#include "core/widgets/widget_colors.h"
#include "core/widgets/widget_resources.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace orvella {

namespace wc = widget_colors;

QString DeleteConfirmationDialog::questionText(const QString& question, const QString& itemName)
{
    return question + QStringLiteral("  ") + itemName + QLatin1Char('?');
}

DeleteConfirmationDialog::DeleteConfirmationDialog(const QString& itemName,
                                                   const DeleteConfirmationTexts& texts,
                                                   QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("deleteConfirmationDialog"));
    auto* card = RoundedCard::alone(this, {16, 16, 16, 16}, Qt::white, 15);
    card->setFixedWidth(320);

    // The side margins of 20 leave 280 of the card's 320 for the question, which wraps within
    // that.
    auto* column = ui::column(card, {20, 30, 20, 30}, 0);

    auto* question = new QLabel(questionText(texts.question, itemName), card);
    question->setObjectName(QStringLiteral("deleteQuestion"));
    question->setWordWrap(true);
    question->setAlignment(Qt::AlignCenter);
    question->setFont(wc::font(22, 500));
    question->setStyleSheet(QStringLiteral("color: %1;").arg(wc::kOnSurface.name()));
    column->addWidget(question);
    column->addSpacing(26);

    auto* picture = new QSvgWidget(widget_resources::path(QStringLiteral("delete.svg")), card);
    picture->setFixedSize(120, 120);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    column->addSpacing(26);

    auto* buttons = ui::row(nullptr, 16);
    auto* no = new QPushButton(texts.no, card);
    no->setObjectName(QStringLiteral("deleteNoButton"));
    no->setCursor(Qt::PointingHandCursor);
    no->setMinimumHeight(44);
    no->setFont(wc::font(14, 600));
    // The radius of 22 is half the minimum height of 44, which makes the ends full half circles;
    // change the two together, here and on the other button.
    no->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1;"
                                     " border: 1px solid %1; border-radius: 22px; }")
                          .arg(wc::kPrimary.name()));
    auto* yes = new QPushButton(texts.yes, card);
    yes->setObjectName(QStringLiteral("deleteYesButton"));
    yes->setCursor(Qt::PointingHandCursor);
    yes->setMinimumHeight(44);
    yes->setFont(wc::font(14, 600));
    yes->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                      " border-radius: 22px; }")
                           .arg(wc::kPrimary.name()));
    // Equal stretch keeps both buttons the same width however long the translated texts are.
    buttons->addWidget(no, 1);
    buttons->addWidget(yes, 1);
    column->addLayout(buttons);

    connect(no, &QPushButton::clicked, this, [this] { Q_EMIT answered(false); });
    connect(yes, &QPushButton::clicked, this, [this] { Q_EMIT answered(true); });
}

// The name and the texts are taken by value because the coroutine is suspended while the card is
// open, and references to the caller's temporaries could be dead by the time it resumes.
QCoro::Task<bool> showDeleteConfirmationDialog(QWidget* context, QString itemName,
                                               DeleteConfirmationTexts texts)
{
    QPointer<OverlayDialog> dialog = new OverlayDialog(context, true);
    auto* content = new DeleteConfirmationDialog(itemName, texts);
    // The signal is linked before the card is presented, so an answer cannot come before the
    // dialog listens for it.
    dialog->closeOn(content, &DeleteConfirmationDialog::answered);
    const QVariant answer = co_await OverlayDialog::present(dialog, content);
    // Only an explicit "Yes" counts; a dismissal carries no value.
    co_return answer.typeId() == QMetaType::Bool && answer.toBool();
}

} // namespace orvella
