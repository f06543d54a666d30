#pragma once

#include <QString>

class QComboBox;
class QWidget;

namespace orvella::catalogue {

// The status choice of a catalogue form ("formStatusCombo", at least 40 high): "Active" and
// "Inactive" (their data "Active" and "Inactive"), "Select One" while none is chosen. Its
// texts follow the language.
QComboBox* makeStatusCombo(QWidget* parent);
// The chosen status as the server takes it: "1" for "Active", else "0".
QString statusValue(const QComboBox* combo);

} // namespace orvella::catalogue
