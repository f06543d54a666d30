#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace orvella {

// The label of a required field: the label followed by a red "*" (rich text for a QLabel or
// an InputDecoration's label). The label's own text is escaped.
QString labelSpan(const QString& label);

// A QLabel showing labelSpan(label) in the small title style at weight 500.
QLabel* labelSpanLabel(const QString& label, QWidget* parent = nullptr);

} // namespace orvella
