/*
 * Lets the user tick taxes in a sheet at the bottom of the window and hands the result back
 * through a coroutine. getTaxesModalSheet makes the dialog and a TaxesSheet, then waits for the
 * dialog's result. Inside the sheet a row click goes to toggle, which changes m_selection, and
 * showTicks redraws the rows from it. The selection is thus the single source of truth, and the
 * tick boxes only mirror it. The caller's list is replaced only when Done was pressed.
 */
#include "tax/ui/taxes_modal_sheet.h"

#include "core/ui/layout_kit.h"
#include "core/ui/text_look.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/overlay_dialog.h"
#include "core/l10n/follow_language.h"
#include "core/l10n/s.h"
#include "tax/logic/tax_rate_text.h"
#include "core/widgets/clickable_frame.h"
#include "tax/ui/tax_icons.h"
#include "tax/ui/tax_style.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace orvella::tax {

TaxesSheet::TaxesSheet(QList<VatModel> selection, QList<VatModel> taxes, QWidget* parent)
    : QWidget(parent)
    , m_selection(std::move(selection))
    , m_taxes(std::move(taxes))
    , m_rows(new QVBoxLayout)
{
    const S& s = S::of(this);
    setObjectName(QStringLiteral("taxesSheet"));
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#taxesSheet { background: white; border-top-left-radius: 18px;"
                                 " border-top-right-radius: 18px; }"));
    auto* column = ui::column(this, {20, 16, 20, 16});

    auto* header = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(taxIconPixmap(TaxIcon::Percent, ui::role::kPrimary, 22));
    auto* title = new QLabel(s.subTaxList(), this);
    ui::setTextLook(title, 16, 700, ui::role::kInk);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("sheetClose"));
    close->setIcon(taxIcon(TaxIcon::Close, ui::role::kMuted));
    close->setAutoRaise(true);
    header->addWidget(icon);
    header->addWidget(title, 1);
    l10n::bindText(title, &S::subTaxList);
    header->addWidget(close);
    column->addLayout(header);
    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(ui::role::kBorder.name()));
    column->addWidget(divider);

    auto* scroll = ui::scrollArea(this);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget(scroll);
    // m_rows was created without a parent; setLayout hands it to list, and the rows added later
    // become children of list.
    list->setLayout(m_rows);
    m_rows->setContentsMargins(0, 6, 0, 6);
    m_rows->setSpacing(6);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);

    auto* done = new QPushButton(s.done(), this);
    done->setObjectName(QStringLiteral("sheetDone"));
    l10n::bindText(done, &S::done);
    done->setFixedHeight(48);
    done->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 10px;"
                       " font-weight: 600; }")
            .arg(ui::role::kPrimary.name()));
    column->addWidget(done);

    connect(done, &QPushButton::clicked, this, &TaxesSheet::doneRequested);
    connect(close, &QToolButton::clicked, this, &TaxesSheet::closeRequested);
    showRows();
}

// Compares ids only, so a selected tax still matches its row when its name or rate differs between
// the two lists.
bool TaxesSheet::isSelected(const VatModel& tax) const
{
    for (const VatModel& picked : m_selection)
        if (picked.id == tax.id)
            return true;
    return false;
}

// Removing drops each entry with the same id, so toggling 3 in 3, 5, 3 leaves 5; adding appends at
// the end. An index outside the list is ignored. A selected tax that has no row is kept and
// returned with the rest.
void TaxesSheet::toggle(int index)
{
    if (index < 0 || index >= m_taxes.size())
        return;
    const VatModel& tax = m_taxes.at(index);
    if (isSelected(tax))
        m_selection.removeIf([&](const VatModel& picked) { return picked.id == tax.id; });
    else
        m_selection.append(tax);
    showTicks();
}

