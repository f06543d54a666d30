#pragma once

#include <QString>

class QWidget;

namespace orvella {

// A page named name that holds child in its middle: centred across, with equal room above and below.
QWidget* centredPage(QWidget* child, const QString& name, QWidget* parent);

} // namespace orvella
