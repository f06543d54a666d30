#pragma once

#include <QSize>
#include <QString>
#include <Qt>

class QLabel;
class QWidget;

namespace orvella {

// How an empty state looks: its object name, its picture (a file of the widget resources) in
// its box, and where the caption's lines sit.
struct EmptyStateLook
{
    QString objectName;
    QString picture;
    QSize pictureSize;
    bool fixedPicture = false;         // the picture keeps its box; else it may be shorter
    Qt::Alignment captionAlignment;    // the lines within the caption
    Qt::Alignment captionPlacement;    // the caption within the column
};

// Lays owner out as an empty state: stretch, the picture centred, 12 of space, the caption
// (20, medium, the surface's text colour, wrapped; object name "emptyCaption"), stretch.
// Gives the caption.
QLabel* layOutEmptyState(QWidget& owner, const EmptyStateLook& look, const QString& caption);

} // namespace orvella
