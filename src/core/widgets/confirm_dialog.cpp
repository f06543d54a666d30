/*
 * Builds a question card with two buttons and lets a coroutine wait for the answer. Both buttons
 * end in the one answered() signal, and the card does not close itself. ask() ties that signal to
 * an overlay dialog, suspends until the dialog is done and turns its result into a bool.
 */
#include "core/widgets/confirm_dialog.h"

#include "core/ui/layout_kit.h"
#include "core/ui/text_look.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/widget_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvella {

namespace wc = widget_colors;

ConfirmDialog::ConfirmDialog(const ConfirmQuestion& question, QWidget* parent)
    : QWidget(parent)
{
    // Set before the style sheet below, which reads it back as its selector: the name "remove"
    // gives "#removeDialog". Selecting by that name keeps the white rounded background off the
    // labels and buttons inside.
    setObjectName(question.name + QStringLiteral("Dialog"));
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: 16px; }").arg(objectName()));
    setFixedWidth(question.width);
    auto* column = ui::column(this, {24, 22, 24, 20}, 12);
    auto* title = new QLabel(question.title, this);
    ui::setTextLook(title, 18, 700, wc::kInk);
    auto* text = new QLabel(question.text, this);
    text->setObjectName(question.name + QStringLiteral("Text"));
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(wc::kSlate.name()));
    column->addWidget(title);
    column->addWidget(text);
    auto* row = new QHBoxLayout;
    // The stretch takes up the spare width, which pushes both buttons to the right edge.
    row->addStretch(1);
    auto* cancel = new QPushButton(question.cancel, this);
    cancel->setObjectName(question.name + QStringLiteral("Cancel"));
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setMinimumHeight(40);
    cancel->setStyleSheet(QStringLiteral("QPushButton { background: white; color: %1; border: 1px solid %2;"
                                         " border-radius: 10px; padding: 8px 18px; font-weight: 600; }"
                                         "QPushButton:hover { background: #F8FAFC; }")
                              .arg(wc::kInk.name(), wc::kBorder.name()));
    auto* confirm = new QPushButton(question.confirm, this);
    confirm->setObjectName(question.name + QStringLiteral("Confirm"));
    confirm->setCursor(Qt::PointingHandCursor);
    confirm->setMinimumHeight(40);
    confirm->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 10px;"
                                          " padding: 8px 18px; font-weight: 600; }")
                               .arg(question.confirmColor.name()));
    row->addWidget(cancel);
    row->addWidget(confirm);
    column->addSpacing(6);
    column->addLayout(row);
    connect(cancel, &QPushButton::clicked, this, [this] { Q_EMIT answered(false); });
    connect(confirm, &QPushButton::clicked, this, [this] { Q_EMIT answered(true); });
}

// The question is taken by value, so the coroutine owns its copy and does not depend on the
// caller's. Without a context it completes with false and opens nothing.
QCoro::Task<bool> ConfirmDialog::ask(QWidget* context, ConfirmQuestion question)
{
    if (!context)
        co_return false;
    // The window may go away during the wait, and the QPointer then reads null instead of
    // dangling.
    QPointer<OverlayDialog> dialog(new OverlayDialog(context));
    auto* content = new ConfirmDialog(question);
    // Connected before the wait, since nothing after co_await runs until the dialog is done.
    dialog->closeOn(content, &ConfirmDialog::answered);
    const QVariant answer = co_await OverlayDialog::present(dialog, content);
    // An invalid result means no answer was given and counts as no.
    co_return answer.isValid() && answer.toBool();
}

} // namespace orvella
