/*
 * Mirrors the shell controller in one button and a title. Each of the four change signals leads to
 * the same sync, which rereads the whole state, so their order does not matter. Clicks only emit a
 * request; the header changes nothing in the controller.
 */
#include "core/shell/folder_header.h"

#include "core/navigation/main_home_controller.h"
#include "core/shell/folder_title_block.h"
#include "core/shell/header_icon_button.h"
#include "core/ui/layout_kit.h"

#include <QHBoxLayout>

namespace orvella {

using shell_glyphs::Glyph;

FolderHeader::FolderHeader(navigation::MainHomeController& controller, QWidget* parent)
    : QWidget(parent)
    , m_controller(&controller)
    , m_button(new HeaderIconButton(this))
    , m_title(new FolderTitleBlock(this))
{
    setObjectName(QStringLiteral("folderHeader"));
    setFixedHeight(44);
    m_button->setObjectName(QStringLiteral("headerButton"));
    auto* row = ui::row(this, {12, 6, 0, 6}, 10);
    row->addWidget(m_button, 0, Qt::AlignVCenter);
    row->addWidget(m_title, 1);

    // The meaning of the click is decided when it happens, by the same test that sync uses for the
    // icon.
    connect(m_button, &HeaderIconButton::clicked, this, [this] {
        if (showsBack())
            Q_EMIT backRequested();
        else
            Q_EMIT toggleRequested();
    });
    connect(&controller, &navigation::MainHomeController::showBackButtonChanged, this, &FolderHeader::sync);
    connect(&controller, &navigation::MainHomeController::selectedIndexChanged, this, &FolderHeader::sync);
    connect(&controller, &navigation::MainHomeController::sidebarCollapsedChanged, this, &FolderHeader::sync);
    connect(&controller, &navigation::MainHomeController::currentTitleChanged, this, &FolderHeader::sync);
    // The signals report changes only, so the starting state has to be read once.
    sync();
}

bool FolderHeader::showsBack() const
{
    // The toggle appears only at index 0 with no back button requested; index 3 shows "Back" even
    // when showBackButton() is false. Once the controller is destroyed this is false.
    return m_controller && (m_controller->showBackButton() || m_controller->selectedIndex() != 0);
}

void FolderHeader::sync()
{
    if (!m_controller)
        return;
    // "Back" is tested first and so hides the collapsed state.
    if (showsBack()) {
        m_button->setGlyph(Glyph::ChevronLeft);
        m_button->setToolTip(QStringLiteral("Back"));
    } else if (m_controller->isSidebarCollapsed()) {
        m_button->setGlyph(Glyph::Menu);
        m_button->setToolTip(QStringLiteral("Expand Sidebar"));
    } else {
        m_button->setGlyph(Glyph::CollapseSidebar);
        m_button->setToolTip(QStringLiteral("Minimize Sidebar"));
    }
    // Taken from the tooltip, so it must follow the branches that set it.
    m_button->setAccessibleName(m_button->toolTip());
    m_title->setTitle(m_controller->currentTitle());
}

} // namespace orvella
