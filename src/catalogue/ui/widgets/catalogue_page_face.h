#pragma once

#include <QString>

class QLabel;
class QWidget;

// The face shared by the catalogue's list page and form frame.
namespace orvella::catalogue {

// Names page name and gives it the catalogue's light page background.
void styleCataloguePage(QWidget* page, const QString& name);

// The white title bar across the top of a catalogue page, with a rule under it, named name.
QLabel* catalogueTitleBar(const QString& text, const QString& name, QWidget* parent);

} // namespace orvella::catalogue
