/*
 * Builds the sheet as one column of drag handle, prompt text and branch list. The list comes from
 * a factory shared by the whole process and consulted during construction, so installing another
 * one affects only sheets made afterwards.
 */
#include "core/session/ui/branch_prompt_sheet.h"

#include "core/session/branch_check.h"
#include "core/ui/layout_kit.h"
#include "core/ui/message_label.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace orvella {

namespace {
// A function-local static is built on first use, so a factory can be installed even during static
// initialisation elsewhere.
BranchPromptSheet::BranchListFactory& factory()
{
    static BranchPromptSheet::BranchListFactory instance;
    return instance;
}
} // namespace

BranchPromptSheet::BranchPromptSheet(BranchPromptHost host, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("branchPromptSheet"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#branchPromptSheet { background: white; border-top-left-radius: 18px;"
                                 " border-top-right-radius: 18px; }"));
    auto* layout = ui::column(this, {16, 10, 16, 16}, 12);

    auto* handle = new QFrame(this);
    handle->setObjectName(QStringLiteral("dragHandle"));
    handle->setFixedSize(40, 4);
    handle->setStyleSheet(QStringLiteral("background: #C4C4C4; border-radius: 2px;"));
    layout->addWidget(handle, 0, Qt::AlignHCenter);

    auto* text = ui::messageLabel(QStringLiteral("branchPromptText"), this, QString::fromUtf8(kSwitchBranchPrompt));
    text->setStyleSheet(QStringLiteral("color: #1E293B; font-size: 15px; font-weight: 600;"));
    layout->addWidget(text);

    // The factory may itself return null, which also leads to the placeholder. host ends with this
    // constructor, so a list must copy the callbacks it wants to keep.
    QWidget* list = factory() && host.container ? factory()(host, this) : nullptr;
    if (!list) {
        list = new QWidget(this);
        list->setObjectName(QStringLiteral("branchListPlaceholder"));
    }
    layout->addWidget(list);
}

// A later call replaces the earlier factory; an empty function brings the placeholder back.
void BranchPromptSheet::setBranchListFactory(BranchListFactory f)
{
    factory() = std::move(f);
}

} // namespace orvella
