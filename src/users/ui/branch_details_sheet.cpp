/*
 * Fills a sheet from one branch in the constructor and offers a static function that shows it in a
 * bottom dialog. The texts are set once and no provider is watched, so an open sheet keeps the
 * values it was made with. The close button only emits closeRequested; open() ties that signal to
 * the dialog, and a sheet placed anywhere else needs its own connection.
 */
#include "users/ui/branch_details_sheet.h"

#include "core/ui/layout_kit.h"
#include "core/ui/rule_line.h"
#include "core/ui/style_kit.h"
#include "core/ui/text_look.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/key_value_row.h"
#include "core/widgets/overlay_dialog.h"
#include "core/l10n/s.h"
#include "users/ui/users_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::users {

namespace {
// Only an absent value is replaced; an empty string is a value and comes back empty.
QString orNa(const std::optional<QString>& value)
{
    return value.value_or(QStringLiteral("n/a"));
}
} // namespace

BranchDetailsSheet::BranchDetailsSheet(const BranchData& branch, QWidget* parent)
    : QWidget(parent)
{
    const S& s = S::of(this);
    setObjectName(QStringLiteral("branchDetailsSheet"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#branchDetailsSheet { background: white; border-top-left-radius: 18px;"
                                 " border-top-right-radius: 18px; }"));
    auto* column = ui::column(this, {24, 16, 24, 24}, 10);

    QHBoxLayout* header
        = style::headingRow(style::Icon::Shop, 24, s.viewDetails(), QStringLiteral("branchDetailsTitle"), this);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("branchDetailsClose"));
    close->setIcon(style::icon(style::Icon::Close, ui::role::kMuted));
    close->setAutoRaise(true);
    close->setToolTip(s.cancel());
    connect(close, &QToolButton::clicked, this, &BranchDetailsSheet::closeRequested);
    header->addWidget(close);
    column->addLayout(header);

    column->addWidget(ui::ruleLine(this));

    // The order here is the order on screen and also numbers the rows: the name is
    // "branchDetailsRow0", the opening balance "branchDetailsRow4".
    const QList<QPair<QString, QString>> rows {
        { s.name(), orNa(branch.name) },
        { s.phone(), orNa(branch.phone) },
        { s.email(), orNa(branch.email) },
        { s.address(), orNa(branch.address) },
        { s.openingBalance(),
            branch.branchOpeningBalance ? branch.openingBalanceText() : QStringLiteral("0") },
    };
    int index = 0;
    for (const auto& [label, value] : rows) {
        auto* row = new KeyValueRow(label, value, 2, 3, this);
        row->setObjectName(QStringLiteral("branchDetailsRow%1").arg(index++));
        // Branch data is shown as typed: with QLabel's automatic format a name like "<b>Main</b>"
        // would be drawn as bold text.
        row->labelLabel()->setTextFormat(Qt::PlainText);
        row->valueLabel()->setTextFormat(Qt::PlainText);
        column->addWidget(row);
    }
    // An absent and an empty description are treated alike, and the heading is left out with the
    // text.
    if (!branch.description.value_or(QString()).isEmpty()) {
        auto* heading = ui::plainLabel(s.description(), this);
        ui::setTextLook(heading, 14, 600, ui::role::kInk);
        column->addWidget(heading);
        auto* description = ui::plainLabel(*branch.description, this);
        description->setObjectName(QStringLiteral("branchDetailsDescription"));
        description->setWordWrap(true);
        description->setStyleSheet(
            QStringLiteral("color: %1; font-size: 13px;").arg(ui::role::kMuted.name()));
        column->addWidget(description);
    }
}

void BranchDetailsSheet::open(QWidget* context, const BranchData& branch)
{
    if (!context)
        return;
    auto* dialog = new OverlayDialog(context, true, OverlayDialog::Placement::Bottom);
    // The sheet is made without a parent and handed to the dialog as its content; its close signal
    // is tied before the dialog opens.
    auto* sheet = new BranchDetailsSheet(branch);
    dialog->closeOn(sheet, &BranchDetailsSheet::closeRequested);
    dialog->setContent(sheet);
    dialog->open();
}

} // namespace orvella::users