// Runs once, from the constructor. m_rowFrames is filled in the order of m_taxes, and showTicks
// relies on the same index meaning the same tax in both.
void TaxesSheet::showRows()
{
    for (int i = 0; i < m_taxes.size(); ++i) {
        const VatModel& tax = m_taxes.at(i);
        auto* row = new ClickableFrame;
        row->setObjectName(QStringLiteral("taxRow"));
        auto* line = ui::row(row, {12, 8, 12, 8});
        auto* check = new QCheckBox(row);
        check->setObjectName(QStringLiteral("taxRowCheck"));
        // Clicks pass through the box to the row. If the box took them, it would flip by itself
        // while m_selection stayed as it was.
        check->setAttribute(Qt::WA_TransparentForMouseEvents);
        check->setFocusPolicy(Qt::NoFocus);
        auto* name = new QLabel(tax.name.value_or(QString()), row);
        name->setObjectName(QStringLiteral("taxRowName"));
        auto* rate = tax_style::badge(rateText(tax.rate) + u'%', ui::role::kPrimary, row);
        line->addWidget(check);
        line->addWidget(name, 1);
        line->addWidget(rate);
        // Capturing the index is enough, because m_taxes does not change after construction.
        connect(row, &ClickableFrame::clicked, this, [this, i] { toggle(i); });
        m_rows->addWidget(row);
        m_rowFrames.append(row);
    }
    // The stretch comes last so that a short list stays at the top.
    m_rows->addStretch();
    showTicks();
}

void TaxesSheet::showTicks()
{
    for (int i = 0; i < m_rowFrames.size(); ++i) {
        QWidget* row = m_rowFrames.at(i);
        const bool ticked = isSelected(m_taxes.at(i));
        row->setProperty("ticked", ticked);
        row->setStyleSheet(
            QStringLiteral("QFrame#taxRow { background: %1; border: 1px solid %2; border-radius: 10px; }")
                .arg(ticked ? QStringLiteral("#E6F4F9") : QStringLiteral("white"),
                    ticked ? ui::role::kPrimary.name() : ui::role::kBorder.name()));
        // The lookups go by object name and are used without a null check, so these names must
        // match the ones set in showRows.
        row->findChild<QCheckBox*>(QStringLiteral("taxRowCheck"))->setChecked(ticked);
        row->findChild<QLabel*>(QStringLiteral("taxRowName"))
            ->setStyleSheet(QStringLiteral("color: %1; border: none; font-weight: %2;")
                                .arg(ui::role::kInk.name())
                                .arg(ticked ? 700 : 400));
    }
}

QCoro::Task<QList<VatModel>> getTaxesModalSheet(QWidget* context, QList<VatModel> selection, QList<VatModel> taxes)
{
    QPointer<OverlayDialog> dialog = new OverlayDialog(context, true, OverlayDialog::Placement::Bottom);
    // The selection is copied rather than moved, because it is still needed as the answer when the
    // user cancels.
    auto* sheet = new TaxesSheet(selection, std::move(taxes));
    // A window 800 high allows a sheet of up to 600. Without a context no limit is set.
    if (QWidget* window = context ? context->window() : nullptr)
        sheet->setMaximumHeight(window->height() * 3 / 4);
    // The working copy outlives the sheet, which goes with the dialog.
    auto picked = std::make_shared<std::optional<QList<VatModel>>>();
    // The selection is read before the dialog is told to finish, while the sheet still exists.
    QObject::connect(sheet, &TaxesSheet::doneRequested, dialog.data(), [dialog, sheet, picked] {
        *picked = sheet->selection();
        if (dialog)
            dialog->done(true);
    });
    QObject::connect(sheet, &TaxesSheet::closeRequested, dialog.data(), [dialog] {
        if (dialog)
            dialog->done(false);
    });
    dialog->setContent(sheet);
    dialog->open();
    co_await OverlayDialog::result(dialog);
    // An empty list confirmed with Done is a real answer and comes back empty; only an unset
    // picked falls back to the original selection.
    co_return picked->has_value() ? **picked : selection;
}

} // namespace orvella::tax
