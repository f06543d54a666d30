#pragma once

#include <QPainterPath>
#include <QSizeF>

namespace orvella {

// The clip shape of the folder-tab background behind the shell's content area.
class FolderTabClipper final
{
public:
    FolderTabClipper() = delete;
    // A closed path: see sidebar_paths::folderTabPath.
    static QPainterPath createFolderTabPath(QSizeF size, qreal tabWidth);
};

} // namespace orvella
