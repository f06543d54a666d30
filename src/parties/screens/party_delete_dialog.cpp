/*
 * Asks for a yes or no before a deletion and hands the answer back from a coroutine. The static
 * confirm shows the widget inside an OverlayDialog; a click on either button emits answered, which
 * ends that dialog with the value, and the awaiting coroutine turns it into a bool. A missing
 * context or a dialog closed without an answer counts as no.
 */
#include "parties/screens/party_delete_dialog.h"

#include "core/widgets/overlay_dialog.h"
#include "l10n/s.h"
#include "parties/screens/party_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvella::parties {

namespace ps = party_style;

PartyDeleteDialog::PartyDeleteDialog(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("partyDeleteDialog"));
    // A QWidget subclass does not draw its style sheet background by itself; without this
    // attribute the white rounded card would be missing.
    setAttribute(Qt::WA_StyledBackground);
    // The id selector limits the rule to the card, so the labels and buttons inside do not inherit
    // its background and radius.
    setStyleSheet(QStringLiteral("#partyDeleteDialog { background: white; border-radius: 16px; }"));
    setFixedWidth(380);
    const S& s = S::of(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 20);
    column->setSpacing(12);
    auto* title = new QLabel(s.delete_(), this);
    title->setStyleSheet(QStringLiteral("color: %1; font-size: 18px; font-weight: 700;").arg(ps::kInk.name()));
    auto* text = new QLabel(s.areYouSureYouWant(), this);
    text->setObjectName(QStringLiteral("partyDeleteText"));
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(ps::kSlate.name()));
    column->addWidget(title);
    column->addWidget(text);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* cancel = ps::secondaryButton(s.cancel(), this);
    cancel->setObjectName(QStringLiteral("partyDeleteCancel"));
    auto* confirm = new QPushButton(s.delete_(), this);
    confirm->setObjectName(QStringLiteral("partyDeleteConfirm"));
    confirm->setCursor(Qt::PointingHandCursor);
    confirm->setMinimumHeight(40);
    confirm->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 10px;"
                                          " padding: 8px 18px; font-weight: 600; }")
                               .arg(ps::kDanger.name()));
    row->addWidget(cancel);
    row->addWidget(confirm);
    column->addSpacing(6);
    column->addLayout(row);
    connect(cancel, &QPushButton::clicked, this, [this] { Q_EMIT answered(false); });
    connect(confirm, &QPushButton::clicked, this, [this] { Q_EMIT answered(true); });
}

QCoro::Task<bool> PartyDeleteDialog::confirm(QWidget* context)
{
    if (!context)
        co_return false;
    QPointer<OverlayDialog> dialog(new OverlayDialog(context));
    auto* content = new PartyDeleteDialog;
    // The dialog is the connection's context object, so the connection goes when the dialog is
    // destroyed and the raw target pointer is not used after that.
    connect(content, &PartyDeleteDialog::answered, dialog, [target = dialog.data()](bool yes) { target->done(yes); });
    dialog->setContent(content);
    dialog->open();
    const QVariant answer = co_await OverlayDialog::result(dialog);
    co_return answer.isValid() && answer.toBool();
}

} // namespace orvella::parties
