/*
 * Builds the card from a Question and reports the user's choice through the answered signal, from
 * the buttons or from Return and Enter. The card never closes itself; whoever shows it must act on
 * the signal. The static ask does this for the common case: it puts the card in an overlay dialog,
 * waits for the result and reduces it to a bool. A caller that has to keep the dialog open after a
 * "yes" can show the card itself and connect to the signal.
 */
#include "users/ui/question_dialog.h"

#include "core/ui/layout_kit.h"
#include "core/ui/style_kit.h"
#include "core/ui/text_look.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/overlay_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvella::users {

QuestionDialog::QuestionDialog(const Question& question, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(question.name + QStringLiteral("Dialog"));
    // A plain QWidget subclass paints a style sheet background only with this attribute; without
    // it the white rounded card would not be drawn.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: 16px; }").arg(objectName()));
    setFixedWidth(400);
    auto* column = ui::column(this, {24, 24, 24, 20}, 12);

    auto* badge = new QLabel(this);
    badge->setFixedSize(64, 64);
    badge->setAlignment(Qt::AlignCenter);
    QColor tint = question.accent;
    tint.setAlphaF(0.12f);
    badge->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 32px;").arg(tint.name(QColor::HexArgb)));
    badge->setPixmap(style::pixmap(question.icon, question.accent, 30));
    column->addWidget(badge, 0, Qt::AlignHCenter);

    // Without a title no label is made, so no empty line or extra spacing is left above the text.
    if (!question.title.isEmpty()) {
        auto* title = ui::plainLabel(question.title, this);
        title->setObjectName(question.name + QStringLiteral("Title"));
        title->setAlignment(Qt::AlignCenter);
        ui::setTextLook(title, 18, 700, ui::role::kInk);
        column->addWidget(title);
    }
    auto* text = ui::plainLabel(question.text, this);
    text->setObjectName(question.name + QStringLiteral("Text"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(ui::role::kMuted.name()));
    column->addWidget(text);

    auto* row = ui::row(nullptr, 12);
    auto* cancel = style::secondaryButton(question.cancel, this);
    cancel->setObjectName(question.name + QStringLiteral("Cancel"));
    // The accent only chooses between two button styles: danger gets the danger button, any other
    // colour the primary one. The colour itself shows in the badge and icon alone.
    QPushButton* confirm = question.accent == ui::role::kDanger
        ? style::dangerButton(question.confirm, this)
        : style::primaryButton(question.confirm, this);
    confirm->setObjectName(question.name + QStringLiteral("Confirm"));
    row->addWidget(cancel, 1);
    row->addWidget(confirm, 1);
    column->addSpacing(6);
    column->addLayout(row);
    connect(cancel, &QPushButton::clicked, this, [this] { Q_EMIT answered(false); });
    connect(confirm, &QPushButton::clicked, this, [this] { Q_EMIT answered(true); });
    // The dialog opens on the confirm button (Return and Space answer yes); Tab reaches Cancel.
    setTabOrder(confirm, cancel);
    // Kept so that ask can give it the focus once the dialog is open.
    m_confirm = confirm;
}

void QuestionDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT answered(true);
        event->accept();
        return;
    }
    // Other keys, Escape among them, go on to the base class, which leaves them to the parent
    // widgets.
    QWidget::keyPressEvent(event);
}

// The question is taken by value because the coroutine's caller may be gone before it resumes.
QCoro::Task<bool> QuestionDialog::ask(QWidget* context, Question question)
{
    if (!context)
        co_return false;
    QPointer<OverlayDialog> dialog(new OverlayDialog(context, question.barrierDismissible));
    auto* content = new QuestionDialog(question);
    dialog->closeOn(content, &QuestionDialog::answered);
    dialog->setContent(content);
    dialog->open();
    content->m_confirm->setFocus();
    const QVariant answer = co_await OverlayDialog::result(dialog);
    // A dialog that ends without an answer gives an invalid value, which counts as "no".
    co_return answer.isValid() && answer.toBool();
}

} // namespace orvella::users
