/*
 * Passes the size and the tab width on to sidebar_paths::folderTabPath() and returns its path.
 */
#include "core/widgets/folder_tab_clipper.h"

#include "core/widgets/sidebar_paths.h"

namespace orvella {

QPainterPath FolderTabClipper::createFolderTabPath(QSizeF size, qreal tabWidth)
{
    return sidebar_paths::folderTabPath(size, tabWidth);
}

} // namespace orvella
