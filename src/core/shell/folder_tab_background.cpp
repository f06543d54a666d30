/*
 * Draws the folder shape into a pixmap and copies that on each repaint. setTitle changes only the
 * tab width; paintEvent notices the difference and redraws the pixmap.
 */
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
    // Mouse events pass through the shape as if it were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FolderTabBackground::setTitle(const QString& title)
{
    m_tabWidth = sidebar_paths::folderTabWidth(title);
    update();
}

void FolderTabBackground::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    // The pixmap is measured in device pixels: 800 by 600 at a ratio of 1.5 needs 1200 by 900, so
    // moving to a screen with another ratio also redraws it.
    if (m_cache.isNull() || m_cachedTabWidth != m_tabWidth || m_cache.size() != size() * ratio) {
        m_cache = QPixmap(size() * ratio);
        // Set before the painter opens, so that the shape is drawn in logical units.
        m_cache.setDevicePixelRatio(ratio);
        m_cache.fill(Qt::transparent);
        QPainter cachePainter(&m_cache);
        cachePainter.setRenderHint(QPainter::Antialiasing);
        const FolderTabPainter tab(FolderTabPainter::defaultColors(), FolderTabPainter::defaultShadowColor(),
                                   m_tabWidth);
        tab.paint(cachePainter, size());
        m_cachedTabWidth = m_tabWidth;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_cache);
}

} // namespace orvella
