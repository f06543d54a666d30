#include "core/shell/folder_tab_background.h"

#include "core/widgets/folder_tab_painter.h"
#include "core/widgets/sidebar_paths.h"

#include <QPainter>

namespace orvella {

FolderTabBackground::FolderTabBackground(QWidget* parent)
    : QWidget(parent)
    , m_tabWidth(sidebar_paths::folderTabWidth(QString()))
{
    setObjectName(QStringLiteral("folderTab"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FolderTabBackground::setTitle(const QString& title)
{
    m_tabWidth = sidebar_paths::folderTabWidth(title);
    update();
}

void FolderTabBackground::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const FolderTabPainter tab(FolderTabPainter::defaultColors(), FolderTabPainter::defaultShadowColor(), m_tabWidth);
    tab.paint(painter, size());
}

} // namespace orvella
