/*
 * Builds a fixed page with a title above a short note, kept in the vertical middle by equal
 * stretches above and below.
 */
#include "app/placeholder_screen.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvella::app {

PlaceholderScreen::PlaceholderScreen(const QString& route, const QString& title, QWidget* parent)
    : QWidget(parent)
    , m_route(route)
    , m_title(title)
{
    // The route becomes part of the object name: "/tax" gives "placeholder:/tax".
    setObjectName(QStringLiteral("placeholder:") + route);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("placeholderTitle"));
    heading->setAlignment(Qt::AlignCenter);
    // Starting from the label's own font keeps its family; only size and weight change.
    QFont f = heading->font();
    f.setPixelSize(24);
    f.setWeight(QFont::DemiBold);
    heading->setFont(f);
    auto* note = new QLabel(tr("This screen is not available in this version."), this);
    note->setAlignment(Qt::AlignCenter);
    layout->addStretch();
    layout->addWidget(heading);
    layout->addWidget(note);
    layout->addStretch();
}

} // namespace orvella::app
